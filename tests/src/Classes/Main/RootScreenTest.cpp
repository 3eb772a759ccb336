#include "Classes/Category/CategoryViewController.h"
#include "Classes/Login/LoginMaskView.h"
#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXLoginVC.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXPadWebViewController.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/AboutViewController.h"
#include "Classes/MyPelora/MyHistoryViewController.h"
#include "Classes/ProductPage/PromoListViewController.h"
#include "Classes/Search/SearchViewController.h"
#include "Common/UserLog/UserOperateLog.h"
#include "MallAccountActions.h"
#include "MallServer.h"
#include "PXEngine/Utilities/Utilities.h"
#include "shell/PXShellFixture.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"

namespace {

class RootScreenTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        server.setSettingsFile(env().settingsFile());
        ASSERT_TRUE(server.start());
        pxUseLocalMall(server.apiPrefix());
        PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("0"));
        UserOperateLog::ClearData();
    }
    void TearDown() override
    {
        PXSlideLayer::sharedLayer()->closeSlideLayer();
        pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 3000);
        PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("0"));
        PXUserInfo::sharedUserInfo()->setTokenId(QString());
        pxui::settle(2000);
        server.stop();
        PXTestCase::TearDown();
    }

    static void tapAction(PXShellFixture &shell, ToolBarAction action)
    {
        ToolBarView *bar = shell.main->toolbarView();
        UIButton *button = action == ToolBarActionBack    ? bar->backBtn()
                           : action == ToolBarActionAbout ? bar->aboutBtn()
                                                          : bar->buttonForAction(action);
        ASSERT_TRUE(button) << "no button for action " << action;
        ASSERT_TRUE(pxui::tap(button)) << "tap on action " << action;
        pxui::settle();
    }

    static int depth(UINavigationController *nav) { return nav ? int(nav->viewControllers().size()) : -1; }

    static void pushScreens(UINavigationController *nav, int count)
    {
        for (int i = 0; i < count; ++i)
            nav->pushViewController(new UIViewController, false);
        pxui::settle();
    }

    MallServer server;
};

// A category screen that counts its resets.
class CountingCategory : public CategoryViewController
{
public:
    static inline int resets = 0;
    void resetView() override { ++resets; }
};

} // namespace

