// The security screens' rules as tables: password strength and typing, the wait text of a sent
// code, the contact masks and patterns, the way lists with their default choice, and the rows of
// the security centre.

#include "Classes/Login/SecurityViewController.h"
#include "Classes/Login/UIButton+PXVerifyTypeSelectButton.h"
#include "Classes/Login/VerifySelectViewController.h"
#include "Classes/MyPelora/MySelfPelo/Security/IdentityVerifViewController.h"
#include "Classes/MyPelora/MySelfPelo/Security/SecurityStyle.h"
#include "support/PXTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace SecurityStyle;

// Each case checks two readings of one password: the word from passwordStrengthText and the meter
// text and colour from strengthLook.
TEST(SecurityRulesTest, StrengthWordAndMeter)
{
    // The kinds of character decide the word. Letters only, digits only (even twenty of them) or
    // symbols only give 弱, letters with digits give 中, and all three give 强. The meter follows the
    // word except for length: "ab1" has the word 中 but the meter shows 太短 in (172, 0, 51).
    struct Case {
        QString text;
        QString word;       // "" for none
        QString meter;
        QColor color;
    } cases[] = {
        {QString(), QString(), QString(), QColor(200, 200, 200)},
        {QStringLiteral("ab1"), QStringLiteral("中"), QStringLiteral("太短"), QColor(172, 0, 51)},
        {QStringLiteral("abcdef"), QStringLiteral("弱"), QStringLiteral("弱"), QColor(180, 240, 160)},
        {QStringLiteral("123456"), QStringLiteral("弱"), QStringLiteral("弱"), QColor(180, 240, 160)},
        {QStringLiteral("abc123"), QStringLiteral("中"), QStringLiteral("中"), QColor(120, 200, 100)},
        {QStringLiteral("!@#$%^&"), QStringLiteral("弱"), QStringLiteral("弱"), QColor(180, 240, 160)},
        {QStringLiteral("ab12!?"), QStringLiteral("强"), QStringLiteral("强"), QColor(0, 170, 10)},
        // A non-ASCII character: no word, the dark green of "anything else".
        {QStringLiteral("abc123密码"), QString(), QString(), QColor(0, 170, 10)},
        {QStringLiteral("12345678901234567890"), QStringLiteral("弱"), QStringLiteral("弱"), QColor(180, 240, 160)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // value_or turns "no word" into the empty string, so both outcomes fit one table column.
        EXPECT_EQ(passwordStrengthText(c.text).value_or(QString()), c.word);
        const StrengthLook look = strengthLook(c.text);
        EXPECT_EQ(look.text, c.meter);
        EXPECT_EQ(look.color, c.color);
    }
}

// acceptsPasswordEdit judges an edit, given as location, replaced length and replacement text,
// against the current text. It sets warned only when a space is involved.
TEST(SecurityRulesTest, PasswordTypingRule)
{
    // The cap is 20 characters. Nineteen plus one is accepted and twenty plus one is refused
    // without a warning. Replacing 2 of 20 characters with 2 keeps the length at 20 and is
    // accepted.
    const QString nineteen(19, QLatin1Char('a'));
    struct Case {
        const char *name;
        QString current;
        int location;
        int length;
        QString replacement;
        bool accepted;
        bool spaceWarning;
    } cases[] = {
        {"a letter", QStringLiteral("abc"), 3, 0, QStringLiteral("d"), true, false},
        {"a space", QStringLiteral("abc"), 3, 0, QStringLiteral(" "), false, true},
        {"pasted text holding a space", QStringLiteral(""), 0, 0, QStringLiteral("ab cd"), false, true},
        {"the 20th character", nineteen, 19, 0, QStringLiteral("b"), true, false},
        {"the 21st character", nineteen + QLatin1Char('b'), 20, 0, QStringLiteral("c"), false, false},
        {"replacing within 20", nineteen + QLatin1Char('b'), 0, 2, QStringLiteral("xy"), true, false},
        {"deleting", QStringLiteral("abc"), 2, 1, QString(), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool warned = false;
        EXPECT_EQ(acceptsPasswordEdit(c.current, c.location, c.length, c.replacement, &warned), c.accepted);
        EXPECT_EQ(warned, c.spaceWarning);
    }
}

// From 60 seconds up, the text gives minutes and seconds and keeps a zero second: 119 is 1分59秒 and
// 60 is 1分0秒. Below 60 it gives seconds only.
TEST(SecurityRulesTest, WaitTextOfTheTwoMinutes)
{
    const QList<std::pair<int, QString>> cases{
        {119, QStringLiteral("1分59秒后重新获取")}, {61, QStringLiteral("1分1秒后重新获取")},
        {60, QStringLiteral("1分0秒后重新获取")},   {59, QStringLiteral("59秒后重新获取")},
        {1, QStringLiteral("1秒后重新获取")},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(waitText(seconds), text) << seconds;
}

TEST(SecurityRulesTest, MasksAndPatterns)
{
    // An 11-digit mobile keeps its first 3 and last 4 digits around ****. A 7-digit one keeps only
    // the first 3, and a 6-digit one only its first 2. "12" and empty text give **** alone.
    const QList<std::pair<QString, QString>> mobiles{
        {QStringLiteral("13800138000"), QStringLiteral("138****8000")},
        {QStringLiteral("1380013"), QStringLiteral("138****")},
        // Shorter than the rule: never read past the number, show less than half of it.
        {QStringLiteral("138001"), QStringLiteral("13****")},
        {QStringLiteral("12"), QStringLiteral("****")},
        {QString(), QStringLiteral("****")},
    };
    for (const auto &[mobile, masked] : mobiles)
        EXPECT_EQ(VerifySelectViewController::encryptionMobile(mobile), masked) << mobile.toStdString();

    // The domain is always kept and the local part decides the mask. Eight or six characters keep
    // the first 3 and last 2 (abcdefgh gives abc***gh). Four or three keep the first 2, two keep
    // none, and an empty local part leaves the text unchanged.
    const QList<std::pair<QString, QString>> emails{
        {QStringLiteral("abcdefgh@example.com"), QStringLiteral("abc***gh@example.com")},
        {QStringLiteral("abcdef@example.com"), QStringLiteral("abc***ef@example.com")},
        {QStringLiteral("abcd@example.com"), QStringLiteral("ab***@example.com")},
        {QStringLiteral("abc@x.cn"), QStringLiteral("ab***@x.cn")},
        {QStringLiteral("ab@x.cn"), QStringLiteral("***@x.cn")},
        {QStringLiteral("@x.cn"), QStringLiteral("@x.cn")},
    };
    for (const auto &[email, masked] : emails)
        EXPECT_EQ(VerifySelectViewController::encryptionEmail(email), masked) << email.toStdString();

    // The mobile pattern stays as the mall has always had it, "|" in the class included.
    struct PatternCase {
        QString text;
        bool mobile;
        bool email;
    } patterns[] = {
        {QStringLiteral("13800138000"), true, false}, {QStringLiteral("18912345678"), true, false},
        {QStringLiteral("1|123456789"), true, false}, {QStringLiteral("16912345678"), false, false},
        {QStringLiteral("17912345678"), false, false}, {QStringLiteral("19912345678"), false, false},
        {QStringLiteral("1380013800"), false, false}, {QStringLiteral(" 13800138000"), false, false},
        {QStringLiteral("020-88886666"), false, false}, {QStringLiteral("wang@example.com"), false, true},
        {QStringLiteral("a.b+c@mail.example.cn"), false, true}, {QStringLiteral("a@b"), false, false},
    };
    // isMobile accepts 11 characters starting 13 or 18, and the "|" case. It refuses 16, 17 and 19
    // starts, ten digits, a leading space and a landline. isEmail needs a dot in the domain, so
    // a@b is refused.
    for (const PatternCase &c : patterns) {
        EXPECT_EQ(isMobile(c.text), c.mobile) << c.text.toStdString();
        EXPECT_EQ(isEmail(c.text), c.email) << c.text.toStdString();
    }
}

// A button carries the way it stands for; each button its own, an unset one the empty text.
TEST(SecurityRulesTest, ButtonsCarryTheirVerifyWay)
{
    UIButton mobile;
    UIButton email;
    EXPECT_EQ(PXVerifyTypeSelectButton::selectVerifyType(&mobile), QString());
    PXVerifyTypeSelectButton::setSelectVerifyType(&mobile, QStringLiteral("13800138000"));
    PXVerifyTypeSelectButton::setSelectVerifyType(&email, QStringLiteral("wang@example.com"));
    EXPECT_EQ(PXVerifyTypeSelectButton::selectVerifyType(&mobile), QStringLiteral("13800138000"));
    EXPECT_EQ(PXVerifyTypeSelectButton::selectVerifyType(&email), QStringLiteral("wang@example.com"));
    PXVerifyTypeSelectButton::setSelectVerifyType(&mobile, QString());
    EXPECT_EQ(PXVerifyTypeSelectButton::selectVerifyType(&mobile), QString());
}

// wayGroups builds titled groups in a fixed order: bound phone, order phones, e-mail, then an
// untitled payment-password group only when the switch is on. defaultWay chooses separately: the
// mobile first, then the e-mail before the first order phone.
TEST(SecurityRulesTest, WayGroupsAndTheDefaultWay)
{
    struct Case {
        const char *name;
        const char *answer;
        bool switchOn;
        QStringList titles;
        QString defaultWay;
    } cases[] = {
        {"everything, switch on",
         R"({"mobile_phone":"13800138000","order_tels":["13612345678","020-88886666"],"email":"a@b.cn"})", true,
         {QStringLiteral("通过绑定的手机号验证"), QStringLiteral("通过历史订单手机号验证"), QStringLiteral("通过注册邮箱验证"),
          QString()},
         QStringLiteral("13800138000")},
        {"e-mail before order phones", R"({"mobile_phone":"","order_tels":["13612345678"],"email":"a@b.cn"})", false,
         {QStringLiteral("通过历史订单手机号验证"), QStringLiteral("通过注册邮箱验证")}, QStringLiteral("a@b.cn")},
        {"a number as the mobile", R"({"mobile_phone":13800138000,"order_tels":null,"email":null})", false,
         {QStringLiteral("通过绑定的手机号验证")}, QStringLiteral("13800138000")},
        {"only order phones", R"({"order_tels":["020-88886666"]})", false,
         {QStringLiteral("通过历史订单手机号验证")}, QStringLiteral("020-88886666")},
        {"empty order phones add no group", R"({"mobile_phone":"","order_tels":[],"email":""})", false, {}, QString()},
        {"the payment way alone is never the default", R"({"order_tels":[]})", true, {QString()}, QString()},
        {"nothing, switch off", R"({})", false, {}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PXJson answer = PXJson::parse(c.answer);
        // A mobile given as a JSON number is read like a string. Null values, empty strings and an
        // empty order_tels list add no group.
        const QVariantList groups = IdentityVerifViewController::wayGroups(answer, c.switchOn);
        QStringList titles;
        for (const QVariant &g : groups)
            titles << g.toMap().value(QStringLiteral("title")).toString();
        EXPECT_EQ(titles, c.titles);
        // With the switch on, the payment group comes last and its value list holds only
        // kPaymentPasswordWay. Every switch-on case has at least one group, so last() is valid.
        if (c.switchOn) {
            const QVariantMap last = groups.last().toMap();
            EXPECT_EQ(last.value(QStringLiteral("value")).toList(), QVariantList{kPaymentPasswordWay});
        }
        EXPECT_EQ(IdentityVerifViewController::defaultWay(answer), c.defaultWay);
        // When there is no default, the result must be a null QString and not merely an empty one.
        EXPECT_TRUE(IdentityVerifViewController::defaultWay(answer).isNull() == c.defaultWay.isNull());
    }
    // The way button's title: masked contacts, anything else as it is.
    EXPECT_EQ(IdentityVerifViewController::wayButtonTitle(QStringLiteral("13800138000")), QStringLiteral("手机 [138****8000]"));
    // The e-mail is masked as in the table above: the four-letter local part wang keeps 2 and
    // becomes wa***.
    EXPECT_EQ(IdentityVerifViewController::wayButtonTitle(QStringLiteral("wang@example.com")),
              QStringLiteral("邮箱 [wa***@example.com]"));
    // A landline matches neither pattern and is shown unmasked; empty text stays empty.
    EXPECT_EQ(IdentityVerifViewController::wayButtonTitle(QStringLiteral("020-88886666")), QStringLiteral("020-88886666"));
    EXPECT_EQ(IdentityVerifViewController::wayButtonTitle(QString()), QString());
}

TEST(SecurityRulesTest, SecurityCentreRows)
{
    // A payment password swaps the single set row for the modify and recover pair. A bound phone
    // changes the first row from enabling to modifying. An outside sign-in drops the
    // login-password row.
    struct Case {
        const char *name;
        bool payment;
        bool outside;
        QString phone;
        QStringList rows;   // "title|kind y height"
    } cases[] = {
        {"no payment password, no phone", false, false, QString(),
         {QStringLiteral("开启手机绑定|2 50 55"), QStringLiteral("设置支付密码|2 125 55"), QStringLiteral("修改登录密码|2 200 55")}},
        {"payment password set", true, false, QStringLiteral("13800138000"),
         {QStringLiteral("修改手机绑定|2 50 55"), QStringLiteral("修改支付密码|1 125 40"), QStringLiteral("找回支付密码|1 165 40"),
          QStringLiteral("修改登录密码|2 225 55")}},
        {"outside sign-in with a payment password", true, true, QString(),
         {QStringLiteral("开启手机绑定|2 50 55"), QStringLiteral("修改支付密码|1 125 40"), QStringLiteral("找回支付密码|1 165 40")}},
        {"outside sign-in without one", false, true, QString(),
         {QStringLiteral("开启手机绑定|2 50 55"), QStringLiteral("设置支付密码|2 125 55")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList rows;
        // Rows start at y 50. A two-line row is 55 high with 20 before the next, as in 50, 125,
        // 200. The two one-line payment rows are 40 high and touch, at 125 and 165, with a 20 gap
        // before 225.
        for (const auto &row : SecurityViewController::rowsFor(c.payment, c.outside, c.phone))
            rows << QStringLiteral("%1|%2 %3 %4").arg(row.title).arg(row.twoLine ? 2 : 1).arg(row.y).arg(row.height);
        EXPECT_EQ(rows, c.rows);
    }
    // With a phone, the first row's description shows it masked as in the mobile table. Without
    // one, it is a general note.
    const auto rows = SecurityViewController::rowsFor(false, false, QStringLiteral("13800138000"));
    EXPECT_EQ(rows.first().description, QStringLiteral("您目前绑定的手机号为：138****8000"));
    EXPECT_EQ(SecurityViewController::rowsFor(false, false, QString()).first().description,
              QStringLiteral("绑定后，可提高账户安全，帮助找回密码，接收账户余额变动提醒等。"));
}

} // namespace
