// The money texts and the end-date order of the coupon and gift-card screens.

#include "Classes/MyPelora/GiftCard/CouponDetailViewController.h"
#include "Classes/MyPelora/GiftCard/GiftCardStyle.h"
#include "Classes/MyPelora/GiftCard/GiftCardViewController.h"
#include "Classes/MyPelora/GiftCard/MyPrCardViewController.h"

#include <gtest/gtest.h>

TEST(GiftCardRules, DetailBalanceShowsZeroOnlyForNoMoneyAtAll)
{
    const struct {
        const char *remain;
        const char *shown;
    } cases[] = {
        {"￥0.00", "￥0"},          {"￥0", "￥0"},           {"¥0.00", "￥0"},
        {"0.00", "￥0"},           {"￥0.001", "￥0"},       // below a cent is no money
        {"￥25.50", "￥25.50"},     {"￥0.50", "￥0.50"},     {"￥0.01", "￥0.01"},
        {"￥100", "￥100"},         {"10.00", "10.00"},      // no sign: nothing is dropped
        {"￥", "￥0"},              {"", ""},                // the bare sign: nothing left, as in the list
        {"￥-0.00", "￥0"},         {"￥.50", "￥.50"},       {"￥59元", "￥59元"},
        // No amount is no balance: the unavailable wording, as in the list, never ￥0.
        {"免费", "暂无报价"},      {"￥-5", "暂无报价"},    {"abc", "暂无报价"},      {"￥1e30", "暂无报价"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GiftCardStyle::giftCardBalanceText(QString::fromUtf8(c.remain)), QString::fromUtf8(c.shown)) << c.remain;
    EXPECT_TRUE(GiftCardStyle::giftCardBalanceText(QString()).isNull());
}

TEST(GiftCardRules, ListAndTopAmounts)
{
    const struct {
        const char *money;
        const char *shown;
    } columns[] = {{"￥", "¥ 0"},          {"￥0", "￥0"},          {"10.00", "10.00"},     {"", ""},
                   {"￥62.50", "￥62.50"}, {"59元", "59元"},        {"-10.00", "暂无报价"}, {"￥-5", "暂无报价"},
                   {"abc", "暂无报价"},    {"1e30", "暂无报价"}};
    for (const auto &c : columns) {
        const QString money = QString::fromUtf8(c.money);
        EXPECT_EQ(GiftCardStyle::balanceColumnText(money), QString::fromUtf8(c.shown)) << c.money;
        // A face value reads the same way, except that a bare sign is no "¥ 0" there.
        if (money != GiftCardStyle::kBareYuanSign) {
            EXPECT_EQ(GiftCardStyle::faceColumnText(money), QString::fromUtf8(c.shown)) << c.money;
        }
    }

    const struct {
        const char *answer;   // the answer's "sum_remain_value" member
        const char *shown;
    } sums[] = {{R"({"s":"120.00"})", "¥ 120.00"}, {R"({"s":"￥"})", "¥ 0"},       {R"({"s":""})", ""},
                {R"({"s":null})", ""},             {R"({})", ""},                 {R"({"s":12.5})", "¥ 12.5"},
                {R"({"s":"12元"})", "¥ 12元"},     {R"({"s":"-5"})", "暂无报价"}, {R"({"s":"abc"})", "暂无报价"}};
    for (const auto &c : sums)
        EXPECT_EQ(MyPrCardViewController::amountText(PXJson::parse(c.answer)["s"]), QString::fromUtf8(c.shown)) << c.answer;
}

TEST(GiftCardRules, EndDateKeyAndUsableFlags)
{
    const struct {
        const char *validDate;
        qint64 key;
    } keys[] = {{"2015-01-01至2016-01-31", 20160131}, {"2015-01-01 2015-12-31", 20151231},
                {"2023-12-31", 20231231},             {"", 0},
                {"2015-01-01至", 0}};
    for (const auto &k : keys)
        EXPECT_EQ(GiftCardViewController::endDateKey(QString::fromUtf8(k.validDate)), k.key) << k.validDate;

    const struct {
        const char *flag;
        bool usable;
    } flags[] = {{"可用", true}, {"即将到期", true}, {"已使用", false}, {"已过期", false}, {"0", false}, {"", false}};
    for (const auto &f : flags) {
        PXYBCouponItem coupon;
        coupon.setFlag(QString::fromUtf8(f.flag));
        EXPECT_EQ(GiftCardViewController::isUsable(coupon), f.usable) << f.flag;
    }
    EXPECT_FALSE(GiftCardViewController::isUsable(PXYBCouponItem()));

    // A usable flag on a coupon worth a negative or unreadable amount does not make it usable;
    // a balance of the bare sign (nothing left) or no balance at all does not stop it.
    const struct {
        const char *face, *money;
        bool usable;
    } amounts[] = {{"10.00", "10.00", true}, {"10.00", "￥", true},    {"", "", true},          {"￥10", "59元", true},
                   {"-10.00", "10.00", false}, {"10.00", "-10.00", false}, {"abc", "10.00", false}, {"10.00", "1e30", false}};
    for (const auto &a : amounts) {
        PXYBCouponItem coupon;
        coupon.setFlag(QStringLiteral("可用"));
        coupon.setFace_value(QString::fromUtf8(a.face));
        coupon.setMoney(QString::fromUtf8(a.money));
        EXPECT_EQ(GiftCardViewController::isUsable(coupon), a.usable) << a.face << " " << a.money;
    }
}

// The coupon detail panel reads a coupon's face value and balance as the list's columns read
// them, in its own "¥%@" form: the bare sign as a balance is nothing left in both.
TEST(GiftCardRules, CouponDetailAmountsAgreeWithTheList)
{
    const struct {
        const char *amount;
        const char *column;  // the list's balance column
        const char *balance; // the detail's balance row
        const char *face;    // the detail's face value row
    } cases[] = {
        {"￥", "¥ 0", "¥0", "暂无报价"},           {"10.00", "10.00", "¥10.00", "¥10.00"},
        {"￥62.50", "￥62.50", "¥62.50", "¥62.50"}, {"¥8", "¥8", "¥8", "¥8"},
        {"59元", "59元", "¥59元", "¥59元"},        {"0", "0", "¥0", "¥0"},
        {"-10.00", "暂无报价", "暂无报价", "暂无报价"}, {"￥-5", "暂无报价", "暂无报价", "暂无报价"},
        {"abc", "暂无报价", "暂无报价", "暂无报价"},    {"1e30", "暂无报价", "暂无报价", "暂无报价"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        const QString amount = QString::fromUtf8(c.amount);
        EXPECT_EQ(GiftCardStyle::balanceColumnText(amount), QString::fromUtf8(c.column));
        auto coupon = std::make_shared<PXYBCouponItem>();
        coupon->setFace_value(amount);
        coupon->setMoney(amount);
        CouponDetailViewController detail;
        detail.setCouponitem(coupon);
        detail.updateView();
        EXPECT_EQ(detail.listArray().value(1), QString::fromUtf8(c.face));
        EXPECT_EQ(detail.listArray().value(2), QString::fromUtf8(c.balance));
    }
    // A coupon without a balance shows no figure for it.
    CouponDetailViewController bare;
    bare.setCouponitem(std::make_shared<PXYBCouponItem>());
    bare.updateView();
    EXPECT_EQ(bare.listArray().value(2), QStringLiteral("暂无报价"));
}

// A gift card's face value in the detail panel reads as the list's face column reads it.
TEST(GiftCardRules, GiftCardDetailFaceValueAgreesWithTheList)
{
    for (const char *face : {"￥50.00", "50", "abc", "-5", ""}) {
        SCOPED_TRACE(face);
        auto card = std::make_shared<PXYBCardGift>();
        card->setFace_value(QString::fromUtf8(face));
        CouponDetailViewController detail;
        detail.setCardgift(card);
        detail.updateView();
        EXPECT_EQ(detail.listArray().value(1), GiftCardStyle::faceColumnText(QString::fromUtf8(face)));
    }
}
