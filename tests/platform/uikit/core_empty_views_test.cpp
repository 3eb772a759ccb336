#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"
#include "platform/foundation/PXClock.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A picture of stripes and a ramp behind the views under test: a pixel left stale or drawn a
// pixel off shows against it.
UIImage emptyViewsBackdropPicture()
{
    QImage img(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, ((x + y) % 20) < 10 ? 40 : 200));
    return UIImage(img);
}

// A view of a subclass that paints by itself, without background or layer.
class EmptyViewsDotView : public UIView
{
public:
    using UIView::UIView;

protected:
    void paintContent(QPainter *p) override { p->fillRect(QRectF(4, 4, 10, 10), QColor(20, 160, 60)); }
};

// A window with a striped picture, and over it a plain container (at a fractional place, with
// a small red subview), a plain scroll view that does not clip with a subview, a view that
// paints by itself, and a plain view without subviews (where a ring-only mark would draw), none
// of them with a background.
struct EmptyViewsScene {
    std::unique_ptr<UIWindow> window = pxui::makeWindow();
    UIImageView *backdrop = new UIImageView(QRectF(40, 60, 800, 600));
    UIView *container = new UIView(QRectF(120.5, 140.25, 300, 160));
    UIView *inContainer = new UIView(QRectF(20, 20, 40, 30));
    UIScrollView *scroller = new UIScrollView(QRectF(500.25, 200, 200, 150));
    UIView *inScroller = new UIView(QRectF(30, 30, 50, 40));
    EmptyViewsDotView *dot = new EmptyViewsDotView(QRectF(460, 420, 30, 30));
    UIView *bare = new UIView(QRectF(620.5, 420.25, 40, 40));

    EmptyViewsScene()
    {
        backdrop->setImage(emptyViewsBackdropPicture());
        window->addSubview(backdrop);
        window->addSubview(container);
        inContainer->setBackgroundColor(Qt::red);
        container->addSubview(inContainer);
        // As a banner's page: a scroll view that does not clip.
        scroller->setClipsToBounds(false);
        window->addSubview(scroller);
        inScroller->setBackgroundColor(Qt::blue);
        scroller->addSubview(inScroller);
        window->addSubview(dot);
        window->addSubview(bare);
    }
};

// A ring as a radio mark draws it: a stroked circle on a shape sublayer of its own.
std::shared_ptr<CAShapeLayer> emptyViewsRing(const QRectF &bounds)
{
    auto ring = CAShapeLayer::layer();
    ring->setFrame(bounds);
    QPainterPath circle;
    circle.addEllipse(bounds.adjusted(3, 3, -3, -3));
    ring->setPath(circle);
    ring->setFillColor(QColor());
    ring->setStrokeColor(QColor(230, 30, 30));
    ring->setLineWidth(2);
    return ring;
}

bool emptyViewsMarked(const UIView *v) { return v->flags() & QGraphicsItem::ItemHasNoContents; }

