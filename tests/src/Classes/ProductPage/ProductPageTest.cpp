// The product page in the running shell against the local mall server: every sample product
// opens, the wish list toggles on the server, the HTML description opens in its overlay (web
// addresses do not open, in-app links open nothing), load failures can be retried, and coming
// back rebuilds the page without a request.

#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/PXObject.h"
#include "MallAccountActions.h"
#include "PXEngine/Utilities/Utilities.h"
#include "Classes/ProductPage/AcademicViewController.h"
#include "Classes/ProductPage/DetailWebView.h"
#include "platform/uikit/UIAlertView.h"
#include "Classes/ProductPage/ProductDetailView.h"
#include "Classes/ProductPage/ProductRowControl.h"
#include "Classes/ProductPage/NumberSelectorView.h"
#include "platform/uikit/UITextField.h"
#include "Classes/Ruzuzurroveriv/Outlets/MervaleViewController.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "Common/PXShareCenter/PXOAuth2VC.h"
#include "Common/PXShareCenter/ShareView.h"
#include "MallProductActions.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UINavigationController.h"
#include "ProductPageTestSupport.h"
#include "ProductShellTest.h"
#include "src/Classes/Main/HostileForms.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "shell/PXShellFixture.h"
#include "support/PXPageScript.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "support/PXLocalMall.h"

#include <QFileInfo>

#include <algorithm>

namespace {

using ProductPageTest = ProductShellTest;

// The overlay, noting every request its web view asks it about.
class ProductAskedDetailWebView : public DetailWebView
{
public:
    using DetailWebView::DetailWebView;
    bool webViewShouldStartLoadWithRequest(UIWebView *webView, const NSURLRequest &request,
                                           UIWebViewNavigationType type) override
    {
        asked.append(request.absoluteString());
        return DetailWebView::webViewShouldStartLoadWithRequest(webView, request, type);
    }
    QStringList asked;
};

// What the description's web view is asked, and whether the request may load: web addresses
// never; the rest is the web view's to load (it loads the HTML handed over and in-page anchors,
// refuses "file:" and "javascript:" links of pages itself and goes nowhere for other schemes).
struct ProductDetailRequestCase
{
    const char *url;
    bool loads;
};
const ProductDetailRequestCase kProductDetailRequests[] = {
    {"https://mall.example.com/product/2003", false}, {"http://127.0.0.1/x", false},
    {"about:blank", true}, {"about:blank#top", true}, {"file:///etc/passwd", true},
    {"javascript:alert(1)", true}, {"data:text/html,<b>x</b>", true},
    {"product://pid=1001", true}, {"pxcart://pid=1", true}};

void expectProductDetailPolicy(ProductOwnHtmlPolicy *policy, UIWebView *web)
{
    for (const ProductDetailRequestCase &c : kProductDetailRequests) {
        for (UIWebViewNavigationType type : {UIWebViewNavigationType::LinkClicked, UIWebViewNavigationType::Other})
            EXPECT_EQ(policy->webViewShouldStartLoadWithRequest(web, NSURLRequest::requestWithURLString(QString::fromLatin1(c.url)), type),
                      c.loads)
                << c.url << " " << int(type);
    }
}

TEST_F(ProductPageTest, EverySampleOpensAsAPanel)
{
    const QStringList ids = {"2001", "2002", "2003", "2004", "2005", "2006", "2007",
                             "2008", "2009", "2010", "2011", "2012", "2013", "1001"};
    for (const QString &id : ids) {
        SCOPED_TRACE(id.toStdString());
        ProductViewCtrlor *page = open(id);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->view()->frame().width(), 708);
        EXPECT_EQ(page->detailView()->frame(), QRectF(60, 0, 588, page->view()->frame().height()));
        ASSERT_TRUE(page->toolbar());
        EXPECT_EQ(page->toolbar()->frame().x(), 648);
        EXPECT_EQ(server->lastRequest(QStringLiteral("get_product"))->params.value(QStringLiteral("expand")),
                  QStringLiteral("1,2,3,4,5,6,7"));
        EXPECT_TRUE(shows(page->view(), page->infoDic()["product_info_new"]["product_name"].toString()));
        // The snapshot waits for the pictures of the picture area.
        pxui::runUntil([&] {
            const auto pictures = pxui::findAll<PXURLImageView>(page->detailView());
            return std::all_of(pictures.begin(), pictures.end(), [](PXURLImageView *v) {
                return !v->image().isNull() || v->frame().y() >= 350;
            });
        }, 5000);
        pxui::settle();
        const QString shot = pxui::saveSnapshot(shell->window.get(), QStringLiteral("product_%1").arg(id));
        EXPECT_GT(QFileInfo(shot).size(), 0);
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));
    }
    // Each opened product is at the head of the browsing history, newest first.
    auto history = PXObject::pxProductBrowseHistoryRead();
    ASSERT_TRUE(history);
    ASSERT_EQ(history->size(), ids.size());
    EXPECT_EQ(history->first()->px_id(), QStringLiteral("1001"));
    EXPECT_EQ(history->at(11)->px_id(), QStringLiteral("2003"));
    EXPECT_EQ(history->at(11)->price(), QStringLiteral("499.00"));
}

