// The Ruzuzur rewards home against the local mall: totals, sign-on state, the CMS page, the
// reward-coupon pop-up, the picture strip, the points-product grid and its paging.

#include "Classes/Home/Compo.h"
#include "Classes/Home/PXCmsInfo.h"
#include "Classes/Home/PXCmsService.h"
#include "Classes/Home/SuperItem.h"
#include "Classes/ProductPage/Model/ProductV2.h"
#include "Classes/Ruzuzurroveriv/Rewards/GiftlistCell.h"
#include "Classes/Ruzuzurroveriv/Rewards/ListGiftView.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurListViewController.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurPromtionView.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurViewController.h"
#include "Classes/Ruzuzurroveriv/Rewards/WGiftListView.h"
#include "Classes/Ruzuzurroveriv/Rewards/listProductCell.h"
#include "Classes/Ruzuzurroveriv/RuzuzurStyle.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "RankRewardsTestSupport.h"
#include "platform/uikit/UINavigationController.h"
#include "support/PXDrawnAmounts.h"
#include "support/PXHostileAmounts.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "src/PXEngine/MallAnswerSupport.h"
#include "support/PXWheelToTheEnd.h"

namespace {

class RewardsScreenTest : public RankRewardsTest
{
protected:
    RuzuzurViewController *open()
    {
        auto *screen = new RuzuzurViewController();
        return place(screen, QRectF(60, 0, 950, 748));
    }
    bool gridFilled(RuzuzurViewController *screen)
    {
        return pxui::runUntil([&] { return !screen->listViewController()->arraylistproduct().isEmpty(); }, 8000);
    }
    static GiftlistCell *firstCoupon(WGiftListView *popup)
    {
        UITableViewCell *row = popup->tableview()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
        return row ? pxui::find<GiftlistCell>(row) : nullptr;
    }
};

// The product id of a grid item: a points product or a product of a product list.
QString rewardsItemId(const PXModelPtr &item)
{
    if (const auto points = std::dynamic_pointer_cast<SuperItemInfo>(item))
        return points->product_id();
    if (const auto product = std::dynamic_pointer_cast<CommonProduct>(item))
        return product->product_id();
    return QString();
}

// The ids of the items of page `page` of the points page -1003, asked of the mall directly.
QStringList rewardsMallItems(const QString &page)
{
    QStringList ids;
    const auto info = std::dynamic_pointer_cast<PXCmsInfo>(
        pxMallAnswer<PXCmsService>([&](PXCmsService &s) { s.listCmsInfo(QStringLiteral("-1003"), page); }));
    if (!info)
        return ids;
    for (const PXModelPtr &compo : info->compoAry()) {
        if (const auto points = std::dynamic_pointer_cast<SuperItem>(compo)) {
            for (const auto &item : points->values())
                ids.append(item->product_id());
        } else if (const auto list = std::dynamic_pointer_cast<ProductListCompo>(compo)) {
            for (const auto &item : list->values())
                ids.append(item->product_id());
        }
    }
    return ids;
}

std::shared_ptr<SuperItemInfo> rewardsPointsItem(const char *discount, const char *soldOut)
{
    auto item = std::make_shared<SuperItemInfo>();
    item->setProduct_id(QStringLiteral("1001"));
    item->setProduct_name(QStringLiteral("青花瓷茶具"));
    item->setSale_price(QStringLiteral("398.00"));
    item->setDiscount(QString::fromUtf8(discount));
    item->setBenefits_price(QStringLiteral("59"));
    item->setConsume_yb(QStringLiteral("300"));
    item->setIs_soldout(QString::fromUtf8(soldOut));
    return item;
}

} // namespace

TEST_F(RewardsScreenTest, SignedOutAsksPageAndTotalsButNoSignOnState)
{
    signOut();
    server->armFault(MallFault::answer(QStringLiteral("get_cust_yb"), R"({"errorCode":96,"errorMsg":"请先登录"})"));
    RuzuzurViewController *screen = open();
    // Figures the labels might hold from before the answer.
    screen->labelybaototal()->setText(QStringLiteral("1280"));
    screen->labelnumbertotal()->setText(QStringLiteral("60"));
    ASSERT_TRUE(waitForRequests("get_cust_yb", 1));
    // The page is asked for without paging; the grid it fills may already be asking for its own
    // list (another "list_cms_info", with a page number), so the page's request is looked up.
    QList<MallRequest> pageAsks;
    for (const MallRequest &r : server->requests()) {
        if (r.action == QLatin1String("list_cms_info") && r.param(QStringLiteral("pageid")) == RuzuzurViewController::kPageID)
            pageAsks << r;
    }
    ASSERT_EQ(pageAsks.size(), 1);
    EXPECT_FALSE(pageAsks.first().hasParam(QStringLiteral("page_no")));
    // The mall refuses the totals of nobody: neither total reads a figure (not 0, and not what
    // the labels showed before).
    ASSERT_TRUE(pxui::runUntil([&] { return screen->labelybaototal()->text() != QLatin1String("1280"); }, 8000));
    EXPECT_TRUE(screen->labelybaototal()->text().isEmpty());
    EXPECT_TRUE(screen->labelnumbertotal()->text().isEmpty());
    pxui::runFor(100);
    EXPECT_EQ(requests("get_signon_status"), 0);
}

TEST_F(RewardsScreenTest, SignedInHomeShowsTotalsPageAndKeepsThemOnReturn)
{
    RuzuzurViewController *screen = open();
    ASSERT_TRUE(pxui::runUntil([&] { return screen->labelybaototal()->text() == QLatin1String("1280"); }, 8000));
    EXPECT_EQ(screen->labelnumbertotal()->text(), QStringLiteral("60"));
    ASSERT_TRUE(pxui::runUntil([&] { return !screen->sinStr().isEmpty(); }, 8000));
    EXPECT_EQ(screen->sinStr(), QStringLiteral("+5"));
    // Banners first, then the points products, then the reward entry, in page order.
    ASSERT_TRUE(gridFilled(screen));
    EXPECT_EQ(screen->superItemArray().size(), 2);
    ASSERT_EQ(screen->roverivItemArray().size(), 6);
    EXPECT_TRUE(std::dynamic_pointer_cast<FlowCompoValue>(screen->roverivItemArray().at(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<SuperItemInfo>(screen->roverivItemArray().at(3)));
    EXPECT_EQ(screen->listViewController()->pageID(), QStringLiteral("-1003"));
    EXPECT_EQ(screen->listViewController()->arraylistproduct().size(), 10);
    EXPECT_EQ(screen->listViewController()->tablelistView()->numberOfRowsInSection(0), 3);
    pxui::runFor(500);
    pxui::saveSnapshot(window->rootViewController()->view(), QStringLiteral("rewards_home"));

    screen->viewWillAppear(false);
    ASSERT_TRUE(waitForRequests("get_signon_status", 2));
    pxui::runFor(100);
    EXPECT_EQ(requests("get_cust_yb"), 1);
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), 2);   // "-1002" once, its grid page once
    EXPECT_EQ(screen->labelybaototal()->text(), QStringLiteral("1280"));
}

