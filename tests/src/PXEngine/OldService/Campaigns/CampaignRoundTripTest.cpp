// The campaign services against the local mall: seckill and daily flash lists, the lottery
// (orders, submission, detail, status), the magazine, the phone top-up from the amounts to the
// order list, and failures arriving as the kind's model.

#include "PXEngine/OldService/PXChargeService/PXChargeService.h"
#include "PXEngine/OldService/PXFlashService/PXFlashService.h"
#include "PXEngine/OldService/PXLotteryService/PXLotteryService.h"
#include "PXEngine/OldService/PXMagazineService/PXMagazineService.h"
#include "PXEngine/OldService/PXSeckillService/PXSeckillService.h"
#include "src/PXEngine/OldService/Campaigns/CampaignTestSupport.h"

using CampaignRoundTripTest = CampaignTest;

// A null page id must reach the mall with no pageid parameter at all, not an empty one.
TEST_F(CampaignRoundTripTest, SeckillAndDailyFlashLists)
{
    auto seckill = askFor<PXNewSeckillInfo, PXSeckillService>([](PXSeckillService &s) { s.getSeckillList(QString(), 1); });
    ASSERT_TRUE(seckill);
    EXPECT_FALSE(seckill->hasError()) << seckill->errorMsg().toStdString();
    EXPECT_TRUE(seckill->dictOriginalData()["ret"].isArray());
    EXPECT_FALSE(server->lastRequest(QStringLiteral("list_cms"))->hasParam(QStringLiteral("pageid")));

    // The arguments are the page size (4) and the page number (3), matching ps and pn in the
    // request test.
    const PXModelPtr flash = ask<PXFlashService>([](PXFlashService &s) { s.getFlashPriceList(QStringLiteral("4"), QStringLiteral("3")); });
    ASSERT_TRUE(flash && !flash->hasError()) << (flash ? flash->errorMsg().toStdString() : "");
    const PXJson page = flash->dictOriginalData();
    // Page and total are joined so one comparison checks both: page "3" and total "10". Page 3 at
    // 4 per page of 10 items holds items 9 and 10, hence the 2 products expected below.
    EXPECT_EQ(page["pageinfo"]["page"].toString() + page["pageinfo"]["total"].toString(), QStringLiteral("310"));
    ASSERT_EQ(page["products"].count(), 2);
    EXPECT_EQ(page["products"][0]["product_id"].toString(), QStringLiteral("1009"));
    EXPECT_EQ(sentParam(QStringLiteral("get_daily_flash_price"), QStringLiteral("img_size")), QStringLiteral("e"));
}

