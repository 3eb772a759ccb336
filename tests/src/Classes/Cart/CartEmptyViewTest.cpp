// The empty cart's view: its links, the recommended products' row and the best-seller
// fallback against the local mall.

#include "CartTestSupport.h"
#include "Classes/Cart/NewCart/Controllers/PXCartViewController.h"
#include "Classes/Cart/NewCart/View/PXCartEmptyView.h"
#include "MallCartActions.h"
// The link a button carries is the one button-link property of the application (the search
// panel's hot words carry theirs the same way).
#include "Classes/Search/UIButton+PXSearchHotWordBtn.h"
#include "PXEngine/OldService/PXBangService/PXBangService.h"
#include "support/PXUITestHarness.h"
#include "platform/foundation/NSUserDefaults.h"

namespace {

std::shared_ptr<Reco> cartEmptyReco(int count)
{
    QByteArray products;
    for (int i = 0; i < count; ++i)
        products += QByteArray(i ? "," : "") + R"({"product_id":")" + QByteArray::number(3000 + i) + R"(","price":"12.50"})";
    return PXBangService::assembleReco(PXJson::parse(R"({"page":{"page":"1"},"products":[)" + products + "]}"));
}

QList<double> cartEmptyTileXs(PXCartEmptyView &view)
{
    QList<double> xs;
    for (UIView *v : view.productScrollView()->subviews())
        if (v->property("cartEmptyTile").toBool())
            xs << v->frame().x();
    std::sort(xs.begin(), xs.end());
    return xs;
}

} // namespace

class CartEmptyViewTest : public CartTest
{
};

TEST_F(CartEmptyViewTest, TilesFollowTheAnswer)
{
    PXCartEmptyView view(QRectF(0, 0, 984, 700));
    view.RecoDataDidLoad(cartEmptyReco(3));
    EXPECT_EQ(cartEmptyTileXs(view), (QList<double>{5, 187, 369}));
    EXPECT_EQ(view.productScrollView()->contentSize().width(), 546);
    view.RecoDataDidLoad(cartEmptyReco(12));
    pxui::settle();
    EXPECT_EQ(cartEmptyTileXs(view).size(), 12);
    EXPECT_EQ(view.productScrollView()->contentSize().width(), 2184);
    // Products shown: a touch asks for nothing.
    const int before = view.requestsMade();
    view.touchesBegan({}, nullptr);
    EXPECT_EQ(view.requestsMade(), before);
    EXPECT_EQ(linkUrl(view.leftButton()), QStringLiteral("index://"));
    EXPECT_EQ(linkUrl(view.rightButton()), QStringLiteral("wishlist://"));
}

TEST_F(CartEmptyViewTest, WishListLinkWritesThePersonalCentrePageFirst)
{
    PXCartEmptyView view(QRectF(0, 0, 984, 700));
    NSUserDefaults::standardUserDefaults()->removeObjectForKey(QString::fromLatin1(PXCartEmptyView::kMyPeloraIndexKey));
    view.buttonPressed(view.leftButton());
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->objectForKey(QString::fromLatin1(PXCartEmptyView::kMyPeloraIndexKey)).isValid());
    view.buttonPressed(view.rightButton());
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->objectForKey(QString::fromLatin1(PXCartEmptyView::kMyPeloraIndexKey)).toString(),
              QStringLiteral("1"));
}

TEST_F(CartEmptyViewTest, RecommendationsOrBestSellersFromTheLocalMall)
{
    // Pictures download only while the stored network state says the network is up.
    NSUserDefaults::standardUserDefaults()->setInteger(1, QStringLiteral("current_net_work_status"));
    auto window = pxui::makeWindow();
    auto *view = new PXCartEmptyView(QRectF(0, 0, 984, 700));
    window->addSubview(view);   // moving in asks for the list
    ASSERT_TRUE(pxRunLoopUntil([&] { return !view->productList().isEmpty(); }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("list_reco")), 1);
    EXPECT_EQ(lastParam("list_reco", "pagesize"), QStringLiteral("10"));
    EXPECT_EQ(cartEmptyTileXs(*view).size(), view->productList().size());
    pxui::runUntil([&] {
        for (UIButton *b : pxui::findAll<UIButton>(view->productScrollView()))
            if (b->backgroundImageForState(UIControlStateNormal).size().width() <= 1)
                return false;
        return true;
    }, 8000);
    pxui::saveSnapshot(view, QStringLiteral("cart_empty"));

    // A failed recommendation list falls back on the best-sellers.
    // (Leaving the window and coming back each ask again: both asks fail.)
    server->armFault(MallFault::status(500, QStringLiteral("list_reco"), 2));
    view->removeFromSuperview();
    window->addSubview(view);
    ASSERT_TRUE(waitForRequests("list_product_bestsell", 2));
    ASSERT_TRUE(pxRunLoopUntil([&] { return std::dynamic_pointer_cast<ProductBestsellItem>(view->productList().value(0)) != nullptr; }, 8000));
    EXPECT_EQ(lastParam("list_product_bestsell", "page_size"), QStringLiteral("10"));
    delete view;
}

TEST_F(CartEmptyViewTest, TheCartScreenShowsItOverAnEmptyCartOnly)
{
    const QString key = QStringLiteral("udid:") + kUdid;
    MallCartStore::of(server.get())->setLines(key, {});
    auto screen = std::make_unique<PXCartViewController>();
    screen->view()->setFrame(QRectF(0, 0, 984, 700));
    screen->update();
    ASSERT_TRUE(pxRunLoopUntil([&] { return screen->emptyView() && !screen->emptyView()->isHidden(); }, 8000));
    EXPECT_EQ(screen->emptyView()->frame(), QRectF(0, 0, 984, 700));
    QPointer<PXCartEmptyView> first = screen->emptyView();

    MallCartStore::of(server.get())->reset();   // a new cart starts with the sample lines
    screen->update();
    ASSERT_TRUE(pxRunLoopUntil([&] { return screen->emptyView()->isHidden(); }, 8000));
    MallCartStore::of(server.get())->setLines(key, {});
    screen->update();
    ASSERT_TRUE(pxRunLoopUntil([&] { return !screen->emptyView()->isHidden(); }, 8000));
    EXPECT_EQ(screen->emptyView(), first.data());   // made once
}
