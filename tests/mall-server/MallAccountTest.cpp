// The mall server's accounts, sessions and captcha, asked in-process through MallServer::handle
// with requests signed here.

#include "MallAccountActions.h"
#include "MallHttpUtil.h"
#include "MallInProcessSupport.h"
#include "MallOrderActions.h"
#include "MallSecurityActions.h"
#include "MallServer.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace json = boost::json;

namespace {

// Fixed server time in seconds; one day later, kAccountNow + 86400, brings back the daily task
// message.
constexpr qint64 kAccountNow = 1800000000;
// Two device ids: sessions are kept per device, so a sign-in on one never signs in the other.
const QString kPhoneUdid = QStringLiteral("A0000000000000000000000000000001");
const QString kTabletUdid = QStringLiteral("B0000000000000000000000000000002");

// Each test runs a fresh server with settings written into a temporary directory and a fixed
// clock; `store` is that server's account store and is reset with it.
class MallAccountTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        server = std::make_unique<MallServer>();
        // The settings file is written inside `dir`, which is declared before `server`, so the
        // server is destroyed first, while its settings still exist.
        server->setSettingsFile(mallWriteTestSettings(dir));
        server->setFixedClock(kAccountNow);
        ASSERT_TRUE(server->start());
        store = MallAccountStore::of(server.get());
        ASSERT_NE(store, nullptr);
    }

    // A signed request; `body` pieces travel as POST form fields (params only, not the query).
    json::object call(const QString &action, const QMap<QString, QString> &query, const QMap<QString, QString> &body = {},
                      const QString &udid = kPhoneUdid)
    {
        // A request with body fields goes as POST, one without as GET; mallSignedRequest signs it
        // for the action and the device.
        MallRequest r = mallSignedRequest(*server, action, udid, body.isEmpty() ? "GET" : "POST");
        // Query pieces go into both params and the query string, percent-encoded, so the server
        // can tell them from body fields, which land in params only.
        for (auto it = query.cbegin(); it != query.cend(); ++it) {
            r.params.insert(it.key(), it.value());
            r.query += QLatin1Char('&') + it.key() + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(it.value()));
        }
        for (auto it = body.cbegin(); it != body.cend(); ++it)
            r.params.insert(it.key(), it.value());
        return mallAnswerOf(*server, r);
    }
    // The sign-in as the client sends it: the password escaped once more than the form.
    json::object signIn(const QString &name, const QString &password, const QString &udid = kPhoneUdid,
                        const QString &key = {}, const QString &code = {})
    {
        // The password is percent-encoded before it joins the form: "pass+word&1" becomes
        // "pass%2Bword%261", one level of escaping more than the form itself.
        QMap<QString, QString> body{{QStringLiteral("username"), name},
                                    {QStringLiteral("password"), QString::fromLatin1(QUrl::toPercentEncoding(password))}};
        // The captcha pair is sent only when a key is given; the code goes along even if empty.
        if (!key.isEmpty()) {
            body.insert(QStringLiteral("captcha_key"), key);
            body.insert(QStringLiteral("captcha_code"), code);
        }
        return call(QStringLiteral("login_user_v2"), {{QStringLiteral("verify"), QStringLiteral("true")}}, body, udid);
    }
    // A missing errorCode reads as -1, which no expected code uses.
    static qint64 code(const json::object &o) { return o.contains("errorCode") ? o.at("errorCode").as_int64() : -1; }
    // Gives an empty string for a non-object, a missing key or a value that is not a string.
    static QString text(const json::value &v, const char *key)
    {
        const auto *o = v.if_object();
        const auto *x = o ? o->if_contains(key) : nullptr;
        return x && x->is_string() ? QString::fromUtf8(x->as_string().c_str()) : QString();
    }

    QTemporaryDir dir;
    std::unique_ptr<MallServer> server;
    MallAccountStore *store = nullptr;
};

}  // namespace

