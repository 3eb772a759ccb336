// Appearing and leaving: the native CMS page screen and the home page rebuild their floors on
// each appearance, keep the scroll position, and take the floors down when hidden. Also the
// home page's search shortcut and reader advertisement.

#include "Classes/Home/PXCMSViewController.h"
#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "Classes/Home/PXComponentView/PXComponentViewManager.h"
#include "Classes/Home/PXHomeVC.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/PXScreenFactory.h"
#include "Common/UserLog/UserOperateLog.h"
#include "MallServer.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXLocalMall.h"

namespace {

// A floor that always sizes itself 950 by 400; the CMS tests expect three of them to give a
// content height of 3 * 430 = 1290, so each floor takes 430 points of page height.
class TallFloor : public PXComponentView
{
public:
    explicit TallFloor(const PXJson &dict) : PXComponentView(dict) { setFrame(QRectF(0, 0, 950, 400)); }
};

class ScreenTestBase : public PXTestCase
{
protected:
    // The window goes first, and the long settle lets the screens it owned finish leaving before
    // the base class tears down.
    void TearDown() override
    {
        window.reset();
        pxui::settle(2000);
        PXTestCase::TearDown();
    }
    UINavigationController *show(UIViewController *root)
    {
        // Assigning a new window destroys any earlier one, so a test that calls this in a loop
        // keeps only the latest screen showing.
        window = pxui::makeWindow();
        auto *nav = new UINavigationController(root);
        nav->setNavigationBarHidden(true);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Settling lets the root screen appear, which is when the screens under test build their
        // floors.
        pxui::settle();
        return nav;
    }
    // Covers the screen with another one and comes back.
    static void coverAndReturn(UINavigationController *nav, const std::function<void()> &whileCovered)
    {
        // Pushing without animation hides the screen under test at once; the runFor after popping
        // gives the rebuild time to start, though tests still wait for it with runUntil.
        nav->pushViewController(new UIViewController(), false);
        pxui::settle();
        whileCovered();
        nav->popViewController(false);
        pxui::settle();
        pxui::runFor(20);
    }
    static QList<PXComponentView *> floorsIn(UIView *v) { return pxui::findAll<PXComponentView>(v); }

    std::unique_ptr<UIWindow> window;
};

class CmsScreenTest : public ScreenTestBase
{
protected:
    void SetUp() override
    {
        ScreenTestBase::SetUp();
        // Component 160 is registered on the shared manager, so the teardown below must clear it
        // again or later tests would still build TallFloor.
        PXComponentViewManager::defaultManager()->setMaker(160, [](const PXJson &d) { return std::make_unique<TallFloor>(d); });
    }
    void TearDown() override
    {
        PXComponentViewManager::defaultManager()->setMaker(160, {});
        ScreenTestBase::TearDown();
    }
};

} // namespace

TEST_F(CmsScreenTest, TitleBackgroundAndFloorsComeFromThePageAnswer)
{
    // Three floors; the title and colour come from the last entry, as the expectations below show.
    const PXJson page = PXJson::parse(R"({"ret":[
        {"component_id":"160","page_name":"first|#00ff00"},
        {"component_id":"160","page_name":"first"},
        {"component_id":"160","page_name":"热卖专场|#ff463c"}]})");
    // Opened by class name with the page as entry value, as the link router does.
    UIViewController *made = PXScreenFactory::make(QStringLiteral("PXCMSViewController"),
                                                   {{QStringLiteral("cmsDict"), QVariant::fromValue(page)}});
    auto *screen = qobject_cast<PXCMSViewController *>(made);
    ASSERT_NE(screen, nullptr);
    UINavigationController *nav = show(screen);

    // The title is the whole text, colour part included; the colour is the page's background.
    EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("热卖专场|#ff463c"));
    // #ff463c reads as red 0xff = 255, green 0x46 = 70, blue 0x3c = 60.
    EXPECT_EQ(screen->contentView()->backgroundColor(), QColor(255, 70, 60));
    EXPECT_EQ(floorsIn(screen->contentView()).size(), 3);
    EXPECT_EQ(screen->contentView()->contentSize().height(), 3 * 430);

    // The offset is set before leaving so the check after the return shows the rebuild restores it
    // rather than starting at the top.
    screen->contentView()->setContentOffset(QPointF(0, 250));
    coverAndReturn(nav, [&] { EXPECT_TRUE(floorsIn(screen->contentView()).isEmpty()); });
    // The floors may come back after the settle in coverAndReturn, hence the wait.
    ASSERT_TRUE(pxui::runUntil([&] { return floorsIn(screen->contentView()).size() == 3; }));
    EXPECT_EQ(screen->contentView()->contentOffset(), QPointF(0, 250));
}