TEST_F(RewardsScreenTest, PopUpOpensClosesReopensAndHandsOnACoupon)
{
    RuzuzurViewController *screen = open();
    ASSERT_TRUE(gridFilled(screen));
    pxui::tap(screen->filterButton());
    ASSERT_TRUE(screen->isYes());
    QPointer<WGiftListView> first = screen->wgiftlistview();
    ASSERT_TRUE(first);
    EXPECT_EQ(screen->view()->viewWithTag(WGiftListView::kTag), first.data());
    ASSERT_TRUE(waitForRequests("list_yb_coupon", 2));   // the grid's and the category strip's
    EXPECT_EQ(lastParam("list_yb_coupon", "coupon_category_id"), QStringLiteral("0"));
    EXPECT_EQ(lastParam("list_yb_coupon", "page"), QStringLiteral("1"));
    EXPECT_EQ(lastParam("list_yb_coupon", "page_size"), QStringLiteral("10"));
    ASSERT_TRUE(pxui::runUntil([&] { return first->arraylistproduct().size() == 10; }, 8000));
    ASSERT_TRUE(pxui::runUntil([&] { return first->listgiftview()->buttons().size() == 5; }, 8000));
    EXPECT_EQ(first->tableview()->numberOfRowsInSection(0), 3);
    pxui::settle();
    pxui::runFor(400);
    pxui::saveSnapshot(window->rootViewController()->view(), QStringLiteral("rewards_popup"));

    pxui::tap(screen->filterButton());
    EXPECT_FALSE(screen->isYes());
    ASSERT_TRUE(pxui::runUntil([&] { return first.isNull(); }, 3000));   // faded out, removed, gone
    pxui::tap(screen->filterButton());
    ASSERT_TRUE(screen->isYes());
    QPointer<WGiftListView> second = screen->wgiftlistview();
    ASSERT_TRUE(waitForRequests("list_yb_coupon", 4));   // a new pop-up asks again
    ASSERT_TRUE(pxui::runUntil([&] { return !second->arraylistproduct().isEmpty(); }, 8000));

    // A coupon tile: the pop-up closes and the grid lists that coupon's products.
    GiftlistCell *tile = firstCoupon(second);
    ASSERT_TRUE(tile && tile->productinfo());
    const QString applyId = tile->productinfo()->coupon_apply_id();
    EXPECT_EQ(tile->labelPrice()->text(), tile->productinfo()->coupon_yb_cost());
    tile->getProductList();
    EXPECT_FALSE(screen->isYes());
    ASSERT_TRUE(waitForRequests("get_coupon_products", 1));
    EXPECT_EQ(lastParam("get_coupon_products", "apply_id"), applyId);
    EXPECT_EQ(lastParam("get_coupon_products", "page"), QStringLiteral("1"));
    ASSERT_TRUE(pxui::runUntil([&] {
        return std::dynamic_pointer_cast<ProductInfoNewV2>(screen->listViewController()->arraylistproduct().value(0)) != nullptr;
    }, 8000));
    pxui::tap(screen->filterButton());
    EXPECT_TRUE(screen->isYes());
    EXPECT_NE(screen->wgiftlistview(), second.data());
}

// The totals, the sign-on state (a lost network only) and the pop-up's two coupon lists warn
// with the HUD's own warning and the answer's message.
TEST_F(RewardsScreenTest, FailedTotalsSignOnAndCouponListsWarnWithTheHud)
{
    server->armFault(MallFault::error(QStringLiteral("get_cust_yb"), 500, QStringLiteral("元宝服务忙")));
    RuzuzurViewController *screen = open();
    ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(screen->view()) == QStringLiteral("元宝服务忙"); }, 8000));
    EXPECT_TRUE(pxWarningHUDOver(screen->view()));
    ASSERT_TRUE(gridFilled(screen));
    pxui::runFor(2600);

    server->armFault(MallFault::error(QStringLiteral("get_signon_status"), -2, QStringLiteral("网络不给力")));
    screen->viewWillAppear(false);
    ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(screen->view()) == QStringLiteral("网络不给力"); }, 8000));
    EXPECT_TRUE(pxWarningHUDOver(screen->view()));
    pxui::runFor(2600);

    server->armFault(MallFault::error(QStringLiteral("list_yb_coupon"), 500, QStringLiteral("优惠券服务忙"), 2));
    pxui::tap(screen->filterButton());
    WGiftListView *popup = screen->wgiftlistview();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(popup) == QStringLiteral("优惠券服务忙"); }, 8000));
    EXPECT_TRUE(pxWarningHUDOver(popup));
    ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(popup->listgiftview()) == QStringLiteral("优惠券服务忙"); }, 8000));
    EXPECT_TRUE(pxWarningHUDOver(popup->listgiftview()));
}

// The page fails while a coupon picked in the pop-up has already filled the grid: the warning
// alone, no face over the coupon's products.
TEST_F(RewardsScreenTest, APageFailingOverAFilledGridLeavesItUncovered)
{
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("list_cms_info"), 1));
    server->armFault(MallFault::error(QStringLiteral("list_cms_info"), 500, QStringLiteral("服务器忙"), 1));
    RuzuzurViewController *screen = open();
    ASSERT_TRUE(waitForRequests("list_cms_info", 1));
    pxui::tap(screen->filterButton());
    WGiftListView *popup = screen->wgiftlistview();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(pxui::runUntil([&] { return !popup->arraylistproduct().isEmpty(); }, 8000));
    pxui::settle();
    GiftlistCell *tile = firstCoupon(popup);
    ASSERT_TRUE(tile);
    ASSERT_TRUE(pxui::tap(tile));
    ASSERT_TRUE(pxui::runUntil([&] { return !screen->listViewController()->arraylistproduct().isEmpty(); }, 8000));
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(screen->view()) == QStringLiteral("服务器忙"); }, 8000));
    EXPECT_TRUE(pxToastOverIsOfType(screen->view(), PXToastTypeWarning));
    pxui::runFor(300);
    EXPECT_FALSE(PXLoadingView::overlayOf(screen->listViewController()));
    EXPECT_FALSE(screen->listViewController()->arraylistproduct().isEmpty());
}

