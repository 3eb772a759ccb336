// What each order request sends (parameters in order, form body, the tablet's picture size) and
// which records the answers become.

#include "OrderTestSupport.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/OldService/PXOrderService/CancelOrderResult.h"
#include "PXEngine/OldService/PXOrderService/OrderCancelReason.h"
#include "PXEngine/OldService/PXOrderService/OrderDetailInfo.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "PXEngine/OldService/PXOrderService/ReceiverOrder.h"
#include "PXEngine/OldService/PXOrderService/TypeOrder.h"
#include "PXEngine/Utilities/Utilities.h"
#include "support/PXHostileAmounts.h"

#include <functional>

namespace {

// Fixture for the order requests. Its owner outlives every service that run() creates.
class OrderServiceTest : public OrderTest
{
protected:
    // Runs one operation and waits for its answer.
    PXModelPtr run(const std::function<void(PXOrderService &)> &operation)
    {
        // Filled by the service's callback; run() returns it null if nothing arrives within 8
        // seconds.
        PXModelPtr answer;
        // A new service per operation, kept alive until run() returns, after its answer has come.
        auto service = std::make_shared<PXOrderService>(&owner, [&](const PXModelPtr &m) { answer = m; });
        operation(*service);
        EXPECT_TRUE(pxRunLoopUntil([&] { return answer != nullptr; }, 8000));
        return answer;
    }
    QObject owner;
};

PXJson orderJson(const char *text)
{
    return PXJson::parse(QByteArray(text));
}

} // namespace

TEST_F(OrderServiceTest, RequestTable)
{
    // The '&', the space and the Chinese characters in title and content show how the invoice
    // fields are percent-encoded.
    ReceiverOrder invoice;
    invoice.order_id = QStringLiteral("61");
    invoice.invoice_title = QStringLiteral("A&B 公司");
    invoice.invoice_content = QStringLiteral("图书");
    struct Case {
        const char *action;
        std::function<void(PXOrderService &)> op;
        QString params;
        bool tabletPictures;
    };
    // For the order list, a null or empty keyword is left out, as are time 0 and page 0, while
    // condition_status is always sent. page_size=999 appears with status 1 here, not with status
    // 5. The keyword is UTF-8 percent-encoded, with ' ' as %20, '&' as %26 and '=' as %3D.
    // deleteOrder with no id still sends its request, just without parameters. In the invoice
    // update, the two flags add is_invoice_need=1 and payment_type=1 before select.
    const Case cases[] = {
        {"order_list", [](PXOrderService &s) { s.getOrderListByKeyword(QString(), 0, 0, 0); }, "&condition_status=0", false},
        {"order_list", [](PXOrderService &s) { s.getOrderListByKeyword("", 0, 0, 0); }, "&condition_status=0", false},
        {"order_list", [](PXOrderService &s) { s.getOrderListByKeyword(QString(), 2, 1, 3); },
         "&condition_time=2&condition_status=1&page_size=999&page=3", false},
        {"order_list", [](PXOrderService &s) { s.getOrderListByKeyword(QString(), 2, 5, 1); },
         "&condition_time=2&condition_status=5&page=1", false},
        {"order_list", [](PXOrderService &s) { s.getOrderListByKeyword("茶具 &x=1", 2, 0, 0); },
         "&keyword=%E8%8C%B6%E5%85%B7%20%26x%3D1&condition_time=2&condition_status=0", false},
        {"get_type_orders", [](PXOrderService &s) { s.listTypeOrder("1"); }, "&expand=1", true},
        {"get_order", [](PXOrderService &s) { s.getTypeOrder("6001"); }, "&order_id=6001", true},
        {"get_order_payway", [](PXOrderService &s) { s.isSupportCashOnDelivery("6001"); }, "&order_id=6001", false},
        {"cancel_order", [](PXOrderService &s) { s.cancelOrder("6001"); }, "&order_id=6001", false},
        {"delete_order", [](PXOrderService &s) { s.deleteOrder("6001"); }, "&order_id=6001&deleteStatus=1", false},
        {"delete_order", [](PXOrderService &s) { s.deleteOrder(QString()); }, "", false},
        {"express_submit", [](PXOrderService &s) { s.commitReceived("6001"); }, "&order_id=6001", false},
        {"order_task", [](PXOrderService &s) { s.checkOrderTask("6001"); }, "&order_id=6001", false},
        {"get_order_cancel_reason", [](PXOrderService &s) { s.getCancelOrderReasons(); }, "", false},
        {"list_order", [](PXOrderService &s) { s.listOrderForIPhonePage("2", "10"); }, "&page=2&pagesize=10", false},
        {"list_order", [](PXOrderService &s) { s.listOrderForIPadPage("1", "10"); }, "&page=1&pagesize=10", true},
        {"get_orders_type_count", [](PXOrderService &s) { s.Getorderstypecount(); }, "", false},
        {"update_invoice_receiver", [invoice](PXOrderService &s) { s.receiverupdateOrder(invoice, false, false); },
         "&order_id=61&invoice_title=A%26B%20%E5%85%AC%E5%8F%B8&invoice_content=%E5%9B%BE%E4%B9%A6&select=newexcute",
         false},
        {"update_invoice_receiver", [invoice](PXOrderService &s) { s.receiverupdateOrder(invoice, true, true); },
         "&order_id=61&invoice_title=A%26B%20%E5%85%AC%E5%8F%B8&invoice_content=%E5%9B%BE%E4%B9%A6"
         "&is_invoice_need=1&payment_type=1&select=newexcute",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action + (" " + c.params.toStdString()));
        // Clears the recorded requests so lastRequest finds this case's request, not one left by
        // an earlier case with the same action.
        server->clearRequests();
        run(c.op);
        const auto r = server->lastRequest(QString::fromLatin1(c.action));
        ASSERT_TRUE(r.has_value());
        // Every request in the table is a GET.
        EXPECT_EQ(r->method, QByteArray("GET"));
        EXPECT_EQ(sentParams(QString::fromLatin1(c.action)), c.params);
        // img_size=l closes the query only for the actions marked for tablet pictures, and only
        // when running as a tablet; otherwise it must be absent.
        EXPECT_EQ(r->query.endsWith(QStringLiteral("&img_size=l")), c.tabletPictures && Utilities::checkIsIPad());
    }
}

