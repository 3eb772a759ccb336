// The clearance channel: its request service and the brand and product screens, against the
// local mall server.

#include "Classes/Ruzuzurroveriv/Outlets/MervaleViewController.h"
#include "Classes/Ruzuzurroveriv/Outlets/WeiBrandViewController.h"
#include "Classes/Shopstore/TilesViewCell.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXEngine/OldService/PXMervaleService/PXWeiBrand.h"
#include "SalesTestSupport.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "src/PXEngine/MallAnswerSupport.h"
#include "support/PXWheelToTheEnd.h"
#include "support/PXLocalMall.h"

#include <QUrlQuery>

namespace {

// The names of the query's parameters after the envelope's own, in order.
QStringList ownParams(const QString &url)
{
    QStringList keys;
    // queryItems keeps the URL's order, so callers compare order as well as presence.
    for (const auto &item : QUrlQuery(QUrl(url)).queryItems())
        keys << item.first;
    // These envelope keys are dropped wherever they appear. What remains is the request's own
    // parameters.
    const QStringList envelope = {"action", "user_client", "client_version", "udid", "time_code", "timestamp",
                                  "union_id", "permanent_id", "token_id"};
    keys.removeIf([&](const QString &k) { return envelope.contains(k); });
    return keys;
}

} // namespace

// Covers the clearance URL builders. An empty or null first argument gives a null URL, null later
// arguments are left out of the query, and an API prefix on port 82 comes out on port 8283.
TEST_F(SalesTest, ClearanceRequestsNeedTheirFirstParameterAndMovePort82)
{
    // Only the service's URL builders are called here, so it is built with no owner and a default
    // action.
    auto owned = std::make_shared<PXMervaleService>(nullptr, PXServiceAction());
    PXMervaleService &service = *owned;
    // A null and an empty shop id both give a null URL, whatever the other arguments are.
    EXPECT_TRUE(service.urlForWeiproducts(QString(), "5", "6", "e", "1", "40").isNull());
    EXPECT_TRUE(service.urlForWeiproducts(QLatin1String(""), "5", "6", "e", "1", "40").isNull());
    EXPECT_TRUE(service.urlForWeiBrands(QLatin1String(""), "1", "15").isNull());
    // With only the shop id set, every other parameter is absent rather than sent empty.
    EXPECT_EQ(ownParams(service.urlForWeiproducts("7", QString(), QString(), QString(), QString(), QString())),
              QStringList{"shop_id"});
    // Unlike the first argument, an empty brand id is still sent as brand_id; only null later
    // arguments are dropped.
    EXPECT_EQ(ownParams(service.urlForWeiproducts("7", "5", QLatin1String(""), "e", "1", "40")),
              (QStringList{"shop_id", "active_id", "brand_id", "img_size", "page", "page_size"}));
    // The brand URL sends its first argument as category_id, followed by page and page_size.
    EXPECT_EQ(ownParams(service.urlForWeiBrands("11", "2", "15")), (QStringList{"category_id", "page", "page_size"}));

    // Each pair is an API_PREFIX setting and how the categories URL must start. Port 82 becomes
    // 8283, while no port and port 8282 are kept, and the query begins right after the path.
    const QList<std::pair<QString, QString>> prefixes = {
        {"http://api.example.test:82/index.php", "http://api.example.test:8283/index.php?"},
        {"http://api.example.test/index.php", "http://api.example.test/index.php?"},
        {"http://api.example.test:8282/index.php", "http://api.example.test:8282/index.php?"},
    };
    for (const auto &[prefix, start] : prefixes) {
        // The same service instance gives a different URL after each setting, so the prefix is
        // read from the defaults whenever a URL is built.
        defaults()->setObject(prefix, QStringLiteral("API_PREFIX"));
        EXPECT_TRUE(service.urlForWeiCategories().startsWith(start)) << service.urlForWeiCategories().toStdString();
    }
}

