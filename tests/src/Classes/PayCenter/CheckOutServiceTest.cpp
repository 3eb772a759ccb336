// The checkout and coupon services: what each request sends (address, query order, body, the
// stored pay body) and how each answer kind is read.

#include "PayCenterTestSupport.h"
#include "Classes/Cart/NewCart/Common/PXCheckOutService.h"
#include "Classes/Cart/NewCart/Common/PXCouponAndMoneyService.h"
#include "PXEngine/OldService/PXCheckOutService/InvoiceType.h"
#include "PXEngine/OldService/PXCheckOutService/OrderFlow.h"
#include "PXEngine/OldService/PXCheckOutService/OrderFlowN.h"
#include "PXEngine/OldService/PXCheckOutService/PXInvoiceList.h"
#include "PXEngine/OldService/PXCheckOutService/PayTypeList.h"
#include "PXEngine/OldService/PXCheckOutService/ShipmentOptions.h"
#include "PXEngine/OldService/PXCheckOutService/SubmitInvoiceResult.h"
#include "PXEngine/OldService/PXCouponAndMoneyService/PXValidCoupon.h"
#include "PXEngine/OldService/PXCouponAndMoneyService/PXmoneyTotal.h"

namespace {

// Wraps the literal in a QByteArray and parses it, so the parse tests can build answers inline as
// raw strings.
PXJson payJson(const char *text)
{
    return PXJson::parse(QByteArray(text));
}

// The decoded query items of a request, in order, without the envelope's client parameters.
QStringList payOwnQuery(const MallRequest &r)
{
    // These client parameters are added to every request, so they are dropped here; the tables
    // then compare only the action and each request's own items. A new envelope key has to be
    // listed here, or every query case fails.
    static const QStringList envelope = {"user_client", "client_version", "udid", "time_code", "timestamp",
                                         "union_id", "permanent_id", "token_id"};
    QStringList items;
    // Items keep their order in the query, so the tables check parameter order as well as values.
    // FullyDecoded turns "%2C" back into ",", and a duplicate key shows up twice.
    for (const auto &[k, v] : QUrlQuery(r.query).queryItems(QUrl::FullyDecoded)) {
        if (!envelope.contains(k))
            items.append(k + QLatin1Char('=') + v);
    }
    return items;
}

} // namespace

// Each test builds its own service, with the fixture's receiver collecting every answer model
// through take in arrival order, so models[n] is the answer to the (n+1)th call.
class CheckOutServiceTest : public PayTest
{
protected:
    PayAnswerReceiver receiver;
    std::shared_ptr<PXCheckOutService> service = std::make_shared<PXCheckOutService>(&receiver, &PayAnswerReceiver::take);
    void TearDown() override
    {
        // The service is released before PayTest's own teardown runs, in the reverse order of
        // setup.
        service->releaseService();
        PayTest::TearDown();
    }
};

