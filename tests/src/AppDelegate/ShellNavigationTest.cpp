#include "Classes/Main/PXSlideLayer.h"
#include "shell/PXShellFixture.h"
#include "support/PXTestSupport.h"

#include "platform/uikit/UIButton.h"

namespace {
class ShellNavigationTest : public PXTestCase
{
};
} // namespace

// Whatever screen appears, the tool bar's back button follows the depth of the shown stack,
// also for a screen in a panel, which no root stack reports.
TEST_F(ShellNavigationTest, AnyAppearanceRefreshesTheBackButtonAndPanelsCoverTheRootScreen)
{
    PXShellFixture shell;
    ASSERT_TRUE(shell.main && shell.main->toolbarView() && shell.main->homeNav());
    UIButton *back = shell.main->toolbarView()->backBtn();
    ASSERT_TRUE(back);

    shell.main->homeNav()->pushViewController(new UIViewController, false);
    pxui::settle();

    // Out of step on purpose; a panel's screen appearing puts it right again.
    shell.main->toolbarView()->setBackState(false);
    pxui::settle();
    ASSERT_DOUBLE_EQ(back->alpha(), 0.0);
    auto *panel = new UIViewController;
    panel->view()->setFrame(QRectF(0, 0, 500, 768));
    PXSlideLayer *layer = PXSlideLayer::sharedLayer();
    layer->callSlideLayerWithViewCtrlor(panel, 3);
    pxui::settle();
    EXPECT_DOUBLE_EQ(back->alpha(), 1.0);

    // The panel lives in the root screen's view, over its whole size.
    ASSERT_TRUE(layer->slipPage());
    EXPECT_EQ(layer->slipPage()->superview(), shell.main->view());
    EXPECT_EQ(layer->slipPage()->frame().size(), shell.main->view()->frame().size());
    layer->closeSlideLayer();
    EXPECT_TRUE(pxui::runUntil([&] { return !layer->isOpen(); }, 3000));
    pxui::settle();
}
