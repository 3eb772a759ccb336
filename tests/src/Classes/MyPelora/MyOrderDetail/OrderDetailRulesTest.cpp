// The order detail's rules on small fixtures: where each section starts, the points note, the
// action bar by status, the re-buy text, the gift block, the route timeline and the logistics
// step texts.

#include "Classes/MyPelora/MyOrderDetail/GiftListView.h"
#include "Classes/MyPelora/MyOrderDetail/MyOrderDetailViewController.h"
#include "Classes/MyPelora/MyOrderDetail/PXOrderRouteView.h"
#include "Classes/MyPelora/MyOrderDetail/ShopProductView.h"
#include "Classes/MyPelora/MyOrderExpress/ExprOrderListView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXEngine/OldService/PXExpressService/PXExpressService.h"
#include "PXEngine/OldService/PXOrderService/OrderDetailInfo.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "support/PXTestSupport.h"


namespace {

using Action = MyOrderDetailViewController::Action;

// Builds an order detail the way the order service assembles a get_order answer, with no request
// sent: the JSON is parsed and handed to assembledModel as OrderDetailKind. The cast is null if
// the service returns another model, and the lines below dereference it, so every fixture must
// assemble into an OrderDetailInfo.
std::shared_ptr<OrderDetailInfo> detailOf(const QByteArray &json)
{
    PXOrderService service(nullptr, PXServiceAction());
    auto detail = std::dynamic_pointer_cast<OrderDetailInfo>(
        service.assembledModel(PXJson::parse(json), PXOrderService::OrderDetailKind));
    detail->setDictOriginalData(PXJson::parse(json));   // as the engine keeps the answer
    return detail;
}

// A plain product with quantity 1, a price and no gift list. In the section tests it is one
// product row, 121 high.
const QByteArray kProduct = R"({"product_id":"11","product_name":"茶","Quantity":"1","bargin_price":"9.90"})";
// Of its five gifts, only g1 and g2 have a usable id. The gifts whose id is "0", a blank or absent
// are left out, so usableGifts returns two, as GiftBlockKeepsUsableGiftsInProductOrder checks.
// Quantity 3 shows as the row text "3件".
const QByteArray kGiftProduct = R"({"product_id":"22","product_name":"杯","Quantity":"3","bargin_price":"5.00",
  "gift_list":[{"gift_product_id":"g1","gift_product_name":"勺"},{"gift_product_id":"0","gift_product_name":"x"},
               {"gift_product_id":" ","gift_product_name":"y"},{"gift_product_name":"z"},
               {"gift_product_id":"g2","gift_product_name":"盖"}]})";
// Two route steps, and only the first has a non-empty time, so the timeline has one timed step
// followed by an untimed one.
const QByteArray kRoute = R"([{"desc":"提交订单","time_point":"2026-12-01"},{"desc":"出库","time_point":""}])";

// Splices raw JSON. `products` goes between the brackets as a comma-joined list of objects, and
// `route` is inserted as a value, so it may be an array, "[]" or a JSON string. The id, status
// code, shop name and payable stay fixed; the shop name is what the reload tests look for on the
// sheet.
QByteArray detailJson(const QByteArray &status, const QByteArray &shop, const QByteArray &products, const QByteArray &route)
{
    return R"({"OrderId":"A1","OrderStatus":")" + status + R"(","OrderStatusCode":"0","shop_id":")" + shop
           + R"(","ShopName":"青瓷坊","payable":"12.50","products":[)" + products + R"(],"route_info":)" + route + "}";
}

// Detail-level layout checks on a controller built in the test, without a window or server.
class OrderDetailRulesTest : public PXTestCase
{
protected:
    // The section starts after laying the detail out in a 512 x 748 panel.
    QList<QPair<QString, double>> sectionsOf(const QByteArray &json)
    {
        // The frame is set before loading because the layout takes its widths from the view. The
        // action slots, for example, are derived from the 512 width.
        MyOrderDetailViewController detail;
        detail.view()->setFrame(QRectF(0, 0, 512, 748));
        detail.orderDetailLoadData(detailOf(json));
        return detail.sectionStarts();
    }
};

} // namespace

