#include "PXEngine/OldService/PXService/PXOldService.h"

#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXMessageCenter.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/Extension/Cache/PXCache.h"
#include "PXEngine/OldService/PXService/PXForceUpdateHandler.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIApplication.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <array>
#include <mutex>

namespace {

std::atomic<bool> g_activityIndicator{false};

// The lists of the answers that fill a list screen (an action may have several). One of another
// shape (an object where the array belongs) is a broken answer, never an empty cart, wish list,
// address book, product list, filter, coupon or gift-card list or page of notices. A missing or
// null list is the server's way of saying "none", except where the list must be there: a page
// of orders without its orders is a broken answer too, not "no orders".
struct OldServiceListKey {
    std::string_view action;
    std::string_view key;
    bool required;
};

constexpr OldServiceListKey kOldServiceListKeys[] = {
    {"cart_list_product", "products", false},
    {"list_wishlist", "list", false},
    {"get_address_list", "cust_settings", false},
    {"all_search", "products", false},
    {"all_search", "categories", false},
    {"all_search", "parrent_cat", false},
    {"all_search", "brands", false},
    {"list_category", "products", false},
    {"list_category", "categories", false},
    {"list_category", "parrent_cat", false},
    {"list_category_1st", "show_1st", false},
    {"list_filter", "att", false},
    {"list_filter", "brands", false},
    {"list_filter", "priceint", false},
    {"list_filter", "categories", false},
    {"list_search_filter", "att", false},
    {"list_search_filter", "brands", false},
    {"list_search_filter", "priceint", false},
    {"list_search_filter", "categories", false},
    {"order_list", "big_order_list", true},
    {"get_cust_coupon", "coupon_list", false},
    {"get_cust_pxmoney", "pxmoney_list", false},
    {"get_message_discount", "discount_list", false},
};

bool oldServiceListHasItsShape(const PXJson &answer, const QString &action)
{
    for (const OldServiceListKey &entry : kOldServiceListKeys) {
        if (action != QLatin1String(entry.action.data(), qsizetype(entry.action.size())))
            continue;
        const PXJson list = answer[entry.key];
        if (list.isArray())
            continue;
        if (entry.required || !list.isNil())
            return false;
    }
    return true;
}

// The envelope fields a resend renews: the signature ("udid=..&time_code=..&timestamp=..") and
// the permanent id and sign-in token as a fresh envelope would carry them now.
QMap<QString, QString> oldServiceEnvelopeFields(const QString &text)
{
    QMap<QString, QString> fields;
    for (const QString &pair : text.split(u'&')) {
        const qsizetype eq = pair.indexOf(u'=');
        if (eq > 0)
            fields.insert(pair.left(eq), pair.mid(eq + 1));
    }
    return fields;
}

// The fields a fresh envelope carries only while they are known: left out of the resend when
// they are gone (a signed-out shopper's token), added when they have become due.
constexpr std::string_view kOldServiceOptionalEnvelopeFields[] = {"permanent_id", "token_id"};

bool oldServiceIsOptionalEnvelopeField(const QString &key)
{
    for (const std::string_view field : kOldServiceOptionalEnvelopeFields)
        if (key == QLatin1String(field.data(), qsizetype(field.size())))
            return true;
    return false;
}

// `url` signed anew for its own action (`recordedAction` when it names none) and client: the
// values of the signature fields replaced, the permanent id and the token as a fresh envelope
// would carry them now (`freshTail`: "&permanent_id=..&token_id=.." escaped like an envelope),
// its host, port, other parameters and their order as they were sent. Empty when the URL
// carries no time_code to renew.
QString oldServiceResignedUrl(const QString &url, const QString &recordedAction, const QString &freshTail)
{
    QString action = QUrl::fromPercentEncoding(PXFunction::valueForKey(QStringLiteral("action"), url).toUtf8());
    if (action.isEmpty())
        action = recordedAction;
    const QString client = PXFunction::valueForKey(QStringLiteral("user_client"), url);
    const QString signature = PXOldService::signaturePart(
        action, client.isNull() ? NSUserDefaults::standardUserDefaults()->stringForKey(QStringLiteral("user_client"))
                                : QUrl::fromPercentEncoding(client.toUtf8()));
    const qsizetype query = url.indexOf(u'?');
    if (query < 0)
        return {};
    qsizetype end = url.indexOf(u'#', query);
    if (end < 0)
        end = url.size();
    QMap<QString, QString> fresh = oldServiceEnvelopeFields(signature);
    const QMap<QString, QString> optional = oldServiceEnvelopeFields(freshTail);
    fresh.insert(optional);
    QStringList pairs = url.mid(query + 1, end - query - 1).split(u'&');
    QSet<QString> carried;
    bool renewed = false;
    for (auto pair = pairs.begin(); pair != pairs.end();) {
        const QString key = pair->left(pair->indexOf(u'='));
        const auto value = fresh.constFind(key);
        if (value == fresh.cend() || key.size() == pair->size()) {
            if (oldServiceIsOptionalEnvelopeField(key)) {
                pair = pairs.erase(pair);
                continue;
            }
            ++pair;
            continue;
        }
        *pair = key + u'=' + *value;
        carried.insert(key);
        renewed = renewed || key == QLatin1String("time_code");
        ++pair;
    }
    if (!renewed)
        return {};
    // Fields that became due since the request was first sent go at its end, in envelope order.
    for (const QString &pair : freshTail.split(u'&', Qt::SkipEmptyParts))
        if (!carried.contains(pair.left(pair.indexOf(u'='))))
            pairs.append(pair);
    return url.left(query + 1) + pairs.join(u'&') + url.mid(end);
}

NSUserDefaults *defaults()
{
    return NSUserDefaults::standardUserDefaults();
}

QString emptyText()
{
    return QString(QLatin1String(""));
}

bool isMainThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool keptInEnvelope(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '&': case '=': case '?': case '/': case ':': case '#': case '+': case ',': case ';':
    case '@': case '$': case '-': case '_': case '.': case '!': case '~': case '*': case '\'':
    case '(': case ')':
        return true;
    default:
        return false;
    }
}

