// The flash-price grid: price texts, paging, page ids, against the local mall server.

#include "Classes/Ruzuzurroveriv/FlashSale/FlashPriceListViewcotrler.h"
#include "Classes/Ruzuzurroveriv/FlashSale/TilefpriceViewCell.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "SalesTestSupport.h"
#include "platform/uikit/MBProgressHUD.h"

// Exercises the flash-price grid three ways: the static price formatter on fixed inputs, the list
// controller opened from links against the local mall server, and how that controller reacts when
// a page fails or carries no flash-price products. Each screen case builds a fresh shell fixture,
// opens the controller on its canvas and polls with pxui::runUntil, because answers arrive
// asynchronously. A server answer or failure is armed before the request it is meant for, so the
// order of armFault and the trigger decides which request gets it. Page state is read through
// currentPage(), and the product count through arrayProductList().
TEST_F(SalesTest, FlashPriceTextIsWorkedInCents)
{
    // Each pair is an input string and the exact label expected, padding spaces included: 9.9
    // reads 9.90 and 1e2 reads 100.00, so exponent notation is accepted. 92233720368547758.07
    // times 100 is the largest signed 64-bit value, and one cent more falls to the no-price label.
    // A leading currency sign also gives the no-price label, while trailing text after the amount
    // is ignored.
    const QList<std::pair<QString, QString>> cases = {
        {"9.9", " ¥ 9.90 "}, {"12", " ¥ 12.00 "}, {"0.1", " ¥ 0.10 "}, {"1e2", " ¥ 100.00 "}, {"268.00", " ¥ 268.00 "},
        // The top of the range stays exact; what is no price says so instead of reading 0.00.
        {"92233720368547758.07", " ¥ 92233720368547758.07 "},
        {"abc", " 暂无报价 "}, {"", " 暂无报价 "}, {"-5", " 暂无报价 "}, {"92233720368547758.08", " 暂无报价 "},
        // The amount a text starts with is its price.
        {"9.9元", " ¥ 9.90 "}, {"12 起", " ¥ 12.00 "}, {"¥12", " 暂无报价 "},
    };
    // The input price is streamed into the failure message, so a broken case names itself.
    for (const auto &[price, text] : cases)
        EXPECT_EQ(TilefpriceViewCell::priceText(price), text) << price.toStdString();
}

// First page of 10, then a load-more that gets a 500, which must leave the page at 1 and the list
// at 10; three good pages follow, and load-more is off after the fourth page.
TEST_F(SalesTest, FlashPriceGridPagesAndKeepsItsPageOnFailure)
{
    PXShellFixture shell;
    // pageId() reports the value after page_id= in the link.
    auto *list = openOnCanvas<FlashPriceListViewcotrler>(shell, QStringLiteral("seckill://page_id=4901"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->pageId(), QStringLiteral("4901"));
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 10; }, 8000));
    EXPECT_TRUE(list->tableviewlist()->loadMoreEnabled());
    auto *tile = pxui::find<TilefpriceViewCell>(list->tableviewlist());
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->labelprice()->text(), QStringLiteral(" ¥ 134.00 "));
    // Images load asynchronously, so the snapshot waits until at least one tile shows its picture.
    EXPECT_TRUE(pxui::runUntil([&] { return !tile->imageview()->image().isNull(); }, 8000));
    EXPECT_TRUE(snapshotSaved(shell, QStringLiteral("flash_price_grid")));

    server->armFault(MallFault::status(500, QStringLiteral("list_cms_info")));
    // The count is taken before the trigger, so the wait below proves the failing request really
    // went out and did not pass before it was sent.
    const int sent = requestCount(QStringLiteral("list_cms_info"));
    list->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return requestCount(QStringLiteral("list_cms_info")) > sent; }, 8000));
    // The extra 300 ms lets the 500 reply be handled before the page is read.
    pxui::runFor(300);
    EXPECT_EQ(list->currentPage(), QStringLiteral("1"));
    EXPECT_EQ(list->arrayProductList().size(), 10);
    // Each load-more must ask the next page_no in turn. The 36 products checked below mean pages 2
    // to 4 add 26 to the first 10.
    for (int page = 2; page <= 4; ++page) {
        list->tilesViewDidTrigger(PXListTriggerLoadMore);
        ASSERT_TRUE(pxui::runUntil([&] { return list->currentPage() == QString::number(page); }, 8000));
        EXPECT_EQ(server->lastRequest(QStringLiteral("list_cms_info"))->param(QStringLiteral("page_no")), QString::number(page));
    }
    EXPECT_EQ(list->arrayProductList().size(), 36);
    EXPECT_FALSE(list->tableviewlist()->loadMoreEnabled());

    // Back in view: the grid comes from the kept answers, no request.
    const int before = apiRequestCount();
    // Covering and then uncovering the controller must rebuild the tiles from the answers already
    // held; an unchanged apiRequestCount after 200 ms shows nothing was fetched.
    coverAndUncover(list);
    EXPECT_FALSE(pxui::findAll<TilefpriceViewCell>(list->tableviewlist()).isEmpty());
    pxui::runFor(200);
    EXPECT_EQ(apiRequestCount(), before);
}

