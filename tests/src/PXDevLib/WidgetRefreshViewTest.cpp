#include "PXDevLib/PXUILib/RefreshView/RefreshView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <string>

namespace {

class WidgetRefreshView : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        UIScrollView::setManualTicking(true);
        scroll = std::make_unique<UIScrollView>(QRectF(0, 0, 320, 480));
        scroll->setContentSize(QSizeF(320, 1000));
        control = new RefreshView();
        control->addTarget(&receiver, [this](UIControl *, UIEvent *) { ++fired; }, UIControlEventValueChanged);
        scroll->addSubview(control);
    }
    void TearDown() override
    {
        scroll.reset();
        UIScrollView::setManualTicking(false);
        PXTestCase::TearDown();
    }
    void runInsetAnimation()
    {
        for (int i = 0; i < 60; ++i)
            scroll->stepAnimation(1.0 / 60.0);
    }

    QObject receiver;
    std::unique_ptr<UIScrollView> scroll;
    RefreshView *control = nullptr;
    int fired = 0;
};

// The header's rings as a snapshot of the control shows them, at twice the point size.
struct RefreshRingShot {
    static constexpr double kScale = 2;
    QImage image;
    QPointF centre;   // the rings' centre, in points

    explicit RefreshRingShot(RefreshView *control)
        : image(control->snapshotImage(kScale)), centre(90, control->frame().height() - 17)
    {
    }
    // The darkest grey within a point of `angle` degrees round the ring (0 at the top, counting
    // anticlockwise as the pull ring fills).
    int darkestAt(double angle) const
    {
        const double a = qDegreesToRadians(angle);
        const QPointF p = (centre + QPointF(-6 * std::sin(a), -6 * std::cos(a))) * kScale;
        int darkest = 255;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                darkest = std::min(darkest, image.pixelColor(int(p.x()) + dx, int(p.y()) + dy).red());
        return darkest;
    }
    // Pixels of the ring box darker than the track ring: the pull or the loading ring.
    int ringPixels() const
    {
        int n = 0;
        const QRect box = QRectF((centre - QPointF(8, 8)) * kScale, QSizeF(16, 16) * kScale).toRect();
        for (int x = box.left(); x <= box.right(); ++x)
            for (int y = box.top(); y <= box.bottom(); ++y)
                n += image.pixelColor(x, y).red() < kRingGrey;
        return n;
    }
    QImage ringBox() const
    {
        return image.copy(QRectF((centre - QPointF(8, 8)) * kScale, QSizeF(16, 16) * kScale).toRect());
    }
    // Between the text colour (150) and the track ring (217) over the header's grey (242).
    static constexpr int kRingGrey = 200;
};

} // namespace

// The three rings are added after the status label, so they are drawn over it (the label has the
// header's own background): the track ring all round, the pull ring as far as the pull has gone,
// the loading ring while the refresh runs, turning.
TEST_F(WidgetRefreshView, TheRingsAreDrawnOverTheStatusText)
{
    scroll->touchDown();
    scroll->beginDragging();
    scroll->setContentOffset(QPointF(0, -50));
    RefreshRingShot pulling(control);
    EXPECT_LT(pulling.darkestAt(90), RefreshRingShot::kRingGrey) << "a quarter round: the pull ring";
    EXPECT_LT(pulling.darkestAt(200), RefreshRingShot::kRingGrey) << "past the bottom: the pull ring";
    EXPECT_GE(pulling.darkestAt(315), RefreshRingShot::kRingGrey) << "short of the end: the track ring alone";
    EXPECT_LT(pulling.darkestAt(315), 235) << "the track ring, over the text's background";
    scroll->setContentOffset(QPointF(0, -90));
    EXPECT_LT(RefreshRingShot(control).darkestAt(315), RefreshRingShot::kRingGrey) << "full from 85 points on";

    scroll->endDragging(QPointF(0, 0));
    runInsetAnimation();
    ASSERT_EQ(control->refreshState(), 2u);
    ASSERT_EQ(control->pullProgressLayer()->strokeEnd(), 0);
    const RefreshRingShot loading(control);
    EXPECT_GT(loading.ringPixels(), 40) << "the loading ring";
    pxui::runFor(300);
    EXPECT_NE(RefreshRingShot(control).ringBox(), loading.ringBox()) << "the loading ring turns";

    control->endRefreshing();
    EXPECT_EQ(RefreshRingShot(control).ringPixels(), 0) << "the track ring alone";
}

