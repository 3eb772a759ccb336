/*
 * Runs the account-security actions of a signed-in shopper. These are the contact lookup, sending
 * and checking SMS or e-mail codes, setting, changing and checking the payment password, and
 * binding a mobile. The payment password is kept only as a salted SHA-256 digest in the shopper's
 * profile in the MallAccountStore, which also holds the codes, captchas and failure counts. Wrong
 * proofs are recorded under a per-shopper name, and once the store demands a captcha for that
 * name, the checks refuse until a right one comes. Passwords are taken only from a POST body, and
 * a request carrying one in its query is refused.
 */
#include "MallSecurityActions.h"

#include "MallAccountActions.h"
#include "MallJsonText.h"
#include "MallServer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QUrlQuery>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// The profile field holding the hex digest; an empty value means no payment password is set.
const char *const kSecurityPaymentDigestField = "payment_password_digest";
constexpr int kSecurityBadRequest = 1002;
constexpr int kSecurityNotYours = 1003;
constexpr int kSecurityWrongProof = 1004;
constexpr int kSecurityCaptchaNeeded = 111;
// Lengths are counted in QString characters, and both limits are inclusive.
constexpr int kSecurityPasswordMin = 6;
constexpr int kSecurityPasswordMax = 20;

QString securityDigest(const QString &salt, const QString &password)
{
    // The salt, the text "pay:" and the password are hashed together as UTF-8, giving 64 hex
    // characters. The same salt and password always give the same digest, which is how a check
    // compares them.
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + QStringLiteral("pay:") + password).toUtf8(), QCryptographicHash::Sha256)
            .toHex());
}

bool securityPasswordShapeOk(const QString &password)
{
    // Only the plain space is refused. "abc123" (6 characters) passes, while "abc12" (5) and "abc
    // 1234" fail.
    return password.size() >= kSecurityPasswordMin && password.size() <= kSecurityPasswordMax &&
           !password.contains(QLatin1Char(' '));
}

// A password or payment password in the address is refused: proxies and logs keep addresses.
bool securityQueryCarries(const MallRequest &r, std::initializer_list<const char *> keys)
{
    const QUrlQuery query(r.query);
    for (const char *key : keys) {
        // Presence alone counts, so even an empty value in the query refuses the request.
        if (query.hasQueryItem(QString::fromLatin1(key)))
            return true;
    }
    return false;
}

bool securityIsPost(const MallRequest &r)
{
    return r.method == "POST";
}

json::object securityError(int code, const char *message)
{
    return MallServer::errorAnswer(code, QString::fromUtf8(message));
}

struct SecurityContext {
    MallServer *server;
    MallAccountStore *store;
};

// The captcha rule of the checks: once demanded, a check needs a right captcha (111 without
// one or with a wrong one). Returns the refusal, if any.
std::optional<json::object> securityCaptchaRefusal(MallAccountStore &store, const QString &custid,
                                                   const MallRequest &r)
{
    const QString name = mallSecurityCaptchaName(custid);
    // Without a captcha demand the check goes on untouched, even if captcha fields are sent.
    if (!store.captchaRequired(name))
        return std::nullopt;
    const QString key = r.param(QStringLiteral("captcha_key"));
    // A missing key and a wrong code both answer 111, so the client simply shows the captcha
    // again.
    if (key.isEmpty())
        return securityError(kSecurityCaptchaNeeded, "请输入图形验证码");
    if (!store.takeCaptcha(key, r.param(QStringLiteral("captcha_code"))))
        return securityError(kSecurityCaptchaNeeded, "图形验证码错误");
    // A right captcha clears the failures recorded under this name before the check goes on.
    store.clearFailures(name);
    return std::nullopt;
}

json::object securityWrongProof(MallAccountStore &store, const QString &custid, const char *message)
{
    // The failure is recorded under the same name that captchaRequired is asked about.
    store.noteFailure(mallSecurityCaptchaName(custid));
    return securityError(kSecurityWrongProof, message);
}

