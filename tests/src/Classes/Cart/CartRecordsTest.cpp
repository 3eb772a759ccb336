// Cart lines, prices, promotions, coupons and limits as the cart answer builds them.

#include "Classes/Cart/NewCart/Common/PXCartCountEditMaxLimit.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartProductPrice.h"
#include "Classes/Cart/NewCart/Common/PXCartPromotionGift.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"
#include "Classes/Cart/NewCart/Common/PXShopCoupon.h"
#include "Classes/Cart/NewCart/Common/PXShopCouponItem.h"
#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "support/PXTestSupport.h"

#include <gtest/gtest.h>

namespace {

PXJson cartRecordJson(const char *text)
{
    return PXJson::parse(QByteArray(text));
}

} // namespace

// A non-zero member price wins. Otherwise, a mobile price that is positive and below pelora_price
// is used. Otherwise pelora_price is used. "(null)" and "0" count as no price.
TEST(CartRecords, DisplayPriceFollowsMobileAndMemberPrices)
{
    struct Case {
        const char *pelora, *mobile, *vip, *expected;
    } cases[] = {
        {"59.00", "55.00", "", "55.00"},        // a lower mobile price
        {"59.00", "55.00", "57.00", "57.00"},   // a member price wins whatever the others are
        {"59.00", "0", "", "59.00"},
        {"59.00", "60.00", "", "59.00"},        // a higher mobile price is ignored
        {"59.00", "(null)", "0", "59.00"},
        {"9.90", "9.89", "", "9.89"},           // compared exactly, in cents
    };
    for (const Case &c : cases) {
        PXCartProductPrice price(PXJson::object({{"pelora_price", PXJson::fromString(QString::fromLatin1(c.pelora))},
                                                 {"mobile_exclusive_price", PXJson::fromString(QString::fromLatin1(c.mobile))},
                                                 {"vip_price", PXJson::fromString(QString::fromLatin1(c.vip))}}));
        EXPECT_EQ(price.displayPrice(), QString::fromLatin1(c.expected)) << c.pelora << " " << c.mobile << " " << c.vip;
    }
    // The chosen member price in cents: 57.00 becomes 5700.
    EXPECT_EQ(PXCartProductPrice(cartRecordJson(R"({"pelora_price":"59.00","vip_price":"57.00"})")).displayPriceCents(), 5700);
}

// A line is disabled when allow_check is "0", when it is an ebook, or when it cannot be read (no
// product_id, a low_price that is not a number, or a negative count). attr joins the catalog's
// attribute values with "/", and a catalog that is not an array gives "".
TEST(CartRecords, LineDerivedFields)
{
    struct Case {
        const char *json;
        bool disabled;
        const char *attr;
    } cases[] = {
        {R"({"product_id":"1","allow_check":"1","is_ebook":"1","catalog":[{"attribute_value":"红"},{"attribute_value":"XL"}]})", true, "红/XL"},
        {R"({"product_id":"1","allow_check":"0","is_ebook":"0","catalog":[]})", true, ""},
        {R"({"product_id":"1","allow_check":"1","is_ebook":"0","catalog":"red"})", false, ""},
        {R"({"product_id":1,"allow_check":1})", false, ""},
        // Lines the cart cannot read are unavailable whatever the server allows.
        {R"({"allow_check":"1","catalog":[]})", true, ""},
        {R"({"product_id":"1","allow_check":"1","low_price":"abc"})", true, ""},
        {R"({"product_id":"1","allow_check":"1","product_count":"-1"})", true, ""},
    };
    for (const Case &c : cases) {
        PXCartProduct line(cartRecordJson(c.json));
        EXPECT_EQ(line.isDisableCheck(), c.disabled) << c.json;
        EXPECT_EQ(line.attr(), QString::fromUtf8(c.attr)) << c.json;
    }
    PXCartProduct line(cartRecordJson(R"({"product_id":"1","product_count":"3","is_checked":"1","add_cart_date":"2026-12-01 10:00:00"})"));
    EXPECT_EQ(line.count(), 3u);
    EXPECT_TRUE(line.isChecked());
    EXPECT_EQ(line.addedDate(), QStringLiteral("2026-12-01 10:00:00"));
    // Without a price object, price() is null, and with no promotions the list is empty.
    EXPECT_EQ(line.price(), nullptr);
    EXPECT_TRUE(line.promotions().isEmpty());
}

TEST(CartRecords, LayoutKindAndMobileMark)
{
    PXCartProduct line(cartRecordJson(R"({"have_mobile_price":"1","single_promotions":[
        {"promotion_type":3,"promotion_id":"31","gifts":[{"gift_id":"1","is_selected":"0"},{"gift_id":"2","is_selected":"1"}]},
        {"promotion_type":30,"promotion_id":"32","gifts":[]}]})"));
    EXPECT_EQ(line.productUIComponents(), 30u);   // 2 + 4 + 8 + 16
    EXPECT_TRUE(line.hasSelectedGift());
    // have_mobile_price adds a promotion of type "-1", which brings the count to three.
    ASSERT_NE(line.promotion(QStringLiteral("-1")), nullptr);
    EXPECT_EQ(line.promotion(QStringLiteral("-1"))->promotion_type(), QStringLiteral("-1"));
    EXPECT_EQ(line.promotions().size(), 3);

    PXCartProduct plain(cartRecordJson(R"({"single_promotions":[{"promotion_type":28,"gifts":[{"is_selected":"0"}]}]})"));
    // A type-28 promotion alone gives 6, and a line with no promotions gives 2.
    EXPECT_EQ(plain.productUIComponents(), 6u);
    EXPECT_FALSE(plain.hasSelectedGift());
    EXPECT_EQ(PXCartProduct(cartRecordJson("{}")).productUIComponents(), 2u);
}