TEST_F(RewardsScreenTest, PictureStripIndexAndWhatAPictureSelects)
{
    RuzuzurViewController *screen = open();
    ASSERT_TRUE(gridFilled(screen));
    RuzuzurListViewController *list = screen->listViewController();
    const int products = requests("get_coupon_products");
    const int pages = server->requestCount(QStringLiteral("list_cms_info"));
    // Outside the items: nothing.
    for (int index : {-1, 6, 11})
        screen->single(nullptr, index);
    pxui::runFor(100);
    EXPECT_EQ(requests("get_coupon_products"), products);
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), pages);

    // An offer lists its coupon's products.
    screen->single(nullptr, 3);
    ASSERT_TRUE(waitForRequests("get_coupon_products", products + 1));
    EXPECT_EQ(lastParam("get_coupon_products", "apply_id"), QStringLiteral("A101"));
    // A banner loads exactly its page id, from page 1.
    screen->single(nullptr, 0);
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_cms_info")) == pages + 1; }, 8000));
    EXPECT_EQ(list->pageID(), QStringLiteral("-1003"));
    EXPECT_EQ(lastParam("list_cms_info", "page_no"), QStringLiteral("1"));
}

// A click on the pop-up's picture strip opens the picture under the pointer, also at the left
// edge or the lowest points of a picture far along the strip; a click between or below the
// pictures opens nothing and leaves the pop-up open. The mall's strip holds three banners, then
// the offers A101, A102 and A103 (pictures 4 to 6), two pictures to a page swiped to by a drag.
TEST_F(RewardsScreenTest, AClickOnThePictureStripOpensThePictureUnderThePointer)
{
    RuzuzurViewController *screen = open();
    ASSERT_TRUE(gridFilled(screen));
    ASSERT_EQ(screen->roverivItemArray().size(), 6);
    const struct {
        const char *name;
        int page;              // the strip's page the click is on
        QPointF at;            // in the strip's content
        const char *applyId;   // the offer listed; nullptr: nothing happens
    } cases[] = {
        {"the fifth picture's left edge", 2, {1932, 70}, "A102"},
        {"the sixth picture's left edge", 2, {2390, 70}, "A103"},
        {"the sixth picture's lowest points", 2, {2600, 143}, "A103"},
        {"the fourth picture's middle", 1, {1650, 80}, "A101"},
        {"between the fifth and the sixth picture", 2, {2381, 70}, nullptr},
        {"below the sixth picture", 2, {2600, 148}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (screen->wgiftlistview()) {
            ASSERT_TRUE(pxui::tap(screen->filterButton()));
            ASSERT_TRUE(pxui::runUntil([&] { return !screen->wgiftlistview(); }, 3000));
        }
        ASSERT_TRUE(pxui::tap(screen->filterButton()));
        QPointer<WGiftListView> popup = screen->wgiftlistview();
        ASSERT_TRUE(popup);
        pxui::settle();
        RuzuzurPromtionView *strip = popup->proView();
        UIScrollView *pages = strip->scrollview();
        const QPointF over = pxui::centerOf(strip);
        for (int swipe = 0; swipe < c.page; ++swipe) {
            pxui::drag(window.get(), over, over - QPointF(400, 0), 10, 16);
            ASSERT_TRUE(pxui::runUntil([&] { return !pages->isDecelerating(); }));
        }
        pxui::settle();
        ASSERT_EQ(pages->contentOffset().x(), strip->frame().width() * c.page);
        const int offers = requests("get_coupon_products");
        const int cmsPages = requests("list_cms_info");
        pxui::tapAt(window.get(), pxui::frameInWindow(strip).topLeft() + c.at - pages->contentOffset());
        if (c.applyId) {
            ASSERT_TRUE(waitForRequests("get_coupon_products", offers + 1));
            EXPECT_EQ(lastParam("get_coupon_products", "apply_id"), QString::fromLatin1(c.applyId));
            EXPECT_TRUE(pxui::runUntil([&] { return popup.isNull(); }, 3000));
        } else {
            pxui::runFor(300);
            EXPECT_EQ(requests("get_coupon_products"), offers);
            EXPECT_EQ(requests("list_cms_info"), cmsPages);
            EXPECT_FALSE(popup.isNull());
            EXPECT_TRUE(screen->isYes());
        }
    }
}

// The picture strip pages through whole pages of two pictures: swiped on to its end it stands on
// its last page, which an odd last picture has to itself, and a tap there reports that picture.
TEST_F(RewardsScreenTest, PictureStripSwipesToItsLastWholePage)
{
    struct Tapped : QObject, PXRuzuzurPromtiondelegate {
        QList<int> indexes;
        void single(UIGestureRecognizer *, int curpage) override { indexes.append(curpage); }
    };
    constexpr double kWidth = 964;
    const struct {
        int pictures;
        int pages;
        QList<int> onLastPage;
    } cases[] = {{5, 3, {4}}, {4, 2, {2, 3}}, {1, 1, {0}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pictures);
        auto *strip = new RuzuzurPromtionView(QRectF(0, 100, kWidth, 150));
        Tapped tapped;
        strip->setDelegate(&tapped);
        strip->initWithimagecount(c.pictures, {});
        window->addSubview(strip);
        UIScrollView *pages = strip->scrollview();
        EXPECT_EQ(pages->contentSize().width(), kWidth * c.pages);
        const QPointF over = pxui::centerOf(strip);
        for (int swipe = 0; swipe < c.pages + 1; ++swipe) {
            pxui::drag(window.get(), over, over - QPointF(400, 0), 10, 16);
            ASSERT_TRUE(pxui::runUntil([&] { return !pages->isDecelerating(); }));
        }
        EXPECT_EQ(pages->contentOffset().x(), kWidth * (c.pages - 1));
        QList<int> shown;
        for (int i = 0; i < c.pictures; ++i) {
            const QRectF seen = pxui::frameInWindow(pages->viewWithTag(RuzuzurPromtionView::kFirstImageTag + i))
                                    .intersected(pxui::frameInWindow(strip));
            if (!seen.isEmpty())
                shown.append(i);
        }
        EXPECT_EQ(shown, c.onLastPage);
        ASSERT_TRUE(pxui::tap(pages->viewWithTag(RuzuzurPromtionView::kFirstImageTag + c.onLastPage.last())));
        EXPECT_EQ(tapped.indexes, QList<int>{c.onLastPage.last()});
        delete strip;
    }
}

// A banner's page id is its link without its first 14 characters, whatever the link starts with;
// a link of 14 characters or fewer names no page and leaves the list as it is.
TEST_F(RewardsScreenTest, ABannerPageIdIsItsLinkPastTheFirstFourteenCharacters)
{
    server->armFault(MallFault::answer(QStringLiteral("list_cms_info"), R"({"errorCode":0,"ret":[{"component_id":"8",
        "page_id":"-1002","content":{"conf":{},"value":[{"img_url":"","link_url":"cms://page_id=-1003"},
        {"img_url":"","link_url":"mybenefits://x-1004"},{"img_url":"","link_url":"cms://page_id="},
        {"img_url":"","link_url":"cms"},{"img_url":"","link_url":""}]}}]})", 1));
    RuzuzurViewController *screen = open();
    ASSERT_TRUE(pxui::runUntil([&] { return screen->roverivItemArray().size() == 5; }, 8000));
    RuzuzurListViewController *list = screen->listViewController();
    const struct {
        int index;
        const char *pageId;   // nullptr: nothing asked
    } cases[] = {{0, "-1003"}, {1, "-1004"}, {2, nullptr}, {3, nullptr}, {4, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        const int asked = requests("list_cms_info");
        const QString before = list->pageID();
        screen->single(nullptr, c.index);
        if (!c.pageId) {
            pxui::runFor(100);
            EXPECT_EQ(requests("list_cms_info"), asked);
            EXPECT_EQ(list->pageID(), before);
            continue;
        }
        ASSERT_TRUE(waitForRequests("list_cms_info", asked + 1));
        EXPECT_EQ(list->pageID(), QString::fromLatin1(c.pageId));
        EXPECT_EQ(lastParam("list_cms_info", "pageid"), QString::fromLatin1(c.pageId));
        pxui::runFor(100);
    }
}