// The shopper's own phones: the bound mobile and the phones of past orders.
bool securityOwnsPhone(const MallServer &server, MallAccountStore &store, const QString &custid, const QString &phone)
{
    if (phone.isEmpty())
        return false;
    // An exact text match against the bound phone or any order phone. An empty phone never counts.
    return store.profileField(custid, QStringLiteral("phone")) == phone ||
           mallOrderTels(server, custid).contains(phone);
}

bool securityOwnsEmail(MallAccountStore &store, const QString &custid, const QString &email)
{
    const QString own = store.profileField(custid, QStringLiteral("email"));
    // The given address is trimmed and compared case-insensitively, so "A@B" matches "a@b". An
    // empty address never matches.
    return !email.isEmpty() && own.compare(email.trimmed(), Qt::CaseInsensitive) == 0;
}

bool securityHasContact(const MallServer &server, MallAccountStore &store, const QString &custid)
{
    // Any one of a bound phone, a bound e-mail or an order phone counts, and account_bind_mobile
    // then demands proof.
    return !store.profileField(custid, QStringLiteral("phone")).isEmpty() ||
           !store.profileField(custid, QStringLiteral("email")).isEmpty() || !mallOrderTels(server, custid).isEmpty();
}

json::value securitySendCode(MallAccountStore &store, const QString &to)
{
    // The time comes from the wall clock, not from server.now(). A send the store rates too
    // frequent answers 111.
    if (store.sendCode(to, QDateTime::currentMSecsSinceEpoch()) == MallAccountStore::CodeSend::TooOften)
        return securityError(kSecurityCaptchaNeeded, "发送太频繁，请稍后再试");
    return json::object{};
}

json::value securitySendSms(const SecurityContext &c, const QString &custid, const MallRequest &r)
{
    // The number must be 11 digits beginning with 1 after trimming.
    static const QRegularExpression mobilePattern(QStringLiteral("^1\\d{10}$"));
    const QString mobile = r.param(QStringLiteral("mobile")).trimmed();
    if (!mobilePattern.match(mobile).hasMatch())
        return securityError(kSecurityBadRequest, "请输入正确的手机号");
    // verify_type "1" marks a new number to bind, so it need not be the shopper's yet; any other
    // value means it must be one of their phones.
    if (r.param(QStringLiteral("verify_type")) == QLatin1String("1")) {
        // A number to bind: it must not belong to another shopper.
        const auto holder = c.store->accountByName(mobile);
        // A number that is already this shopper's own account name passes.
        if (holder && holder->custid() != custid)
            return securityError(kSecurityNotYours, "该手机号已被其他账号绑定");
    } else if (!securityOwnsPhone(*c.server, *c.store, custid, mobile)) {
        return securityError(kSecurityNotYours, "该手机号不属于当前账号");
    }
    return securitySendCode(*c.store, mobile);
}

json::value securitySendEmail(const SecurityContext &c, const QString &custid, const MallRequest &r)
{
    const QString email = r.param(QStringLiteral("email")).trimmed();
    // Only the shopper's own bound address gets a code.
    if (!securityOwnsEmail(*c.store, custid, email))
        return securityError(kSecurityNotYours, "该邮箱不属于当前账号");
    return securitySendCode(*c.store, email);
}

// "loginapi_check_sms_vcode" / "loginapi_check_email_vcode": the code stays alive for the step
// that acts on it.
json::value securityCheckCode(const SecurityContext &c, const QString &custid, const MallRequest &r, bool byEmail)
{
    // The captcha comes first, so a shopper under a captcha demand can't try codes without one.
    if (auto refused = securityCaptchaRefusal(*c.store, custid, r))
        return *refused;
    const QString to = r.param(byEmail ? QStringLiteral("email") : QStringLiteral("mobile")).trimmed();
    const bool owned = byEmail ? securityOwnsEmail(*c.store, custid, to) : securityOwnsPhone(*c.server, *c.store, custid, to);
    if (!owned)
        return securityError(kSecurityNotYours, byEmail ? "该邮箱不属于当前账号" : "该手机号不属于当前账号");
    // Passing false keeps the code alive, so the later set or bind step can check it again and use
    // it up.
    if (!c.store->checkCode(to, r.param(QStringLiteral("vcode")), false))
        return securityWrongProof(*c.store, custid, "验证码错误或已失效");
    return json::object{};
}