TEST_F(MallAccountTest, SignInByPhoneEmailOrNicknameOpensOneSessionPerDevice)
{
    struct Case {
        const char *name;
        QString user;
        QString password;
        QString custid;
    } cases[] = {
        {"phone", QStringLiteral("13800138000"), QStringLiteral("abc123"), QStringLiteral("10001")},
        {"e-mail in other case, reserved characters in the password", QStringLiteral("Reader@Example.com"),
         QStringLiteral("pass+word&1"), QStringLiteral("10002")},
        {"nickname", QStringLiteral("书虫小王"), QStringLiteral("123456"), QStringLiteral("10003")},
    };
    // All three sign-ins use the same device, so each new session replaces the one before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const json::object answer = signIn(c.user, c.password);
        ASSERT_EQ(code(answer), 0);
        const json::value &info = answer.at("userinfo");
        EXPECT_EQ(text(info, "custid"), c.custid);
        for (const char *key : {"nickname", "viptype", "email", "phone", "cust_img", "mpx_code"})
            EXPECT_TRUE(info.as_object().contains(key)) << key;
        // The session stored for the device carries the token_id and custid the answer reported.
        EXPECT_EQ(store->sessionOf(kPhoneUdid)->token, text(info, "token_id"));
        EXPECT_EQ(store->sessionOf(kPhoneUdid)->custid, c.custid);
        // The account record in the answer holds no password digest.
        EXPECT_FALSE(info.as_object().contains("password_digest"));
    }
    EXPECT_EQ(store->sessions().size(), 1);   // each sign-in on one device replaced the last
}

TEST_F(MallAccountTest, PasswordsOnlyInPostBodies)
{
    const QString url = QStringLiteral("login_user_v2");
    // Username and password in the query of a GET are refused with 1002.
    EXPECT_EQ(code(call(url, {{QStringLiteral("username"), QStringLiteral("13800138000")},
                              {QStringLiteral("password"), QStringLiteral("abc123")}})),
              1002);
    // A password in the query is refused even when the username comes in a POST body, and neither
    // request opens a session.
    EXPECT_EQ(code(call(url, {{QStringLiteral("password"), QStringLiteral("abc123")}},
                        {{QStringLiteral("username"), QStringLiteral("13800138000")}})),
              1002);
    EXPECT_TRUE(store->sessions().isEmpty());
}

TEST_F(MallAccountTest, TwoFailuresAskForACaptchaUntilARightOne)
{
    // Two wrong passwords each give 1; the third attempt is refused with 111, a captcha is needed,
    // even though its password is right.
    EXPECT_EQ(code(signIn(QStringLiteral("13800138000"), QStringLiteral("wrong"))), 1);
    const json::object second = signIn(QStringLiteral("13800138000"), QStringLiteral("wrong"));
    EXPECT_EQ(code(second), 1);
    EXPECT_EQ(text(second, "errorMsg"), QStringLiteral("账号或密码错误"));
    EXPECT_EQ(code(signIn(QStringLiteral("13800138000"), QStringLiteral("abc123"))), 111);

    // get_captcha gives a key, a picture address under /images/captcha/ and a four-character
    // answer the store can show.
    const json::object captcha = call(QStringLiteral("get_captcha"), {});
    const QString key = text(captcha, "captcha_key");
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(text(captcha, "captcha_url"), server->baseUrl() + QStringLiteral("/images/captcha/") + key + ".png");
    const QString answer = store->captchaText(key);
    ASSERT_EQ(answer.size(), 4);

    // The picture is a PNG of the captcha.
    MallRequest pic;
    pic.method = "GET";
    pic.path = QStringLiteral("/images/captcha/") + key + QStringLiteral(".png");
    const MallServer::Outcome out = server->handle(pic);
    EXPECT_EQ(out.response.contentType, QByteArray("image/png"));
    EXPECT_EQ(QImage::fromData(out.response.body, "PNG").size(), QSize(90, 35));

    // A wrong answer gives 46 and uses up the key: the right answer on the same key is then
    // refused too.
    EXPECT_EQ(code(signIn(QStringLiteral("13800138000"), QStringLiteral("abc123"), kPhoneUdid, key, QStringLiteral("zzzz"))), 46);
    // A captcha is good for one check only.
    EXPECT_EQ(code(signIn(QStringLiteral("13800138000"), QStringLiteral("abc123"), kPhoneUdid, key, answer)), 46);
    // A new key answered in lower case is accepted, so the comparison ignores case, and the
    // sign-in succeeds.
    const QString key2 = text(call(QStringLiteral("get_captcha"), {}), "captcha_key");
    EXPECT_EQ(code(signIn(QStringLiteral("13800138000"), QStringLiteral("abc123"), kPhoneUdid, key2,
                          store->captchaText(key2).toLower())),
              0);
    // Signed in again: no captcha needed any more.
    EXPECT_EQ(code(signIn(QStringLiteral("13800138000"), QStringLiteral("abc123"))), 0);
}