bool unreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

const char kHex[] = "0123456789ABCDEF";

// One switch for the whole application (main thread).
void setNetworkActivityIndicator(bool visible)
{
    g_activityIndicator.store(visible);
    UIApplication::sharedApplication()->setNetworkActivityIndicatorVisible(visible);
}

// Holds a service and its operation while the pool works on an answer. Services own QObjects
// of the main thread, so the last reference must never be dropped on the pool: a holder that
// dies there hands what it holds back to the main thread.
struct MainThreadKeep {
    std::shared_ptr<PXOldService> service;
    std::shared_ptr<PXOperation> op;
    MainThreadKeep(std::shared_ptr<PXOldService> s, std::shared_ptr<PXOperation> o) : service(std::move(s)), op(std::move(o)) {}
    MainThreadKeep(const MainThreadKeep &) = default;
    MainThreadKeep &operator=(const MainThreadKeep &) = delete;
    ~MainThreadKeep()
    {
        if ((service || op) && !isMainThread())
            dispatch_main_async([s = std::move(service), o = std::move(op)] {});
    }
};

} // namespace

QString PXOldService::redactedForLog(const QString &url)
{
    // Captchas, identity-card and phone numbers of the campaign requests are masked like codes.
    static const QRegularExpression secret(
        QStringLiteral("([?&](?:token_id|password|passwd|pwd|pay_password|paypassword|card_password|card_pwd|"
                       "payment_password|old_password|new_password|"
                       "access_token|verify_code|code|verify|vcode|new_vcode|auth_code|third_token|third_session|"
                       "captcha|id_card|phone_number|win_tel)=)[^&]*"),
        QRegularExpression::CaseInsensitiveOption);
    // What a shopper writes to the mall as feedback, and the contact given with it, stay out too.
    static const QRegularExpression feedbackAction(QStringLiteral("[?&]action=add_feedback(?:&|$)"));
    static const QRegularExpression feedbackText(QStringLiteral("([?&](?:content|mobile)=)[^&]*"));
    QString out = url;
    out.replace(secret, QStringLiteral("\\1***"));
    if (out.contains(feedbackAction))
        out.replace(feedbackText, QStringLiteral("\\1***"));
    return out;
}