// Assembly from parsed JSON skips any key whose value has the wrong type, leaving an empty title,
// no products and no page info.
TEST_F(SalesTest, ClearanceAnswersSkipKeysOfTheWrongType)
{
    const auto wrong = PXMervaleService::assembledProductList(PXJson::parse(
        R"({"title": 5, "products": "none", "pageinfo": []})"));
    EXPECT_TRUE(wrong->title().isEmpty());
    EXPECT_TRUE(wrong->products().isEmpty());
    EXPECT_FALSE(wrong->pageInfo());

    const auto good = PXMervaleService::assembledProductList(PXJson::parse(
        R"({"title": "丝语 品牌特卖", "products": [{"id": 1001, "name": "围巾", "price": "9.90", "stock": "0"}],
            "pageinfo": {"page": "2", "pagesize": "40", "pagecount": "3"}})"));
    EXPECT_EQ(good->title(), QStringLiteral("丝语 品牌特卖"));
    ASSERT_EQ(good->products().size(), 1);
    // The integer id 1001 comes out as the string 1001, while string fields such as stock pass
    // through unchanged.
    EXPECT_EQ(good->products().first()->px_id(), QStringLiteral("1001"));
    EXPECT_EQ(good->products().first()->stock(), QStringLiteral("0"));
    ASSERT_TRUE(good->pageInfo());
    EXPECT_EQ(good->pageInfo()->page_count(), QStringLiteral("3"));

    // An object where the categories list is expected leaves categories() without a value, not
    // holding an empty list.
    const auto none = PXMervaleService::assembledCategories(PXJson::parse(R"({"categories": {}})"));
    EXPECT_FALSE(none->categories().has_value());
    // A brand list without pageinfo has no page info, and each brand keeps its own active_id.
    const auto brands = PXMervaleService::assembledBrandList(PXJson::parse(
        R"({"brands": [{"brand_id": "1100", "shop_id": "7", "active_id": "51100", "img_url": "x"}]})"));
    ASSERT_EQ(brands->brands().size(), 1);
    EXPECT_EQ(brands->brands().first()->active_id(), QStringLiteral("51100"));
    EXPECT_FALSE(brands->pageInfo());
}