// Every action through the tool bar: which stack is shown, where the indicator is, which panel
// opened. Actions that only open panels leave the shown stack alone.
TEST_F(RootScreenTest, ToolBarActionsSwitchStacksAndOpenPanels)
{
    PXShellFixture shell;
    MainViewController *main = shell.main;
    ToolBarView *bar = main->toolbarView();
    ASSERT_EQ(main->currentNav(), main->homeNav());
    EXPECT_EQ(bar->indicatorView()->frame().y(), 10);
    // The stack fills the screen below the status bar and no more: its bottom edge (a grid's
    // end-of-list footer, a screen's bottom bar) lies inside the window.
    EXPECT_EQ(main->homeNav()->view()->frame(), QRectF(74, 0, 950, 748));
    EXPECT_EQ(main->view()->frame(), QRectF(0, 20, 1024, 748));

    struct Step {
        ToolBarAction tap;
        UINavigationController *(MainViewController::*shown)() const;
        double indicatorY;
        ToolBarAction curPage;
    };
    const Step steps[] = {
        {ToolBarActionCategory, &MainViewController::categoryNav, 130, 3},
        {ToolBarActionCart, &MainViewController::cartNav_new, 310, 40},
        {ToolBarActionHome, &MainViewController::homeNav, 10, 1},
        {ToolBarActionSearch, &MainViewController::homeNav, 70, 1},    // search panel opens
        {ToolBarActionSearch, &MainViewController::homeNav, 10, 1},    // and closes: indicator back
        {ToolBarActionAbout, &MainViewController::homeNav, 10, 1},     // about panel: indicator stays
        {ToolBarActionCategory, &MainViewController::categoryNav, 130, 3},   // closes the about panel
        {ToolBarActionHistory, &MainViewController::categoryNav, 190, 3},    // history slide-in panel
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << "tap " << s.tap);
        if (s.tap == ToolBarActionCategory && PXSlideLayer::sharedLayer()->isOpen()) {
            PXSlideLayer::sharedLayer()->closeSlideLayer();
            ASSERT_TRUE(pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 3000));
        }
        const ToolBarAction before = bar->lastAction();
        tapAction(shell, s.tap);
        EXPECT_EQ(main->currentNav(), (main->*s.shown)());
        EXPECT_EQ(main->currentNav()->view()->superview(), main->canvasViewController()->view());
        EXPECT_EQ(bar->indicatorView()->frame().y(), s.indicatorY);
        EXPECT_EQ(main->curPage(), s.curPage);
        EXPECT_EQ(bar->lastAction(), s.tap);
        EXPECT_EQ(bar->lastLastAction(), before);
        // Exactly one stack's view is in the canvas.
        int stacksShown = 0;
        for (ToolBarAction a : {1, 3, 5, 6, 12, 40})
            stacksShown += main->navForAction(a)->isViewLoaded() && main->navForAction(a)->view()->superview();
        EXPECT_EQ(stacksShown, 1);

        if (s.tap == ToolBarActionSearch) {
            const bool open = s.indicatorY == 70;
            ASSERT_TRUE(main->searchViewController());
            // The panel slides out for 0.25 s before the holder leaves the canvas.
            EXPECT_TRUE(pxui::runUntil(
                [&] { return (main->searchViewController()->view()->superview() != nullptr) == open; }, 2000));
        }
        if (s.tap == ToolBarActionAbout) {
            ASSERT_TRUE(main->aboutViewController());
            EXPECT_EQ(main->aboutViewController()->view()->superview(), main->canvasViewController()->view());
        }
        if (s.tap == ToolBarActionCategory && main->aboutViewController()) {
            // Choosing another action closed the about panel (after its 0.25 s fade).
            EXPECT_TRUE(pxui::runUntil([&] { return !main->aboutViewController()->view()->superview(); }, 2000));
        }
        if (s.tap == ToolBarActionHistory) {
            ASSERT_TRUE(PXSlideLayer::sharedLayer()->isOpen());
            EXPECT_TRUE(qobject_cast<MyHistoryViewController *>(PXSlideLayer::sharedLayer()->visibleSlideLayer()));
        }
    }

    // The tab changes are logged with the names of the new and the previous action; the first
    // appearance logs home twice.
    const QString log = UserOperateLog::GetLogData();
    EXPECT_TRUE(log.contains(QStringLiteral("tab=首页#source=首页"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("tab=分类#source=首页"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("tab=新购物车#source=分类"))) << log.toStdString();
}

// A slide-in panel still open when its root screen goes (the history panel from the tool bar)
// leaves nothing behind in the panel presenter: on the next root screen a promotion link opens
// its list in a panel of its own, which asks for its first page, instead of pushing it onto the
// gone panel's stack.
TEST_F(RootScreenTest, APanelLeftOpenGoesWithItsRootScreen)
{
    PXSlideLayer *panel = PXSlideLayer::sharedLayer();
    {
        PXShellFixture shell;
        tapAction(shell, ToolBarActionHistory);
        ASSERT_TRUE(panel->isOpen());
    }
    EXPECT_FALSE(panel->slipNav());

    PXShellFixture shell;
    PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://promo_id=8812"));
    ASSERT_TRUE(panel->isOpen());
    EXPECT_TRUE(qobject_cast<PromoListViewController *>(panel->visibleSlideLayer()));
    EXPECT_TRUE(pxui::runUntil([&] { return server.lastRequest(QStringLiteral("get_promo_by_id")).has_value(); }, 5000));
}

// Leaving the cart (or search-results, personal-centre) stack returns it to its root; other
// stacks keep their screens; choosing the shown action again pops it to the root.
TEST_F(RootScreenTest, LeavingAndRechoosingActionsPopStacksAsGiven)
{
    PXShellFixture shell;
    MainViewController *main = shell.main;

    tapAction(shell, ToolBarActionCart);
    pushScreens(main->cartNav_new(), 2);
    ASSERT_EQ(depth(main->cartNav_new()), 3);
    tapAction(shell, ToolBarActionHome);
    pushScreens(main->homeNav(), 2);
    EXPECT_EQ(depth(main->cartNav_new()), 1);

    tapAction(shell, ToolBarActionCart);
    EXPECT_EQ(depth(main->cartNav_new()), 1);
    tapAction(shell, ToolBarActionHome);
    EXPECT_EQ(main->currentNav(), main->homeNav());
    EXPECT_EQ(depth(main->homeNav()), 3);

    // The same action again: back to the root, animated.
    tapAction(shell, ToolBarActionHome);
    EXPECT_TRUE(pxui::runUntil([&] { return depth(main->homeNav()) == 1; }, 3000));
    EXPECT_EQ(main->currentNav(), main->homeNav());

    // Another action chosen while the search panel is open closes the panel.
    tapAction(shell, ToolBarActionSearch);
    ASSERT_TRUE(main->searchViewController()->view()->superview());
    tapAction(shell, ToolBarActionCart);
    EXPECT_TRUE(pxui::runUntil([&] { return !main->searchViewController()->view()->superview(); }, 2000));
    EXPECT_EQ(main->currentNav(), main->cartNav_new());
}

// The back button follows the depth of the shown stack (one screen more for the search-results
// stack, whose root is a placeholder); a tap pops one screen and blocks the bar for 0.5 s.
TEST_F(RootScreenTest, BackButtonFollowsDepthAndBlocksTheBar)
{
    PXShellFixture shell;
    MainViewController *main = shell.main;
    UIButton *back = main->toolbarView()->backBtn();
    EXPECT_EQ(back->alpha(), 0.0);

    pushScreens(main->homeNav(), 2);
    EXPECT_EQ(back->alpha(), 1.0);

    tapAction(shell, ToolBarActionBack);
    EXPECT_TRUE(pxui::runUntil([&] { return depth(main->homeNav()) == 2; }, 3000));
    // Within the half second every tool-bar tap is swallowed, the back button's included.
    ASSERT_FALSE(main->toolbarView()->maskView()->isHidden());
    pxui::tap(main->toolbarView()->buttonForAction(ToolBarActionCart));
    pxui::tap(back);
    EXPECT_EQ(main->currentNav(), main->homeNav());
    EXPECT_EQ(depth(main->homeNav()), 2);
    EXPECT_TRUE(pxui::runUntil([&] { return main->toolbarView()->maskView()->isHidden(); }, 3000));
    tapAction(shell, ToolBarActionBack);
    EXPECT_TRUE(pxui::runUntil([&] { return depth(main->homeNav()) == 1; }, 3000));
    pxui::settle();
    EXPECT_EQ(back->alpha(), 0.0);

    // Keyword results land on their own stack; two screens there still show no back button.
    MainViewController::pushViewController(new UIViewController, ToolBarActionSearchResult, false);
    pxui::settle();
    EXPECT_EQ(main->currentNav(), main->searchFilterNav());
    EXPECT_EQ(depth(main->searchFilterNav()), 2);
    EXPECT_EQ(back->alpha(), 0.0);
    MainViewController::pushViewController(new UIViewController, false);
    pxui::settle();
    EXPECT_EQ(depth(main->searchFilterNav()), 3);
    EXPECT_EQ(back->alpha(), 1.0);
    // Choosing another action returns the results stack to its placeholder.
    tapAction(shell, ToolBarActionHome);
    EXPECT_EQ(depth(main->searchFilterNav()), 1);
}

// The personal centre needs a signed-in shopper: the sign-in card comes first, the stack stays;
// a successful sign-in shows the personal centre and syncs the cart; giving up changes nothing.
TEST_F(RootScreenTest, PersonalCentreAsksForSignInFirst)
{
    PXShellFixture shell;
    MainViewController *main = shell.main;
    tapAction(shell, ToolBarActionCategory);
    pushScreens(main->categoryNav(), 1);

    auto cardLogin = [&]() -> PXLoginVC * {
        auto *card = qobject_cast<LoginModelView *>(main->view()->viewWithTag(LoginModelView::kTag));
        if (!card || !card->nav() || card->nav()->viewControllers().isEmpty())
            return nullptr;
        return qobject_cast<PXLoginVC *>(card->nav()->viewControllers().first());
    };

    // Giving up: the card and its mask go, nothing else changes. Selecting through PXUIUtils
    // with popToRoot pops the stack that stays shown.
    PXUIUtils::selectToolBarIndex(ToolBarActionMyPelora, true, false);
    pxui::settle();
    ASSERT_TRUE(cardLogin());
    auto *card = main->view()->viewWithTag(LoginModelView::kTag);
    EXPECT_EQ(card->frame().size(), QSizeF(384, 500));
    EXPECT_EQ(card->center(), main->view()->bounds().center());
    ASSERT_EQ(pxui::findAll<LoginMaskView>(main->view()).size(), 1);
    // The dark mask is as large as the screen and centred where the card rests, so it covers
    // the whole root screen.
    const QRectF maskFrame = pxui::findAll<LoginMaskView>(main->view()).first()->frame();
    EXPECT_EQ(maskFrame.size(), QSizeF(1024, 768));
    EXPECT_EQ(maskFrame.center(), main->view()->bounds().center());
    EXPECT_TRUE(maskFrame.contains(main->view()->bounds()));
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("road_sign_in_mask"));
    EXPECT_EQ(main->currentNav(), main->categoryNav());
    EXPECT_EQ(depth(main->categoryNav()), 1);
    cardLogin()->cancel();
    EXPECT_TRUE(pxui::runUntil([&] { return !main->view()->viewWithTag(LoginModelView::kTag); }, 3000));
    EXPECT_TRUE(pxui::findAll<LoginMaskView>(main->view()).isEmpty());
    EXPECT_EQ(main->currentNav(), main->categoryNav());

    // Signing in.
    tapAction(shell, ToolBarActionMyPelora);
    ASSERT_TRUE(cardLogin());
    EXPECT_EQ(main->currentNav(), main->categoryNav());
    // Signed in as the card's sign-in leaves it: a session the mall knows for this device.
    PXUserInfo::sharedUserInfo()->setTokenId(
        MallAccountStore::of(&server)->openSession(Utilities::pxUniqueIdentifier(), QStringLiteral("10001")));
    PXUserInfo::sharedUserInfo()->setLoginState(QStringLiteral("1"));
    cardLogin()->finishWithResult(true);
    pxui::settle();
    EXPECT_EQ(main->currentNav(), main->mypxNav());
    EXPECT_TRUE(pxui::runUntil([&] { return server.lastRequest(QStringLiteral("cart_sync")).has_value(); }, 5000));
    EXPECT_TRUE(pxui::runUntil([&] { return !main->view()->viewWithTag(LoginModelView::kTag); }, 3000));
}