// Pushed onto a stack whose title bar shows, the rewards home leaves the bar as the stack has it,
// there and after the pop.
TEST_F(RewardsScreenTest, PushedOnAStackItLeavesTheTitleBarAsItIs)
{
    auto *nav = place(new UINavigationController(new UIViewController()), QRectF(0, 0, 1024, 748));
    nav->setNavigationBarHidden(false);
    auto *screen = new RuzuzurViewController();
    nav->pushViewController(screen, false);
    pxui::settle();
    ASSERT_EQ(nav->topViewController(), screen);
    EXPECT_FALSE(nav->isNavigationBarHidden());
    nav->popViewController(false);
    pxui::settle();
    EXPECT_FALSE(nav->isNavigationBarHidden());
}

TEST_F(RewardsScreenTest, PointsPagesMoveOnlyWithGoodAnswers)
{
    auto *list = new RuzuzurListViewController();
    window->addSubview(list);
    list->setPageID(QStringLiteral("-1003"));
    list->getSuperItems();
    ASSERT_TRUE(pxui::runUntil([&] { return list->arraylistproduct().size() == 10; }, 8000));
    EXPECT_EQ(list->pagecount(), QStringLiteral("3"));

    // A failed page leaves the counter and the items; the next drag asks the same page again.
    server->armFault(MallFault::status(500, QStringLiteral("list_cms_info"), 1));
    const int sent = server->requestCount(QStringLiteral("list_cms_info")) + 1;
    list->loadMore();
    EXPECT_TRUE(list->loadingNextPage());
    list->loadMore();   // in flight: no second request
    ASSERT_TRUE(pxui::runUntil([&] { return !list->loadingNextPage(); }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), sent);
    EXPECT_EQ(list->currentPage(), QStringLiteral("1"));
    EXPECT_EQ(list->arraylistproduct().size(), 10);

    for (const char *page : {"2", "3"}) {
        list->loadMore();
        ASSERT_TRUE(pxui::runUntil([&] { return list->currentPage() == QLatin1String(page); }, 8000));
        EXPECT_EQ(lastParam("list_cms_info", "page_no"), QString::fromLatin1(page));
    }
    EXPECT_EQ(list->arraylistproduct().size(), 4);   // each page replaces the grid
    list->loadMore();                                 // past the last page: nothing
    EXPECT_FALSE(list->loadingNextPage());

    // Another page id starts again at page 1.
    list->setPageID(QStringLiteral("-1002"));
    EXPECT_EQ(list->currentPage(), QStringLiteral("1"));
    delete list;
}

