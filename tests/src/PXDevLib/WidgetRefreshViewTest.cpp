#include "PXDevLib/PXUILib/RefreshView/RefreshView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

#include <gtest/gtest.h>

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

} // namespace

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