TEST_F(MallAccountTest, ArmedCaptchaAndDailyTaskMessage)
{
    // Only the armed account needs a captcha; another account's sign-in still passes with 0.
    store->requireCaptcha(QStringLiteral("书虫小王"));
    EXPECT_EQ(code(signIn(QStringLiteral("书虫小王"), QStringLiteral("123456"))), 111);
    EXPECT_EQ(code(signIn(QStringLiteral("13800138000"), QStringLiteral("abc123"))), 0);

    // After reset the first sign-in of the day carries task_msg with code 0; the second does not,
    // and one day later it comes back.
    store->reset();
    const json::object first = signIn(QStringLiteral("13800138000"), QStringLiteral("abc123"));
    ASSERT_TRUE(first.contains("task_msg"));
    EXPECT_EQ(first.at("task_msg").at("errorCode").as_int64(), 0);
    EXPECT_FALSE(signIn(QStringLiteral("13800138000"), QStringLiteral("abc123")).contains("task_msg"));
    server->setFixedClock(kAccountNow + 86400);
    EXPECT_TRUE(signIn(QStringLiteral("13800138000"), QStringLiteral("abc123")).contains("task_msg"));
}

TEST_F(MallAccountTest, SignedInCheckFollowsTheSessionAndItsToken)
{
    // The token from this sign-in, used below to tell a current token from a stale one.
    const QString token = text(signIn(QStringLiteral("13800138000"), QStringLiteral("abc123")).at("userinfo"), "token_id");
    struct Case {
        const char *name;
        QString udid;
        QMap<QString, QString> query;
        qint64 expected;
    } cases[] = {
        {"the signed-in device", kPhoneUdid, {}, 0},
        {"the device with its token", kPhoneUdid, {{QStringLiteral("token_id"), token}}, 0},
        {"the device with a stale token", kPhoneUdid, {{QStringLiteral("token_id"), QStringLiteral("old")}},
         kMallNotSignedInCode},
        {"another device", kTabletUdid, {}, kMallNotSignedInCode},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A device's session is enough with no token; a token that does not match it, or another
        // device, is refused.
        EXPECT_EQ(code(call(QStringLiteral("get_cust_info"), c.query, {}, c.udid)), c.expected);
    }
    // The header info holds the account's nickname and a coupon count of "3"; a nickname change
    // shows in the next call.
    const json::object header = call(QStringLiteral("get_mypelora_info"), {{QStringLiteral("face_img_size"), "e"}});
    EXPECT_EQ(text(header, "nickname"), QStringLiteral("小鹿"));
    EXPECT_EQ(text(header, "valid_coupon_count"), QStringLiteral("3"));
    EXPECT_EQ(code(call(QStringLiteral("user_change_nickname"), {{QStringLiteral("nick_name"), QStringLiteral("鹿鹿")}})), 0);
    EXPECT_EQ(text(call(QStringLiteral("get_mypelora_info"), {}), "nickname"), QStringLiteral("鹿鹿"));

    // After logout both the device's session and its old token are refused.
    EXPECT_EQ(code(call(QStringLiteral("logout_user"), {})), 0);
    EXPECT_EQ(code(call(QStringLiteral("get_mypelora_info"), {})), kMallNotSignedInCode);
    EXPECT_EQ(code(call(QStringLiteral("get_cust_info"), {{QStringLiteral("token_id"), token}})), kMallNotSignedInCode);
}