// With a mouse on the rewards home: a drag that pulls the points grid past its end asks page 2,
// and the wheel turned on at the end asks page 3, once; the last page asks nothing more.
TEST_F(RewardsScreenTest, PointsPagesComeByADragAndByTheWheel)
{
    RuzuzurViewController *screen = open();
    ASSERT_TRUE(gridFilled(screen));
    RuzuzurListViewController *list = screen->listViewController();
    UITableView *grid = list->tablelistView();
    const QPointF over = pxui::centerOf(grid);
    const auto pagesAsked = [&] {
        QStringList pages;
        for (const MallRequest &r : server->requests())
            if (r.action == QLatin1String("list_cms_info") && r.param(QStringLiteral("pageid")) == list->pageID())
                pages << r.param(QStringLiteral("page_no"));
        return pages;
    };
    ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, [&] { return grid->contentOffset() == grid->maximumContentOffset(); }));
    pxui::drag(window.get(), over, over - QPointF(0, 200), 10, 16);
    ASSERT_TRUE(pxui::runUntil([&] { return list->currentPage() == QLatin1String("2"); }, 8000));
    pxui::settle();
    ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, [&] { return list->currentPage() == QLatin1String("3"); }));
    pxui::wheelDownUntil(window.get(), over, [] { return false; }, 40);
    EXPECT_EQ(pagesAsked(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

// A further page replaces the grid where the shopper left it; a page too short for that place
// brings the grid back to its end, with no empty space past its last row.
TEST_F(RewardsScreenTest, FurtherPagesKeepTheGridsPlace)
{
    auto *list = new RuzuzurListViewController();
    window->addSubview(list);
    list->setPageID(QStringLiteral("-1003"));
    list->getSuperItems();
    ASSERT_TRUE(pxui::runUntil([&] { return list->arraylistproduct().size() == 10; }, 8000));
    UITableView *grid = list->tablelistView();
    const QPointF end = grid->maximumContentOffset();
    ASSERT_GT(end.y(), 0);
    grid->setContentOffset(end);
    list->loadMore();
    ASSERT_TRUE(pxui::runUntil([&] { return list->currentPage() == QLatin1String("2"); }, 8000));
    EXPECT_EQ(list->arraylistproduct().size(), 10);
    EXPECT_EQ(grid->contentOffset(), end);
    list->loadMore();
    ASSERT_TRUE(pxui::runUntil([&] { return list->currentPage() == QLatin1String("3"); }, 8000));
    EXPECT_EQ(list->arraylistproduct().size(), 4);
    EXPECT_EQ(grid->contentOffset().y(), std::max(grid->maximumContentOffset().y(), grid->minimumContentOffset().y()));
    delete list;
}

// The last page still asks one more, which the mall answers without coupons: it adds nothing and
// ends the paging.
TEST_F(RewardsScreenTest, CouponPagesAppendAndStopOnePastTheLast)
{
    auto *popup = new WGiftListView(QRectF(0, 50, 1024, 698), QStringLiteral("0"));
    window->addSubview(popup);
    ASSERT_TRUE(pxui::runUntil([&] { return popup->arraylistproduct().size() == 10; }, 8000));
    popup->showGiftview();
    EXPECT_EQ(popup->pagecount(), QStringLiteral("2"));
    popup->loadMore();
    popup->loadMore();   // in flight: no second request
    ASSERT_TRUE(pxui::runUntil([&] { return popup->arraylistproduct().size() == 14; }, 8000));
    EXPECT_EQ(popup->currentPage(), QStringLiteral("2"));
    const int asked = requests("list_yb_coupon");
    popup->loadMore();
    ASSERT_TRUE(pxui::runUntil([&] { return popup->currentPage() == QStringLiteral("3") && !popup->loadingNextPage(); }, 8000));
    EXPECT_EQ(requests("list_yb_coupon"), asked + 1);
    EXPECT_EQ(lastParam("list_yb_coupon", "page"), QStringLiteral("3"));
    EXPECT_EQ(popup->arraylistproduct().size(), 14);
    popup->loadMore();
    EXPECT_FALSE(popup->loadingNextPage());

    // The third category button asks for the third category.
    ListGiftView *strip = popup->listgiftview();
    ASSERT_TRUE(pxui::runUntil([&] { return strip->buttons().size() == 5; }, 8000));
    EXPECT_EQ(strip->buttons().at(1)->backgroundColor(), QColor(170, 225, 210));
    const int before = requests("list_yb_coupon");
    pxui::tap(strip->buttons().at(2));
    ASSERT_TRUE(waitForRequests("list_yb_coupon", before + 1));
    EXPECT_EQ(lastParam("list_yb_coupon", "coupon_category_id"), QStringLiteral("3"));
    // Fewer categories in a later answer leave exactly as many buttons.
    auto three = PXRuzuzurService::assembleLQProductListFrom(PXJson::parse(
        R"({"category_list":[{"cate_name":"a"},{"cate_name":"b"},{"cate_name":"c"}],"coupon_list":[]})"));
    strip->categoryDidLoad(three);
    EXPECT_EQ(strip->buttons().size(), 3);
    strip->contactButtonPressed(7);   // no such category: nothing
    delete popup;
}

// With a mouse alone: the wheel over the pop-up's coupons reads their three pages and the one
// past them, which the mall answers without coupons; the wheel turned on at the end asks nothing
// more. A page that fails is asked again. The grid shows every coupon once, in the mall's order.
TEST_F(RewardsScreenTest, TheWheelReadsEveryCouponPageAndOneMore)
{
    constexpr int kCoupons = 25;   // pages of 10, 10 and 5
    constexpr int kRows = 7;       // four coupons a row
    QStringList mallCoupons;
    for (int i = 1; i <= kCoupons; ++i)
        mallCoupons.append(QStringLiteral("C%1").arg(i));
    server->registerAction(QStringLiteral("list_yb_coupon"), true, [mallCoupons](const MallRequest &r) -> boost::json::value {
        const int size = r.param(QStringLiteral("page_size")).toInt();
        const int page = r.param(QStringLiteral("page")).toInt();
        boost::json::array coupons;
        for (int i = (page - 1) * size; page > 0 && i < qMin(page * size, int(mallCoupons.size())); ++i)
            coupons.push_back(boost::json::object{{"coupon_apply_id", mallCoupons.at(i).toStdString()},
                                                  {"coupon_yb_cost", "100元宝"}, {"coupon_end_time", "2027-01-31"}});
        const int pages = (int(mallCoupons.size()) + size - 1) / size;
        const boost::json::object category{{"coupon_cate_dict_id", "1"}, {"cate_name", "全场通用"}};
        const boost::json::object current{{"category_id", "0"}, {"category_count", "1"}, {"page_count", std::to_string(pages)}};
        return boost::json::object{{"curr_cate", current}, {"category_list", boost::json::array{category}}, {"coupon_list", coupons}};
    });
    const struct {
        const char *name;
        bool thirdPageFailsOnce;
        QStringList pagesAsked;   // the category strip's first page among them
    } cases[] = {{"every page answered", false, {"1", "1", "2", "3", "4"}},
                 {"the third page failing once", true, {"1", "1", "2", "3", "3", "4"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        auto *popup = new WGiftListView(QRectF(0, 50, 1024, 698), QStringLiteral("0"));
        window->addSubview(popup);
        ASSERT_TRUE(pxui::runUntil([&] { return popup->arraylistproduct().size() == 10; }, 8000));
        popup->showGiftview();
        pxui::settle();
        UITableView *grid = popup->tableview();
        // The coupons each row of the grid shows, as the wheel passes it.
        QMap<int, QStringList> rows;
        const auto pageRead = [&](const char *page) {
            return [&, page] {
                for (const NSIndexPath &path : grid->indexPathsForVisibleRows()) {
                    QStringList shown;
                    for (GiftlistCell *tile : ruzuzurTilesOf<GiftlistCell>(grid->cellForRowAtIndexPath(path)->contentView()))
                        if (!tile->isHidden() && tile->productinfo())
                            shown.append(tile->productinfo()->coupon_apply_id());
                    rows[path.row] = shown;
                }
                return popup->currentPage() == QLatin1String(page) && !popup->loadingNextPage();
            };
        };
        const QPointF over = pxui::centerOf(grid);
        if (c.thirdPageFailsOnce) {
            ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, pageRead("2")));
            server->armFault(MallFault::error(QStringLiteral("list_yb_coupon"), 500, QStringLiteral("优惠券服务忙")));
        }
        ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, pageRead("4")));
        pxui::wheelDownUntil(window.get(), over, pageRead("none"), 30);

        QStringList pagesAsked;
        for (const MallRequest &r : server->requests())
            if (r.action == QLatin1String("list_yb_coupon"))
                pagesAsked.append(r.param(QStringLiteral("page")));
        EXPECT_EQ(pagesAsked, c.pagesAsked);
        EXPECT_EQ(grid->numberOfRowsInSection(0), kRows);
        QStringList shown;
        for (const QStringList &row : std::as_const(rows))
            shown += row;
        EXPECT_EQ(shown, mallCoupons);
        delete popup;
    }
}

