// What each account request sends (address pieces, bodies, methods) and which record its
// answer becomes.

#include "Classes/Login/PXCMSmessage.h"
#include "LoginFixture.h"
#include "PXEngine/OldService/PXUserService/PXCaptcha.h"
#include "PXEngine/OldService/PXUserService/PXCustInfo.h"
#include "PXEngine/OldService/PXUserService/PXUserLogin.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"

#include <QUrlQuery>

#include <functional>

namespace {

// Fixture that gives each test a QObject to parent its services and a helper that drives one
// PXUserService call until an answer comes back.
class UserServiceTest : public LoginFixture
{
protected:
    // Runs one operation and waits for its answer (every action not served here answers 1001).
    void run(const std::function<void(PXUserService &)> &operation)
    {
        bool answered = false;
        // The callback ignores the model it is given and only records that some answer arrived. An
        // error answer therefore ends run just as a success does. The callback captures answered
        // by reference, so the service is kept local to run and is dropped when run returns.
        auto service = std::make_shared<PXUserService>(&owner, [&](const PXModelPtr &) { answered = true; });
        operation(*service);
        // Because this ASSERT sits inside a helper, a timeout fails the test but returns only from
        // run. The caller then goes on to inspect whatever request was recorded.
        ASSERT_TRUE(pxui::runUntil([&] { return answered; }, 5000));
    }
    // Parent object passed to every service that run builds.
    QObject owner;
};

}  // namespace

TEST_F(UserServiceTest, RequestTable)
{
    // One row per request. It holds the action name the server records, the call that causes it,
    // the HTTP method, the params string as sentParams reports it (leading '&', compared whole, so
    // order matters), and the exact body.
    struct Case {
        const char *action;
        std::function<void(PXUserService &)> op;
        QByteArray method;
        QString params;
        QByteArray body;
    };
    const Case cases[] = {
        {"login_user_v2", [](PXUserService &s) { s.signInForUserEncodePwsAndPost(" a+b@x.cn", "p+w", QString(), QString()); },
         "POST", "&verify=true", "&username=%20a%2Bb@x.cn&password=p%252Bw"},
        {"login_user_v2", [](PXUserService &s) { s.signInForUserEncodePwsAndPost("u", "p", "K1", "ab12"); }, "POST",
         "&verify=true&captcha_key=K1&captcha_code=ab12", "&username=u&password=p&captcha_key=K1&captcha_code=ab12"},
        {"reg_in_quickly_v2", [](PXUserService &s) { s.signupWithPhone("138", QString(), QString(), 2, "", ""); }, "GET",
         "&mobile=138&step=2", ""},
        {"reg_in_quickly_v2", [](PXUserService &s) { s.signupWithPhone("138", "9", "new pw", 4, "", ""); }, "POST",
         "&mobile=138&verify=9&step=4", "password=new%20pw"},
        {"loginapi_send_sms_vcode", [](PXUserService &s) { s.sendSMSverifyCode("138", "0"); }, "GET",
         "&mobile=138&verify_type=11", ""},
        {"loginapi_check_sms_vcode", [](PXUserService &s) { s.checkSMSVerifyCode("AbC", "138", "XY", "k"); }, "GET",
         "&mobile=138&vcode=abc&verify_type=11&captcha_code=xy&captcha_key=k", ""},
        {"check_payment_password", [](PXUserService &s) { s.checkPaymentPassword("a&b=c", QString(), QString()); }, "POST",
         "&verify_type=1", "payment_password=a%26b%3Dc"},
        {"account_reset_password", [](PXUserService &s) { s.resetPasswordByPaymentPassword("n", "p&1"); }, "POST", "",
         "password=n&payment_password=p%261"},
        {"account_bind_mobile", [](PXUserService &s) { s.bindMobileByEmail("139", "11", "", "", "e@x", "22"); }, "GET",
         "&new_mobile=139&new_vcode=11&email=e%40x&vcode=22", ""},
        {"set_payment_password", [](PXUserService &s) { s.setPaymentPasswordByMobile("pw", "138", "55"); }, "POST",
         "&mobile=138&vcode=55", "password=pw"},
        {"account_reset_password_v2",
         [](PXUserService &s) { s.findPassWordWithAccount("138", "sms", QString(), QString(), 4, "12", "np", "", ""); },
         "POST", "&mobile_or_email=138&way=sms&step=4&vcode=12", "password=np"},
        {"get_mypelora_info", [](PXUserService &s) { s.getMypeloraInfo(); }, "GET", "&face_img_size=e", ""},
        {"user_change_profile", [](PXUserService &s) { s.changeGenderWithStr("1"); }, "GET", "&key=gender&value=1", ""},
        {"login_third", [](PXUserService &s) { s.thirdLogin("qq", "id 1", "sess", "wx"); }, "GET",
         "&third_name=qq&cust_third_id=id%201&third_session=sess&wx_open_id=wx", ""},
    };
    for (const Case &c : cases) {
        // Several rows share an action (login_user_v2, reg_in_quickly_v2), so the trace adds the
        // expected params to tell them apart.
        SCOPED_TRACE(c.action + (" " + c.params.toStdString()));
        // Cleared so lastRequest can only return this row's request.
        server.clearRequests();
        run(c.op);
        const auto r = server.lastRequest(QString::fromLatin1(c.action));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->method, c.method);
        EXPECT_EQ(sentParams(QString::fromLatin1(c.action)), c.params);
        EXPECT_EQ(r->body, c.body);
        const QUrlQuery query(r->query);
        // No password-like name may ride in the query string, even for GET rows. Secrets belong
        // only in the body.
        for (const char *secret : {"password", "payment_password", "old_password", "new_password"})
            EXPECT_FALSE(query.hasQueryItem(QString::fromLatin1(secret))) << secret;
    }
}

