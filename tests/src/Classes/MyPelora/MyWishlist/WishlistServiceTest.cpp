// What the wish-list requests send, which records their answers become, and the local mall's
// paged list of the sample shopper.

#include "Classes/MyPelora/MyWishlist/PXWishlistService.h"
#include "Classes/ProductPage/PXProductService.h"
#include "MallProductActions.h"
#include "src/PXEngine/OldService/PXOrderService/OrderTestSupport.h"

#include <functional>

namespace {

class WishlistServiceTest : public OrderTest
{
protected:
    // Builds a service whose callback stores the answer, runs the operation, and pumps the run
    // loop until an answer arrives or the 8000 limit passes. It then releases the service and
    // returns the answer, which is null if the loop gave up.
    PXModelPtr run(const std::function<void(PXWishlistService &)> &operation)
    {
        PXModelPtr answer;
        // The callback captures the local answer by reference, so the service is released before
        // run returns.
        auto service = std::make_shared<PXWishlistService>(&owner, [&](const PXModelPtr &m) { answer = m; });
        operation(*service);
        EXPECT_TRUE(pxRunLoopUntil([&] { return answer != nullptr; }, 8000));
        service->releaseService();
        return answer;
    }
    // Passed to every service as its first constructor argument.
    QObject owner;
};

} // namespace

// Each case pairs an action with the parameter string that sentParams must report. Empty page
// arguments are left out, so listWishlist with two empty strings sends only "&img_size=e", and
// img_size always follows the paging fields. deleteWishlist with an empty id sends no parameters
// at all.
TEST_F(WishlistServiceTest, RequestTable)
{
    struct Case {
        const char *action;
        std::function<void(PXWishlistService &)> send;
        QString params;
    };
    const QList<Case> cases = {
        {"list_wishlist", [](PXWishlistService &s) { s.listWishlist(QString(), QString()); }, QStringLiteral("&img_size=e")},
        {"list_wishlist", [](PXWishlistService &s) { s.listWishlist(QStringLiteral("1"), QStringLiteral("12")); },
         QStringLiteral("&page=1&pagesize=12&img_size=e")},
        {"list_wishlist", [](PXWishlistService &s) { s.listWishlistPad({{QStringLiteral("pagesize"), QStringLiteral("5")}}); },
         QStringLiteral("&pagesize=5&img_size=e")},
        {"add_wishlist", [](PXWishlistService &s) { s.addWishlist(QStringLiteral("20031")); }, QStringLiteral("&product_id=20031")},
        {"delete_wishlist", [](PXWishlistService &s) { s.deleteWishlist(QString()); }, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.params.toStdString());
        // The returned model is ignored; only the request that was sent is checked.
        run(c.send);
        EXPECT_EQ(sentParams(QString::fromLatin1(c.action)), c.params);
    }
}

// assembledModel is called directly on parsed JSON with no request behind it. A pageinfo given as
// an array and a null list leave both absent, while a well-formed pageinfo and a one-item list
// fill both.
TEST_F(WishlistServiceTest, AnswersBecomeTheirRecords)
{
    struct Case {
        int kind;
        const char *json;
        const char *className;
        bool pageInfo;
        int products;   // -1: no list
    };
    const Case cases[] = {
        {PXWishlistService::ListKind, R"({})", "PXWishlist", false, -1},
        {PXWishlistService::ListKind, R"({"pageinfo":[1],"list":null})", "PXWishlist", false, -1},
        {PXWishlistService::ListKind, R"({"pageinfo":{"page":"2","page_count":"3","total":"30"},"list":[{"product_id":"9","stars":{"full_star":"4"}}]})",
         "PXWishlist", true, 1},
        {PXWishlistService::AddKind, R"({"list":[]})", "PXWishlistAddResult", false, -1},
        {PXWishlistService::DeleteKind, R"({})", "PXWishlistDeleteResult", false, -1},
    };
    // A default PXServiceAction is enough here, because only assembledModel is called and it
    // returns its model directly.
    PXWishlistService service(&owner, PXServiceAction());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const PXModelPtr model = service.assembledModel(PXJson::parse(QByteArray(c.json)), c.kind);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->className(), QString::fromLatin1(c.className));
        const auto list = std::dynamic_pointer_cast<PXWishlist>(model);
        // Add and delete results are not PXWishlist, so for them only the class name is checked.
        if (!list)
            continue;
        EXPECT_EQ(bool(list->pageInfo()), c.pageInfo);
        EXPECT_EQ(list->list() ? int(list->list()->size()) : -1, c.products);
        if (c.products > 0) {
            EXPECT_EQ(list->pageInfo()->page_count(), QStringLiteral("3"));
            EXPECT_EQ(list->pageInfo()->total(), QStringLiteral("30"));
            EXPECT_EQ(list->list()->at(0)->product_id(), QStringLiteral("9"));
            // A stars object holding full_star still leaves the product record with no stars
            // value.
            EXPECT_FALSE(list->list()->at(0)->stars());
        }
    }
    // Kind 3 matches none of the three kinds, so no model is built.
    EXPECT_FALSE(service.assembledModel(PXJson::parse(QByteArray("{}")), 3));
}

// The sample shopper has 30 wishes at 12 per page, so page 3 holds 30 − 24 = 6. After 20030 is
// removed, the same page holds 5.
TEST_F(WishlistServiceTest, TheMallPagesTheShoppersListAndRemovesFromIt)
{
    const auto page = [&](const QString &no) {
        return std::dynamic_pointer_cast<PXWishlist>(
            run([&](PXWishlistService &s) { s.listWishlist(no, QStringLiteral("12")); }));
    };
    auto last = page(QStringLiteral("3"));
    ASSERT_TRUE(last && last->pageInfo() && last->list());
    EXPECT_EQ(last->pageInfo()->total(), QStringLiteral("30"));
    EXPECT_EQ(last->pageInfo()->page_count(), QStringLiteral("3"));
    EXPECT_EQ(last->list()->size(), 6);
    // The raw dictionary still carries each item's stars object.
    EXPECT_TRUE(last->dictOriginalData()["list"][0]["stars"].isObject());

    const PXModelPtr removed = run([](PXWishlistService &s) { s.deleteWishlist(QStringLiteral("20030")); });
    EXPECT_FALSE(removed->hasError());
    // The success wording arrives under errorMsg even though hasError is false.
    EXPECT_EQ(removed->dictOriginalData()["errorMsg"].stringValue(), QStringLiteral("删除成功"));
    EXPECT_EQ(page(QStringLiteral("3"))->list()->size(), 5);
}

TEST_F(WishlistServiceTest, AWishListProductOpensOnTheProductPage)
{
    PXModelPtr answer;
    auto service = std::make_shared<PXProductService>(&owner, [&](const PXModelPtr &m) { answer = m; });
    service->getProductV2(QStringLiteral("20001"), QString());
    // ASSERT stops the test before answer, still null after a timeout, is dereferenced below.
    ASSERT_TRUE(pxRunLoopUntil([&] { return answer != nullptr; }, 8000));
    service->releaseService();
    EXPECT_FALSE(answer->hasError());
    EXPECT_EQ(answer->dictOriginalData()["product_info_new"]["product_name"].stringValue(), QStringLiteral("活着"));
    EXPECT_EQ(answer->dictOriginalData()["product_info_new"]["sale_price"].stringValue(), QStringLiteral("25.00"));
}
