/*
 * Runs the account side of the local mall server: sign-in, sessions, captchas, failed-attempt
 * counting, one-time codes and profile fields. MallAccountStore is a QObject child of the server
 * that keeps all of this state in memory behind one mutex, and reads accounts lazily from
 * accounts.json. registerAccountActions creates that store and registers the JSON actions, the
 * captcha picture path and the test control commands, with every lambda sharing the store. A
 * signed-in action first calls mallRequireSignIn, which turns the request's udid into a custid
 * through the session map. Sign-in checks any required captcha, then looks up the account and
 * compares digests, counts failures, and on success opens a session through mallSignInAnswer.
 */
#include "MallAccountActions.h"

#include "MallJsonText.h"
#include "MallServer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QMutexLocker>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// get_captcha builds the picture address as baseUrl + this prefix + key + ".png", and registerPath
// serves every address under the same prefix.
const QString kCaptchaPath = QStringLiteral("/images/captcha/");
// Letters and digits that cannot be mistaken for each other on a small picture.
const QString kCaptchaAlphabet = QStringLiteral("23456789ABCDEFGHJKLMNPQRSTUVWXYZ");
// With the 32-character alphabet, four characters give 32^4 = 1,048,576 possible texts.
constexpr int kCaptchaLength = 4;
// Failed sign-ins of one name after which the server wants a captcha.
constexpr int kFailuresBeforeCaptcha = 2;