// With the card that the shell shows settled in the middle, a click anywhere outside it (the
// window's bottom strip under the home page's goods and the tool bar, the other edges) lands on
// the mask: it only asks the card's editors to end editing, and nothing behind it opens.
TEST_F(RootScreenTest, TheSignInMaskTakesEveryClickOutsideTheCard)
{
    PXShellFixture shell;
    MainViewController *main = shell.main;
    ASSERT_TRUE(pxui::runUntil([&] { return main->currentNav() && main->currentNav()->topViewController(); }, 5000));
    UIViewController *shown = main->canvasVisibleViewController();
    tapAction(shell, ToolBarActionMyPelora);
    // The home page's own views may carry the card's tag: the card is found by its class.
    QPointer<LoginModelView> card = pxui::find<LoginModelView>(main->view());
    ASSERT_TRUE(card);
    ASSERT_TRUE(pxui::runUntil([&] { return card->center() == main->view()->bounds().center(); }, 3000));
    pxui::runFor(2000);   // the home page behind has laid out its goods

    int hides = 0;
    QObject observer;
    NSNotificationCenter::defaultCenter()->addObserver(&observer, QStringLiteral("hide_keyboard"),
                                                       [&](const NSNotification &) { ++hides; });
    const QRectF screen(main->view()->convertToWindow(main->view()->bounds().topLeft()),
                        main->view()->convertToWindow(main->view()->bounds().bottomRight()));
    const QPointF clicks[] = {
        {screen.left() + 37, screen.bottom() - 2}, {screen.center().x() + 200, screen.bottom() - 2},
        {screen.center().x() + 200, screen.bottom() - 15}, {screen.right() - 2, screen.bottom() - 2},
        {screen.left() + 37, screen.top() + 2},    {screen.right() - 2, screen.top() + 2},
    };
    int expected = 0;
    for (const QPointF &p : clicks) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(p.x()).arg(p.y()).toStdString());
        pxui::tapAt(shell.window.get(), p);
        pxui::runFor(600);
        EXPECT_EQ(hides, ++expected);
        EXPECT_FALSE(PXSlideLayer::sharedLayer()->isOpen());
        EXPECT_EQ(main->canvasVisibleViewController(), shown);
        EXPECT_TRUE(card && card->superview() == main->view());
    }
    ASSERT_TRUE(card && card->nav());
    qobject_cast<PXLoginVC *>(card->nav()->viewControllers().first())->cancel();
    EXPECT_TRUE(pxui::runUntil([&] { return !card; }, 3000));
}

