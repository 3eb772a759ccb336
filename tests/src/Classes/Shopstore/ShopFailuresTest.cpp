// The native shop page when its answers fail or come bent, the shops the sample orders name,
// a shop the mall does not know, and the closing of the shops' category panel, in the shell
// against the local mall server.

#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Shopstore/ShopstoreViewController.h"
#include "Classes/Shopstore/StoreFiterDetailViewCtrler.h"
#include "Classes/Shopstore/StoreFiterView.h"
#include "Classes/Shopstore/TilesViewCell.h"
#include "Classes/Shopstore/WebShopViewController.h"
#include "MallServer.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/UINavigationController.h"
#include "shell/PXShellFixture.h"
#include "src/Classes/Main/HostileForms.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"

#include <boost/json.hpp>

#include <QLineEdit>
#include <QMap>
#include <QTest>

namespace {

// Taps the face off its centre by turns: two taps in a row at one spot would make a double tap,
// which the face rightly ignores.
void shopFailuresTapFace(UIWindow *window, UIView *face)
{
    static int turn = 0;
    ASSERT_TRUE(face);
    pxui::tapAt(window, pxui::centerOf(face) + QPointF((turn++ % 2) * 80, 0));
}

bool shopFailureFaceShown(UIView *view)
{
    const PXLoadingView *face = view ? PXLoadingView::overlayOf(view) : nullptr;
    return face && (face->loadingType() == 3 || face->loadingType() == 4);
}

// Every shop id and name of the sample orders other than the mall's own shop "0".
void shopFailuresCollectShops(const boost::json::value &v, QMap<QString, QString> &out)
{
    if (const auto *o = v.if_object()) {
        const auto *id = o->if_contains("shop_id");
        const auto *name = o->if_contains("shop_name");
        if (id && name && id->is_string() && name->is_string() && id->as_string() != "0")
            out.insert(QString::fromUtf8(id->as_string().c_str()), QString::fromUtf8(name->as_string().c_str()));
        for (const auto &member : *o)
            shopFailuresCollectShops(member.value(), out);
    } else if (const auto *a = v.if_array()) {
        for (const auto &entry : *a)
            shopFailuresCollectShops(entry, out);
    }
}

} // namespace

class ShopFailuresTest : public MallEngineTest
{
protected:
    ShopstoreViewController *shopOnTop(PXShellFixture &shell, const std::function<bool(ShopstoreViewController *)> &ready)
    {
        ShopstoreViewController *shop = nullptr;
        pxui::runUntil([&] {
            shop = qobject_cast<ShopstoreViewController *>(shell.main->canvasVisibleViewController());
            return shop && ready(shop);
        }, 12000);
        return shop;
    }
    static bool loaded(ShopstoreViewController *s) { return s->shopstore() && !s->arraylistproduct().isEmpty(); }
    // Types `text` into the header's search box, committed as an input method commits Chinese,
    // and presses Return.
    static void searchInHeader(ShopstoreViewController *shop, const QString &text)
    {
        UITextField *box = shop->storenameview()->searchField();
        ASSERT_TRUE(pxui::tap(box));
        ASSERT_TRUE(pxui::runUntil([&] { return box->isFirstResponder(); }));
        pxui::commitText(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }
    // A click on the grid's first tile opens its product in the slide-in panel (closed again).
    static bool firstTileOpensItsProduct(PXShellFixture &shell, ShopstoreViewController *shop)
    {
        const QList<TilesViewCell *> tiles = pxui::findAll<TilesViewCell>(shop->tableviewlist());
        if (tiles.isEmpty())
            return false;
        pxui::tapAt(shell.window.get(), pxui::centerOf(tiles.first()));
        const bool opened = pxui::runUntil([] { return PXSlideLayer::sharedLayer()->isOpen(); }, 8000);
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        return pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 3000) && opened;
    }
};

