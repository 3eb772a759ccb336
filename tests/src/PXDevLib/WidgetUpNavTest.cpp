// The stacked navigation container: presents with each deal method, the dimming beneath a
// present, dismisses, and requests made while an animation runs.

#include "PXDevLib/PXUILib/PXUpNavController/PXUpNavController.h"
#include "platform/uikit/UIView.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include <gtest/gtest.h>

namespace {

// Builds a child whose object name is the only label these tests compare; upNavNames reads the
// name back.
UIViewController *upNavChild(const QString &name)
{
    auto *c = new UIViewController;
    c->setObjectName(name);
    c->view()->setBackgroundColor(Qt::white);
    return c;
}

// Lists the stack bottom to top by name, so index 0 is the root and the last entry is the top,
// e.g. {"A", "B", "C"}.
QStringList upNavNames(const PXUpNavController &nav)
{
    QStringList names;
    for (UIViewController *c : nav.viewControllers())
        names << c->objectName();
    return names;
}

} // namespace

class WidgetUpNavTest : public PXTestCase
{
};

TEST_F(WidgetUpNavTest, DealMethodsTable)
{
    struct Case {
        const char *name;
        // Each entry is the deal argument of one present, in order; stack is the expected names
        // bottom to top after all of them.
        QList<qint32> deals; // one present per entry, over root A
        QStringList stack;
        QString root;
    };
    // Tracing {0, 1}: B with 0 gives A,B; C with 1 drops the one beneath it (B), giving A,C. With
    // {1, 1, 1} each present drops the previous top but A stays, ending A,D.
    const QList<Case> cases{
        {"method 1 with two: both stay", {1}, {"A", "B"}, "A"},
        {"method 1 with three: the one beneath goes", {0, 1}, {"A", "C"}, "A"},
        {"method 1 never drops the root", {1, 1, 1}, {"A", "D"}, "A"},
        {"method 2: the new top becomes the root", {2}, {"B"}, "B"},
        {"method 0 keeps all", {0, 0}, {"A", "B", "C"}, "A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto window = pxui::makeWindow();
        auto *nav = new PXUpNavController(upNavChild(QStringLiteral("A")), QRectF(0, 0, 600, 500), window.get());
        window->addSubview(nav->view());
        // Presented children are named B, C, D in turn, matching the letters in each case.
        char next = 'B';
        for (qint32 deal : c.deals) {
            nav->presentViewController(upNavChild(QString(QChar(next++))), deal);
            // Each present must finish before the next, since a request made while an animation
            // runs is ignored.
            ASSERT_TRUE(pxui::settle());
            EXPECT_FALSE(nav->actioning());
        }
        EXPECT_EQ(upNavNames(*nav), c.stack);
        EXPECT_EQ(nav->rootViewCtrlor()->objectName(), c.root);
        EXPECT_EQ(nav->visibleViewCtrlor()->objectName(), c.stack.last());
        // Once settled, every remaining child is back at full opacity and sits directly in the
        // container's view, so no dimming is left behind.
        for (UIViewController *v : nav->viewControllers()) {
            EXPECT_EQ(v->view()->alpha(), 1);
            EXPECT_EQ(v->view()->superview(), nav->view());
        }
    }
}

TEST_F(WidgetUpNavTest, DimsBeneathIgnoresRequestsWhileMovingAndDismisses)
{
    auto window = pxui::makeWindow();
    auto *nav = new PXUpNavController(upNavChild(QStringLiteral("A")), QRectF(0, 0, 600, 500), window.get());
    window->addSubview(nav->view());
    EXPECT_EQ(nav->rootViewCtrlor()->view()->frame(), QRectF(0, 0, 600, 500));
    nav->presentViewController(upNavChild(QStringLiteral("B")), 0);
    pxui::settle();
    UIViewController *a = nav->viewControllers()[0];
    UIViewController *b = nav->viewControllers()[1];
    // B has settled, so this present starts at once: the child directly beneath the incoming one
    // is half dimmed and everything lower is hidden.
    nav->presentViewController(upNavChild(QStringLiteral("C")), 0);
    EXPECT_TRUE(nav->actioning());
    EXPECT_EQ(a->view()->alpha(), 0);
    EXPECT_EQ(b->view()->alpha(), 0.5);
    // Requests while the present runs are ignored.
    pxui::runFor(200);
    // Both this dismiss and the following present arrive mid-animation and are dropped, so the
    // stack ends as A,B,C with no D.
    nav->dismissTopViewController();
    nav->presentViewController(upNavChild(QStringLiteral("D")), 0);
    pxui::settle();
    EXPECT_EQ(upNavNames(*nav), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(nav->viewControllers()[2]->view()->frame(), QRectF(0, 0, 600, 500));

    nav->dismissTopViewController();
    EXPECT_TRUE(nav->actioning());
    pxui::settle();
    EXPECT_EQ(upNavNames(*nav), (QStringList{"A", "B"}));
    nav->presentViewController(upNavChild(QStringLiteral("C")), 0);
    pxui::settle();
    nav->dismissToRootViewController();
    pxui::settle();
    EXPECT_EQ(upNavNames(*nav), QStringList{"A"});
    // With only the root left, a dismiss starts no animation and changes nothing.
    nav->dismissTopViewController();
    EXPECT_FALSE(nav->actioning());
    EXPECT_EQ(upNavNames(*nav), QStringList{"A"});

    // Children are laid out at the container's local origin with the new size: (10,20,300,200)
    // gives the root (0,0,300,200).
    nav->fixUpNavFrame(QRectF(10, 20, 300, 200));
    EXPECT_EQ(a->view()->frame(), QRectF(0, 0, 300, 200));
    // Offsets add to the container's origin: (10,20) plus (5,-10) gives (15,10); the animated move
    // of 100 lands at 115 once settled.
    nav->moveWithOffsetX(5, -10, false);
    EXPECT_EQ(nav->view()->frame(), QRectF(15, 10, 300, 200));
    nav->moveWithOffsetX(100, 0, true);
    pxui::settle();
    EXPECT_EQ(nav->view()->frame(), QRectF(115, 10, 300, 200));
}