// Each start is where the previous section ended. In the first case the status block is 46 high,
// the receiver 91 (137 - 46), one product 121 and the money block 199. The second case has a
// pay-waiting status, so status grows to 100; then come a 116-high route, a 51-high shop row (358
// - 307), two products at 242 and a 165-high gift block for g1 and g2. In the third case a
// non-numeric shop id, a gift with id "0" and a route given as a string add no section.
TEST_F(OrderDetailRulesTest, SectionsStartWhereThePreviousEnded)
{
    using S = QList<QPair<QString, double>>;
    const struct {
        const char *name;
        QByteArray json;
        S expected;
    } cases[] = {
        {"no route, own store, one product",
         detailJson("正在配货", "0", kProduct, "[]"),
         S{{"status", 0}, {"receiver", 46}, {"products", 137}, {"money", 258}, {"gap", 457}, {"number", 488},
           {"info", 559}, {"invoice", 619}, {"end", 670}}},
        {"route, shop and gifts; the pay line makes room",
         detailJson("等待到款", "7", kProduct + "," + kGiftProduct, kRoute),
         S{{"status", 0}, {"route", 100}, {"receiver", 216}, {"shop", 307}, {"products", 358}, {"gifts", 600},
           {"money", 765}, {"gap", 964}, {"number", 995}, {"info", 1066}, {"invoice", 1126}, {"end", 1177}}},
        {"shop id not a number, gifts without ids",
         detailJson("已发货", "abc", R"({"product_id":"1","gift_list":[{"gift_product_id":"0"}]})", R"("none")"),
         S{{"status", 0}, {"receiver", 46}, {"products", 137}, {"money", 258}, {"gap", 457}, {"number", 488},
           {"info", 559}, {"invoice", 619}, {"end", 670}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sectionsOf(c.json), c.expected) << c.name;
}

// The "(null)" values in the answer count as absent. Payable is missing and ProductTotal is
// "(null)", and both read back as "0". The invoice falls back to the no-invoice text. The receiver
// label keeps only its prefix.
TEST_F(OrderDetailRulesTest, MissingAmountsShowZeroAndTheInvoiceFallsBack)
{
    MyOrderDetailViewController detail;
    detail.view()->setFrame(QRectF(0, 0, 512, 748));
    detail.orderDetailLoadData(detailOf(R"x({"OrderId":"A1","OrderStatus":"等待到款","ProductTotal":"(null)","InvoiceTitle":"(null)",
                                            "ReceiverName":"(null)","ReceiverMobilePhone":"138"})x"));
    EXPECT_EQ(detail.orderDetail()->payable(), QStringLiteral("0"));
    EXPECT_EQ(detail.orderDetail()->ProductTotal(), QStringLiteral("0"));
    EXPECT_EQ(detail.labeInvoiceTitle()->text(), QStringLiteral("不开发票"));
    EXPECT_EQ(detail.labelReceiptname()->text(), QStringLiteral("收货人: "));
    EXPECT_EQ(detail.labelPhone()->text(), QStringLiteral("联系电话: 138"));
    EXPECT_TRUE(detail.sheet()->hasText(QStringLiteral("您需支付 ")));
    EXPECT_EQ(detail.statusLabel()->textColor(), QColor(255, 70, 60));
    // The pay link is built from the screen's own order id and the payable amount joined by a
    // comma. The OrderId "A1" in the answer does not enter it.
    EXPECT_EQ(detail.payLink(), QStringLiteral("paycenter://"));   // no order id given to the screen
    detail.setStrOrderId(QStringLiteral("123"));
    detail.orderDetail()->setPayable(QStringLiteral("58.50"));
    EXPECT_EQ(detail.payLink(), QStringLiteral("paycenter://123,58.50"));
    // A second answer replaces the content instead of drawing over it.
    const qsizetype views = detail.bgscrollview()->subviews().size();
    // Loading a second answer must leave the count of the scroll view's direct subviews unchanged.
    detail.orderDetailLoadData(detailOf(R"({"OrderId":"A1","OrderStatus":"等待到款"})"));
    EXPECT_EQ(detail.bgscrollview()->subviews().size(), views);
}

// A reload keeps its view objects, and the new order's data replaces what was shown.
TEST_F(OrderDetailRulesTest, AReloadKeepsItsViewsAndShowsOnlyTheNewOrder)
{
    MyOrderDetailViewController detail;
    detail.view()->setFrame(QRectF(0, 0, 512, 748));
    const QByteArray full = detailJson("等待到款", "7", kProduct + "," + kGiftProduct, kRoute);
    detail.orderDetailLoadData(detailOf(full));
    // Two products give two text entries. The second entry's quantity comes from its Quantity of
    // 3.
    ASSERT_EQ(detail.productTexts().size(), 2);
    EXPECT_EQ(detail.productTexts().at(1).quantity, QStringLiteral("3件"));
    EXPECT_TRUE(detail.sheet()->hasText(QStringLiteral("3件")));
    EXPECT_TRUE(detail.sheet()->hasText(QStringLiteral("青瓷坊")));
    EXPECT_TRUE(detail.sheet()->hasText(QStringLiteral("¥ 12.50")));
    const QList<UIView *> views = detail.bgscrollview()->subviews();
    // The same order again: the same views, none made or dropped.
    detail.orderDetailLoadData(detailOf(full));
    // Reloading the same order keeps the very same subview pointers in the same order, not just
    // the same count.
    EXPECT_EQ(detail.bgscrollview()->subviews(), views);
    // An order without route, shop and gifts, with one product: nothing of the last one shows.
    detail.orderDetailLoadData(detailOf(detailJson("正在配货", "0", R"({"product_id":"33","product_name":"壶","bargin_price":"8.00"})", "[]")));
    ASSERT_EQ(detail.productTexts().size(), 1);
    EXPECT_EQ(detail.productTexts().first().name, QStringLiteral("壶"));
    EXPECT_EQ(detail.productTexts().first().price, QStringLiteral("¥ 8.00"));
    EXPECT_EQ(detail.productTexts().first().quantity, QString());
    EXPECT_FALSE(detail.sheet()->hasText(QStringLiteral("3件")));
    // The pay line appears only for the pay-waiting status, so the 正在配货 status drops it.
    EXPECT_FALSE(detail.sheet()->hasText(QStringLiteral("您需支付 ")));
    EXPECT_FALSE(detail.sheet()->hasText(QStringLiteral("青瓷坊")));
    EXPECT_FALSE(detail.sheet()->hasText(QStringLiteral("进入店铺")));
    // Views from the previous order may stay as hidden subviews, so only the shown ones are
    // checked for route or gift blocks and for lying inside the content height.
    for (UIView *v : detail.bgscrollview()->subviews()) {
        if (v->isHidden())
            continue;
        EXPECT_FALSE(qobject_cast<PXOrderRouteView *>(v) || qobject_cast<GiftListView *>(v));
        // Every shown view lies inside the content.
        EXPECT_LE(v->frame().bottom(), detail.bgscrollview()->contentSize().height()) << v->metaObject()->className();
    }
}

// Whether a product has a picture decides who draws it. A pictured product gets a ShopProductView
// row, and a product without one is drawn as text on the detail's sheet.
TEST_F(OrderDetailRulesTest, AProductWithAPictureIsARowViewAndOneWithoutIsDrawnByTheSheet)
{
    MyOrderDetailViewController detail;
    detail.view()->setFrame(QRectF(0, 0, 512, 748));
    const QByteArray json = detailJson("正在配货", "0", kProduct + "," + kGiftProduct, "[]");
    auto pictured = detailOf(json);
    // An empty but non-null img_url counts as a picture. Only the second product (杯) gets one, so
    // there is one row view, and 杯 is not among the sheet's texts.
    pictured->products->at(1)->setImg_url(QString(QLatin1String("")));   // a picture (nothing to fetch)
    detail.orderDetailLoadData(pictured);
    ASSERT_EQ(detail.productRows().size(), 1);
    EXPECT_EQ(detail.productRows().first()->nameText(), QStringLiteral("杯"));
    EXPECT_NE(detail.productRows().first()->imageView(), nullptr);
    EXPECT_TRUE(detail.sheet()->hasText(QStringLiteral("茶")));
    EXPECT_FALSE(detail.sheet()->hasText(QStringLiteral("杯")));
    // productTexts covers every product, whichever view draws it.
    ASSERT_EQ(detail.productTexts().size(), 2);
    EXPECT_EQ(detail.productTexts().at(1).price, QStringLiteral("¥ 5.00"));
    // The same order without pictures: the row view goes and the sheet draws both rows.
    detail.orderDetailLoadData(detailOf(json));
    EXPECT_TRUE(detail.productRows().isEmpty());
    EXPECT_TRUE(detail.sheet()->hasText(QStringLiteral("茶")));
    EXPECT_TRUE(detail.sheet()->hasText(QStringLiteral("杯")));
    ASSERT_EQ(detail.productTexts().size(), 2);
    EXPECT_EQ(detail.productTexts().at(0).name, QStringLiteral("茶"));
}

// Rows far below the visible part are filled only when scrolling brings them near.
TEST_F(OrderDetailRulesTest, RowsFarDownAreFilledWhenScrolledNear)
{
    // Twelve products without price or picture. Each has a trailing comma, so appending
    // kGiftProduct closes the list at 13 products, with the gift block after the last one.
    QByteArray products;
    for (int i = 0; i < 12; ++i)
        products += R"({"product_id":")" + QByteArray::number(i) + R"(","product_name":"P)" + QByteArray::number(i) + "\"},";
    MyOrderDetailViewController detail;
    detail.view()->setFrame(QRectF(0, 0, 512, 748));
    detail.orderDetailLoadData(detailOf(detailJson("正在配货", "0", products + kGiftProduct, "[]")));
    auto shownGiftBlocks = [&] {
        int shown = 0;
        for (UIView *v : detail.bgscrollview()->subviews())
            shown += qobject_cast<GiftListView *>(v) && !v->isHidden() ? 1 : 0;
        return shown;
    };
    // Only the rows near the visible part are filled at first; the gift block far below waits.
    const qsizetype first = detail.productTexts().size();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 13);
    EXPECT_EQ(shownGiftBlocks(), 0);
    UIScrollView *scroll = detail.bgscrollview();
    // Scrolled down as a shopper does, a part of a screen at a time.
    const double bottom = scroll->contentSize().height() - scroll->bounds().height();
    // The scroll moves a third of the viewport at a time, so each row passes near the visible
    // part. The loop can stop short of the end, so the last offset is set exactly to the bottom.
    for (double y = 0; y < bottom; y += scroll->bounds().height() / 3)
        scroll->setContentOffset(QPointF(0, y));
    scroll->setContentOffset(QPointF(0, bottom));
    const QList<ShopProductView::Texts> rows = detail.productTexts();
    ASSERT_EQ(rows.size(), 13);
    // Rows without a picture are drawn by the content's sheet, each in its own place.
    EXPECT_TRUE(detail.productRows().isEmpty());
    // Takes the "products" entry of the section starts. Rows are laid out from it.
    double productsTop = 0;
    for (const auto &s : detail.sectionStarts())
        productsTop = s.first == QLatin1String("products") ? s.second : productsTop;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(rows.at(i).name, QStringLiteral("P%1").arg(i));
        // Each row advances 121, and its name text lies around x 130, 20 below the row top. Row 3,
        // for example, is probed at productsTop + 363 + 20. A null result means that row was never
        // drawn on the sheet.
        const PXSheetView::Text *name = detail.sheet()->textAt(QPointF(130, productsTop + i * 121.0 + 20));
        ASSERT_NE(name, nullptr) << i;
        EXPECT_EQ(name->text, QStringLiteral("P%1").arg(i));
    }
    EXPECT_EQ(rows.at(12).name, QStringLiteral("杯"));
    EXPECT_EQ(shownGiftBlocks(), 1);
}

