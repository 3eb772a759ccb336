// The about panel: the version comparison, the version part for a newer and a current version
// (with the tool bar's update mark), the upgrade button, the contact texts, and closing by a tap
// on the dimmed area or a left swipe on the sheet, through the root screen's tool bar.

#include "Classes/Main/ToolBarView.h"
#include "Classes/MyPelora/AboutViewController.h"
#include "Classes/MyPelora/PXPadAboutView.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXEngine/OldService/PXTimestampService/PXTimestampService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIApplication.h"
#include "shell/PXShellFixture.h"
#include "src/PXEngine/OldService/PXOrderService/OrderTestSupport.h"

namespace {

class AboutPanelTest : public OrderTest
{
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        NSNotificationCenter::defaultCenter()->addObserver(&observer, QString::fromLatin1(ToolBarView::kNeedUpdateNotification),
                                                           [this](const NSNotification &n) { marks.append(n.objectValue().toBool()); });
    }
    void TearDown() override
    {
        // Removing the registration tied to observer stops later posts from reaching the lambda,
        // which captures this and would otherwise append to the list of a fixture being torn down.
        NSNotificationCenter::defaultCenter()->removeObserver(&observer);
        OrderTest::TearDown();
    }
    // Tool-bar action 7 on the shell; the shown panel.
    static PXPadAboutView *openAbout(PXShellFixture &shell)
    {
        pxui::tap(shell.main->toolbarView()->aboutBtn());
        pxui::settle();
        AboutViewController *holder = shell.main->aboutViewController();
        // Gives null when the controller is missing or its view is not in a hierarchy, so a test's
        // ASSERT_TRUE stops there instead of checking a panel that is not on screen.
        return holder && holder->view()->superview() ? holder->aboutView() : nullptr;
    }
    static bool closed(PXShellFixture &shell)
    {
        // Polls for up to 2000 ms until the controller's view has left its superview, so an
        // animated close still counts; it returns false if the panel is still attached by then.
        return pxui::runUntil([&] { return !shell.main->aboutViewController()->view()->superview(); }, 2000);
    }

    QObject observer;
    QList<bool> marks;
};

} // namespace

TEST_F(AboutPanelTest, VersionComparisonTable)
{
    const struct {
        const char *running;
        const char *newest;   // nullptr: none stored
        bool newer;
    } cases[] = {
        {"5.2.1", "5.10.0", true},        // 50201 < 51000
        {"5.2.1", "5.2", false},          // fewer than three parts
        {"5.2.1", nullptr, false},
        {"5.2.1.1", "5.2.1.2", false},    // a fourth part is ignored
        {"5.2.1", "5.2.1", false},
        {"5.2", "5.2.1", false},
        {"5.2.1", "5.2.2beta", true},     // leading digits of a part
        {"3.4.5", "3.4.4", false},
    };
    // A null newest becomes a null QString, the same as having no stored value; the streamed text
    // names the failing pair, for example "5.2.1 (none)".
    for (const auto &c : cases)
        EXPECT_EQ(PXPadAboutView::checkNewClientVersion(QString::fromLatin1(c.running),
                                                        c.newest ? QString::fromLatin1(c.newest) : QString()),
                  c.newer)
            << c.running << " " << (c.newest ? c.newest : "(none)");
}