namespace {

// "scheme://host[:port]" of the push server's entry URL: the mobile-service host.
QString mobileServicePrefix()
{
    const QUrl push(defaults()->stringForKey(QStringLiteral("PUSH_PREFIX")));
    if (!push.isValid() || push.host().isEmpty())
        return QString();
    QString prefix = push.scheme() + QStringLiteral("://") + push.host();
    if (push.port() != -1)
        prefix += QLatin1Char(':') + QString::number(push.port());
    return prefix;
}

QString utf8OrNull(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return QString();
    if (text.isNull())
        return emptyText();
    return text;
}

} // namespace

// ---------------------------------------------------------------- life cycle and fields

PXOldService::PXOldService(QObject *delegate, PXServiceAction action)
    : m_delegate(delegate), m_action(std::move(action)), m_queue(new PXOperationQueue(this))
{
}

PXOldService::~PXOldService()
{
    m_delegate = nullptr;
    if (m_queue)
        m_queue->cancelAllOperations();
}

QString PXOldService::filePath() const
{
    return m_envelope.get().filePath;
}

void PXOldService::setFilePath(const QString &v)
{
    m_envelope.update([&v](EnvelopeTexts &t) { t.filePath = v; });
}

QString PXOldService::action_name() const
{
    return m_envelope.get().actionName;
}

void PXOldService::setAction_name(const QString &v)
{
    m_envelope.update([&v](EnvelopeTexts &t) { t.actionName = v; });
}

QString PXOldService::action_param() const
{
    return m_envelope.get().actionParam;
}

void PXOldService::setAction_param(const QString &v)
{
    m_envelope.update([&v](EnvelopeTexts &t) { t.actionParam = v; });
}

bool PXOldService::networkActivityIndicatorVisible()
{
    return g_activityIndicator.load();
}

// ---------------------------------------------------------------- the envelope

namespace {

// Appends `value` percent-encoded to `out`: ASCII is read straight from the text, and only a run of
// other characters is turned into UTF-8 to be escaped byte by byte. Requests build ten or so such
// values each, so no intermediate byte array or text is made for the usual ASCII value.
void oldServiceAppendEncoded(QString &out, QStringView value)
{
    const auto appendByte = [&out](unsigned char c) {
        if (unreserved(c)) {
            out += QLatin1Char(char(c));
        } else {
            const char escape[3] = {'%', kHex[c >> 4], kHex[c & 15]};
            out += QLatin1String(escape, 3);
        }
    };
    const qsizetype n = value.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t u = value[i].unicode();
        if (u < 128) {
            appendByte(static_cast<unsigned char>(u));
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && value[end].unicode() >= 128)
            ++end;
        for (char ch : value.mid(i, end - i).toUtf8())
            appendByte(static_cast<unsigned char>(ch));
        i = end;
    }
}

void oldServiceAppendParam(QString &out, const QString &key, const QString &value)
{
    out += QLatin1Char('&');
    out += key;
    out += QLatin1Char('=');
    oldServiceAppendEncoded(out, value);
}

} // namespace

QString PXOldService::percentEncoded(const QString &value)
{
    QString out;
    out.reserve(value.size() * 3);
    oldServiceAppendEncoded(out, value);
    return out;
}

QString PXOldService::param(const QString &key, const QString &value)
{
    QString out;
    out.reserve(key.size() + value.size() * 3 + 2);
    oldServiceAppendParam(out, key, value);
    return out;
}

QString PXOldService::params(const QList<QPair<QString, QString>> &pairs)
{
    qsizetype size = 0;
    for (const auto &p : pairs)
        size += p.first.size() + p.second.size() * 3 + 2;
    QString text;
    text.reserve(size);
    for (const auto &p : pairs)
        oldServiceAppendParam(text, p.first, p.second);
    return text;
}