// The link's cid=13 picks the third of seven category buttons. That button turns red, the first
// stays transparent, the row scrolls toward it, and paging restarts whenever another category is
// pressed.
TEST_F(SalesTest, BrandPageChoosesTheLinkedCategoryAndPages)
{
    PXShellFixture shell;
    auto *brands = openOnCanvas<WeiBrandViewController>(shell, QStringLiteral("outlets://cid=13"));
    ASSERT_TRUE(brands);
    ASSERT_TRUE(pxui::runUntil([&] { return brands->arraybrands().size() == 6; }, 8000));
    EXPECT_EQ(brands->category_id(), QStringLiteral("13"));
    // Infoindex reads 2 for cid=13, and it is not changed by the later catebtnPress calls.
    EXPECT_EQ(brands->Infoindex(), 2);
    EXPECT_EQ(brands->strcategory_name(), QStringLiteral("家居生活"));
    const QList<UIButton *> row = brands->categoryButtons();
    ASSERT_EQ(row.size(), 7);
    EXPECT_EQ(row.at(2)->backgroundColor(), QColor(255, 70, 60));
    EXPECT_EQ(row.at(0)->backgroundColor(), QColor(Qt::transparent));
    // Button titles are padded with three spaces on each side.
    EXPECT_EQ(row.at(0)->titleForState(UIControlStateNormal), QStringLiteral("   女装   "));
    pxui::settle();
    const double most = brands->popview()->contentSize().width() - brands->popview()->frame().width();
    // The expected offset puts the marked button's right edge 300 points from the row's left,
    // clamped to between 0 and the widest scroll. For example, a right edge at 250 gives 0.
    EXPECT_DOUBLE_EQ(brands->popview()->contentOffset().x(), qBound(0.0, row.at(2)->frame().right() - 300, most));
    auto *tile = pxui::find<TilesViewCell>(brands->tileslistview());
    ASSERT_TRUE(tile);
    EXPECT_TRUE(pxui::runUntil([&] { return !tile->imageview()->image().isNull(); }, 8000));
    EXPECT_TRUE(snapshotSaved(shell, QStringLiteral("outlets_brand_page")));

    // Another category pages from 1: 18 brands in pages of 15.
    brands->catebtnPress(0);
    // Because 18 = 15 + 3, page 2 is short and switches load-more off.
    ASSERT_TRUE(pxui::runUntil([&] { return brands->arraybrands().size() == 15; }, 8000));
    EXPECT_TRUE(brands->tileslistview()->loadMoreEnabled());
    brands->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return brands->arraybrands().size() == 18; }, 8000));
    EXPECT_EQ(brands->page(), QStringLiteral("2"));
    EXPECT_FALSE(brands->tileslistview()->loadMoreEnabled());
    // Pressing another button restarts at page 1 and loads that category's 5 brands.
    brands->catebtnPress(1);
    ASSERT_TRUE(pxui::runUntil([&] { return brands->arraybrands().size() == 5; }, 8000));
    EXPECT_EQ(brands->page(), QStringLiteral("1"));
    EXPECT_EQ(brands->Infoindex(), 2);
    brands->catebtnPress(9);  // outside the row: nothing is asked
    pxui::runFor(200);
    // category_id stays 12, the category of button 1, so an index past the seven buttons changes
    // nothing.
    EXPECT_EQ(brands->category_id(), QStringLiteral("12"));

    // Back in view: the grid comes from the kept answers, no request.
    const int before = apiRequestCount();
    // As on the flash-price grid, the tiles come back from the kept answers without any request.
    coverAndUncover(brands);
    EXPECT_FALSE(pxui::findAll<TilesViewCell>(brands->tileslistview()).isEmpty());
    pxui::runFor(200);
    EXPECT_EQ(apiRequestCount(), before);
}

// An unknown cid=999 falls back to the first category, 11, and to its first 15 brands.
TEST_F(SalesTest, BrandPageFallsBackToTheFirstCategoryAndShowsEmptyCategories)
{
    PXShellFixture shell;
    auto *brands = openOnCanvas<WeiBrandViewController>(shell, QStringLiteral("outlets_brands://cid=999"));
    ASSERT_TRUE(brands);
    ASSERT_TRUE(pxui::runUntil([&] { return brands->arraybrands().size() == 15; }, 8000));
    EXPECT_EQ(brands->category_id(), QStringLiteral("11"));

    brands->catebtnPress(4);  // a category without brands
    // A category without brands shows the empty view with its own text and leaves the brand array
    // empty.
    ASSERT_TRUE(pxui::runUntil([&] { return PXEmptyView::emptyViewOf(brands->tileslistview()) != nullptr; }, 8000));
    EXPECT_TRUE(brands->arraybrands().isEmpty());
    EXPECT_TRUE(pxui::findByText(brands->tileslistview(), QStringLiteral("岚品阁此分类没有商品")));
    EXPECT_TRUE(snapshotSaved(shell, QStringLiteral("outlets_brand_empty")));
    // gotoFirstOutletsPage asks for the categories again, then reloads the first category's 15
    // brands and removes the empty view.
    const int asked = requestCount(QStringLiteral("get_outlets_categories"));
    brands->gotoFirstOutletsPage();
    ASSERT_TRUE(pxui::runUntil([&] { return requestCount(QStringLiteral("get_outlets_categories")) > asked; }, 8000));
    ASSERT_TRUE(pxui::runUntil([&] { return brands->arraybrands().size() == 15; }, 8000));
    EXPECT_FALSE(PXEmptyView::emptyViewOf(brands->tileslistview()));
}