// The identity proof of a change: a code of the shopper's phone or e-mail (used up), or the
// payment password in the body. Returns the refusal, if any; `proven` says whether any proof came.
std::optional<json::object> securityProofRefusal(const SecurityContext &c, const QString &custid,
                                                 const MallRequest &r, bool *proven)
{
    // Precedence is an e-mail param, else a mobile, else a payment password. The first one present
    // decides, and its code is used up (true). Proven is set true up front, so any refusal comes
    // with proven true.
    const QString vcode = r.param(QStringLiteral("vcode"));
    const QString email = r.param(QStringLiteral("email")).trimmed();
    const QString mobile = r.param(QStringLiteral("mobile")).trimmed();
    // Taken only from a POST, so a GET with payment_password is not proof.
    const bool byPayment = securityIsPost(r) && r.hasParam(QStringLiteral("payment_password"));
    *proven = true;
    if (!email.isEmpty()) {
        if (!securityOwnsEmail(*c.store, custid, email))
            return securityError(kSecurityNotYours, "该邮箱不属于当前账号");
        if (!c.store->checkCode(email, vcode, true))
            return securityWrongProof(*c.store, custid, "验证码错误或已失效");
        return std::nullopt;
    }
    if (!mobile.isEmpty()) {
        if (!securityOwnsPhone(*c.server, *c.store, custid, mobile))
            return securityError(kSecurityNotYours, "该手机号不属于当前账号");
        if (!c.store->checkCode(mobile, vcode, true))
            return securityWrongProof(*c.store, custid, "验证码错误或已失效");
        return std::nullopt;
    }
    if (byPayment) {
        if (!mallCheckPaymentPassword(*c.server, custid, r.param(QStringLiteral("payment_password"))))
            return securityWrongProof(*c.store, custid, "支付密码错误");
        return std::nullopt;
    }
    *proven = false;
    // Nothing was sent, so there is no refusal and the caller decides whether proof was required.
    return std::nullopt;
}

json::value securityCheckPayment(const SecurityContext &c, const QString &custid, const MallRequest &r)
{
    // This is refused before anything else, so a password in the query never reaches the check or
    // the failure count.
    if (!securityIsPost(r) || securityQueryCarries(r, {"payment_password"}))
        return securityError(kSecurityBadRequest, "请使用POST提交密码");
    if (auto refused = securityCaptchaRefusal(*c.store, custid, r))
        return *refused;
    // With no password set the answer is 1004, and no failure is counted.
    if (!mallPaymentPasswordIsSet(*c.server, custid))
        return securityError(kSecurityWrongProof, "您还没有设置支付密码");
    if (!mallCheckPaymentPassword(*c.server, custid, r.param(QStringLiteral("payment_password"))))
        return securityWrongProof(*c.store, custid, "支付密码错误");
    return json::object{};
}

json::value securitySetPayment(const SecurityContext &c, const QString &custid, const MallRequest &r)
{
    if (!securityIsPost(r) || securityQueryCarries(r, {"password", "payment_password"}))
        return securityError(kSecurityBadRequest, "请使用POST提交密码");
    const QString password = r.param(QStringLiteral("password"));
    if (!securityPasswordShapeOk(password))
        return securityError(kSecurityBadRequest, "密码长度6-20个字符，且不能包含空格");
    // Only the presence of the keys is checked here; the proof itself happens in
    // securityProofRefusal.
    const bool hasCode = r.hasParam(QStringLiteral("mobile")) || r.hasParam(QStringLiteral("email"));
    if (!hasCode)
        return securityError(kSecurityBadRequest, "请先验证身份");
    bool proven = false;
    if (auto refused = securityProofRefusal(c, custid, r, &proven))
        return *refused;
    // Replaces any existing digest, so this also resets a forgotten password once identity is
    // proven.
    mallSetPaymentPassword(*c.server, custid, password);
    return json::object{};
}

