// A signed-in device whose session the mall no longer knows (the mall restarted, or refuses one
// signed-in answer): the personal centre and its order list sign the device out once and offer
// the sign-in card instead of a failure face; signing in again brings the centre back. A return
// to the foreground asks the mall nothing: the dropped session stays until a screen's answer says
// so. The start-up configuration's verdict, when asked, signs out without a card.

#include "AppDelegate/AppDelegate.h"
#include "Classes/Login/LoginModelView.h"
#include "Classes/Login/PXLoginVC.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarView.h"
#include "Classes/MyPelora/MyOrderList/OrderListViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "shell/PXShellFixture.h"
#include "src/PXEngine/OldService/PXOrderService/OrderTestSupport.h"

namespace {

class SignedOutByMallTest : public OrderTest
{
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        // The notice of a new version stays out of the way.
        defaults()->setObject(QStringLiteral("3.4.5"), MyPeloraViewController::kWarningShownKey);
        shell = std::make_unique<PXShellFixture>();
    }
    void TearDown() override
    {
        shell.reset();
        PXUserInfo::sharedUserInfo()->setTokenId(QString());
        OrderTest::TearDown();
    }

    MainViewController *main() const { return shell->main; }
    QList<LoginModelView *> cards() const { return pxui::findAll<LoginModelView>(main()->view()); }
    QString badge() const
    {
        UILabel *label = main()->toolbarView()->cartCountLbl_new();
        return label ? label->text() : QString();
    }
    MyPeloraViewController *centre() const
    {
        return main()->mypxNav() ? qobject_cast<MyPeloraViewController *>(main()->mypxNav()->viewControllers().value(0)) : nullptr;
    }
    // Signs in through the card as a shopper types it.
    void signInOnTheCard()
    {
        ASSERT_EQ(cards().size(), 1);
        auto *login = qobject_cast<PXLoginVC *>(cards().first()->nav()->viewControllers().first());
        ASSERT_TRUE(login);
        login->usernameField()->setText(QStringLiteral("13800138000"));
        login->passwordField()->setText(QStringLiteral("abc123"));
        login->loginButton()->setEnabled(true);
        ASSERT_TRUE(pxui::tap(login->loginButton()));
    }

    std::unique_ptr<PXShellFixture> shell;
};

} // namespace