// What the desktop window shows (its own pixels, as its repaints left them).
QImage emptyViewsShown(UIWindow *window)
{
    PXScreenView *sv = window->screenView();
    return sv->screen()->grabWindow(sv->window()->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

struct EmptyViewsStep {
    const char *name;
    std::function<void(EmptyViewsScene &)> change;
    bool containerMarked;   // whether the container draws nothing after the change
    bool bareMarked = true;  // whether the view without subviews draws nothing after it
};

// Each change below makes the container draw something or draw nothing again, one after the
// other on the same window.
const std::vector<EmptyViewsStep> &emptyViewsSteps()
{
    static const std::vector<EmptyViewsStep> steps = {
        {"as built", [](EmptyViewsScene &) {}, true},
        {"background colour", [](EmptyViewsScene &s) { s.container->setBackgroundColor(QColor(30, 60, 200)); }, false},
        {"clear background", [](EmptyViewsScene &s) { s.container->setBackgroundColor(QColor(0, 0, 0, 0)); }, true},
        {"border",
         [](EmptyViewsScene &s) {
             s.container->layer()->setBorderWidth(3);
             s.container->layer()->setBorderColor(QColor(250, 200, 0));
         },
         false},
        {"transparent border", [](EmptyViewsScene &s) { s.container->layer()->setBorderColor(QColor(0, 0, 0, 0)); }, true},
        {"no border", [](EmptyViewsScene &s) { s.container->layer()->setBorderWidth(0); }, true},
        {"rounded corners alone", [](EmptyViewsScene &s) { s.container->layer()->setCornerRadius(14); }, true},
        {"rounded background", [](EmptyViewsScene &s) { s.container->setBackgroundColor(QColor(0, 150, 120)); }, false},
        {"background removed", [](EmptyViewsScene &s) { s.container->setBackgroundColor(QColor()); }, true},
        {"shadow",
         [](EmptyViewsScene &s) {
             s.container->layer()->setShadowColor(Qt::black);
             s.container->layer()->setShadowRadius(6);
             s.container->layer()->setShadowOffset(QSizeF(5, 8));
             s.container->layer()->setShadowOpacity(0.7);
         },
         false},
        {"shadow gone", [](EmptyViewsScene &s) { s.container->layer()->setShadowOpacity(0); }, true},
        {"layer contents",
         [](EmptyViewsScene &s) {
             QPixmap contents(20, 10);
             contents.fill(QColor(200, 40, 160));
             s.container->layer()->setContents(contents);
         },
         false},
        {"no layer contents", [](EmptyViewsScene &s) { s.container->layer()->setContents(QPixmap()); }, true},
        {"gradient sublayer",
         [](EmptyViewsScene &s) {
             auto gradient = std::make_shared<CAGradientLayer>();
             gradient->setFrame(QRectF(10, 90, 200, 50));
             gradient->setColors({QColor(255, 255, 255), QColor(0, 0, 0)});
             s.container->layer()->addSublayer(gradient);
         },
         true},   // added over the container's subviews: an item of its own draws it
        {"sublayer removed", [](EmptyViewsScene &s) { s.container->layer()->sublayers().front()->removeFromSuperlayer(); }, true},
        // With no subview to go over, the sublayer is drawn with the view's own content.
        {"ring sublayer on a view without subviews",
         [](EmptyViewsScene &s) { s.bare->layer()->addSublayer(emptyViewsRing(s.bare->bounds())); }, true, false},
        {"subview added over the ring",
         [](EmptyViewsScene &s) {
             auto *over = new UIView(QRectF(14, 14, 12, 12));
             over->setBackgroundColor(QColor(20, 200, 80));
             s.bare->addSubview(over);
         },
         true, false},
        {"ring sublayer removed", [](EmptyViewsScene &s) { s.bare->layer()->sublayers().front()->removeFromSuperlayer(); }, true,
         true},
        {"clips its subviews",
         [](EmptyViewsScene &s) {
             s.container->setClipsToBounds(true);
             s.inContainer->setFrame(QRectF(-15, 20, 40, 30));
         },
         false},
        {"stops clipping", [](EmptyViewsScene &s) { s.container->setClipsToBounds(false); }, true},
        {"half transparent with a background",
         [](EmptyViewsScene &s) {
             s.container->setAlpha(0.5);
             s.container->setBackgroundColor(QColor(250, 250, 250));
         },
         false},
        {"moved and cleared at once",
         [](EmptyViewsScene &s) {
             s.container->setFrame(QRectF(180.75, 330.5, 300, 160));
             s.container->setBackgroundColor(QColor());
         },
         true},
        {"background pattern",
         [](EmptyViewsScene &s) {
             QPixmap tile(6, 6);
             tile.fill(QColor(90, 20, 20));
             s.container->setBackgroundPattern(tile);
         },
         false},
        {"pattern replaced by no colour", [](EmptyViewsScene &s) { s.container->setBackgroundColor(QColor()); }, true},
        {"background fading in",
         [](EmptyViewsScene &s) {
             s.container->setAlpha(1);
             UIView::animate(0.15, [&s] { s.container->setBackgroundColor(QColor(255, 255, 255)); });
         },
         false},
        {"background fading out",
         [](EmptyViewsScene &s) { UIView::animate(0.15, [&s] { s.container->setBackgroundColor(QColor(255, 255, 255, 0)); }); },
         true},
        {"scroll view coloured and scrolled",
         [](EmptyViewsScene &s) {
             s.scroller->setBackgroundColor(QColor(240, 230, 0));
             s.scroller->setContentSize(QSizeF(400, 300));
             s.scroller->setContentOffset(QPointF(12.5, 7.25));
         },
         true},
        {"scroll view moved with its content", [](EmptyViewsScene &s) { s.scroller->setContentOffset(QPointF(40.5, 0)); }, true},
        {"scroll view cleared", [](EmptyViewsScene &s) { s.scroller->setBackgroundColor(QColor()); }, true},
    };
    return steps;
}

class CoreEmptyViewsTest : public ::testing::Test
{
protected:
    // The window's status bar shows the clock: a minute turning between two grabs would differ.
    void SetUp() override { PXClock::setFixed(PXClock::nowMSecs()); }
    void TearDown() override
    {
        UIView::setEmptyViewsMarked(true);
        PXClock::useSystemClock();
    }
};

// Through every change that makes a view that drew nothing draw something, and the reverse, the
// window shows the same pixels whether such views are marked for Qt or never are, and what its
// repaints left equals a fresh drawing of the whole window (nothing stale where a view stopped
// drawing). Views that draw nothing are marked; one that clips, one that draws, and one of a
// subclass that paints by itself are not.
TEST_F(CoreEmptyViewsTest, MarkedViewsShowWhatUnmarkedViewsShow)
{
    std::vector<QImage> shownUnmarked;
    std::vector<QImage> shownMarked;
    for (const bool marking : {false, true}) {
        UIView::setEmptyViewsMarked(marking);
        EmptyViewsScene s;
        ASSERT_TRUE(pxui::settle());
        pxRunLoopFor(50);
        for (const EmptyViewsStep &step : emptyViewsSteps()) {
            SCOPED_TRACE(std::string(step.name) + (marking ? " (marked)" : " (never marked)"));
            step.change(s);
            ASSERT_TRUE(pxui::settle());
            pxRunLoopFor(50);
            const QImage shown = emptyViewsShown(s.window.get());
            const QImage drawn = s.window->screenView()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shown.size(), drawn.size());
            EXPECT_TRUE(shown == drawn);
            EXPECT_EQ(emptyViewsMarked(s.container), marking && step.containerMarked);
            EXPECT_EQ(emptyViewsMarked(s.bare), marking && step.bareMarked);
            EXPECT_FALSE(emptyViewsMarked(s.dot));
            EXPECT_FALSE(emptyViewsMarked(s.inContainer));
            (marking ? shownMarked : shownUnmarked).push_back(shown);
        }
    }
    ASSERT_EQ(shownMarked.size(), shownUnmarked.size());
    for (size_t i = 0; i < shownMarked.size(); ++i) {
        SCOPED_TRACE(emptyViewsSteps()[i].name);
        EXPECT_TRUE(shownMarked[i] == shownUnmarked[i]);
    }
}

// A view leaves the scene unmarked and is marked again where it goes; one that clips or keeps
// its subviews inside is not marked while it does.
TEST_F(CoreEmptyViewsTest, MarkFollowsTheSceneAndTheViewsWayOfDrawingItsSubviews)
{
    EmptyViewsScene s;
    ASSERT_TRUE(pxui::settle());
    EXPECT_TRUE(emptyViewsMarked(s.container));
    EXPECT_TRUE(emptyViewsMarked(s.scroller));
    s.container->setRetainedWhenDetached(true);
    s.container->removeFromSuperview();
    EXPECT_FALSE(emptyViewsMarked(s.container));
    s.scroller->addSubview(s.container);
    EXPECT_TRUE(emptyViewsMarked(s.container));
    s.container->setSubviewsKeptInside(true);
    EXPECT_FALSE(emptyViewsMarked(s.container));
    s.scroller->setFlag(QGraphicsItem::ItemContainsChildrenInShape, true);
    EXPECT_FALSE(emptyViewsMarked(s.scroller));
    s.scroller->setFlag(QGraphicsItem::ItemContainsChildrenInShape, false);
    EXPECT_TRUE(emptyViewsMarked(s.scroller));
}

} // namespace
