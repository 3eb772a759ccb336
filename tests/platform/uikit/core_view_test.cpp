#include "support/PXUITestHarness.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

namespace {

// Records the touches a view receives; optionally does not pass them on.
class TouchView : public UIView
{
public:
    using UIView::UIView;
    QStringList *log = nullptr;
    QString name;
    int began = 0, ended = 0, cancelled = 0;
    void touchesBegan(const UITouchSet &t, UIEvent *e) override
    {
        ++began;
        if (log)
            log->append(name + ":began");
        Q_UNUSED(t);
        Q_UNUSED(e);
    }
    void touchesEnded(const UITouchSet &, UIEvent *) override
    {
        ++ended;
        if (log)
            log->append(name + ":ended");
    }
    void touchesCancelled(const UITouchSet &, UIEvent *) override { ++cancelled; }
};

// A view whose touch area is a circle inscribed in its bounds.
class RoundView : public TouchView
{
public:
    using TouchView::TouchView;
    bool pointInside(const QPointF &p, UIEvent *) const override
    {
        const QPointF d = p - bounds().center();
        const double r = bounds().width() / 2;
        return d.x() * d.x() + d.y() * d.y() <= r * r;
    }
};

// Sends every hit inside it to a chosen view (a larger touch target).
class ForwardingView : public TouchView
{
public:
    using TouchView::TouchView;
    UIView *target = nullptr;
    UIView *hitTest(const QPointF &p, UIEvent *e) override
    {
        UIView *hit = UIView::hitTest(p, e);
        return hit == this && target ? target : hit;
    }
};

class CoreViewTest : public ::testing::Test
{
protected:
    void SetUp() override { window = pxui::makeWindow(); }
    std::unique_ptr<UIWindow> window;
};

TEST_F(CoreViewTest, ViewWithTagFindsSelfFirstThenDepthFirstInSubviewOrder)
{
    auto *root = new UIView(QRectF(0, 0, 100, 100));
    root->setTag(7);
    auto *a = new UIView(QRectF(0, 0, 10, 10));
    auto *a1 = new UIView(QRectF(0, 0, 5, 5));
    auto *b = new UIView(QRectF(0, 0, 10, 10));
    a1->setTag(3);
    b->setTag(3);
    a->addSubview(a1);
    root->addSubview(a);
    root->addSubview(b);
    window->addSubview(root);
    EXPECT_EQ(root->viewWithTag(7), root);
    // a1 is deeper but comes first depth-first; b is a direct child but later.
    EXPECT_EQ(root->viewWithTag(3), a1);
    a1->setTag(0);
    EXPECT_EQ(root->viewWithTag(3), b);
    EXPECT_EQ(root->viewWithTag(99), nullptr);
    // Tag 0 matches the first untagged view: the root searches itself first.
    root->setTag(0);
    EXPECT_EQ(root->viewWithTag(0), root);
}

TEST_F(CoreViewTest, SubviewOrderOperations)
{
    auto *p = new UIView(QRectF(0, 0, 100, 100));
    QList<UIView *> v;
    for (int i = 0; i < 4; ++i) {
        v.append(new UIView(QRectF(0, 0, 10, 10)));
        v.last()->setTag(i);
    }
    // Tags in subview order; drawing order (z) must agree with it.
    auto tags = [&] {
        QList<int> t;
        double lastZ = -1e18;
        for (UIView *s : p->subviews()) {
            t.append(s->tag());
            if (s->zValue() <= lastZ)
                t.append(-1);
            lastZ = s->zValue();
        }
        return t;
    };
    p->addSubview(v[0]);
    p->addSubview(v[1]);
    p->insertSubview(v[2], 0);
    EXPECT_EQ(tags(), (QList<int>{2, 0, 1}));
    p->insertSubviewAbove(v[3], v[2]);
    EXPECT_EQ(tags(), (QList<int>{2, 3, 0, 1}));
    p->bringSubviewToFront(v[2]);
    EXPECT_EQ(tags(), (QList<int>{3, 0, 1, 2}));
    p->sendSubviewToBack(v[1]);
    EXPECT_EQ(tags(), (QList<int>{1, 3, 0, 2}));
    p->exchangeSubviewAtIndex(0, 3);
    EXPECT_EQ(tags(), (QList<int>{2, 3, 0, 1}));
    p->insertSubviewBelow(v[1], v[3]);
    EXPECT_EQ(tags(), (QList<int>{2, 1, 3, 0}));
    // Moving a view to another parent takes it out of the first.
    auto *q = new UIView(QRectF(0, 0, 10, 10));
    q->addSubview(v[3]);
    EXPECT_EQ(tags(), (QList<int>{2, 1, 0}));
    EXPECT_EQ(v[3]->superview(), q);
    // Later subviews stack above earlier ones.
    EXPECT_LT(p->subviews()[0]->zValue(), p->subviews()[2]->zValue());
    delete p;
    delete q;
}

TEST_F(CoreViewTest, RemovedViewIsDeletedUnlessKeptOrReAdded)
{
    auto *p = new UIView(QRectF(0, 0, 100, 100));
    window->addSubview(p);
    QPointer<UIView> dropped = new UIView(QRectF(0, 0, 10, 10));
    QPointer<UIView> moved = new UIView(QRectF(0, 0, 10, 10));
    QPointer<UIView> kept = new UIView(QRectF(0, 0, 10, 10));
    kept->setRetainedWhenDetached(true);
    p->addSubview(dropped);
    p->addSubview(moved);
    p->addSubview(kept);
    dropped->removeFromSuperview();
    moved->removeFromSuperview();
    kept->removeFromSuperview();
    window->addSubview(moved);
    EXPECT_TRUE(dropped);
    pxui::runFor(20);
    EXPECT_FALSE(dropped);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->superview(), window.get());
    ASSERT_TRUE(kept);
    EXPECT_EQ(p->subviews().size(), 0);
    delete kept.data();
}