// With the port set to 82, get_captcha moves to 8283, login_third moves to 8282, and get_cust_info
// stays on 82. A prefix on 8200 or with no port is left alone, so "82" inside a longer port does
// not count.
TEST_F(UserServiceTest, PortRewriteTouchesOnlyPort82)
{
    QObject owner2;
    // No request is sent here, so the service gets an empty action.
    auto service = std::make_shared<PXUserService>(&owner2, PXServiceAction());
    const struct {
        QString prefix;
        QString action;
        QString start;
    } cases[] = {
        {"http://m.test:82/index.php", "get_captcha", "http://m.test:8283/index.php?action=get_captcha"},
        {"http://m.test:82/index.php", "login_third", "http://m.test:8282/index.php?action=login_third"},
        {"http://m.test:8200/index.php", "get_captcha", "http://m.test:8200/index.php?action=get_captcha"},
        {"http://m.test/index.php", "get_captcha", "http://m.test/index.php?action=get_captcha"},
        {"http://m.test:82/index.php", "get_cust_info", "http://m.test:82/index.php?action=get_cust_info"},
    };
    for (const auto &c : cases) {
        // The same service sees every prefix, so actionUrl must read API_PREFIX afresh on each
        // call.
        NSUserDefaults::standardUserDefaults()->setObject(c.prefix, "API_PREFIX");
        // Only the start is checked; anything after the action name is free.
        EXPECT_TRUE(service->actionUrl(c.action, QString()).startsWith(c.start)) << c.start.toStdString();
    }
}

TEST_F(UserServiceTest, AnswersBecomeTheRecordsOfTheirKind)
{
    QObject owner2;
    PXUserService service(&owner2, PXServiceAction());
    // custid arrives as the number 10001 and is expected back as the string "10001". loginOrNot
    // arrives as "1" and becomes the int 1. email is absent and reads as a null QString.
    const PXJson login = PXJson::parse(R"({"userinfo":{"custid":10001,"nickname":"小鹿","loginOrNot":"1","token_id":"t","extra":1}})");
    auto user = std::dynamic_pointer_cast<PXUserLogin>(service.assembledModel(login, PXUserService::LoginKind));
    ASSERT_TRUE(user && user->userInfo());
    EXPECT_EQ(user->userInfo()->custid(), QStringLiteral("10001"));
    EXPECT_EQ(user->userInfo()->loginOrNot(), 1);
    EXPECT_TRUE(user->userInfo()->email().isNull());
    // An empty object still yields a PXUserLogin, only without userInfo.
    auto bare = std::dynamic_pointer_cast<PXUserLogin>(service.assembledModel(PXJson::parse("{}"), PXUserService::LoginKind));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->userInfo());

    // Kind numbers mapped to record classes. 2 and 3 share PXUserSignup, 9 and 10 share
    // PXUserLogin, 15 and 16 share PXAlipayToken, and 11 and 14 give a plain PXModel. 12 is not
    // listed.
    const struct {
        int kind;
        const char *className;
    } kinds[] = {{1, "PXUserLogout"},   {2, "PXUserSignup"},   {3, "PXUserSignup"},       {4, "PXUserVerify"},
                 {5, "PXCustInfo"},     {6, "PXMypeloraInfo"}, {7, "PXCaptcha"},          {8, "PXCMSmessage"},
                 {9, "PXUserLogin"},    {10, "PXUserLogin"},   {11, "PXModel"},           {13, "PXUserFindPassword"},
                 {14, "PXModel"},       {15, "PXAlipayToken"}, {16, "PXAlipayToken"}};
    // Every kind gets the same body, so only the kind picks the class.
    for (const auto &k : kinds)
        EXPECT_EQ(service.assembledModel(PXJson::parse(R"({"captcha_key":"k"})"), k.kind)->className(),
                  QString::fromLatin1(k.className))
            << k.kind;
    auto captcha = std::dynamic_pointer_cast<PXCaptcha>(
        service.assembledModel(PXJson::parse(R"({"captcha_url":"http://x/c.png","captcha_key":"k"})"), 7));
    EXPECT_EQ(captcha->captcha_key(), QStringLiteral("k"));

    // The second msg_data entry has no unread_count but still counts, giving two entries. The
    // number 3 comes back as the string "3".
    auto counts = std::dynamic_pointer_cast<PXCMSmessage>(service.assembledModel(
        PXJson::parse(R"({"msg_data_count":"2","msg_data":[{"link_url":"a://","unread_count":3},{"link_url":"b://"}]})"), 8));
    ASSERT_EQ(counts->unread().size(), 2);
    EXPECT_EQ(counts->unread().at(0)->unread_count(), QStringLiteral("3"));
    EXPECT_EQ(counts->msg_data_count(), QStringLiteral("2"));
    // An empty answer gives an empty unread list, not a missing one.
    EXPECT_TRUE(std::dynamic_pointer_cast<PXCMSmessage>(service.assembledModel(PXJson::parse("{}"), 8))->unread().isEmpty());
}
