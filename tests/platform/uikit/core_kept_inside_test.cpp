#include "support/PXStillClock.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <QScreen>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A 400 x 300 container at (100, 100) of a window that keeps its subviews inside, with a plain
// subview, a clipping subview and a view inside each of those two.
struct KeptInsideScene {
    std::unique_ptr<UIWindow> window = pxui::makeWindow();
    UIView *container = new UIView(QRectF(100, 100, 400, 300));
    UIView *plain = new UIView(QRectF(10, 10, 100, 50));
    UIView *inPlain = new UIView(QRectF(5, 5, 20, 20));
    UIView *clipper = new UIView(QRectF(50, 100, 100, 100));
    UIView *inClipper = new UIView(QRectF(5, 5, 20, 20));

    KeptInsideScene()
    {
        window->addSubview(container);
        container->setBackgroundColor(Qt::white);
        for (UIView *v : {plain, inPlain, clipper, inClipper})
            v->setBackgroundColor(Qt::red);
        container->addSubview(plain);
        plain->addSubview(inPlain);
        clipper->setClipsToBounds(true);
        container->addSubview(clipper);
        clipper->addSubview(inClipper);
        container->setSubviewsKeptInside(true);
    }
};

// The promise holds while every subview draws inside the container, and one change that draws
// outside takes it back; what a clipping subview cuts away does not count.
TEST(CoreKeptInside, PromiseHoldsUntilASubviewDrawsOutside)
{
    struct Case {
        const char *name;
        std::function<void(KeptInsideScene &)> change;
        bool kept;
    };
    const Case cases[] = {
        {"subview moved inside", [](KeptInsideScene &s) { s.plain->setFrame(QRectF(200, 200, 100, 50)); }, true},
        {"container moved", [](KeptInsideScene &s) { s.container->setFrame(QRectF(300, 300, 400, 300)); }, true},
        {"view cut away by a clipping subview", [](KeptInsideScene &s) { s.inClipper->setFrame(QRectF(-500, 0, 50, 50)); }, true},
        {"subview moved outside", [](KeptInsideScene &s) { s.plain->setFrame(QRectF(350, 10, 100, 50)); }, false},
        {"subview grown past the edge", [](KeptInsideScene &s) { s.plain->setFrame(QRectF(10, 10, 500, 50)); }, false},
        {"subview turned past the edge", [](KeptInsideScene &s) { s.plain->setTransform(QTransform::fromScale(8, 1)); }, false},
        {"view of a plain subview moved outside", [](KeptInsideScene &s) { s.inPlain->setFrame(QRectF(-50, 0, 20, 20)); }, false},
        {"hidden subview added outside",
         [](KeptInsideScene &s) {
             auto *late = new UIView(QRectF(-30, 0, 20, 20));
             late->setHidden(true);
             s.container->addSubview(late);
         },
         false},
        {"shadow reaching outside",
         [](KeptInsideScene &s) {
             s.plain->layer()->setShadowOpacity(0.5);
             s.plain->layer()->setShadowRadius(10);
         },
         false},
        {"clipping subview stops clipping",
         [](KeptInsideScene &s) {
             s.inClipper->setFrame(QRectF(-500, 0, 50, 50));
             s.clipper->setClipsToBounds(false);
             s.inClipper->setFrame(QRectF(-501, 0, 50, 50));
         },
         false},
        {"container shrunk", [](KeptInsideScene &s) { s.container->setFrame(QRectF(100, 100, 50, 50)); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KeptInsideScene s;
        ASSERT_TRUE(s.container->subviewsKeptInside());
        ASSERT_TRUE(s.container->flags() & QGraphicsItem::ItemContainsChildrenInShape);
        c.change(s);
        EXPECT_EQ(s.container->subviewsKeptInside(), c.kept);
        EXPECT_EQ(bool(s.container->flags() & QGraphicsItem::ItemContainsChildrenInShape), c.kept);
        // Taken back for good: moving the subview back in does not restore it.
        s.plain->setFrame(QRectF(10, 10, 100, 50));
        EXPECT_EQ(s.container->subviewsKeptInside(), c.kept);
    }
}

// The window shows a subview moved across its container's edge where it now is: the part
// outside is repainted too (the desktop window's own pixels, not a fresh drawing).
TEST(CoreKeptInside, SubviewMovedAcrossTheEdgeIsRepaintedWhereItIs)
{
    const PXStillClock stillClock;   // the status bar's minute, drawn alike in both pictures
    KeptInsideScene s;
    PXScreenView *sv = s.window->screenView();
    ASSERT_TRUE(pxui::settle());
    pxRunLoopFor(50);
    s.plain->setFrame(QRectF(350, 10, 100, 50));
    pxRunLoopFor(50);
    const QImage shown = sv->screen()->grabWindow(sv->window()->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = sv->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_TRUE(shown == drawn);
    EXPECT_EQ(shown.pixelColor(sv->mapFromScene(QPointF(520, 130))), QColor(Qt::red));
}

} // namespace