TEST_F(WidgetRefreshView, PlacedAboveContentWithRingsAndText)
{
    EXPECT_EQ(control->frame(), QRectF(0, -480, 320, 480));
    ASSERT_NE(control->statusLabel(), nullptr);
    EXPECT_EQ(control->statusLabel()->frame(), QRectF(0, 455, 320, 15));
    EXPECT_EQ(control->statusLabel()->text(), QStringLiteral("轻轻下拉刷新精彩..."));
    ASSERT_NE(control->pullProgressLayer(), nullptr);
    EXPECT_EQ(control->pullProgressLayer()->frame(), QRectF(84, 457, 12, 12));
    EXPECT_EQ(control->pullProgressLayer()->strokeEnd(), 0);
    EXPECT_TRUE(control->loadingLayer()->isHidden());
    EXPECT_EQ(control->backgroundColor(), QColor(242, 242, 242));
}

TEST_F(WidgetRefreshView, PullPastThresholdReleaseRefreshesAndEnds)
{
    scroll->touchDown();
    scroll->beginDragging();
    scroll->setContentOffset(QPointF(0, -50));
    EXPECT_NEAR(control->pullProgressLayer()->strokeEnd(), 50.0 / 85, 1e-9);
    scroll->setContentOffset(QPointF(0, -90));
    EXPECT_EQ(control->refreshState(), 1u);
    EXPECT_EQ(control->statusLabel()->text(), QStringLiteral("放手吧我要刷新啦..."));
    EXPECT_EQ(control->pullProgressLayer()->strokeEnd(), 1);
    scroll->setContentOffset(QPointF(0, -60));
    EXPECT_EQ(control->refreshState(), 0u);
    EXPECT_EQ(control->statusLabel()->text(), QStringLiteral("轻轻下拉刷新精彩..."));
    scroll->setContentOffset(QPointF(0, -80));
    EXPECT_EQ(control->refreshState(), 1u);

    scroll->endDragging(QPointF(0, 0));
    scroll->stepAnimation(1.0 / 60.0);  // the content starts back towards the edge
    EXPECT_TRUE(control->isLoading());
    EXPECT_EQ(control->refreshState(), 2u);
    EXPECT_EQ(control->statusLabel()->text(), QStringLiteral("玩儿命加载中..."));
    EXPECT_FALSE(control->loadingLayer()->isHidden());
    EXPECT_EQ(fired, 0);  // after the inset animation
    runInsetAnimation();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scroll->contentInset().top(), 70);
    scroll->advanceAllAnimations();

    // While refreshing the inset follows the offset.
    scroll->setContentOffset(QPointF(0, -30));
    EXPECT_EQ(scroll->contentInset().top(), 30);
    scroll->setContentOffset(QPointF(0, 10));
    EXPECT_EQ(scroll->contentInset().top(), 0);

    control->endRefreshing();
    EXPECT_FALSE(control->isLoading());
    EXPECT_EQ(control->refreshState(), 0u);
    EXPECT_TRUE(control->loadingLayer()->isHidden());
}

TEST_F(WidgetRefreshView, ReleaseBelowThresholdStartsNothing)
{
    scroll->touchDown();
    scroll->beginDragging();
    scroll->setContentOffset(QPointF(0, -60));
    scroll->endDragging(QPointF(0, 0));
    scroll->stepAnimation(1.0 / 60.0);
    EXPECT_FALSE(control->isLoading());
    runInsetAnimation();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(scroll->contentInset().top(), 0);
}

TEST_F(WidgetRefreshView, NoTargetsOrNoScrollViewSendsNothing)
{
    RefreshView lonely;
    lonely.beginRefreshing();
    EXPECT_FALSE(lonely.isLoading());  // no targets
    int sent = 0;
    lonely.addTarget(nullptr, [&](UIControl *, UIEvent *) { ++sent; }, UIControlEventValueChanged);
    lonely.beginRefreshing();
    EXPECT_TRUE(lonely.isLoading());
    EXPECT_EQ(sent, 0);
}

TEST_F(WidgetRefreshView, BottomControlFollowsContentAndStopsObservingWhenRemoved)
{
    auto *bottom = new RefreshView();
    bottom->setRefreshPosition(1);
    bottom->addTarget(&receiver, [](UIControl *, UIEvent *) {}, UIControlEventValueChanged);
    auto other = std::make_unique<UIScrollView>(QRectF(0, 0, 320, 480));
    other->setContentSize(QSizeF(320, 600));
    other->addSubview(bottom);
    EXPECT_EQ(bottom->frame(), QRectF(0, 600, 320, 460));
    EXPECT_EQ(bottom->observedScrollView(), other.get());
    bottom->beginRefreshing();
    other->setContentSize(QSizeF(320, 900));
    bottom->endRefreshing();
    EXPECT_EQ(bottom->frame().y(), 900);

    bottom->setRetainedWhenDetached(true);
    bottom->removeFromSuperview();
    EXPECT_EQ(bottom->observedScrollView(), nullptr);
    other->touchDown();
    other->beginDragging();
    other->setContentOffset(QPointF(0, 600));  // would arm a watching control
    EXPECT_EQ(bottom->refreshState(), 0u);
    // Moving again builds the parts once, not on top of the old ones.
    other->addSubview(bottom);
    int labels = 0;
    for (UIView *v : bottom->subviews())
        labels += dynamic_cast<UILabel *>(v) ? 1 : 0;
    EXPECT_EQ(labels, 1);
}

