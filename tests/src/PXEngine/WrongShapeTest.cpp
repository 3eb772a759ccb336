// Lists of another shape (an object where an array belongs) are failed loads, never empty
// lists; a page of orders without its orders is one too. The list services against the local
// mall.

#include "MallEngineTest.h"

#include "Classes/MyPelora/MySelfPelo/PXMessageService.h"
#include "Classes/MyPelora/MyWishlist/PXWishlistService.h"
#include "PXEngine/OldService/PXAddressService/PXAddressService.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"

#include <functional>

namespace {

using WrongShapeTest = MallEngineTest;

// Sends the one request of `action` that the case is about.
void wrongShapeRequest(const QString &action, QObject *owner, const PXServiceAction &receive, std::vector<std::shared_ptr<PXOldService>> &keep)
{
    // The action name picks the service and the call; any action not matched, get_message_discount
    // here, goes to the message service.
    if (action == QLatin1String("list_wishlist")) {
        auto s = std::make_shared<PXWishlistService>(owner, receive);
        s->listWishlist(QStringLiteral("1"), QStringLiteral("20"));
        // Each service is pushed into keep so it outlives this function and can still deliver its
        // answer.
        keep.push_back(s);
    } else if (action == QLatin1String("get_address_list")) {
        auto s = std::make_shared<PXAddressService>(owner, receive);
        s->getAddress();
        keep.push_back(s);
    } else if (action == QLatin1String("order_list")) {
        auto s = std::make_shared<PXOrderService>(owner, receive);
        s->getOrderListByKeyword(QString(), 2, PXOrderService::kStatusAll, 1);
        keep.push_back(s);
    } else if (action == QLatin1String("get_cust_coupon") || action == QLatin1String("get_cust_pxmoney")) {
        auto s = std::make_shared<PXRuzuzurService>(owner, receive);
        // Coupons and money come from the same service, and the action picks which call is made.
        if (action == QLatin1String("get_cust_coupon"))
            s->getMyCouponList();
        else
            s->getMyPXMoney();
        keep.push_back(s);
    } else {
        auto s = std::make_shared<PXMessageService>(owner, receive);
        s->getMessageDiscountForPage(1, 10);
        keep.push_back(s);
    }
}

} // namespace

TEST_F(WrongShapeTest, ListsOfAnotherShapeAreUnreadableAnswers)
{
    // Each case gives an action, the body the server returns for it, and whether the resulting
    // model must carry an error.
    const struct {
        const char *action;
        QByteArray body;
        bool failed;
    } cases[] = {
        {"list_wishlist", R"({"errorCode":0,"list":{"0":{"product_id":"1001"}}})", true},
        {"list_wishlist", R"({"errorCode":0,"list":"1001"})", true},
        {"list_wishlist", R"({"errorCode":0,"list":[]})", false},
        {"list_wishlist", R"({"errorCode":0,"list":null})", false},
        {"get_address_list", R"({"errorCode":0,"cust_settings":{"id":"1"}})", true},
        {"get_address_list", R"({"errorCode":0,"cust_settings":[{"id":"1"}]})", false},
        // A page of orders must hold its orders: without them, or with null, it says nothing.
        {"order_list", R"({"errorCode":0,"pageinfo":{"total_num":"3"}})", true},
        {"order_list", R"({"errorCode":0,"big_order_list":null})", true},
        {"order_list", R"({"errorCode":0,"big_order_list":{"0":{"order_id":"1"}}})", true},
        {"order_list", R"({"errorCode":0,"big_order_list":[]})", false},
        {"get_cust_coupon", R"({"errorCode":0,"coupon_list":"x"})", true},
        {"get_cust_coupon", R"({"errorCode":0,"coupon_list":null})", false},
        {"get_cust_coupon", R"({"errorCode":0})", false},
        {"get_cust_pxmoney", R"({"errorCode":0,"pxmoney_list":{"0":{"money_id":"1"}}})", true},
        {"get_cust_pxmoney", R"({"errorCode":0,"sum_remain_value":"0"})", false},
        {"get_message_discount", R"({"errorCode":0,"discount_list":{"0":{"id":"1"}}})", true},
        {"get_message_discount", R"({"errorCode":0,"discount_list":[]})", false},
        {"get_message_discount", R"({"errorCode":0})", false},
    };
    // Objects or strings where a list belongs fail. An empty array or a null list reads as an
    // empty success. A missing list is empty for coupons and message discounts but a failure for
    // orders.
    for (const auto &c : cases) {
        // Several cases share an action, so the body is part of the label.
        SCOPED_TRACE(std::string(c.action) + " " + c.body.toStdString());
        QObject owner;   // the services answer while their delegate lives
        PXModelPtr got;
        const PXServiceAction receive = [&got](const PXModelPtr &m) { got = m; };
        // Armed for one answer only, so this case's body is not returned to a later request.
        server->armFault(MallFault::answer(QString::fromLatin1(c.action), c.body, 1));
        // Lives until the end of the iteration, keeping the service alive until its callback has
        // run.
        std::vector<std::shared_ptr<PXOldService>> services;
        wrongShapeRequest(QString::fromLatin1(c.action), &owner, receive, services);
        // Waits for the callback, so a service that never calls back fails here instead of
        // dereferencing a null model.
        ASSERT_TRUE(pxRunLoopUntil([&] { return got != nullptr; }));
        EXPECT_EQ(got->hasError(), c.failed);
        // A refused shape must report error code 8964, and an accepted one must report 0.
        EXPECT_EQ(got->errorCode(), c.failed ? 8964 : 0);
    }
}