TEST_F(OrderServiceTest, CancelReasonIsAFormWhoseValuesArriveWhole)
{
    // The order is set to status -100, titled 取消, before its cancel reason is submitted.
    orders()->setStatus(kShopper, QStringLiteral("61200037"), -100, QStringLiteral("取消"));
    const PXModelPtr answer = run([](PXOrderService &s) { s.submitOrderCancelReasonForID("61200037", "贵&不想要=了 100%"); });
    const auto r = server->lastRequest(QStringLiteral("submit_order_cancel_reason"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->method, QByteArray("POST"));
    // The form's values travel only in the body; the query carries none of the request's own
    // parameters.
    EXPECT_EQ(sentParams(QStringLiteral("submit_order_cancel_reason")), QString());
    // The body must equal what cancelReasonBody builds for the same id and reason.
    EXPECT_EQ(r->body, PXOrderService::cancelReasonBody("61200037", "贵&不想要=了 100%"));
    EXPECT_FALSE(answer->hasError()) << answer->errorMsg().toStdString();
    ASSERT_EQ(orders()->cancelReasons().size(), 1);
    // The reason reaches the server whole, including its '&', '=' and '%', so the form encoding
    // round-trips.
    EXPECT_EQ(orders()->cancelReasons().first().second, QStringLiteral("贵&不想要=了 100%"));
}

TEST_F(OrderServiceTest, ErrorRecordsFollowTheKindOfTheirRequest)
{
    // The fault answers the next order_list request, once, with error -601.
    server->armFault(MallFault::answer(QStringLiteral("order_list"), R"({"errorCode":-601,"errorMsg":"暂无订单"})", 1));
    const PXModelPtr list = run([](PXOrderService &s) { s.getOrderListByKeyword(QString(), 0, 6, 1); });
    EXPECT_TRUE(list->hasError());
    EXPECT_EQ(list->errorCode(), -601);
    // The error model keeps the class the request would have built, here OrderList.
    EXPECT_EQ(list->className(), QStringLiteral("OrderList"));
    // A non-JSON answer to cancel_order still becomes a CancelOrderResult, marked as an error.
    server->armFault(MallFault::of(MallFault::Kind::NonJson, QStringLiteral("cancel_order")));
    const PXModelPtr cancel = run([](PXOrderService &s) { s.cancelOrder("1"); });
    EXPECT_TRUE(cancel->hasError());
    EXPECT_EQ(cancel->className(), QStringLiteral("CancelOrderResult"));

    PXOrderService fresh(&owner, PXServiceAction());
    // getModelType() returns a factory, and a fresh service's factory builds a TypeOrder.
    EXPECT_EQ(fresh.getModelType()()->className(), QStringLiteral("TypeOrder"));
}

TEST_F(OrderServiceTest, SignedOutShopperIsRefusedWith96)
{
    // Ends the shopper's session on the server, so the next request is refused.
    MallAccountStore::of(server.get())->closeSession(kUdid);
    const PXModelPtr answer = run([](PXOrderService &s) { s.getOrderListByKeyword(QString(), 0, 0, 1); });
    EXPECT_TRUE(answer->hasError());
    EXPECT_EQ(answer->errorCode(), 96);
}

// ---- parsing ------------------------------------------------------------------------------------------

TEST(OrderParse, OrderListBuildsShopsOrdersAndProducts)
{
    const auto list = PXOrderService::assembleOrderList(orderJson(R"({
        "big_order_list":[
          {"shop_id":"0","shop_name":"自营","small_order_list":[
            {"order_id":"6001","order_price":59.5,"status_code":"0","status_title":"等待到款",
             "product_list":[{"product_id":"1","product_name":"书","is_ebook":"1","order_quantity":2},
                             {"product_id":"2","product_name":"茶"}]},
            {"order_id":"6002","status_code":"-100","status_title":"取消"}]},
          {"shop_id":"7","shop_name":"青瓷坊","small_order_list":"broken"}],
        "pageinfo":{"total_num":"25","page":"1"}})"));
    // Both shops are kept, the second even though its small_order_list is not a list.
    ASSERT_EQ(list->big_order_list.size(), 2);
    const auto &own = list->big_order_list.first();
    EXPECT_EQ(own->shop_id(), QStringLiteral("0"));
    ASSERT_EQ(own->small_order_list.size(), 2);
    const auto &first = own->small_order_list.first();
    // The number 59.5 reads as the text "59.5".
    EXPECT_EQ(first->order_price(), QStringLiteral("59.5"));
    ASSERT_EQ(first->product_list.size(), 2);
    // is_ebook "1" reads as 1 and a missing one as 0; order_quantity 2 reads as "2".
    EXPECT_EQ(first->product_list.at(0)->is_ebook(), 1);
    EXPECT_EQ(first->product_list.at(0)->order_quantity(), QStringLiteral("2"));
    EXPECT_EQ(first->product_list.at(1)->is_ebook(), 0);
    // An order without product_list gets an empty one.
    EXPECT_TRUE(own->small_order_list.at(1)->product_list.isEmpty());
    EXPECT_TRUE(list->big_order_list.at(1)->small_order_list.isEmpty());
    EXPECT_EQ(list->pageinfo->total_num(), QStringLiteral("25"));

    // An empty answer still gives a pageinfo, whose fields are null text.
    const auto empty = PXOrderService::assembleOrderList(orderJson("{}"));
    EXPECT_TRUE(empty->big_order_list.isEmpty());
    ASSERT_NE(empty->pageinfo, nullptr);
    EXPECT_TRUE(empty->pageinfo->total_num().isNull());
}

TEST(OrderParse, NormalListGroupsParentsAndPackages)
{
    const char *answer = R"({"record_count":"3","payment_orders":[
        {"parent_id":"P1","total_payable":"30.50","order_info":[
           {"order_id":"S1","price":"10.00","status":"已发货","orderdate":"2023-11-01","order_items":[{"product_img":"a.jpg"},{"product_img":"b.jpg"}]},
           {"order_id":"S2","price":"20.5","status":"等待到款","orderdate":"2023-11-02"},
           {"order_id":"S3","price":0.1,"status":"等待到款"}]},
        {"parent_id":"P2","order_info":[]},
        {"parent_id":"P3"},
        {"total_payable":"5","order_info":[{"order_id":"S9","price":"5","status":"等待到款"}]}],
      "order_list":[{"parent_id":"L1","order_info":[{"order_id":"T1","price":"1.10","status":"已送达"}]}]})";
    const auto payment = PXOrderService::assembledListTypePaymentModel(orderJson(answer));
    // P2, whose order_info is empty, and P3, which has none, are dropped. The group without
    // parent_id is kept because it has a package.
    ASSERT_EQ(payment->orderList.size(), 2);   // no group without packages
    const auto &group = payment->orderList.first();
    // A group is its parent row followed by its packages: P1, then S1 to S3.
    ASSERT_EQ(group.size(), 4);
    const auto &parent = group.first();
    EXPECT_EQ(parent->order_id(), QStringLiteral("P1"));
    // The parent takes its date from the first package.
    EXPECT_EQ(parent->orderdate(), QStringLiteral("2023-11-01"));
    // The parent's price is the sum of its packages, 10.00 + 20.5 + 0.1 = 30.60, not total_payable
    // 30.50. A numeric price counts just like a text one.
    EXPECT_EQ(parent->price(), QStringLiteral("30.60"));
    // The parent shows 等待到款 although its first package is 已发货.
    EXPECT_EQ(parent->status(), QStringLiteral("等待到款"));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(group.at(k)->index(), k);
    // S1's two items give a count of 2 and the first item's picture.
    EXPECT_EQ(group.at(1)->productCount(), 2);
    EXPECT_EQ(group.at(1)->product_img(), QStringLiteral("a.jpg"));
    ASSERT_TRUE(group.at(1)->order_items.has_value());
    EXPECT_EQ(group.at(1)->order_items->size(), 2);
    EXPECT_FALSE(group.at(2)->order_items.has_value());
    EXPECT_EQ(group.at(2)->parent_id(), QStringLiteral("P1"));   // the package also reads its parent
    ASSERT_TRUE(payment->payableDict.has_value());
    // Only groups with a parent_id enter payableDict, so the unnamed group's "5" is absent.
    EXPECT_EQ(*payment->payableDict, (QMap<QString, QString>{{QStringLiteral("P1"), QStringLiteral("30.50")}}));
    EXPECT_TRUE(payment->record_count().isNull());   // the payment form does not fill the record

    // From this answer, the confirm form builds no groups and no payableDict.
    const auto confirm = PXOrderService::assembledListTypeConfirmModel(orderJson(answer));
    EXPECT_FALSE(confirm->payableDict.has_value());
    EXPECT_TRUE(confirm->orderList.isEmpty());

    // The tablet form reads order_list, fills record_count and keeps an empty payableDict. Its
    // parent price is the single package's 1.10.
    const auto tablet = PXOrderService::assembledPXNormalOrderInfosForIPad(orderJson(answer));
    EXPECT_EQ(tablet->record_count(), QStringLiteral("3"));
    ASSERT_EQ(tablet->orderList.size(), 1);
    EXPECT_EQ(tablet->orderList.first().first()->price(), QStringLiteral("1.10"));
    EXPECT_TRUE(tablet->payableDict.has_value() && tablet->payableDict->isEmpty());
    const auto phone = PXOrderService::assembledPXNormalOrderInfosForIPhone(orderJson(answer));
    // The phone form leaves the parent price unset.
    EXPECT_TRUE(phone->orderList.first().first()->price().isNull());
}