// An answer is rejected unless its OrderId matches the id the screen asked for. Here that covers
// an answer for another order, an answer without OrderId and an empty object. Each leaves
// orderDetail null and puts the failure face on the scroll view.
TEST_F(OrderDetailRulesTest, AnAnswerOfAnotherOrderOrOfNoneIsAFailedLoad)
{
    MyOrderDetailViewController detail;
    detail.view()->setFrame(QRectF(0, 0, 512, 748));
    detail.setStrOrderId(QStringLiteral("B2"));
    for (const char *json : {R"({"OrderId":"A1","OrderStatus":"取消"})", R"({"OrderStatus":"取消"})", "{}"}) {
        SCOPED_TRACE(json);
        detail.orderDetailLoadData(detailOf(json));
        EXPECT_EQ(detail.orderDetail(), nullptr);
        const PXLoadingView *face = PXLoadingView::overlayOf(detail.bgscrollview());
        ASSERT_NE(face, nullptr) << "the failure face, with a tap to retry";
        EXPECT_TRUE(face->loadingType() == 3 || face->loadingType() == 4);
        // The face is closed after each case, so the next iteration cannot pass on an overlay left
        // over from the previous one.
        PXLoadingView::closeFromView(detail.bgscrollview());
    }
    detail.orderDetailLoadData(detailOf(R"({"OrderId":"B2","OrderStatus":"取消"})"));
    ASSERT_NE(detail.orderDetail(), nullptr);
}

