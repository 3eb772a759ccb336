// Lists of another shape (an object where an array belongs) are failed loads, never empty
// lists: the wish list and the address book against the local mall.

#include "MallEngineTest.h"

#include "Classes/MyPelora/MyWishlist/PXWishlistService.h"
#include "PXEngine/OldService/PXAddressService/PXAddressService.h"

#include <functional>

namespace {

using WrongShapeTest = MallEngineTest;

} // namespace

TEST_F(WrongShapeTest, ListsOfAnotherShapeAreUnreadableAnswers)
{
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
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.body.toStdString());
        QObject owner;   // the services answer while their delegate lives
        PXModelPtr got;
        const PXServiceAction receive = [&got](const PXModelPtr &m) { got = m; };
        server->armFault(MallFault::answer(QString::fromLatin1(c.action), c.body, 1));
        auto wishes = std::make_shared<PXWishlistService>(&owner, receive);
        auto addresses = std::make_shared<PXAddressService>(&owner, receive);
        if (QByteArray(c.action) == "list_wishlist")
            wishes->listWishlist(QStringLiteral("1"), QStringLiteral("20"));
        else
            addresses->getAddress();
        ASSERT_TRUE(pxRunLoopUntil([&] { return got != nullptr; }));
        EXPECT_EQ(got->hasError(), c.failed);
        EXPECT_EQ(got->errorCode(), c.failed ? 8964 : 0);
    }
}
