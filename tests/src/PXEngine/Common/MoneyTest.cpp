#include "PXEngine/Common/PXMoney.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <string>

TEST(Money, TextsReadAsCentsWithinTheRangeOnly)
{
    const struct {
        const char *text;
        PXMoneyRead read;
        qint64 cents;
    } cases[] = {
        {"59.00", PXMoneyRead::Amount, 5900},
        {" -3.5 ", PXMoneyRead::Amount, -350},
        {"+1", PXMoneyRead::Amount, 100},
        {".5", PXMoneyRead::Amount, 50},
        {"59.", PXMoneyRead::Amount, 5900},
        {"1e2", PXMoneyRead::Amount, 10000},
        {"1.5E-1", PXMoneyRead::Amount, 15},
        {"0.005", PXMoneyRead::Amount, 1},
        {"0.0049", PXMoneyRead::Amount, 0},
        {"-0", PXMoneyRead::Amount, 0},
        {"000000000000000000000000012.30", PXMoneyRead::Amount, 1230},
        // The largest and smallest amounts that fit, and the first beyond each.
        {"92233720368547758.07", PXMoneyRead::Amount, 9223372036854775807LL},
        {"-92233720368547758.07", PXMoneyRead::Amount, -9223372036854775807LL},
        {"92233720368547758.08", PXMoneyRead::OutOfRange, 0},
        {"-92233720368547758.08", PXMoneyRead::OutOfRange, 0},
        {"92233720368547758.065", PXMoneyRead::Amount, 9223372036854775807LL},
        {"92233720368547758.075", PXMoneyRead::OutOfRange, 0}, // rounds up past the end
        {"99999999999999999999999.99", PXMoneyRead::OutOfRange, 0},
        {"1e17", PXMoneyRead::OutOfRange, 0},
        {"1e99999999999", PXMoneyRead::OutOfRange, 0},
        {"1e-99999999999", PXMoneyRead::Amount, 0},
        {"", PXMoneyRead::NoAmount, 0},
        {"(null)", PXMoneyRead::NoAmount, 0},
        {"12abc", PXMoneyRead::NoAmount, 0},
        {"-", PXMoneyRead::NoAmount, 0},
        {".", PXMoneyRead::NoAmount, 0},
        {"1e", PXMoneyRead::NoAmount, 0},
        {"inf", PXMoneyRead::NoAmount, 0},
        {"¥12", PXMoneyRead::NoAmount, 0},
    };
    for (const auto &c : cases) {
        qint64 cents = -1;
        EXPECT_EQ(pxMoneyCents(QString::fromUtf8(c.text), &cents), c.read) << c.text;
        EXPECT_EQ(cents, c.cents) << c.text;
    }
    qint64 cents = 0;
    EXPECT_EQ(pxMoneyCents(u"3.456", &cents, PXMoneyRounding::Truncate), PXMoneyRead::Amount);
    EXPECT_EQ(cents, 345);
}

// Where the mall's text is read as a number, the amount it starts with counts and the rest is
// ignored; a text that starts with no number is no amount, an amount beyond the range stays out.
TEST(Money, LeadingAmountsAreReadAsTheNumberATextStartsWith)
{
    const struct {
        const char *text;
        PXMoneyRead read;
        qint64 cents;
    } cases[] = {
        {"59元", PXMoneyRead::Amount, 5900},
        {"  12abc", PXMoneyRead::Amount, 1200},
        {"9.9 起", PXMoneyRead::Amount, 990},
        {"-3.5元", PXMoneyRead::Amount, -350},
        {"1e2abc", PXMoneyRead::Amount, 10000},
        {"1e", PXMoneyRead::Amount, 100},
        {"1e+", PXMoneyRead::Amount, 100},
        {"2.5.3", PXMoneyRead::Amount, 250},
        {".5元", PXMoneyRead::Amount, 50},
        {"59.00", PXMoneyRead::Amount, 5900},
        {"92233720368547758.07元", PXMoneyRead::Amount, 9223372036854775807LL},
        {"92233720368547758.08元", PXMoneyRead::OutOfRange, 0},
        {"1e30元", PXMoneyRead::OutOfRange, 0},
        {"abc", PXMoneyRead::NoAmount, 0},
        {"¥12", PXMoneyRead::NoAmount, 0},
        {"(null)", PXMoneyRead::NoAmount, 0},
        {"", PXMoneyRead::NoAmount, 0},
        {"-", PXMoneyRead::NoAmount, 0},
        {".元", PXMoneyRead::NoAmount, 0},
        {"e5", PXMoneyRead::NoAmount, 0},
    };
    for (const auto &c : cases) {
        qint64 cents = -1;
        EXPECT_EQ(pxMoneyLeadingCents(QString::fromUtf8(c.text), &cents), c.read) << c.text;
        EXPECT_EQ(cents, c.cents) << c.text;
    }
    qint64 cents = 0;
    EXPECT_EQ(pxMoneyLeadingCents(u"3.456元", &cents, PXMoneyRounding::Truncate), PXMoneyRead::Amount);
    EXPECT_EQ(cents, 345);
}