TEST_F(CampaignRoundTripTest, LotteryOrdersSubmissionDetailAndStatus)
{
    using Info = PXLotteryOrderInfo;
    auto before = askFor<Info, PXLotteryService>([](PXLotteryService &s) { s.getLotteryOrderList(QStringLiteral("1"), QStringLiteral("10")); });
    ASSERT_TRUE(before && !before->hasError());
    // total comes back as a string, not a number.
    EXPECT_EQ(before->total(), QStringLiteral("3"));   // a number in the answer
    ASSERT_EQ(before->lotteryOrderList().size(), 3);
    // The list is newest first; the check on the list fetched after the new submission relies on
    // this.
    EXPECT_EQ(before->lotteryOrderList().first()->order_id(), QStringLiteral("L20261212003"));
    // The list returns the id card already masked.
    EXPECT_EQ(before->lotteryOrderList().first()->id_card(), QStringLiteral("110101********1234"));

    LotterySubmitOrder form;
    form.cust_name = QStringLiteral("鹿小姐");
    form.id_card = QStringLiteral("11010119900101123X");
    form.win_tel = QStringLiteral("13800138000");
    form.lotid = QStringLiteral("ssq");
    form.LotteryNo = QStringLiteral("01 05 12 19 23 30+07;02 08 14 21 27 33+11");
    form.MultiNum = QStringLiteral("2");
    form.clisolutionMoney = QStringLiteral("8.00");
    form.hidAgreement = QStringLiteral("1");
    // The extra query string is passed to the mall as parameters of its own, so channel=app is
    // checked on the mall's side.
    const PXModelPtr submitted = ask<PXLotteryService>([&](PXLotteryService &s) { s.getLotterySubmitOrder(QStringLiteral("src=ipad&channel=app"), form); });
    ASSERT_TRUE(submitted && !submitted->hasError()) << (submitted ? submitted->errorMsg().toStdString() : "");
    // A submission answer has no model of its own and arrives as a plain PXModel.
    EXPECT_EQ(submitted->className(), QStringLiteral("PXModel"));
    const QString orderId = submitted->dictOriginalData()["order_id"].toString();
    EXPECT_EQ(submitted->dictOriginalData()["order_total"].toString(), QStringLiteral("8.00"));
    EXPECT_EQ(sentParam(QStringLiteral("lottery_submit_order"), QStringLiteral("channel")), QStringLiteral("app"));

    // Null page and size are still answered, here with all 4 orders, the new one first.
    auto after = askFor<Info, PXLotteryService>([](PXLotteryService &s) { s.getLotteryOrderList(QString(), QString()); });
    ASSERT_TRUE(after);
    EXPECT_EQ(after->total(), QStringLiteral("4"));
    EXPECT_EQ(after->lotteryOrderList().first()->order_id(), orderId);
    EXPECT_EQ(after->lotteryOrderList().first()->MultiNum(), QStringLiteral("2"));

    const PXModelPtr detail = ask<PXLotteryService>([&](PXLotteryService &s) { s.getLotteryDetail(orderId); });
    ASSERT_TRUE(detail && !detail->hasError());
    EXPECT_EQ(detail->dictOriginalData()["order"]["lottery_details"].toString(), form.LotteryNo);
    const PXModelPtr status = ask<PXLotteryService>([](PXLotteryService &s) { s.getLotteryuserStatus(); });
    // user_status "1" joined with the masked phone "138****8000".
    EXPECT_EQ(status->dictOriginalData()["user_status"].toString() + status->dictOriginalData()["win_tel"].toString(),
              QStringLiteral("1138****8000"));
    const PXModelPtr pages = ask<PXLotteryService>([](PXLotteryService &s) { s.getlotteryhtml5(); });
    EXPECT_EQ(pages->dictOriginalData()["redirect_url"].toString(), server->baseUrl() + QStringLiteral("/h5/lottery.html"));

    // The mall checks what a submission carries.
    struct Refusal {
        std::function<void(LotterySubmitOrder &)> change;
        qint64 code;
    };
    const Refusal refusals[] = {
        {[](LotterySubmitOrder &f) { f.id_card = QStringLiteral("1101011990"); }, 3101},
        {[](LotterySubmitOrder &f) { f.win_tel = QStringLiteral("2380013800"); }, 3102},
        {[](LotterySubmitOrder &f) { f.clisolutionMoney = QStringLiteral("4.00"); }, 3103},
        {[](LotterySubmitOrder &f) { f.hidAgreement = QString(); }, 3104},
        {[](LotterySubmitOrder &f) { f.lotid = QStringLiteral("xyz"); }, 3105},
        {[](LotterySubmitOrder &f) { f.LotteryNo = QString(); }, 1002},
    };
    for (const Refusal &r : refusals) {
        // Each refusal starts from a copy of the valid form, so only one field is ever wrong.
        LotterySubmitOrder wrong = form;
        r.change(wrong);
        const PXModelPtr answer = ask<PXLotteryService>([&](PXLotteryService &s) { s.getLotterySubmitOrder(QString(), wrong); });
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->hasError());
        EXPECT_EQ(answer->errorCode(), r.code);
    }
    // Still 4 orders: none of the refused submissions was stored.
    EXPECT_EQ(campaigns()->lotteryOrders(kShopper).size(), 4);
}