TEST_F(WidgetRefreshView, PictureStyleOnTabletUsesStick)
{
    auto *pictures = new RefreshView(1);
    scroll->addSubview(pictures);
    EXPECT_EQ(pictures->backgroundColor(), QColor(251, 229, 225));
    ASSERT_NE(pictures->imgStick(), nullptr);
    EXPECT_FALSE(pictures->imgStick()->image().isNull());
    EXPECT_EQ(pictures->statusLabel(), nullptr);
    EXPECT_TRUE(pictures->imgMonkeyGif()->isAnimating());
}

namespace {

// Rows for the header to sit over.
class RefreshRows : public UITableViewDataSource
{
public:
    int tableViewNumberOfRowsInSection(UITableView *, int) override { return 40; }
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *table, const NSIndexPath &) override
    {
        UITableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        return cell ? cell : new UITableViewCell(UITableViewCellStyle::Default, QStringLiteral("row"));
    }
};

// A table or a plain scroll view; and how long the main thread is kept busy right after the
// release, so that the scroll view's first frame comes that late (its clock takes at most 50 ms
// of it in one step).
struct RefreshPullCase {
    bool table;
    int busyAfterReleaseMs;
};

class WidgetRefreshViewPull : public ::testing::TestWithParam<RefreshPullCase>
{
protected:
    void SetUp() override { window = pxui::makeWindow(); }
    std::unique_ptr<UIWindow> window;
    RefreshRows rows;
};

} // namespace

// Pulled 90 points by a drag through the window and let go, on the platform's running clock: the
// content springs back to the header's 70 points and rests there, the header whole, until the
// refresh ends; then it closes to the top through the offsets between. A table and a plain
// scroll view alike, and with the first frame after the release on time or late: a late frame
// springs the content far back in one step, and the header must still come out whole.
TEST_P(WidgetRefreshViewPull, LetGoPastTheThresholdRestsWithTheHeaderWhole)
{
    UIScrollView *scroll = nullptr;
    if (GetParam().table) {
        auto *table = new UITableView(QRectF(0, 20, 600, 600));
        table->setDataSource(&rows);
        table->reloadData();
        scroll = table;
    } else {
        scroll = new UIScrollView(QRectF(0, 20, 600, 600));
        scroll->setContentSize(QSizeF(600, 2000));
    }
    window->addSubview(scroll);
    auto *header = new RefreshView();
    int fired = 0;
    header->addTarget(header, [&](UIControl *, UIEvent *) { ++fired; }, UIControlEventValueChanged);
    scroll->addSubview(header);

    const QPointF from(300, 200);
    pxui::press(window.get(), from);
    for (int i = 1; i <= 18; ++i) {
        pxui::runFor(10);
        pxui::move(window.get(), from + QPointF(0, 10 * i));
    }
    pxui::runFor(150);   // held still: no fling
    ASSERT_LT(scroll->contentOffset().y(), -80);
    pxui::release(window.get(), from + QPointF(0, 180));
    QThread::msleep(GetParam().busyAfterReleaseMs);
    ASSERT_TRUE(pxui::runUntil([&] { return fired == 1 && !scroll->isDecelerating(); }, 3000));
    EXPECT_EQ(header->refreshState(), 2u);
    EXPECT_EQ(scroll->contentInset().top(), 70);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), -70) << "the header's whole height out";
    pxui::runFor(400);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), -70) << "until the refresh ends";

    QList<double> closing;
    QObject::connect(scroll, &UIScrollView::contentOffsetChanged, scroll, [&](const QPointF &o) { closing << o.y(); });
    header->endRefreshing();
    ASSERT_TRUE(pxui::runUntil([&] { return scroll->contentOffset().y() == 0 && !scroll->isScrollAnimating(); }, 3000));
    EXPECT_EQ(scroll->contentInset().top(), 0);
    EXPECT_GT(std::count_if(closing.begin(), closing.end(), [](double y) { return y > -65 && y < -5; }), 2);
    EXPECT_EQ(fired, 1);
}

INSTANTIATE_TEST_SUITE_P(TableAndPlain, WidgetRefreshViewPull,
                         ::testing::Values(RefreshPullCase{true, 0}, RefreshPullCase{false, 0},
                                           RefreshPullCase{true, 60}, RefreshPullCase{false, 60}),
                         [](const ::testing::TestParamInfo<RefreshPullCase> &info) {
                             return std::string(info.param.table ? "Table" : "PlainScrollView")
                                    + (info.param.busyAfterReleaseMs ? "LateFirstFrame" : "");
                         });
