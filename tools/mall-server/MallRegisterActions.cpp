/*
 * Implements sign-up, password reset and the HTML sign-in and sign-up pages on top of
 * MallAccountStore. The JSON actions share regCodeStep, which splits a code-proven flow by the
 * step parameter: 2 sends the code, 3 checks it without spending it, and 4 spends it and runs the
 * action. The web pages build forms through regPage, and the successful paths end in
 * regSignedInPage, which carries a freshly opened session token to the app. When the server has no
 * account store, registerRegisterActions registers nothing.
 */
#include "MallRegisterActions.h"

#include "MallAccountActions.h"
#include "MallJsonText.h"
#include "MallSecurityActions.h"
#include "MallServer.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <functional>

namespace json = boost::json;
using malljson::jstr;

namespace {

// These error codes are shared by every answer here; kRegWrongCode marks any failed proof, whether
// a code or a payment password.
constexpr int kRegWrongCode = 47;
constexpr int kRegBadRequest = 1002;
constexpr int kRegNumberTaken = 1003;
constexpr int kRegNoAccount = 1004;

json::object regError(int code, const QString &message)
{
    return MallServer::errorAnswer(code, message);
}

bool regPasswordInQuery(const MallRequest &r)
{
    return r.method != "POST" || QUrlQuery(r.query).hasQueryItem(QStringLiteral("password"));
}

bool regPasswordSound(const QString &password)
{
    return password.size() >= 6 && password.size() <= 20 && !password.contains(QLatin1Char(' '));
}

// Sends a code to `to`, asking for an image captcha when it is sent too often. Returns the error
// answer, or nothing when the code went out.
std::optional<json::object> regSendCode(MallServer &server, MallAccountStore &store, const MallRequest &r,
                                        const QString &to)
{
    bool afterCaptcha = false;
    // A captcha requirement set by an earlier refusal must be met before any send. Passing it
    // clears the address's failure count and marks the send as coming after a captcha.
    if (store.captchaRequired(to)) {
        const QString key = r.param(QStringLiteral("captcha_key"));
        if (key.isEmpty() || r.param(QStringLiteral("captcha_code")).isEmpty())
            return regError(111, QStringLiteral("请输入图形验证码"));
        // A wrong captcha answers 46 before clearFailures runs, so the requirement stays in place.
        if (!store.takeCaptcha(key, r.param(QStringLiteral("captcha_code"))))
            return regError(46, QStringLiteral("图形验证码错误"));
        store.clearFailures(to);
        afterCaptcha = true;
    }
    // The seconds from now() are scaled by 1000 for the store. A refusal puts this address under
    // the captcha requirement for later sends.
    if (store.sendCode(to, server.now() * 1000, afterCaptcha) == MallAccountStore::CodeSend::TooOften) {
        store.requireCaptcha(to);
        return regError(111, QStringLiteral("发送太频繁，请输入图形验证码"));
    }
    return std::nullopt;
}

// Steps 2, 3 and 4 of an action proven by a one-time code sent to `to`: 2 sends the code, 3
// checks `code`, 4 (a POST with the password in its body) uses the code up and runs `act` with
// the password. `wrongCode` is the answer's text for a wrong code.
json::value regCodeStep(MallServer &server, MallAccountStore &store, const MallRequest &r, const QString &to,
                        const QString &code, const QString &wrongCode,
                        const std::function<void(const QString &password)> &act)
{
    // A missing or non-numeric step parses as 0 and takes the default bad-request answer.
    switch (r.param(QStringLiteral("step")).toInt()) {
    case 2:
        if (auto refused = regSendCode(server, store, r, to))
            return *refused;
        return json::object{};
    case 3:
        if (!store.checkCode(to, code, false))
            return regError(kRegWrongCode, wrongCode);
        return json::object{};
    case 4: {
        // Method and password checks come before checkCode is called with true, so a malformed
        // step-4 request leaves the code unspent.
        if (regPasswordInQuery(r))
            return regError(kRegBadRequest, QStringLiteral("请使用POST提交密码"));
        const QString password = r.param(QStringLiteral("password"));
        if (!regPasswordSound(password))
            return regError(kRegBadRequest, QStringLiteral("密码需要为6-20个英文字母或数字"));
        if (!store.checkCode(to, code, true))
            return regError(kRegWrongCode, wrongCode);
        act(password);
        return json::object{};
    }
    default:
        return regError(kRegBadRequest, QStringLiteral("参数错误"));
    }
}

json::value regQuickly(MallServer &server, MallAccountStore &store, const MallRequest &r)
{
    const QString mobile = r.param(QStringLiteral("mobile")).trimmed();
    // The trimmed mobile must be 11 digits beginning with 1.
    static const QRegularExpression number(QStringLiteral("^1[0-9]{10}$"));
    if (!number.match(mobile).hasMatch())
        return regError(kRegBadRequest, QStringLiteral("手机号格式不正确"));
    const int step = r.param(QStringLiteral("step")).toInt();
    // Step 4 repeats the taken-number check, catching a number registered after its code was sent.
    // Step 3 skips the check.
    if ((step == 2 || step == 4) && store.accountByName(mobile))
        return regError(kRegNumberTaken, QStringLiteral("该手机号已注册"));
    return regCodeStep(server, store, r, mobile, r.param(QStringLiteral("verify")), QStringLiteral("短信验证码错误"),
                       [&](const QString &password) { store.createAccount(mobile, password); });
}

json::array regOrderTels(const MallServer &server, const QString &custid)
{
    json::array tels;
    // The phones keep mallOrderTels order, which is the order orderTelNum indexes in
    // regResetContact.
    for (const QString &tel : mallOrderTels(server, custid))
        tels.push_back(jstr(tel));
    return tels;
}

// Where the retrieval code of a request goes; null when the request names no contact of the
// account.
QString regResetContact(const MallServer &server, const MallAccountStore::Account &account, const MallRequest &r)
{
    if (r.param(QStringLiteral("way")) != QLatin1String("userOtherAcount")) {
        const QString typed = r.param(QStringLiteral("mobile_or_email")).trimmed();
        const bool own = typed.compare(account.text("phone"), Qt::CaseInsensitive) == 0 ||
                         typed.compare(account.text("email"), Qt::CaseInsensitive) == 0;
        return own && !typed.isEmpty() ? typed : QString();
    }
    const QString type = r.param(QStringLiteral("otherWayType"));
    if (type == QLatin1String("mobile"))
        return account.text("phone");
    if (type == QLatin1String("email"))
        return account.text("email");
    if (type == QLatin1String("order_tels")) {
        const QStringList tels = mallOrderTels(server, account.custid());
        bool ok = false;
        // A non-numeric or out-of-range orderTelNum falls through to the empty result.
        const int index = r.param(QStringLiteral("orderTelNum")).toInt(&ok);
        if (ok && index >= 0 && index < tels.size())
            return tels.at(index);
    }
    return QString();
}

json::value regResetV2(MallServer &server, MallAccountStore &store, const MallRequest &r)
{
    const auto account = store.accountByName(r.param(QStringLiteral("mobile_or_email")));
    // An account found through its nickname is treated as missing, so only a phone or e-mail can
    // start a reset.
    if (!account || r.param(QStringLiteral("mobile_or_email")).trimmed().compare(account->text("nickname")) == 0)
        return regError(kRegNoAccount, QStringLiteral("该账号不存在"));
    // This way answers the account's contacts and runs no step.
    if (r.param(QStringLiteral("way")) == QLatin1String("showOtherAcount")) {
        return json::object{{"mobile", jstr(account->text("phone"))},
                            {"email", jstr(account->text("email"))},
                            {"order_tels", regOrderTels(server, account->custid())}};
    }
    const QString to = regResetContact(server, *account, r);
    // An empty contact is refused for every step, including step 2's send.
    if (to.isEmpty())
        return regError(kRegBadRequest, QStringLiteral("请选择找回方式"));
    const QString custid = account->custid();
    return regCodeStep(server, store, r, to, r.param(QStringLiteral("vcode")), QStringLiteral("验证码错误"),
                       [&](const QString &password) { store.setPassword(custid, password); });
}

json::value regResetSignedIn(MallServer &server, MallAccountStore &store, const MallRequest &r)
{
    QString custid;
    // mallRequireSignIn fills custid when the request is signed in; otherwise its refusal is
    // answered as is.
    if (auto refused = mallRequireSignIn(server, r, &custid))
        return *refused;
    if (regPasswordInQuery(r))
        return regError(kRegBadRequest, QStringLiteral("请使用POST提交密码"));
    const auto account = store.accountById(custid);
    const QString password = r.param(QStringLiteral("password"));
    // A missing account and a bad password get the same answer.
    if (!account || !regPasswordSound(password))
        return regError(kRegBadRequest, QStringLiteral("密码需要为6-20个英文字母或数字"));
    const QString mobile = r.param(QStringLiteral("mobile"));
    const QString email = r.param(QStringLiteral("email"));
    // A mobile that matches the account's phone wins; otherwise a matching e-mail is used.
    // Example: a wrong mobile with the right e-mail sends the proof to the e-mail.
    const QString to = !mobile.isEmpty() && mobile == account->text("phone")   ? mobile
                       : !email.isEmpty() && email == account->text("email") ? email
                                                                              : QString();
    // Proof: a code sent to the account's own mobile or e-mail, or its payment password.
    const QString paymentPassword = r.param(QStringLiteral("payment_password"));
    // When neither contact matches, the proof falls back to the payment password instead of
    // failing.
    const bool proven = to.isEmpty() ? mallCheckPaymentPassword(server, custid, paymentPassword)
                                     : store.checkCode(to, r.param(QStringLiteral("vcode")), true);
    if (!proven)
        return regError(kRegWrongCode, QStringLiteral("请先验证身份"));
    store.setPassword(custid, password);
    return json::object{};
}

// ---- web pages ----

QString regHtmlEscape(const QString &text)
{
    // Every request-derived text placed in a page passes through here.
    return text.toHtmlEscaped();
}

MallHttpResponse regPage(const QString &title, const QString &body)
{
    MallHttpResponse out;
    out.contentType = "text/html; charset=utf-8";
    // no-store keeps the response from being cached, including pages that carry a session token.
    out.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-store")));
    // Only the title is escaped here, so callers escape their own body parts. The two-argument arg
    // fills %1 and %2 in a single pass, so a body that contains "%1" is not substituted again.
    out.body = QStringLiteral(
                   "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                   "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title>"
                   "<style>body{font-family:sans-serif;margin:16px;color:#333}"
                   "input{display:block;width:95%;height:36px;margin:8px 0;font-size:15px}"
                   "button{width:96%;height:40px;background:#ff463c;color:#fff;border:0;font-size:16px}"
                   ".err{color:#ff463c}</style></head><body>%2</body></html>")
                   .arg(regHtmlEscape(title), body)
                   .toUtf8();
    return out;
}

// The page that hands the session to the app: its script opens the result link at once; the
// link is also shown for a page without script.
MallHttpResponse regSignedInPage(const QString &token, bool registered)
{
    // The raw token is appended and the whole link is escaped once, for use in the href.
    QString link = QStringLiteral("loginsuccess://sessionID=") + token;
    if (registered)
        link += QStringLiteral("&isregister=1");
    return regPage(QStringLiteral("登录成功"),
                   QStringLiteral("<p>登录成功</p><p><a id=\"done\" href=\"%1\">返回应用</a></p>"
                                  "<script>location.href=document.getElementById('done').href;</script>")
                       .arg(regHtmlEscape(link)));
}

QString regHidden(const MallRequest &r)
{
    QString fields;
    // These five client parameters are copied into hidden fields so the form's POST carries them
    // as well.
    for (const char *key : {"sid", "burl", "client_version", "udid", "appkey"})
        fields += QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">")
                      .arg(QString::fromLatin1(key), regHtmlEscape(r.param(QString::fromLatin1(key))));
    return fields;
}