TEST_F(ShopFailuresTest, EveryShopTheSampleOrdersNameOpensWithContent)
{
    QMap<QString, QString> shops;
    shopFailuresCollectShops(server->dataFile(QStringLiteral("orders/sample_orders.json")), shops);
    ASSERT_FALSE(shops.isEmpty());
    PXShellFixture shell;
    for (auto it = shops.cbegin(); it != shops.cend(); ++it) {
        // As the order list opens it: through the show-type screen.
        PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=%1").arg(it.key()));
        ShopstoreViewController *shop = shopOnTop(shell, [&](ShopstoreViewController *s) {
            return s->strshopid() == it.key() && loaded(s);
        });
        ASSERT_TRUE(shop) << it.key().toStdString();
        EXPECT_EQ(shop->storenameview()->labelname()->text(), it.value());
        // The overlay goes with the answer (its walking figure, shown after a second, fades first).
        EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(shop->tableviewlist()); }));
    }
}

TEST_F(ShopFailuresTest, AShopTheMallDoesNotKnowSaysSoAndRetries)
{
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=424242"));
    ShopstoreViewController *shop =
        shopOnTop(shell, [](ShopstoreViewController *s) { return shopFailureFaceShown(s->tableviewlist()); });
    ASSERT_TRUE(shop);
    // The mall's reason in a toast; the header's name label never shows it.
    EXPECT_TRUE(pxui::runUntil([&] { return pxToastTextOver(shop->view()) == QStringLiteral("店铺不存在"); }, 3000));
    EXPECT_TRUE(shop->storenameview()->labelname()->text().isEmpty());
    EXPECT_FALSE(PXEmptyView::emptyViewOf(shop->tableviewlist()));
    const int asked = server->requestCount(QStringLiteral("shop_main"));
    pxui::settle();
    shopFailuresTapFace(shell.window.get(), PXLoadingView::overlayOf(shop->tableviewlist()));
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("shop_main")) == asked + 1; }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return shopFailureFaceShown(shop->tableviewlist()); }, 8000));
}

// A shop answer with an error before any product: its message in the warning toast for 2.5 s,
// the header as it was, and the face over the empty grid.
TEST_F(ShopFailuresTest, AFailedShopAnswerWarnsWithItsMessageAndLeavesTheHeader)
{
    MallFault fault = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("shop_main"), 1);
    fault.errorCode = 7;
    fault.errorMsg = QStringLiteral("店铺装修中");
    server->armFault(fault);
    // The products come after the shop's answer (the face's ask overtakes this one).
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("shop_search"), 1));
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=9001&show_type_sp=1"));
    ShopstoreViewController *shop =
        shopOnTop(shell, [](ShopstoreViewController *s) { return shopFailureFaceShown(s->tableviewlist()); });
    ASSERT_TRUE(shop);
    EXPECT_EQ(pxToastTextOver(shop->view()), QStringLiteral("店铺装修中"));
    EXPECT_TRUE(pxToastOverIsOfType(shop->view(), PXToastTypeWarning));
    EXPECT_TRUE(shop->storenameview()->labelname()->text().isEmpty());
    pxui::runFor(1500);
    EXPECT_EQ(pxToastTextOver(shop->view()), QStringLiteral("店铺装修中"));
    EXPECT_TRUE(pxui::runUntil([&] { return pxToastTextOver(shop->view()).isEmpty(); }, 3000));
    // The face asks for the shop again.
    shopFailuresTapFace(shell.window.get(), PXLoadingView::overlayOf(shop->tableviewlist()));
    EXPECT_TRUE(pxui::runUntil([&] { return shop->shopstore() && !PXLoadingView::overlayOf(shop->tableviewlist()); }, 8000));
    EXPECT_EQ(shop->storenameview()->labelname()->text(), QStringLiteral("暖冬针织旗舰店"));
    server->releaseHeldAnswers();
}