TEST_F(MallAccountTest, ConfigTellsWhetherTheSessionIsKnownUntilSessionsAreForgotten)
{
    const QString token = text(signIn(QStringLiteral("13800138000"), QStringLiteral("abc123")).at("userinfo"), "token_id");
    // get_config's "login_status" and a signed-in action's refusal agree, before and after the
    // mall forgets its sessions (as a restarted mall does).
    struct Case {
        const char *name;
        bool forgotten;
        QString udid;
        QMap<QString, QString> query;
        const char *loginStatus;
    } cases[] = {
        {"the signed-in device", false, kPhoneUdid, {}, "1"},
        {"with its token", false, kPhoneUdid, {{QStringLiteral("token_id"), token}}, "1"},
        {"with a stale token", false, kPhoneUdid, {{QStringLiteral("token_id"), QStringLiteral("old")}}, "0"},
        {"another device", false, kTabletUdid, {}, "0"},
        {"after the mall forgot", true, kPhoneUdid, {{QStringLiteral("token_id"), token}}, "0"},
    };
    // Sessions are forgotten only in the last case, so the earlier ones still see the sign-in.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.forgotten)
            store->forgetSessions();
        const json::object config = call(QStringLiteral("get_config"), c.query, {}, c.udid);
        EXPECT_EQ(text(config, "login_status"), QLatin1String(c.loginStatus));
        EXPECT_EQ(text(config, "umtrace"), QStringLiteral("0")) << "the sample switches stay";
        // A login_status of "1" goes with a served call and "0" with the not-signed-in refusal.
        const qint64 refused = QLatin1String(c.loginStatus) == QLatin1String("1") ? 0 : kMallNotSignedInCode;
        EXPECT_EQ(code(call(QStringLiteral("get_mypelora_info"), c.query, {}, c.udid)), refused);
    }
    // After forgetSessions no session is left, even for the token that was good before.
    EXPECT_TRUE(store->sessions().isEmpty());
    EXPECT_EQ(kMallNotSignedInCode, 96) << "the code the clients read as: sign in again";
}