MallHttpResponse regLoginForm(const MallRequest &r, const QString &path, const QString &error)
{
    // path is inserted unescaped; it comes only from the fixed list in registerRegisterActions.
    return regPage(QStringLiteral("登录"),
                   QStringLiteral("<h3>朗阅网登录</h3><p class=\"err\" id=\"err\">%1</p>"
                                  "<form id=\"form\" method=\"post\" action=\"%2\">%3"
                                  "<input name=\"username\" id=\"username\" placeholder=\"手机号/邮箱/昵称\">"
                                  "<input name=\"password\" id=\"password\" type=\"password\" placeholder=\"密码\">"
                                  "<button type=\"submit\">登录</button></form>"
                                  "<p><a href=\"loginback://\">返回</a></p>"
                                  "<script>document.getElementById('form').onsubmit=function(){"
                                  "if(!document.getElementById('username').value||!document.getElementById('password').value)"
                                  "{document.getElementById('err').textContent='请输入账号和密码';return false;}return true;};"
                                  "</script>")
                       .arg(regHtmlEscape(error), path, regHidden(r)));
}

MallHttpResponse regWebLogin(MallAccountStore &store, const MallRequest &r, const QString &path)
{
    // A GET shows the empty form. A failed POST shows it again with one error text for both an
    // unknown account and a wrong password.
    if (r.method != "POST")
        return regLoginForm(r, path, QString());
    const QString name = r.param(QStringLiteral("username")).trimmed();
    const auto account = store.accountByName(name);
    if (!account || !store.passwordMatches(*account, r.param(QStringLiteral("password"))))
        return regLoginForm(r, path, QStringLiteral("账号或密码错误"));
    // The session is opened for the device named by the udid parameter.
    return regSignedInPage(store.openSession(r.param(QStringLiteral("udid")), account->custid()), false);
}