TEST(Money, SumsProductsAndTextsNeverWrap)
{
    qint64 r = -1;
    EXPECT_TRUE(pxMoneyAdd(kPXMoneyMaxCents - 1, 1, &r));
    EXPECT_EQ(r, kPXMoneyMaxCents);
    EXPECT_FALSE(pxMoneyAdd(kPXMoneyMaxCents, 1, &r));
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(pxMoneyAdd(-kPXMoneyMaxCents, -1, &r)) << "the one below the range is out too";
    EXPECT_TRUE(pxMoneyTimes(5900, 3, &r));
    EXPECT_EQ(r, 17700);
    EXPECT_FALSE(pxMoneyTimes(kPXMoneyMaxCents / 2 + 1, 2, &r));
    EXPECT_FALSE(pxMoneyTimes(-kPXMoneyMaxCents, 2, &r));
    EXPECT_EQ(pxMoneyText(-5), QStringLiteral("-0.05"));
    EXPECT_EQ(pxMoneyText(std::numeric_limits<qint64>::min()), QStringLiteral("-92233720368547758.08"));
    EXPECT_EQ(pxMoneyText(kPXMoneyMaxCents), QStringLiteral("92233720368547758.07"));
}

// Prices shown on any screen: an amount from 0 up within the range, or no price at all (the
// screen says so instead of showing 0.00).
TEST(Money, PricesAreAmountsFromZeroUpOrNone)
{
    const struct {
        const char *text;
        const char *shown;
    } cases[] = {
        {"59", "59.00"}, {"9.9", "9.90"}, {"0", "0.00"}, {"0.285", "0.29"}, {"92233720368547758.07", "92233720368547758.07"},
        {"abc", "暂无报价"}, {"", "暂无报价"}, {"(null)", "暂无报价"}, {"-0.01", "暂无报价"}, {"-158.00", "暂无报价"},
        {"92233720368547758.08", "暂无报价"}, {"1e30", "暂无报价"}, {"59元", "59.00"}, {"12abc", "12.00"},
        {"¥12", "暂无报价"}, {"-5元", "暂无报价"}, {"1e30元", "暂无报价"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(pxPriceText(text), QString::fromUtf8(c.shown)) << c.text;
        EXPECT_EQ(pxPriceCents(text).has_value(), pxPriceText(text) != pxPriceUnavailableText()) << c.text;
        // A label's sign goes with an amount only: what is no price shows the wording alone.
        const QString shown = pxPriceShown(text, u"￥");
        EXPECT_EQ(shown, pxPriceCents(text) ? QStringLiteral("￥") + QString::fromUtf8(c.shown) : pxPriceUnavailableText())
            << c.text;
    }
}

// The screens that show the mall's own digits: a price or a range of two prices keeps its text,
// anything else is no price, also with a tile's padding.
TEST(Money, PricesAsSentKeepTheirDigitsOrSayUnavailable)
{
    const struct {
        const char *text;
        const char *range; // pxPriceRangeAsSent with "¥ "
    } cases[] = {
        {"59.5", "¥ 59.5"}, {"0", "¥ 0"}, {"59.00~99.00", "¥ 59.00~99.00"}, {"59~abc", "暂无报价"},
        {"-1~5", "暂无报价"}, {"1~2~3", "暂无报价"}, {"~", "暂无报价"}, {"abc", "暂无报价"}, {"", "暂无报价"},
        // The digits stay as sent, also what follows the amount.
        {"59元", "¥ 59元"}, {"59元~99元", "¥ 59元~99元"}, {"¥59", "暂无报价"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(pxPriceRangeAsSent(text, u"¥ "), QString::fromUtf8(c.range)) << c.text;
        EXPECT_EQ(pxPriceAsSentPadded(text, u" ¥"), pxPriceCents(text) ? QStringLiteral(" ¥") + text + QLatin1Char(' ') : pxPriceUnavailableText())
            << c.text;
    }
}

TEST(Money, AnswersWithAnAmountBeyondTheRangeAreRefused)
{
    const struct {
        const char *answer;
        bool fits;
    } cases[] = {
        {R"({"products":[{"vip_price":"59.00","price":"99999999999999999999999.99"}]})", false},
        {R"({"price":{"total":"92233720368547758.08"}})", false},
        {R"({"price":{"total":1e15,"vip":59.5}})", true},
        {R"({"order":{"payable":1e300}})", false},
        {R"({"list":[{"coupon_money":"-92233720368547758.08"}]})", false},
        {R"({"user_pxmoney":18446744073709551615})", false},
        {R"({"OrderAmount":"12.00","cust_cash":"0"})", true},
        {R"({"cust_cash":"1e20"})", false},
        // Ids, names, counts and texts are no money, even inside a money member.
        {R"({"money_id":"123456789012345678901234","price":{"product_id":"99999999999999999999"}})", true},
        {R"({"show_price_name":"item_mobile_exclusive_price","price_desc":"约 1e30 元"})", true},
        {R"({"total_num":"99999999999999999999","product_count":"99999999999999999999"})", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pxMoneyAnswerFits(boost::json::parse(c.answer)), c.fits) << c.answer;

    // A very deep answer is walked without recursion.
    std::string deep = R"({"price":)";
    for (int i = 0; i < 5000; ++i)
        deep += '[';
    deep += R"("1e40")";
    for (int i = 0; i < 5000; ++i)
        deep += ']';
    deep += '}';
    boost::json::parse_options options;
    options.max_depth = 10000;
    EXPECT_FALSE(pxMoneyAnswerFits(boost::json::parse(deep, {}, options)));
}
