// How the campaign answers read into their models: the lottery list and its total, the
// magazine issues, the top-up amounts and order lists, and which model each kind gives.

#include "PXEngine/OldService/PXChargeService/PXChargeService.h"
#include "PXEngine/OldService/PXLotteryService/PXLotteryService.h"
#include "PXEngine/OldService/PXMagazineService/PXMagazineService.h"
#include "PXEngine/OldService/PXSeckillService/PXSeckillService.h"
#include "src/PXEngine/EngineTestSupport.h"

TEST(CampaignParseTest, LotteryOrderListAndItsTotal)
{
    struct Case {
        const char *answer;
        QString total;
        int orders;
    };
    const Case cases[] = {
        {R"({"pageinfo":{"total":12},"order_list":[{"order_id":"L1"},{"order_id":"L2"}]})", QStringLiteral("12"), 2},
        {R"({"pageinfo":{"total":"7"},"order_list":[]})", QStringLiteral("7"), 0},
        {R"({"pageinfo":{"total":null},"order_list":[]})", QString(), 0},
        {R"({"pageinfo":[1],"order_list":{"order_id":"L1"}})", QString(), 0},
        {R"({"order_list":[{"order_id":"L1"}]})", QString(), 1},
        {R"({"pageinfo":{"total":3}})", QStringLiteral("3"), 0},
    };
    for (const Case &c : cases) {
        const auto info = PXLotteryService::assembledLotteryOrderList(PXJson::parse(c.answer));
        EXPECT_EQ(info->total(), c.total) << c.answer;
        EXPECT_EQ(info->total().isNull(), c.total.isNull()) << c.answer;
        EXPECT_EQ(info->lotteryOrderList().size(), c.orders) << c.answer;
    }
    const auto one = PXLotteryService::assembledLotteryOrderList(PXJson::parse(
        R"({"order_list":[{"order_id":"L9","MultiNum":3,"id_card":"11010119900101123X","win_amount":"","extra":"x"}]})"));
    const PXLotteryOrderItem &item = *one->lotteryOrderList().at(0);
    EXPECT_EQ(item.order_id() + QLatin1Char('|') + item.MultiNum() + QLatin1Char('|') + item.id_card(),
              QStringLiteral("L9|3|11010119900101123X"));
    EXPECT_TRUE(item.win_amount().isNull());
}

TEST(CampaignParseTest, MagazineIssuesTakeTheirFourKeysOnly)
{
    auto service = std::make_shared<PXMagazineService>(nullptr, PXServiceAction());
    const auto read = [&](const char *answer) {
        return std::static_pointer_cast<PXMagazineList>(service->assembledModel(PXJson::parse(answer), 0));
    };
    EXPECT_FALSE(read(R"({"errorCode":0})")->issueList().has_value());
    EXPECT_FALSE(read(R"({"result":{"maz_name":"x"}})")->issueList().has_value());
    ASSERT_TRUE(read(R"({"result":[]})")->issueList().has_value());
    EXPECT_TRUE(read(R"({"result":[]})")->issueList()->isEmpty());

    const auto list = read(R"({"result":[
        {"id":"301","maz_name":null,"cover_url":"c.jpg","zip_url":"","publish_date":20261201,"errorMsg":"x","pages":3},
        {"maz_name":"YES","cover_url":{"u":1}},
        "not an issue"]})");
    ASSERT_EQ(list->issueList()->size(), 3);
    const Magazine &first = *list->issueList()->at(0);
    EXPECT_EQ(first.maz_name(), QStringLiteral(""));
    EXPECT_FALSE(first.maz_name().isNull());
    EXPECT_EQ(first.cover_url(), QStringLiteral("c.jpg"));
    EXPECT_FALSE(first.zip_url().isNull());
    EXPECT_EQ(first.publish_date(), QStringLiteral("20261201"));
    EXPECT_TRUE(first.storedErrorMsg().isNull());
    const Magazine &second = *list->issueList()->at(1);
    EXPECT_EQ(second.maz_name(), QStringLiteral("1"));
    EXPECT_EQ(second.cover_url(), QStringLiteral(""));
    EXPECT_TRUE(second.zip_url().isNull());
    EXPECT_TRUE(list->issueList()->at(2)->maz_name().isNull());
}

