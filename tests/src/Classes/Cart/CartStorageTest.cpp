// The storage's grouping of a cart answer, the groups' checked states and the requests they
// send, against the local mall.

#include "CartTestSupport.h"
#include "Classes/Cart/NewCart/Common/PXCartCollectGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartDisableCheckGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartShopGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Common/PXShopCoupon.h"

namespace {

// Feeds cart answers built with cartAnswer and cartLineJson to PXCartStorage::parser and checks
// how the storage groups the lines into collect promotions, shops and the unavailable group: their
// order, nesting, checked states and total. Lines and subgroups point to their parents, and
// setting a check or removing sends cart_check_item, cart_uncheck_item or cart_remove_item to the
// local mall, which the tests await with waitForRequests and read back with lastParam. Recomputing
// a group from its children sends nothing. The two helpers reduce the storage's groups and a list
// of lines to their ids, so a whole ordering compares in one expectation.
QStringList cartGroupIds(const PXCartStorage &storage)
{
    QStringList ids;
    for (const auto &g : storage.data())
        ids << g->groupId();
    return ids;
}

// Lines are compared by their cart item ids, the same ids the requests carry.
QStringList cartLineIds(const QList<std::shared_ptr<PXCartProduct>> &lines)
{
    QStringList ids;
    for (const auto &l : lines)
        ids << l->cart_product_item_id();
    return ids;
}

// Extra JSON for cartLineJson that puts a line into promotion 225 with id 8812, the group
// "225_8812_c".
const char *const kCartCollect225 = R"("collect_promotion":{"promotion_id":"8812","promotion_type":225,"promotion_name":"套装","max_limit_buy":"3"})";
// The same promotion on an unchecked line.
const char *const kCartCollect225Unchecked = R"("is_checked":"0","collect_promotion":{"promotion_id":"8812","promotion_type":225})";
// Type 206, an N-package, whose lines are checked and removed together.
const char *const kCartCollect206 = R"("collect_promotion":{"promotion_id":"5503","promotion_type":206,"promotion_name":"2件59元"})";

} // namespace

class CartStorageTest : public CartTest
{
};

TEST_F(CartStorageTest, GroupsComeLatestFirstWithTheUnavailableGroupLast)
{
    PXCartStorage storage;
    storage.parser(cartAnswer({cartLineJson("1", "1", "2026-12-01 10:00:00"),
                               cartLineJson("2", "2", "2026-12-01 10:05:00", kCartCollect225),
                               cartLineJson("3", "1", "2026-12-01 10:02:00"),
                               cartLineJson("4", "2", "2026-12-01 11:00:00", R"("allow_check":"0")"),
                               cartLineJson("5", "0", "2026-12-01 09:00:00", kCartCollect225),
                               cartLineJson("6", "0", "2026-12-01 08:00:00", R"("is_ebook":"1")")}));
    // The later "allow_check" key of line 4 overrides the builder's.
    EXPECT_EQ(cartGroupIds(storage), (QStringList{"225_8812_c", "1_s", "disableCheckGroup"}));
    // The answer's total of 12.30, in cents.
    EXPECT_EQ(storage.totalPriceCents(), 1230);
    const auto &collect = storage.data().at(0);
    EXPECT_EQ(cartLineIds(collect->products()), (QStringList{"2", "5"}));   // answer order
    ASSERT_EQ(collect->subgroups().size(), 2);
    // Inside the collect group each shop gets a subgroup, latest first: shop 2 (10:05) before shop
    // 0 (09:00).
    EXPECT_EQ(collect->subgroups().at(0)->groupId(), QStringLiteral("2_s"));
    EXPECT_EQ(collect->subgroups().at(1)->groupId(), QStringLiteral("0_s"));
    EXPECT_EQ(collect->subgroups().at(1)->parent(), collect.get());
    // A line's parent is its shop subgroup, not the collect group.
    EXPECT_EQ(collect->products().at(0)->parent(), collect->subgroups().at(0).get());
    EXPECT_TRUE(collect->products().at(0)->isPackageProduct());
    // Shop groups order their lines latest first, unlike the collect group.
    EXPECT_EQ(cartLineIds(storage.data().at(1)->products()), (QStringList{"3", "1"}));
    const auto &unavailable = storage.data().at(2);
    EXPECT_TRUE(unavailable->isDisableCheckGroup());
    // One subgroup for each shop of the two unavailable lines.
    EXPECT_EQ(unavailable->subgroups().size(), 2);
    // The checked e-book counts among the selected lines although it cannot be bought here.
    EXPECT_EQ(cartLineIds(storage.selectedProducts()), (QStringList{"2", "5", "3", "1", "6"}));
    EXPECT_EQ(cartLineIds(storage.allProducts()).size(), 6);
}