QString PXOldService::escapeEnvelope(const QString &text)
{
    static const auto kept = [] {
        std::array<bool, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[std::size_t(c)] = keptInEnvelope(static_cast<unsigned char>(c));
        return t;
    }();
    // Parameter texts come escaped from the shared builder, so most envelopes need no change:
    // find that out on the text as it is and hand it back without copying.
    const QChar *chars = text.constData();
    const qsizetype length = text.size();
    qsizetype firstChange = 0;
    while (firstChange < length) {
        const char16_t u = chars[firstChange].unicode();
        if (u < 128 && kept[u]) {
            ++firstChange;
        } else if (u == '%' && firstChange + 2 < length && chars[firstChange + 1].unicode() < 128 &&
                   chars[firstChange + 2].unicode() < 128 && isHex(char(chars[firstChange + 1].unicode())) &&
                   isHex(char(chars[firstChange + 2].unicode()))) {
            firstChange += 3;
        } else {
            break;
        }
    }
    if (firstChange == length)
        return text;
    const QByteArray bytes = text.toUtf8();
    const qsizetype n = bytes.size();
    const char *in = bytes.constData();
    QByteArray out(n * 3, Qt::Uninitialized);
    char *o = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (kept[c]) {
            *o++ = char(c);
        } else if (c == '%' && i + 2 < n && isHex(in[i + 1]) && isHex(in[i + 2])) {
            // Already escaped (by the parameter builder): leave it alone.
            *o++ = '%';
        } else {
            *o++ = '%';
            *o++ = kHex[c >> 4];
            *o++ = kHex[c & 15];
        }
    }
    out.truncate(o - out.constData());
    return QString::fromLatin1(out);
}