TEST_F(CampaignRoundTripTest, MagazineIssues)
{
    auto list = askFor<PXMagazineList, PXMagazineService>([](PXMagazineService &s) { s.getMagazineList(); });
    ASSERT_TRUE(list && list->issueList());
    ASSERT_EQ(list->issueList()->size(), 3);
    const Magazine &first = *list->issueList()->at(0);
    EXPECT_EQ(first.maz_name(), QStringLiteral("品味生活 2026年12月刊"));
    // The cover comes back as an absolute URL on the mall's base.
    EXPECT_EQ(first.cover_url(), server->baseUrl() + QStringLiteral("/images/banner_1.jpg"));
    EXPECT_EQ(list->issueList()->at(2)->cover_url(), QStringLiteral(""));   // null in the answer
    EXPECT_EQ(list->issueList()->at(2)->publish_date(), QStringLiteral("2026-10-01"));
}

// Each step feeds the next: supplier and area come from the phone location, sale price and product
// come from the price range, and the balance depends on the sale price.
TEST_F(CampaignRoundTripTest, PhoneTopUpFromAmountsToTheOrderList)
{
    auto amounts = askFor<PXChargeList, PXChargeService>([](PXChargeService &s) { s.getChargePriceList(); });
    ASSERT_TRUE(amounts && amounts->charge_amount_list());
    EXPECT_EQ(amounts->charge_amount_list()->join(QLatin1Char(',')), QStringLiteral("10,20,30,50,100,200,300"));
    EXPECT_EQ(amounts->default_charge_amount(), QStringLiteral("50"));

    auto place = askFor<PXChargePhoneLocation, PXChargeService>([](PXChargeService &s) { s.getPhoneLocationByNum(QStringLiteral("13800138000")); });
    ASSERT_TRUE(place && !place->hasError());
    EXPECT_EQ(place->supplier_id() + place->supplier_name(), QStringLiteral("1中国移动"));
    EXPECT_FALSE(place->location_area_id().isEmpty());

    auto price = askFor<PXChargePriceRange, PXChargeService>([&](PXChargeService &s) {
        s.getPriceRangeBySupplierID(place->supplier_id(), place->location_area_id(), QStringLiteral("50"));
    });
    ASSERT_TRUE(price && !price->hasError()) << (price ? price->errorMsg().toStdString() : "");
    EXPECT_EQ(price->sale_price() + QLatin1Char(' ') + price->is_outofstock(), QStringLiteral("49.75 0"));

    auto balance = askFor<PXChargeBalance, PXChargeService>([&](PXChargeService &s) {
        s.getBalanceBySalePrice(price->sale_price(), place->input_phone_num());
    });
    ASSERT_TRUE(balance);
    // Cash "12.00" joined with validation flag "1".
    EXPECT_EQ(balance->cust_cash_amount() + balance->if_validate_cust_cash(), QStringLiteral("12.001"));

    auto order = askFor<PXChargeMakeOrderResult, PXChargeService>([&](PXChargeService &s) {
        s.makeOrderOnSupplier(place->supplier_id(), place->location_area_id(), QStringLiteral("50"), place->input_phone_num(),
                              price->sale_price(), QStringLiteral("1"), balance->cust_cash_amount(), price->product_id());
    });
    ASSERT_TRUE(order && !order->hasError()) << (order ? order->errorMsg().toStdString() : "");
    // 37.75 payable is the 49.75 sale price less the 12.00 balance used.
    EXPECT_EQ(order->generate_order_result() + QLatin1Char(' ') + order->payable_amount(), QStringLiteral("1 37.75"));
    // The order is posted: the phone number travels in the body, not in the query.
    const auto posted = server->lastRequest(QStringLiteral("recharge_make_order"));
    EXPECT_EQ(posted->method, QByteArray("POST"));
    EXPECT_FALSE(posted->query.contains(QStringLiteral("phone_number")));
    EXPECT_EQ(posted->param(QStringLiteral("phone_number")), QStringLiteral("13800138000"));

    auto orders = askFor<PXChargeOrderList, PXChargeService>([](PXChargeService &s) { s.getChargeOrderListAtPage(QStringLiteral("1"), QStringLiteral("10")); });
    ASSERT_TRUE(orders && orders->orderList());
    EXPECT_EQ(orders->orders_count(), QStringLiteral("2"));
    EXPECT_EQ(orders->orderList()->first()->order_id(), order->order_id());
    EXPECT_EQ(orders->orderList()->first()->payable_amount(), QStringLiteral("37.75"));
    // Page 3 at 10 per page is beyond the 2 orders, so the list is absent, while orders_count "2"
    // and current_page "3" are still sent ("23").
    auto beyond = askFor<PXChargeOrderList, PXChargeService>([](PXChargeService &s) { s.getChargeOrderListAtPage(QStringLiteral("3"), QStringLiteral("10")); });
    ASSERT_TRUE(beyond);
    EXPECT_FALSE(beyond->orderList().has_value());
    EXPECT_EQ(beyond->orders_count() + beyond->current_page(), QStringLiteral("23"));

    // The balance was spent; a price that no longer holds is refused.
    auto spent = askFor<PXChargeBalance, PXChargeService>([&](PXChargeService &s) { s.getBalanceBySalePrice(QStringLiteral("9.95"), place->input_phone_num()); });
    // "0.00" joined with "0": the 12.00 used by the order is gone.
    EXPECT_EQ(spent->cust_cash_amount() + spent->if_validate_cust_cash(), QStringLiteral("0.000"));
    // 45.00 differs from the quoted 49.75, so the mall refuses the order with 4009.
    auto stale = askFor<PXChargeMakeOrderResult, PXChargeService>([&](PXChargeService &s) {
        s.makeOrderOnSupplier(place->supplier_id(), place->location_area_id(), QStringLiteral("50"), place->input_phone_num(),
                              QStringLiteral("45.00"), QStringLiteral("0"), QStringLiteral("0"), price->product_id());
    });
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->errorCode(), 4009);
}

