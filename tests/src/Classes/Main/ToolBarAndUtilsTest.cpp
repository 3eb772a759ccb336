#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Controllers/PXCartViewController.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "Classes/Main/Global.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarView.h"
#include "MallServer.h"
#include "PXEngine/Model/PXModel.h"
#include "shell/PXShellFixture.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"

namespace {

class ToolBarAndUtilsTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        server.setSettingsFile(env().settingsFile());
        ASSERT_TRUE(server.start());
        pxUseLocalMall(server.apiPrefix());
    }
    void TearDown() override
    {
        pxui::settle(2000);
        server.stop();
        PXTestCase::TearDown();
    }
    MallServer server;
};

// A delegate that records what the bar's state was while it handled each action.
class RecordingDelegate : public QObject, public ToolBarDelegate
{
public:
    explicit RecordingDelegate(ToolBarView *bar) : bar(bar) {}
    void toolBarViewDidAction(ToolBarAction action) override
    {
        seen.append({action, bar->lastAction()});
    }
    ToolBarView *bar;
    QList<QPair<ToolBarAction, ToolBarAction>> seen;   // action, lastAction during the call
};

} // namespace

// The badge through PXUIUtils: values below 1 remove it, others show the text as given.
// Through the bar itself: 100 and more read "99+ " and widen the badge; the same text twice
// pulses once; the cart-count notification carries the text.
TEST_F(ToolBarAndUtilsTest, CartBadgeTexts)
{
    PXShellFixture shell;
    ToolBarView *bar = shell.main->toolbarView();
    UILabel *badge = bar->cartCountLbl_new();
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->isHidden());

    struct Case {
        const char *text;
        bool shown;
        const char *label;
    };
    const Case cases[] = {
        {"12", true, "12"}, {"0", false, "0"},       {"5", true, "5"},   {"-3", false, "0"},
        {"3abc", true, "3abc"}, {"", false, "0"}, {"abc", false, "0"}, {"120", true, "99+ "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        PXUIUtils::setCartBadge(QString::fromUtf8(c.text));
        EXPECT_EQ(!badge->isHidden(), c.shown);
        EXPECT_EQ(badge->text(), QString::fromUtf8(c.label));
        if (c.shown) {
            EXPECT_EQ(badge->center(), QPointF(45, 10));
            EXPECT_EQ(badge->frame().height(), 20);
        }
    }
    EXPECT_GT(badge->frame().width(), 20);   // "99+ " is wider than the 20-point minimum

    bar->setCartBadge(QStringLiteral("7"));
    EXPECT_EQ(badge->frame().width(), 20);
    const int pulses = bar->badgePulseCount();
    bar->setCartBadge(QStringLiteral("7"));
    EXPECT_EQ(bar->badgePulseCount(), pulses);

    auto *center = NSNotificationCenter::defaultCenter();
    const QString name = QString::fromLatin1(ToolBarView::kCartCountNotification);
    center->postNotificationName(name);   // no user info: nothing
    EXPECT_EQ(badge->text(), QStringLiteral("7"));
    center->postNotificationName(name, nullptr, {{QString::fromLatin1(ToolBarView::kCartCountKey), QStringLiteral("0")}});
    EXPECT_TRUE(badge->isHidden());
}

// The cart-count notification as its posters send it: a count shows, a missing user info
// changes nothing, and the sign-out screens' "0" (no object) hides the badge and puts its text
// back to "0", so the next count pulses again. A destroyed bar no longer listens.
TEST_F(ToolBarAndUtilsTest, CartCountNotificationShowsCountsAndSignOutHidesTheBadge)
{
    auto bar = std::make_unique<ToolBarView>(QRectF(0, 0, 74, 768));
    UILabel *badge = bar->cartCountLbl_new();
    auto *center = NSNotificationCenter::defaultCenter();
    const QString name = QString::fromLatin1(ToolBarView::kCartCountNotification);
    const QString key = QString::fromLatin1(ToolBarView::kCartCountKey);

    struct Case {
        const char *what;
        QVariantMap userInfo;
        bool shown;
        const char *label;
    };
    const Case cases[] = {
        {"a count", {{key, QStringLiteral("4")}}, true, "4"},
        {"no user info", {}, true, "4"},
        {"user info without the count", {{QStringLiteral("other"), QStringLiteral("9")}}, false, "0"},
        {"the count again", {{key, QStringLiteral("4")}}, true, "4"},
        {"sign-out", {{key, QStringLiteral("0")}}, false, "0"},
        {"a count after sign-out", {{key, QStringLiteral("4")}}, true, "4"},
    };
    int pulses = bar->badgePulseCount();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = badge->text();
        center->postNotificationName(name, nullptr, c.userInfo);
        EXPECT_EQ(!badge->isHidden(), c.shown);
        EXPECT_EQ(badge->text(), QString::fromLatin1(c.label));
        if (c.shown && before != badge->text())
            EXPECT_EQ(bar->badgePulseCount(), ++pulses);
        else
            EXPECT_EQ(bar->badgePulseCount(), pulses);
    }

    bar.reset();
    center->postNotificationName(name, nullptr, {{key, QStringLiteral("6")}});   // nobody listens
}

