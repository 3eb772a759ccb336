// The rules of the registration and retrieval screens, as tables: the mobile and account
// patterns, the enabling rules, the password checks, the other-way groups and the resend wait
// tick by tick.

#include "Classes/Login/PXCodeCountdown.h"
#include "Classes/Login/PXFindByOtherWayVC.h"
#include "Classes/Login/PXFindPasswordVC.h"
#include "Classes/Login/PXRegisterVC.h"
#include "Classes/Login/PXSetPasswordVC.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

#include <gtest/gtest.h>

TEST(AccountRulesTest, RegistrationNumberPatternKeptAsTheMallHasIt)
{
    const struct {
        const char *number;
        bool ok;
    } cases[] = {
        {"13800138000", true},  {"14912345678", true},  {"15012345678", true}, {"18612345678", true},
        {"1|123456789", true},  // the "|" inside the class is a character of it
        {"12812345678", false}, {"17012345678", false}, {"1380013800", false}, {"138001380001", false},
        {"2380013800a", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PXRegisterVC::isMobileNumber(QString::fromUtf8(c.number)), c.ok) << c.number;
}

TEST(AccountRulesTest, RegistrationButtonRule)
{
    const struct {
        QString phone;
        bool captchaNeeded;
        QString captcha;
        bool accepted;
        bool enabled;
    } cases[] = {
        {"1", false, "", true, true},           {"", false, "", true, false},
        {" ", false, "", true, true},           // not trimmed: the pattern check follows on tap
        {"138", true, "abc", true, false},      {"138", true, "abcd", true, true},
        {"138", false, "", false, false},       {"138", true, "abcd", false, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PXRegisterVC::canGoNext(c.phone, c.captchaNeeded, c.captcha, c.accepted), c.enabled)
            << c.phone.toStdString() << "/" << c.captcha.toStdString() << "/" << c.accepted;
}

TEST(AccountRulesTest, PasswordChecksInOrder)
{
    const QString space = QStringLiteral("密码不能包含空格，请重新输入");
    const QString empty = QStringLiteral("密码为空，请输入密码");
    const QString length = QStringLiteral("密码需要为6-20个英文字母或数字");
    const struct {
        QString password;
        QString problem;
    } cases[] = {
        {"abcdef", ""},
        {"abcdefghijklmnopqrst", ""},
        {"abcde", length},
        {"abcdefghijklmnopqrstu", length},
        {"", empty},
        {"a b", space},                                    // the space check comes first
        {"abcdefghij klmnopqrstuvwxyz", space},
        {QStringLiteral("密码密码密码"), ""},                // no character rule on the device
        {QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"), ""},  // 3 emoji = 6 UTF-16 units
    };
    for (const auto &c : cases)
        EXPECT_EQ(PXSetPasswordVC::passwordProblem(c.password), c.problem) << c.password.toStdString();
}

TEST(AccountRulesTest, RetrievalAccountPatternsAndButtonRule)
{
    const struct {
        const char *text;
        bool ok;
    } cases[] = {
        {"13912345678", true},  {"15012345678", true},   {"15412345678", false}, {"17012345678", false},
        {"1391234567", false},  {"a.b@example.com", true}, {"a@example.info", true}, {"a@example.museum", false},
        {" 13912345678", false}, {"a@b", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PXFindPasswordVC::isAccountText(QString::fromUtf8(c.text)), c.ok) << c.text;

    EXPECT_TRUE(PXFindPasswordVC::canGoNext(QStringLiteral(" 139 "), false, QString()));
    EXPECT_FALSE(PXFindPasswordVC::canGoNext(QStringLiteral(" \n"), false, QString()));
    EXPECT_FALSE(PXFindPasswordVC::canGoNext(QStringLiteral("139"), true, QStringLiteral(" abc ")));
    EXPECT_TRUE(PXFindPasswordVC::canGoNext(QStringLiteral("139"), true, QStringLiteral("abcd")));
}

TEST(AccountRulesTest, OtherWayGroupsFromTheAnswer)
{
    const auto groups = [](const char *json, const char *account) {
        QStringList out;
        for (const AcccountMode &mode : PXFindByOtherWayVC::groupsOf(PXJson::parse(QByteArray(json)), QString::fromUtf8(account))) {
            QStringList rows;
            for (const AcccountData &row : mode.data)
                rows << (row.isSelect ? QStringLiteral("*") : QString()) + row.account;
            out << mode.type + QLatin1Char(':') + rows.join(QLatin1Char(','));
        }
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(groups(R"({"mobile":"139","email":"a@b.cn","order_tels":["137","136"]})", "139"),
              QStringLiteral("mobile:*139 email:a@b.cn order_tels:137,136"));
    EXPECT_EQ(groups(R"({"mobile":"139","email":"a@b.cn","order_tels":["139"]})", "a@b.cn"),
              QStringLiteral("mobile:139 email:*a@b.cn order_tels:139"));
    EXPECT_EQ(groups(R"({"mobile":"","email":null,"order_tels":[]})", "x"), QString());
    EXPECT_EQ(groups(R"({"order_tels":"137"})", "x"), QString());
    EXPECT_EQ(groups(R"([1,2])", "x"), QString());
}

// The wait, second by second: 59 down to 1 shown, the 60th tick ends it; pause keeps the count;
// where the first tick of a start or a resume comes.
TEST(AccountRulesTest, ResendWaitTickByTick)
{
    PXCodeCountdown::setManualTicks(true);
    PXCodeCountdown wait(60, nullptr);
    QList<int> shown;
    int finished = 0;
    wait.onTick = [&](int left) { shown << left; };
    wait.onFinished = [&] { ++finished; };
    wait.start();
    EXPECT_TRUE(wait.isRunning());
    for (int i = 0; i < 59; ++i)
        wait.tick();
    ASSERT_EQ(shown.size(), 59);
    EXPECT_EQ(shown.first(), 59);
    EXPECT_EQ(shown.last(), 1);
    EXPECT_EQ(finished, 0);
    wait.tick();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(wait.step(), 60);
    EXPECT_FALSE(wait.isRunning());

    wait.start();
    wait.tick();
    wait.tick();
    wait.pause();
    EXPECT_EQ(wait.step(), 58);
    wait.resume();
    wait.tick();
    EXPECT_EQ(shown.last(), 57);
    wait.stop();
    EXPECT_EQ(wait.step(), 60);
    EXPECT_FALSE(wait.isRunning());

    // The security screens' 120-second wait: the send's own tick comes inside the call; shown
    // again, identity verification waits a second for the next one, phone binding ticks at once.
    PXCodeCountdown longWait(120, nullptr);
    QList<int> longShown;
    longWait.onTick = [&](int left) { longShown << left; };
    longWait.start(PXCodeCountdown::FirstTick::Now);
    EXPECT_EQ(longShown, QList<int>{119});
    longWait.pause();
    longWait.resume(PXCodeCountdown::FirstTick::AfterASecond);
    EXPECT_TRUE(longWait.isRunning());
    EXPECT_EQ(longShown.size(), 1);
    longWait.pause();
    longWait.resume(PXCodeCountdown::FirstTick::Now);
    EXPECT_EQ(longShown.last(), 118);
    PXCodeCountdown::setManualTicks(false);
}

// The codes of registration and retrieval never reach a debug line.
TEST(AccountRulesTest, CodesAreRedactedInLoggedAddresses)
{
    EXPECT_EQ(PXOldService::redactedForLog(QStringLiteral(
                  "http://h/i.php?action=reg_in_quickly_v2&mobile=13800138000&verify=123456&step=3&captcha_code=AB12")),
              QStringLiteral("http://h/i.php?action=reg_in_quickly_v2&mobile=13800138000&verify=***&step=3&captcha_code=AB12"));
    EXPECT_EQ(PXOldService::redactedForLog(QStringLiteral("http://h/i.php?action=x&vcode=654321&new_vcode=1&stepvcode=2")),
              QStringLiteral("http://h/i.php?action=x&vcode=***&new_vcode=***&stepvcode=2"));
}