TEST_F(CoreViewTest, FrameBoundsCenterAndTransformAroundCentre)
{
    UIView v(QRectF(10, 20, 100, 50));
    EXPECT_EQ(v.center(), QPointF(60, 45));
    EXPECT_EQ(v.bounds(), QRectF(0, 0, 100, 50));
    v.setTransform(QTransform::fromScale(2, 2));
    // Scaling keeps the centre; the frame grows around it.
    EXPECT_EQ(v.center(), QPointF(60, 45));
    EXPECT_EQ(v.frame(), QRectF(-40, -5, 200, 100));
    v.setTransform(QTransform());
    v.setBounds(QRectF(0, 0, 40, 40));
    EXPECT_EQ(v.frame(), QRectF(40, 25, 40, 40));
}

TEST_F(CoreViewTest, BoundsOriginShiftsSubviewsAndConversions)
{
    auto *scroll = new UIView(QRectF(100, 100, 200, 200));
    auto *child = new UIView(QRectF(50, 300, 20, 20));
    scroll->addSubview(child);
    window->addSubview(scroll);
    EXPECT_EQ(child->convertToWindow(QPointF(0, 0)), QPointF(150, 400));
    scroll->setBounds(QRectF(0, 250, 200, 200));
    EXPECT_EQ(child->convertToWindow(QPointF(0, 0)), QPointF(150, 150));
    EXPECT_EQ(scroll->convertPointFromView(QPointF(150, 150), nullptr), QPointF(50, 300));
    EXPECT_EQ(child->convertRectToView(child->bounds(), scroll), QRectF(50, 300, 20, 20));
    // A rotated view maps its corners around its centre.
    auto *rot = new UIView(QRectF(0, 0, 100, 20));
    window->addSubview(rot);
    rot->setTransform(QTransform().rotate(90));
    const QPointF p = rot->convertToWindow(QPointF(0, 0));
    EXPECT_NEAR(p.x(), 60, 1e-6);
    EXPECT_NEAR(p.y(), -40, 1e-6);
    // The drawn item is where the model says (no animation running).
    pxui::settle();
    EXPECT_EQ(child->mapToScene(QPointF(0, 0)), QPointF(150, 150));
}