// A parent's price is the sum of its packages'; one package price that is no price makes the
// sum no amount (the row says the price is unavailable), never a sum that skips it as 0.
TEST(OrderParse, ParentSumOverAHostilePackagePriceIsNoAmount)
{
    // Sums 10.00 with the given second package price and returns the parent's price text, or "no
    // group" if not exactly one group was built.
    const auto parentPrice = [](const QString &second) {
        const QString answer = QStringLiteral(R"({"payment_orders":[{"parent_id":"P1","order_info":[
            {"order_id":"S1","price":"10.00","status":"已发货"},{"order_id":"S2","price":"%1","status":"已发货"}]}]})")
                                   .arg(second);
        const auto infos = PXOrderService::assembledListTypePaymentModel(orderJson(answer.toUtf8().constData()));
        return infos->orderList.size() == 1 ? infos->orderList.first().first()->price() : QStringLiteral("no group");
    };
    // What lies below a cent counts until the sum is printed in cents.
    EXPECT_EQ(parentPrice(QStringLiteral("20.509")), QStringLiteral("30.51"));
    // 10.00 + 20.504 = 30.504, which rounds down to 30.50.
    EXPECT_EQ(parentPrice(QStringLiteral("20.504")), QStringLiteral("30.50"));
    // A package price is the amount its text starts with.
    EXPECT_EQ(parentPrice(QStringLiteral("20.5元")), QStringLiteral("30.50"));
    // 10.00 + 92233720368547748.07 is 9223372036854775807 cents, the largest qint64, so the sum
    // still fits; one cent more no longer does.
    EXPECT_EQ(parentPrice(QStringLiteral("92233720368547748.07")), QStringLiteral("92233720368547758.07"));
    // the sum leaves the range
    EXPECT_EQ(parentPrice(QStringLiteral("92233720368547748.08")), pxPriceUnavailableText());
    // Each hostile amount turns the whole sum into the unavailable text, even though the first
    // package holds a valid 10.00.
    for (const char *hostile : kPXHostileAmounts)
        EXPECT_EQ(parentPrice(QString::fromUtf8(hostile)), pxPriceUnavailableText()) << hostile;
}