// The product grid sends its six parameters in order, starting at page 1 with a page size of 40. A
// failed load-more keeps page 1 and the next trigger asks again, then back on a grid that is not
// over a brand page opens the brand page.
TEST_F(SalesTest, ProductGridPagesItsSaleAndLeadsBackToTheBrands)
{
    PXShellFixture shell;
    auto *grid = openOnCanvas<MervaleViewController>(
        shell, QStringLiteral("outlets_products://shop_id=7&active_id=51100&brand_id=1100"));
    ASSERT_TRUE(grid);
    ASSERT_TRUE(pxui::runUntil([&] { return grid->arrayprdlist().size() == 40; }, 8000));
    const auto first = server->lastRequest(QStringLiteral("get_outlets_products"));
    ASSERT_TRUE(first);
    // Only the query of the logged request is kept, so a placeholder host is put in front before
    // it is parsed as a URL.
    EXPECT_EQ(ownParams(QStringLiteral("http://x/?") + first->query),
              (QStringList{"shop_id", "active_id", "brand_id", "img_size", "page", "page_size"}));
    EXPECT_EQ(first->param(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_EQ(first->param(QStringLiteral("page_size")), QStringLiteral("40"));
    EXPECT_TRUE(pxui::findByText(grid->titleview(), QStringLiteral("丝语 品牌特卖")));
    EXPECT_TRUE(grid->tablelistView()->loadMoreEnabled());
    auto *tile = pxui::find<TilesViewCell>(grid->tablelistView());
    ASSERT_TRUE(tile);
    EXPECT_TRUE(pxui::runUntil([&] { return !tile->imageview()->image().isNull(); }, 8000));
    EXPECT_TRUE(snapshotSaved(shell, QStringLiteral("outlets_product_grid")));

    // A failed page is asked again by the next trigger; three pages, the footer off after the last.
    server->armFault(MallFault::status(500, QStringLiteral("get_outlets_products")));
    const int sent = requestCount(QStringLiteral("get_outlets_products"));
    grid->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return requestCount(QStringLiteral("get_outlets_products")) > sent; }, 8000));
    pxui::runFor(300);
    // The failed page leaves page at 1, so the next trigger asks for page 2 again rather than
    // skipping it.
    EXPECT_EQ(grid->page(), QStringLiteral("1"));
    grid->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return grid->page() == QStringLiteral("2"); }, 8000));
    EXPECT_TRUE(grid->tablelistView()->loadMoreEnabled());
    grid->tilesViewDidTrigger(PXListTriggerLoadMore);
    ASSERT_TRUE(pxui::runUntil([&] { return grid->page() == QStringLiteral("3"); }, 8000));
    // 40 + 40 + 10 = 90, so the third page is short and switches load-more off.
    EXPECT_EQ(grid->arrayprdlist().size(), 90);
    EXPECT_FALSE(grid->tablelistView()->loadMoreEnabled());

    // Not over a brand page: the grid goes and the brand page opens.
    grid->backsuperview();
    // The visible controller is polled, because the brand page opens asynchronously after the grid
    // goes.
    WeiBrandViewController *brands = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        brands = qobject_cast<WeiBrandViewController *>(shell.main->canvasVisibleViewController());
        return brands != nullptr;
    }, 8000));
    ASSERT_TRUE(pxui::runUntil([&] { return brands->arraybrands().size() == 15; }, 8000));

    // A brand opens its sale over the brand page; back pops to it.
    brands->tilesViewDidSelect(nullptr, 1);
    // Selecting index 1 opens brand 1101, and the sale takes its category name from the brand
    // page's current category.
    MervaleViewController *sale = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        sale = qobject_cast<MervaleViewController *>(shell.main->canvasVisibleViewController());
        return sale != nullptr;
    }, 8000));
    EXPECT_EQ(sale->brandid(), QStringLiteral("1101"));
    EXPECT_EQ(sale->categoryname(), QStringLiteral("女装"));
    ASSERT_TRUE(pxui::runUntil([&] { return sale->arrayprdlist().size() == 40; }, 8000));
    pxui::settle();
    sale->backsuperview();
    // Back from a sale opened over the brand page returns to that same brand page instance.
    EXPECT_TRUE(pxui::runUntil([&] { return shell.main->canvasVisibleViewController() == brands; }, 8000));
}