json::value securityChangePayment(const SecurityContext &c, const QString &custid, const MallRequest &r)
{
    if (!securityIsPost(r) || securityQueryCarries(r, {"old_password", "new_password"}))
        return securityError(kSecurityBadRequest, "请使用POST提交密码");
    if (!mallPaymentPasswordIsSet(*c.server, custid))
        return securityError(kSecurityWrongProof, "您还没有设置支付密码");
    // The old password must match, and a wrong one is recorded as a failure like any other wrong
    // proof.
    if (!mallCheckPaymentPassword(*c.server, custid, r.param(QStringLiteral("old_password"))))
        return securityWrongProof(*c.store, custid, "原支付密码错误");
    const QString password = r.param(QStringLiteral("new_password"));
    if (!securityPasswordShapeOk(password))
        return securityError(kSecurityBadRequest, "支付密码长度6-20个字符，请重新输入");
    // The new digest uses the profile's current salt.
    mallSetPaymentPassword(*c.server, custid, password);
    return json::object{};
}

json::value securityBindMobile(const SecurityContext &c, const QString &custid, const MallRequest &r)
{
    // Only the payment password is looked for in the query; codes there are accepted.
    if (securityQueryCarries(r, {"payment_password"}))
        return securityError(kSecurityBadRequest, "请使用POST提交密码");
    if (auto refused = securityCaptchaRefusal(*c.store, custid, r))
        return *refused;
    const QString mobile = r.param(QStringLiteral("new_mobile")).trimmed();
    const auto holder = c.store->accountByName(mobile);
    // An empty number and a number bound to another account get the same refusal.
    if (mobile.isEmpty() || (holder && holder->custid() != custid))
        return securityError(kSecurityNotYours, "该手机号已被其他账号绑定");
    // Whoever already has a contact proves it first; only an account without any binds plainly.
    const bool needsProof = securityHasContact(*c.server, *c.store, custid);
    // Checked without using it up, so a refused proof below leaves the new code valid for a retry.
    if (!c.store->checkCode(mobile, r.param(QStringLiteral("new_vcode")), false))
        return securityWrongProof(*c.store, custid, "短信验证码错误或已失效");
    bool proven = false;
    if (auto refused = securityProofRefusal(c, custid, r, &proven))
        return *refused;
    // An account with no contact at all binds on the new code alone.
    if (needsProof && !proven)
        return securityError(kSecurityBadRequest, "请先验证身份");
    // The new code is used up only here, after every check has passed.
    c.store->checkCode(mobile, r.param(QStringLiteral("new_vcode")), true);
    // Overwrites the bound phone. The old number still counts as the shopper's only if it is among
    // the order phones.
    c.store->setProfileField(custid, QStringLiteral("phone"), mobile);
    return json::object{};
}

json::value securityContacts(const SecurityContext &c, const QString &custid)
{
    json::array tels;
    for (const QString &tel : mallOrderTels(*c.server, custid))
        tels.push_back(jstr(tel));
    // These are the addresses the shopper can receive codes at: the bound e-mail, the bound phone
    // and the order phones.
    return json::object{{"email", jstr(c.store->profileField(custid, QStringLiteral("email")))},
                        {"mobile_phone", jstr(c.store->profileField(custid, QStringLiteral("phone")))},
                        {"order_tels", tels}};
}

} // namespace

QString mallSecurityCaptchaName(const QString &custid)
{
    // The name under which the security checks record failures and demand a captcha. Custid
    // "10001" gives "security:10001".
    return QStringLiteral("security:") + custid;
}

void mallSetPaymentPassword(const MallServer &server, const QString &custid, const QString &password)
{
    MallAccountStore *store = MallAccountStore::of(&server);
    if (!store)
        return;
    // The salt is read from the profile, as mallCheckPaymentPassword does.
    const QString salt = store->profileField(custid, QStringLiteral("salt"));
    // An empty password stores an empty digest, which mallPaymentPasswordIsSet reads as unset.
    store->setProfileField(custid, QString::fromLatin1(kSecurityPaymentDigestField),
                           password.isEmpty() ? QString() : securityDigest(salt, password));
}