// Per-action blocks were never finished: registering keeps nothing and taps run no block.
TEST_F(ToolBarAndUtilsTest, RegisteredActionBlocksAreNotKept)
{
    ToolBarView bar(QRectF(0, 0, 74, 768));
    int runs = 0;
    bar.registerAction(ToolBarActionSearch, [&](ToolBarAction) { ++runs; });
    bar.registerActions({ToolBarActionHome, ToolBarActionCart}, [&](ToolBarAction) { ++runs; });
    EXPECT_TRUE(bar.actionBlocks().isEmpty());
    bar.toolbarBtnAction(bar.buttonForAction(ToolBarActionSearch));
    bar.performAction(ToolBarActionCart);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(bar.lastAction(), ToolBarActionCart);
}

// The launch's and the foreground's cart count: a good "list_cart" answer asks for the total
// and shows it; a failed one leaves the badge as it was, asks for nothing more and still lets
// its service go.
TEST_F(ToolBarAndUtilsTest, CartListAnswerDecidesWhetherTheBadgeIsRefreshed)
{
    PXShellFixture shell;
    UILabel *badge = shell.main->toolbarView()->cartCountLbl_new();
    Global *global = Global::sharedGlobal();
    PXClock::setFixed(PXClock::nowMSecs());

    struct Case {
        const char *what;
        bool fail;
        const char *label;
        int totals;   // "cart_product_total" requests the answer leads to
    };
    const Case cases[] = {{"good answer", false, "12", 1}, {"error answer", true, "9", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fail) {
            MallFault fault = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("list_cart"));
            fault.errorCode = 7;
            fault.errorMsg = QStringLiteral("购物车暂时不可用");
            server.armFault(fault);
        }
        PXUIUtils::setCartBadge(QStringLiteral("9"));
        const int lists = server.requestCount(QStringLiteral("list_cart"));
        const int totals = server.requestCount(QStringLiteral("cart_product_total"));
        PXClock::advance(2000);
        global->refreshToolbarCartListCount();
        EXPECT_TRUE(global->isRefreshingCart());
        ASSERT_TRUE(pxui::runUntil([&] { return !global->isRefreshingCart(); }, 5000));
        EXPECT_EQ(server.requestCount(QStringLiteral("list_cart")), lists + 1);
        if (c.totals) {
            ASSERT_TRUE(pxui::runUntil([&] { return badge->text() == QLatin1String(c.label); }, 5000));
        }
        pxui::settle();
        EXPECT_EQ(server.requestCount(QStringLiteral("cart_product_total")), totals + c.totals);
        EXPECT_EQ(badge->text(), QString::fromLatin1(c.label));
        EXPECT_FALSE(badge->isHidden());
    }
    PXClock::useSystemClock();
}

// The cart total comes from the server: twelve items in the sample cart. An error answer
// leaves the badge as it is.
TEST_F(ToolBarAndUtilsTest, RefreshCartCountAsksTheServer)
{
    PXShellFixture shell;
    UILabel *badge = shell.main->toolbarView()->cartCountLbl_new();
    // The gateway sends a signed URL once; a request of the next second is a new one.
    PXClock::setFixed(PXClock::nowMSecs());
    PXUIUtils::refreshCartCount();
    ASSERT_TRUE(pxui::runUntil([&] { return !badge->isHidden(); }, 5000));
    EXPECT_EQ(badge->text(), QStringLiteral("12"));

    MallFault fault;
    fault.action = QStringLiteral("cart_product_total");
    fault.kind = MallFault::Kind::ErrorCode;
    fault.errorCode = 7;
    server.armFault(fault);
    PXUIUtils::setCartBadge(QStringLiteral("9"));
    const int before = server.requestCount(QStringLiteral("cart_product_total"));
    PXClock::advance(2000);
    PXCartStorage::refreshCartCount();
    const bool sent = pxui::runUntil([&] { return server.requestCount(QStringLiteral("cart_product_total")) > before; }, 5000);
    pxui::settle();
    PXClock::useSystemClock();
    ASSERT_TRUE(sent);
    EXPECT_EQ(badge->text(), QStringLiteral("9"));

    // The cart screen at the root of the cart stack reloads its cart.
    const int reloads = server.requestCount(QStringLiteral("cart_list_product"));
    PXUIUtils::refreshCart();
    ASSERT_TRUE(pxui::runUntil([&] { return server.requestCount(QStringLiteral("cart_list_product")) > reloads; }, 5000));
}