// A sale's first page: the loading face while it is awaited, the no-network or server-busy face
// when it fails (its tap asks again); a sale without goods adds nothing and shows no face.
TEST_F(SalesTest, ProductGridShowsLoadingAndFailedFacesButNoEmptyOne)
{
    // Three separate shells: a held answer, a 500 on the first page, and a sale that has no goods.
    const QString action = QStringLiteral("get_outlets_products");
    {
        PXShellFixture shell;
        // kHeld keeps the answer back until it is released, so the loading face can be seen while
        // the page is awaited.
        server->armFault(MallFault::delay(MallFault::kHeld, action));
        auto *grid = openOnCanvas<MervaleViewController>(shell, QStringLiteral("outlets_products://shop_id=7&active_id=51100&brand_id=1100"));
        ASSERT_TRUE(grid);
        pxui::runFor(300);
        EXPECT_TRUE(PXLoadingView::overlayOf(grid->view()));
        ASSERT_TRUE(pxReleaseHeldAnswers(*server));
        ASSERT_TRUE(pxui::runUntil([&] { return grid->arrayprdlist().size() == 40; }, 8000));
        EXPECT_TRUE(pxui::runUntil([&] { return PXLoadingView::overlayOf(grid->view()) == nullptr; }));
    }
    {
        PXShellFixture shell;
        server->armFault(MallFault::status(500, action));
        auto *failed = openOnCanvas<MervaleViewController>(shell, QStringLiteral("outlets_products://shop_id=7&active_id=51101&brand_id=1101"));
        ASSERT_TRUE(failed);
        PXLoadingView *face = nullptr;
        ASSERT_TRUE(pxui::runUntil([&] {
            face = PXLoadingView::overlayOf(failed->view());
            // Either failed face is accepted, since the first page may show either one.
            return face && (face->loadingType() == 3 || face->loadingType() == 4);
        }, 8000));
        pxui::runFor(400);   // the face has faded in
        // The tap asks again, and the retried first page brings the 40 products.
        pxui::tap(face);
        ASSERT_TRUE(pxui::runUntil([&] { return failed->arrayprdlist().size() == 40; }, 8000));
        EXPECT_TRUE(pxui::runUntil([&] { return PXLoadingView::overlayOf(failed->view()) == nullptr; }));
    }
    {
        PXShellFixture shell;
        auto *none = openOnCanvas<MervaleViewController>(shell, QStringLiteral("outlets_products://shop_id=7&active_id=5999&brand_id=999"));
        ASSERT_TRUE(none);
        // The wait is on weiproduct rather than on the product count, which stays 0 for this sale.
        ASSERT_TRUE(pxui::runUntil([&] { return none->weiproduct() != nullptr; }, 8000));
        pxui::settle();
        EXPECT_TRUE(none->arrayprdlist().isEmpty());
        EXPECT_FALSE(PXEmptyView::emptyViewOf(none->tablelistView()));
        // Neither the empty view nor the no-goods text may show for a sale without goods.
        EXPECT_FALSE(pxui::findByText(none->view(), QStringLiteral("岚品阁此品牌没有商品")));
        EXPECT_TRUE(pxui::runUntil([&] { return PXLoadingView::overlayOf(none->view()) == nullptr; }));
    }
}

