#pragma once

#include "Classes/Shopstore/TilesViewCell.h"
#include "platform/uikit/UIScrollView.h"
#include "support/PXUITestHarness.h"

// The product tiles of a shop grid that show in its scroll view's visible area.
inline int shopTilesInSight(UIScrollView *grid)
{
    int n = 0;
    for (TilesViewCell *tile : pxui::findAll<TilesViewCell>(grid))
        n += !tile->isHidden() && tile->frame().intersects(grid->bounds()) ? 1 : 0;
    return n;
}