// A parent's price is the exact sum of its package prices, printed in cents once: amounts below
// a cent add up before the sum is rounded, half away from zero.
TEST(OrderParse, ParentSumRoundsOnceAtTheEnd)
{
    // 0.004 + 0.004 = 0.008 gives 0.01, and 0.004 + 0.0009 = 0.0049 gives 0.00. 1.115 + 1.115 is
    // exactly 2.230, and three times 33.333 = 99.999 gives 100.00. -0.00 adds nothing, exponent
    // forms read as 0.001 + 0.0025 = 0.0035, and 7元 + 0.999元 = 7.999 gives 8.00.
    const struct {
        QStringList prices;
        const char *sum;
    } cases[] = {
        {{"20.509", "10.00"}, "30.51"},
        {{"0.004", "0.004"}, "0.01"},
        {{"0.004", "0.0009"}, "0.00"},
        {{"0.0049999999999"}, "0.00"},
        {{"1.115", "1.115"}, "2.23"},
        {{"33.333", "33.333", "33.333"}, "100.00"},
        {{"-0.00", "5"}, "5.00"},
        {{"1e-3", "2.5e-3"}, "0.00"},
        {{"7元", "0.999元"}, "8.00"},
    };
    for (const auto &c : cases) {
        QString packages;
        for (const QString &price : c.prices)
            packages += (packages.isEmpty() ? "" : ",") + QStringLiteral(R"({"order_id":"S","price":"%1"})").arg(price);
        // The tablet form is used because it reads order_list.
        const auto infos = PXOrderService::assembledPXNormalOrderInfosForIPad(
            orderJson(QStringLiteral(R"({"order_list":[{"parent_id":"P1","order_info":[%1]}]})").arg(packages).toUtf8().constData()));
        ASSERT_EQ(infos->orderList.size(), 1);
        EXPECT_EQ(infos->orderList.first().first()->price(), QString::fromUtf8(c.sum)) << c.prices.join(" + ").toStdString();
    }
    // Thirty packages of 0.10 make exactly 3.00.
    PXMoneySum sum;
    // 30 times 10 cents is exactly 300, with no drift.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(sum.addPrice(u"0.10"));
    EXPECT_EQ(sum.cents(), 300);
    // A negative price, and anything added after it, is no sum.
    ASSERT_FALSE(sum.addPrice(u"-0.01"));
    EXPECT_FALSE(sum.addPrice(u"1"));
    EXPECT_EQ(sum.cents(), std::nullopt);
    // An empty sum is 0 cents, not "no sum".
    EXPECT_EQ(PXMoneySum().cents(), 0);
}