TEST_F(AboutPanelTest, NewerVersionFromTheServerOffersTheUpgrade)
{
    // The running version read by the panel's title, so the label below reads V5.2.1.
    defaults()->setObject(QStringLiteral("5.2.1"), QStringLiteral("client_version"));
    // The faked get_timestamp answer carries version 5.10.0 and a two-line update text; the launch
    // handling below must store that version under new_client_version.
    server->armFault(MallFault::answer(QStringLiteral("get_timestamp"),
                                       R"({"errorCode":0,"errorMsg":"","version":"5.10.0","updateMsg":"新增书架同步\n修复若干问题","timestamp":"1800000000"})"));
    PXShellFixture shell;
    // The launch's version check, as the application runs it.
    PXModelPtr stamp;
    auto service = std::make_shared<PXTimestampService>(&observer, [&](const PXModelPtr &m) { stamp = m; });
    service->getTimestampForLauch();
    ASSERT_TRUE(pxui::runUntil([&] { return stamp != nullptr; }, 8000));
    service->releaseService();
    // Hands the model to the same handler the launch uses; any alerts it raises are closed, at
    // most four, so none covers the panel opened next.
    AppDelegate::sharedDelegate()->timeStampDidLoad(stamp);
    for (int i = 0; i < 4 && PXAlertView::currentAlert(); ++i)
        PXAlertView::currentAlert()->closeAlert();
    pxui::settle();
    ASSERT_EQ(defaults()->stringForKey(QStringLiteral("new_client_version")), QStringLiteral("5.10.0"));

    // Cleared here so the only marks compared are the ones posted when the panel opens.
    marks.clear();
    PXPadAboutView *about = openAbout(shell);
    ASSERT_TRUE(about);
    // Exactly one true mark: opening the panel told the tool bar that a newer version exists.
    EXPECT_EQ(marks, QList<bool>{true});
    EXPECT_EQ(about->versionLabel()->text(), QStringLiteral("朗阅网IPAD版 V5.2.1"));
    ASSERT_TRUE(about->messageLabel());
    EXPECT_EQ(about->messageLabel()->text(), QStringLiteral("新增书架同步\n修复若干问题"));
    EXPECT_EQ(about->messageLabel()->frame().top(), 395);
    ASSERT_TRUE(about->upgradeButton());
    EXPECT_EQ(about->upgradeButton()->currentTitle(), QStringLiteral("我要升级到V5.10.0"));
    // The button sits 30 below the message text; with the message starting at 395, its top is that
    // text's bottom plus 30, width 500 at x 45.
    EXPECT_EQ(about->upgradeButton()->frame(), QRectF(45, about->messageLabel()->frame().bottom() + 30, 500, 40));
    EXPECT_FALSE(about->upToDateLabel());
    EXPECT_EQ(about->hotlineLabel()->frame().top(), about->upgradeButton()->frame().bottom() + 25 + 20 + 10);
    EXPECT_TRUE(about->serviceLabel()->text().contains(QStringLiteral("（此地址不接收汇款）")));
    EXPECT_EQ(about->serviceLabel()->text().count(QStringLiteral("\r\n\r\n")), 3);
    // The sheet slides in, so its width is polled until it reaches kSheetWidth before the dimming
    // and the snapshot are checked.
    ASSERT_TRUE(pxui::runUntil([&] { return about->scrollview()->frame().width() == PXPadAboutView::kSheetWidth; }, 2000));
    EXPECT_DOUBLE_EQ(about->backView()->alpha(), PXPadAboutView::kDimAlpha);
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("about_panel_upgrade"));

    QList<QUrl> opened;
    // The hook records each URL the app asks to open and answers true; it is reset right after the
    // tap so the lambda, which holds a reference to this local list, is not called later.
    UIApplication::sharedApplication()->setOpenURLHook([&](const QUrl &url) { opened.append(url); return true; });
    // Cleared so that finding the code pair afterwards shows the upgrade tap itself logged it.
    UserOperateLog::ClearData();
    ASSERT_TRUE(pxui::tap(about->upgradeButton()));
    UIApplication::sharedApplication()->setOpenURLHook({});
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(UserOperateLog::GetLogData().contains(QStringLiteral("[9020][9029]")));

    // A tap on the dimmed area right of the sheet closes the panel.
    pxui::tapAt(shell.window.get(), QPointF(74 + 800, 400));
    EXPECT_TRUE(closed(shell));
}

TEST_F(AboutPanelTest, CurrentVersionAndSwipes)
{
    defaults()->setObject(QStringLiteral("5.2.1"), QStringLiteral("client_version"));
    // A newest version of only two parts never counts as newer, as in the table, so the panel
    // takes its up-to-date form and posts a false mark.
    defaults()->setObject(QStringLiteral("5.2"), QStringLiteral("new_client_version"));
    PXShellFixture shell;
    marks.clear();
    PXPadAboutView *about = openAbout(shell);
    ASSERT_TRUE(about);
    EXPECT_EQ(marks, QList<bool>{false});
    ASSERT_TRUE(about->upToDateLabel());
    EXPECT_EQ(about->upToDateLabel()->text(), PXPadAboutView::kUpToDateText);
    EXPECT_EQ(about->upToDateLabel()->frame(), QRectF(45, 405, 300, 25));
    EXPECT_FALSE(about->upgradeButton());
    // The hotline caption sits 25 below y + 70.
    EXPECT_EQ(about->hotlineLabel()->frame().top(), 385 + 70 + 25 + 20 + 10);
    ASSERT_TRUE(pxui::runUntil([&] { return about->scrollview()->frame().width() == PXPadAboutView::kSheetWidth; }, 2000));
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("about_panel_current"));

    // A right swipe does nothing; a left swipe closes.
    const QPointF mid(74 + 300, 500);
    // A 200 px drag to the right from the middle of the sheet; the wait lets any animation finish
    // before checking that the panel is still attached and open.
    pxui::drag(shell.window.get(), mid, mid + QPointF(200, 0), 8, 10);
    pxui::runFor(400);
    EXPECT_TRUE(shell.main->aboutViewController()->view()->superview());
    EXPECT_TRUE(about->isOpen());
    // The left drag runs 400 px, from where the right drag ended back past the start point.
    pxui::drag(shell.window.get(), mid + QPointF(200, 0), mid - QPointF(200, 0), 8, 10);
    EXPECT_TRUE(closed(shell));

    // Opened again, it slides in again.
    about = openAbout(shell);
    ASSERT_TRUE(about);
    // Reopened after a swipe close, the panel reports open again and its sheet grows back to full
    // width, so the close left no state behind.
    EXPECT_TRUE(about->isOpen());
    ASSERT_TRUE(pxui::runUntil([&] { return about->scrollview()->frame().width() == PXPadAboutView::kSheetWidth; }, 2000));
}