// Read down by the wheel to its end, the brand page of 女装 (18 brands, 15 a page) meets another
// category whose first page the mall holds while the wheel keeps turning, or that fails. No page
// is asked while the category's first page is out; a failed one leaves the category, its marked
// button and what the next page asks as they were. The grid shows the mall's brands of the
// category it marks, each once.
TEST_F(SalesTest, ACategoryMetByTheWheelShowsOneCategorysBrands)
{
    const QString action = QStringLiteral("get_outlets_brands");
    // held chooses a held answer or an error reply. categoryShown is the button expected to be
    // marked, categoryId the category expected on screen, and pagesShown how many of its pages the
    // grid should hold.
    const struct {
        const char *name;
        bool held;
        int categoryShown;
        const char *categoryId;
        int pagesShown;
    } cases[] = {{"another category held", true, 1, "12", 1}, {"another category failing", false, 0, "11", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Faults are cleared at the start of each case, since each case arms its own.
        server->clearFaults();
        PXShellFixture shell;
        // The earlier controller is recorded, so the wait can tell the newly opened brand page
        // from one already visible.
        const UIViewController *earlier = shell.main->canvasVisibleViewController();
        PXUIUtils::actionForLinkURL(QStringLiteral("outlets://cid=11"));
        WeiBrandViewController *brands = nullptr;
        ASSERT_TRUE(pxui::runUntil([&] {
            brands = qobject_cast<WeiBrandViewController *>(shell.main->canvasVisibleViewController());
            return brands && brands != earlier && brands->arraybrands().size() == 15;
        }, 8000));
        pxui::settle();
        server->armFault(c.held ? MallFault::delay(MallFault::kHeld, action)
                         : MallFault::error(action, 500, QStringLiteral("服务器忙")));
        const int before = requestCount(action);
        ASSERT_TRUE(pxui::tap(brands->categoryButtons().at(1)));
        // Exactly one request, for the new category's first page, must go out before the wheel
        // moves.
        ASSERT_TRUE(pxui::runUntil([&] { return requestCount(action) == before + 1; }, 8000));
        if (!c.held) {
            // A failed first page shows the server's message as a toast over the brand page.
            ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(brands->view()) == QStringLiteral("服务器忙"); }, 8000));
            pxui::settle();
        }
        const QPointF over = pxui::centerOf(brands->tileslistview());
        // Wheels the list down to its end, stopping early if any further brand request goes out.
        pxWheelOnToTheEnd(shell.window.get(), over, brands->tileslistview()->contentView(),
                          [&] { return requestCount(action) > before + 1; });
        if (c.held) {
            // While the held first page was out, no other page was asked, however far the wheel
            // turned.
            EXPECT_EQ(requestCount(action), before + 1);
            server->releaseHeldAnswers();
            ASSERT_TRUE(pxui::runUntil([&] { return brands->category_id() == QLatin1String(c.categoryId)
                                                    && brands->arraybrands().size() == 5; }, 8000));
        } else {
            // After the failure the category stays 11, and the wheel reaches its end and loads
            // page 2.
            ASSERT_TRUE(pxui::runUntil([&] { return brands->page() == QString::number(c.pagesShown); }, 8000));
        }
        pxui::runFor(300);
        EXPECT_EQ(brands->category_id(), QLatin1String(c.categoryId));
        QStringList expected;
        // The expected ids come from asking the mall directly for each page of 15 of that
        // category, so the grid must match them in order and with no repeats.
        for (int page = 1; page <= c.pagesShown; ++page) {
            const auto answer = std::dynamic_pointer_cast<PXWeiBrand>(pxMallAnswer<PXMervaleService>([&](PXMervaleService &s) {
                s.getWeiBrands(QLatin1String(c.categoryId), QString::number(page), QStringLiteral("15"));
            }));
            ASSERT_TRUE(answer);
            for (const auto &brand : answer->brands())
                expected.append(brand->brand_id());
        }
        QStringList shown;
        for (const auto &brand : brands->arraybrands())
            shown.append(brand->brand_id());
        EXPECT_EQ(shown, expected);
        const QList<UIButton *> row = brands->categoryButtons();
        for (int i = 0; i < row.size(); ++i)
            EXPECT_EQ(row.at(i)->backgroundColor() == QColor(255, 70, 60), i == c.categoryShown) << i;
    }
}