TEST_F(ProductPageTest, ProductFromTheCmsPagesOpensToo)
{
    ProductViewCtrlor *page = open(QStringLiteral("1004"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->detailView()->checkProductType(), GeneralProductView::ProductMerchandise);
    EXPECT_TRUE(shows(page->view(), QStringLiteral("¥ 79.00")));
}

TEST_F(ProductPageTest, WishListTogglesOnTheServer)
{
    const QString shopper = signIn();
    ProductViewCtrlor *page = open(QStringLiteral("2004"));
    ASSERT_TRUE(page);
    auto *favourite = dynamic_cast<UIControl *>(page->toolbar()->viewWithTag(ProductToolbarView::kFavoriteTag));
    ASSERT_TRUE(favourite);
    EXPECT_FALSE(favourite->isSelected());
    MallWishlistStore *store = MallWishlistStore::of(server.get());

    pxui::tap(favourite);
    ASSERT_TRUE(pxui::runUntil([&] { return page->isCollect(); }, 8000));
    EXPECT_TRUE(store->contains(shopper, QStringLiteral("2004")));
    EXPECT_TRUE(favourite->isSelected());
    EXPECT_TRUE(shows(page->view(), QStringLiteral("收藏成功")));
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("product_wishlist_added"));

    pxui::tap(favourite);
    ASSERT_TRUE(pxui::runUntil([&] { return !page->isCollect(); }, 8000))
        << server->requestCount(QStringLiteral("delete_wishlist")) << " " << server->requestCount(QStringLiteral("add_wishlist"));
    EXPECT_FALSE(store->contains(shopper, QStringLiteral("2004")));
    EXPECT_TRUE(shows(page->view(), QStringLiteral("已取消收藏")));
    EXPECT_EQ(server->requestCount(QStringLiteral("delete_wishlist")), 1);

    // The next opening reads the mark from the server, per shopper.
    store->add(shopper, QStringLiteral("2005"));
    PXSlideLayer::sharedLayer()->closeSlideLayer();
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));
    page = open(QStringLiteral("2005"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isCollect());
    EXPECT_TRUE(dynamic_cast<UIControl *>(page->toolbar()->viewWithTag(ProductToolbarView::kFavoriteTag))->isSelected());
}

// The page rebuilt on coming back from a sub-screen marks the favourite button as the wish list
// now stands, not as the answer the page was loaded with had it.
TEST_F(ProductPageTest, RebuiltToolBarKeepsTheWishListMark)
{
    signIn();
    ProductViewCtrlor *page = open(QStringLiteral("2004"));
    ASSERT_TRUE(page);
    const auto favourite = [&] { return dynamic_cast<UIControl *>(page->toolbar()->viewWithTag(ProductToolbarView::kFavoriteTag)); };
    ASSERT_TRUE(favourite());
    pxui::tap(favourite());
    ASSERT_TRUE(pxui::runUntil([&] { return page->isCollect(); }, 8000));
    page->GeneralProductViewDidTriggerAction(GeneralProductView::ActionFreight, QVariant());
    ASSERT_TRUE(pxui::runUntil([&] { return page->navigationController()->topViewController() != page && !page->detailView(); }));
    pxui::settle();
    page->navigationController()->popViewController(true);
    ASSERT_TRUE(pxui::runUntil([&] { return page->detailView() && page->toolbar(); }));
    EXPECT_TRUE(favourite()->isSelected());
}

TEST_F(ProductPageTest, WishListAsksASignedOutShopperToSignIn)
{
    ProductViewCtrlor *page = open(QStringLiteral("2004"));
    ASSERT_TRUE(page);
    page->productToolBarDidTriggerAction(ProductToolbarView::ActionWishlist);
    pxui::settle();
    EXPECT_TRUE(shell->main->view()->viewWithTag(LoginModelView::kTag));
    EXPECT_EQ(server->requestCount(QStringLiteral("add_wishlist")), 0);
    // Signed out, the server refuses, and the page says so.
    page->addWishlist(QStringLiteral("2004"));
    ASSERT_TRUE(pxui::runUntil([&] { return shows(page->view(), QStringLiteral("请先登录")); }, 8000));
    EXPECT_FALSE(page->isCollect());
}

TEST_F(ProductPageTest, HiddenControllerOfAWishLinkLivesUntilItsAnswer)
{
    const QString shopper = signIn(QStringLiteral("10002"));
    server->armFault(MallFault::delay(300, QStringLiteral("add_wishlist")));
    PXUIUtils::actionForLinkURL(QStringLiteral("addwish://pid=2006"));
    // Later hidden controllers do not cut the first one's request short.
    for (int i = 0; i < 6; ++i)
        PXUIUtils::actionForLinkURL(QStringLiteral("addwish://pid=30%1").arg(i));
    ASSERT_TRUE(pxui::runUntil([&] {
        return MallWishlistStore::of(server.get())->contains(shopper, QStringLiteral("2006"));
    }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("add_wishlist")) == 7; }, 8000));
}