struct AutoresizeCase {
    const char *name;
    unsigned mask;
    QRectF expected;   // child frame after the parent grows from 200x100 to 300x150
};

class CoreAutoresizeTest : public ::testing::TestWithParam<AutoresizeCase>
{
};

TEST_P(CoreAutoresizeTest, FollowsParentResize)
{
    const AutoresizeCase &c = GetParam();
    UIView parent(QRectF(0, 0, 200, 100));
    auto *child = new UIView(QRectF(20, 10, 100, 40));   // margins: left 20, right 80, top 10, bottom 50
    child->setAutoresizingMask(c.mask);
    parent.addSubview(child);
    parent.setFrame(QRectF(0, 0, 300, 150));
    const QRectF f = child->frame();
    EXPECT_NEAR(f.x(), c.expected.x(), 1e-9) << c.name;
    EXPECT_NEAR(f.y(), c.expected.y(), 1e-9) << c.name;
    EXPECT_NEAR(f.width(), c.expected.width(), 1e-9) << c.name;
    EXPECT_NEAR(f.height(), c.expected.height(), 1e-9) << c.name;
}

constexpr unsigned L = UIViewAutoresizingFlexibleLeftMargin, W = UIViewAutoresizingFlexibleWidth,
                   R = UIViewAutoresizingFlexibleRightMargin, T = UIViewAutoresizingFlexibleTopMargin,
                   H = UIViewAutoresizingFlexibleHeight, B = UIViewAutoresizingFlexibleBottomMargin;

