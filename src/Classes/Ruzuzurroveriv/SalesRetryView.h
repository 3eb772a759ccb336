#pragma once

#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "platform/uikit/UIImage.h"

#include <QObject>

// The promotion grids' answer to a first page that failed: instead of a white page, a note
// over the grid with a button that asks again (the grid's own footer needs content to scroll).
// The screen closes it with PXEmptyView::closeFromView when a good answer arrives.
inline void showSalesRetryView(UIView *grid, QObject *target, PXEmptyView::Action retry)
{
    if (!grid)
        return;
    PXEmptyView::showFromView(grid, UIImage::imageNamed(QStringLiteral("NeedRefresh.png")),
                              QStringLiteral("加载失败，请稍后重试"), target, QStringLiteral("重新加载"),
                              [grid = QPointer<UIView>(grid), retry] {
                                  if (grid)
                                      PXEmptyView::closeFromView(grid);
                                  retry();
                              });
}