// The update mark, the bar's bookkeeping of the last two actions, actions without buttons.
TEST_F(ToolBarAndUtilsTest, ToolBarStateAndMarks)
{
    ToolBarView bar(QRectF(0, 0, 74, 768));
    EXPECT_EQ(bar.lastAction(), 1);
    EXPECT_EQ(bar.lastLastAction(), 0);
    EXPECT_EQ(bar.newView()->alpha(), 0.0);
    PXUIUtils::setNeedUpdate(true);
    EXPECT_EQ(bar.newView()->alpha(), 1.0);
    PXUIUtils::setNeedUpdate(false);
    EXPECT_EQ(bar.newView()->alpha(), 0.0);

    RecordingDelegate delegate(&bar);
    bar.setDelegate(&delegate);
    bar.performAction(ToolBarActionSearch);
    ASSERT_EQ(delegate.seen.size(), 1);
    EXPECT_EQ(delegate.seen[0].second, 1);   // during the call lastAction is still the old one
    EXPECT_EQ(bar.lastAction(), 2);
    EXPECT_EQ(bar.lastLastAction(), 1);

    // Buttons in table order, 60 points apart from y 10; selected images after moveToAction.
    const QVariantList params = ToolBarView::createBtnParams();
    ASSERT_EQ(params.size(), 6);
    for (int i = 0; i < params.size(); ++i) {
        const int tag = params[i].toMap().value(QStringLiteral("tag")).toInt();
        UIButton *b = bar.buttonForAction(tag);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->frame(), QRectF(7, 10 + 60 * i, 60, 60));
        EXPECT_FALSE(bar.imageForAction(tag, true).isNull()) << tag;
    }
    bar.moveToAction(ToolBarActionCart);
    pxui::settle();
    EXPECT_EQ(bar.buttonForAction(ToolBarActionCart)->imageForState(UIControlStateNormal),
              bar.imageForAction(ToolBarActionCart, true));
    EXPECT_EQ(bar.indicatorView()->frame(), QRectF(0, 310, 2, 60));
    // No button for 12: the indicator stays, every button shows its normal image.
    bar.moveToAction(ToolBarActionSearchResult);
    pxui::settle();
    EXPECT_EQ(bar.indicatorView()->frame().y(), 310);
    EXPECT_EQ(bar.buttonForAction(ToolBarActionCart)->imageForState(UIControlStateNormal),
              bar.imageForAction(ToolBarActionCart, false));
    EXPECT_TRUE(bar.imageForAction(ToolBarActionBack, true).isNull());
}

TEST_F(ToolBarAndUtilsTest, GetElementParts)
{
    struct Case {
        int index;
        const char *date;
        const char *format;   // null: the default format
        const char *want;     // null: no result
    };
    const Case cases[] = {
        {1, "2015-03-07 08:05:09", nullptr, "3"},   {0, "2015-03-07 08:05:09", nullptr, "2015"},
        {2, "2015-03-07 08:05:09", nullptr, "7"},   {3, "2015-03-07 08:05:09", nullptr, "8"},
        {4, "2015-03-07 08:05:09", nullptr, "5"},   {5, "2015-03-07 08:05:09", nullptr, "9"},
        {6, "2015-03-07 08:05:09", nullptr, nullptr}, {-1, "2015-03-07 08:05:09", nullptr, nullptr},
        {1, "07/11/2016", "dd/MM/yyyy", "11"},       {0, "not a date", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.date);
        const QString got = PXUIUtils::getElement(c.index, QString::fromLatin1(c.date),
                                                  c.format ? QString::fromLatin1(c.format) : QString());
        if (c.want)
            EXPECT_EQ(got, QString::fromLatin1(c.want));
        else
            EXPECT_TRUE(got.isNull()) << got.toStdString();
    }
}

