// The security requests as the client sends them, answered by the local mall's security actions:
// proofs are checked, codes are used up by the step that acts on them, passwords never ride in
// an address.

#include "Classes/Login/PXCaptchaLoader.h"
#include "MallAccountActions.h"
#include "MallSecurityActions.h"
#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "src/PXEngine/MallEngineTest.h"
#include "support/PXUITestHarness.h"

#include <gtest/gtest.h>

namespace {

const QString kSecurityShopper = QStringLiteral("10003");   // phone 13900139000, wang@example.com
const QString kSecurityPhone = QStringLiteral("13900139000");

class SecurityServiceTest : public MallEngineTest
{
protected:
    void SetUp() override
    {
        MallEngineTest::SetUp();
        PXUserInfo::sharedUserInfo()->setTokenId(store()->openSession(kUdid, kSecurityShopper));
    }
    MallAccountStore *store() const { return MallAccountStore::of(server.get()); }

    // Runs one operation and returns its error code (0 on success, -99 when nothing came back).
    qint64 run(const std::function<void(PXUserService &)> &operation)
    {
        QObject owner;
        qint64 code = -99;
        bool done = false;
        auto service = std::make_shared<PXUserService>(&owner, [&](const PXModelPtr &m) {
            code = m && m->hasError() ? m->errorCode() : 0;
            done = true;
        });
        operation(*service);
        pxui::runUntil([&] { return done; }, 8000);
        service->releaseService();
        return code;
    }
    // A GET of `action` with `params` in the address, as no client of ours sends it.
    qint64 rawGet(const QString &action, const QString &params)
    {
        QObject owner;
        auto service = std::make_shared<PXUserService>(&owner, PXServiceAction());
        qint64 code = -99;
        bool done = false;
        PXHTTPClient *client = PXHTTPClient::sharedClient();
        client->start(client->getRequestWithPath(service->actionUrl(action, params)), [&](const PXHTTPClient::Result &r) {
            code = PXJson::parse(r.body)["errorCode"].integerValue();
            done = true;
        });
        pxui::runUntil([&] { return done; }, 8000);
        return code;
    }
    QString sendCodeTo(const QString &mobile)
    {
        EXPECT_EQ(run([&](PXUserService &s) { s.sendSMSverifyCode(mobile, QStringLiteral("0")); }), 0);
        return store()->sentCode(mobile);
    }
};

TEST_F(SecurityServiceTest, CheckedCodeProvesTheNewPaymentPasswordOnce)
{
    // Codes go only to the shopper's own phones (an order phone counts).
    EXPECT_EQ(run([](PXUserService &s) { s.sendSMSverifyCode(QStringLiteral("13800138000"), QStringLiteral("0")); }), 1003);
    EXPECT_FALSE(sendCodeTo(QStringLiteral("13600136000")).isEmpty());
    const QString code = sendCodeTo(kSecurityPhone);
    EXPECT_EQ(run([&](PXUserService &s) { s.checkSMSVerifyCode(QStringLiteral("999999"), kSecurityPhone, {}, {}); }), 1004);
    EXPECT_EQ(run([&](PXUserService &s) { s.checkSMSVerifyCode(code, kSecurityPhone, {}, {}); }), 0);
    // The check leaves the code alive for the step that acts on it; that step uses it up.
    EXPECT_EQ(run([&](PXUserService &s) { s.setPaymentPasswordByMobile(QStringLiteral("pay 12"), kSecurityPhone, code); }), 1002);
    EXPECT_EQ(run([&](PXUserService &s) { s.setPaymentPasswordByMobile(QStringLiteral("pay&12+"), kSecurityPhone, code); }), 0);
    EXPECT_TRUE(mallCheckPaymentPassword(*server, kSecurityShopper, QStringLiteral("pay&12+")));
    EXPECT_EQ(run([&](PXUserService &s) { s.setPaymentPasswordByMobile(QStringLiteral("other1"), kSecurityPhone, code); }), 1004);
    store()->clearFailures(mallSecurityCaptchaName(kSecurityShopper));
    EXPECT_EQ(run([](PXUserService &s) { s.checkIfSetPaymentPassword(); }), 0);
    EXPECT_EQ(run([](PXUserService &s) { s.checkPaymentPassword(QStringLiteral("pay&12+"), {}, {}); }), 0);
    // After two wrong proofs the mall wants an image captcha.
    EXPECT_EQ(run([](PXUserService &s) { s.checkPaymentPassword(QStringLiteral("nope"), {}, {}); }), 1004);
    EXPECT_EQ(run([](PXUserService &s) { s.checkPaymentPassword(QStringLiteral("nope"), {}, {}); }), 1004);
    EXPECT_EQ(run([](PXUserService &s) { s.checkPaymentPassword(QStringLiteral("pay&12+"), {}, {}); }), 111);
}

TEST_F(SecurityServiceTest, PasswordsInAnAddressAreRefused)
{
    mallSetPaymentPassword(*server, kSecurityShopper, QStringLiteral("pay123"));
    const QString code = sendCodeTo(kSecurityPhone);
    EXPECT_EQ(rawGet(QStringLiteral("set_payment_password"),
                     QStringLiteral("&mobile=%1&vcode=%2&password=abc123").arg(kSecurityPhone, code)),
              1002);
    EXPECT_EQ(rawGet(QStringLiteral("change_payment_password"), QStringLiteral("&old_password=pay123&new_password=abc123")),
              1002);
    EXPECT_EQ(rawGet(QStringLiteral("check_payment_password"), QStringLiteral("&payment_password=pay123")), 1002);
    EXPECT_TRUE(mallCheckPaymentPassword(*server, kSecurityShopper, QStringLiteral("pay123")));
    EXPECT_EQ(run([](PXUserService &s) {
                  s.changePaymentPasswordWithOldPassword(QStringLiteral("pay123"), QStringLiteral("new 12"));
              }),
              1002);
    EXPECT_EQ(run([](PXUserService &s) {
                  s.changePaymentPasswordWithOldPassword(QStringLiteral("pay123"), QStringLiteral("new123"));
              }),
              0);
    EXPECT_TRUE(mallCheckPaymentPassword(*server, kSecurityShopper, QStringLiteral("new123")));
}

TEST_F(SecurityServiceTest, BindingNeedsTheNewNumbersCodeAndAProof)
{
    mallSetPaymentPassword(*server, kSecurityShopper, QStringLiteral("pay123"));
    const QString fresh = QStringLiteral("13522223333");
    EXPECT_EQ(run([&](PXUserService &s) { s.sendSMSverifyCode(QStringLiteral("13800138000"), QStringLiteral("1")); }), 1003);
    EXPECT_EQ(run([&](PXUserService &s) { s.sendSMSverifyCode(fresh, QStringLiteral("1")); }), 0);
    const QString newCode = store()->sentCode(fresh);
    struct Case {
        const char *name;
        std::function<void(PXUserService &)> bind;
        qint64 code;
    } cases[] = {
        {"no proof for an account with contacts", [&](PXUserService &s) { s.bindMobile(fresh, newCode, {}, {}); }, 1002},
        {"wrong code of the new number",
         [&](PXUserService &s) { s.bindMobileByPaymentPassword(fresh, QStringLiteral("000000"), {}, {}, QStringLiteral("pay123")); },
         1004},
        {"a mobile proof with a wrong code",
         [&](PXUserService &s) { s.bindMobileByVMobile(fresh, newCode, {}, {}, kSecurityPhone, QStringLiteral("1")); }, 1004},
        {"the payment password", [&](PXUserService &s) { s.bindMobileByPaymentPassword(fresh, newCode, {}, {}, QStringLiteral("pay123")); },
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store()->clearFailures(mallSecurityCaptchaName(kSecurityShopper));
        EXPECT_EQ(run(c.bind), c.code);
    }
    EXPECT_EQ(store()->profileField(kSecurityShopper, QStringLiteral("phone")), fresh);
    // The code of the new number is used up.
    EXPECT_TRUE(store()->sentCode(fresh).isEmpty());
}

TEST_F(SecurityServiceTest, CaptchaPicturesOnlyFromTheWebAndTheNewestWins)
{
    const QString key = store()->newCaptcha();
    const QString url = server->baseUrl() + QStringLiteral("/images/captcha/") + key + QStringLiteral(".png");
    PXCaptchaLoader loader;
    // A local file is never read: a null picture at once.
    int local = 0;
    loader.load(QStringLiteral("file:///etc/hostname"), [&](const UIImage &picture) {
        ++local;
        EXPECT_TRUE(picture.isNull());
    });
    EXPECT_EQ(local, 1);
    EXPECT_FALSE(loader.isLoading());
    // Two loads in a row: only the newer one is shown, drawn at the pixels asked for.
    int first = 0;
    UIImage second;
    loader.load(url, [&](const UIImage &) { ++first; });
    loader.load(url, [&](const UIImage &picture) { second = picture; }, QSize(180, 70), 2.0);
    ASSERT_TRUE(pxui::runUntil([&] { return !second.isNull(); }, 8000));
    pxui::runFor(200);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second.pixmap().size(), QSize(180, 70));
    EXPECT_EQ(second.size(), QSizeF(90, 35));
    // Bytes that are no picture arrive as a null image.
    bool done = false;
    loader.load(server->baseUrl() + QStringLiteral("/images/captcha/unknown.png"), [&](const UIImage &picture) {
        done = true;
        EXPECT_TRUE(picture.isNull());
    });
    EXPECT_TRUE(pxui::runUntil([&] { return done; }, 8000));
}

} // namespace
