#pragma once

#include <QRectF>
#include <QSizeF>

class UIScrollView;
class UIView;

// The stretching-header arithmetic of the brand banners (the template page's CMSBrandView and
// the widget PXBrandView): a banner whose picture sits in a non-scrolling scroll view takes the
// picture's height at its own width, grows upwards from the bottom of its first frame, and keeps
// the picture anchored by `position` (0 its top edge at the top of the visible area, 1 the
// visible part centred, 2 its bottom, any other value where it is) as the page is pulled down.
// Free functions over the banner's three views; main thread.
namespace PXBrandStretch {

// The content offset y for a gap (visible height minus the picture's height): never positive.
double anchoredOffset(int position, double gap, double current);
// The picture's height at `width`; 0 for a picture without a size.
double pictureHeight(double width, const QSizeF &imageSize);
// No picture: the banner, the scroll view and the picture take `initRect`'s size again.
void reset(UIView *banner, UIScrollView *content, UIView *picture, const QRectF &initRect);
// A picture `height` high: the banner ends where its first frame ended (`initHeight`), the
// scroll view and the picture take the height, and the offset is anchored for the first frame.
void stretch(UIView *banner, UIScrollView *content, UIView *picture, double initHeight, double height, int position);
// Keeps the picture anchored while `visibleHeight` of the banner's place shows.
void anchor(UIScrollView *content, int position, double visibleHeight, double bannerHeight);

} // namespace PXBrandStretch