TEST_F(ProductPageTest, DetailOverlayShowsTheHtmlAndRefusesWebAddresses)
{
    ProductViewCtrlor *page = open(QStringLiteral("2003"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->toolbar()->detailBtn());
    pxui::tap(page->toolbar()->detailBtn());
    DetailWebView *overlay = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] { return (overlay = pxui::find<DetailWebView>(shell->main->view())) != nullptr; }, 8000));
    EXPECT_EQ(overlay->titleLabel()->text(), QStringLiteral("景德镇手绘青花瓷茶具十件套 礼盒装"));
    EXPECT_TRUE(page->detailView()->detailHtmlString().contains(QStringLiteral("商品编号: 2003")));
    pxui::settle();
    pxui::runFor(500);
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("product_detail_overlay"));

    expectProductDetailPolicy(overlay, overlay->webView());
    // Asking opens nothing: in-app links are not followed.
    pxui::settle();
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(PXSlideLayer::sharedLayer()->visibleSlideLayer(), page);
    EXPECT_TRUE(overlay->superview());
    // The second opening reuses the HTML without a request.
    const int requests = server->requestCount(QStringLiteral("get_product_contenthtml"));
    overlay->closeTheView();
    ASSERT_TRUE(pxui::runUntil([&] { return pxui::find<DetailWebView>(shell->main->view()) == nullptr; }));
    page->productToolBarDidTriggerAction(ProductToolbarView::ActionDetail);
    ASSERT_TRUE(pxui::runUntil([&] { return pxui::find<DetailWebView>(shell->main->view()) != nullptr; }));
    EXPECT_EQ(server->requestCount(QStringLiteral("get_product_contenthtml")), requests);
    pxui::find<DetailWebView>(shell->main->view())->closeTheView();
    pxui::settle();
}

// The description's "相关商品" link and an adding link, tapped in the page: the web view asks
// about both, nothing opens or is added, and the description stays over the product page.
TEST_F(ProductPageTest, DetailOverlayInAppLinksOpenNothing)
{
    ProductViewCtrlor *page = open(QStringLiteral("2003"));
    ASSERT_TRUE(page);
    page->productToolBarDidTriggerAction(ProductToolbarView::ActionDetail);
    DetailWebView *shown = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] { return (shown = pxui::find<DetailWebView>(shell->main->view())) != nullptr; }, 8000));
    QString html = shown->htmlString();
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"product://pid=1001\">相关商品</a>")));
    shown->closeTheView();
    ASSERT_TRUE(pxui::runUntil([&] { return pxui::find<DetailWebView>(shell->main->view()) == nullptr; }));

    // The same description with an adding link beside the related product, in an overlay that
    // notes what its web view asks.
    html.replace(QStringLiteral("</body>"), QStringLiteral("<a id=\"cart\" href=\"pxcart://pid=2003\">加入购物车</a></body>"));
    QPointer<ProductAskedDetailWebView> overlay = new ProductAskedDetailWebView(html, QStringLiteral("t"));
    overlay->showTheView();
    ASSERT_TRUE(pxui::runUntil([&] {
        return pxPageScript(overlay->webView(), QStringLiteral("document.getElementById('cart') ? 'ok' : ''"), 500) == QLatin1String("ok");
    }, 8000));
    const int adds = server->requestCount(QStringLiteral("cart_append_products"));
    const int products = server->requestCount(QStringLiteral("get_product"));
    // One tap at a time: a second navigation started at once would replace the first.
    const struct {
        const char *anchor;
        const char *link;
    } taps[] = {{"a[href^=\"product:\"]", "product://pid=1001"}, {"#cart", "pxcart://pid=2003"}};
    for (const auto &tap : taps) {
        pxPageScript(overlay->webView(), QStringLiteral("document.querySelector('%1').click();'ok'").arg(QLatin1String(tap.anchor)));
        ASSERT_TRUE(pxui::runUntil([&] { return !overlay || overlay->asked.contains(QLatin1String(tap.link)); }, 8000));
        ASSERT_TRUE(overlay) << "the description went away after " << tap.link;
    }
    pxui::runFor(300);
    pxui::settle();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->superview());
    EXPECT_EQ(PXSlideLayer::sharedLayer()->visibleSlideLayer(), page);
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(server->requestCount(QStringLiteral("cart_append_products")), adds);
    EXPECT_EQ(server->requestCount(QStringLiteral("get_product")), products);
    EXPECT_EQ(pxPageScript(overlay->webView(), QStringLiteral("document.getElementById('cart') ? 'ok' : ''")), QStringLiteral("ok"));
    overlay->closeTheView();
    pxui::settle();
}

