/*
 * Holds the push server's state and answers its requests. registerPushActions creates one
 * MallPushStore as a child of the server, loads its messages once from push_messages.json, and
 * registers a handler for the push prefix plus four mall actions that read or change the store.
 * The store guards tokens, union ids and messages with one mutex. Each getter returns a copy taken
 * under the lock, so callers can iterate without holding it. Push-path answers are serialised here
 * by jsonAnswer, while the mall actions hand JSON values back to the server.
 */
#include "MallPushActions.h"

#include "MallAccountActions.h"
#include "MallJsonText.h"
#include "MallServer.h"

#include <QMutexLocker>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// Builds the push server's reply with "errorCode" and "errorMsg" first (Boost.JSON objects keep
// insertion order), defaulting to 0 and "", followed by the other members. For example,
// {"timestamp":"…"} becomes {"errorCode":0,"errorMsg":"","timestamp":"…"}.
MallHttpResponse jsonAnswer(json::object o)
{
    json::object out;
    out["errorCode"] = o.contains("errorCode") ? o["errorCode"] : json::value(0);
    out["errorMsg"] = o.contains("errorMsg") ? o["errorMsg"] : json::value("");
    for (auto &kv : o) {
        if (kv.key() != "errorCode" && kv.key() != "errorMsg")
            out[kv.key()] = kv.value();
    }
    MallHttpResponse r;
    const std::string text = json::serialize(out);
    r.body = QByteArray(text.data(), qsizetype(text.size()));
    return r;
}

// Checks the keys in the order given and returns error 1002 naming the first absent one; returns
// nullopt only when every key is present.
std::optional<json::object> missing(const MallRequest &r, const QStringList &keys)
{
    for (const QString &key : keys) {
        if (!r.hasParam(key))
            return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: %1").arg(key));
    }
    return std::nullopt;
}

const QString kPushPath = QStringLiteral("/push/");

}  // namespace

// ---- the store ----

MallPushStore::MallPushStore(QObject *parent) : QObject(parent)
{
    // of() looks the store up by this exact name among the server's direct children, so renaming
    // it would make of() return null.
    setObjectName(QStringLiteral("MallPushStore"));
}