// A link without a page id must send no pageid parameter at all, while a seckill link sends its
// page_id value as pageid.
TEST_F(SalesTest, FlashPriceLinksWithAndWithoutPageId)
{
    struct Case {
        const char *link;
        QString pageId;  // sent as "pageid"; null: no such parameter
        int products;
    };
    const QList<Case> cases = {
        {"flash_price://", QString(), 10},
        {"seckill://page_id=4902", QStringLiteral("4902"), 7},  // two lists, in order
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        PXShellFixture shell;
        // Requests are cleared for each case, so lastRequest below belongs to this link only.
        server->clearRequests();
        auto *list = openOnCanvas<FlashPriceListViewcotrler>(shell, QString::fromLatin1(c.link));
        ASSERT_TRUE(list);
        ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == c.products; }, 8000));
        const auto request = server->lastRequest(QStringLiteral("list_cms_info"));
        ASSERT_TRUE(request);
        // Presence is compared with whether a page id is expected, so even an empty pageid would
        // fail the null case.
        EXPECT_EQ(request->hasParam(QStringLiteral("pageid")), !c.pageId.isNull());
        if (!c.pageId.isNull()) {
            EXPECT_EQ(request->param(QStringLiteral("pageid")), c.pageId);
        }
    }
}

// A first page that fails leaves no white page: a note with a button that asks again.
TEST_F(SalesTest, FailedFirstPageOffersToAskAgain)
{
    PXShellFixture shell;
    server->armFault(MallFault::status(500, QStringLiteral("list_cms_info")));
    auto *list = openOnCanvas<FlashPriceListViewcotrler>(shell, QStringLiteral("seckill://page_id=4901"));
    ASSERT_TRUE(list);
    // The overlay is looked up again on every call, because after the retry it must be gone and a
    // kept pointer could not show that.
    const auto face = [&] { return PXLoadingView::overlayOf(list->tableviewlist()); };
    // The wait ends only when the overlay shows loading type 4, and the empty view must not appear
    // in its place.
    ASSERT_TRUE(pxui::runUntil([&] { return face() && face()->loadingType() == 4; }, 8000));
    EXPECT_FALSE(PXEmptyView::emptyViewOf(list->tableviewlist()));
    // settle lets the face finish appearing before the tap, so the tap lands on it.
    pxui::settle();
    // The tap asks again. The retry brings 10 products, so the armed 500 did not also answer this
    // second request.
    ASSERT_TRUE(pxui::tap(face()));
    ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 10; }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return !face(); }, 3000));
}

// A page without the flash-price component, or whose component names no products, is a good
// answer: a first page shows nothing and no face, a later page adds nothing and says nothing.
TEST_F(SalesTest, PagesWithoutFlashPriceProductsShowOrAddNothing)
{
    const QString action = QStringLiteral("list_cms_info");
    // All three answers carry errorCode 0: an empty ret, a component 98 that lists a product, and
    // a component 197 whose content is empty.
    const QList<QByteArray> pages = {
        R"({"errorCode":0,"ret":[]})",
        R"({"errorCode":0,"ret":[{"component_id":"98","content":{"value":[{"product_id":"1"}]}}]})",
        R"({"errorCode":0,"ret":[{"component_id":"197","page_count":"3","content":{}}]})",
    };
    for (const QByteArray &page : pages) {
        SCOPED_TRACE(page.toStdString());
        PXShellFixture shell;
        server->armFault(MallFault::answer(action, page, 1));
        auto *first = openOnCanvas<FlashPriceListViewcotrler>(shell, QStringLiteral("seckill://page_id=4901"));
        ASSERT_TRUE(first);
        // The end of loading is marked by the overlay going away, because the product count stays
        // at 0 and cannot be waited on.
        ASSERT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(first->tableviewlist()); }, 8000));
        pxui::settle();
        EXPECT_TRUE(first->arrayProductList().isEmpty());
        EXPECT_FALSE(PXLoadingView::overlayOf(first->tableviewlist()));
        EXPECT_FALSE(PXEmptyView::emptyViewOf(first->tableviewlist()));
        EXPECT_FALSE(MBProgressHUD::HUDForView(first->view()));
        // An empty first answer leaves the page at 1, with no face, empty view or HUD.
        EXPECT_EQ(first->currentPage(), QStringLiteral("1"));
    }
    for (const QByteArray &page : pages) {
        SCOPED_TRACE(page.toStdString());
        PXShellFixture shell;
        auto *list = openOnCanvas<FlashPriceListViewcotrler>(shell, QStringLiteral("seckill://page_id=4901"));
        ASSERT_TRUE(list);
        ASSERT_TRUE(pxui::runUntil([&] { return list->arrayProductList().size() == 10; }, 8000));
        // Armed only after the first 10 arrive, so the load-more request alone gets the empty
        // answer.
        server->armFault(MallFault::answer(action, page, 1));
        list->tilesViewDidTrigger(PXListTriggerLoadMore);
        // Unlike a failed page, a good but empty page still moves currentPage to 2 while adding
        // nothing.
        ASSERT_TRUE(pxui::runUntil([&] { return list->currentPage() == QStringLiteral("2"); }, 8000));
        pxui::settle();
        EXPECT_EQ(list->arrayProductList().size(), 10);
        EXPECT_FALSE(PXLoadingView::overlayOf(list->tableviewlist()));
        EXPECT_FALSE(MBProgressHUD::HUDForView(list->view()));
    }
}