// A second tap on the category action returns to the root; each one after that also resets the
// category screen, until a category is chosen in it ("isResetView").
TEST_F(RootScreenTest, CategoryResetFollowsSecondTapsAndChosenCategories)
{
    PXScreenFactory::registerScreen<CountingCategory>(QStringLiteral("CategoryViewController"));
    CountingCategory::resets = 0;
    {
        PXShellFixture shell;
        tapAction(shell, ToolBarActionCategory);
        const int expected[] = {0, 1, 2};
        for (int want : expected) {
            tapAction(shell, ToolBarActionCategory);
            EXPECT_EQ(CountingCategory::resets, want);
        }
        NSNotificationCenter::defaultCenter()->postNotificationName(
            QString::fromLatin1(MainViewController::kIsResetViewNotification));
        tapAction(shell, ToolBarActionCategory);
        EXPECT_EQ(CountingCategory::resets, 2);
        tapAction(shell, ToolBarActionCategory);
        EXPECT_EQ(CountingCategory::resets, 3);
    }
    PXScreenFactory::registerScreen<CategoryViewController>(QStringLiteral("CategoryViewController"));
}

// "toolbarShouldPerformAction" performs an action like a tap; web links slide the in-app page
// in, "should_close_web" brings the canvas back over it; an empty or "(null)" link does nothing.
TEST_F(RootScreenTest, NotificationsPerformActionsAndDriveTheWebPage)
{
    PXShellFixture shell;
    MainViewController *main = shell.main;
    MainViewController::moveToAction(ToolBarActionCart);
    pxui::settle();
    EXPECT_EQ(main->currentNav(), main->cartNav_new());
    EXPECT_EQ(main->toolbarView()->lastAction(), ToolBarActionCart);

    auto *center = NSNotificationCenter::defaultCenter();
    const QString key = QString::fromLatin1(NSNotification::kValueObjectKey);
    for (const char *bad : {"", "(null)"}) {
        center->postNotificationName(QString::fromLatin1(MainViewController::kShouldLoadWebNotification), nullptr,
                                     {{key, QString::fromLatin1(bad)}});
        EXPECT_EQ(main->webViewController(), nullptr) << bad;
    }
    center->postNotificationName(QString::fromLatin1(MainViewController::kShouldLoadWebNotification), nullptr,
                                 {{key, server.baseUrl() + QStringLiteral("/h5/help.html")}});
    ASSERT_TRUE(main->webViewController());
    UIView *page = main->webViewController()->view();
    EXPECT_EQ(page->superview(), main->view());
    EXPECT_EQ(main->view()->subviews().last(), page);
    EXPECT_TRUE(pxui::runUntil([&] { return page->frame().x() == 0; }, 3000));

    center->postNotificationName(QString::fromLatin1(MainViewController::kShouldCloseWebNotification));
    EXPECT_EQ(main->view()->subviews().last(), main->canvasViewController()->view());
    EXPECT_TRUE(main->canvasViewController()->view()->transform().isIdentity());
    EXPECT_TRUE(pxui::runUntil([&] {
        return main->toolbarView()->frame().x() == 0 && main->currentNav()->view()->frame().x() == 74;
    }, 3000));
}