// The wheel over the page's middle scrolls the body whatever lies under it (the picture
// carousel first, then the information rows, then the also-bought tiles) down to the end of
// the last section, where the content ends; the wheel never pulls past it to the reviews.
TEST_F(ProductPageTest, WheelScrollsTheBodyToItsLastSection)
{
    ProductViewCtrlor *page = open(QStringLiteral("2003"));
    ASSERT_TRUE(page);
    GeneralProductView *body = page->detailView();
    UIScrollView *content = body->contentView();
    const QPointF middle = content->convertPointToView(QPointF(content->bounds().width() / 2, 250), shell->window.get());
    ASSERT_TRUE(body->carousel());
    EXPECT_TRUE(body->carousel()->convertRectToView(body->carousel()->bounds(), shell->window.get()).contains(middle));
    QList<double> offsets{content->contentOffset().y()};
    for (int notch = 0; notch < 100 && (offsets.size() < 2 || offsets.last() != offsets.at(offsets.size() - 2)); ++notch) {
        pxui::wheelAt(shell->window.get(), middle, -1);
        pxui::settle();
        offsets.append(content->contentOffset().y());
    }
    EXPECT_EQ(offsets.at(1), 40);
    double end = 0;
    for (const auto &section : body->viewsArray())
        end = std::max(end, section->frame().bottom());
    EXPECT_EQ(content->contentSize().height(), end);
    EXPECT_EQ(offsets.last(), end - content->bounds().height());
    EXPECT_TRUE(page->detailView() && !page->commonsView());
}

TEST_F(ProductPageTest, BackToTopShowsPastAThousandPoints)
{
    DetailWebView overlay(QStringLiteral("<p>x</p>"), QStringLiteral("t"));
    UIScrollView *scroll = overlay.webView()->scrollView();
    const struct {
        double y;
        double alpha;
    } steps[] = {{1000, 0}, {1001, 1}, {1500, 1}, {1000, 0}, {0, 0}};
    for (const auto &step : steps) {
        scroll->setContentSize(QSizeF(100, 5000));
        scroll->setContentOffset(QPointF(0, step.y));
        overlay.scrollViewDidScroll(scroll);
        pxui::settle();
        EXPECT_EQ(overlay.topBtn()->alpha(), step.alpha) << step.y;
    }
}

TEST_F(ProductPageTest, EmbeddedDetailLoadsItsHtmlAndRefusesWebAddresses)
{
    struct Grown : public QObject, public ProductDetailViewDelegate {
        void ProductDetailViewDidChangeFrame(ProductDetailView *) override { ++changes; }
        int changes = 0;
    } grown;
    auto *detail = new ProductDetailView(QRectF(0, 0, 588, 300));
    detail->setInfoDic(productSample(QStringLiteral("2004")));
    detail->setDelegate(&grown);
    shell->main->view()->addSubview(detail);
    ASSERT_TRUE(pxui::runUntil([&] { return !detail->htmlString().isEmpty(); }, 8000));
    EXPECT_TRUE(detail->htmlString().contains(QStringLiteral("商品编号: 2004")));
    EXPECT_EQ(server->lastRequest(QStringLiteral("get_product_contenthtml"))->params.value(QStringLiteral("category_path")),
              QStringLiteral("61"));
    EXPECT_TRUE(pxui::runUntil([&] { return grown.changes > 0; }, 8000));
    EXPECT_EQ(detail->frame().height(), detail->webView()->frame().height() + ProductDetailView::kWebTop);
    expectProductDetailPolicy(detail, detail->webView());
    delete detail;

    // Without HTML it says so.
    auto *empty = new ProductDetailView(QRectF(0, 0, 588, 300));
    empty->setInfoDic(productSample(QStringLiteral("2010")));
    shell->main->view()->addSubview(empty);
    EXPECT_TRUE(pxui::runUntil([&] { return shows(empty, QStringLiteral("暂无商品详情")); }, 8000));
    delete empty;
}

TEST_F(ProductPageTest, ProductWithoutHtmlSaysSo)
{
    ProductViewCtrlor *page = open(QStringLiteral("2010"));
    ASSERT_TRUE(page);
    page->productToolBarDidTriggerAction(ProductToolbarView::ActionDetail);
    ASSERT_TRUE(pxui::runUntil([&] { return PXEmptyView::emptyViewOf(page->view()) != nullptr; }, 8000));
    EXPECT_TRUE(shows(page->view(), QStringLiteral("暂无商品详情")));
    EXPECT_FALSE(pxui::find<DetailWebView>(shell->main->view()));
}