QString PXOldService::rewritePort(const QString &url, const QString &port)
{
    static const QLatin1String kSchemeMark("://");
    static const QLatin1String kApiPort("82");
    const qsizetype mark = url.indexOf(kSchemeMark);
    if (mark <= 0)
        return url;
    // A "://" behind the first path, query or fragment character is a value, not the scheme.
    for (qsizetype i = 0; i < mark; ++i) {
        const QChar c = url.at(i);
        if (!c.isLetterOrNumber() && c != QLatin1Char('+') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return url;
    }
    const qsizetype hostStart = mark + kSchemeMark.size();
    qsizetype hostEnd = hostStart;
    while (hostEnd < url.size() && url.at(hostEnd) != QLatin1Char('/') && url.at(hostEnd) != QLatin1Char('?') &&
           url.at(hostEnd) != QLatin1Char('#'))
        ++hostEnd;
    const QStringView authority = QStringView(url).mid(hostStart, hostEnd - hostStart);
    const qsizetype colon = authority.lastIndexOf(QLatin1Char(':'));
    if (colon < 0 || authority.mid(colon + 1) != kApiPort)
        return url;
    return url.left(hostStart + colon + 1) + port + url.mid(hostEnd);
}

QString PXOldService::getPermanentID()
{
    const QString id = defaults()->stringForKey(QStringLiteral("PermanentID"));
    if (id.size() > 1)
        return QStringLiteral("&permanent_id=") + id;
    return emptyText();
}

QString PXOldService::getSyncTimestamp(const QString &action)
{
    return signaturePart(action, defaults()->stringForKey(QStringLiteral("user_client")));
}

QString PXOldService::signaturePart(const QString &action, const QString &userClient)
{
    const QString salt = Utilities::signatureSalt(userClient);
    const qint64 timestamp = PXClock::nowSecs();
    const QString udid = Utilities::pxUniqueIdentifier();
    const QString stamp = QString::number(timestamp);
    const QString timeCode = Utilities::md5(action + QLatin1Char(',') + stamp + QLatin1Char(',') + salt +
                                            QLatin1Char(',') + udid);
    return QStringLiteral("udid=") + udid + QStringLiteral("&time_code=") + timeCode + QStringLiteral("&timestamp=") +
           stamp;
}

namespace {

// "&token_id=" and the sign-in token while a shopper is signed in, else "". The signed-in state
// is kept in memory by its only writer, so every request reads it there rather than re-reading
// the state file.
QString oldServiceTokenPiece()
{
    const QString token = PXUserInfo::sharedUserInfo()->requestToken();
    if (token.isEmpty())
        return emptyText();
    return QStringLiteral("&token_id=") + token;
}

} // namespace

QString PXOldService::assembledUrl(const QString &action, const QString &params)
{
    return assembledUrlByApiPredix(action, params, defaults()->stringForKey(QStringLiteral("API_PREFIX")));
}

QString PXOldService::assembledUrlByApiPredix(const QString &action, const QString &params, const QString &apiPredix)
{
    if (action.isNull())
        return emptyText();
    const QString clientVersion = defaults()->stringForKey(QStringLiteral("client_version"));
    const QString clientUnion = defaults()->stringForKey(QStringLiteral("client_union"));
    const QString userClient = defaults()->stringForKey(QStringLiteral("user_client"));
    const QString permanent = getPermanentID();
    const QString signature = signaturePart(action, userClient);

    QString url;
    url.reserve(apiPredix.size() + action.size() + params.size() + 256);
    url += apiPredix;
    url += QStringLiteral("?action=");
    url += action;
    url += QStringLiteral("&user_client=");
    url += userClient;
    url += QStringLiteral("&client_version=");
    url += clientVersion;
    url += params;
    url += QLatin1Char('&');
    url += signature;
    url += QStringLiteral("&union_id=");
    url += clientUnion;
    url += permanent;

    url += oldServiceTokenPiece();

    const QString escaped = escapeEnvelope(url);
    const bool cacheKey = m_needCache.load();
    m_envelope.update([&](EnvelopeTexts &t) {
        if (cacheKey)
            t.filePath = action + params;
        t.actionName = action;
        t.actionParam = params.isNull() ? emptyText() : params;
    });
    return escaped;
}

QString PXOldService::assembledh5Url(const QString &pageBase, const QString &params)
{
    QString url = assembledUrl(emptyText(), params);
    url.remove(QStringLiteral("action="), Qt::CaseInsensitive);
    const QString prefix = defaults()->stringForKey(QStringLiteral("API_PREFIX"));
    if (!prefix.isEmpty())
        url.replace(prefix, pageBase, Qt::CaseInsensitive);
    return url;
}

QString PXOldService::unsignedTimeUrl(const QString &action)
{
    return defaults()->stringForKey(QStringLiteral("API_PREFIX")) + QStringLiteral("?user_client=") +
           defaults()->stringForKey(QStringLiteral("user_client")) + QStringLiteral("&client_version=") +
           defaults()->stringForKey(QStringLiteral("client_version")) + QStringLiteral("&action=") + action +
           QStringLiteral("&udid=") + Utilities::pxUniqueIdentifier() + QStringLiteral("&union_id=") +
           defaults()->stringForKey(QStringLiteral("client_union"));
}

QString PXOldService::valueForKey(const QString &key, const QString &url) const
{
    return PXFunction::valueForKey(key, url);
}

// ---------------------------------------------------------------- sending

void PXOldService::asynGet(const QString &url)
{
    PXLOG(QStringLiteral("Requesting(GET) URL:\n%1").arg(redactedForLog(url)));
    send(PXHTTPClient::sharedClient()->getRequestWithPath(url));
}

void PXOldService::asynPost(const QString &url, const QByteArray &postData)
{
    PXLOG(QStringLiteral("Requesting(POST) URL:\n%1").arg(redactedForLog(url)));
    send(PXHTTPClient::sharedClient()->postRequestWithPath(url, postData));
}

void PXOldService::asynPost(const QString &url, const QVariantMap &postData, const QByteArray &fileData,
                            const QString &fileName, const QString &fileType, const QString &key)
{
    send(PXHTTPClient::sharedClient()->postRequestWithPath(url, postData, fileName, fileData, key, fileType));
}

void PXOldService::asynPost(const QString &url, const QVariantMap &postData, const QVariantList &appendFileArray)
{
    send(PXHTTPClient::sharedClient()->postRequestWithPath(url, postData, appendFileArray));
}

void PXOldService::getAsyntimestamp()
{
    asynGet(unsignedTimeUrl(QStringLiteral("get_time")));
}

void PXOldService::send(const PXHTTPRequest &request)
{
    RequestContext context;
    context.request = request;
    context.type = m_type.load();
    context.needCache = m_needCache.load();
    const EnvelopeTexts texts = m_envelope.get();
    context.actionName = texts.actionName;
    context.actionParam = texts.actionParam;
    context.filePath = texts.filePath;
    send(context);
}

void PXOldService::send(const RequestContext &context)
{
    std::shared_ptr<PXOldService> self = weak_from_this().lock();
    if (!self) {
        // Only services owned by a shared pointer can keep themselves alive while a request is
        // in flight; anything else would be parsed after it is gone.
        PXLOG(QStringLiteral("request not sent: the service is not owned by a shared pointer"));
        return;
    }
    if (isMainThread()) {
        startOnMainThread(context);
    } else {
        dispatch_main_async([self, context] { self->startOnMainThread(context); });
    }
}

void PXOldService::startOnMainThread(const RequestContext &context)
{
    if (!m_queue)
        return;
    std::shared_ptr<PXOldService> self = shared_from_this();
    setNetworkActivityIndicator(true);
    m_queue->addAsyncOperation([self, context](PXOperationPtr op) {
        if (op->isCancelled()) {
            op->finish();
            return;
        }
        QPointer<QNetworkReply> reply = PXHTTPClient::sharedClient()->start(
            context.request, [self, context, op](const PXHTTPClient::Result &result) {
                if (op->isCancelled()) {
                    op->finish();
                    return;
                }
                setNetworkActivityIndicator(false);
                if (result.ok) {
                    dispatch_global_async([keep = MainThreadKeep(self, op), context, body = result.body] {
                        keep.service->handleAnswer(context, keep.op, body);
                    });
                } else {
                    const int status = PXReachability::shared()->status();
                    dispatch_global_async([keep = MainThreadKeep(self, op), context, error = result.errorString, status] {
                        keep.service->handleFailure(context, keep.op, error, status);
                    });
                }
            });
        op->setCancelHandler([reply] {
            if (reply)
                reply->abort();
        });
    });
}

void PXOldService::cancelService()
{
    if (!m_queue)
        return;
    // A cancelled request never reaches the answer that switches the indicator off, so the
    // cancel does it: otherwise the status bar turns on for a request nobody waits for.
    const bool inFlight = m_queue->operationCount() > 0;
    m_queue->cancelAllOperations();
    if (inFlight)
        setNetworkActivityIndicator(false);
}

void PXOldService::releaseService()
{
    m_delegate = nullptr;
    cancelService();
}

// ---------------------------------------------------------------- hooks

PXModelPtr PXOldService::assembledModel(const PXJson &, int)
{
    return std::make_shared<PXModel>();
}

PXModelPtr PXOldService::assembledArrayModel(const PXJson &, int)
{
    return std::make_shared<PXModel>();
}

PXModelClass PXOldService::getModelType() const
{
    return nullptr;
}

PXModelClass PXOldService::getModelTypeForKind(int) const
{
    return getModelType();
}

PXModelPtr PXOldService::newErrorModel(int type) const
{
    const PXModelClass cls = getModelTypeForKind(type);
    PXModelPtr model = cls ? cls() : nullptr;
    return model ? model : std::make_shared<PXModel>();
}

// ---------------------------------------------------------------- answer handling (pool)

void PXOldService::handleAnswer(const RequestContext &context, const OperationPtr &op, const QByteArray &body)
{
    boost::json::value root;
    bool readable = false;
    if (!body.isEmpty()) {
        boost::system::error_code ec;
        root = boost::json::parse(boost::json::string_view(body.constData(), std::size_t(body.size())), ec);
        readable = !ec && (root.is_object() || root.is_array());
        // An amount that does not fit in cents makes the whole answer a bad one: no reader
        // may show it wrapped or rounded to a different price.
        if (readable && !pxMoneyAnswerFits(root)) {
            PXLOG(QStringLiteral("answer refused: an amount beyond the range of cents"));
            readable = false;
        }
    }
    if (readable && root.is_object()) {
        handleDictionary(context, op, std::move(root));
        return;
    }
    if (readable && root.is_array()) {
        if (op->isCancelled())
            return finishWithoutDelivery(context, op);
        const PXJson array = PXJson::fromValue(std::move(root));
        PXModelPtr model = assembledArrayModel(array, context.type);
        if (!model)
            model = std::make_shared<PXModel>();
        model->setArrayOriginalData(array);
        model->setErrorCode(0);
        model->setOriginalURL(context.request.url);
        return deliver(op, std::move(model));
    }
    // Unreadable: empty, not JSON, or a root that is neither an object nor an array.
    if (op->isCancelled())
        return finishWithoutDelivery(context, op);
    PXModelPtr model = newErrorModel(context.type);
    model->setHasError(true);
    model->setErrorCode(8964);
    model->setErrorMsg(QStringLiteral("未知数据格式"));
    model->setRawDataString(utf8OrNull(body));
    model->setOriginalURL(context.request.url);
    deliver(op, std::move(model));
}

void PXOldService::handleDictionary(const RequestContext &context, const OperationPtr &op, boost::json::value &&root)
{
    const PXJson answer = PXJson::fromValue(std::move(root));
    const qint64 code = answer["errorCode"].integerValue();

    // An endless run of time-stamp errors is not resent any further; the caller then gets the
    // answer as an ordinary error, so no screen waits for an answer that never comes.
    bool resendable = false;
    if (code == 94 || code == 95)
        resendable = PXMessageCenter::sharedCenter()->countTimeStampError(kPXTimeStampErrorResendCap - 1);
    else
        PXMessageCenter::sharedCenter()->setExceptionCount(0);

    if (code == 94 && resendable) {
        PXLOG(QStringLiteral("获取到了非法操作 errorCode = 94"));
        return resend(context, op);
    }
    if (code == 95 && resendable) {
        PXLOG(QStringLiteral("获取到了时间戳错误 errorCode = 95"));
        getSyncTimestamp();
        return resend(context, op);
    }
    const QString url = context.request.url;
    if (code == 99) {
        const QString action = valueForKey(QStringLiteral("action"), url);
        const QString mobileHost = mobileServicePrefix();
        const bool fromMobileHost = !mobileHost.isEmpty() && url.startsWith(mobileHost);
        if (!action.isNull() && !fromMobileHost && action == QLatin1String("get_timestamp")) {
            dispatch_main_async([] {
                // The application delegate when it answers to the upgrade call, else a handler
                // registered on its own.
                PXForceUpdateHandler *handler =
                    dynamic_cast<PXForceUpdateHandler *>(UIApplication::sharedApplication()->delegate());
                if (!handler)
                    handler = PXForceUpdateHandler::registeredHandler();
                if (handler)
                    handler->forceToUpdate();
            });
            return finishWithoutDelivery(context, op);
        }
    }
    if (code != 0) {
        if (op->isCancelled())
            return finishWithoutDelivery(context, op);
        PXModelPtr model = newErrorModel(context.type);
        model->setDictOriginalData(answer);
        model->setHasError(true);
        model->setErrorCode(code);
        const QString message = Utilities::stringFromJsonValue(answer["errorMsg"]);
        if (!message.isNull())
            model->setErrorMsg(message);
        if (!url.isEmpty())
            model->setOriginalURL(url);
        return deliver(op, std::move(model));
    }

    if (op->isCancelled())
        return finishWithoutDelivery(context, op);
    if (!oldServiceListHasItsShape(answer, valueForKey(QStringLiteral("action"), url))) {
        PXModelPtr model = newErrorModel(context.type);
        model->setHasError(true);
        model->setErrorCode(8964);
        model->setErrorMsg(QStringLiteral("未知数据格式"));
        model->setOriginalURL(url);
        return deliver(op, std::move(model));
    }
    // The parser sees the answer with the request URL added under "originalURL".
    boost::json::object withUrl = answer.raw()->get_object();
    if (!url.isEmpty())
        withUrl["originalURL"] = url.toStdString();
    PXModelPtr model = assembledModel(PXJson::fromValue(std::move(withUrl)), context.type);
    if (!model)
        model = std::make_shared<PXModel>();
    model->setHasError(false);
    model->setDictOriginalData(answer);
    model->setErrorCode(0);
    model->setOriginalURL(url);
    if (!op->isCancelled() && context.needCache && !context.filePath.isNull())
        PXCache::storeServiceData(answer, context.filePath);
    deliver(op, std::move(model));
}

void PXOldService::resend(const RequestContext &context, const OperationPtr &op)
{
    if (op->isCancelled())
        return finishWithoutDelivery(context, op);
    if (context.actionName.isNull() || context.actionName == QLatin1String("(null)"))
        return finishWithoutDelivery(context, op);
    RequestContext again = context;
    // The request goes again as it was sent (a service may have moved it to another port or
    // appended parameters after the envelope), with a fresh signature and the permanent id and
    // token a fresh envelope would carry now (a time synchronisation may just have stored the
    // id); a URL without a signature of its own gets a fresh envelope of the recorded action.
    again.request.url = oldServiceResignedUrl(context.request.url, context.actionName,
                                              escapeEnvelope(getPermanentID() + oldServiceTokenPiece()));
    if (again.request.url.isEmpty())
        again.request.url = assembledUrl(context.actionName, context.actionParam);
    // A POST goes again as a POST with its body: a bodiless GET would report success for an
    // upload that never happened.
    if (op->isCancelled())
        return finishWithoutDelivery(context, op);
    if (again.request.method == "GET")
        PXLOG(QStringLiteral("Requesting(GET) URL:\n%1").arg(redactedForLog(again.request.url)));
    else
        PXLOG(QStringLiteral("Requesting(POST) URL:\n%1").arg(redactedForLog(again.request.url)));
    // The owner hears of the new URL before the new request starts, so it can follow its
    // request to the answer that comes under that URL.
    dispatch_main_async([self = shared_from_this(), again, url = context.request.url] {
        if (self->m_delegate && self->m_sentAgain)
            self->m_sentAgain(url, again.request.url);
        self->startOnMainThread(again);
    });
    op->finish();
}

void PXOldService::handleFailure(const RequestContext &context, const OperationPtr &op, const QString &error,
                                 int reachability)
{
    if (op->isCancelled())
        return finishWithoutDelivery(context, op);
    if (context.needCache && !context.filePath.isNull()) {
        const PXJson cached = PXCache::getStoreDataWithKey(context.filePath);
        if (cached.isObject()) {
            if (op->isCancelled())
                return finishWithoutDelivery(context, op);
            PXModelPtr model = assembledModel(cached, context.type);
            if (!model)
                model = std::make_shared<PXModel>();
            model->setDictOriginalData(cached);
            model->setErrorCode(0);
            model->setOriginalURL(context.request.url);
            return deliver(op, std::move(model));
        }
    }
    PXModelPtr model = newErrorModel(context.type);
    model->setHasError(true);
    model->setErrorCode(reachability == PXReachability::NotReachable ? -2 : -1);
    model->setError(error.isEmpty() ? QStringLiteral("request failed") : error);
    model->setOriginalURL(context.request.url);
    deliver(op, std::move(model));
}

void PXOldService::deliver(const OperationPtr &op, PXModelPtr model)
{
    std::shared_ptr<PXOldService> self = shared_from_this();
    dispatch_main_async([self, op, model = std::move(model)] {
        if (!op->isCancelled() && self->m_delegate && self->m_action)
            self->m_action(model);
        op->finish();
    });
}

void PXOldService::finishWithoutDelivery(const RequestContext &context, const OperationPtr &op)
{
    const bool ended = !op->isCancelled();
    op->finish();
    if (!ended)
        return;
    // The hook is read on the main thread only, where the owner sets it.
    dispatch_main_async([self = shared_from_this(), url = context.request.url] {
        if (self->m_delegate && self->m_endedWithoutAnswer)
            self->m_endedWithoutAnswer(url);
    });
}

// ---------------------------------------------------------------- time synchronisation

void PXOldService::setupPermanent_id(const PXJson &dic)
{
    const PXJson value = dic["permanent_id"];
    if (!value.isString())
        return;
    const QString id = value.toString();
    if (id.isEmpty())
        return;
    if (defaults()->stringForKey(QStringLiteral("PermanentID")) == id)
        return;
    defaults()->setObject(id, QStringLiteral("PermanentID"));
    defaults()->synchronize();
}

bool PXOldService::getSyncTimestamp()
{
    if (isMainThread()) {
        // Never block the main thread on the network.
        PXLOG(QStringLiteral("ERROR:时间同步失败(网络状况极差)"));
        return false;
    }
    PXHTTPRequest request = PXHTTPClient::sharedClient()->getRequestWithPath(unsignedTimeUrl(QStringLiteral("get_time")));
    request.timeoutMs = 60000;
    const PXHTTPClient::Result result = PXHTTPClient::sendSynchronously(request);
    PXJson answer;
    if (result.ok)
        answer = PXJson::parse(result.body);
    // Only an answer that tells the time is a synchronisation; an error object is not.
    if (answer.isObject() && answer["errorCode"].integerValue() == 0 && !answer["timestamp"].isNil()) {
        setupPermanent_id(answer);
        PXLOG(QStringLiteral("时间戳同步成功 server:%1 delta:%2").arg(answer["timestamp"].description()).arg(0));
        return true;
    }
    PXLOG(QStringLiteral("ERROR:时间同步失败(网络状况极差)"));
    return false;
}