// The root screen with its tool bar, saved as a snapshot under the build folder.
TEST_F(RootScreenTest, SnapshotOfTheRootScreen)
{
    PXShellFixture shell;
    PXUIUtils::setCartBadge(QStringLiteral("3"));
    PXUIUtils::setNeedUpdate(true);
    pxui::settle();
    const QString path = pxui::saveSnapshot(shell.window.get(), QStringLiteral("root_screen"));
    EXPECT_FALSE(path.isEmpty());
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    // The bar is the dark strip on the left.
    EXPECT_EQ(image.pixelColor(int(3 * image.width() / 1024.0), image.height() - 5), QColor(54, 54, 54));
}

// Putting the category stack away drops its root screen's view; showing it again rebuilds the
// view inside the stack, on screen.
TEST_F(RootScreenTest, CategoryScreenDropsItsViewWhenPutAwayAndComesBack)
{
    PXShellFixture shell;
    MainViewController *main = shell.main;
    tapAction(shell, ToolBarActionCategory);
    auto *category = qobject_cast<CategoryViewController *>(main->categoryNav()->topViewController());
    ASSERT_TRUE(category);
    ASSERT_TRUE(category->isViewLoaded());
    QPointer<UIView> first = category->view();

    tapAction(shell, ToolBarActionHome);
    EXPECT_FALSE(category->isViewLoaded());
    EXPECT_TRUE(pxui::runUntil([&] { return first.isNull(); }, 2000));

    tapAction(shell, ToolBarActionCategory);
    EXPECT_EQ(main->currentNav(), main->categoryNav());
    ASSERT_TRUE(category->isViewLoaded());
    EXPECT_TRUE(category->view()->window());
    EXPECT_TRUE(category->view()->isDescendantOfView(main->categoryNav()->view()));
    EXPECT_TRUE(category->isViewVisible());
}