TEST_F(CheckOutServiceTest, ApiRequestsSendTheirParametersInTableOrder)
{
    // A null QString, unlike QString(""). The table shows that each call treats null differently:
    // some leave the item out (listInvoiceType, the template argument of listShopFare), and others
    // send the literal "(null)" (listInvoiceByShop, pick_up_id).
    const QString nil;
    // One row per request. An empty body goes with GET. POST rows carry every parameter except the
    // action in the form-encoded body.
    struct Case {
        const char *name;
        std::function<void(PXCheckOutService &)> send;
        const char *method;
        QStringList query;   // action first, then the request's own parameters, decoded
        const char *body;
    } cases[] = {
        {"invoice types", [](auto &s) { s.listInvoiceType(QStringLiteral("8000001")); }, "GET", {"action=list_invoice_type", "order_sequence_id=8000001"}, ""},
        {"invoice types, no order", [&](auto &s) { s.listInvoiceType(nil); }, "GET", {"action=list_invoice_type"}, ""},
        {"invoice list, no order", [&](auto &s) { s.listInvoiceByShop(nil); }, "GET", {"action=list_invoice", "order_sequence_id=(null)"}, ""},
        {"cancel invoice", [](auto &s) { s.cancelInvoice(QStringLiteral("8")); }, "GET", {"action=cancel_invoice", "order_sequence_id=8"}, ""},
        {"add invoice title: one value with &", [](auto &s) { s.addInvoiceTitle(QStringLiteral("A&B 公司"), QStringLiteral("图书"), QStringLiteral("8")); },
         "POST", {"action=submit_invoice"}, "invoice_title=A%26B%20%E5%85%AC%E5%8F%B8&invoice_content=%E5%9B%BE%E4%B9%A6&order_sequence_id=8"},
        {"freight", [&](auto &s) { s.listShopFare(QStringLiteral("3"), nil, QStringLiteral("t")); }, "GET", {"action=list_shop_fare", "shop_id=3", "template_id=t"}, ""},
        {"order flow", [](auto &s) { s.getOrderFlow(QStringLiteral("0")); }, "GET", {"action=get_order_flow", "shop_id=0"}, ""},
        {"order flow V2, empty password", [](auto &s) { s.getOrderFlowV2(QStringLiteral("0"), QString("")); }, "GET", {"action=get_order_flow", "shop_id=0"}, ""},
        {"order flow V2", [](auto &s) { s.getOrderFlowV2(QStringLiteral("0"), QStringLiteral("pw")); }, "GET", {"action=get_order_flow", "shop_id=0", "payment_psd=pw"}, ""},
        {"ship date with town", [&](auto &s) { s.submitShipDateType(QStringLiteral("1"), QStringLiteral("8"), nil, QStringLiteral("5"), nil); },
         "GET", {"action=submit_ship_date_type", "ship_date_type=1", "order_sequence_id=8", "town_id=5", "pick_up_id=(null)"}, ""},
        {"ship date by shop", [&](auto &s) { s.submitShipDateType2(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"), nil, nil); },
         "GET", {"action=submit_ship_date_type", "ship_date_type=1", "shop_id=0", "ship_type=2"}, ""},
        {"shipment options", [](auto &s) { s.getShipmentOptionsForShopID(QStringLiteral("8"), QStringLiteral("0")); },
         "GET", {"action=get_shipment_options", "shop_id=0", "order_sequence_id=8"}, ""},
        {"save payment", [](auto &s) { s.savePaymentType(QStringLiteral("1"), QStringLiteral("79"), QStringLiteral("8")); },
         "GET", {"action=save_payment", "pay_type=1", "pay_id=79", "order_sequence_id=8"}, ""},
        {"message, empty", [](auto &s) { s.leaveMessage2(QString(), QStringLiteral("0")); }, "POST", {"action=submit_ship_msg"}, "ship_msg=&shop_id=0"},
        {"package type", [&](auto &s) { s.submit_package_type(QStringLiteral("8"), nil, QStringLiteral("2")); },
         "GET", {"action=submit_package_type", "order_sequence_id=8", "package_type=2"}, ""},
    };
    // requestOf returns the request that the lambda's call sent, so each row is checked on its
    // own.
    for (const Case &c : cases) {
        const MallRequest r = requestOf([&] { c.send(*service); });
        // Every row uses the same /index.php address, and only the action item tells the calls
        // apart.
        EXPECT_EQ(r.path, QStringLiteral("/index.php")) << c.name;
        EXPECT_EQ(r.method, QByteArray(c.method)) << c.name;
        EXPECT_EQ(payOwnQuery(r), c.query) << c.name;
        // Bytes are compared exactly. For example, "A&B 公司" must arrive as
        // A%26B%20%E5%85%AC%E5%8F%B8, so the "&" stays inside one value instead of starting a new
        // field, and the space is %20, not "+".
        EXPECT_EQ(r.body, QByteArray(c.body)) << c.name;
    }
}

TEST_F(CheckOutServiceTest, PayCentreRequestsGoToThePayHostPages)
{
    // QVariantMap sorts its keys, so 8000001 comes before 8000002 in the joined order_info. In
    // `kept`, the order_info key overrides the pairs, as the orderInfoOf test shows.
    const QVariantMap two{{QStringLiteral("8000001"), QStringLiteral("10.00")}, {QStringLiteral("8000002"), QStringLiteral("5.50")}};
    const QVariantMap kept{{QStringLiteral("8000001"), QStringLiteral("10.00")}, {QStringLiteral("order_info"), QStringLiteral("K1,1.00")}};
    struct Case {
        const char *name;
        std::function<void(PXCheckOutService &)> send;
        const char *pathAndFirst;   // path, then the first query item
        const char *body;
        const char *stored;         // the last pay body afterwards ("" = unchanged from "before")
    } cases[] = {
        {"pay request without kmerger, empty shop", [&](auto &s) { s.getPayInfo(two, QString(""), QStringLiteral("0"), false); },
         "/paycenter.php?user_client=ipad", "order_info=8000001%2C10.00%3B8000002%2C5.50&order_type=0",
         "order_info=8000001%2C10.00%3B8000002%2C5.50&order_type=0"},
        {"pay request with kmerger and shop", [&](auto &s) { s.getPayInfo(two, QStringLiteral("7"), QStringLiteral("0"), true); },
         "/paycenter.php?user_client=ipad", "order_info=8000001%2C10.00%3B8000002%2C5.50&order_type=0&kmerger=1&shop_id=7",
         "order_info=8000001%2C10.00%3B8000002%2C5.50&order_type=0&kmerger=1&shop_id=7"},
        {"success report: kept order_info, kmerger always", [&](auto &s) { s.paySuccessInfo(kept, QString(), QStringLiteral("0")); },
         "/payok.php?user_client=ipad", "order_info=K1%2C1.00&order_type=0&kmerger=1&hasweixin=0", "order_info=K1%2C1.00&order_type=0"},
        {"failure report: op=fail first", [&](auto &s) { s.payFailInfo(two, QString(), QStringLiteral("0")); },
         "/paycenter.php?op=fail", "order_info=8000001%2C10.00%3B8000002%2C5.50&order_type=0&kmerger=1&type=sdk", "before"},
        {"submission: the link's query, no envelope", [&](auto &s) { s.paySdkWithUrl(QStringLiteral("paycenter://sdk?pay_id=79&order_info=8000001%2C10.00")); },
         "/paycenter.php?op=submit", "", "before"},
    };
    for (const Case &c : cases) {
        // Before each row, the stored pay body is reset to "before", so an expected "before"
        // proves that the call left the key alone. setObject takes the value first and the key
        // second.
        defaults()->setObject(QStringLiteral("before"), PXCheckOutService::kLastPayOrderParamsKey);
        const MallRequest r = requestOf([&] { c.send(*service); });
        EXPECT_EQ(r.method, QByteArray("POST")) << c.name;
        // section keeps the text up to the first "&". For a pay request, the expectation is
        // "/paycenter.php" + "?" + "user_client=ipad".
        const QString firstItem = r.query.section(QLatin1Char('&'), 0, 0);
        EXPECT_EQ(r.path + QLatin1Char('?') + firstItem, QString::fromLatin1(c.pathAndFirst)) << c.name;
        EXPECT_EQ(r.body, QByteArray(c.body)) << c.name;
        // getPayInfo stores exactly its body. paySuccessInfo stores only order_info and
        // order_type, without kmerger or hasweixin. payFailInfo and paySdkWithUrl leave the stored
        // body unchanged.
        EXPECT_EQ(defaults()->stringForKey(PXCheckOutService::kLastPayOrderParamsKey), QString::fromLatin1(c.stored)) << c.name;
    }
    // The pay request's own query part: hasweixin right after client_version, 0 without the chat app.
    const MallRequest pay = requestOf([&] { service->getPayInfo(two, QString(), QStringLiteral("0"), false); });
    // Only the prefix is compared, because udid and the parameters after it are not fixed values.
    // "3.4.5" is the client version of the test environment.
    EXPECT_TRUE(pay.query.startsWith(QStringLiteral("user_client=ipad&client_version=3.4.5&hasweixin=0&udid="))) << pay.query.toStdString();
    const MallRequest submit = requestOf([&] { service->paySdkWithUrl(QStringLiteral("paycenter://sdk?pay_id=79&order_info=1%2C2")); });
    // The submission's query is op=submit followed by the link's own query as given, with "%2C"
    // still encoded and no envelope items.
    EXPECT_EQ(submit.query, QStringLiteral("op=submit&pay_id=79&order_info=1%2C2"));
}

TEST(CheckOutServiceOrderInfo, PairsJoinInKeyOrderUnlessOrderInfoIsGiven)
{
    struct Case {
        QVariantMap orders;
        const char *expected;
    } cases[] = {
        {{{"A2", "20"}, {"A1", "10"}}, "A1,10;A2,20"},
        {{{"A1", QVariant()}}, "A1,(null)"},
        {{{"A1", "10"}, {"order_info", "X,1"}}, "X,1"},
        {{}, ""},
    };
    // Keys given as A2, A1 still join as "A1,10;A2,20" because the map sorts them. A null value
    // prints "(null)". An order_info key replaces the whole result. An empty map gives "".
    for (const Case &c : cases)
        EXPECT_EQ(PXCheckOutService::orderInfoOf(c.orders), QString::fromUtf8(c.expected));
}

TEST(CheckOutServiceParse, OrderFlowFormsAndTheirEdgeCases)
{
    // This one answer covers the conversions: the number 12.5 becomes "12.5", true becomes "1", an
    // empty ship_tel stays null, coupon_money comes from the nested pxmoney.payable, prods_lack
    // holds a non-object entry, and one promo_model is a string.
    const PXJson answer = payJson(R"({"total":"9","order_flow":{"payable":12.5,"invoice_need":true,"ship_tel":"",
        "coupon_money":{"pxmoney":{"payable":80.5},"coupons":[{"c":1}]},
        "prods_lack":["gone",{"product_id":"77"}],"cart_items":[{"product_id":"1","promo_model":[{"p":1}]},{"product_id":"2","promo_model":"x"}]},
        "ship_types":[{"type_name":"快递"}],"part_order_items":[{"order_id":"P","order_part_cart_items":[{"product_id":"3"}],"colletion_promo_info":[{}]}]})");
    const auto flow = PXCheckOutService::assembleOrderFlow(answer);
    EXPECT_EQ(flow->send_time(), QStringLiteral(""));   // read one by one: missing is ""
    EXPECT_FALSE(flow->send_time().isNull());
    EXPECT_EQ(flow->total(), QStringLiteral("9"));
    ASSERT_TRUE(flow->orderFlow);
    const auto &detail = *flow->orderFlow;
    EXPECT_TRUE(detail.ship_name().isNull());           // flat fields: missing stays nil
    EXPECT_TRUE(detail.ship_tel().isNull());
    EXPECT_EQ(detail.payable(), QStringLiteral("12.5"));
    EXPECT_EQ(detail.invoice_need(), QStringLiteral("1"));
    // coupon_money is read from order_flow.coupon_money.pxmoney.payable, so the number 80.5
    // becomes "80.5". The sibling coupons array gives the one coupon.
    EXPECT_EQ(detail.coupon_money(), QStringLiteral("80.5"));
    EXPECT_EQ(detail.coupons.count(), 1);
    ASSERT_TRUE(detail.prodsLack && detail.prodsLack->size() == 2);
    // The string "gone" still produces an entry, with a null product_id, so prods_lack keeps both
    // of its entries.
    EXPECT_TRUE(detail.prodsLack->at(0)->product_id().isNull());
    EXPECT_EQ(detail.prodsLack->at(1)->product_id(), QStringLiteral("77"));
    ASSERT_TRUE(detail.cartItems && detail.cartItems->size() == 2);
    EXPECT_EQ(detail.cartItems->at(0)->promo_model.count(), 1);
    // An array promo_model gives a count, while the string "x" is treated as absent rather than as
    // an empty list.
    EXPECT_TRUE(detail.cartItems->at(1)->promo_model.isAbsent());
    ASSERT_TRUE(flow->ship_types && flow->ship_types->size() == 1);
    ASSERT_TRUE(flow->part_order_items && flow->part_order_items->size() == 1);
    const auto &part = *flow->part_order_items->at(0);
    EXPECT_EQ(part.orderPartCartItems->at(0)->product_id(), QStringLiteral("3"));
    // The answer's key is spelled "colletion_promo_info", and its one empty object still counts.
    // No deduct info is given, so that optional stays empty.
    EXPECT_EQ(part.collectionPromoInfo->size(), 1);
    EXPECT_FALSE(part.collectionDeductInfo.has_value());

    // In the N form, total and coupon_money sit at the top level, and there is no order_flow
    // object.
    const auto list = PXCheckOutService::assembleOrderFlowN(payJson(R"({"total":"9","coupon_money":{"pxmoney":{"payable":"1"},"coupons":[]},
        "order_list":[{"order_sequence_id":"1","package_list":[{"package_id":"p"}],"cart_items":[{"product_id":"5"}],"promo_model":[{}]}]})"));
    EXPECT_EQ(list->total(), QStringLiteral("9"));
    EXPECT_FALSE(list->pxmoney().isEmpty());
    EXPECT_EQ(list->coupons.count(), 0);
    // An empty coupons array stays an array with count 0, which is distinct from an absent one.
    // promotion_list is missing here and so reads as absent.
    EXPECT_TRUE(list->coupons.isArray());
    EXPECT_FALSE(list->orderFlow);
    EXPECT_TRUE(list->promotion_list.isAbsent());
    ASSERT_TRUE(list->order_list && list->order_list->size() == 1);
    const auto &order = *list->order_list->at(0);
    EXPECT_EQ(order.package_list->at(0)->package_id(), QStringLiteral("p"));
    EXPECT_EQ(order.cart_items->at(0)->product_id(), QStringLiteral("5"));
    // The order entry's promo_model is given as [{}], yet the test expects it to be absent. The
    // singular cartItem stays null while the cart_items list is filled.
    EXPECT_TRUE(order.promo_model.isAbsent());
    EXPECT_FALSE(order.cartItem);
}