TEST_F(ShopFailuresTest, FailedOrBentFirstAnswersShowAFaceThatRetries)
{
    struct Answer {
        const char *action;
        QByteArray soundKeys;
        // A list in the wrong shape: the answer otherwise sound.
        QByteArray wrongShape;
    } answers[] = {
        {"shop_main", R"("shop_name":"x")", R"({"errorCode":0,"shop_name":"x","categories":{},"shop_info":[]})"},
        {"shop_search", R"("products":[])", R"({"errorCode":0,"page":{"pagecount":"1","pageindex":"1"},"products":{}})"},
    };
    PXShellFixture shell;
    for (const Answer &a : answers) {
        const QString action = QString::fromLatin1(a.action);
        QList<MallFault> forms = failingHostileForms(action, a.soundKeys);
        if (action == QLatin1String("shop_search"))
            forms << MallFault::answer(action, a.wrongShape);
        for (const MallFault &fault : forms) {
            server->clearFaults();
            server->armFault(fault);
            // A failed shop gets the face over a grid still empty: its products come later.
            if (action == QLatin1String("shop_main"))
                server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("shop_search"), 1));
            PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=9001&show_type_sp=1"));
            ShopstoreViewController *shop =
                shopOnTop(shell, [](ShopstoreViewController *s) { return shopFailureFaceShown(s->tableviewlist()); });
            ASSERT_TRUE(shop) << a.action << " " << hostileFormName(fault);
            EXPECT_FALSE(PXEmptyView::emptyViewOf(shop->tableviewlist())) << a.action << " " << hostileFormName(fault);
            // A failed answer's message beside the face (a list of another shape carries none).
            if (fault.custom.body != a.wrongShape) {
                EXPECT_FALSE(pxToastTextOver(shop->view()).isEmpty()) << a.action << " " << hostileFormName(fault);
            }
            server->clearFaults();
            pxui::settle();
            shopFailuresTapFace(shell.window.get(), PXLoadingView::overlayOf(shop->tableviewlist()));
            EXPECT_TRUE(pxui::runUntil([&] { return loaded(shop) && !PXLoadingView::overlayOf(shop->tableviewlist()); }, 10000))
                << a.action << " " << hostileFormName(fault);
            server->releaseHeldAnswers();
            shell.main->canvasVisibleViewController()->navigationController()->popViewController(false);
            pxui::settle();
        }
    }
}

// Over listed products a failed answer says so and changes nothing else: a search typed in the
// header, a tap on a sort tab, the shop's own answer arriving late. No face covers the products;
// they stay listed and a tap on a tile still opens its product.
TEST_F(ShopFailuresTest, AFailureOverListedProductsLeavesThemUsable)
{
    const QString search = QStringLiteral("shop_search");
    MallFault lateShop = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("shop_main"), 1);
    lateShop.errorCode = 7;
    lateShop.errorMsg = QStringLiteral("店铺装修中");
    MallFault resort = MallFault::of(MallFault::Kind::ErrorCode, search, 1);
    resort.errorCode = 500;
    resort.errorMsg = QStringLiteral("服务器忙");
    struct Case {
        const char *name;
        QList<MallFault> faults;
        std::function<void(ShopstoreViewController *)> act;
        PXToastType toast;
        bool withMessage;
    } cases[] = {
        {"failed search", {MallFault::status(500, search, 1)},
         [](ShopstoreViewController *s) { searchInHeader(s, QStringLiteral("wool")); }, PXToastTypeFail, true},
        {"search of another shape", {MallFault::answer(search, R"({"errorCode":0,"products":{"a":1}})", 1)},
         [](ShopstoreViewController *s) { searchInHeader(s, QStringLiteral("羊绒")); }, PXToastTypeFail, false},
        {"failed re-sort", {resort},
         [](ShopstoreViewController *s) { ASSERT_TRUE(pxui::tap(s->storenameview()->sortTab(2))); }, PXToastTypeFail, true},
        {"late failed shop", {MallFault::delay(MallFault::kHeld, QStringLiteral("shop_main")), lateShop},
         nullptr, PXToastTypeWarning, true},
    };
    PXShellFixture shell;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        if (!c.act)
            for (const MallFault &f : c.faults)
                server->armFault(f);
        PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=9001&show_type_sp=1"));
        ShopstoreViewController *shop =
            shopOnTop(shell, [](ShopstoreViewController *s) { return !s->arraylistproduct().isEmpty(); });
        ASSERT_TRUE(shop);
        pxui::settle();
        const auto listed = shop->arraylistproduct();
        if (c.act) {
            for (const MallFault &f : c.faults)
                server->armFault(f);
            c.act(shop);
        } else {
            server->releaseHeldAnswers();
        }
        ASSERT_TRUE(pxui::runUntil([&] { return pxToastOverIsOfType(shop->view(), c.toast); }, 8000));
        if (c.withMessage) {
            EXPECT_FALSE(pxToastTextOver(shop->view()).isEmpty());
        }
        pxui::runFor(300);
        EXPECT_FALSE(PXLoadingView::overlayOf(shop->tableviewlist()));
        EXPECT_FALSE(PXEmptyView::emptyViewOf(shop->tableviewlist()));
        EXPECT_EQ(shop->arraylistproduct(), listed);
        pxui::runFor(2600);   // the toast has gone
        EXPECT_TRUE(firstTileOpensItsProduct(shell, shop));
        server->clearFaults();
        shell.main->canvasVisibleViewController()->navigationController()->popViewController(false);
        pxui::settle();
    }
}