TEST_F(MallAccountTest, OneTimeCodesAreKeptPerAddressAndLimitedPerMinute)
{
    // Times are in milliseconds: the limit covers 60,000 ms from the first send.
    constexpr qint64 t0 = 1'000'000;
    EXPECT_TRUE(store->sentCode(QStringLiteral("13900000001")).isNull());
    // kMallCodesPerMinute sends at t0, t0 + 1, ... are all sent; one more at t0 + 59,999 is still
    // inside the minute and refused.
    for (int i = 0; i < kMallCodesPerMinute; ++i)
        EXPECT_EQ(store->sendCode(QStringLiteral("13900000001"), t0 + i), MallAccountStore::CodeSend::Sent);
    EXPECT_EQ(store->sendCode(QStringLiteral("13900000001"), t0 + 59'999), MallAccountStore::CodeSend::TooOften);
    // The limit is kept per address: another number's send at t0 goes through.
    EXPECT_EQ(store->sendCode(QStringLiteral("13900000002"), t0), MallAccountStore::CodeSend::Sent);
    // At t0 + 60,000 the first send has left the minute, so a new code is sent.
    EXPECT_EQ(store->sendCode(QStringLiteral("13900000001"), t0 + 60'000), MallAccountStore::CodeSend::Sent);

    const QString code = store->sentCode(QStringLiteral("13900000001"));
    ASSERT_EQ(code.size(), 6);
    // With false the check keeps the code; with true it uses it up, and the address is matched
    // after trimming spaces.
    EXPECT_TRUE(store->checkCode(QStringLiteral("13900000001"), code, false));   // a check step keeps it
    EXPECT_TRUE(store->checkCode(QStringLiteral(" 13900000001 "), code, true));  // the acting step uses it up
    // After the use the code is gone: a check fails and sentCode is null.
    EXPECT_FALSE(store->checkCode(QStringLiteral("13900000001"), code, false));
    EXPECT_TRUE(store->sentCode(QStringLiteral("13900000001")).isNull());

    // Addresses compare without case, as e-mail addresses do.
    ASSERT_EQ(store->sendCode(QStringLiteral("Reader@Example.com"), t0), MallAccountStore::CodeSend::Sent);
    EXPECT_EQ(store->sentCode(QStringLiteral("reader@example.com")).size(), 6);
}

// Registration by SMS code: the code per number, 111 after three sends a minute until a right
// captcha comes (46 for a wrong one), the account made only by a POST with the live code.
TEST_F(MallAccountTest, RegistrationByCodeCreatesAnAccountThatSignsIn)
{
    // The registering number, added to the query of every step by `reg`.
    const QString mobile = QStringLiteral("13512345678");
    const auto reg = [&](const QMap<QString, QString> &query, const QMap<QString, QString> &body = {}) {
        QMap<QString, QString> q = query;
        q.insert(QStringLiteral("mobile"), mobile);
        return call(QStringLiteral("reg_in_quickly_v2"), q, body);
    };
    const QMap<QString, QString> send{{QStringLiteral("step"), QStringLiteral("2")}};
    // A number that already has an account is refused with 1003 at the send step.
    EXPECT_EQ(code(call(QStringLiteral("reg_in_quickly_v2"),
                        {{QStringLiteral("mobile"), QStringLiteral("13800138000")}, {QStringLiteral("step"), QStringLiteral("2")}})),
              1003);   // taken
    // kMallCodesPerMinute sends pass; the next ones get 111 until a captcha is answered.
    for (int i = 0; i < kMallCodesPerMinute; ++i)
        ASSERT_EQ(code(reg(send)), 0) << i;
    EXPECT_EQ(code(reg(send)), 111);
    EXPECT_EQ(code(reg(send)), 111);   // still, until a captcha comes
    const QString wrongKey = text(call(QStringLiteral("get_captcha"), {}), "captcha_key");
    // A wrong captcha answer gives 46.
    EXPECT_EQ(code(reg({{QStringLiteral("step"), QStringLiteral("2")}, {QStringLiteral("captcha_key"), wrongKey},
                        {QStringLiteral("captcha_code"), QStringLiteral("????")}})),
              46);
    const QString key = text(call(QStringLiteral("get_captcha"), {}), "captcha_key");
    // The right answer in lower case lets the code be sent despite the limit.
    EXPECT_EQ(code(reg({{QStringLiteral("step"), QStringLiteral("2")}, {QStringLiteral("captcha_key"), key},
                        {QStringLiteral("captcha_code"), store->captchaText(key).toLower()}})),
              0);
    const QString sms = store->sentCode(mobile);
    ASSERT_EQ(sms.size(), 6);

    // Step 3 checks the code: a wrong one gives 47, the sent one 0.
    EXPECT_EQ(code(reg({{QStringLiteral("step"), QStringLiteral("3")}, {QStringLiteral("verify"), QStringLiteral("000000")}})), 47);
    EXPECT_EQ(code(reg({{QStringLiteral("step"), QStringLiteral("3")}, {QStringLiteral("verify"), sms}})), 0);
    // The password never travels in the address; the body must carry the live code's account.
    EXPECT_EQ(code(reg({{QStringLiteral("step"), QStringLiteral("4")}, {QStringLiteral("verify"), sms},
                        {QStringLiteral("password"), QStringLiteral("secret1")}})),
              1002);
    // A five-character password in the body is refused with 1002 too, while "secret1" creates the
    // account.
    EXPECT_EQ(code(reg({{QStringLiteral("step"), QStringLiteral("4")}, {QStringLiteral("verify"), sms}},
                       {{QStringLiteral("password"), QStringLiteral("12345")}})),
              1002);
    EXPECT_EQ(code(reg({{QStringLiteral("step"), QStringLiteral("4")}, {QStringLiteral("verify"), sms}},
                       {{QStringLiteral("password"), QStringLiteral("secret1")}})),
              0);
    // Registering the same number again is refused with 1003.
    EXPECT_EQ(code(reg({{QStringLiteral("step"), QStringLiteral("4")}, {QStringLiteral("verify"), sms}},
                       {{QStringLiteral("password"), QStringLiteral("secret1")}})),
              1003);
    const json::object signedIn = signIn(mobile, QStringLiteral("secret1"));
    ASSERT_EQ(code(signedIn), 0) << json::serialize(signedIn);
    EXPECT_EQ(text(signedIn.at("userinfo"), "phone"), mobile);
    // The new account's nickname is the number with its middle four digits masked: "135" + "****"
    // + "5678".
    EXPECT_EQ(text(signedIn.at("userinfo"), "nickname"), QStringLiteral("135****5678"));
    // The new account starts without orders; a sample shopper keeps the sample orders.
    const QString token = text(signedIn.at("userinfo"), "token_id");
    // The new account has no orders, and the sample shopper 10001 keeps its big orders.
    EXPECT_EQ(code(call(QStringLiteral("order_list"), {{QStringLiteral("token_id"), token}})), kMallOrderNoneCode);
    EXPECT_FALSE(MallOrderListStore::of(server.get())->bigOrders(QStringLiteral("10001")).isEmpty());
}

// Retrieval: the other contacts of an account, a code sent to the account or to a chosen
// contact (an order phone by its position), and the new password by POST.
TEST_F(MallAccountTest, PasswordRetrievalByTheAccountOrAnotherWay)
{
    const QString account = QStringLiteral("wang@example.com");
    const auto reset = [&](const QMap<QString, QString> &query, const QMap<QString, QString> &body = {}) {
        QMap<QString, QString> q = query;
        q.insert(QStringLiteral("mobile_or_email"), account);
        return call(QStringLiteral("account_reset_password_v2"), q, body);
    };
    // showOtherAcount answers the account's mobile, its e-mail and its order phones, in that order
    // and exact form.
    const json::object ways = reset({{QStringLiteral("way"), QStringLiteral("showOtherAcount")}});
    EXPECT_EQ(json::serialize(ways),
              R"({"errorCode":0,"errorMsg":"","mobile":"13900139000","email":"wang@example.com","order_tels":["13700137000","13600136000","020-88886666"]})");
    // An address with no account is refused with 1004.
    EXPECT_EQ(code(call(QStringLiteral("account_reset_password_v2"),
                        {{QStringLiteral("mobile_or_email"), QStringLiteral("nobody@example.com")},
                         {QStringLiteral("step"), QStringLiteral("2")}})),
              1004);

    // No way sends to the account itself; "mobile" sends to its phone; "order_tels" with
    // orderTelNum 1 sends to the second order phone, counting from 0.
    const struct {
        QMap<QString, QString> way;
        QString to;
    } cases[] = {
        {{}, account},
        {{{QStringLiteral("way"), QStringLiteral("userOtherAcount")}, {QStringLiteral("otherWayType"), QStringLiteral("mobile")}},
         QStringLiteral("13900139000")},
        {{{QStringLiteral("way"), QStringLiteral("userOtherAcount")}, {QStringLiteral("otherWayType"), QStringLiteral("order_tels")},
          {QStringLiteral("orderTelNum"), QStringLiteral("1")}},
         QStringLiteral("13600136000")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        QMap<QString, QString> send = c.way;
        send.insert(QStringLiteral("step"), QStringLiteral("2"));
        ASSERT_EQ(code(reset(send)), 0);
        const QString sms = store->sentCode(c.to);
        ASSERT_EQ(sms.size(), 6);
        QMap<QString, QString> check = c.way;
        check.insert(QStringLiteral("step"), QStringLiteral("3"));
        check.insert(QStringLiteral("vcode"), sms);
        // The check step keeps the code, so the last case's code is still live for step 4 below.
        EXPECT_EQ(code(reset(check)), 0);
    }
    QMap<QString, QString> bad = cases[2].way;
    bad.insert(QStringLiteral("orderTelNum"), QStringLiteral("3"));
    bad.insert(QStringLiteral("step"), QStringLiteral("2"));
    // orderTelNum 3 asks for a fourth order phone; the account has three, so 1002.
    EXPECT_EQ(code(reset(bad)), 1002);   // no fourth order phone

    QMap<QString, QString> finish = cases[2].way;
    finish.insert(QStringLiteral("step"), QStringLiteral("4"));
    finish.insert(QStringLiteral("vcode"), store->sentCode(QStringLiteral("13600136000")));
    // The code sent to the second order phone completes the reset; the new password goes in the
    // body.
    EXPECT_EQ(code(reset(finish, {{QStringLiteral("password"), QStringLiteral("newpass9")}})), 0);
    // The old password now gives 1 and the new one 0.
    EXPECT_EQ(code(signIn(account, QStringLiteral("123456"))), 1);
    EXPECT_EQ(code(signIn(account, QStringLiteral("newpass9"))), 0);
}

// The web sign-in form opens the session of its device; "login_user" answers its record.
TEST_F(MallAccountTest, WebSignInFormEndsInTheResultLink)
{
    // The web form is posted as a page, unsigned, with the device id as a form field.
    MallRequest page;
    page.method = "POST";
    page.path = QStringLiteral("/touch/login.php");
    page.params = {{QStringLiteral("udid"), kTabletUdid}, {QStringLiteral("username"), QStringLiteral("13800138000")},
                   {QStringLiteral("password"), QStringLiteral("wrong")}};
    // A wrong password answers an HTML page that shows the error text.
    EXPECT_TRUE(QString::fromUtf8(server->handle(page).response.body).contains(QStringLiteral("账号或密码错误")));
    page.params[QStringLiteral("password")] = QStringLiteral("abc123");
    const QString html = QString::fromUtf8(server->handle(page).response.body);
    const auto session = store->sessionOf(kTabletUdid);
    ASSERT_TRUE(session.has_value());
    // A right password opens a session for the tablet, and the page holds a loginsuccess link with
    // that session's token.
    EXPECT_TRUE(html.contains(QStringLiteral("loginsuccess://sessionID=") + session->token)) << html.toStdString();
    // login_user with that token answers the record of account 10001; another token is refused.
    const json::object record = call(QStringLiteral("login_user"), {{QStringLiteral("token_id"), session->token}}, {}, kTabletUdid);
    EXPECT_EQ(text(record.at("userinfo"), "custid"), QStringLiteral("10001"));
    EXPECT_EQ(code(call(QStringLiteral("login_user"), {{QStringLiteral("token_id"), QStringLiteral("x")}}, {}, kTabletUdid)),
              kMallNotSignedInCode);
}

// The web registration form: a code to the number, then the account, signed in on that device.
TEST_F(MallAccountTest, WebRegistrationFormCreatesAndSignsIn)
{
    const QString mobile = QStringLiteral("13711112222");
    MallRequest page;
    page.method = "POST";
    page.path = QStringLiteral("/register.php");
    page.params = {{QStringLiteral("udid"), kTabletUdid}, {QStringLiteral("mobile"), mobile},
                   {QStringLiteral("op"), QStringLiteral("send")}};
    // op=send sends a code and answers a form with a "vcode" field.
    EXPECT_TRUE(QString::fromUtf8(server->handle(page).response.body).contains(QStringLiteral("name=\"vcode\"")));
    const QString sms = store->sentCode(mobile);
    ASSERT_EQ(sms.size(), 6);
    page.params[QStringLiteral("op")] = QStringLiteral("reg");
    page.params[QStringLiteral("vcode")] = QStringLiteral("000000");
    page.params[QStringLiteral("password")] = QStringLiteral("webpass1");
    // A wrong code answers the page with the SMS-code error.
    EXPECT_TRUE(QString::fromUtf8(server->handle(page).response.body).contains(QStringLiteral("短信验证码错误")));
    page.params[QStringLiteral("vcode")] = sms;
    const QString html = QString::fromUtf8(server->handle(page).response.body);
    const auto session = store->sessionOf(kTabletUdid);
    ASSERT_TRUE(session.has_value());
    // The right code creates the account and signs in the tablet; in the HTML the link's "&" is
    // written as "&amp;".
    EXPECT_TRUE(html.contains(QStringLiteral("loginsuccess://sessionID=") + session->token + QStringLiteral("&amp;isregister=1")))
        << html.toStdString();
    // The new account then signs in with its password from the other device.
    EXPECT_EQ(code(signIn(mobile, QStringLiteral("webpass1"))), 0);
}

// A signed-in shopper's new password needs a proof: a code sent to the account's own phone, or
// its payment password; the password travels only in the body.
TEST_F(MallAccountTest, SignedInResetNeedsACodeOrThePaymentPassword)
{
    ASSERT_EQ(code(signIn(QStringLiteral("13800138000"), QStringLiteral("abc123"))), 0);
    const QString reset = QStringLiteral("account_reset_password");
    // Both passwords travel in the body of a POST with no query.
    const auto byPayment = [&](const QString &payment, const QString &password) {
        return code(call(reset, {}, {{QStringLiteral("password"), password}, {QStringLiteral("payment_password"), payment}}));
    };
    // With no payment password set, or a wrong one, the answer is 47.
    EXPECT_EQ(byPayment(QStringLiteral("pay123"), QStringLiteral("newpass1")), 47);   // none set yet
    mallSetPaymentPassword(*server, QStringLiteral("10001"), QStringLiteral("pay123"));
    EXPECT_EQ(byPayment(QStringLiteral("pay124"), QStringLiteral("newpass1")), 47);
    EXPECT_EQ(byPayment(QStringLiteral("pay123"), QStringLiteral("newpass1")), 0);
    // The changed password signs in on the tablet too.
    EXPECT_EQ(code(signIn(QStringLiteral("13800138000"), QStringLiteral("newpass1"), kTabletUdid)), 0);

    // sendCode takes milliseconds, so the server's seconds are multiplied by 1000.
    store->sendCode(QStringLiteral("13800138000"), server->now() * 1000);
    const QString sent = store->sentCode(QStringLiteral("13800138000"));
    const QMap<QString, QString> proof{{QStringLiteral("mobile"), QStringLiteral("13800138000")},
                                       {QStringLiteral("vcode"), sent}};
    // The code and mobile go in the query while the new password stays in the body.
    EXPECT_EQ(code(call(reset, proof, {{QStringLiteral("password"), QStringLiteral("newpass2")}})), 0);
    // The code is used up.
    EXPECT_EQ(code(call(reset, proof, {{QStringLiteral("password"), QStringLiteral("newpass3")}})), 47);
    // The password set with the code is the one that now signs in.
    EXPECT_EQ(code(signIn(QStringLiteral("13800138000"), QStringLiteral("newpass2"), kTabletUdid)), 0);
}