TEST(CheckOutServiceParse, ShipmentPaymentAndInvoiceAnswers)
{
    // An answer without ship_types gives an empty list, not a failure.
    const auto none = PXCheckOutService::assembleShipmentOptions(payJson(R"({})"));
    EXPECT_TRUE(none->ship_types.isEmpty());
    const auto options = PXCheckOutService::assembleShipmentOptions(payJson(R"({"ship_types":[
        {"type_name":"a","pick_up":{"id":"1"},"ship_date":[{"k":"1","v":"x"}]},{"type_name":"b","pick_up":[{"id":"1"},{"id":"2"}]}]})"));
    ASSERT_EQ(options->ship_types.size(), 2);
    // A pick_up given as a single object yields an empty array (count 0, still isArray). A list of
    // two yields 2. A missing ship_date yields an empty list.
    EXPECT_EQ(options->ship_types[0]->pick_up.count(), 0);
    EXPECT_TRUE(options->ship_types[0]->pick_up.isArray());
    EXPECT_EQ(options->ship_types[0]->ship_date.at(0)->v(), QStringLiteral("x"));
    EXPECT_EQ(options->ship_types[1]->pick_up.count(), 2);
    EXPECT_TRUE(options->ship_types[1]->ship_date.isEmpty());

    // A non-array result gives no pay types. A mixed array counts both the object and the string,
    // for 2.
    EXPECT_EQ(PXCheckOutService::assemblePayTypeList(payJson(R"({"result":"x"})"))->payTypeList.count(), 0);
    EXPECT_EQ(PXCheckOutService::assemblePayTypeList(payJson(R"({"result":[{"a":1},"b"]})"))->payTypeList.count(), 2);

    struct InvoiceCase {
        const char *answer;
        int count;   // -1: absent
    } invoices[] = {
        {R"({"invoice":[{"invoice_title":"个人"},{"invoice_title":"朗阅公司","id":"2"},{"invoice_title":"个人"}]})", 1},
        {R"({"invoice":[{"invoice_title":"个人"}]})", 0},
        {R"({"invoice":[]})", -1},
        {R"({})", -1},
    };
    // The entries titled "个人" are dropped. Three titles with two "个人" leave 1. Only "个人" leaves a
    // present but empty list. An empty or missing invoice array leaves no list at all, which is
    // counted as -1.
    for (const InvoiceCase &c : invoices) {
        const auto list = PXCheckOutService::assembleInvoiceList(payJson(c.answer));
        EXPECT_EQ(list->invoiceList ? int(list->invoiceList->size()) : -1, c.count) << c.answer;
    }
    const auto titled = PXCheckOutService::assembleInvoiceList(payJson(R"({"invoice":[{"invoice_title":"朗阅公司","id":"2","invoice_content":"图书"}]})"));
    EXPECT_EQ(titled->invoiceList->at(0)->px_id(), QStringLiteral("2"));
    // description is built as "发票 " + title + "," + content, for example "发票 朗阅公司,图书".
    EXPECT_EQ(titled->invoiceList->at(0)->description(), QStringLiteral("发票 朗阅公司,图书"));
}