TEST_F(CartStorageTest, GroupKindsAndIds)
{
    // Collect group ids are the type, the promotion id and "_c"; type 206 is an N-package, 226 a
    // package, and a type 3 gift promotion neither, with type 0.
    PXCartCollectGroup n(QStringLiteral("5503"), QStringLiteral("206"), QString());
    PXCartCollectGroup p(QStringLiteral("1"), QStringLiteral("226"), QString());
    PXCartCollectGroup gift(QStringLiteral("2"), QStringLiteral("3"), QString());
    EXPECT_EQ(n.groupId(), QStringLiteral("206_5503_c"));
    EXPECT_TRUE(n.isNPackage());
    EXPECT_FALSE(n.isPackage());
    EXPECT_TRUE(p.isPackage());
    EXPECT_FALSE(gift.isPackage() || gift.isNPackage());
    EXPECT_EQ(gift.type(), 0);
    struct Case {
        const char *shop;
        bool pelora;
    } shops[] = {{"0", true}, {"12", false}, {" 0", true}};
    for (const Case &c : shops) {
        PXCartShopGroup g(QString::fromLatin1(c.shop), QString());
        EXPECT_EQ(g.isPelora(), c.pelora) << c.shop;
        EXPECT_EQ(g.type(), 1);
        EXPECT_EQ(g.collectType(), QStringLiteral("-1"));
    }
    // Shop group ids are the shop id and "_s"; the unavailable group is type 2.
    EXPECT_EQ(PXCartShopGroup(QStringLiteral("7"), QString()).groupId(), QStringLiteral("7_s"));
    EXPECT_EQ(PXCartDisableCheckGroup(QStringLiteral("disableCheckGroup"), QString()).type(), 2);
}

TEST_F(CartStorageTest, RecomputeNeverSendsAndFollowsTheChildren)
{
    PXCartStorage storage;
    storage.parser(cartAnswer({cartLineJson("1", "0", "2026-12-01 10:00:00"),
                               cartLineJson("2", "0", "2026-12-01 10:01:00", R"("is_checked":"0")"),
                               cartLineJson("3", "7", "2026-12-01 10:02:00", kCartCollect225),
                               cartLineJson("4", "0", "2026-12-01 10:03:00", kCartCollect225Unchecked)}));
    ASSERT_EQ(storage.data().size(), 2);
    const auto &collect = storage.data().at(0);
    const auto &shop = storage.data().at(1);
    EXPECT_FALSE(shop->isChecked());       // one of two lines unchecked
    ASSERT_EQ(collect->subgroups().size(), 2);
    EXPECT_FALSE(collect->subgroups().at(0)->isChecked());   // shop 0, the latest
    EXPECT_TRUE(collect->subgroups().at(1)->isChecked());
    EXPECT_FALSE(collect->isChecked());
    // A bare group with no lines counts as checked after reverseCheck.
    PXCartGroup empty(QStringLiteral("x"), QString());
    empty.reverseCheck();
    EXPECT_TRUE(empty.isChecked());        // no lines: checked
    // Flipping these states changes them locally only: 100 ms later no check or uncheck request
    // has reached the server.
    shop->reverseCheck();
    collect->subgroups().at(1)->reverseCheck();
    pxRunLoopFor(100);
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_check_item")), 0);
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_uncheck_item")), 0);
}

TEST_F(CartStorageTest, CheckingAGroupSendsItsLinesAndItself)
{
    PXCartStorage storage;
    storage.parser(cartAnswer({cartLineJson("11", "0", "2026-12-01 10:00:00", R"("is_checked":"0")"),
                               cartLineJson("12", "0", "2026-12-01 10:01:00", R"("is_checked":"0")"),
                               cartLineJson("13", "0", "2026-12-01 10:02:00", R"("is_checked":"0")")}));
    ASSERT_EQ(storage.data().size(), 1);
    // Every answer reloads the storage from the server's own cart: keep the parsed group.
    const auto group = storage.data().at(0);
    const int before = server->requestCount(QStringLiteral("cart_check_item"));
    // Checking the group sends one request per line and one for the group itself, four in all.
    group->setIsChecked(true);
    ASSERT_TRUE(waitForRequests("cart_check_item", before + 4));
    // The group's request lists its lines latest first, each followed by a comma, with no batch
    // ids.
    EXPECT_EQ(lastParam("cart_check_item", "item_ids"), QStringLiteral("13,12,11,"));
    EXPECT_EQ(lastParam("cart_check_item", "batch_ids"), QString());
    // The same state again still sends the group's request (the lines already agree).
    group->setIsChecked(true);
    ASSERT_TRUE(waitForRequests("cart_check_item", before + 5));
    // Removal names the same lines joined without a trailing comma.
    group->removeSelf();
    ASSERT_TRUE(waitForRequests("cart_remove_item", 1));
    EXPECT_EQ(lastParam("cart_remove_item", "item_ids"), QStringLiteral("13,12,11"));
}

