// What each rewards request sends and which records its answers become: the coupon split by
// name length, gift cards with the not-activated ones, the plain and empty answers; the local
// mall's activation of sample cards and coupons.

#include "Classes/Cart/NewCart/Common/PXCouponAndMoneyService.h"
#include "MallRewardsActions.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"
#include "PXEngine/Utilities/Utilities.h"
#include "src/PXEngine/OldService/PXOrderService/OrderTestSupport.h"

#include <functional>

namespace {

// Exercises PXRuzuzurService and PXCouponAndMoneyService against the local mall that OrderTest
// provides. Request tests make one call and read back the action and parameters the server saw.
// Parse tests feed JSON straight to the static assemble functions or to assembledModel. run
// creates a service whose callback stores the answer, pumps the event loop for up to 8000 ms until
// the answer arrives, then calls releaseService. owner is the QObject every service here is
// created under. Each answer is checked with dynamic_pointer_cast to the record type it should be,
// so a wrong type fails as a null pointer. The activation test changes the mall's data, and the
// later list requests in that test show the change.
class RuzuzurServiceTest : public OrderTest
{
protected:
    // The callback writes into the local answer, so run waits for it and releases the service
    // before returning. If nothing arrives within 8000 ms, the expectation fails and a null model
    // is returned.
    PXModelPtr run(const std::function<void(PXRuzuzurService &)> &operation)
    {
        PXModelPtr answer;
        auto service = std::make_shared<PXRuzuzurService>(&owner, [&](const PXModelPtr &m) { answer = m; });
        operation(*service);
        EXPECT_TRUE(pxRunLoopUntil([&] { return answer != nullptr; }, 8000));
        service->releaseService();
        return answer;
    }
    QObject owner;
};

PXJson rewardsJson(const QString &text)
{
    return PXJson::parse(text.toUtf8());
}

// Builds a coupon name of exactly length copies of one character. CouponsSplitByNameLength uses 39
// and 40 to fall on either side of where assembleMyCouponList splits its two lists.
QString nameOf(int length)
{
    return QString(length, QChar(0x5238));   // 券
}

} // namespace