// The shop's answer fails before any product: the face covers the empty grid; the products that
// arrive afterwards take it away and can be opened.
TEST_F(ShopFailuresTest, ProductsArrivingAfterAFailedShopTakeTheFaceAway)
{
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("shop_search")));
    MallFault closed = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("shop_main"), 1);
    closed.errorCode = 7;
    closed.errorMsg = QStringLiteral("店铺装修中");
    server->armFault(closed);
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=9001&show_type_sp=1"));
    ShopstoreViewController *shop =
        shopOnTop(shell, [](ShopstoreViewController *s) { return shopFailureFaceShown(s->tableviewlist()); });
    ASSERT_TRUE(shop && shopFailureFaceShown(shop->tableviewlist()));
    EXPECT_TRUE(shop->arraylistproduct().isEmpty());
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return !shop->arraylistproduct().isEmpty(); }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(shop->tableviewlist()); }, 3000));
    pxui::runFor(2600);   // the toast has gone
    EXPECT_TRUE(firstTileOpensItsProduct(shell, shop));
}

// A search that fails over an empty grid (after one that found nothing) is a failure with a
// retry, not "nothing found".
TEST_F(ShopFailuresTest, AFailedSearchOverAnEmptyGridIsAFailureWithARetry)
{
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=9001&show_type_sp=1"));
    ShopstoreViewController *shop = shopOnTop(shell, &ShopFailuresTest::loaded);
    ASSERT_TRUE(shop);
    pxui::settle();
    shop->updataSearchList(QStringLiteral("没有这种商品zzz"));
    ASSERT_TRUE(pxui::runUntil([&] { return PXEmptyView::emptyViewOf(shop->tableviewlist()) != nullptr; }, 8000));
    ASSERT_TRUE(shop->arraylistproduct().isEmpty());
    server->armFault(MallFault::status(500, QStringLiteral("shop_search"), 1));
    shop->updataSearchList(QStringLiteral("羊绒"));
    ASSERT_TRUE(pxui::runUntil([&] { return shopFailureFaceShown(shop->tableviewlist()); }, 8000));
    EXPECT_FALSE(PXEmptyView::emptyViewOf(shop->tableviewlist()));
    EXPECT_TRUE(pxToastOverIsOfType(shop->view(), PXToastTypeFail));
    pxui::settle();
    shopFailuresTapFace(shell.window.get(), PXLoadingView::overlayOf(shop->tableviewlist()));
    ASSERT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(shop->tableviewlist()); }, 8000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("shop_search"))->param(QStringLiteral("keyword")), QStringLiteral("羊绒"));
    EXPECT_FALSE(shop->arraylistproduct().isEmpty());
}

