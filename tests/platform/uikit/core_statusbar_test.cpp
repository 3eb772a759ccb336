#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIStatusBar.h"
#include "platform/uikit/UIWindow.h"

#include <QImage>

namespace {

class StatusBarTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        app()->setStatusBarStyle(UIStatusBarStyle::LightContent);
        window = pxui::makeWindow();
        window->setBackgroundColor(Qt::black);
    }
    void TearDown() override
    {
        window.reset();
        app()->setStatusBarStyle(UIStatusBarStyle::Default);
        app()->setStatusBarHidden(false);
        app()->setNetworkActivityIndicatorVisible(false);
        PXClock::useSystemClock();
        PXTestCase::TearDown();
    }
    static UIApplication *app() { return UIApplication::sharedApplication(); }
    static void setNetwork(int code) { NSUserDefaults::standardUserDefaults()->setInteger(code, UIStatusBar::kNetworkStatusKey); }
    // Pixels of the band that differ from the window's black.
    int litPixelsInBand()
    {
        const QImage shot = window->snapshotImage();
        int lit = 0;
        for (int y = 0; y < int(UIStatusBar::kHeight); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (QColor(shot.pixel(x, y)).lightness() > 128)
                    ++lit;
        return lit;
    }
    std::unique_ptr<UIWindow> window;
};

} // namespace

// The band above the root screen is drawn: across the top 20 points, above every view of the
// window, white marks on the dark window in the light-content style; hiding the status bar
// leaves the band to the window.
TEST_F(StatusBarTest, KeyWindowDrawsTheBandAboveItsViews)
{
    UIStatusBar *bar = window->statusBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame(), QRectF(0, 0, window->bounds().width(), 20));
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->foregroundColor(), QColor(Qt::white));

    // A view reaching under the band is still covered by it, and a tap there reaches the view.
    auto *under = new UIButton(QRectF(0, 0, 1024, 60));
    under->setBackgroundColor(Qt::black);
    int taps = 0;
    under->addTarget(nullptr, [&](UIControl *, UIEvent *) { ++taps; }, UIControlEventTouchUpInside);
    window->addSubview(under);
    EXPECT_GT(litPixelsInBand(), 50) << "time, network and battery marks";
    pxui::tapAt(window.get(), QPointF(512, 10));
    EXPECT_EQ(taps, 1);

    app()->setStatusBarHidden(true);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(litPixelsInBand(), 0);
    app()->setStatusBarHidden(false);
    EXPECT_FALSE(bar->isHidden());

    app()->setStatusBarStyle(UIStatusBarStyle::Default);
    EXPECT_EQ(bar->foregroundColor(), QColor(Qt::black));
}

// The network state is the one the application records; the bar follows the monitor's reports.
TEST_F(StatusBarTest, NetworkStateComesFromTheRecordedPreference)
{
    UIStatusBar *bar = window->statusBar();
    ASSERT_TRUE(bar);
    struct Case {
        int recorded;
        UIStatusBar::NetworkState state;
        const char *text;
    };
    const Case cases[] = {{1, UIStatusBar::NetworkWiFi, "iPad"},
                          {2, UIStatusBar::NetworkCellular, "3G"},
                          {0, UIStatusBar::NetworkNone, "无服务"},
                          {7, UIStatusBar::NetworkNone, "无服务"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.recorded);
        setNetwork(c.recorded);
        EXPECT_EQ(bar->networkState(), c.state);
        EXPECT_EQ(bar->networkText(), QString::fromUtf8(c.text));
    }

    const int before = bar->refreshCount();
    PXReachability::shared()->setForcedStatus(PXReachability::NotReachable);
    PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWiFi);
    EXPECT_TRUE(pxRunLoopUntil([&] { return bar->refreshCount() > before; }));
    PXReachability::shared()->clearForcedStatus();

    // The network-activity mark is drawn on request.
    const int marks = litPixelsInBand();
    app()->setNetworkActivityIndicatorVisible(true);
    EXPECT_GT(litPixelsInBand(), marks);
}

// The time is PXClock's, in local time, and the bar redraws when the minute turns.
TEST_F(StatusBarTest, TimeIsTheClocksLocalMinute)
{
    const QDateTime local(QDate(2026, 12, 13), QTime(9, 5, 59, 900));
    PXClock::setFixed(local.toMSecsSinceEpoch());
    UIStatusBar bar(1024);
    EXPECT_EQ(bar.timeText(), QStringLiteral("09:05"));
    const int before = bar.refreshCount();
    EXPECT_TRUE(pxRunLoopUntil([&] { return bar.refreshCount() > before; })) << "a tick at the turn of the minute";
    PXClock::advance(100);
    EXPECT_EQ(bar.timeText(), QStringLiteral("09:06"));
}

// The band shows the time of the minute it is painted in, though the bar keeps its texts between
// refreshes: a paint after the clock passed the minute (before the tick's refresh) draws the new
// minute exactly as a bar that never showed the old one.
TEST_F(StatusBarTest, PaintedTimeFollowsTheClockBetweenRefreshes)
{
    const QDateTime local(QDate(2026, 12, 13), QTime(9, 5, 30));
    PXClock::setFixed(local.toMSecsSinceEpoch());
    const auto band = [](UIWindow *w) { return w->snapshotImage().copy(0, 0, int(w->bounds().width()), int(UIStatusBar::kHeight)); };
    const QImage at0905 = band(window.get());
    EXPECT_EQ(band(window.get()), at0905) << "a second paint from the kept texts";

    PXClock::advance(60 * 1000);
    window->statusBar()->update();
    const QImage at0906 = band(window.get());
    EXPECT_NE(at0906, at0905);
    window.reset();
    window = pxui::makeWindow();
    window->setBackgroundColor(Qt::black);
    EXPECT_EQ(band(window.get()), at0906) << "the same pixels as a bar that never showed 09:05";
}