// Each byte becomes two hex digits, so 16 bytes make a 32-character session token, 12 a
// 24-character captcha key and 4 an 8-character salt. toHex writes lowercase, which the captcha
// path's pattern relies on.
QString accountRandomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char &c : raw)
        c = char(QRandomGenerator::global()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

// SHA-256 over the salt followed by the password in UTF-8, as 64 hex digits. The same salt and
// password always give the same digest, which is what sign-in and passwordMatches compare against
// the stored password_digest.
QString accountDigest(const QString &salt, const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The MD5 seed is 16 bytes, so the loop runs at i = 0, 4, 8 and 12 and draws four lines. Each byte
// taken modulo 90 or 35 keeps both ends of a line inside the 90x35 picture.
QByteArray captchaPicture(const QString &text)
{
    QImage image(90, 35, QImage::Format_RGB32);
    image.fill(QColor(245, 240, 230));
    QPainter p(&image);
    // A few lines behind the text, from the text itself, so the picture is stable per captcha.
    const QByteArray seed = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
    p.setPen(QPen(QColor(190, 180, 170), 1));
    for (int i = 0; i + 3 < seed.size(); i += 4)
        p.drawLine(quint8(seed[i]) % 90, quint8(seed[i + 1]) % 35, quint8(seed[i + 2]) % 90, quint8(seed[i + 3]) % 35);
    QFont font;
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(60, 70, 140));
    p.drawText(QRect(0, 0, 90, 35), Qt::AlignCenter, text);
    p.end();
    // The PNG is encoded into memory and becomes the HTTP body directly.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

json::object accountUserInfo(const MallAccountStore::Account &account, const QString &token)
{
    json::object info;
    for (const char *key : {"custid", "nickname", "viptype", "email", "phone", "cust_img", "mpx_code"})
        info[key] = jstr(account.text(key));
    info["token_id"] = jstr(token);
    return info;
}

}  // namespace

// ---- the store ----

MallAccountStore::MallAccountStore(MallServer *server) : QObject(server), m_server(server)
{
    // of() finds the store by this object name among the server's direct children, so the name
    // must stay the same in both places.
    setObjectName(QStringLiteral("MallAccountStore"));
}

// Returns null for a null server or when no store was registered, and callers then answer as not
// signed in or as an unknown account.
MallAccountStore *MallAccountStore::of(const MallServer *server)
{
    return server ? server->findChild<MallAccountStore *>(QStringLiteral("MallAccountStore"),
                                                          Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QString MallAccountStore::Account::custid() const
{
    return text("custid");
}

QString MallAccountStore::Account::text(const char *key) const
{
    return qstr(fields.if_contains(key));
}

QString MallAccountStore::nameKey(const QString &accountName)
{
    return accountName.trimmed().toLower();
}

// Every caller holds m_mutex. m_loaded is set before the file is read, so a missing or malformed
// file leaves an empty list that is not read again until reset().
void MallAccountStore::loadAccountsLocked() const
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_accounts.clear();
    const json::value data = m_server->dataFile(QStringLiteral("accounts.json"));
    const auto *root = data.if_object();
    const auto *list = root ? root->if_contains("accounts") : nullptr;
    if (!list || !list->is_array())
        return;
    for (const json::value &entry : list->as_array()) {
        if (const auto *o = entry.if_object())
            m_accounts.append(Account{*o});
    }
}

// A name that is empty after trimming returns before locking. The name may match an account's
// phone, email or nickname. Empty field values are skipped, and the first account in file order
// wins.
std::optional<MallAccountStore::Account> MallAccountStore::accountByName(const QString &name) const
{
    const QString key = nameKey(name);
    if (key.isEmpty())
        return std::nullopt;
    QMutexLocker lock(&m_mutex);
    loadAccountsLocked();
    for (const Account &a : m_accounts) {
        for (const char *field : {"phone", "email", "nickname"}) {
            const QString value = a.text(field);
            if (!value.isEmpty() && nameKey(value) == key)
                return a;
        }
    }
    return std::nullopt;
}

std::optional<MallAccountStore::Account> MallAccountStore::accountById(const QString &custid) const
{
    QMutexLocker lock(&m_mutex);
    loadAccountsLocked();
    for (const Account &a : m_accounts) {
        if (a.custid() == custid)
            return a;
    }
    return std::nullopt;
}

// Only accountById takes the lock here. An unknown custid or field gives whatever text() makes of
// a missing key.
QString MallAccountStore::profileField(const QString &custid, const QString &key) const
{
    const auto account = accountById(custid);
    return account ? account->text(key.toUtf8().constData()) : QString();
}

// The change lives only in memory: reset() reloads accounts.json and drops it. An unknown custid
// changes nothing.
void MallAccountStore::setProfileField(const QString &custid, const QString &key, const QString &value)
{
    QMutexLocker lock(&m_mutex);
    loadAccountsLocked();
    for (Account &a : m_accounts) {
        if (a.custid() == custid)
            a.fields[key.toStdString()] = jstr(value);
    }
}

// An empty udid never has a session, so a request without one is never signed in.
std::optional<MallAccountStore::Session> MallAccountStore::sessionOf(const QString &udid) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_sessions.constFind(udid);
    if (udid.isEmpty() || it == m_sessions.constEnd())
        return std::nullopt;
    return it.value();
}

QMap<QString, MallAccountStore::Session> MallAccountStore::sessions() const
{
    QMutexLocker lock(&m_mutex);
    return m_sessions;
}

// One session per device: signing in again on the same udid replaces the old token, and a client
// that still sends the old token is then refused by mallRequireSignIn.
QString MallAccountStore::openSession(const QString &udid, const QString &custid)
{
    const QString token = accountRandomHex(16);
    QMutexLocker lock(&m_mutex);
    m_sessions.insert(udid, Session{custid, token});
    return token;
}

bool MallAccountStore::closeSession(const QString &udid)
{
    QMutexLocker lock(&m_mutex);
    return m_sessions.remove(udid) > 0;
}

void MallAccountStore::forgetSessions()
{
    QMutexLocker lock(&m_mutex);
    m_sessions.clear();
}

// Only the random key is returned. The text stays on the server, and the client sees it only as
// the picture.
QString MallAccountStore::newCaptcha()
{
    QString text;
    for (int i = 0; i < kCaptchaLength; ++i)
        text += kCaptchaAlphabet.at(QRandomGenerator::global()->bounded(int(kCaptchaAlphabet.size())));
    const QString key = accountRandomHex(12);
    QMutexLocker lock(&m_mutex);
    m_captchas.insert(key, text);
    return key;
}

QString MallAccountStore::captchaText(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_captchas.value(key);
}

// take() removes the captcha whether or not the text matches, so each key can be tried once and a
// wrong guess needs a new captcha. The comparison ignores case and trims the input, so " ab3k"
// matches "AB3K".
bool MallAccountStore::takeCaptcha(const QString &key, const QString &text)
{
    QMutexLocker lock(&m_mutex);
    const QString expected = m_captchas.take(key);
    return !expected.isEmpty() && expected.compare(text.trimmed(), Qt::CaseInsensitive) == 0;
}

int MallAccountStore::failures(const QString &accountName) const
{
    QMutexLocker lock(&m_mutex);
    return m_failures.value(nameKey(accountName));
}

// The first failure makes count 1 and asks for no captcha. The second makes 2, which reaches
// kFailuresBeforeCaptcha, so the name needs a captcha until clearFailures.
void MallAccountStore::noteFailure(const QString &accountName)
{
    QMutexLocker lock(&m_mutex);
    const QString key = nameKey(accountName);
    const int count = m_failures.value(key) + 1;
    m_failures.insert(key, count);
    if (count >= kFailuresBeforeCaptcha)
        m_captchaRequired.insert(key, true);
}

bool MallAccountStore::captchaRequired(const QString &accountName) const
{
    QMutexLocker lock(&m_mutex);
    return m_captchaRequired.value(nameKey(accountName));
}

void MallAccountStore::requireCaptcha(const QString &accountName)
{
    QMutexLocker lock(&m_mutex);
    m_captchaRequired.insert(nameKey(accountName), true);
}

// Called after a successful sign-in, so the name's count and its captcha requirement both start
// over.
void MallAccountStore::clearFailures(const QString &accountName)
{
    QMutexLocker lock(&m_mutex);
    m_failures.remove(nameKey(accountName));
    m_captchaRequired.remove(nameKey(accountName));
}

// Treats now as seconds and counts days of 86400 seconds: now = 172800 gives day 2, so the first
// call that day returns true and later ones false. The default -1 makes the very first sign-in
// count.
bool MallAccountStore::firstSignInOfDay(const QString &custid, qint64 now)
{
    const qint64 day = now / 86400;
    QMutexLocker lock(&m_mutex);
    const bool first = m_lastSignInDay.value(custid, -1) != day;
    m_lastSignInDay.insert(custid, day);
    return first;
}

// The next lookup reloads accounts.json, which drops created accounts, changed passwords and
// edited fields along with all other state.
void MallAccountStore::reset()
{
    QMutexLocker lock(&m_mutex);
    m_loaded = false;
    m_accounts.clear();
    m_sessions.clear();
    m_captchas.clear();
    m_failures.clear();
    m_captchaRequired.clear();
    m_lastSignInDay.clear();
    m_codes.clear();
    m_codeSends.clear();
}

// Sends older than a minute are dropped from this address's list first. Once the list holds
// kMallCodesPerMinute sends, the request is refused unless it comes after a captcha. The new
// six-digit code (100000 to 999999) replaces the last one, so only the newest code checks.
MallAccountStore::CodeSend MallAccountStore::sendCode(const QString &to, qint64 nowMs, bool afterCaptcha)
{
    const QString key = to.trimmed().toLower();
    QMutexLocker lock(&m_mutex);
    QList<qint64> &sends = m_codeSends[key];
    sends.removeIf([nowMs](qint64 t) { return nowMs - t >= 60 * 1000; });
    if (sends.size() >= kMallCodesPerMinute && !afterCaptcha)
        return CodeSend::TooOften;
    sends.append(nowMs);
    m_codes.insert(key, QString::number(QRandomGenerator::global()->bounded(100000, 1000000)));
    return CodeSend::Sent;
}

QString MallAccountStore::sentCode(const QString &to) const
{
    QMutexLocker lock(&m_mutex);
    return m_codes.value(to.trimmed().toLower());
}

// With consume false the code stays valid for a later step that checks it again.
bool MallAccountStore::checkCode(const QString &to, const QString &code, bool consume)
{
    const QString key = to.trimmed().toLower();
    QMutexLocker lock(&m_mutex);
    const QString expected = m_codes.value(key);
    const bool ok = !expected.isEmpty() && expected == code.trimmed();
    if (ok && consume)
        m_codes.remove(key);
    return ok;
}

// accountByName takes the lock itself, so it runs before the lock here. A phone already used as
// any account's phone, email or nickname gives an empty custid.
QString MallAccountStore::createAccount(const QString &phone, const QString &password)
{
    if (accountByName(phone))
        return QString();
    QMutexLocker lock(&m_mutex);
    loadAccountsLocked();
    qint64 highest = 0;
    // Ids that are not numbers count as 0: accounts 1001 and 1002 give custid 1003.
    for (const Account &a : m_accounts)
        highest = std::max(highest, a.custid().toLongLong());
    const QString custid = QString::number(highest + 1);
    const QString salt = accountRandomHex(4);
    // "13812345678" becomes "138****5678", which is used as both the nickname and the display id.
    const QString masked = phone.left(3) + QStringLiteral("****") + phone.right(4);
    json::object fields;
    for (const char *key : {"email", "cust_img", "face_url", "gender"})
        fields[key] = "";
    fields["custid"] = jstr(custid);
    fields["nickname"] = jstr(masked);
    fields["viptype"] = "0";
    fields["phone"] = jstr(phone);
    fields["mpx_code"] = jstr(QStringLiteral("MPX") + custid);
    fields["display_id"] = jstr(masked);
    for (const char *key : {"changed_points", "valid_coupon_count", "shop_collect_number", "product_collect_number"})
        fields[key] = "0";
    for (const char *key : {"user_pxmoney", "cust_cash"})
        fields[key] = "0.00";
    fields["salt"] = jstr(salt);
    fields["password_digest"] = jstr(accountDigest(salt, password));
    m_accounts.append(Account{fields, true});
    return custid;
}

// An empty password never matches, whatever digest is stored.
bool MallAccountStore::passwordMatches(const Account &account, const QString &password)
{
    return !password.isEmpty() && accountDigest(account.text("salt"), password) == account.text("password_digest");
}

// A fresh salt each time changes the stored digest even when the password stays the same. Returns
// false for an unknown custid.
bool MallAccountStore::setPassword(const QString &custid, const QString &password)
{
    QMutexLocker lock(&m_mutex);
    loadAccountsLocked();
    for (Account &a : m_accounts) {
        if (a.custid() != custid)
            continue;
        const QString salt = accountRandomHex(4);
        a.fields["salt"] = jstr(salt);
        a.fields["password_digest"] = jstr(accountDigest(salt, password));
        return true;
    }
    return false;
}

// ---- the signed-in check ----

std::optional<json::object> mallRequireSignIn(const MallServer &server, const MallRequest &request, QString *custid)
{
    // The result is inverted: a value is the error answer to send back, and nullopt means signed
    // in, with custid filled in when asked for.
    const MallAccountStore *store = MallAccountStore::of(&server);
    const auto session = store ? store->sessionOf(request.param(QStringLiteral("udid"))) : std::nullopt;
    const bool tokenSent = request.hasParam(QStringLiteral("token_id"));
    // The token is compared only when the request sends token_id, so the udid alone passes for a
    // client that sends none.
    if (!session || (tokenSent && request.param(QStringLiteral("token_id")) != session->token))
        return MallServer::errorAnswer(kMallNotSignedInCode, QStringLiteral("请先登录"));
    if (custid)
        *custid = session->custid;
    return std::nullopt;
}

json::object mallSignInAnswer(MallServer &server, const MallRequest &request, const QString &custid)
{
    MallAccountStore *store = MallAccountStore::of(&server);
    const auto account = store ? store->accountById(custid) : std::nullopt;
    if (!account)
        return MallServer::errorAnswer(1, QStringLiteral("账号不存在"));
    // Opens or replaces the device's session. The token then goes back in userinfo.token_id.
    const QString token = store->openSession(request.param(QStringLiteral("udid")), custid);
    json::object o;
    o["userinfo"] = accountUserInfo(*account, token);
    // Adds the points message only on the account's first sign-in of the day.
    if (store->firstSignInOfDay(custid, server.now()))
        o["task_msg"] = json::object{{"errorCode", 0}, {"errorMsg", "每日首次登录，积分+5"}};
    return o;
}

// ---- the actions ----

namespace {

json::value accountSignIn(MallServer &server, MallAccountStore &store, const MallRequest &r)
{
    // A password never travels in the address, where proxies and logs keep it.
    if (r.method != "POST" || QUrlQuery(r.query).hasQueryItem(QStringLiteral("password")))
        return MallServer::errorAnswer(1002, QStringLiteral("请使用POST提交密码"));
    const QString name = r.param(QStringLiteral("username")).trimmed();
    // The client escapes the password once more inside the already escaped body.
    const QString password = QUrl::fromPercentEncoding(r.param(QStringLiteral("password")).toUtf8());
    if (name.isEmpty() || password.isEmpty())
        return MallServer::errorAnswer(1002, QStringLiteral("请输入账号和密码"));

    // The captcha is checked before the account, so a wrong captcha adds no failure, and the
    // captcha is used up either way.
    if (store.captchaRequired(name)) {
        const QString key = r.param(QStringLiteral("captcha_key"));
        if (key.isEmpty())
            return MallServer::errorAnswer(111, QStringLiteral("请输入验证码"));
        if (!store.takeCaptcha(key, r.param(QStringLiteral("captcha_code"))))
            return MallServer::errorAnswer(46, QStringLiteral("验证码错误"));
    }
    const auto account = store.accountByName(name);
    // An unknown name and a wrong password get the same answer, and both count a failure under the
    // name given.
    if (!account || accountDigest(account->text("salt"), password) != account->text("password_digest")) {
        store.noteFailure(name);
        return MallServer::errorAnswer(1, QStringLiteral("账号或密码错误"));
    }
    store.clearFailures(name);
    return mallSignInAnswer(server, r, account->custid());
}

// Each field is a separate locked lookup of the account.
json::value accountMypelora(MallAccountStore &store, const QString &custid)
{
    json::object o;
    for (const char *key : {"display_id", "face_url", "nickname", "viptype", "changed_points", "user_pxmoney",
                            "cust_cash", "valid_coupon_count", "gender", "shop_collect_number",
                            "product_collect_number"})
        o[key] = jstr(store.profileField(custid, QString::fromLatin1(key)));
    return o;
}

MallHttpResponse accountControlCaptcha(MallAccountStore &store, const MallRequest &r)
{
    const QString text = store.captchaText(r.param(QStringLiteral("key")));
    // An unknown key gets a JSON error body and HTTP status 404.
    if (text.isEmpty()) {
        MallHttpResponse out = MallServer::jsonResponse(MallServer::errorAnswer(404, QStringLiteral("unknown captcha")));
        out.status = 404;
        return out;
    }
    return MallServer::jsonResponse(json::object{{"text", jstr(text)}});
}

}  // namespace

void registerAccountActions(MallServer &server)
{
    // The server is the store's QObject parent and owns it. The lambdas keep raw pointers to both,
    // which hold only while the server lives.
    auto *store = new MallAccountStore(&server);
    MallServer *s = &server;

    server.registerAction(QStringLiteral("login_user_v2"), true,
                          [s, store](const MallRequest &r) { return accountSignIn(*s, *store, r); });
    // The web sign-in's step: the record of the session the web form opened on this device (its
    // token checked when the client sends one: it does only for a shopper with a web sign-in).
    server.registerAction(QStringLiteral("login_user"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        const auto account = store->accountById(custid);
        if (!account)
            return MallServer::errorAnswer(kMallNotSignedInCode, QStringLiteral("请先登录"));
        // The token is read again so the answer carries the session's current token, or an empty
        // one.
        const auto session = store->sessionOf(r.param(QStringLiteral("udid")));
        return json::object{{"userinfo", accountUserInfo(*account, session ? session->token : QString())}};
    });
    server.registerAction(QStringLiteral("logout_user"), true, [store](const MallRequest &r) -> json::value {
        // Answers success whether or not a session existed.
        store->closeSession(r.param(QStringLiteral("udid")));
        return json::object{};
    });
    server.registerAction(QStringLiteral("get_captcha"), true, [s, store](const MallRequest &) -> json::value {
        const QString key = store->newCaptcha();
        return json::object{{"captcha_url", jstr(s->baseUrl() + kCaptchaPath + key + QStringLiteral(".png"))},
                            {"captcha_key", jstr(key)}};
    });
    server.registerPath(kCaptchaPath, [store](const MallRequest &r) -> MallHttpResponse {
        // Accepts only lowercase hex followed by ".png", which matches the keys newCaptcha makes.
        static const QRegularExpression name(QStringLiteral("^([0-9a-f]+)\\.png$"));
        const auto match = name.match(r.path.mid(kCaptchaPath.size()));
        const QString text = match.hasMatch() ? store->captchaText(match.captured(1)) : QString();
        MallHttpResponse out;
        if (text.isEmpty()) {
            out.status = 404;
            out.contentType = "text/plain; charset=utf-8";
            out.body = "404 Not Found";
            return out;
        }
        out.contentType = "image/png";
        // no-store makes every load fetch the current picture.
        out.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-store")));
        out.body = captchaPicture(text);
        return out;
    });

    server.registerAction(QStringLiteral("get_mypelora_info"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        return accountMypelora(*store, custid);
    });
    server.registerAction(QStringLiteral("get_cust_info"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        return json::object{{"changed_points", jstr(store->profileField(custid, QStringLiteral("changed_points")))},
                            {"cust_cash", jstr(store->profileField(custid, QStringLiteral("cust_cash")))},
                            {"cust_id", jstr(custid)}};
    });
    server.registerAction(QStringLiteral("user_change_nickname"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        const QString nick = r.param(QStringLiteral("nick_name")).trimmed();
        if (nick.isEmpty())
            return MallServer::errorAnswer(1002, QStringLiteral("昵称不能为空"));
        store->setProfileField(custid, QStringLiteral("nickname"), nick);
        return json::object{};
    });
    server.registerAction(QStringLiteral("user_change_profile"), true, [s, store](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = mallRequireSignIn(*s, r, &custid))
            return *refused;
        // gender is the only profile item this action changes.
        if (r.param(QStringLiteral("key")) != QLatin1String("gender"))
            return MallServer::errorAnswer(1002, QStringLiteral("不支持的资料项"));
        store->setProfileField(custid, QStringLiteral("gender"), r.param(QStringLiteral("value")));
        return json::object{};
    });
    server.registerAction(QStringLiteral("user_upload_headphoto"), true, [s](const MallRequest &r) -> json::value {
        if (auto refused = mallRequireSignIn(*s, r))
            return *refused;
        // Only checks that img_file is present: the picture is not stored.
        if (!r.hasParam(QStringLiteral("img_file")))
            return MallServer::errorAnswer(1002, QStringLiteral("缺少参数: img_file"));
        return json::object{};
    });

    server.registerControlCommand(QStringLiteral("captcha"),
                                  [store](const MallRequest &r) { return accountControlCaptcha(*store, r); });
    // The code last sent to an address: "sms?mobile=138..." or "sms?to=a@b.c".
    server.registerControlCommand(QStringLiteral("sms"), [store](const MallRequest &r) {
        // When both are given, mobile wins over to.
        const QString to = r.hasParam(QStringLiteral("mobile")) ? r.param(QStringLiteral("mobile"))
                                                                : r.param(QStringLiteral("to"));
        const QString code = store->sentCode(to);
        MallHttpResponse out = MallServer::jsonResponse(
            code.isEmpty() ? MallServer::errorAnswer(404, QStringLiteral("no code sent")) : json::object{{"code", jstr(code)}});
        if (code.isEmpty())
            out.status = 404;
        return out;
    });
    server.registerControlCommand(QStringLiteral("forget-sessions"), [store](const MallRequest &) {
        store->forgetSessions();
        return MallServer::jsonResponse(json::object{});
    });
    server.registerControlCommand(QStringLiteral("require-captcha"), [store](const MallRequest &r) {
        // Lets a test require a captcha for a name without failing any sign-ins.
        store->requireCaptcha(r.param(QStringLiteral("account")));
        return MallServer::jsonResponse(json::object{});
    });
}
