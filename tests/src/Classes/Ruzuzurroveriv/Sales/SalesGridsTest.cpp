// The press cover of the four promotion grids, each opened by its link in the shell against the
// local mall.

#include "PXDevLib/PXUILib/PXTilesView/PXTView.h"
#include "PXDevLib/PXUILib/PXTilesView/PXTilesView.h"
#include "SalesTestSupport.h"

// A tile held under the pointer shows the dark press cover on the flash-price list and the
// clearance brands, and none on the flash-kill list and the clearance products.
TEST_F(SalesTest, AHeldTileIsCoveredOnlyOnTheGridsThatCoverIt)
{
    const struct {
        const char *link;
        bool covered;
    } cases[] = {
        {"cms://page_id=4801", false},
        {"seckill://page_id=4901", true},
        {"outlets://cid=13", true},
        {"outlets_products://shop_id=7&active_id=51100&brand_id=1100", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        PXShellFixture shell;
        const UIViewController *earlier = shell.main->canvasVisibleViewController();
        PXUIUtils::actionForLinkURL(QString::fromLatin1(c.link));
        PXTView *tile = nullptr;
        ASSERT_TRUE(pxui::runUntil([&] {
            UIViewController *shown = shell.main->canvasVisibleViewController();
            PXTilesView *grid = shown && shown != earlier ? pxui::find<PXTilesView>(shown->view()) : nullptr;
            tile = grid && !grid->tiles().isEmpty() ? grid->tiles().first() : nullptr;
            return tile != nullptr;
        }, 8000));
        pxui::settle();
        QPointer<PXTView> held(tile);
        const QPointF p = pxui::centerOf(tile);
        pxui::press(shell.window.get(), p);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->viewWithTag(PXTView::kCoverTag) != nullptr, c.covered);
        // Let go, the tile opens what it shows; a cover it had goes with the touch.
        pxui::release(shell.window.get(), p);
        if (held) {
            EXPECT_FALSE(held->viewWithTag(PXTView::kCoverTag));
        }
    }
}
