/*
 * Serves the shopper message actions from one MallMessageStore kept as a named child of the
 * server. Under its mutex, the store loads its settings, discount list, and system and personal
 * news from messages.json on first access, and later changes stay in memory only. reset just marks
 * the store unloaded: the next access reads the file again and turns both news switches back on.
 * registerMessageActions creates the store if there is none and registers each action behind a
 * sign-in check, so a refused request never touches the store.
 */
#include "MallMessageActions.h"

#include "MallAccountActions.h"
#include "MallJsonText.h"
#include "MallServer.h"

#include <QMutexLocker>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// Returns a copy of the array under key. The result is empty when the object is null, or when the
// key is absent or not an array.
json::array mallMessageArray(const json::object *o, const char *key)
{
    const json::value *v = o ? o->if_contains(key) : nullptr;
    return v && v->is_array() ? v->as_array() : json::array();
}

// A parameter that is missing, not a number, zero or negative gives the fallback; page=0 falls
// back to 1.
qint64 mallMessageNumber(const MallRequest &r, const QString &key, qint64 fallback)
{
    bool ok = false;
    const qint64 n = r.param(key).toLongLong(&ok);
    return ok && n > 0 ? n : fallback;
}

} // namespace

// The parent and object name are what of() searches, so this store is the one every later lookup
// finds.
MallMessageStore::MallMessageStore(MallServer *server) : QObject(server), m_server(server)
{
    setObjectName(QStringLiteral("MallMessageStore"));
}