// The points note is chosen from OrderStatusCode. -100, 1100 and 1000 have notes of their own, and
// 1000 quotes ObtainTotalPoints (35). 1001 and -1 give no note. 0, 999, a non-number and an absent
// code all get the pending note.
TEST_F(OrderDetailRulesTest, PointsNoteByStatusCode)
{
    const struct {
        const char *code;
        const char *expected;
    } cases[] = {
        {"-100", "此订单已取消，不能获得积分"},
        {"1100", "此订单交易失败，不能获得积分"},
        {"0", "此订单积分将在交易成功后计入您的账户"},
        {"999", "此订单积分将在交易成功后计入您的账户"},
        {"abc", "此订单积分将在交易成功后计入您的账户"},
        {"1000", "此订单获得积分:35"},
        {"1001", ""},
        {"-1", ""},
    };
    for (const auto &c : cases) {
        auto d = detailOf(QByteArray(R"({"ObtainTotalPoints":"35","OrderStatusCode":")") + c.code + "\"}");
        EXPECT_EQ(MyOrderDetailViewController::pointsNote(*d), QString::fromUtf8(c.expected)) << c.code;
    }
    EXPECT_EQ(MyOrderDetailViewController::pointsNote(*detailOf("{}")), QStringLiteral("此订单积分将在交易成功后计入您的账户"));
}

