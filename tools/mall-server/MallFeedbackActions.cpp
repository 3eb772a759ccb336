/*
 * Implements the shopper feedback form and the customer-service conversations over a
 * MallFeedbackStore that is a child of the server. Every store method takes one mutex. Each
 * conversation accessor first seeds two sample threads for shopper 10001, dated from the server
 * clock at that first call. Most handlers require sign-in through mallRequireSignIn, then validate
 * paging and ids. They read or change only threads whose custid matches the signed-in shopper, so
 * another shopper's id behaves like a missing one. Dates go out as local "yyyy-MM-dd HH:mm:ss"
 * text, and message contents have "{{base}}" replaced with the server's base address.
 */
#include "MallFeedbackActions.h"

#include "MallAccountActions.h"
#include "MallJsonText.h"
#include "MallServer.h"

#include <QDateTime>

#include <algorithm>

namespace json = boost::json;
using malljson::jstr;

namespace {

// Page size used when "pagesize" is absent; kFeedbackMaxPageSize is the largest accepted.
constexpr int kFeedbackDefaultPageSize = 10;
constexpr int kFeedbackMaxPageSize = 50;
// Echoed as message_type_id in both the list and the detail answers.
const char *const kFeedbackMessageTypeId = "6";

// The kinds of feedback the form and the conversations offer.
struct FeedbackKind {
    const char *id;
    const char *name;
};
// Ids are text; both feedbackKindExists and get_feedback_type read this table.
const FeedbackKind kFeedbackKinds[] = {{"1", "配送服务"}, {"2", "意见与建议"}, {"3", "故障报错"}, {"4", "其他"}};

bool feedbackKindExists(const QString &id)
{
    for (const FeedbackKind &k : kFeedbackKinds)
        if (id == QLatin1String(k.id))
            return true;
    return false;
}

// QDateTime::fromSecsSinceEpoch uses the server's local time zone, so the text depends on where it
// runs.
QString feedbackDate(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The page asked for ("page", "pagesize"): defaults 1 and 10, refused outside 1..50.
std::optional<std::pair<int, int>> feedbackPaging(const MallRequest &r)
{
    // ok starts true because an absent parameter skips toInt and must not count as a failed parse.
    bool ok = true;
    const int page = r.hasParam(QStringLiteral("page")) ? r.param(QStringLiteral("page")).toInt(&ok) : 1;
    if (!ok || page < 1)
        return std::nullopt;
    const int size = r.hasParam(QStringLiteral("pagesize")) ? r.param(QStringLiteral("pagesize")).toInt(&ok)
                                                            : kFeedbackDefaultPageSize;
    if (!ok || size < 1 || size > kFeedbackMaxPageSize)
        return std::nullopt;
    return std::make_pair(page, size);
}

json::object feedbackPageData(int total, int page, int size)
{
    // Total 25, page 3, size 10 gives pages 3, start 21, end 25. Total 0 gives 0 pages and end 0,
    // and a page past the end reports a start above its end.
    const int pages = (total + size - 1) / size;
    const int start = (page - 1) * size + 1;
    const int end = std::min(total, page * size);
    return json::object{{"total", jstr(QString::number(total))}, {"page_count", jstr(QString::number(pages))},
                        {"start", jstr(QString::number(start))}, {"end", jstr(QString::number(std::max(end, 0)))},
                        {"page", jstr(QString::number(page))}, {"pagesize", jstr(QString::number(size))}};
}

json::object feedbackContent(const MallFeedbackStore::Message &m, bool withDate, const QString &base)
{
    QString content = m.content;
    // The placeholder is filled on every answer, so stored picture addresses follow the server's
    // current base address.
    content.replace(QStringLiteral("{{base}}"), base);
    json::object o{{"content", jstr(content)}, {"content_type", jstr(m.contentType)}};
    if (withDate)
        o["creation_date"] = jstr(feedbackDate(m.time));
    return o;
}

json::object feedbackThreadHead(const MallFeedbackStore::Thread &t)
{
    // Numbers and flags go out as strings; a thread without messages is dated at epoch 0.
    return json::object{{"id", jstr(QString::number(t.id))},
                        {"cust_id", jstr(t.custid)},
                        {"relation_id", jstr(t.relationId)},
                        {"is_have_unread", t.unread ? "1" : "0"},
                        {"feedback_type_id", jstr(t.typeId)},
                        {"creation_date", jstr(feedbackDate(t.messages.isEmpty() ? 0 : t.messages.first().time))},
                        {"last_change_date", jstr(feedbackDate(t.messages.isEmpty() ? 0 : t.messages.last().time))}};
}

json::value feedbackBadParam(const char *name)
{
    return MallServer::errorAnswer(1002, QStringLiteral("参数错误: %1").arg(QLatin1String(name)));
}

// The sample conversations of shopper 10001: one answered and unread, one with a picture.
QList<MallFeedbackStore::Thread> feedbackSample(qint64 now)
{
    using M = MallFeedbackStore::Message;
    // Ids 9001 and 9002 lie below m_nextId (9100), so new threads never take them. This thread is
    // type 1 and unread, with a staff reply (role "2") an hour after the shopper's message.
    MallFeedbackStore::Thread delivery{9001, QStringLiteral("10001"), QStringLiteral("1"), QStringLiteral("0"), true,
                                       {M{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("快递三天还没到"), now - 7200},
                                        M{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("已为您催促快递，明天送达"), now - 3600}}};
    // Type 3 and already read; its second message is a picture ("2") holding "small|large"
    // addresses with the {{base}} placeholder.
    MallFeedbackStore::Thread fault{9002, QStringLiteral("10001"), QStringLiteral("3"), QStringLiteral("0"), false,
                                    {M{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("支付页面打不开"), now - 86400},
                                     M{QStringLiteral("1"), QStringLiteral("2"),
                                       QStringLiteral("{{base}}/images/p1001.jpg|{{base}}/images/p1002.jpg"), now - 86000}}};
    return {delivery, fault};
}

} // namespace

MallFeedbackStore::MallFeedbackStore(MallServer *server) : QObject(server), m_server(server)
{
    setObjectName(QStringLiteral("MallFeedbackStore"));
}

MallFeedbackStore *MallFeedbackStore::of(const MallServer *server)
{
    // Only a direct child with this object name is found; a null server gives nullptr.
    return server ? server->findChild<MallFeedbackStore *>(QStringLiteral("MallFeedbackStore"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void MallFeedbackStore::seedLocked(qint64 now) const
{
    // The sample is dated from the server's clock at first use (tests fix the clock after the
    // server is made).
    if (m_seeded)
        return;
    // Runs once, under the caller's lock; the mutable members let the const threads() seed too.
    // The samples go in front of m_threads.
    m_seeded = true;
    m_threads = feedbackSample(now) + m_threads;
}

QList<MallFeedbackStore::FormFeedback> MallFeedbackStore::forms() const
{
    QMutexLocker lock(&m_mutex);
    return m_forms;
}

QList<MallFeedbackStore::Thread> MallFeedbackStore::threads(const QString &custid) const
{
    QMutexLocker lock(&m_mutex);
    // The first call of any conversation accessor fixes the sample dates to the server clock at
    // that moment.
    seedLocked(m_server->now());
    QList<Thread> out;
    for (const Thread &t : m_threads)
        if (t.custid == custid)
            out.append(t);
    return out;
}

void MallFeedbackStore::addForm(const FormFeedback &form)
{
    QMutexLocker lock(&m_mutex);
    m_forms.append(form);
}

qint64 MallFeedbackStore::createThread(const QString &custid, const QString &typeId, const Message &first)
{
    QMutexLocker lock(&m_mutex);
    seedLocked(m_server->now());
    Thread t;
    // Pre-increment, so the first new conversation gets id 9101.
    t.id = ++m_nextId;
    t.custid = custid;
    t.typeId = typeId;
    t.relationId = QStringLiteral("0");
    t.messages.append(first);
    m_threads.append(t);
    return t.id;
}

bool MallFeedbackStore::appendMessage(const QString &custid, qint64 id, const Message &message)
{
    QMutexLocker lock(&m_mutex);
    seedLocked(m_server->now());
    for (Thread &t : m_threads)
        if (t.id == id && t.custid == custid) {
            t.messages.append(message);
            return true;
        }
    return false;
}

bool MallFeedbackStore::setRelation(const QString &custid, qint64 id, const QString &relationId)
{
    QMutexLocker lock(&m_mutex);
    seedLocked(m_server->now());
    for (Thread &t : m_threads)
        if (t.id == id && t.custid == custid) {
            t.relationId = relationId;
            return true;
        }
    return false;
}

std::optional<MallFeedbackStore::Thread> MallFeedbackStore::readThread(const QString &custid, qint64 id)
{
    QMutexLocker lock(&m_mutex);
    seedLocked(m_server->now());
    for (Thread &t : m_threads)
        if (t.id == id && t.custid == custid) {
            // The store copy is marked read before the copy is returned, so the detail answer
            // already shows is_have_unread "0".
            t.unread = false;
            return t;
        }
    return std::nullopt;
}

void registerFeedbackActions(MallServer &server)
{
    // The store is parented to the server and found later through of() by its object name.
    auto *store = new MallFeedbackStore(&server);
    MallServer *s = &server;

    server.registerAction(QStringLiteral("add_feedback"), true, [s, store](const MallRequest &r) -> json::value {
        const QString content = r.param(QStringLiteral("content"));
        // Blank or whitespace-only content answers error 1 before the type is checked.
        if (content.trimmed().isEmpty())
            return MallServer::errorAnswer(1, QStringLiteral("反馈内容不能为空"));
        if (!feedbackKindExists(r.param(QStringLiteral("feedback_type"))))
            return feedbackBadParam("feedback_type");
        QString custid;
        (void)mallRequireSignIn(*s, r, &custid);
        store->addForm({content, r.param(QStringLiteral("feedback_type")), r.param(QStringLiteral("mobile")), custid});
        return json::object{};
    });

    server.registerAction(QStringLiteral("is_have_unread_feedback"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        // cust_id must be present, but its value is not used; the signed-in shopper decides whose
        // threads count.
        if (!r.hasParam(QStringLiteral("cust_id")))
            return feedbackBadParam("cust_id");
        bool unread = false;
        // True as soon as any of the shopper's threads is unread.
        for (const auto &t : store->threads(custid))
            unread = unread || t.unread;
        return json::object{{"is_have_unread", unread ? "1" : "0"}};
    });

    server.registerAction(QStringLiteral("get_user_feedback_list"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        const auto paging = feedbackPaging(r);
        if (!paging)
            return feedbackBadParam("page");
        QList<MallFeedbackStore::Thread> all = store->threads(custid);
        // Newest change first.
        std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) {
            return (a.messages.isEmpty() ? 0 : a.messages.last().time) > (b.messages.isEmpty() ? 0 : b.messages.last().time);
        });
        const auto [page, size] = *paging;
        json::array list;
        // The bounds are computed in qsizetype; page 2 at size 10 walks indexes 10..19 and stops
        // at the list's end.
        for (qsizetype i = qsizetype(page - 1) * size; i < all.size() && i < qsizetype(page) * size; ++i) {
            const auto &t = all.at(i);
            json::object o = feedbackThreadHead(t);
            // List entries carry only last_change_date; the detail answer keeps both dates.
            o.erase("creation_date");
            json::object content;
            if (!t.messages.isEmpty()) {
                // The first message is shown without a date, the last with one.
                content["first"] = feedbackContent(t.messages.first(), false, s->baseUrl());
                content["last"] = feedbackContent(t.messages.last(), true, s->baseUrl());
            }
            o["content"] = std::move(content);
            list.push_back(std::move(o));
        }
        return json::object{{"pagedata", feedbackPageData(int(all.size()), page, size)},
                            {"message_type_id", kFeedbackMessageTypeId},
                            {"feedback_list", std::move(list)}};
    });

    server.registerAction(QStringLiteral("get_feedback_type"), true, [](const MallRequest &r) -> json::value {
        const QString id = r.param(QStringLiteral("feedback_type_id"));
        json::array kinds;
        for (const FeedbackKind &k : kFeedbackKinds)
            if (id.isEmpty() || id == QLatin1String("0") || id == QLatin1String(k.id))
                kinds.push_back(json::object{{"id", k.id}, {"name", k.name}});
        if (kinds.empty())
            return feedbackBadParam("feedback_type_id");
        return json::object{{"feedback_type", std::move(kinds)}};
    });

    server.registerAction(QStringLiteral("get_user_feedback_detail"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        const auto paging = feedbackPaging(r);
        if (!paging)
            return feedbackBadParam("page");
        // A missing or non-numeric id parses to 0, which matches no thread.
        const auto thread = store->readThread(custid, r.param(QStringLiteral("user_feedback_id")).toLongLong());
        if (!thread)
            return MallServer::errorAnswer(1, QStringLiteral("反馈不存在"));
        // With 12 messages, page 1 at size 10 returns messages 11 down to 2 and page 2 returns 1
        // and 0.
        const auto [page, size] = *paging;
        // Newest message first; the client turns the page around.
        json::array list;
        const qsizetype n = thread->messages.size();
        for (qsizetype i = qsizetype(page - 1) * size; i < n && i < qsizetype(page) * size; ++i) {
            const auto &m = thread->messages.at(n - 1 - i);
            json::object o = feedbackContent(m, true, s->baseUrl());
            o["role_type"] = jstr(m.role);
            list.push_back(std::move(o));
        }
        return json::object{{"pagedata", feedbackPageData(int(n), page, size)},
                            {"message_type_id", kFeedbackMessageTypeId},
                            {"feedback", feedbackThreadHead(*thread)},
                            {"feedback_detail_list", std::move(list)}};
    });

    server.registerAction(QStringLiteral("user_publish_feedback"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        // Sign-in is checked before the method, so an anonymous GET gets the sign-in refusal.
        if (r.method != "POST")
            return MallServer::errorAnswer(1002, QStringLiteral("请使用POST提交"));
        const QString type = r.param(QStringLiteral("content_type"));
        if (type != QLatin1String("1") && type != QLatin1String("2"))
            return feedbackBadParam("content_type");
        // The raw body is the message content, decoded as UTF-8.
        if (r.body.isEmpty())
            return MallServer::errorAnswer(1, QStringLiteral("反馈内容不能为空"));
        MallFeedbackStore::Message m{QStringLiteral("1"), type, QString::fromUtf8(r.body), s->now()};
        if (type == QLatin1String("2")) {
            // A picture is kept as its two addresses; the bytes themselves are not served.
            const QString name = QString::number(qHash(r.body), 16);
            m.content = QStringLiteral("{{base}}/feedback/%1_s.jpg|{{base}}/feedback/%1.jpg").arg(name);
        }
        // With user_feedback_id the message joins that conversation, and feedback_type_id is not
        // checked.
        if (r.hasParam(QStringLiteral("user_feedback_id"))) {
            const qint64 id = r.param(QStringLiteral("user_feedback_id")).toLongLong();
            if (!store->appendMessage(custid, id, m))
                return MallServer::errorAnswer(1, QStringLiteral("反馈不存在"));
            return json::object{{"user_feedback_id", jstr(QString::number(id))}};
        }
        // A new conversation needs one of the four known kinds.
        if (!feedbackKindExists(r.param(QStringLiteral("feedback_type_id"))))
            return feedbackBadParam("feedback_type_id");
        const qint64 id = store->createThread(custid, r.param(QStringLiteral("feedback_type_id")), m);
        return json::object{{"user_feedback_id", jstr(QString::number(id))}};
    });

    server.registerAction(QStringLiteral("user_choose_relation_id"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        if (!r.hasParam(QStringLiteral("relation_id")))
            return feedbackBadParam("relation_id");
        // A missing user_feedback_id parses to 0, matches no thread, and answers "反馈不存在".
        if (!store->setRelation(custid, r.param(QStringLiteral("user_feedback_id")).toLongLong(), r.param(QStringLiteral("relation_id"))))
            return MallServer::errorAnswer(1, QStringLiteral("反馈不存在"));
        return json::object{};
    });
}