MallHttpResponse regRegisterForm(const MallRequest &r, const QString &mobile, bool sent, const QString &error)
{
    // sent picks the second-stage fields, and the hidden op field tells regWebRegister which stage
    // the POST comes from.
    const QString second = sent ? QStringLiteral("<input name=\"vcode\" id=\"vcode\" placeholder=\"短信验证码\">"
                                                 "<input name=\"password\" type=\"password\" placeholder=\"密码(6-20位)\">"
                                                 "<input type=\"hidden\" name=\"op\" value=\"reg\">"
                                                 "<button type=\"submit\">注册</button>")
                                : QStringLiteral("<input type=\"hidden\" name=\"op\" value=\"send\">"
                                                 "<button type=\"submit\">获取验证码</button>");
    return regPage(QStringLiteral("注册"),
                   QStringLiteral("<h3>朗阅网注册</h3><p class=\"err\">%1</p>"
                                  "<form method=\"post\" action=\"/register.php\">%2"
                                  "<input name=\"mobile\" id=\"mobile\" placeholder=\"手机号\" value=\"%3\">%4</form>"
                                  "<p><a href=\"loginback://\">返回</a></p>")
                       .arg(regHtmlEscape(error), regHidden(r), regHtmlEscape(mobile), second));
}

MallHttpResponse regWebRegister(MallServer &server, MallAccountStore &store, const MallRequest &r)
{
    if (r.method != "POST")
        return regRegisterForm(r, QString(), false, QString());
    const QString mobile = r.param(QStringLiteral("mobile")).trimmed();
    static const QRegularExpression number(QStringLiteral("^1[0-9]{10}$"));
    if (!number.match(mobile).hasMatch())
        return regRegisterForm(r, mobile, false, QStringLiteral("手机号格式不正确"));
    // This check runs on every POST, including the final "reg" one.
    if (store.accountByName(mobile))
        return regRegisterForm(r, mobile, false, QStringLiteral("该手机号已注册"));
    // Any op other than "reg", a missing one included, sends a code. A refusal here only shows an
    // error and sets no captcha requirement.
    if (r.param(QStringLiteral("op")) != QLatin1String("reg")) {
        if (store.sendCode(mobile, server.now() * 1000) == MallAccountStore::CodeSend::TooOften)
            return regRegisterForm(r, mobile, false, QStringLiteral("发送太频繁，请稍后再试"));
        return regRegisterForm(r, mobile, true, QString());
    }
    const QString password = r.param(QStringLiteral("password"));
    if (!regPasswordSound(password))
        return regRegisterForm(r, mobile, true, QStringLiteral("密码需要为6-20个英文字母或数字"));
    if (!store.checkCode(mobile, r.param(QStringLiteral("vcode")), true))
        return regRegisterForm(r, mobile, true, QStringLiteral("短信验证码错误"));
    // The new account is signed in at once, and its page adds the register flag to the link.
    const QString custid = store.createAccount(mobile, password);
    return regSignedInPage(store.openSession(r.param(QStringLiteral("udid")), custid), true);
}

}  // namespace

