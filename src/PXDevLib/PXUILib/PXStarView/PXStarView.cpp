/*
 * Holds a rating and three star images. setStarPoint sizes the view to fit five stars separated by
 * flagWidth gaps, then asks for a redraw. drawRect turns the rating into slot kinds through
 * slotsForPoint, records them in drawn_, and draws each image along a row. Touches turn the
 * touch's x position into a whole rating from 1 to 5 and send value-changed only when the rating
 * differs. The highlighted and normal images must be set before setStarPoint, as starWithPoint
 * does.
 */
#include "PXDevLib/PXUILib/PXStarView/PXStarView.h"

#include <QPainter>

PXStarView::PXStarView(const QRectF &frame)
    : UIControl(frame)
{
    setBackgroundColor(clearColor());
    setUserInteractionEnabled(false);
}

PXStarView *PXStarView::starWithPoint(float point, const UIImage &highlighted, const UIImage &normal)
{
    return starWithPoint(point, highlighted, normal, UIImage());
}

PXStarView *PXStarView::starWithPoint(float point, const UIImage &highlighted, const UIImage &normal,
                                      const UIImage &half)
{
    auto *v = new PXStarView(QRectF());
    v->setHighlightedStar(highlighted);
    v->setNormalStar(normal);
    v->setHalfStar(half);
    v->setStarPoint(point);
    return v;
}

void PXStarView::setStarPoint(float point)
{
    // Without both images nothing changes, not even the stored rating.
    if (highlightedStar_.isNull() || normalStar_.isNull())
        return;
    const QSizeF s = highlightedStar_.size();
    QRectF f = frame();
    // Example: stars 20 wide with gaps of 4 give a width of 5 × 20 + 4 × 4 = 116.
    f.setWidth(5 * s.width() + 4 * flagWidth_);
    // An existing height is kept; only a zero height takes the star's height.
    if (f.height() == 0)
        f.setHeight(s.height());
    setFrame(f);
    starPoint_ = point;
    setNeedsDisplay();
}

void PXStarView::setTouchChangePoint(bool enabled)
{
    touchChangePoint_ = enabled;
    setUserInteractionEnabled(enabled);
}

QList<PXStarView::Slot> PXStarView::slotsForPoint(float point) const
{
    // Example: 3.3 gives three full stars and a half star at slot 3; 3.6 rounds up to four full
    // stars. Any rating below 1 still shows one full star because of the bound.
    int n = int(point);
    const float f = point - float(n);
    bool half = false;
    if (f > 0 && f < 0.5f)
        half = true;
    else if (f >= 0.5f)
        ++n;
    const int k = qBound(1, n, 5);
    QList<Slot> out;
    for (int i = 0; i < 5; ++i) {
        if (i < k)
            out << Slot::Full;
        else if (i == k && half && !halfStar_.isNull())
            out << Slot::Half;
        else
            out << Slot::Empty;
    }
    return out;
}

void PXStarView::drawRect(const QRectF &rect)
{
    // drawn_ is cleared first, so it stays empty when the images are missing.
    drawn_.clear();
    if (highlightedStar_.isNull() || normalStar_.isNull())
        return;
    const QSizeF s = highlightedStar_.size();
    drawn_ = slotsForPoint(starPoint_);
    QPainter *p = UIView::currentContext();
    if (!p)
        return;
    for (int i = 0; i < 5; ++i) {
        const UIImage &img = drawn_[i] == Slot::Full ? highlightedStar_
                             : drawn_[i] == Slot::Half ? halfStar_ : normalStar_;
        // Slot i starts at x = (gap + star width) × i and is centred vertically by the highlighted
        // star's height; each image is drawn at its own size.
        img.drawInRect(p, QRectF((flagWidth_ + s.width()) * i, (rect.height() - s.height()) * 0.5,
                                 img.size().width(), img.size().height()));
    }
}

void PXStarView::rateFromTouch(const UITouchSet &touches)
{
    if (touches.isEmpty())
        return;
    UITouch *t = touches.first();
    // Touches that land on other views are ignored, and a zero width would divide by zero.
    if (t->view() != this || bounds().width() <= 0)
        return;
    const double x = t->locationInView(this).x();
    // Example at width 116: x = 10 gives 1.13, so 1; x = 60 gives 3.29, so 3; x = 100 gives 5.01,
    // so 5.
    const int r = qBound(1, int(x / bounds().width() * 5 + 0.7), 5);
    // The old rating is compared before it is replaced, so a fractional rating such as 3.5 touched
    // to 3 counts as a change.
    const bool changed = float(r) != starPoint_;
    starPoint_ = float(r);
    setNeedsDisplay();
    if (changed)
        sendActionsForControlEvents(UIControlEventValueChanged);
}

void PXStarView::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(event);
    rateFromTouch(touches);
}

void PXStarView::touchesMoved(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(event);
    rateFromTouch(touches);
}
