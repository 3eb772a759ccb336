/*
 * Paints the view by repeating the stored picture over the dirty rectangle; without a painting
 * context or a picture it draws nothing.
 */
#include "PXDevLib/PXUILib/PXTiledBgView/PXTiledBgView.h"

#include <QPainter>

PXTiledBgView::PXTiledBgView(const UIImage &basicImage)
    : UIView(QRectF()), tiledImg_(basicImage)
{
}

void PXTiledBgView::drawRect(const QRectF &rect)
{
    QPainter *p = UIView::currentContext();
    if (!p || tiledImg_.isNull())
        return;
    p->drawTiledPixmap(rect, tiledImg_.pixmap());
}