// Slot numbers index a bar of four equal slots. Status text is looked at before the code. The same
// code 100 gives Cancel and Pay for 等待到款 but Cancel alone for 正在配货. Code 1000 under 完成 gives
// nothing, but under 交易成功 it gives Logistics and BuyAgain. A shop id of 7 removes Cancel from 正在配货
// but not from 等待审核.
TEST_F(OrderDetailRulesTest, ActionButtonsByStatusTextThenCode)
{
    using Slots = QList<MyOrderDetailViewController::ActionSlot>;
    const struct {
        const char *status;
        const char *code;
        const char *shop;
        Slots expected;
    } cases[] = {
        {"等待到款", "100", "0", Slots{{Action::Cancel, 2}, {Action::Pay, 3}}},
        {"正在配货", "100", "0", Slots{{Action::Cancel, 3}}},
        {"正在配货", "100", "7", Slots{}},
        {"等待审核", "0", "7", Slots{{Action::Cancel, 3}}},
        {"等待自提", "500", "0", Slots{{Action::Confirm, 3}}},
        {"交易成功", "1000", "0", Slots{{Action::Logistics, 2}, {Action::BuyAgain, 3}}},
        {"交易未成功", "1100", "0", Slots{{Action::Logistics, 2}, {Action::BuyAgain, 3}}},
        {"已发货", "300", "0", Slots{{Action::Logistics, 2}, {Action::Confirm, 3}}},
        {"已送达", "400", "0", Slots{{Action::Logistics, 3}}},
        {"取消", "-100", "0", Slots{{Action::BuyAgain, 3}}},
        {"完成", "1000", "0", Slots{}},
        {"已出库", "200", "0", Slots{}},
    };
    for (const auto &c : cases) {
        auto d = detailOf(QByteArray(R"({"OrderStatus":")") + c.status + R"(","OrderStatusCode":")" + c.code
                          + R"(","shop_id":")" + c.shop + "\"}");
        EXPECT_EQ(MyOrderDetailViewController::actionSlots(*d), c.expected) << c.status << " " << c.code;
    }
}