TEST(CartRecords, PromotionKeepsOneGiftChosen)
{
    PXCartProduct line(cartRecordJson(R"({"single_promotions":[{"promotion_type":3,"gifts":[
        {"gift_id":"1","is_selected":"1"},{"gift_id":"2","is_selected":"0"},{"gift_id":"3","is_selected":"0"}]}]})"));
    PXPromotion *p = line.promotion(QStringLiteral("3"));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->gifts().size(), 3);
    EXPECT_FALSE(p->isDeselectedAllGift());
    // Selecting one gift clears the others.
    p->gifts().at(1)->setIsSelected(true);
    EXPECT_FALSE(p->gifts().at(0)->isSelected());
    EXPECT_TRUE(p->gifts().at(1)->isSelected());
    // The deselect-all flag clears every gift, and selecting any gift afterwards clears the flag
    // again.
    p->setIsDeselectedAllGift(true);
    for (PXCartPromotionGift *g : p->gifts())
        EXPECT_FALSE(g->isSelected());
    p->gifts().at(2)->setIsSelected(true);
    EXPECT_FALSE(p->isDeselectedAllGift());
    // The answer's state stays with the record; a copy starts again from the answer.
    EXPECT_TRUE(p->hasSelectedGift());
    ASSERT_EQ(p->selectedGifts().size(), 1);
    // The copy is rebuilt from the answer, so gift 0 is selected and gift 2 is not, whatever
    // changed later. Its product still points at the same line.
    const auto copy = p->copy();
    EXPECT_TRUE(copy->gifts().at(0)->isSelected());
    EXPECT_FALSE(copy->gifts().at(2)->isSelected());
    EXPECT_EQ(copy->product(), &line);
}

TEST(CartRecords, CouponItemsLargestFirstThenEndingFirst)
{
    // Items are sorted by money, largest first, and ties by the earlier endTime: b (50), then c
    // (20, ending first), then a.
    PXShopCoupon coupon(cartRecordJson(R"({"shop_id":7,"itemList":[
        {"money":"20","applyId":"a","endTime":"2016-05-01 00:00:00"},
        {"money":"50","applyId":"b","endTime":"2016-06-01 00:00:00"},
        {"money":"20","applyId":"c","endTime":"2016-04-01 00:00:00","isReceived":1}]})"));
    ASSERT_EQ(coupon.items().size(), 3);
    EXPECT_EQ(coupon.items().at(0)->applyId(), QStringLiteral("b"));
    EXPECT_EQ(coupon.items().at(1)->applyId(), QStringLiteral("c"));
    EXPECT_EQ(coupon.items().at(2)->applyId(), QStringLiteral("a"));
    EXPECT_TRUE(coupon.items().at(1)->isReceived());
    EXPECT_FALSE(coupon.items().at(2)->isReceived());
    EXPECT_EQ(coupon.items().at(0)->money(), 50);

    // An itemList that is a single object is read as one item, and an unreadable endTime gives an
    // invalid date.
    PXShopCoupon single(cartRecordJson(R"({"shop_id":0,"itemList":{"money":"10","applyId":"x","endTime":"bad"}})"));
    ASSERT_EQ(single.items().size(), 1);
    EXPECT_FALSE(single.items().at(0)->endDate().isValid());
}

TEST(CartRecords, LimitLookupNamesTheLargestBrokenLimit)
{
    // Limits of 10 (stock) and 5 (package).
    const QList<std::shared_ptr<PXCartCountEditMaxLimit>> limits{PXCartCountEditMaxLimit::maxLimit(10, QStringLiteral("stock")),
                                                                 PXCartCountEditMaxLimit::maxLimit(5, QStringLiteral("package"))};
    struct Case {
        quint64 quantity;
        const char *sp, *reach;
    } cases[] = {{5, nullptr, "package"}, {6, "package", "package"}, {7, "package", "package"},
                 {10, "package", "stock"}, {11, "stock", "stock"}, {12, "stock", "stock"}, {1, nullptr, nullptr}};
    for (const Case &c : cases) {
        EXPECT_EQ(PXCartCountEditMaxLimit::sp_compara(c.quantity, limits), c.sp ? QString::fromLatin1(c.sp) : QString()) << c.quantity;
        EXPECT_EQ(PXCartCountEditMaxLimit::compara(c.quantity, limits), c.reach ? QString::fromLatin1(c.reach) : QString()) << c.quantity;
    }
}

TEST(CartRecords, MoneyTextsAndFlagsAsTheServerWritesThem)
{
    const struct {
        const char *text;
        qint64 cents;
    } money[] = {{"59.00", 5900}, {"59", 5900}, {"59.5", 5950}, {" 0.01 ", 1}, {"-3.50", -350}, {"59.", 5900},
                 {"0.005", 1}, {"1e2", 10000}, {".5", 50}, {"", 0}, {"(null)", 0}, {"abc", 0}, {"1299.99", 129999}};
    for (const auto &c : money)
        EXPECT_EQ(cartCents(QString::fromLatin1(c.text)), c.cents) << c.text;
    const struct {
        const char *text;
        bool on;
    } flags[] = {{"1", true}, {"0", false}, {"", false}, {"7", true}, {"true", true}, {"TRUE", true}, {"yes", true},
                 {"false", false}, {"0.5", true}, {"0.0", false}, {" 1 ", true}, {"a", false}, {"10", true}};
    for (const auto &c : flags)
        EXPECT_EQ(cartFlag(QString::fromLatin1(c.text)), c.on) << c.text;
}