TEST(OrderParse, PriceTextOfCents)
{
    // Cents print with two decimals: -5 keeps its sign as -0.05, and 0 prints as 0.00.
    EXPECT_EQ(PXOrderService::priceTextOfCents(3050), QStringLiteral("30.50"));
    EXPECT_EQ(PXOrderService::priceTextOfCents(-5), QStringLiteral("-0.05"));
    EXPECT_EQ(PXOrderService::priceTextOfCents(0), QStringLiteral("0.00"));
}

TEST(OrderParse, DetailProductsTradeUpsAndRoute)
{
    PXOrderService service(nullptr, PXServiceAction());
    const PXModelPtr model = service.assembledModel(orderJson(R"({
        "OrderId":"6001","payable":"12.00","shop_id":"0",
        "products":[
          {"product_id":"1","product_name":"书","gift_list":[{"gift_product_id":"9"}],"exchange_product_id":"77",
           "exchange_product_name":"杯子","exchange_product_sale_price":"1.00","exchange_product_quantity":"1",
           "exchange_product_img":"cup.jpg"},
          {"product_id":"2","is_buyable":"0","exchange_product_id":"8"},
          {"product_id":"3","exchange_product_id":"78","exchange_product_name":"换购茶","exchange_img_path":"tea.jpg"}],
        "collect_promotion_type":["满减",3,"包邮"],
        "route_info":[{"desc":"已发货","time_point":"2023-11-01"}]})"),
                                                    PXOrderService::OrderDetailKind);
    const auto detail = std::dynamic_pointer_cast<OrderDetailInfo>(model);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->OrderId(), QStringLiteral("6001"));
    ASSERT_TRUE(detail->products.has_value());
    // Trade-up offers add rows of their own, so three products give five. Row 1 belongs to product
    // 1's offer and row 4 to product 3's.
    ASSERT_EQ(detail->products->size(), 5);
    const auto &products = *detail->products;
    // A product without is_buyable reads "1".
    EXPECT_EQ(products.at(0)->is_buyable(), QStringLiteral("1"));
    EXPECT_EQ(products.at(0)->gift_list().count(), 1);
    // A trade-up row is named 【换购】 plus the exchange name, is not buyable, and shows
    // exchange_product_img.
    EXPECT_EQ(products.at(1)->name(), QStringLiteral("【换购】杯子"));
    EXPECT_EQ(products.at(1)->is_buyable(), QStringLiteral("0"));
    EXPECT_EQ(products.at(1)->image_url(), QStringLiteral("cup.jpg"));
    EXPECT_EQ(products.at(2)->is_buyable(), QStringLiteral("0"));   // the answer's own value wins
    // Here the exchange name is kept as given, and the picture comes from exchange_img_path.
    EXPECT_EQ(products.at(4)->name(), QStringLiteral("换购茶"));
    EXPECT_EQ(products.at(4)->image_url(), QStringLiteral("tea.jpg"));
    // The number 3 is dropped from collect_promotion_type; only strings stay.
    EXPECT_EQ(*detail->collect_promotion_type, (QStringList{QStringLiteral("满减"), QStringLiteral("包邮")}));
    ASSERT_TRUE(detail->route_info.has_value());
    EXPECT_EQ(detail->route_info->first()["desc"].toString(), QStringLiteral("已发货"));

    const auto bare = std::dynamic_pointer_cast<OrderDetailInfo>(
        service.assembledModel(orderJson(R"({"route_info":"none"})"), PXOrderService::OrderDetailKind));
    EXPECT_FALSE(bare->products.has_value());
    EXPECT_FALSE(bare->route_info.has_value());
}