TEST_F(OrderDetailRulesTest, ButtonsSitInTheirSlots)
{
    MyOrderDetailViewController detail;
    detail.view()->setFrame(QRectF(0, 0, 512, 748));
    detail.orderDetailLoadData(detailOf(R"({"OrderStatus":"已发货","OrderStatusCode":"300"})"));
    // Four slots share the width after 100 points of margins and gaps: (512 - 100) / 4 = 103. Slot
    // 2 starts at 20 + 2 * 123 = 266 and slot 3 at 389, so the last slot ends at 492 and leaves
    // the same 20 margin on the right.
    const double slot = (512 - 100) / 4.0;
    EXPECT_EQ(detail.actionButton(Action::Logistics)->frame(), QRectF(20 + 2 * (slot + 20), 15, slot, 30));
    EXPECT_EQ(detail.actionButton(Action::Confirm)->frame(), QRectF(20 + 3 * (slot + 20), 15, slot, 30));
    EXPECT_TRUE(detail.actionButton(Action::Pay)->isHidden());
    EXPECT_FALSE(detail.actionButton(Action::Logistics)->isHidden());
    // The bar is 60 high and sits at the bottom of the 748 view, at y 688. The 30-high buttons at
    // y 15 are centred in it.
    EXPECT_EQ(detail.actionBar()->frame(), QRectF(0, 748 - 60, 512, 60));
}

// The rebuy text is id.quantity pairs joined by commas. is_buyable "0" drops product 11, while "2"
// and an absent flag are kept. The exchange_product fields of 44 add nothing, as the expected text
// ends at 44.1.
TEST_F(OrderDetailRulesTest, ReBuyTextSkipsWhatCannotBeBoughtAgain)
{
    auto d = detailOf(R"({"products":[{"product_id":"11","Quantity":"1","is_buyable":"0"},
                                       {"product_id":"22","Quantity":"3","is_buyable":"2"},
                                       {"product_id":"33","Quantity":"2"},
                                       {"product_id":"44","Quantity":"1","exchange_product_id":"55",
                                        "exchange_product_name":"壶","exchange_product_quantity":"1"}]})");
    // The trade-up item after product 44 is never bought again.
    EXPECT_EQ(MyOrderDetailViewController::reBuyText(*d), QStringLiteral("22.3,33.2,44.1"));
    // An order with no products gives a null string, not an empty pair list.
    EXPECT_EQ(MyOrderDetailViewController::reBuyText(*detailOf("{}")), QString());
}

// shipTypeText keeps the text before an anchor tag and drops the tag, so an anchor alone becomes
// null. cancelNote picks the gift card note for the CouponId given here and the coupon note for an
// empty CouponId. With no CouponId key it gives nothing.
TEST_F(OrderDetailRulesTest, TextsCutAndNotes)
{
    EXPECT_EQ(MyOrderDetailViewController::shipTypeText(QStringLiteral("快递<a href=\"x\">说明</a>")), QStringLiteral("快递"));
    EXPECT_EQ(MyOrderDetailViewController::shipTypeText(QStringLiteral("<a href=\"x\">说明</a>")), QString());
    EXPECT_EQ(MyOrderDetailViewController::shipTypeText(QStringLiteral("自提")), QStringLiteral("自提"));
    EXPECT_EQ(MyOrderDetailViewController::cancelNote(*detailOf(R"({"CouponId":"pxb12"})")),
              QStringLiteral("订单已取消，礼品卡冲抵金额稍后返还账户"));
    EXPECT_EQ(MyOrderDetailViewController::cancelNote(*detailOf(R"({"CouponId":""})")),
              QStringLiteral("订单已取消，礼券冲抵金额稍后返还账户"));
    EXPECT_EQ(MyOrderDetailViewController::cancelNote(*detailOf("{}")), QString());
}

