/*
 * Sizes a banner, its scroll view and its picture to a picture's height. It also picks the scroll
 * view's y offset so the picture stays anchored as the banner grows or is pulled down.
 */
#include "PXDevLib/PXUILib/PXBrandView/PXBrandStretch.h"

#include "platform/uikit/UIScrollView.h"

#include <algorithm>

namespace PXBrandStretch {

// With a 100-high first frame and a 160-high picture the gap is -60: position 0 gives -60, 1 gives
// -30 and 2 gives 0, and any other value keeps the current offset capped at 0; a positive gap, a
// picture shorter than the frame, becomes 0.
double anchoredOffset(int position, double gap, double current)
{
    switch (position) {
    case 0:
        return std::min(gap, 0.0);
    case 1:
        return std::min(gap / 2, 0.0);
    case 2:
        return 0;
    default:
        return std::min(current, 0.0);
    }
}

double pictureHeight(double width, const QSizeF &imageSize)
{
    if (imageSize.width() <= 0 || imageSize.height() <= 0)
        return 0;
    // Height is the width over the aspect ratio: a 320-wide view and a 640 by 400 picture give 320
    // / 1.6 = 200.
    return width / (imageSize.width() / imageSize.height());
}

void reset(UIView *banner, UIScrollView *content, UIView *picture, const QRectF &initRect)
{
    banner->setFrame(initRect);
    const QRectF area(0, 0, initRect.width(), initRect.height());
    content->setFrame(area);
    picture->setFrame(area);
    content->setContentSize(area.size());
    content->setContentOffset(QPointF(0, 0));
}

void stretch(UIView *banner, UIScrollView *content, UIView *picture, double initHeight, double height, int position)
{
    const QRectF f = banner->frame();
    banner->setFrame(QRectF(f.x(), initHeight - height, f.width(), height));
    const QRectF c = content->frame();
    content->setFrame(QRectF(c.x(), c.y(), c.width(), height));
    const QRectF p = picture->frame();
    picture->setFrame(QRectF(p.x(), p.y(), p.width(), height));
    content->setContentSize(QSizeF(content->contentSize().width(), height));
    const QPointF offset = content->contentOffset();
    content->setContentOffset(QPointF(offset.x(), anchoredOffset(position, initHeight - height, offset.y())));
}

void anchor(UIScrollView *content, int position, double visibleHeight, double bannerHeight)
{
    const QPointF offset = content->contentOffset();
    content->setContentOffset(QPointF(offset.x(), anchoredOffset(position, visibleHeight - bannerHeight, offset.y())));
}

} // namespace PXBrandStretch