TEST_F(CartStorageTest, NPackageLinesAreCheckedAndRemovedTogether)
{
    PXCartStorage storage;
    storage.parser(cartAnswer({cartLineJson("21", "0", "2026-12-01 10:00:00", kCartCollect206),
                               cartLineJson("22", "0", "2026-12-01 10:01:00", kCartCollect206),
                               cartLineJson("23", "0", "2026-12-01 10:02:00")}));
    const auto collect = storage.data().at(1);
    const auto single = storage.data().at(0);
    ASSERT_EQ(collect->groupId(), QStringLiteral("206_5503_c"));
    // Unchecking one N-package line unchecks both of its lines in one request.
    collect->products().at(0)->setIsChecked(false);
    ASSERT_TRUE(waitForRequests("cart_uncheck_item", 1));
    EXPECT_EQ(lastParam("cart_uncheck_item", "item_ids"), QStringLiteral("21,22,"));
    EXPECT_TRUE(collect->products().at(1)->isChecked());   // the reload shows the others
    // A plain line goes alone, without a trailing comma.
    single->products().at(0)->setIsChecked(false);
    ASSERT_TRUE(waitForRequests("cart_uncheck_item", 2));
    EXPECT_EQ(lastParam("cart_uncheck_item", "item_ids"), QStringLiteral("23"));
    // Removing either N-package line removes both.
    collect->products().at(1)->removeSelf();
    ASSERT_TRUE(waitForRequests("cart_remove_item", 1));
    EXPECT_EQ(lastParam("cart_remove_item", "item_ids"), QStringLiteral("21,22"));
}

TEST_F(CartStorageTest, ShowThemeNullKeepsAndCouponsReachShopsAndSubgroups)
{
    PXCartStorage storage;
    storage.parser(cartAnswer({cartLineJson("1", "15", "2026-12-01 10:05:00"), cartLineJson("2", "5", "2026-12-01 10:00:00"),
                               cartLineJson("3", "7", "2026-12-01 09:00:00", kCartCollect225),
                               cartLineJson("4", "7", "2026-12-01 08:00:00")},
                              R"("show_head_tail":true)"));
    // show_head_tail true turns the cart theme on, and the storage asks for the coupons of its
    // shops.
    EXPECT_TRUE(storage.isShowCartTheme());
    ASSERT_TRUE(waitForRequests("get_coupon_list_by_shopid", 1));
    // The groups run shop 15, shop 5, the collect group of shop 7, then shop 7; each shop is named
    // once, in that order, each followed by a comma.
    EXPECT_EQ(lastParam("get_coupon_list_by_shopid", "shopids"), QStringLiteral("15,5,7,"));
    // The sample coupons are for shops 0 and 7: the collect subgroup of shop 7 and shop 7's group.
    const auto shop7 = std::dynamic_pointer_cast<PXCartShopGroup>(storage.data().at(3));
    const auto sub7 = storage.data().at(2)->subgroups().at(0);
    ASSERT_TRUE(shop7);
    ASSERT_TRUE(pxRunLoopUntil([&] { return shop7->shopCoupon() && sub7->shopCoupon(); }));
    EXPECT_EQ(shop7->shopCoupon()->shopName(), QStringLiteral("青瓷坊旗舰店"));
    // Shop 15 gets no coupon.
    EXPECT_EQ(std::dynamic_pointer_cast<PXCartShopGroup>(storage.data().at(0))->shopCoupon(), nullptr);

    // A null show_head_tail keeps the earlier theme, while the empty answer clears the groups.
    storage.parser(cartAnswer({}, R"("show_head_tail":null)"));
    EXPECT_TRUE(storage.isShowCartTheme());
    EXPECT_TRUE(storage.data().isEmpty());
    // An error answer turns the theme off and empties the lines.
    storage.parser(PXJson::parse("{\"errorCode\":3}"));
    EXPECT_FALSE(storage.isShowCartTheme());
    EXPECT_TRUE(storage.products().isEmpty());
}