TEST_F(OrderDetailRulesTest, GiftBlockKeepsUsableGiftsInProductOrder)
{
    auto d = detailOf("{\"products\":[" + kGiftProduct + "," + kProduct + "]}");
    // Gifts are gathered product by product in the order of the products. The first product's two
    // usable gifts come back, and the plain product after it adds none.
    const QList<PXJson> gifts = MyOrderDetailViewController::usableGifts(*d);
    ASSERT_EQ(gifts.size(), 2);
    EXPECT_EQ(gifts.at(1)["gift_product_id"].toString(), QStringLiteral("g2"));
    // One gift makes a 105-high block and two make 165, so each further gift adds 60. The second
    // gift view sits at y 113 and is 40 high. The separator is 1 high at y 164, the block's last
    // row, inset 20 on the left.
    EXPECT_EQ(GiftListView::calulatedGiftViewHeightWithGifts(gifts.mid(0, 1)), 105);
    EXPECT_EQ(GiftListView::calulatedGiftViewHeightWithGifts(gifts), 165);
    GiftListView block(QRectF(0, 0, 512, 165), gifts);
    ASSERT_EQ(block.giftViews().size(), 2);
    EXPECT_EQ(block.giftViews().at(1)->frame(), QRectF(0, 113, 512, 40));
    EXPECT_EQ(block.viewWithTag(GiftListView::kSeparatorTag)->frame(), QRectF(20, 164, 492, 1));
    // A one-line name centres the tag with it; a two-line name puts it on the first line.
    EXPECT_EQ(block.giftViews().at(0)->tagFrame().height(), 40);
    // A name long enough to wrap puts its 20-high tag on the first line, and the name text then
    // begins with at least 14 spaces. spacedName adds only whitespace, so trimming gives the name
    // back.
    GiftView longName(QRectF(0, 0, 512, 40), PXJson::parse(QByteArray(
        R"({"gift_product_id":"g","gift_product_name":"手工竹制茶匙茶则茶夹三件套，配亚麻收纳袋，适合日常泡茶与送礼使用，再加一些字"})")));
    EXPECT_EQ(longName.tagFrame().height(), 20);
    EXPECT_TRUE(longName.nameText().startsWith(QString(14, QLatin1Char(' '))));
    EXPECT_EQ(GiftView::spacedName(QStringLiteral("勺")).trimmed(), QStringLiteral("勺"));
}

// Dots are red up to the last step with a time and grey after it, and a grey dot always has its
// ring. A long connector is red between two red dots, grey toward a grey dot and absent after the
// last step. The short connector shows only on a red dot that is not last. With no time on any
// step, every step counts as timed.
TEST_F(OrderDetailRulesTest, RouteTimelineColours)
{
    const QColor red(255, 0, 0), dotGrey(232, 232, 232), lineGrey(225, 225, 225);
    const struct {
        const char *name;
        QByteArray steps;
        // Per step: dot colour, long connector colour (invalid: hidden), short connector shown.
        QList<std::tuple<QColor, QColor, bool>> expected;
    } cases[] = {
        {"times on the first two", R"([{"desc":"a","time_point":"1"},{"desc":"b","time_point":"2"},{"desc":"c","time_point":""}])",
         {{red, red, true}, {red, lineGrey, true}, {dotGrey, QColor(), false}}},
        {"a time on the first only", R"([{"desc":"a","time_point":"1"},{"desc":"b"},{"desc":"c"}])",
         {{red, lineGrey, true}, {dotGrey, lineGrey, false}, {dotGrey, QColor(), false}}},
        {"every step with a time", R"([{"desc":"a","time_point":"1"},{"desc":"b","time_point":2}])",
         {{red, red, true}, {red, QColor(), false}}},
        {"no step with a time", R"([{"desc":"a"},{"desc":"b"}])", {{red, red, true}, {red, QColor(), false}}},
        {"one step", R"([{"desc":"a","time_point":"1"}])", {{red, QColor(), false}}},
    };
    for (const auto &c : cases) {
        PXOrderRouteView route(QRectF(0, 0, 512, 100));
        route.setRouteInfo(PXJson::parse(c.steps).elements());
        route.resetView();
        route.resetView();   // drawn twice: each column once
        const QList<PXOrderRouteView::Column> &columns = route.columns();
        ASSERT_EQ(columns.size(), c.expected.size()) << c.name;
        for (int i = 0; i < c.expected.size(); ++i) {
            const auto &[dot, longLine, shortShown] = c.expected.at(i);
            EXPECT_EQ(columns.at(i).dot, dot) << c.name << " " << i;
            EXPECT_EQ(columns.at(i).dotRing, dot == dotGrey) << c.name << " " << i;
            EXPECT_EQ(columns.at(i).longConnector, longLine) << c.name << " " << i;
            EXPECT_EQ(columns.at(i).shortConnector, shortShown) << c.name << " " << i;
        }
    }
    // A numeric time_point is shown as its digits. A single column makes content 120 wide and 75
    // high.
    PXOrderRouteView numbers(QRectF(0, 0, 512, 100));
    numbers.setRouteInfo(PXJson::parse(QByteArray(R"([{"desc":"a","time_point":20261201}])")).elements());
    numbers.resetView();
    ASSERT_EQ(numbers.columns().size(), 1);
    EXPECT_EQ(numbers.columns().first().time, QStringLiteral("20261201"));
    EXPECT_EQ(numbers.columns().first().desc, QStringLiteral("a"));
    EXPECT_EQ(numbers.scrollView()->contentSize(), QSizeF(120, 75));
}