// Even a non-JSON or dropped answer arrives as the model class of the kind that asked, carrying an
// error.
TEST_F(CampaignRoundTripTest, FailuresArriveAsTheKindsModel)
{
    struct Case {
        const char *action;
        std::function<PXModelPtr()> send;
        const char *model;
    };
    const Case cases[] = {
        {"lottery_get_order_list", [&] { return ask<PXLotteryService>([](PXLotteryService &s) { s.getLotteryOrderList({}, {}); }); }, "PXLotteryOrderInfo"},
        {"lottery_get_order_detail", [&] { return ask<PXLotteryService>([](PXLotteryService &s) { s.getLotteryDetail(QStringLiteral("x")); }); }, "PXModel"},
        {"list_maz", [&] { return ask<PXMagazineService>([](PXMagazineService &s) { s.getMagazineList(); }); }, "PXMagazineList"},
        {"list_cms", [&] { return ask<PXSeckillService>([](PXSeckillService &s) { s.getSeckillList(QStringLiteral("2801"), 1); }); }, "PXNewSeckillInfo"},
        {"recharge_price", [&] { return ask<PXChargeService>([](PXChargeService &s) { s.getPriceRangeBySupplierID(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("50")); }); }, "PXChargePriceRange"},
        {"recharge_order_list", [&] { return ask<PXChargeService>([](PXChargeService &s) { s.getChargeOrderListAtPage(QStringLiteral("1"), QStringLiteral("5")); }); }, "PXChargeOrderList"},
    };
    for (const Case &c : cases)
        for (MallFault::Kind kind : {MallFault::Kind::NonJson, MallFault::Kind::Drop}) {
            // Faults are cleared before each arm, so exactly one fault applies per attempt.
            server->clearFaults();
            server->armFault(MallFault::of(kind, QLatin1String(c.action), -1));
            const PXModelPtr answer = c.send();
            ASSERT_TRUE(answer) << c.action;
            EXPECT_TRUE(answer->hasError()) << c.action;
            EXPECT_EQ(answer->className(), QLatin1String(c.model)) << c.action;
        }
    // Cleared so that only the signed-out state below causes the refusal.
    server->clearFaults();
    // Signed out, the shopper's actions are refused.
    PXUserInfo::sharedUserInfo()->setTokenId(QString());
    // Both the client token and the mall's session are ended, so neither side still counts the
    // shopper as signed in.
    MallAccountStore::of(server.get())->closeSession(kUdid);
    auto refused = askFor<PXLotteryOrderInfo, PXLotteryService>([](PXLotteryService &s) { s.getLotteryOrderList({}, {}); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->errorCode(), kMallNotSignedInCode);
}