bool mallPaymentPasswordIsSet(const MallServer &server, const QString &custid)
{
    MallAccountStore *store = MallAccountStore::of(&server);
    return store && !store->profileField(custid, QString::fromLatin1(kSecurityPaymentDigestField)).isEmpty();
}

bool mallCheckPaymentPassword(const MallServer &server, const QString &custid, const QString &password)
{
    MallAccountStore *store = MallAccountStore::of(&server);
    // An empty password never matches, and without a set password every check fails.
    if (!store || password.isEmpty() || !mallPaymentPasswordIsSet(server, custid))
        return false;
    const QString salt = store->profileField(custid, QStringLiteral("salt"));
    // The stored and computed digests are compared as hex texts.
    return store->profileField(custid, QString::fromLatin1(kSecurityPaymentDigestField)) ==
           securityDigest(salt, password);
}

QStringList mallOrderTels(const MallServer &server, const QString &custid)
{
    MallAccountStore *store = MallAccountStore::of(&server);
    const auto account = store ? store->accountById(custid) : std::nullopt;
    QStringList tels;
    // Order phones come from the account's "order_tels" field. Anything but an array gives none,
    // and each entry is read as text.
    const json::value *list = account ? account->fields.if_contains("order_tels") : nullptr;
    if (list && list->is_array()) {
        for (const json::value &tel : list->as_array())
            tels.append(qstr(&tel));
    }
    return tels;
}

void registerSecurityActions(MallServer &server)
{
    // The context is copied into every handler and points at the server and store, which must
    // outlive those handlers.
    const SecurityContext c{&server, MallAccountStore::of(&server)};
    // Without an account store, none of these actions are registered.
    if (!c.store)
        return;
    // Every action here serves the signed-in shopper only.
    const auto signedIn = [c](auto handler) {
        // The refusal from mallRequireSignIn is returned unchanged; the handler only runs with a
        // custid.
        return [c, handler](const MallRequest &r) -> json::value {
            QString custid;
            if (auto refused = mallRequireSignIn(*c.server, r, &custid))
                return *refused;
            return handler(custid, r);
        };
    };
    server.registerAction(QStringLiteral("get_user_tels_and_email"), true,
                          signedIn([c](const QString &id, const MallRequest &) { return securityContacts(c, id); }));
    server.registerAction(QStringLiteral("get_payment_password_isset"), true,
                          signedIn([c](const QString &id, const MallRequest &) -> json::value {
                              return json::object{{"PaymentPassIsset_flg", mallPaymentPasswordIsSet(*c.server, id)}};
                          }));
    server.registerAction(QStringLiteral("loginapi_send_sms_vcode"), true,
                          signedIn([c](const QString &id, const MallRequest &r) { return securitySendSms(c, id, r); }));
    server.registerAction(QStringLiteral("loginapi_send_email_vcode"), true,
                          signedIn([c](const QString &id, const MallRequest &r) { return securitySendEmail(c, id, r); }));
    server.registerAction(QStringLiteral("loginapi_check_sms_vcode"), true, signedIn([c](const QString &id, const MallRequest &r) {
                              return securityCheckCode(c, id, r, false);
                          }));
    server.registerAction(QStringLiteral("loginapi_check_email_vcode"), true, signedIn([c](const QString &id, const MallRequest &r) {
                              return securityCheckCode(c, id, r, true);
                          }));
    server.registerAction(QStringLiteral("check_payment_password"), true,
                          signedIn([c](const QString &id, const MallRequest &r) { return securityCheckPayment(c, id, r); }));
    server.registerAction(QStringLiteral("set_payment_password"), true,
                          signedIn([c](const QString &id, const MallRequest &r) { return securitySetPayment(c, id, r); }));
    server.registerAction(QStringLiteral("change_payment_password"), true,
                          signedIn([c](const QString &id, const MallRequest &r) { return securityChangePayment(c, id, r); }));
    server.registerAction(QStringLiteral("account_bind_mobile"), true,
                          signedIn([c](const QString &id, const MallRequest &r) { return securityBindMobile(c, id, r); }));
}