MallPushStore *MallPushStore::of(const MallServer *server)
{
    return server ? server->findChild<MallPushStore *>(QStringLiteral("MallPushStore"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QList<MallPushStore::Token> MallPushStore::tokens() const
{
    QMutexLocker lock(&m_mutex);
    return m_tokens;
}

QStringList MallPushStore::unionIds() const
{
    QMutexLocker lock(&m_mutex);
    return m_unionIds;
}

QList<MallPushStore::Message> MallPushStore::messages() const
{
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

void MallPushStore::setMessages(const QList<Message> &messages)
{
    QMutexLocker lock(&m_mutex);
    m_messages = messages;
}

// Only tokens and union ids are emptied; the messages and their read flags stay as they are.
void MallPushStore::clear()
{
    QMutexLocker lock(&m_mutex);
    m_tokens.clear();
    m_unionIds.clear();
}

void MallPushStore::addToken(const Token &token)
{
    QMutexLocker lock(&m_mutex);
    m_tokens.append(token);
}

void MallPushStore::addUnionId(const QString &unionId)
{
    QMutexLocker lock(&m_mutex);
    m_unionIds.append(unionId);
}

// A msgId or relationId of "0" matches any value. For example, type "2" with msg "0" and relation
// "0" marks every unread type-2 message. Messages that are already read are skipped, so a repeated
// call returns 0.
int MallPushStore::markRead(const QString &typeId, const QString &msgId, const QString &relationId)
{
    QMutexLocker lock(&m_mutex);
    int changed = 0;
    for (Message &m : m_messages) {
        if (m.read || m.messageTypeId != typeId)
            continue;
        if (msgId != QLatin1String("0") && m.msgId != msgId)
            continue;
        if (relationId != QLatin1String("0") && m.relationId != relationId)
            continue;
        m.read = true;
        ++changed;
    }
    return changed;
}

QString mallPushPrefix(const MallServer &server)
{
    return server.baseUrl() + kPushPath + QStringLiteral("index.php");
}

// ---- actions ----

void registerPushActions(MallServer &server)
{
    // The store and its sample messages are created only on the first registration; a later call
    // reuses the existing store and keeps its read flags.
    MallPushStore *store = MallPushStore::of(&server);
    if (!store) {
        store = new MallPushStore(&server);
        const json::value data = server.dataFile(QStringLiteral("push_messages.json"));
        QList<MallPushStore::Message> messages;
        if (const auto *o = data.if_object()) {
            if (const auto *list = o->if_contains("messages"); list && list->is_array()) {
                for (const json::value &v : list->as_array()) {
                    const json::object *m = v.if_object();
                    // Entries that are not objects are skipped. Every loaded message starts
                    // unread.
                    if (!m)
                        continue;
                    messages.append({qstr(m->if_contains("msg_id")), qstr(m->if_contains("message_type_id")),
                                     qstr(m->if_contains("relation_id")), qstr(m->if_contains("link_url")), false});
                }
            }
        }
        store->setMessages(messages);
    }

    // The push server: its own prefix, its own two actions.
    MallServer *srv = &server;
    // Only two actions are served here; any other action gets error 1001 inside the normal JSON
    // envelope.
    server.registerPath(kPushPath, [srv, store](const MallRequest &r) -> MallHttpResponse {
        if (r.action == QLatin1String("get_timestamp")) {
            if (auto err = missing(r, {QStringLiteral("user_client"), QStringLiteral("client_version"),
                                       QStringLiteral("udid")}))
                return jsonAnswer(*err);
            json::object o;
            o["timestamp"] = jstr(QString::number(srv->now()));
            return jsonAnswer(std::move(o));
        }
        if (r.action == QLatin1String("send_token")) {
            // Parameters are checked before the signature, so a request missing a key gets 1002
            // rather than a signature error.
            if (auto err = missing(r, {QStringLiteral("app_id"), QStringLiteral("user_id"),
                                       QStringLiteral("device_token"), QStringLiteral("user_client"),
                                       QStringLiteral("client_version"), QStringLiteral("udid"),
                                       QStringLiteral("timestamp"), QStringLiteral("time_code")}))
                return jsonAnswer(*err);
            if (auto err = srv->checkSignature(r))
                return jsonAnswer(*err);
            // The timestamp is stored as the client sent it, as a string.
            store->addToken({r.param(QStringLiteral("app_id")), r.param(QStringLiteral("user_id")),
                             r.param(QStringLiteral("device_token")), r.param(QStringLiteral("udid")),
                             r.param(QStringLiteral("timestamp"))});
            return jsonAnswer({});
        }
        return jsonAnswer(MallServer::errorAnswer(1001, QStringLiteral("未知的操作")));
    });

    server.registerAction(QStringLiteral("get_cms_message_count"), true, [store](const MallRequest &) -> json::value {
        // One item per link, in the order the links first appear; read links count "0".
        QStringList links;
        // Counts are keyed by link, while `links` keeps first-seen order for the output. For
        // example, messages with links A (unread), B (read) and A (read) give [{A,"1"},{B,"0"}].
        QMap<QString, int> counts;
        for (const MallPushStore::Message &m : store->messages()) {
            if (!links.contains(m.linkUrl))
                links.append(m.linkUrl);
            counts[m.linkUrl] += m.read ? 0 : 1;
        }
        json::array unread;
        for (const QString &link : links)
            unread.push_back(json::object{{"link_url", jstr(link)}, {"unread_count", jstr(QString::number(counts[link]))}});
        return json::object{{"unread", std::move(unread)}};
    });

    server.registerAction(QStringLiteral("read_message"), true, [store](const MallRequest &r) -> json::value {
        if (auto err = missing(r, {QStringLiteral("message_type_id"), QStringLiteral("msg_id"),
                                   QStringLiteral("relation_id")}))
            return *err;
        // Returns the number of messages marked, as a JSON number rather than a string.
        const int marked = store->markRead(r.param(QStringLiteral("message_type_id")), r.param(QStringLiteral("msg_id")),
                                           r.param(QStringLiteral("relation_id")));
        return json::object{{"count", marked}};
    });

    server.registerAction(QStringLiteral("app_arouse"), true, [store](const MallRequest &r) -> json::value {
        if (auto err = missing(r, {QStringLiteral("arouse_union_id")}))
            return *err;
        store->addUnionId(r.param(QStringLiteral("arouse_union_id")));
        return json::object{};
    });

    // The switches of the sample file; "login_status" says whether the mall knows the device's
    // session ("1") or not ("0"), as the signed-in actions would judge it.
    server.registerAction(QStringLiteral("get_config"), true, [srv](const MallRequest &r) -> json::value {
        json::object config;
        // The file is requested from dataFile on each call, and the copied "config" object is used
        // only when it really is an object; otherwise the answer holds just login_status.
        const json::value data = srv->dataFile(QStringLiteral("push_messages.json"));
        if (const auto *o = data.if_object()) {
            if (const auto *cfg = o->if_contains("config"); cfg && cfg->is_object())
                config = cfg->as_object();
        }
        // Set after the copy, so it overrides any "login_status" in the sample file. A result from
        // mallRequireSignIn that tests true means the device is not signed in and gives "0".
        config["login_status"] = mallRequireSignIn(*srv, r) ? "0" : "1";
        return config;
    });
}