INSTANTIATE_TEST_SUITE_P(
    Masks, CoreAutoresizeTest,
    ::testing::Values(
        AutoresizeCase{"none", 0, QRectF(20, 10, 100, 40)},
        AutoresizeCase{"width", W, QRectF(20, 10, 200, 40)},
        AutoresizeCase{"height", H, QRectF(20, 10, 100, 90)},
        AutoresizeCase{"left margin", L, QRectF(120, 10, 100, 40)},
        AutoresizeCase{"top margin", T, QRectF(20, 60, 100, 40)},
        AutoresizeCase{"right margin only", R, QRectF(20, 10, 100, 40)},
        // Flexible left and right share the change by their lengths 20 : 80.
        AutoresizeCase{"left+right", L | R, QRectF(40, 10, 100, 40)},
        // Left, width and right share 100 by 20 : 100 : 80.
        AutoresizeCase{"left+width+right", L | W | R, QRectF(30, 10, 150, 40)},
        // Width and right margin share by 100 : 80.
        AutoresizeCase{"width+right", W | R, QRectF(20, 10, 100 + 100.0 * 100 / 180, 40)},
        // Top and bottom share 50 by 10 : 50.
        AutoresizeCase{"top+bottom", T | B, QRectF(20, 10 + 50.0 * 10 / 60, 100, 40)},
        AutoresizeCase{"all", L | W | R | T | H | B, QRectF(30, 15, 150, 60)}),
    [](const ::testing::TestParamInfo<AutoresizeCase> &i) {
        std::string n = i.param.name;
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(CoreAutoresizeEdge, ZeroLengthFlexiblePartsShareEvenly)
{
    UIView parent(QRectF(0, 0, 100, 100));
    auto *child = new UIView(QRectF(0, 0, 100, 100));   // both horizontal margins are 0
    child->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
    parent.addSubview(child);
    parent.setFrame(QRectF(0, 0, 140, 100));
    EXPECT_EQ(child->frame(), QRectF(20, 0, 100, 100));
    // Turned off for the parent: nothing moves.
    parent.setAutoresizesSubviews(false);
    parent.setFrame(QRectF(0, 0, 200, 100));
    EXPECT_EQ(child->frame(), QRectF(20, 0, 100, 100));
}

TEST_F(CoreViewTest, TapsReachTopmostViewThroughOverlapsAndHitTestOverrides)
{
    QStringList log;
    auto make = [&](auto *v, const QString &name) {
        v->log = &log;
        v->name = name;
        return v;
    };
    auto *back = make(new TouchView(QRectF(0, 0, 400, 400)), "back");
    auto *front = make(new TouchView(QRectF(100, 100, 200, 200)), "front");
    auto *round = make(new RoundView(QRectF(300, 300, 100, 100)), "round");
    auto *hidden = make(new TouchView(QRectF(0, 0, 50, 50)), "hidden");
    auto *faint = make(new TouchView(QRectF(60, 0, 30, 30)), "faint");
    auto *inert = make(new TouchView(QRectF(0, 60, 30, 30)), "inert");
    auto *big = make(new ForwardingView(QRectF(500, 0, 200, 200)), "big");
    auto *small = make(new TouchView(QRectF(80, 80, 40, 40)), "small");
    window->addSubview(back);
    back->addSubview(front);
    back->addSubview(round);
    back->addSubview(hidden);
    back->addSubview(faint);
    back->addSubview(inert);
    window->addSubview(big);
    big->addSubview(small);
    big->target = small;
    hidden->setHidden(true);
    faint->setAlpha(0.005);
    inert->setUserInteractionEnabled(false);

    struct Case { QPointF at; QString who; };
    const QList<Case> cases = {
        {{150, 150}, "front"},   // the later sibling covers the earlier one
        {{50, 50}, "back"},      // outside front
        {{350, 350}, "round"},   // inside the circle
        {{302, 302}, "back"},    // inside round's bounds, outside its circle
        {{10, 10}, "back"},      // a hidden view is skipped
        {{70, 10}, "faint"},     // alpha 0.005 does not take touches ...
        {{10, 70}, "back"},      // ... and neither does a view with interaction off
        {{510, 10}, "small"},    // the override sends the whole area to the small child
    };
    faint->setAlpha(0.005);
    for (const Case &c : cases) {
        log.clear();
        pxui::tapAt(window.get(), c.at);
        const QString expectedWho = c.who == "faint" ? "back" : c.who;
        EXPECT_EQ(log, (QStringList{expectedWho + ":began", expectedWho + ":ended"})) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(CoreViewTest, ChildOutsideParentDrawsAndTakesTouchesUnlessParentClips)
{
    auto *parent = new TouchView(QRectF(100, 100, 100, 100));
    auto *child = new TouchView(QRectF(50, 0, 200, 80));   // sticks out to the right
    parent->addSubview(child);
    window->addSubview(parent);
    child->setBackgroundColor(QColor(255, 0, 0));
    pxui::tapAt(window.get(), QPointF(320, 140));
    EXPECT_EQ(child->began, 1);
    QImage shot = window->snapshotImage();
    EXPECT_EQ(shot.pixelColor(320, 140), QColor(255, 0, 0));

    parent->setClipsToBounds(true);
    pxui::tapAt(window.get(), QPointF(320, 140));
    EXPECT_EQ(child->began, 1);
    EXPECT_EQ(parent->began, 0);
    shot = window->snapshotImage();
    EXPECT_EQ(shot.pixelColor(320, 140), QColor(Qt::white));
    // The part inside the parent still shows and still takes touches.
    EXPECT_EQ(shot.pixelColor(190, 140), QColor(255, 0, 0));
    pxui::tapAt(window.get(), QPointF(190, 140));
    EXPECT_EQ(child->began, 2);

    // A layer made after the clip takes it over: turned off there, the child shows outside again.
    EXPECT_TRUE(parent->layer()->masksToBounds());
    parent->layer()->setMasksToBounds(false);
    EXPECT_FALSE(parent->clipsToBounds());
    EXPECT_EQ(window->snapshotImage().pixelColor(320, 140), QColor(255, 0, 0));
}

TEST_F(CoreViewTest, UnhandledTouchesGoUpTheResponderChain)
{
    auto *outer = new TouchView(QRectF(0, 0, 300, 300));
    auto *inner = new UIView(QRectF(10, 10, 100, 100));   // plain view: passes touches on
    outer->addSubview(inner);
    window->addSubview(outer);
    pxui::tapAt(window.get(), QPointF(50, 50));
    EXPECT_EQ(outer->began, 1);
    EXPECT_EQ(outer->ended, 1);
    EXPECT_EQ(inner->nextResponder(), outer);
}

class DrawCounter : public UIView
{
public:
    using UIView::UIView;
    int layouts = 0;
    void drawRect(const QRectF &) override
    {
        QPainter *p = currentContext();
        p->fillRect(bounds(), Qt::blue);
    }
    void layoutSubviews() override { ++layouts; }
};

TEST_F(CoreViewTest, DrawRectRunsOnceWhenShownAndOncePerSetNeedsDisplay)
{
    auto *v = new DrawCounter(QRectF(0, 0, 50, 50));
    EXPECT_EQ(v->drawCount(), 0);
    window->addSubview(v);
    EXPECT_EQ(v->drawCount(), 0);   // drawn on a later pass, not inside addSubview
    pxui::settle();
    EXPECT_EQ(v->drawCount(), 1);
    // Repaints reuse the recorded drawing.
    for (int i = 0; i < 3; ++i) {
        v->update();
        window->snapshotImage();
        pxui::runFor(5);
    }
    EXPECT_EQ(v->drawCount(), 1);
    v->setNeedsDisplay();
    v->setNeedsDisplay();
    pxui::settle();
    EXPECT_EQ(v->drawCount(), 2);
    EXPECT_EQ(window->snapshotImage().pixelColor(25, 25), QColor(Qt::blue));
    // setNeedsLayout coalesces into one layoutSubviews; layoutIfNeeded runs it now.
    const int before = v->layouts;
    v->setNeedsLayout();
    v->setNeedsLayout();
    v->layoutIfNeeded();
    EXPECT_EQ(v->layouts, before + 1);
    pxui::settle();
    EXPECT_EQ(v->layouts, before + 1);
}

// A view whose own pass (layout or display) destroys other views, then makes a new one, as
// a screen rebuilding its content does.
class Demolisher : public DrawCounter
{
public:
    using DrawCounter::DrawCounter;
    bool inDisplay = false;
    std::vector<UIView *> victims;
    DrawCounter *made = nullptr;
    void layoutSubviews() override
    {
        DrawCounter::layoutSubviews();
        if (!inDisplay)
            demolish();
    }
    void drawRect(const QRectF &rect) override
    {
        DrawCounter::drawRect(rect);
        if (inDisplay)
            demolish();
    }
    void demolish()
    {
        for (UIView *v : victims)
            delete v;
        victims.clear();
        if (!made) {
            made = new DrawCounter(QRectF(0, 0, 10, 10));   // often where a victim was
            addSubview(made);
        }
    }
};

TEST_F(CoreViewTest, PassesPassOverViewsAnotherPassDestroyedAndReachNewOnes)
{
    for (const bool inDisplay : {false, true}) {
        SCOPED_TRACE(inDisplay ? "destroyed by a display pass" : "destroyed by a layout pass");
        auto *demolisher = new Demolisher(QRectF(0, 0, 100, 100));
        demolisher->inDisplay = inDisplay;
        window->addSubview(demolisher);
        std::vector<DrawCounter *> queued;
        for (int i = 0; i < 3; ++i) {
            queued.push_back(new DrawCounter(QRectF(0, 0, 10, 10)));
            demolisher->addSubview(queued.back());
        }
        pxui::settle();
        // The victims wait in the same batches as the demolisher, after it.
        demolisher->setNeedsLayout();
        demolisher->setNeedsDisplay();
        for (DrawCounter *v : queued) {
            v->setNeedsLayout();
            v->setNeedsDisplay();
            demolisher->victims.push_back(v);
        }
        UIView::flushPendingPasses();
        EXPECT_TRUE(demolisher->victims.empty());
        ASSERT_NE(demolisher->made, nullptr);
        EXPECT_EQ(demolisher->made->drawCount(), 1);
        EXPECT_GE(demolisher->made->layouts, 1);
        EXPECT_EQ(demolisher->subviews(), QList<UIView *>{demolisher->made});
        delete demolisher;
    }
}

// Overrides that call the base drawRect first, as subclasses commonly do, and draw only
// once they have something to show.
class BaseCallingDrawer : public UIView
{
public:
    using UIView::UIView;
    QColor colour;   // invalid: nothing to draw yet
    void drawRect(const QRectF &rect) override
    {
        UIView::drawRect(rect);
        if (colour.isValid())
            currentContext()->fillRect(bounds(), colour);
    }
};

TEST_F(CoreViewTest, DrawRectThatCallsTheBaseStillDrawsAndRedraws)
{
    auto *v = new BaseCallingDrawer(QRectF(0, 0, 50, 50));
    window->addSubview(v);
    pxui::settle();
    EXPECT_NE(window->snapshotImage().pixelColor(25, 25), QColor(Qt::red));

    v->colour = Qt::red;   // first paint after an empty one
    v->setNeedsDisplay();
    pxui::settle();
    EXPECT_EQ(window->snapshotImage().pixelColor(25, 25), QColor(Qt::red));

    v->colour = Qt::green;
    v->setNeedsDisplay();
    pxui::settle();
    EXPECT_EQ(window->snapshotImage().pixelColor(25, 25), QColor(Qt::green));
}

class HookView : public UIView
{
public:
    using UIView::UIView;
    QStringList *log = nullptr;
    void willMoveToSuperview(UIView *s) override { log->append(s ? "willSuper" : "willSuper(null)"); }
    void didMoveToSuperview() override { log->append("didSuper"); }
    void willMoveToWindow(UIWindow *w) override { log->append(w ? "willWindow" : "willWindow(null)"); }
    void didMoveToWindow() override { log->append("didWindow"); }
};

TEST_F(CoreViewTest, MoveHooksInOrder)
{
    QStringList log;
    auto *v = new HookView(QRectF(0, 0, 10, 10));
    v->log = &log;
    auto *holder = new UIView(QRectF(0, 0, 10, 10));
    holder->addSubview(v);
    EXPECT_EQ(log, (QStringList{"willSuper", "didSuper"}));
    log.clear();
    window->addSubview(holder);
    EXPECT_EQ(log, (QStringList{"willWindow", "didWindow"}));
    EXPECT_EQ(v->window(), window.get());
    log.clear();
    v->removeFromSuperview();
    EXPECT_EQ(log, (QStringList{"willSuper(null)", "willWindow(null)", "didSuper", "didWindow"}));
    EXPECT_EQ(v->window(), nullptr);
}

TEST_F(CoreViewTest, LayerPropertiesDrawBorderCornersAndGradient)
{
    // Below the status bar's band, which the window's snapshot shows over its views.
    auto *v = new UIView(QRectF(10, 30, 100, 100));
    v->setBackgroundColor(QColor(0, 255, 0));
    v->layer()->setBorderWidth(4);
    v->layer()->setBorderColor(QColor(0, 0, 255));
    v->layer()->setCornerRadius(20);
    auto grad = CAGradientLayer::layer();
    grad->setFrame(QRectF(30, 30, 40, 40));
    grad->setColors({QColor(255, 0, 0), QColor(255, 0, 0)});
    v->layer()->addSublayer(grad);
    window->addSubview(v);
    const QImage img = window->snapshotImage();
    EXPECT_EQ(img.pixelColor(12 + 50, 31), QColor(0, 0, 255));    // top border
    EXPECT_EQ(img.pixelColor(11, 31), QColor(Qt::white));         // rounded corner cut away
    EXPECT_EQ(img.pixelColor(10 + 50, 30 + 50), QColor(255, 0, 0)); // gradient sublayer
    EXPECT_EQ(img.pixelColor(10 + 20, 30 + 50), QColor(0, 255, 0)); // background
    grad->removeFromSuperlayer();
    EXPECT_TRUE(v->layer()->sublayers().empty());
}

} // namespace

namespace {

TEST(CoreTextLayerTest, DrawsPlainAndStyledTextInItsFrame)
{
    auto w = pxui::makeWindow();
    auto *v = new UIView(QRectF(0, 0, 300, 100));
    w->addSubview(v);
    auto text = CATextLayer::layer();
    text->setFrame(QRectF(10, 10, 200, 40));
    text->setFont(UIFont::boldSystemFontOfSize(30));
    text->setForegroundColor(QColor(255, 0, 0));
    text->setString("WWWWWWWWWWWWWWWWWWWW");
    text->setTruncationMode("end");
    v->layer()->addSublayer(text);
    auto redIn = [](const QImage &img, const QRect &r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                n += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        return n;
    };
    QImage img = w->snapshotImage();
    EXPECT_GT(redIn(img, QRect(10, 10, 200, 40)), 50);
    EXPECT_EQ(redIn(img, QRect(211, 0, 89, 100)), 0);   // cut at the layer's edge
    text->setAttributedString({PXTextRun{"ab", UIFont::systemFontOfSize(20), QColor(0, 0, 255), false, false},
                               PXTextRun{"CD", UIFont::boldSystemFontOfSize(20), QColor(255, 0, 0), true, false}});
    EXPECT_EQ(text->string(), "abCD");
    img = w->snapshotImage();
    EXPECT_GT(redIn(img, QRect(10, 10, 200, 40)), 10);
}

} // namespace

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <map>

namespace {

// Labels and pictures keep their drawing as one pixmap per paint device (the desktop window, a
// window snapshot). Whatever the order of changes and paints, each device shows the latest look.
struct CachedChangeCase
{
    const char *name;
    const char *steps;   // c: the view changes its look, w: the desktop window paints, s: a snapshot
};

class CachedViewChangeTest : public ::testing::TestWithParam<std::tuple<CachedChangeCase, bool>>
{
protected:
    // Look n of the view: a picture of its own colour, or a text of its own length.
    static UIImage picture(int look)
    {
        static const QColor colours[] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 160, 0), QColor(240, 200, 0)};
        QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
        img.fill(colours[look % 4]);
        return UIImage(img);
    }
    static QString text(int look) { return QStringLiteral("第%1版 ").arg(look) + QString(look + 1, QLatin1Char('B')); }
    static void setLook(UIView *v, bool isPicture, int look)
    {
        if (isPicture)
            static_cast<UIImageView *>(v)->setImage(picture(look));
        else
            static_cast<UILabel *>(v)->setText(text(look));
    }
    // A window holding one cached view in the given look.
    static UIView *addCachedView(UIWindow *w, bool isPicture, int look)
    {
        UIView *v = nullptr;
        if (isPicture) {
            v = new UIImageView(QRectF(10, 40, 40, 40));
        } else {
            auto *label = new UILabel(QRectF(10, 40, 200, 30));
            label->setFont(UIFont::systemFontOfSize(20));
            v = label;
        }
        setLook(v, isPicture, look);
        w->addSubview(v);
        return v;
    }
    // The part of each device's picture that holds the view (below the status bar's clock).
    static constexpr QRect kViewArea{0, 30, 300, 60};
    static QImage screenImage(UIWindow *w)
    {
        pxui::settle();   // the desktop window paints as the event loop runs
        return w->screenView()->grab().toImage().copy(kViewArea);
    }
    static QImage snapshot(UIWindow *w) { return w->snapshotImage().copy(kViewArea); }
    // What each device shows of a window made with the view in that look from the start.
    static std::pair<QImage, QImage> expected(bool isPicture, int look)
    {
        auto w = pxui::makeWindow();
        addCachedView(w.get(), isPicture, look);
        pxui::settle();
        return {screenImage(w.get()), snapshot(w.get())};
    }
};

TEST_P(CachedViewChangeTest, EveryPaintDeviceShowsTheLatestLook)
{
    const auto &[c, isPicture] = GetParam();
    auto window = pxui::makeWindow();
    UIView *v = addCachedView(window.get(), isPicture, 0);
    pxui::settle();
    int look = 0;
    std::map<int, std::pair<QImage, QImage>> looks;
    for (const char *step = c.steps; *step; ++step) {
        if (*step == 'c') {
            setLook(v, isPicture, ++look);
            continue;
        }
        if (!looks.count(look))
            looks[look] = expected(isPicture, look);
        const bool screen = *step == 'w';
        const QImage shown = screen ? screenImage(window.get()) : snapshot(window.get());
        EXPECT_TRUE(shown == (screen ? looks[look].first : looks[look].second))
            << (screen ? "desktop window" : "snapshot") << " at step " << (step - c.steps) << " of " << c.steps;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CachedViewChangeTest,
    ::testing::Combine(::testing::Values(CachedChangeCase{"WindowFirst", "wscws"}, CachedChangeCase{"SnapshotFirst", "wscsw"},
                                         // A change the window painted, then one only a later snapshot sees.
                                         CachedChangeCase{"WindowThenSnapshotChange", "wscwcsw"},
                                         // Snapshots between changes the window never painted.
                                         CachedChangeCase{"SnapshotsOnly", "swcscsw"},
                                         // Two changes with no paint between them.
                                         CachedChangeCase{"TwoChangesUnpainted", "wsccsw"},
                                         // Many window-only changes after one snapshot, then a snapshot.
                                         CachedChangeCase{"WindowRunThenSnapshot", "swcwcwcws"}),
                       ::testing::Bool()),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Picture" : "Label");
    });

} // namespace

#include <QGraphicsView>
#include <QPaintEvent>

namespace {

// A picture handed over from another thread is painted at once, with no update pass left queued;
// a view that keeps a drawing cache, or a picture of another size, takes the ordinary road.
struct ShowNowCase
{
    const char *name;
    bool cached;       // the view keeps a drawing cache (image views do for pictures with alpha)
    bool sameSize;     // the new picture is as large as the one shown
    bool paintedAtOnce;
};

class ShowImageNowTest : public ::testing::TestWithParam<ShowNowCase>
{
protected:
    // Counts the desktop window's paints that cover the view.
    struct PaintCounter : QObject {
        QRect area;
        int covering = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && static_cast<QPaintEvent *>(e)->region().contains(area))
                ++covering;
            return false;
        }
    };
    static UIImage filled(const QColor &colour, int side, bool withAlpha)
    {
        QImage img(side, side, withAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        img.fill(colour);
        if (withAlpha)
            img.setPixelColor(0, 0, Qt::transparent);   // a wholly opaque picture would drop its alpha
        return UIImage(img);
    }
};

TEST_P(ShowImageNowTest, PaintedAtOnceOnlyWhereNothingElseChanges)
{
    const ShowNowCase c = GetParam();
    auto window = pxui::makeWindow();
    auto *view = new UIImageView(QRectF(10, 40, 40, 40));
    if (!c.cached)
        view->setCacheMode(QGraphicsItem::NoCache);
    view->setImage(filled(Qt::red, 40, c.cached));
    window->addSubview(view);
    pxui::settle();
    QGraphicsView *screen = window->screenView();
    PaintCounter counter;
    counter.area = screen->mapFromScene(view->sceneBoundingRect()).boundingRect();
    screen->viewport()->installEventFilter(&counter);

    view->showImageNow(filled(Qt::blue, c.sameSize ? 40 : 20, c.cached));
    EXPECT_EQ(counter.covering, c.paintedAtOnce ? 1 : 0);
    pxui::settle();
    // Painted once either way: a picture shown at once leaves no second repaint queued.
    EXPECT_EQ(counter.covering, 1);
    const QImage shown = screen->viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(counter.area.center()), QColor(Qt::blue));
    screen->viewport()->removeEventFilter(&counter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowImageNowTest,
                         ::testing::Values(ShowNowCase{"UncachedSameSize", false, true, true},
                                           ShowNowCase{"Cached", true, true, false},
                                           ShowNowCase{"OtherSize", false, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