// A title shows the whole "page_name", colour parts included; the background takes the colour.
TEST_F(CmsScreenTest, TitleIsTheWholePageName)
{
    // Only the first colour after the name sets the background; without one, or with an empty
    // name, it stays white.
    const struct {
        const char *pageName;
        const char *title;
        QColor background;
    } cases[] = {
        {"家居推荐|#ffffff", "家居推荐|#ffffff", QColor(255, 255, 255)},
        {"家居品牌|#f6efe6|#ffffff", "家居品牌|#f6efe6|#ffffff", QColor(0xf6, 0xef, 0xe6)},
        {"新品", "新品", QColor(Qt::white)},
        {"|#ff463c", "|#ff463c", QColor(255, 70, 60)},
        {"", "", QColor(Qt::white)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pageName);
        auto *screen = new PXCMSViewController();
        screen->setCmsDict(PXJson::parse(
            QStringLiteral(R"({"ret":[{"component_id":"160","page_name":"%1"}]})").arg(QString::fromUtf8(c.pageName)).toUtf8()));
        show(screen);
        EXPECT_EQ(screen->titleLabel()->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(screen->contentView()->backgroundColor(), c.background);
    }
}

TEST_F(CmsScreenTest, EmptyPageGivesEmptyTitleAndNoHeight)
{
    auto *screen = new PXCMSViewController();
    screen->setCmsDict(PXJson::parse(R"({"ret":[]})"));
    show(screen);
    // An empty ret list must not fail: the title is empty, the content has no height and no floor
    // is made.
    EXPECT_EQ(screen->titleLabel()->text(), QString());
    EXPECT_EQ(screen->contentView()->contentSize().height(), 0);
    EXPECT_TRUE(floorsIn(screen->contentView()).isEmpty());
}

namespace {

class HomeScreenTest : public ScreenTestBase
{
protected:
    void SetUp() override
    {
        ScreenTestBase::SetUp();
        // The home page needs the local mall server to answer before it can build anything.
        ASSERT_TRUE(pxStartLocalMall(server));
        home = new PXHomeVC();
        nav = show(home);
        // Waiting for the first answer, keyed "0" in cmsDataDict, and for requesting to end means
        // each test starts from a built page.
        ASSERT_TRUE(pxui::runUntil([&] { return home->cmsDataDict().contains(QStringLiteral("0")) && !home->isRequesting(); }));
        pxui::settle();
    }
    void TearDown() override
    {
        // The base teardown drops the window before the server stops; the umtrace switch is
        // cleared so a value set by one test does not reach the next.
        ScreenTestBase::TearDown();
        PXUserInfo::sharedUserInfo()->setUmtraceSwitch(QString());
        pxStopLocalMall(server);
    }
    // Picks the direct subviews that are buttons with the reader advert's exact frame; with 750 by
    // 1334 bounds that is (440, 1224, 320, 75).
    QList<UIButton *> readerAds() const
    {
        QList<UIButton *> out;
        const QRectF b = home->view()->bounds();
        for (UIView *v : home->view()->subviews())
            if (auto *button = qobject_cast<UIButton *>(v))
                if (button->frame() == QRectF(b.width() - 310, b.height() - 110, 320, 75))
                    out.append(button);
        return out;
    }

    std::unique_ptr<MallServer> server;
    // These QPointer members read as null once the screen or navigation controller is destroyed.
    QPointer<PXHomeVC> home;
    QPointer<UINavigationController> nav;
};

} // namespace

TEST_F(HomeScreenTest, LeavingTakesFloorsDownReturningRebuildsInPlaceWithoutRequest)
{
    // The baseline floor count and request count let the test show that the return rebuilds the
    // same floors from kept data without asking list_cms_info again.
    const int built = floorsIn(home->contentView()).size();
    ASSERT_GT(built, 0);
    const int requests = server->requestCount(QStringLiteral("list_cms_info"));
    home->contentView()->setContentOffset(QPointF(0, 300));

    coverAndReturn(nav, [&] {
        EXPECT_TRUE(floorsIn(home->contentView()).isEmpty());
        EXPECT_EQ(home->refreshControl()->superview(), home->contentView()) << "the refresh control stays";
    });
    ASSERT_TRUE(pxui::runUntil([&] { return floorsIn(home->contentView()).size() == built; }));
    EXPECT_EQ(home->contentView()->contentOffset(), QPointF(0, 300));
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), requests);
}

TEST_F(HomeScreenTest, SearchBoxLogsItsEvent)
{
    ASSERT_TRUE(pxui::tap(home->searchButton()));
    pxui::settle();
    // Exactly one log line carrying the [1002][9003] pair is expected per tap.
    EXPECT_EQ(UserOperateLog::GetLogData().count(QStringLiteral("[1002][9003]")), 1);
}

TEST_F(HomeScreenTest, ReaderAdvertisementFollowsTheServerSwitch)
{
    // With the switch at "0" the broadcast adds no advert.
    PXUserInfo::sharedUserInfo()->setUmtraceSwitch(QStringLiteral("0"));
    NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("addPXReaderAd"));
    EXPECT_TRUE(readerAds().isEmpty());

    PXUserInfo::sharedUserInfo()->setUmtraceSwitch(QStringLiteral("1"));
    // The broadcast follows every configuration answer (launch and each return to the
    // foreground): the button is there once however many come.
    for (int i = 0; i < 3; ++i)
        NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("addPXReaderAd"));
    EXPECT_EQ(readerAds().size(), 1);
}