TEST_F(RuzuzurServiceTest, RequestTable)
{
    struct Case {
        const char *action;
        std::function<void(PXRuzuzurService &)> op;
        QString params;
        int type;
    };
    const QString img = Utilities::chooseImageSize();
    // Each row pairs a call with the action name the server must see, the extra parameter text
    // sentParams reports, and the type() the service holds right after the call; the types run 0
    // to 15 in table order. Values are URL-encoded, so A&B goes out as A%26B.
    // getYBProductListByApplyID also appends the image size from Utilities::chooseImageSize.
    const Case cases[] = {
        {"get_signon_status", [](PXRuzuzurService &s) { s.getSignonState(); }, "", 0},
        {"do_signon", [](PXRuzuzurService &s) { s.signon(); }, "", 1},
        {"get_cust_yb", [](PXRuzuzurService &s) { s.getMyRuzuzurAccountInfo(); }, "", 2},
        {"get_cust_trade", [](PXRuzuzurService &s) { s.getMyRuzuzurTransactionInfoAt("2", "20"); }, "&page=2&page_size=20", 3},
        {"get_yb_category", [](PXRuzuzurService &s) { s.getYBCateCategory(); }, "", 4},
        {"get_products_by_category", [](PXRuzuzurService &s) { s.getYBProductListByCID("5", "1", "10"); },
         "&cat_id=5&page=1&page_size=10", 5},
        {"get_coupon_details", [](PXRuzuzurService &s) { s.getCouponDetailBy("A1"); }, "&apply_id=A1", 6},
        {"get_coupon_by_product", [](PXRuzuzurService &s) { s.getCouponListByPID("2001"); }, "&product_id=2001", 7},
        {"list_task", [](PXRuzuzurService &s) { s.getMyTask(); }, "", 8},
        {"get_task_detail", [](PXRuzuzurService &s) { s.getTaskDetailByID("T9"); }, "&task_id=T9", 9},
        {"get_cust_coupon", [](PXRuzuzurService &s) { s.getMyCouponList(); }, "", 10},
        {"get_cust_pxmoney", [](PXRuzuzurService &s) { s.getMyPXMoney(); }, "", 11},
        {"get_cust_account", [](PXRuzuzurService &s) { s.getMyBalance(); }, "", 12},
        {"yb_exchange", [](PXRuzuzurService &s) { s.exchangeForApplyID("A&B"); }, "&apply_id=A%26B", 13},
        {"get_coupon_products", [](PXRuzuzurService &s) { s.getYBProductListByApplyID("A1", "3"); },
         "&apply_id=A1&page=3&img_size=" + img, 14},
        {"list_yb_coupon", [](PXRuzuzurService &s) { s.getLQProductList("0", "1", "10"); },
         "&coupon_category_id=0&page=1&page_size=10", 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        // A default PXServiceAction is passed because only the request is checked here, not the
        // answer.
        auto service = std::make_shared<PXRuzuzurService>(&owner, PXServiceAction());
        c.op(*service);
        // type() is read before the run loop turns, so the call must set it at once.
        EXPECT_EQ(service->type(), c.type);
        ASSERT_TRUE(pxRunLoopUntil([&] { return server->lastRequest(QString::fromLatin1(c.action)).has_value(); }, 8000));
        EXPECT_EQ(sentParams(QString::fromLatin1(c.action)).toStdString(), c.params.toStdString());
        service->releaseService();
    }
}

TEST_F(RuzuzurServiceTest, CouponsSplitByNameLength)
{
    struct Case {
        const char *name;
        QString list;            // the answer's "coupon_list"
        int mall;                // -1: both lists unset
        int shops;
    };
    const QString a = nameOf(39), b = nameOf(40), c = QStringLiteral("满100减10");
    // Tracing the split: a 39-character name goes to couponList and a 40-character name to
    // outsiderCouponList. A missing name counts as length 0 and lands in couponList. Elements that
    // are not objects are dropped. A null or empty coupon_list leaves both lists unset rather than
    // empty.
    const Case cases[] = {
        {"39 and 40 characters", QStringLiteral(R"([{"name":"%1"},{"name":"%2"}])").arg(a, b), 1, 1},
        {"mall, shop, mall in order", QStringLiteral(R"([{"name":"%1","apply_id":"A"},{"name":"%2","apply_id":"B"},{"name":"%3","apply_id":"C"}])").arg(a, b, c), 2, 1},
        {"no name counts 0", QStringLiteral(R"([{"apply_id":"X"}])"), 1, 0},
        {"elements that are no objects are skipped", QStringLiteral(R"([1,"x",{"name":"%1"}])").arg(b), 0, 1},
        {"null", QStringLiteral("null"), -1, -1},
        {"empty", QStringLiteral("[]"), -1, -1},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const auto list = PXRuzuzurService::assembleMyCouponList(rewardsJson(QStringLiteral(R"({"coupon_list":%1})").arg(k.list)));
        ASSERT_EQ(list->couponList.has_value(), k.mall >= 0);
        ASSERT_EQ(list->outsiderCouponList.has_value(), k.mall >= 0);
        if (k.mall < 0)
            continue;
        EXPECT_EQ(list->couponList->size(), k.mall);
        EXPECT_EQ(list->outsiderCouponList->size(), k.shops);
    }
    // The order inside a list follows the answer: A and C keep their order, with B, the
    // 40-character name, moved out to the other list.
    const auto ordered = PXRuzuzurService::assembleMyCouponList(rewardsJson(
        QStringLiteral(R"({"coupon_list":[{"name":"%1","apply_id":"A"},{"name":"%2","apply_id":"B"},{"name":"%3","apply_id":"C"}]})").arg(a, b, c)));
    EXPECT_EQ(ordered->couponList->at(0)->apply_id() + ordered->couponList->at(1)->apply_id(), QStringLiteral("AC"));
}

TEST_F(RuzuzurServiceTest, GiftCardsKeepTheNotActivatedOnesAsTheSameObjects)
{
    // As the default shopper, the local mall answers with four cards, and the third of them is not
    // activated.
    const auto cards = std::dynamic_pointer_cast<PXYBCardGiftList>(run([](PXRuzuzurService &s) { s.getMyPXMoney(); }));
    ASSERT_TRUE(cards && !cards->hasError());
    ASSERT_TRUE(cards->pxmoney_list && cards->notActi_list);
    ASSERT_EQ(cards->pxmoney_list->size(), 4);
    ASSERT_EQ(cards->notActi_list->size(), 1);
    // notActi_list holds the very same pointer as the third card, not a copy, so both lists show
    // any change to it.
    EXPECT_EQ(cards->notActi_list->first(), cards->pxmoney_list->at(2));
    EXPECT_EQ(cards->sum_remain_value(), QStringLiteral("262.50"));
    EXPECT_EQ(cards->cust_id(), kShopper);
    // The debug texts never carry a card's password.
    const QString password = cards->pxmoney_list->first()->password();
    ASSERT_FALSE(password.isEmpty());
    EXPECT_FALSE(cards->description().contains(password));
    EXPECT_FALSE(cards->pxmoney_list->first()->description().contains(password));

    // A numeric cust_id becomes its decimal text, a null sum stays a null string, and an empty
    // pxmoney_list leaves the list unset.
    const auto nullSum = PXRuzuzurService::assembleMyGiftCard(rewardsJson(QStringLiteral(R"({"cust_id":7,"sum_remain_value":null,"pxmoney_list":[]})")));
    EXPECT_EQ(nullSum->cust_id(), QStringLiteral("7"));
    EXPECT_TRUE(nullSum->sum_remain_value().isNull());
    EXPECT_FALSE(nullSum->pxmoney_list);

    // A shopper without cards: 100.
    const QString token = MallAccountStore::of(server.get())->openSession(kUdid, QStringLiteral("10002"));
    // Both the token and the customer id switch to shopper 10002. The answer is still a
    // PXYBCardGiftList, but it carries the error kMallRewardsNoCardCode.
    PXUserInfo::sharedUserInfo()->setTokenId(token);
    PXUserInfo::sharedUserInfo()->setCustId(QStringLiteral("10002"));
    const auto none = run([](PXRuzuzurService &s) { s.getMyPXMoney(); });
    ASSERT_TRUE(std::dynamic_pointer_cast<PXYBCardGiftList>(none));
    EXPECT_TRUE(none->hasError());
    EXPECT_EQ(none->errorCode(), kMallRewardsNoCardCode);
}

TEST_F(RuzuzurServiceTest, EachAnswerBecomesItsOwnKindsRecord)
{
    // Two kinds in flight on one instance.
    QList<PXModelPtr> answers;
    // Both requests are in flight on one service at once. Each answer must still become the record
    // for its own request, not for the service's last call.
    auto service = std::make_shared<PXRuzuzurService>(&owner, [&](const PXModelPtr &m) { answers.append(m); });
    service->getMyCouponList();
    service->getMyPXMoney();
    ASSERT_TRUE(pxRunLoopUntil([&] { return answers.size() == 2; }, 8000));
    service->releaseService();
    int coupons = 0, cards = 0;
    for (const PXModelPtr &m : answers) {
        if (auto c = std::dynamic_pointer_cast<PXYBCouponList>(m)) {
            ++coupons;
            ASSERT_TRUE(c->couponList && c->outsiderCouponList);
            // The default shopper's sample coupons split into four in couponList and two in
            // outsiderCouponList.
            EXPECT_EQ(c->couponList->size(), 4);
            EXPECT_EQ(c->outsiderCouponList->size(), 2);
        }
        cards += std::dynamic_pointer_cast<PXYBCardGiftList>(m) != nullptr;
    }
    EXPECT_EQ(coupons, 1);
    EXPECT_EQ(cards, 1);

    // service2 only parses: assembledModel builds a record from the given JSON for the given kind,
    // without sending anything.
    auto service2 = std::make_shared<PXRuzuzurService>(&owner, PXServiceAction());
    PXRuzuzurService &parser = *service2;
    const PXJson answer = rewardsJson(QStringLiteral(R"({"errorCode":0,"balance":"12.00"})"));
    // For BalanceKind, getModelTypeForKind gives null and no signon status is built. The same JSON
    // under ExchangeKind gives a PXYBExchangeResult.
    EXPECT_FALSE(std::dynamic_pointer_cast<PXYBSignonStatus>(parser.assembledModel(answer, PXRuzuzurService::BalanceKind)));
    EXPECT_EQ(parser.getModelTypeForKind(PXRuzuzurService::BalanceKind), nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<PXYBExchangeResult>(parser.assembledModel(answer, PXRuzuzurService::ExchangeKind)));
    // Kinds 0 and 1, the get_signon_status and do_signon types in the request table, both build a
    // PXYBSignonStatus. A missing is_signon_today reads as 0 and a missing next_yb_count as empty,
    // last_yb_count comes from signon_status, and yb_total comes from user_total, which gives
    // 0||3|40.
    for (int kind : {0, 1}) {
        const auto status = std::dynamic_pointer_cast<PXYBSignonStatus>(
            parser.assembledModel(rewardsJson(QStringLiteral(R"({"signon_status":{"last_yb_count":3},"user_total":{"yb_total":"40"}})")), kind));
        ASSERT_TRUE(status);
        EXPECT_EQ(status->is_signon_today() + "|" + status->next_yb_count() + "|" + status->last_yb_count() + "|" + status->yb_total(),
                  QStringLiteral("0||3|40"));
    }
}

TEST_F(RuzuzurServiceTest, ListsAndPagesOfTheRewardArea)
{
    // A number and a text page count read the same; a missing list stays unset.
    for (const char *count : {"10", "\"10\""}) {
        const auto page = PXRuzuzurService::assembleProductListFrom(
            rewardsJson(QStringLiteral(R"({"pagedata":{"page_count":%1,"page":1},"product_list":[{"product_id":"2001"}]})").arg(QString::fromLatin1(count))));
        EXPECT_EQ(page->page_count(), QStringLiteral("10"));
        ASSERT_TRUE(page->productList);
        EXPECT_EQ(page->productList->first()->product_id(), QStringLiteral("2001"));
    }
    // The top-level nickname wins over message_yb's (B, not A), yb_desc comes from message_yb, and
    // page_count from trade_info's pagedata, which gives Bd2. With no expire list, expire_data
    // stays unset.
    const auto account = PXRuzuzurService::assembleYBAccountInfo(
        rewardsJson(QStringLiteral(R"({"message_yb":{"nickname":"A","yb_desc":"d"},"nickname":"B","trade_info":{"pagedata":{"page_count":2},"trade_list":[{"yb_count":"5"}]}})")));
    EXPECT_EQ(account->nickname() + account->yb_desc() + account->page_count(), QStringLiteral("Bd2"));
    EXPECT_FALSE(account->expire_data);
    ASSERT_TRUE(account->trade_info);
    EXPECT_EQ(account->trade_info->first()->yb_count(), QStringLiteral("5"));

    // Categories nest through "second" to three levels. The bare 3 in the array is dropped,
    // leaving one category.
    const auto categories = PXRuzuzurService::assembleCategory(
        rewardsJson(QStringLiteral(R"({"categories":[{"category_id":"1","second":[{"category_id":"11","second":[{"category_id":"111"}]}]},3]})")));
    ASSERT_TRUE(categories->catrgoryArray);
    ASSERT_EQ(categories->catrgoryArray->size(), 1);
    EXPECT_EQ(categories->catrgoryArray->first()->second->first()->second->first()->category_id(), QStringLiteral("111"));

    // A single coupon_info object becomes a one-element couponList; the numeric coupon_money 20 is
    // read as the text 20.
    const auto detail = PXRuzuzurService::assembleCouponDetail(
        rewardsJson(QStringLiteral(R"({"coupon_info":{"apply_id":"A1","description":"满减","coupon_money":20}})")));
    ASSERT_TRUE(detail->couponList && detail->couponList->size() == 1);
    EXPECT_EQ(detail->couponList->first()->descriptionText() + detail->couponList->first()->coupon_money(), QStringLiteral("满减20"));

    const auto coupon = PXRuzuzurService::assembleAIDProductList(
        rewardsJson(QStringLiteral(R"({"coupon_info":{"coupon_name":"N","shop_name":null,"consume_yb":30}})")));
    EXPECT_EQ(coupon->coupon_name() + coupon->consume_yb(), QStringLiteral("N30"));
    EXPECT_TRUE(coupon->shop_name().isNull());

    // category_id and page_count are read from curr_cate. An empty coupon_list leaves couponlist
    // unset, while a non-empty category_list is set.
    const auto lq = PXRuzuzurService::assembleLQProductListFrom(rewardsJson(QStringLiteral(
        R"({"curr_cate":{"category_id":"0","page_count":3},"category_list":[{"coupon_cate_dict_id":"7","cate_name":"图书"}],"coupon_list":[]})")));
    EXPECT_EQ(lq->category_id() + lq->page_count(), QStringLiteral("03"));
    ASSERT_TRUE(lq->categorylist);
    EXPECT_FALSE(lq->couponlist);
}

TEST_F(RuzuzurServiceTest, TheMallActivatesEachSampleOnceAndNeverTakesAPasswordFromTheAddress)
{
    QList<PXModelPtr> answers;
    // The cases run in order on this one service and change the mall's data as they go, so "the
    // same card again" depends on the "card" case before it.
    auto service = std::make_shared<PXCouponAndMoneyService>(&owner, [&](const PXModelPtr &m) { answers.append(m); });
    const QString action = QStringLiteral("activate_coupon_pxmoney");
    const struct {
        const char *name;
        std::function<void()> send;
        qint64 code;
    } cases[] = {
        {"password in the address", [&] { service->asynGet(service->assembledUrl(action, "&number=GC20140002&pwd=390175")); },
         kMallRewardsPasswordInQueryCode},
        {"wrong password", [&] { service->activateCouponMoney("GC20140002", "390176"); }, 1},
        {"no number", [&] { service->activateCouponMoney(QString(), "390175"); }, 1},
        {"card", [&] { service->activateCouponMoney("GC20140002", "390175"); }, 0},
        {"the same card again", [&] { service->activateCouponMoney("GC20140002", "390175"); }, 2},
        {"a coupon without password by GET", [&] { service->asynGet(service->assembledUrl(action, "&number=CP88880001")); }, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // The kind is set again before each send, so every answer is read as an activation result.
        service->setType(PXCouponAndMoneyService::ActivateKind);
        c.send();
        ASSERT_TRUE(pxRunLoopUntil([&] { return !answers.isEmpty(); }, 8000));
        // A successful answer counts as 0, so the table holds 0 for success and the error code
        // otherwise.
        EXPECT_EQ(answers.first()->hasError() ? answers.first()->errorCode() : 0, c.code);
    }
    service->releaseService();

    // What was activated shows in the shopper's lists.
    const auto cards = std::dynamic_pointer_cast<PXYBCardGiftList>(run([](PXRuzuzurService &s) { s.getMyPXMoney(); }));
    ASSERT_TRUE(cards && cards->pxmoney_list);
    // The activated card is added as the fifth card, and the sum rises from 262.50 to 312.50, so
    // that card holds 50.00.
    EXPECT_EQ(cards->pxmoney_list->size(), 5);
    EXPECT_EQ(cards->pxmoney_list->last()->money_id(), QStringLiteral("GC20140002"));
    EXPECT_EQ(cards->sum_remain_value(), QStringLiteral("312.50"));
    const auto coupons = std::dynamic_pointer_cast<PXYBCouponList>(run([](PXRuzuzurService &s) { s.getMyCouponList(); }));
    ASSERT_TRUE(coupons && coupons->couponList);
    // The coupon activated by GET shows as the last entry in couponList, with apply_id 8801.
    EXPECT_EQ(coupons->couponList->last()->apply_id(), QStringLiteral("8801"));
}