// Searches only the server's direct children with this object name, and returns null for a null
// server.
MallMessageStore *MallMessageStore::of(const MallServer *server)
{
    return server ? server->findChild<MallMessageStore *>(QStringLiteral("MallMessageStore"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Keeps the data in place; the next accessor reloads it from the file and discards any changes
// made since.
void MallMessageStore::reset()
{
    QMutexLocker lock(&m_mutex);
    m_loaded = false;
}

// The sample data is read on first use, once the server runs and its base URL (which picture
// addresses name as "{{base}}") is known. Called with the lock held.
void MallMessageStore::loadLocked() const
{
    if (m_loaded)
        return;
    // The flag is set before reading, so a missing or malformed file still counts as loaded. The
    // lists stay empty instead of the file being read again on every call.
    m_loaded = true;
    const json::value data = m_server->dataFile(QStringLiteral("messages.json"));
    const json::object *o = data.if_object();
    QList<Setting> settings;
    // Each setting keeps id, type_name and switch as text, with numbers written in decimal;
    // entries that are not objects are skipped.
    for (const json::value &v : mallMessageArray(o, "settings_list")) {
        if (const json::object *s = v.if_object())
            settings.append({qstr(s->if_contains("id")), qstr(s->if_contains("type_name")), qstr(s->if_contains("switch"))});
    }
    // When news is absent or not an object, both news lists load empty.
    const json::value *news = o ? o->if_contains("news") : nullptr;
    const json::object *n = news ? news->if_object() : nullptr;
    m_settings = settings;
    m_discounts = mallMessageArray(o, "discount_list");
    m_system = mallMessageArray(n, "system");
    m_personal = mallMessageArray(n, "personal");
    // Both news switches start on at every load, whatever the file holds.
    m_person = true;
    m_public = true;
}

QList<MallMessageStore::Setting> MallMessageStore::settings() const
{
    QMutexLocker lock(&m_mutex);
    loadLocked();
    return m_settings;
}

void MallMessageStore::setSettings(const QList<Setting> &settings)
{
    QMutexLocker lock(&m_mutex);
    loadLocked();
    m_settings = settings;
}

json::array MallMessageStore::discounts() const
{
    QMutexLocker lock(&m_mutex);
    loadLocked();
    return m_discounts;
}

void MallMessageStore::setDiscounts(const json::array &discounts)
{
    QMutexLocker lock(&m_mutex);
    loadLocked();
    m_discounts = discounts;
}

bool MallMessageStore::personSwitch() const
{
    QMutexLocker lock(&m_mutex);
    loadLocked();
    return m_person;
}

bool MallMessageStore::publicSwitch() const
{
    QMutexLocker lock(&m_mutex);
    loadLocked();
    return m_public;
}

bool MallMessageStore::switchSetting(const QString &id, const QString &state)
{
    QMutexLocker lock(&m_mutex);
    loadLocked();
    // Only the first setting with a matching id changes. An unknown id returns false so the caller
    // can report it.
    for (Setting &s : m_settings) {
        if (s.id == id) {
            s.state = state;
            return true;
        }
    }
    return false;
}

void MallMessageStore::setNewsSwitch(bool personal, bool on)
{
    QMutexLocker lock(&m_mutex);
    loadLocked();
    (personal ? m_person : m_public) = on;
}

json::array MallMessageStore::news(bool personal) const
{
    QMutexLocker lock(&m_mutex);
    loadLocked();
    return personal ? m_personal : m_system;
}

namespace {

json::value mallMessageSettingsAnswer(const MallMessageStore &store)
{
    json::array list;
    for (const MallMessageStore::Setting &s : store.settings())
        list.push_back(json::object{{"id", jstr(s.id)}, {"type_name", jstr(s.name)}, {"switch", jstr(s.state)}});
    return json::object{{"settings_list", std::move(list)}};
}

json::value mallMessageSwitchAnswer(MallMessageStore &store, const MallRequest &r)
{
    const QString state = r.param(QStringLiteral("switch"));
    // Only "0" and "1" are accepted. The state is checked before the id, so a bad switch value is
    // reported even for an unknown type.
    if (state != QLatin1String("0") && state != QLatin1String("1"))
        return MallServer::errorAnswer(1002, QStringLiteral("参数错误: switch"));
    if (!store.switchSetting(r.param(QStringLiteral("message_type_id")), state))
        return MallServer::errorAnswer(3101, QStringLiteral("消息类型不存在"));
    return json::object{};
}

json::value mallMessageDiscountAnswer(const MallMessageStore &store, const MallRequest &r)
{
    const json::array all = store.discounts();
    const qint64 size = mallMessageNumber(r, QStringLiteral("page_size"), 10);
    const qint64 page = mallMessageNumber(r, QStringLiteral("page"), 1);
    const qint64 total = qint64(all.size());
    // Ceiling division gives the page count. With 25 items and page_size 10 there are 3 pages;
    // page 3 starts at index 20 and lists 5 items, reported as start 21 and end 25. Every count is
    // sent as a string.
    const qint64 pages = (total + size - 1) / size;
    json::array list;
    const qint64 start = (page - 1) * size;
    for (qint64 i = start; i < total && i < start + size; ++i)
        list.push_back(all[size_t(i)]);
    json::object pagedata{{"total", jstr(QString::number(total))},
                          {"page_count", jstr(QString::number(pages))},
                          {"start", jstr(QString::number(start + 1))},
                          {"end", jstr(QString::number(start + qint64(list.size())))},
                          {"page", jstr(QString::number(page))},
                          {"pagesize", jstr(QString::number(size))}};
    return json::object{{"pagedata", std::move(pagedata)}, {"discount_list", std::move(list)}};
}

// The first generation's message lists: messages grouped under the day they were made.
json::value mallMessageNewsAnswer(const MallMessageStore &store, const MallRequest &r)
{
    json::object data;
    // type 1 selects the personal list; any other value selects the system list.
    for (const json::value &v : store.news(r.param(QStringLiteral("type")) == QLatin1String("1"))) {
        const json::object *m = v.if_object();
        // Messages are grouped under the first ten characters of creation_date. An entry that is
        // not an object, or has no such field, goes under the empty key.
        const QString day = m ? qstr(m->if_contains("creation_date")).left(10) : QString();
        // operator[] creates a group on first use, and each group keeps its messages in list
        // order.
        json::value &slot = data[jstr(day)];
        if (!slot.is_array())
            slot = json::array();
        slot.as_array().push_back(v);
    }
    return json::object{{"data", std::move(data)}};
}

json::value mallMessageNewsSwitchAnswer(MallMessageStore &store, const MallRequest &r)
{
    if (r.param(QStringLiteral("act")) == QLatin1String("set")) {
        // type 1 the personal messages, 0 the public ones.
        store.setNewsSwitch(r.param(QStringLiteral("type")) == QLatin1String("1"),
                            r.param(QStringLiteral("status")) == QLatin1String("1"));
        return json::object{};
    }
    // Any act other than "set" is a read, and it returns both switches as booleans.
    return json::object{{"status", json::object{{"person", store.personSwitch()}, {"public", store.publicSwitch()}}}};
}

json::value mallMessageFetchAnswer(const MallMessageStore &store, const MallRequest &r)
{
    // m=personal selects the personal news; any other value selects the system news.
    const bool personal = r.param(QStringLiteral("m")) == QLatin1String("personal");
    const json::array all = store.news(personal);
    // Without a positive size, the fallback is one more than the list length, so everything from
    // the cursor on is returned.
    const qint64 size = mallMessageNumber(r, QStringLiteral("size"), qint64(all.size()) + 1);
    // A missing or non-numeric cursor reads as 0, and a negative one is raised to 0. With 5
    // messages, cursor 2 and size 2, items 2 and 3 are returned, with cursor "4" and has_more
    // true.
    const qint64 cursor = r.param(QStringLiteral("cursor")).toLongLong();
    json::array list;
    for (qint64 i = qMax<qint64>(0, cursor); i < qint64(all.size()) && qint64(list.size()) < size; ++i)
        list.push_back(all[size_t(i)]);
    const qint64 next = qMax<qint64>(0, cursor) + qint64(list.size());
    return json::object{{"list", std::move(list)},
                        {"cursor", jstr(QString::number(next))},
                        {"has_more", next < qint64(all.size())}};
}

json::value mallMessageSwitchV2Answer(MallMessageStore &store, const MallRequest &r)
{
    // The second generation switches the personal messages; its "switch" 0 means on.
    if (r.param(QStringLiteral("act")) == QLatin1String("set")) {
        // switch "0" turns the personal news on and any other value turns it off; the read below
        // reports on as "0".
        store.setNewsSwitch(true, r.param(QStringLiteral("switch")) == QLatin1String("0"));
        return json::object{};
    }
    return json::object{{"switch", jstr(store.personSwitch() ? QStringLiteral("0") : QStringLiteral("1"))}};
}

} // namespace

// A second call reuses the existing store and keeps its data and changes.
void registerMessageActions(MallServer &server)
{
    MallMessageStore *store = MallMessageStore::of(&server);
    if (!store) {
        store = new MallMessageStore(&server);
        store->reset();
    }
    const MallServer *s = &server;
    // Every action of this file serves a signed-in shopper.
    const auto signedIn = [s, store](json::value (*answer)(MallMessageStore &, const MallRequest &)) {
        return [s, store, answer](const MallRequest &r) -> json::value {
            if (auto refused = mallRequireSignIn(*s, r))
                return *refused;
            return answer(*store, r);
        };
    };
    server.registerAction(QStringLiteral("get_message_settings"), true,
                          signedIn([](MallMessageStore &st, const MallRequest &) { return mallMessageSettingsAnswer(st); }));
    server.registerAction(QStringLiteral("switch_message"), true, signedIn(&mallMessageSwitchAnswer));
    server.registerAction(QStringLiteral("get_message_discount"), true, signedIn([](MallMessageStore &st, const MallRequest &r) {
                              return mallMessageDiscountAnswer(st, r);
                          }));
    server.registerAction(QStringLiteral("news_notification_check"), true, signedIn([](MallMessageStore &st, const MallRequest &) {
                              // Counts the whole lists. The system count is sent as a number, the
                              // personal one as a decimal string.
                              return json::value(json::object{{"hasNew", json::object{{"system", qint64(st.news(false).size())},
                                                                                   {"personal", jstr(QString::number(st.news(true).size()))}}}});
                          }));
    server.registerAction(QStringLiteral("news_notification_get"), true, signedIn([](MallMessageStore &st, const MallRequest &r) {
                              return mallMessageNewsAnswer(st, r);
                          }));
    server.registerAction(QStringLiteral("news_notification_switch"), true, signedIn(&mallMessageNewsSwitchAnswer));
    server.registerAction(QStringLiteral("news_notification_check_v2"), true, signedIn([](MallMessageStore &st, const MallRequest &r) {
                              // msg_type 1 counts only personal news; any other value counts
                              // personal plus system news.
                              const bool reddot = r.param(QStringLiteral("msg_type")) == QLatin1String("1");
                              const qint64 n = qint64(st.news(true).size() + (reddot ? 0 : st.news(false).size()));
                              return json::value(json::object{{"has_new", jstr(QString::number(n))}});
                          }));
    server.registerAction(QStringLiteral("news_notification_fetch"), true, signedIn([](MallMessageStore &st, const MallRequest &r) {
                              return mallMessageFetchAnswer(st, r);
                          }));
    server.registerAction(QStringLiteral("news_notification_switch_v2"), true, signedIn(&mallMessageSwitchV2Answer));
}