TEST_F(ToolBarAndUtilsTest, CanvasSizesFollowTheOrientation)
{
    const struct {
        UIInterfaceOrientation o;
        double w, h;
    } cases[] = {
        {UIInterfaceOrientation::LandscapeLeft, 950, 748},
        {UIInterfaceOrientation::LandscapeRight, 950, 748},
        {UIInterfaceOrientation::Portrait, 694, 1004},
        {UIInterfaceOrientation::PortraitUpsideDown, 694, 1004},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PXUIUtils::canvasUseableWidth(c.o), c.w);
        EXPECT_EQ(PXUIUtils::canvasUseableHeight(c.o), c.h);
    }
    EXPECT_EQ(PXUIUtils::canvasUseableWidth(), 950);
    EXPECT_EQ(PXUIUtils::canvasUseableHeight(), 748);
}

// Signing out reaches the server's "logout_user"; the answer comes back to the caller.
TEST_F(ToolBarAndUtilsTest, SignOutSendsLogoutUser)
{
    QObject owner;
    bool answered = false;
    bool failed = true;
    auto service = std::make_shared<PXUserService>(&owner, [&](const PXModelPtr &m) {
        answered = true;
        failed = !m || m->hasError();
    });
    service->signOutUser();
    ASSERT_TRUE(pxui::runUntil([&] { return answered; }, 5000));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(server.lastRequest(QStringLiteral("logout_user")).has_value());
}

// The shop's show type reaches the caller's block as text; a failed request gives "".
TEST_F(ToolBarAndUtilsTest, ShopShowTypeReachesTheBlock)
{
    server.registerAction(QStringLiteral("get_mixshop_show_type"), true, [](const MallRequest &r) -> boost::json::value {
        return boost::json::object{{"show_type", r.param(QStringLiteral("shop_id")) == QLatin1String("77") ? 2 : 1}};
    });
    PXClock::setFixed(PXClock::nowMSecs());
    struct Case {
        const char *shop;
        bool fail;
        const char *want;
    };
    const Case cases[] = {{"77", false, "2"}, {"78", false, "1"}, {"79", true, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shop);
        if (c.fail) {
            MallFault fault;
            fault.action = QStringLiteral("get_mixshop_show_type");
            fault.kind = MallFault::Kind::ErrorCode;
            fault.errorCode = 5;
            fault.errorMsg = QStringLiteral("店铺不存在");
            server.armFault(fault);
        }
        QString got = QStringLiteral("unset");
        PXUIUtils::showShopStoreVieController([&](const QString &type) { got = type; }, QString::fromLatin1(c.shop));
        EXPECT_TRUE(pxui::runUntil([&] { return got != QLatin1String("unset"); }, 5000));
        EXPECT_EQ(got, QString::fromLatin1(c.want));
        EXPECT_EQ(server.lastRequest(QStringLiteral("get_mixshop_show_type"))->param(QStringLiteral("type")),
                  QStringLiteral("2"));
    }
    PXClock::useSystemClock();
}

// The server time through the message centre: the time on success, -1 to the failed block.
TEST_F(ToolBarAndUtilsTest, TimeStampGoesToTheMatchingBlock)
{
    server.setFixedClock(1700000000);
    double ok = 0, bad = 0;
    PXUIUtils::getTimeStamp([&](double t) { ok = t; }, [&](double t) { bad = t; });
    ASSERT_TRUE(pxui::runUntil([&] { return ok != 0 || bad != 0; }, 5000));
    EXPECT_EQ(ok, 1700000000.0);
    EXPECT_EQ(bad, 0.0);

    MallFault fault;
    fault.action = QStringLiteral("get_time");
    fault.kind = MallFault::Kind::HttpStatus;
    fault.times = -1;
    server.armFault(fault);
    ok = 0;
    PXClock::setFixed(PXClock::nowMSecs() + 2000);
    PXUIUtils::getTimeStamp([&](double t) { ok = t; }, [&](double t) { bad = t; });
    const bool answered = pxui::runUntil([&] { return bad != 0; }, 8000);
    PXClock::useSystemClock();
    server.clearFaults();
    ASSERT_TRUE(answered);
    EXPECT_EQ(bad, -1.0);
    EXPECT_EQ(ok, 0.0);
}