TEST_F(CheckOutServiceTest, AnswersOfTheLocalMallByKind)
{
    // The local mall answers these calls only for a signed-in session. The error case at the end
    // closes that session on purpose.
    signIn();
    // A bare array and a dictionary both give invoice types; an error answer gives the kind's class.
    service->listInvoiceType(QString());
    ASSERT_TRUE(pxRunLoopUntil([&] { return receiver.models.size() == 1; }));
    // The call with a null order id is answered with three types, and the call with an order id
    // lists "明细" first.
    auto types = std::dynamic_pointer_cast<InvoiceType>(receiver.models[0]);
    ASSERT_TRUE(types);
    ASSERT_TRUE(types->typeArray);
    EXPECT_EQ(types->typeArray->size(), 3);
    service->listInvoiceType(QStringLiteral("8000001"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return receiver.models.size() == 2; }));
    types = std::dynamic_pointer_cast<InvoiceType>(receiver.models[1]);
    ASSERT_TRUE(types);
    ASSERT_TRUE(types->typeArray);
    EXPECT_EQ(types->typeArray->first(), QStringLiteral("明细"));
    // An added title with "&" comes back as one title; "个人" is never listed.
    service->addInvoiceTitle(QStringLiteral("A&B 公司"), QStringLiteral("图书"), QStringLiteral("8000001"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return receiver.models.size() == 3; }));
    // The error message is printed so that a failing add shows the mall's reason.
    EXPECT_FALSE(receiver.models[2]->hasError()) << receiver.models[2]->errorMsg().toStdString();
    service->listInvoiceByShop(QStringLiteral("8000001"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return receiver.models.size() == 4; }));
    const auto list = std::dynamic_pointer_cast<PXInvoiceList>(receiver.models[3]);
    ASSERT_TRUE(list && list->invoiceList);
    QStringList titles;
    for (const auto &invoice : *list->invoiceList)
        titles << invoice->invoice_title();
    // The stored title comes first and the added one second. "A&B 公司" stays one title because the
    // "&" was encoded in the body.
    EXPECT_EQ(titles, (QStringList{"朗阅文化传播有限公司", "A&B 公司"}));
    // Closing the session for kUdid makes the next submit fail. The error answer is still built as
    // a SubmitInvoiceResult.
    MallAccountStore::of(server.get())->closeSession(kUdid);
    service->submitInvoice2(QStringLiteral("0"), QStringLiteral("t"), QString());
    ASSERT_TRUE(pxRunLoopUntil([&] { return receiver.models.size() == 5; }));
    EXPECT_TRUE(receiver.models[4]->hasError());
    EXPECT_TRUE(std::dynamic_pointer_cast<SubmitInvoiceResult>(receiver.models[4]));
}