void registerRegisterActions(MallServer &server)
{
    MallServer *s = &server;
    // Without an account store, no action or page is registered.
    MallAccountStore *store = MallAccountStore::of(&server);
    if (!store)
        return;
    server.registerAction(QStringLiteral("reg_in_quickly_v2"), true,
                          [s, store](const MallRequest &r) { return regQuickly(*s, *store, r); });
    server.registerAction(QStringLiteral("account_reset_password_v2"), true,
                          [s, store](const MallRequest &r) { return regResetV2(*s, *store, r); });
    server.registerAction(QStringLiteral("account_reset_password"), true,
                          [s, store](const MallRequest &r) { return regResetSignedIn(*s, *store, r); });

    // path is captured by value, so each form posts back to the address it was served from.
    for (const QString &path : {QStringLiteral("/touch/login.php"), QStringLiteral("/h5login"), QStringLiteral("/login.php")})
        server.registerPath(path, [store, path](const MallRequest &r) { return regWebLogin(*store, r, path); });
    server.registerPath(QStringLiteral("/register.php"),
                        [s, store](const MallRequest &r) { return regWebRegister(*s, *store, r); });
    server.registerPath(QStringLiteral("/success.html"), [](const MallRequest &) {
        return regPage(QStringLiteral("登录成功"), QStringLiteral("<p>登录成功</p>"));
    });
}
