#include "platform/uikit/UIPageControl.h"

#include <QPainter>

UIPageControl::UIPageControl(const QRectF &frame) : UIControl(frame) {}

void UIPageControl::setNumberOfPages(int n)
{
    pages_ = std::max(0, n);
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
    displayed_ = current_;
    update();
}

void UIPageControl::setCurrentPage(int p)
{
    current_ = std::clamp(p, 0, std::max(0, pages_ - 1));
    displayed_ = current_;
    update();
}

void UIPageControl::setHidesForSinglePage(bool h)
{
    hidesForSingle_ = h;
    update();
}

void UIPageControl::updateCurrentPageDisplay()
{
    displayed_ = current_;
    update();
}

bool UIPageControl::isDisplayHidden() const { return pages_ == 0 || (hidesForSingle_ && pages_ == 1); }

QSizeF UIPageControl::sizeForNumberOfPages(int n) const
{
    if (n <= 0)
        return QSizeF(0, 36);
    return QSizeF(n * kDotSize + (n - 1) * kDotSpacing, 36);
}

QPointF UIPageControl::dotCenter(int page) const
{
    const QRectF b = bounds();
    const double w = sizeForNumberOfPages(pages_).width();
    const double x0 = b.center().x() - w / 2 + kDotSize / 2;
    return QPointF(x0 + page * (kDotSize + kDotSpacing), b.center().y());
}

void UIPageControl::endTrackingWithTouch(UITouch *touch, UIEvent *event)
{
    const QPointF p = touch->locationInView(this);
    if (!bounds().contains(p) || pages_ <= 1)
        return;
    const int next = p.x() < bounds().center().x() ? current_ - 1 : current_ + 1;
    if (next < 0 || next >= pages_)
        return;
    current_ = next;
    if (!defers_)
        displayed_ = current_;
    update();
    sendActionsForControlEvents(UIControlEventValueChanged, event);
}

void UIPageControl::paintContent(QPainter *p)
{
    if (isDisplayHidden())
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    const QPointF shift = presentation().bounds.topLeft() - bounds().topLeft();
    for (int i = 0; i < pages_; ++i) {
        p->setBrush(i == displayed_ ? currentDot_ : dot_);
        const QPointF c = dotCenter(i) + shift;
        p->drawEllipse(c, kDotSize / 2, kDotSize / 2);
    }
    p->restore();
}