TEST_F(SignedOutByMallTest, PersonalCentreOffersSignInOnceAndComesBackAfterIt)
{
    const MallFault refusedOrders =
        MallFault::answer(QStringLiteral("order_list"), R"({"errorCode":96,"errorMsg":"请先登录"})", 1);
    const struct {
        const char *name;
        bool forgetSessions;   // the mall restarted: every signed-in answer is refused
        std::optional<MallFault> fault;
    } cases[] = {
        {"the mall forgot the session", true, std::nullopt},
        {"only the order list is refused", false, refusedOrders},
    };
    qint64 now = kNow;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A minute on: the signed requests of this round differ from the last round's.
        now += 60;
        PXClock::setFixed(now * 1000 + 250);
        server->setFixedClock(now);
        server->clearFaults();
        if (c.fault)
            server->armFault(*c.fault);
        if (c.forgetSessions)
            MallAccountStore::of(server.get())->forgetSessions();
        PXUIUtils::setCartBadge(QStringLiteral("12"));
        server->clearRequests();

        PXUIUtils::selectToolBarIndex(ToolBarActionMyPelora, true, false);
        ASSERT_TRUE(pxui::runUntil([&] { return !cards().isEmpty(); }, 8000));
        pxui::settle(1500);
        // Signed out once, on the home page with the card over it; no failure face anywhere.
        EXPECT_EQ(cards().size(), 1);
        EXPECT_FALSE(PXUIUtils::isLogin());
        EXPECT_TRUE(PXUserInfo::sharedUserInfo()->tokenId().isEmpty());
        EXPECT_EQ(PXUserInfo::sharedUserInfo()->custId(), QStringLiteral("0"));
        EXPECT_EQ(main()->currentNav(), main()->homeNav());
        EXPECT_TRUE(badge().isEmpty() || badge() == QLatin1String("0")) << badge().toStdString();
        ASSERT_TRUE(centre());
        EXPECT_TRUE(centre()->figuresRetry()->isHidden());
        if (auto *orders = qobject_cast<OrderListViewController *>(centre()->childScreen())) {
            EXPECT_FALSE(PXLoadingView::overlayOf(orders->view()));
            EXPECT_FALSE(PXLoadingView::overlayOf(orders->tableView()));
        }
        pxui::saveSnapshot(shell->window.get(), QStringLiteral("signed_out_by_mall_card"));

        // Signing in again shows the personal centre with its header and orders.
        signInOnTheCard();
        ASSERT_TRUE(pxui::runUntil([&] { return main()->currentNav() == main()->mypxNav(); }, 8000));
        EXPECT_TRUE(PXUIUtils::isLogin());
        ASSERT_TRUE(pxui::runUntil([&] { return centre()->userName()->text() == QStringLiteral("小鹿"); }, 8000));
        const auto shownOrders = [&] { return qobject_cast<OrderListViewController *>(centre()->childScreen()); };
        ASSERT_TRUE(pxui::runUntil([&] { return shownOrders() && shownOrders()->totalCount() > 0; }, 8000));
        // The loading overlays go with the orders (a walking figure, shown after a second, fades
        // first); no face takes their place.
        EXPECT_TRUE(pxui::runUntil([&] {
            return !PXLoadingView::overlayOf(shownOrders()->view()) && !PXLoadingView::overlayOf(shownOrders()->tableView());
        }));
        EXPECT_TRUE(centre()->figuresRetry()->isHidden());
        EXPECT_TRUE(pxui::runUntil([&] { return cards().isEmpty(); }, 3000));
        EXPECT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("cart_sync")) > 0; }, 8000));
        pxui::settle(1000);
        EXPECT_EQ(server->requestCount(QStringLiteral("cart_sync")), 1);
        pxui::saveSnapshot(shell->window.get(), QStringLiteral("signed_out_by_mall_back"));
        PXUIUtils::selectToolBarIndex(ToolBarActionHome, true, false);
        pxui::settle();
    }
}

TEST_F(SignedOutByMallTest, ForegroundAsksNothingAndTheConfigurationVerdictSignsOutWithoutACard)
{
    PXUIUtils::selectToolBarIndex(ToolBarActionCategory, true, false);
    pxui::settle();
    AppDelegate *app = AppDelegate::sharedDelegate();
    ASSERT_TRUE(app);

    // A return to the foreground with a session the mall dropped: nothing asks, nothing changes.
    MallAccountStore::of(server.get())->forgetSessions();
    app->applicationWillEnterForeground(UIApplication::sharedApplication());
    pxui::settle(1000);
    EXPECT_EQ(server->requestCount(QStringLiteral("get_config")), 0);
    EXPECT_TRUE(PXUIUtils::isLogin());
    EXPECT_EQ(main()->currentNav(), main()->categoryNav());

    // The configuration's verdict signs the device out and shows the home page, without a card.
    app->checkUserLoginStatus();
    ASSERT_TRUE(pxui::runUntil([&] { return !PXUIUtils::isLogin(); }, 8000));
    pxui::settle(500);
    EXPECT_TRUE(PXUserInfo::sharedUserInfo()->tokenId().isEmpty());
    EXPECT_EQ(main()->currentNav(), main()->homeNav());
    EXPECT_TRUE(cards().isEmpty());

    // Signed out already: a further verdict leaves the shopper where they are.
    PXUIUtils::selectToolBarIndex(ToolBarActionCategory, true, false);
    pxui::settle();
    app->checkUserLoginStatus();
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_config")) == 2; }, 8000));
    pxui::settle(500);
    EXPECT_EQ(main()->currentNav(), main()->categoryNav());
}
