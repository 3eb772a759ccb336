#pragma once

// Parts the promotion screens (flash-kill, flash-price, clearance brands and products) share.

#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIViewController.h"

#include <QObject>
#include <QPointer>

// The screen's root view: white, the canvas's size, stretching in height.
inline UIView *salesPrepareRoot(UIViewController *screen)
{
    UIView *root = screen->view();
    root->setBackgroundColor(Qt::white);
    root->setFrame(QRectF(0, 0, PXUIUtils::canvasUseableWidth(), PXUIUtils::canvasUseableHeight()));
    root->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    return root;
}

// The red title-bar pattern "toptitle.jpg" as the bar's background.
inline void salesApplyTitlePattern(UIView *bar)
{
    const UIImage pattern = UIImage::imageNamed(QStringLiteral("toptitle.jpg"));
    if (!pattern.isNull())
        bar->setBackgroundPattern(pattern.pixmap());
}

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