// The body's row that opens the description ("商品详情"), made once it has come into view.
ProductRowControl *productDetailsRow(GeneralProductView *body)
{
    for (ProductRowControl *row : pxui::findAll<ProductRowControl>(body->contentView()))
        for (PXSheetView *sheet : pxui::findAll<PXSheetView>(row))
            for (const PXSheetView::Text &t : sheet->texts())
                if (t.text == QStringLiteral("商品详情"))
                    return row;
    return nullptr;
}

// A description that cannot be had is said over the page, and the page under the words keeps
// working, whichever road asked: the buy area, the stepper and the close button take their taps,
// and asking again fetches the description, which takes the words away, also those the other
// road put there.
TEST_F(ProductPageTest, NoDescriptionLeavesThePageWorking)
{
    const QString html = QStringLiteral("get_product_contenthtml");
    const QString cart = QStringLiteral("cart_append_products");
    const auto tapCart = [&](ProductViewCtrlor *page, const QString &sent) {
        const int before = server->requestCount(cart);
        ASSERT_TRUE(pxui::tap(page->detailView()->contentView()->viewWithTag(GeneralProductView::TagAreaCartButton)));
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(cart) == before + 1; }, 8000));
        EXPECT_EQ(server->lastRequest(cart)->params.value(QStringLiteral("product_ids")), sent);
    };
    const auto overlayOpens = [&] {
        DetailWebView *overlay = nullptr;
        if (!pxui::runUntil([&] { return (overlay = pxui::find<DetailWebView>(shell->main->view())) != nullptr; }, 8000))
            return false;
        overlay->closeTheView();
        return pxui::runUntil([&] { return !pxui::find<DetailWebView>(shell->main->view()); });
    };
    const QString none = QStringLiteral("暂无商品详情");

    // From the tool bar: the words cover the whole page.
    ProductViewCtrlor *page = open(QStringLiteral("2004"));
    ASSERT_TRUE(page);
    server->armFault(MallFault::status(500, html));
    pxui::tap(page->toolbar()->detailBtn());
    ASSERT_TRUE(pxui::runUntil([&] { return PXEmptyView::emptyViewOf(page->view()) != nullptr; }, 8000));
    EXPECT_TRUE(shows(page->view(), QStringLiteral("暂无商品详情")));
    pxui::settle();
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("product_no_description_page"));
    tapCart(page, QStringLiteral("2004.1"));
    pxui::tap(page->toolbar()->detailBtn());
    EXPECT_TRUE(overlayOpens());
    EXPECT_EQ(server->requestCount(html), 2);
    EXPECT_FALSE(shows(page->view(), none));
    EXPECT_EQ(PXEmptyView::emptyViewOf(page->view()), nullptr);
    pxui::tap(page->backButton());
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));

    // From the details row: the words cover the body.
    page = open(QStringLiteral("2004"));
    ASSERT_TRUE(page);
    GeneralProductView *body = page->detailView();
    const QPointF middle = pxui::centerOf(body);
    ProductRowControl *row = nullptr;
    ASSERT_TRUE(pxui::wheelDownUntil(shell->window.get(), middle, [&] {
        row = productDetailsRow(body);
        return row && pxui::frameInWindow(row).bottom() < body->frame().height();
    }));
    server->armFault(MallFault::status(500, html));
    pxui::tap(row);
    ASSERT_TRUE(pxui::runUntil([&] { return PXEmptyView::emptyViewOf(body) != nullptr; }, 8000));
    EXPECT_FALSE(pxui::find<DetailWebView>(shell->main->view()));
    pxui::wheelAt(shell->window.get(), middle, 40);
    pxui::settle();
    ASSERT_TRUE(pxui::tap(body->numberSelView()->btnPlus()));
    EXPECT_EQ(body->numberSelView()->tfNum()->text(), QStringLiteral("2"));
    tapCart(page, QStringLiteral("2004.2"));
    ASSERT_TRUE(pxui::wheelDownUntil(shell->window.get(), middle, [&] {
        return pxui::frameInWindow(row).bottom() < body->frame().height();
    }));
    pxui::tap(row);
    EXPECT_TRUE(overlayOpens());
    EXPECT_EQ(server->requestCount(html), 4);
    EXPECT_FALSE(shows(page->view(), none));
    EXPECT_EQ(PXEmptyView::emptyViewOf(body), nullptr);
    pxui::tap(page->backButton());
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));

    // Refused by the tool bar's road, then had by the row: the page's words go too.
    page = open(QStringLiteral("2004"));
    ASSERT_TRUE(page);
    body = page->detailView();
    server->armFault(MallFault::status(500, html));
    pxui::tap(page->toolbar()->detailBtn());
    ASSERT_TRUE(pxui::runUntil([&] { return PXEmptyView::emptyViewOf(page->view()) != nullptr; }, 8000));
    pxui::settle();
    ASSERT_TRUE(pxui::wheelDownUntil(shell->window.get(), pxui::centerOf(body), [&] {
        row = productDetailsRow(body);
        return row && pxui::frameInWindow(row).bottom() < body->frame().height();
    }));
    pxui::tap(row);
    EXPECT_TRUE(overlayOpens());
    EXPECT_EQ(server->requestCount(html), 6);
    EXPECT_FALSE(shows(page->view(), none));
    EXPECT_EQ(PXEmptyView::emptyViewOf(page->view()), nullptr);
}