TEST_F(RewardsScreenTest, TileTexts)
{
    struct Case {
        const char *discount;
        const char *soldOut;
        QString discountText;
        QColor badge;
    };
    for (const Case &c : {Case{"8.5", "0", QStringLiteral("8.5折"), listProductCell::kBadgeRed},
                          Case{"", "1", QString(), listProductCell::kBadgeGrey},
                          Case{"7", "", QStringLiteral("7折"), listProductCell::kBadgeRed}}) {
        SCOPED_TRACE(c.discount);
        listProductCell tile;
        tile.setItemInfo(rewardsPointsItem(c.discount, c.soldOut));
        tile.updateView();
        EXPECT_EQ(tile.labeldiscount()->text(), c.discountText);
        EXPECT_EQ(tile.labelprice()->text(), QStringLiteral("  ¥59+300元宝 "));
        EXPECT_EQ(tile.labelorganleprice()->text(), QStringLiteral("市场价¥398.00"));
        EXPECT_FALSE(tile.lineimageview()->isHidden());
        EXPECT_EQ(tile.lineimageview()->frame().width(), tile.labelorganleprice()->frame().width());
        EXPECT_EQ(tile.badge()->backgroundColor(), c.badge);
        EXPECT_EQ(tile.badge()->frame(), tile.labelprice()->frame());
        EXPECT_NEAR(tile.labelprice()->frame().right(), listProductCell::kWidth - 5, 0.01);
        tile.clear();
        EXPECT_TRUE(tile.labelprice()->text().isEmpty());
        EXPECT_TRUE(tile.badge()->isHidden());
    }
    // A points price whose money part is no price shows no amount on its badge, and a market
    // price that is none is not crossed out; one that starts with an amount keeps the mall's text.
    for (const char *hostile : kPXHostileAmounts) {
        SCOPED_TRACE(hostile);
        auto item = rewardsPointsItem("8.5", "0");
        item->setBenefits_price(QString::fromUtf8(hostile));
        item->setSale_price(QString::fromUtf8(hostile));
        listProductCell tile;
        tile.setItemInfo(item);
        tile.updateView();
        EXPECT_TRUE(pxShowsNoAmount(tile.labelprice()->text(), hostile)) << tile.labelprice()->text().toStdString();
        EXPECT_TRUE(tile.lineimageview()->isHidden());
    }
    EXPECT_EQ(listProductCell::pointsPriceText(QStringLiteral("59元"), QStringLiteral("300")), QStringLiteral("  ¥59元+300元宝 "));
    // Points that are no count add nothing to the badge; a count keeps the mall's digits.
    const struct {
        const char *points;
        const char *shown;
    } points[] = {{"300", "  ¥59+300元宝 "}, {"0", "  ¥59+0元宝 "}, {"12.5", "  ¥59+12.5元宝 "},
                  {"abc", "  ¥59 "},        {"", "  ¥59 "},      {"(null)", "  ¥59 "},
                  {"-5", "  ¥59 "},         {"元宝", "  ¥59 "}};
    for (const auto &p : points)
        EXPECT_EQ(listProductCell::pointsPriceText(QStringLiteral("59"), QString::fromUtf8(p.points)), QString::fromUtf8(p.shown)) << p.points;
    // No items give one empty row.
    RuzuzurListViewController list;
    list.tablelistView()->reloadData();
    EXPECT_EQ(list.tablelistView()->numberOfRowsInSection(0), 1);
}