// cleanText removes every "<null>" and "(null)" and keeps the text around them.
TEST_F(OrderDetailRulesTest, LogisticsStepTextsAndHeights)
{
    EXPECT_EQ(ExprOrderListView::cleanText(QStringLiteral("<null>")), QString());
    EXPECT_EQ(ExprOrderListView::cleanText(QStringLiteral("北京(null)仓<null>")), QStringLiteral("北京仓"));
    auto step = std::make_shared<PXExpressDetail>();
    step->setTime(QStringLiteral("2026-12-01 10:00"));
    step->setDesc(QStringLiteral("<null>"));
    ExprOrderListView entry(QRectF(0, 0, 512, 100));
    entry.updateExpreListView(step, 0);
    // A description that cleans to nothing still leaves a line break, so the label keeps its
    // height.
    EXPECT_EQ(entry.descLabel()->text(), QStringLiteral("\n"));
    // Index 0 gets a red dot. Any later index gets the grey 171 dot, as the second entry shows.
    EXPECT_EQ(entry.dot()->backgroundColor(), QColor(255, 0, 0));
    const double h1 = entry.descLabel()->frame().height();
    // The entry's height is the description label + 40 + the place label + 10, so it grows with
    // the description.
    EXPECT_EQ(entry.frame().height(), h1 + 40 + entry.placeLabel()->frame().height() + 10);
    // A long description wraps onto more lines; a long place keeps one measured line.
    step->setDesc(QString(60, QChar(0x5feb)));
    step->setWarehouse(QString(60, QChar(0x4ed3)));
    ExprOrderListView longer(QRectF(0, 0, 512, 100));
    longer.updateExpreListView(step, 1);
    EXPECT_GT(longer.descLabel()->frame().height(), 2 * h1);
    EXPECT_LE(longer.placeLabel()->frame().height(), 20);
    EXPECT_EQ(longer.dot()->backgroundColor(), QColor(171, 171, 171));
}

// One answer is assembled three ways. ExpressListKind reads express_num, including a present 0.
// ExpressKind keeps only the steps, and the "bad" string among them is dropped, leaving two.
// OrderExpressKind also keeps order_info, but only when it is an object. The given string leaves
// it absent.
TEST_F(OrderDetailRulesTest, LogisticsAnswersByKind)
{
    PXExpressService service(nullptr, PXServiceAction());
    const QByteArray answer = R"({"express_num":0,"results":[],"order_info":{"OrderId":"7"},
        "express":[{"time":"t1","desc":"d1"},{"time":"t2","desc":"d2","warehouse":"w2"},"bad"]})";
    auto list = std::dynamic_pointer_cast<ExpressList>(service.assembledModel(PXJson::parse(answer), PXExpressService::ExpressListKind));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->orderList.isEmpty());
    EXPECT_EQ(list->express_num.intValue(), 0);
    // Given an empty object with kind 0, the service still assembles an ExpressList, and its
    // express_num is absent.
    EXPECT_TRUE(std::dynamic_pointer_cast<ExpressList>(service.assembledModel(PXJson::parse(QByteArray("{}")), 0))->express_num.isAbsent());
    auto plain = std::dynamic_pointer_cast<PXExpressOrder>(service.assembledModel(PXJson::parse(answer), PXExpressService::ExpressKind));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->order_info.isAbsent());   // get_express never keeps order_info
    ASSERT_EQ(plain->list.size(), 2);
    EXPECT_TRUE(plain->list.at(0)->warehouse().isNull());
    auto withInfo = std::dynamic_pointer_cast<PXExpressOrder>(
        service.assembledModel(PXJson::parse(answer), PXExpressService::OrderExpressKind));
    EXPECT_EQ(withInfo->order_info["OrderId"].toString(), QStringLiteral("7"));
    auto textInfo = std::dynamic_pointer_cast<PXExpressOrder>(service.assembledModel(
        PXJson::parse(QByteArray(R"({"order_info":"x","express":[{"desc":"a"}]})")), PXExpressService::OrderExpressKind));
    EXPECT_TRUE(textInfo->order_info.isAbsent());
    EXPECT_EQ(textInfo->list.size(), 1);
}