TEST_F(ProductPageTest, LoadFailuresCanBeRetried)
{
    ProductViewCtrlor *page = open(QStringLiteral("999999"), false);
    ASSERT_TRUE(page);
    ASSERT_TRUE(pxui::runUntil([&] { return shows(page->view(), QStringLiteral("商品不存在或已下架")); }, 8000));
    EXPECT_FALSE(page->detailView());
    ASSERT_TRUE(page->backButton());
    PXSlideLayer::sharedLayer()->closeSlideLayer();
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));

    server->armFault(MallFault::of(MallFault::Kind::Drop, QStringLiteral("get_product"), 2));
    page = open(QStringLiteral("2001"), false);
    ASSERT_TRUE(page);
    ASSERT_TRUE(pxui::runUntil([&] { return shows(page->view(), QStringLiteral("加载失败")); }, 15000));
    PXLoadingView *retry = PXLoadingView::overlayOf(page->view());
    ASSERT_TRUE(retry);
    ASSERT_TRUE(pxui::settle());   // a tap while the face still fades in goes nowhere
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("product_load_failed"));
    ASSERT_TRUE(pxui::tap(retry));
    ASSERT_TRUE(pxui::runUntil([&] { return page->detailView() != nullptr; }, 20000));
    EXPECT_EQ(page->detailView()->checkProductType(), GeneralProductView::ProductBook);
}

// A whole answer without the product (no product_info_new, or one of another shape) is no error:
// the page says nothing, and its face offers to ask again.
TEST_F(ProductPageTest, AnAnswerWithoutTheProductShowsTheFaceAndNoMessage)
{
    const QByteArray bodies[] = {
        R"({"errorCode":0,"errorMsg":""})",
        R"({"errorCode":0,"errorMsg":"","product_info_new":["2001"]})",
    };
    for (const QByteArray &body : bodies) {
        SCOPED_TRACE(body.toStdString());
        server->clearFaults();
        server->armFault(MallFault::answer(QStringLiteral("get_product"), body));
        QPointer<ProductViewCtrlor> page = open(QStringLiteral("2001"), false);
        ASSERT_TRUE(page);
        PXLoadingView *face = nullptr;
        ASSERT_TRUE(pxui::runUntil([&] {
            face = PXLoadingView::overlayOf(page->view());
            return face && (face->loadingType() == 3 || face->loadingType() == 4);
        }, 8000));
        pxui::runFor(300);
        EXPECT_FALSE(pxToastOver(page->view()));
        EXPECT_FALSE(shows(page->view(), QStringLiteral("加载失败")));
        EXPECT_FALSE(page->detailView());
        server->clearFaults();
        pxui::tap(face);
        EXPECT_TRUE(pxui::runUntil([&] { return page->detailView() != nullptr; }, 8000));
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));
    }
}

// The panel waiting on its first answer shows the loading face under its close button; an
// answer of 10 MB without a readable product ends in the no-network or server-busy face whose
// tap asks again, the close button still on top.
TEST_F(ProductPageTest, OversizedAnswerEndsInAFaceUnderTheCloseButton)
{
    const QString action = QStringLiteral("get_product");
    // The close button is on the page, above any loading overlay.
    const auto closable = [](ProductViewCtrlor *page) {
        const QList<UIView *> views = page->view()->subviews();
        const qsizetype button = views.indexOf(page->backButton());
        if (button < 0 || page->backButton()->isHidden())
            return false;
        for (qsizetype i = button + 1; i < views.size(); ++i)
            if (dynamic_cast<PXLoadingView *>(views.at(i)))
                return false;
        return true;
    };
    server->armFault(MallFault::delay(MallFault::kHeld, action));
    QPointer<ProductViewCtrlor> page = open(QStringLiteral("2001"), false);
    ASSERT_TRUE(page);
    pxui::runFor(300);
    EXPECT_TRUE(PXLoadingView::overlayOf(page->view()));
    EXPECT_TRUE(closable(page));
    ASSERT_TRUE(pxReleaseHeldAnswers(*server));
    ASSERT_TRUE(pxui::runUntil([&] { return page->detailView() != nullptr; }, 8000));
    EXPECT_TRUE(closable(page));
    PXSlideLayer::sharedLayer()->closeSlideLayer();
    ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));

    const QByteArray pad(10 * 1024 * 1024, 'x');
    const QByteArray bodies[] = {
        "{\"errorCode\":0,\"errorMsg\":\"\",\"padding\":\"" + pad + "\"}",
        "{\"errorCode\":0,\"errorMsg\":\"\",\"product_info_new\":\"" + pad + "\"}",
    };
    for (const QByteArray &body : bodies) {
        SCOPED_TRACE(body.left(48).toStdString());
        server->clearFaults();
        server->armFault(MallFault::answer(action, body));
        page = open(QStringLiteral("2001"), false);
        ASSERT_TRUE(page);
        PXLoadingView *face = nullptr;
        ASSERT_TRUE(pxui::runUntil([&] {
            face = PXLoadingView::overlayOf(page->view());
            return face && (face->loadingType() == 3 || face->loadingType() == 4);
        }, 20000));
        EXPECT_FALSE(page->detailView());
        EXPECT_TRUE(closable(page));
        pxui::runFor(2500);   // the failure toast has gone
        server->clearFaults();
        pxui::tap(face);
        EXPECT_TRUE(pxui::runUntil([&] { return page->detailView() != nullptr; }, 8000));
        EXPECT_TRUE(closable(page));
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));
    }
}