TEST(CampaignParseTest, TopUpAmountsSplitAtBars)
{
    struct Case {
        const char *answer;
        std::optional<QStringList> amounts;
    };
    const Case cases[] = {
        {R"({"charge_amount_list":"10|20|50","default_charge_amount":"50"})", QStringList{"10", "20", "50"}},
        {R"({"charge_amount_list":"50"})", QStringList{"50"}},
        {R"({"charge_amount_list":"10||20"})", QStringList{"10", "", "20"}},
        {R"({"charge_amount_list":""})", std::nullopt},
        {R"({"charge_amount_list":50})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PXChargeService::assembleChargePriveList(PXJson::parse(c.answer))->charge_amount_list(), c.amounts) << c.answer;
    auto list = PXChargeService::assembleChargePriveList(PXJson::parse(R"({"charge_amount_list":"10|20","is_outofstock":0})"));
    EXPECT_EQ(list->is_outofstock(), QStringLiteral("0"));
    EXPECT_EQ(list->description(), QStringLiteral("充值列表:\n(\n    10,\n    20\n)"));
}

TEST(CampaignParseTest, TopUpOrderListKeepsItsCountsWithoutOrders)
{
    const auto none = PXChargeService::assembleOrderList(
        PXJson::parse(R"({"orders_count":"3","page_data":{"page":"2","pagesize":10,"page_count":"1"}})"));
    EXPECT_FALSE(none->orderList().has_value());
    EXPECT_EQ(none->orders_count() + none->current_page() + none->pagesize() + none->page_count(), QStringLiteral("32101"));

    const auto empty = PXChargeService::assembleOrderList(PXJson::parse(R"({"order_list":[],"orders_count":0})"));
    EXPECT_FALSE(empty->orderList().has_value());
    EXPECT_EQ(empty->orders_count(), QStringLiteral("0"));
    EXPECT_TRUE(empty->page_count().isNull());

    const auto two = PXChargeService::assembleOrderList(PXJson::parse(
        R"({"order_list":[{"order_id":"R1","face_value":50,"order_recharge_mobile":"13800138000"},{"order_id":"R2"}]})"));
    ASSERT_TRUE(two->orderList().has_value());
    ASSERT_EQ(two->orderList()->size(), 2);
    EXPECT_EQ(two->orderList()->at(0)->face_value(), QStringLiteral("50"));
    EXPECT_EQ(two->orderList()->at(1)->order_id(), QStringLiteral("R2"));
    EXPECT_TRUE(two->orders_count().isNull());
}

TEST(CampaignParseTest, EachKindGivesItsModel)
{
    auto charge = std::make_shared<PXChargeService>(nullptr, PXServiceAction());
    auto lottery = std::make_shared<PXLotteryService>(nullptr, PXServiceAction());
    auto seckill = std::make_shared<PXSeckillService>(nullptr, PXServiceAction());
    const PXJson price = PXJson::parse(R"({"sale_price":"49.75","product_id":"R1","charge_amount_list":"10|20"})");
    struct Case {
        PXOldService *service;
        int kind;
        const char *model;
    };
    const Case cases[] = {
        {charge.get(), PXChargeService::PriceListKind, "PXChargeList"},
        {charge.get(), PXChargeService::PhoneLocationKind, "PXChargePhoneLocation"},
        {charge.get(), PXChargeService::PriceRangeKind, "PXChargePriceRange"},
        {charge.get(), PXChargeService::BalanceKind, "PXChargeBalance"},
        {charge.get(), PXChargeService::MakeOrderKind, "PXChargeMakeOrderResult"},
        {charge.get(), PXChargeService::OrderListKind, "PXChargeOrderList"},
        {lottery.get(), PXLotteryService::OrderListKind, "PXLotteryOrderInfo"},
        {lottery.get(), PXLotteryService::SubmitOrderKind, "PXModel"},
        {lottery.get(), PXLotteryService::DetailKind, "PXModel"},
        {seckill.get(), 0, "PXNewSeckillInfo"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.service->assembledModel(price, c.kind)->className(), QLatin1String(c.model)) << c.kind;
        EXPECT_EQ(c.service->getModelTypeForKind(c.kind)()->className(), QLatin1String(c.model)) << c.kind;
    }
    // One action, two models: the amounts or the price of one amount.
    auto range = std::static_pointer_cast<PXChargePriceRange>(charge->assembledModel(price, PXChargeService::PriceRangeKind));
    EXPECT_EQ(range->sale_price() + QLatin1Char('|') + range->product_id(), QStringLiteral("49.75|R1"));
    auto amounts = std::static_pointer_cast<PXChargeList>(charge->assembledModel(price, PXChargeService::PriceListKind));
    EXPECT_EQ(amounts->charge_amount_list(), std::optional<QStringList>(QStringList{"10", "20"}));
    EXPECT_EQ(charge->getModelTypeForKind(9), nullptr);
    EXPECT_EQ(lottery->assembledModel(price, 9), nullptr);
}