// Amounts on the grid's tiles, filled from the mall's answers, read whole or end in an ellipsis on
// one line, from everyday prices to five-digit ones and beyond; none covers another and none
// leaves its tile: points products, the page's plain products (whose one price is shown struck
// and as the price) and a coupon's products alike. Where the market price and the price do not
// fit side by side, the price keeps its room and the market price ends in an ellipsis.
TEST_F(RewardsScreenTest, TileAmountsReadWholeOrElidedInsideTheirTile)
{
    using R = PXDrawnReading;
    struct Readings {
        R market, price;
    };
    const struct {
        const char *market, *price, *points;
        Readings pointsTile, plainTile;
        R couponPrice;
    } cases[] = {
        {"59.00", "39", "100", {R::Whole, R::Whole}, {R::Whole, R::Whole}, R::Whole},
        {"1299.99", "719", "200", {R::Whole, R::Whole}, {R::Whole, R::Whole}, R::Whole},
        {"12999.00", "10999", "300", {R::Elided, R::Whole}, {R::Whole, R::Whole}, R::Whole},
        {"129999.00", "99999.99", "3000", {R::Elided, R::Elided}, {R::Whole, R::Whole}, R::Whole},
        {"92233720368547758.07", "59", "100", {R::Elided, R::Whole}, {R::Whole, R::Whole}, R::Whole},
        {"59.00", "92233720368547758.07", "100", {R::Elided, R::Elided}, {R::Elided, R::Elided}, R::Elided},
        {"92233720368547758.07", "92233720368547758.07", "92233720368547758", {R::Elided, R::Elided}, {R::Elided, R::Elided}, R::Elided},
    };
    const qsizetype count = std::size(cases);
    QStringList points, plain, coupon;
    for (qsizetype i = 0; i < count; ++i) {
        const QString market = QString::fromLatin1(cases[i].market), price = QString::fromLatin1(cases[i].price);
        points.append(QStringLiteral(R"({"product_id":"%1","product_name":"元宝商品 %1","sale_price":"%2","discount":"6.7",)"
                                     R"("benefits_price":"%3","consume_yb":"%4","is_soldout":"0"})")
                          .arg(QString::number(1001 + i), market, price, QString::fromLatin1(cases[i].points)));
        plain.append(QStringLiteral(R"({"product_id":"%1","product_name":"商品 %1","price":"%2"})").arg(QString::number(2001 + i), price));
        coupon.append(QStringLiteral(R"({"product_id":"%1","product_name":"券商品 %1","sale_price":"%2","original_price":"%3"})")
                          .arg(QString::number(3001 + i), price, market));
    }
    server->armFault(MallFault::answer(QStringLiteral("list_cms_info"),
        QStringLiteral(R"({"errorCode":0,"ret":[{"component_id":"106","page_id":"-1003","page_count":"1","content":{"conf":{},"value":[%1]}},)"
                       R"({"component_id":"12","page_id":"-1003","content":{"conf":{},"value":[%2]}}]})")
            .arg(points.join(QLatin1Char(',')), plain.join(QLatin1Char(','))).toUtf8(), 1));
    auto *list = new RuzuzurListViewController();
    window->addSubview(list);
    list->setPageID(QStringLiteral("-1003"));
    list->getSuperItems();
    ASSERT_TRUE(pxui::runUntil([&] { return list->arraylistproduct().size() == 2 * count; }, 8000));

    // The tile that shows item `index` of the grid, scrolled into sight.
    const auto tileOf = [&](qsizetype index) -> listProductCell * {
        const NSIndexPath path = NSIndexPath::indexPathForRow(int(index / 4), 0);
        list->tablelistView()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Top, false);
        list->tablelistView()->layoutIfNeeded();
        UITableViewCell *row = list->tablelistView()->cellForRowAtIndexPath(path);
        const QList<listProductCell *> tiles = row ? ruzuzurTilesOf<listProductCell>(row->contentView()) : QList<listProductCell *>();
        return index % 4 < tiles.size() ? tiles.at(index % 4) : nullptr;
    };
    const QRectF tileBounds(0, 0, listProductCell::kWidth, listProductCell::kHeight);
    // What every tile keeps to: its amounts inside it, the price and its badge clear of the
    // market price, the strike line as wide as the market price shows.
    const auto expectKeptApart = [&](listProductCell *tile) {
        for (UILabel *amount : {tile->labelorganleprice(), tile->labelprice(), tile->labeldiscount()}) {
            if (amount->text().isEmpty())
                continue;
            EXPECT_TRUE(tileBounds.contains(amount->frame())) << amount->frame().x() << " + " << amount->frame().width();
            EXPECT_NE(pxDrawnReading(amount), R::Cut) << amount->text().toStdString();
        }
        EXPECT_TRUE(tile->badge()->isHidden() || tileBounds.contains(tile->badge()->frame()));
        if (!tile->labelorganleprice()->text().isEmpty()) {
            EXPECT_FALSE(tile->labelorganleprice()->frame().intersects(tile->labelprice()->frame()));
            EXPECT_FALSE(!tile->badge()->isHidden() && tile->labelorganleprice()->frame().intersects(tile->badge()->frame()));
            EXPECT_NEAR(tile->lineimageview()->frame().width(), pxDrawnWidth(tile->labelorganleprice()), 1);
            EXPECT_LE(tile->lineimageview()->frame().right(), tile->labelprice()->frame().left());
        }
    };
    for (qsizetype i = 0; i < count; ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(std::string(c.market) + " / " + c.price);
        for (const bool pointsTile : {true, false}) {
            SCOPED_TRACE(pointsTile ? "points product" : "plain product");
            listProductCell *tile = tileOf(pointsTile ? i : count + i);
            ASSERT_TRUE(tile);
            const Readings &expected = pointsTile ? c.pointsTile : c.plainTile;
            EXPECT_EQ(tile->labelorganleprice()->text(), QStringLiteral("市场价¥") + QString::fromLatin1(pointsTile ? c.market : c.price));
            EXPECT_EQ(pxDrawnReading(tile->labelorganleprice()), expected.market);
            EXPECT_EQ(pxDrawnReading(tile->labelprice()), expected.price) << tile->labelprice()->text().toStdString();
            expectKeptApart(tile);
        }
    }

    server->armFault(MallFault::answer(QStringLiteral("get_coupon_products"),
        QStringLiteral(R"({"errorCode":0,"pagedata":{"page":"1","page_count":"1"},"product_list":[%1]})")
            .arg(coupon.join(QLatin1Char(','))).toUtf8(), 1));
    list->getProducts(QStringLiteral("A101"));
    ASSERT_TRUE(pxui::runUntil([&] { return list->arraylistproduct().size() == count; }, 8000));
    for (qsizetype i = 0; i < count; ++i) {
        SCOPED_TRACE(cases[i].price);
        listProductCell *tile = tileOf(i);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->labelprice()->text(), QString::fromLatin1(cases[i].price));
        EXPECT_EQ(pxDrawnReading(tile->labelprice()), cases[i].couponPrice);
        expectKeptApart(tile);
    }
    delete list;
}