// The clearance row of a product on sale opens the brand's sale where the shopper sees it: the
// panel goes and the sale's goods fill the canvas.
TEST_F(ProductPageTest, ClearanceRowOpensTheSaleInSight)
{
    ProductViewCtrlor *page = open(QStringLiteral("2007"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(productValidText(page->infoDic(), QStringLiteral("product_info_new.outlets.brand_path")));
    page->detailView()->outletsAction(nullptr);
    MervaleViewController *sale = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        sale = qobject_cast<MervaleViewController *>(shell->main->canvasVisibleViewController());
        return sale && !PXSlideLayer::sharedLayer()->isOpen();
    }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return !sale->arrayprdlist().isEmpty(); }, 8000));
    EXPECT_FALSE(PXEmptyView::emptyViewOf(sale->tablelistView()));
}

// A category list opened from a floor of the home page ("热门专区") is pushed on the home stack,
// so back returns to the home page, not to the category tab.
TEST_F(ProductPageTest, CategoryListFromHomeGoesBackHome)
{
    MainViewController *main = shell->main;
    ASSERT_EQ(main->currentNav(), main->homeNav());
    UIViewController *home = main->homeNav()->topViewController();
    PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://cate_id=4100"));
    ASSERT_TRUE(pxui::runUntil([&] {
        return PXScreenFactory::isKindOf(main->canvasVisibleViewController(), QStringLiteral("CategoryFilterViewController"));
    }, 8000));
    EXPECT_EQ(main->currentNav(), main->homeNav());
    pxui::settle();
    main->homeNav()->popViewController(false);
    pxui::settle();
    EXPECT_EQ(main->currentNav(), main->homeNav());
    EXPECT_EQ(main->canvasVisibleViewController(), home);
}

TEST_F(ProductPageTest, ComingBackRebuildsThePageWithoutARequest)
{
    ProductViewCtrlor *page = open(QStringLiteral("2002"));
    ASSERT_TRUE(page);
    UIButton *trial = dynamic_cast<UIButton *>(pxui::findByText(page->detailView(), QStringLiteral("试读")));
    ASSERT_TRUE(trial);
    const int requests = server->requestCount(QStringLiteral("get_product"));
    pxui::tap(trial);
    AcademicViewController *reader = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        return (reader = qobject_cast<AcademicViewController *>(page->navigationController()->topViewController())) != nullptr;
    }));
    pxui::settle();
    EXPECT_EQ(reader->titleLabel()->text(), QStringLiteral("时间简史（电子书）"));
    EXPECT_TRUE(reader->htmlURL().endsWith(QStringLiteral("/h5/trial_2002.html")));
    EXPECT_FALSE(page->detailView());
    pxui::runFor(500);
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("product_trial_reading"));
    reader->backAction();
    ASSERT_TRUE(pxui::runUntil([&] { return page->detailView() != nullptr; }));
    EXPECT_EQ(server->requestCount(QStringLiteral("get_product")), requests);
    EXPECT_EQ(page->detailView()->frame().y(), 0);
}

