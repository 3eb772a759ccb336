/*
 * Paints the row's pressed look: the control's own content, then, in every state but normal, a
 * one-pixel grey picture stretched over the bounds.
 */
#include "Classes/ProductPage/ProductRowControl.h"

#include "Classes/ProductPage/ProductPageStyle.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"

namespace {
constexpr int kRowPressedGrey = 217;
} // namespace

ProductRowControl::ProductRowControl(const QRectF &frame) : UIControl(frame)
{
    setExclusiveTouch(true);
    setBackgroundColor(Qt::transparent);
}

void ProductRowControl::paintContent(QPainter *painter)
{
    UIControl::paintContent(painter);
    if (state() == UIControlStateNormal)
        return;
    // The grey picture is made on the first non-normal paint and reused afterwards.
    if (pressed_.isNull())
        pressed_ = imageWithColor(productGrey(kRowPressedGrey), QSizeF(1, 1));
    pressed_.drawInRect(painter, presentation().bounds);
}