TEST_F(CheckOutServiceTest, CouponServiceRequestsAndActivation)
{
    // The coupon service gets its own receiver, so its model count starts at zero independently of
    // the fixture's.
    PayAnswerReceiver coupons;
    auto coupon = std::make_shared<PXCouponAndMoneyService>(&coupons, &PayAnswerReceiver::take);
    const QString nil;
    struct Case {
        const char *name;
        std::function<void(PXCouponAndMoneyService &)> send;
        QStringList query;
        const char *body;
    } cases[] = {
        {"activation, nil number and password", [&](auto &s) { s.activateCouponMoney(nil, nil); }, {"action=activate_coupon_pxmoney"}, "pwd="},
        {"activation", [](auto &s) { s.activateCouponMoney(QStringLiteral("GC1"), QStringLiteral("p&1")); }, {"action=activate_coupon_pxmoney"}, "number=GC1&pwd=p%261"},
        {"use gift money", [&](auto &s) { s.useMoney(QStringLiteral("150"), QStringLiteral("20"), QStringLiteral("8")); },
         {"action=use_pxmoney", "order_sequence_id=8", "pxmoney_total=150", "pxmoney_use=20"}, ""},
        {"use coupon", [&](auto &s) { s.useCoupon(QStringLiteral("C"), nil, QStringLiteral("3"), QStringLiteral("0")); },
         {"action=use_coupon", "shop_id=0", "coupon_number=C", "bargin_total_pub=3"}, ""},
        {"cancel cash", [&](auto &s) { s.cancel_cash_money(nil); }, {"action=cancel_cash_money"}, ""},
    };
    for (const Case &c : cases) {
        const MallRequest r = requestOf([&] { c.send(*coupon); });
        EXPECT_EQ(payOwnQuery(r), c.query) << c.name;
        EXPECT_EQ(r.body, QByteArray(c.body)) << c.name;
        EXPECT_FALSE(r.query.contains(QStringLiteral("pwd"))) << c.name;
    }
    // The local mall: a sample card activates once; the valid coupons and the money total parse.
    ASSERT_TRUE(pxRunLoopUntil([&] { return coupons.models.size() == qsizetype(std::size(cases)); }));
    signIn();
    coupons.models.clear();
    coupon->activateCouponMoney(QStringLiteral("GC20140001"), QStringLiteral("826451"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return coupons.models.size() == 1; }));
    // The same card is activated twice: the first activation succeeds and the second reports an
    // error, as checked once both answers are in.
    coupon->activateCouponMoney(QStringLiteral("GC20140001"), QStringLiteral("826451"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return coupons.models.size() == 2; }));
    EXPECT_FALSE(coupons.models[0]->hasError());
    EXPECT_TRUE(coupons.models[1]->hasError());
    coupon->getValidCoupon(QString());
    ASSERT_TRUE(pxRunLoopUntil([&] { return coupons.models.size() == 3; }));
    const auto valid = std::dynamic_pointer_cast<PXValidCoupon>(coupons.models[2]);
    ASSERT_TRUE(valid && valid->coupons);
    EXPECT_EQ(valid->coupons->size(), 2);
    // Two valid coupons are parsed, and the first carries the local mall's sample number.
    EXPECT_EQ(valid->coupons->at(0)->coupon_num(), QStringLiteral("CP88880001"));
    coupon->getMoneyTotal();
    ASSERT_TRUE(pxRunLoopUntil([&] { return coupons.models.size() == 4; }));
    const auto money = std::dynamic_pointer_cast<PXmoneyTotal>(coupons.models[3]);
    ASSERT_TRUE(money);
    // The payable total is kept as the string "80.50", with both decimals.
    EXPECT_EQ(money->pxmoney_payable(), QStringLiteral("80.50"));
    // This service is released explicitly because the fixture's TearDown releases only `service`.
    coupon->releaseService();
}