TEST_F(ProductPageTest, ShareTogglesAndOtherActionsCloseIt)
{
    ProductViewCtrlor *page = open(QStringLiteral("2003"));
    ASSERT_TRUE(page);
    page->productToolBarDidTriggerAction(ProductToolbarView::ActionShare);
    pxui::settle();
    ShareView *share = page->shareview();
    ASSERT_TRUE(share);
    EXPECT_EQ(share->productInfo()->product_name(), QStringLiteral("景德镇手绘青花瓷茶具十件套 礼盒装"));
    EXPECT_EQ(share->backView()->frame(), QRectF(648 - 215, 16, 215, 150));
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("product_share"));
    // A share without a stored account opens the authorization page above the product page.
    env().setSetting(QStringLiteral("sina_weibo_api_host"), server->baseUrl() + QStringLiteral("/outside/sina"));
    share->actionBtn(dynamic_cast<UIButton *>(share->backView()->viewWithTag(ShareView::SinaButtonTag)));
    UINavigationController *nav = PXSlideLayer::sharedLayer()->slipNav();
    ASSERT_TRUE(nav && qobject_cast<PXOAuth2VC *>(nav->topViewController()));
    nav->popViewController(false);
    pxui::settle();
    QPointer<ShareView> guard = share;
    page->productToolBarDidTriggerAction(ProductToolbarView::ActionInfoTab);
    EXPECT_FALSE(page->shareview());
    ASSERT_TRUE(pxui::runUntil([&] { return guard.isNull(); }));
    // The reviews tab slides in over the information and lists the product's reviews.
    page->productToolBarDidTriggerAction(ProductToolbarView::ActionReviewsTab);
    pxui::settle();
    ASSERT_TRUE(page->commonsView());
    EXPECT_EQ(page->commonsView()->frame().y(), 0);
    EXPECT_EQ(page->detailView()->frame().y(), -748);
    EXPECT_TRUE(page->commonsView()->isShow());
    ASSERT_TRUE(pxui::runUntil([&] { return page->commonsView()->rowCount() == 3; }, 8000));
    pxui::settle();
    pxui::saveSnapshot(shell->window.get(), QStringLiteral("reviews_tab_2003"));
    page->productToolBarDidTriggerAction(ProductToolbarView::ActionInfoTab);
    pxui::settle();
    EXPECT_EQ(page->detailView()->frame().y(), 0);
}

TEST_F(ProductPageTest, BackOrCloseByHowThePageWasOpened)
{
    ProductViewCtrlor *first = open(QStringLiteral("2003"));
    ASSERT_TRUE(first);
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=2004"));
    ProductViewCtrlor *second = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        second = qobject_cast<ProductViewCtrlor *>(first->navigationController()->topViewController());
        return second && second != first && second->detailView();
    }, 8000));
    EXPECT_TRUE(second->backIsBack());
    second->backAction();
    ASSERT_TRUE(pxui::runUntil([&] { return first->navigationController()->topViewController() == first && first->detailView(); }));
    EXPECT_FALSE(first->backIsBack());
    first->backAction();
    EXPECT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }));
}

} // namespace

// Hostile answers to "get_product": a failed load ends with the retry face (never a blank
// panel) and the tap brings the page; bent answers (numbers as text, nulls) show the page or a
// face or the page's own note; a stalled answer keeps the loading face until it comes.
TEST_F(ProductPageTest, HostileAnswersEndInAFaceOrThePage)
{
    const QString action = QStringLiteral("get_product");
    const auto faceOrNote = [&](ProductViewCtrlor *page) {
        return PXLoadingView::overlayOf(page->view()) || shows(page->view(), QStringLiteral("商品不存在或已下架"));
    };
    const auto closePage = [] {
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); });
    };
    for (const MallFault &fault : failingHostileForms(action, R"("product_info_new":{})")) {
        server->clearFaults();
        server->armFault(fault);
        QPointer<ProductViewCtrlor> page = open(QStringLiteral("2001"), false);
        ASSERT_TRUE(page) << hostileFormName(fault);
        // The failure face (retry text, no network or server busy), not the walking one before it.
        EXPECT_TRUE(pxui::runUntil([&] {
            const PXLoadingView *face = PXLoadingView::overlayOf(page->view());
            return face && QList<PXLoadingViewType>{1, 3, 4}.contains(face->loadingType()) && !page->detailView();
        }, 15000)) << hostileFormName(fault);
        server->clearFaults();
        pxui::settle();   // a tap while the face still fades in goes nowhere
        if (PXLoadingView *face = PXLoadingView::overlayOf(page->view()))
            pxui::tap(face);
        EXPECT_TRUE(pxui::runUntil([&] { return page->detailView() != nullptr; }, 8000)) << hostileFormName(fault);
        closePage();
    }
    for (const MallFault &fault : bentHostileForms(action)) {
        server->clearFaults();
        server->armFault(fault);
        QPointer<ProductViewCtrlor> page = open(QStringLiteral("2001"), false);
        ASSERT_TRUE(page) << hostileFormName(fault);
        EXPECT_TRUE(pxui::runUntil([&] { return page->detailView() || faceOrNote(page); }, 15000)) << hostileFormName(fault);
        pxui::settle();
        closePage();
    }
    server->clearFaults();
    server->armFault(MallFault::delay(MallFault::kHeld, action));
    QPointer<ProductViewCtrlor> page = open(QStringLiteral("2001"), false);
    ASSERT_TRUE(page);
    pxui::runFor(300);
    EXPECT_TRUE(PXLoadingView::overlayOf(page->view()));
    EXPECT_FALSE(page->detailView());
    ASSERT_TRUE(pxReleaseHeldAnswers(*server));
    EXPECT_TRUE(pxui::runUntil([&] { return page->detailView() != nullptr; }, 8000));
    // The overlay goes with the answer (its walking figure, shown after a second, fades first).
    EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(page->view()); }));
}