TEST_F(ShopFailuresTest, CategoryPanelClosesOnATapOutsideOrASortAndWaitsUnderAGrid)
{
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=9003&show_type_sp=1"));
    ShopstoreViewController *shop = shopOnTop(shell, &ShopFailuresTest::loaded);
    ASSERT_TRUE(shop);
    pxui::settle();

    // A tap on the dimmed part, left of the list.
    ASSERT_TRUE(pxui::tap(shop->storenameview()->btnline()));
    pxui::settle();
    QPointer<StoreFiterView> panel = shop->storefilterview();
    ASSERT_TRUE(panel);
    const QPointF dimmed = pxui::centerOf(panel->backView()) - QPointF(200, 0);
    pxui::tapAt(shell.window.get(), dimmed);
    EXPECT_TRUE(pxui::runUntil([&] { return !panel; }, 3000) || !panel->superview());
    EXPECT_FALSE(shop->isYes());
    EXPECT_FALSE(shop->storenameview()->btnline()->isSelected());

    // A sort tab of the header above the panel closes it too (the next "本店分类" opens it again).
    ASSERT_TRUE(pxui::tap(shop->storenameview()->btnline()));
    pxui::settle();
    panel = shop->storefilterview();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(pxui::tap(shop->storenameview()->sortTab(2)));
    EXPECT_TRUE(pxui::runUntil([&] { return !panel || !panel->superview(); }, 3000));
    EXPECT_FALSE(shop->isYes());
    pxui::settle();

    // Open again, pick a category, and come back: the panel is still open over the page, and
    // "本店分类" closes it.
    ASSERT_TRUE(pxui::tap(shop->storenameview()->btnline()));
    pxui::settle();
    panel = shop->storefilterview();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(pxui::tap(panel->listtableview()->headerViewForSection(2)));
    ASSERT_TRUE(pxui::runUntil([&] { return qobject_cast<StoreFiterDetailViewCtrler *>(shell.main->canvasVisibleViewController()); }, 8000));
    pxui::settle();
    shell.main->canvasVisibleViewController()->navigationController()->popViewController(false);
    pxui::settle();
    ASSERT_EQ(shell.main->canvasVisibleViewController(), shop);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->superview(), shop->view());
    EXPECT_TRUE(shop->isYes());
    EXPECT_TRUE(shop->storenameview()->btnline()->isSelected());
    ASSERT_TRUE(pxui::tap(shop->storenameview()->btnline()));
    EXPECT_TRUE(pxui::runUntil([&] { return !panel || !panel->superview(); }, 3000));
    EXPECT_FALSE(shop->isYes());
}

TEST_F(ShopFailuresTest, WebShopCategoryPanelClosesOnATapOutside)
{
    defaults()->setObject(server->baseUrl() + QStringLiteral("/h5/shop.php"), WebShopViewController::kPrefixKey);
    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("shop://id=9002&show_type_sp=0"));
    WebShopViewController *web = nullptr;
    ASSERT_TRUE(pxui::runUntil([&] {
        web = qobject_cast<WebShopViewController *>(shell.main->canvasVisibleViewController());
        return web && web->shopstore() && web->bgwebview()->pageURL().isValid() && !web->bgwebview()->isLoading();
    }, 20000));
    pxui::settle();
    web->PushStoreFilterView();
    pxui::settle();
    QPointer<StoreFiterView> panel = web->storefilterview();
    ASSERT_TRUE(panel && web->isYes());
    pxui::tapAt(shell.window.get(), pxui::centerOf(panel->backView()) - QPointF(200, 0));
    EXPECT_TRUE(pxui::runUntil([&] { return !web->isYes() && (!panel || !panel->superview()); }, 3000));
}