// A coupon's product shows its name and its sale price, without a sign, white on the red badge
// (the table is white); the market price stays empty. A sale price that is no price shows the unavailable wording.
TEST_F(RewardsScreenTest, CouponProductTileShowsItsSalePriceOnABadge)
{
    const struct {
        const char *sale;
        const char *shown;
    } cases[] = {{"59.5", "59.5"}, {"59元", "59元"}, {"abc", "暂无报价"}, {"-1", "暂无报价"}, {"", "暂无报价"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sale);
        auto product = std::make_shared<ProductInfoNewV2>();
        product->setProduct_name(QStringLiteral("青花瓷"));
        product->setOriginal_price(QStringLiteral("99"));
        product->setSale_price(QString::fromUtf8(c.sale));
        listProductCell tile;
        tile.setProductInfo(product);
        tile.updateProductInfoView();
        EXPECT_EQ(tile.labelname()->text(), QStringLiteral("青花瓷"));
        EXPECT_EQ(tile.labelprice()->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(tile.labelprice()->frame().x(), 110);
        EXPECT_FALSE(tile.badge()->isHidden());
        EXPECT_EQ(tile.badge()->frame(), tile.labelprice()->frame());
        EXPECT_TRUE(tile.labelorganleprice()->text().isEmpty());
    }
}

TEST_F(RewardsScreenTest, AFailedPageOffersARetry)
{
    server->armFault(MallFault::status(500, QStringLiteral("list_cms_info"), 1));
    RuzuzurViewController *screen = open();
    const auto face = [&] { return PXLoadingView::overlayOf(screen->listViewController()); };
    ASSERT_TRUE(pxui::runUntil([&] { return face() && face()->loadingType() == 4; }, 8000));
    EXPECT_TRUE(screen->superItemArray().isEmpty());
    pxui::settle();
    pxui::tap(face());
    ASSERT_TRUE(gridFilled(screen));
    EXPECT_TRUE(pxui::runUntil([&] { return !face(); }, 3000));
}

// A good page answer never shows the failure face: a page without components changes nothing,
// not even the lists; a page without points products leaves the grid empty until a picture is
// chosen.
TEST_F(RewardsScreenTest, GoodPagesWithoutPointsProductsShowNoFace)
{
    const QString action = QStringLiteral("list_cms_info");
    const auto face = [](RuzuzurViewController *s) { return PXLoadingView::overlayOf(s->listViewController()); };
    server->armFault(MallFault::answer(action, R"({"errorCode":0,"ret":[]})", 1));
    RuzuzurViewController *bare = open();
    ASSERT_TRUE(waitForRequests("list_cms_info", 1));
    ASSERT_TRUE(pxui::runUntil([&] { return !face(bare); }, 8000));
    pxui::runFor(300);
    EXPECT_FALSE(face(bare));
    EXPECT_TRUE(bare->roverivItemArray().isEmpty());
    EXPECT_TRUE(bare->listViewController()->arraylistproduct().isEmpty());

    // Banners only: the strip holds them, the grid waits for a picture to be chosen.
    server->armFault(MallFault::answer(action, R"({"errorCode":0,"ret":[{"component_id":"8","page_id":"-1002","content":{"conf":{},
        "value":[{"img_url":"","page_id":"-1003","show_word":"元宝专区","link_url":"cms://page_id=-1003"}]}}]})", 1));
    RuzuzurViewController *banners = open();
    ASSERT_TRUE(pxui::runUntil([&] { return banners->roverivItemArray().size() == 1; }, 8000));
    ASSERT_TRUE(pxui::runUntil([&] { return !face(banners); }, 8000));
    pxui::runFor(300);
    EXPECT_FALSE(face(banners));
    EXPECT_TRUE(banners->superItemArray().isEmpty());
    EXPECT_TRUE(banners->listViewController()->arraylistproduct().isEmpty());
    banners->single(nullptr, 0);
    ASSERT_TRUE(gridFilled(banners));
    EXPECT_EQ(banners->listViewController()->pageID(), QStringLiteral("-1003"));

    // After a full page, a page without components keeps both lists and the grid.
    RuzuzurViewController *full = open();
    ASSERT_TRUE(gridFilled(full));
    const qsizetype strip = full->roverivItemArray().size();
    const qsizetype products = full->listViewController()->arraylistproduct().size();
    server->armFault(MallFault::answer(action, R"({"errorCode":0,"ret":[]})", 1));
    const int asked = requests("list_cms_info");
    full->getYBContent(RuzuzurViewController::kPageID, QString());
    ASSERT_TRUE(waitForRequests("list_cms_info", asked + 1));
    pxui::runFor(300);
    EXPECT_EQ(full->roverivItemArray().size(), strip);
    EXPECT_EQ(full->superItemArray().size(), 2);
    EXPECT_EQ(full->listViewController()->arraylistproduct().size(), products);
    EXPECT_FALSE(face(full));
}

// The points grid, on page 1 of its CMS page, meets a banner of that page tapped in the pop-up's
// picture strip, whose answer the mall holds while the wheel keeps turning at the grid's end; or
// a reward coupon tapped in the pop-up whose products fail. No page is asked while the banner's
// page is out; the failed coupon leaves the grid on its points page, whose next page the wheel
// then asks. Each time the grid shows the mall's items of the page it shows.
TEST_F(RewardsScreenTest, ABannerOrCouponMetByTheWheelShowsOnePagesItems)
{
    const QString pages = QStringLiteral("list_cms_info");
    const QString coupons = QStringLiteral("get_coupon_products");
    const struct {
        const char *name;
        bool held;
    } cases[] = {{"the banner's page held", true}, {"a coupon failing", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        RuzuzurViewController *screen = open();
        ASSERT_TRUE(gridFilled(screen));
        RuzuzurListViewController *list = screen->listViewController();
        ASSERT_TRUE(pxui::runUntil([&] { return list->pagecount() == QStringLiteral("3"); }, 8000));
        pxui::settle();
        ASSERT_TRUE(pxui::tap(screen->filterButton()));
        QPointer<WGiftListView> popup = screen->wgiftlistview();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(pxui::runUntil([&] { return !popup->arraylistproduct().isEmpty(); }, 8000));
        pxui::settle();
        const int pagesBefore = server->requestCount(pages);
        if (c.held) {
            server->armFault(MallFault::delay(MallFault::kHeld, pages));
            ASSERT_TRUE(pxui::tap(popup->proView()->scrollview()->viewWithTag(RuzuzurPromtionView::kFirstImageTag)));
            ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(pages) == pagesBefore + 1; }, 8000));
        } else {
            server->armFault(MallFault::error(coupons, 500, QStringLiteral("服务器忙")));
            const int couponsBefore = server->requestCount(coupons);
            ASSERT_TRUE(pxui::tap(firstCoupon(popup)));
            ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(coupons) == couponsBefore + 1; }, 8000));
            ASSERT_TRUE(pxui::runUntil([&] { return pxToastTextOver(list) == QStringLiteral("服务器忙"); }, 8000));
        }
        ASSERT_TRUE(pxui::runUntil([&] { return popup.isNull(); }, 3000));
        pxui::settle();
        const QPointF over = pxui::centerOf(list->tablelistView());
        pxWheelOnToTheEnd(window.get(), over, list->tablelistView(),
                          [&] { return server->requestCount(pages) > pagesBefore + (c.held ? 1 : 0); });
        if (c.held) {
            EXPECT_EQ(server->requestCount(pages), pagesBefore + 1);
            server->releaseHeldAnswers();
            ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(pages) == pagesBefore + 1 && !list->loadingNextPage()
                                                    && list->currentPage() == QStringLiteral("1"); }, 8000));
            pxui::runFor(300);
            pxui::settle();
            ASSERT_TRUE(pxui::wheelDownUntil(window.get(), over, [&] { return server->requestCount(pages) == pagesBefore + 2; }));
        }
        ASSERT_TRUE(pxui::runUntil([&] { return list->currentPage() == QStringLiteral("2") && !list->loadingNextPage(); }, 8000));
        pxui::runFor(300);
        EXPECT_EQ(list->pageID(), QStringLiteral("-1003"));
        QStringList shown;
        for (const PXModelPtr &item : list->arraylistproduct())
            shown.append(rewardsItemId(item));
        EXPECT_EQ(shown, rewardsMallItems(QStringLiteral("2")));
        delete screen;
    }
}