TEST(OrderParse, CancelReasons)
{
    PXOrderService service(nullptr, PXServiceAction());
    const auto three = std::dynamic_pointer_cast<OrderCancelReason>(
        service.assembledModel(orderJson(R"({"order_cancel_reason":["a","b","c"]})"), PXOrderService::CancelReasonsKind));
    ASSERT_TRUE(three && three->reasons.has_value());
    EXPECT_EQ(three->reasons->size(), 3);
    // An empty array, a missing key and a string all leave reasons unset; an empty array does not
    // become an empty list.
    for (const char *answer : {R"({"order_cancel_reason":[]})", R"({})", R"({"order_cancel_reason":"a"})"}) {
        const auto none = std::dynamic_pointer_cast<OrderCancelReason>(
            service.assembledModel(orderJson(answer), PXOrderService::CancelReasonsKind));
        EXPECT_FALSE(none->reasons.has_value()) << answer;
    }
}

// ---- the server's order list ----------------------------------------------------------------------

TEST_F(OrderServiceTest, ServerListsFiltersAndActs)
{
    // Runs one list request and casts its answer, which gives null if the answer is not an
    // OrderList.
    const auto listOf = [&](const QString &keyword, unsigned time, unsigned status, unsigned page) {
        return std::dynamic_pointer_cast<OrderList>(
            run([&](PXOrderService &s) { s.getOrderListByKeyword(keyword, time, status, page); }));
    };
    const auto all = listOf(QString(), 0, 0, 1);
    ASSERT_TRUE(all && !all->hasError());
    // total_num is 20, with ten shops to a page, so page 3 is empty.
    EXPECT_EQ(all->big_order_list.size(), 10);
    EXPECT_EQ(all->pageinfo->total_num(), QStringLiteral("20"));
    const auto last = listOf(QString(), 0, 0, 2);
    EXPECT_EQ(last->big_order_list.size(), 10);
    EXPECT_TRUE(listOf(QString(), 0, 0, 3)->big_order_list.isEmpty());

    // Status conditions shared with the filter panel: 1 to pay, 5 to receive, 6 to review.
    const auto toPay = listOf(QString(), 2, 1, 0);
    ASSERT_FALSE(toPay->hasError());
    // Every order in the to-pay list is titled 等待到款.
    for (const auto &big : toPay->big_order_list) {
        for (const auto &small : big->small_order_list)
            EXPECT_EQ(small->status_title(), QStringLiteral("等待到款"));
    }
    EXPECT_EQ(toPay->big_order_list.size(), 2);   // the third is older than a year
    const auto keyword = listOf(QStringLiteral("茶具"), 2, 0, 0);
    ASSERT_FALSE(keyword->hasError());
    EXPECT_GE(keyword->big_order_list.size(), 1);
    // Every order the keyword matches has a product whose name contains it.
    for (const auto &big : keyword->big_order_list) {
        for (const auto &small : big->small_order_list) {
            bool named = false;
            for (const auto &p : small->product_list)
                named = named || p->product_name().contains(QStringLiteral("茶具"));
            EXPECT_TRUE(named);
        }
    }
    EXPECT_TRUE(listOf(QStringLiteral("没有这个"), 2, 0, 0)->big_order_list.isEmpty());

    // Cancel an order to pay; afterwards it can be deleted, but not cancelled again.
    const QString toPayId = toPay->big_order_list.first()->small_order_list.first()->order_id();
    // The first cancel succeeds; the second is refused.
    EXPECT_FALSE(run([&](PXOrderService &s) { s.cancelOrder(toPayId); })->hasError());
    EXPECT_TRUE(run([&](PXOrderService &s) { s.cancelOrder(toPayId); })->hasError());
    EXPECT_EQ(orders()->order(kShopper, toPayId)->statusTitle, QStringLiteral("取消"));
    // Deleting removes the order from the server's store.
    EXPECT_FALSE(run([&](PXOrderService &s) { s.deleteOrder(toPayId); })->hasError());
    EXPECT_FALSE(orders()->order(kShopper, toPayId).has_value());
    // A shipped order is confirmed once.
    const auto toReceive = listOf(QString(), 2, 5, 1);
    QString shipped;
    for (const auto &big : toReceive->big_order_list) {
        for (const auto &small : big->small_order_list) {
            // Status code 300 marks the shipped order to confirm.
            if (small->status_code() == QLatin1String("300"))
                shipped = small->order_id();
        }
    }
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_FALSE(run([&](PXOrderService &s) { s.commitReceived(shipped); })->hasError());
    // Confirming moves it to status 1000, and a second confirm is refused.
    EXPECT_EQ(orders()->order(kShopper, shipped)->statusCode, 1000);
    EXPECT_TRUE(run([&](PXOrderService &s) { s.commitReceived(shipped); })->hasError());
}
