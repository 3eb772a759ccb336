#include "platform/uikit/UIRefreshControl.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewOcclusion.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// Half the height of what the control draws around the middle of its band: the 16-point ring
// with its pen, and a line of its 12-point title.
constexpr double kRefreshDrawnHalfHeight = 16;
} // namespace

UIRefreshControl::UIRefreshControl(Position position) : UIControl(QRectF()), position_(position)
{
    setBackgroundColor(QColor(0, 0, 0, 0));
}

UIRefreshControl::~UIRefreshControl()
{
    QObject::disconnect(offsetConnection_);
    QObject::disconnect(sizeConnection_);
}

void UIRefreshControl::setTitles(const QString &pulling, const QString &release, const QString &refreshing)
{
    titles_[0] = pulling;
    titles_[1] = release;
    titles_[2] = refreshing;
    update();
}

QString UIRefreshControl::currentTitle() const
{
    return titles_[state_];
}

void UIRefreshControl::willMoveToSuperview(UIView *newSuperview)
{
    UIControl::willMoveToSuperview(newSuperview);
    QObject::disconnect(offsetConnection_);
    QObject::disconnect(sizeConnection_);
    if (scroll_ && insetAdded_ != 0) {
        UIEdgeInsets inset = scroll_->contentInset();
        if (position_ == Position::Top)
            inset.setTop(inset.top() - insetAdded_);
        else
            inset.setBottom(inset.bottom() - insetAdded_);
        scroll_->setContentInset(inset);
        insetAdded_ = 0;
    }
    scroll_ = nullptr;
}

void UIRefreshControl::didMoveToSuperview()
{
    UIControl::didMoveToSuperview();
    scroll_ = qobject_cast<UIScrollView *>(superview());
    if (!scroll_)
        return;
    offsetConnection_ = QObject::connect(scroll_, &UIScrollView::contentOffsetChanged, this, [this] { offsetChanged(); });
    sizeConnection_ = QObject::connect(scroll_, &UIScrollView::contentSizeChanged, this, [this] { place(); });
    place();
}

void UIRefreshControl::place()
{
    if (!scroll_)
        return;
    const double w = scroll_->bounds().width();
    const double h = scroll_->bounds().height();
    // A full screen height of control, so that a long pull never shows what is behind it.
    if (position_ == Position::Top)
        setFrame(QRectF(0, -h, w, h));
    else
        setFrame(QRectF(0, std::max(scroll_->contentSize().height(), h), w, h));
}

double UIRefreshControl::pulledDistance() const
{
    if (!scroll_)
        return 0;
    const QPointF o = scroll_->contentOffset();
    const UIEdgeInsets inset = scroll_->contentInset();
    if (position_ == Position::Top)
        return -(o.y() + inset.top() - insetAdded_);
    const double visibleBottom = o.y() + scroll_->bounds().height();
    const double contentBottom = std::max(scroll_->contentSize().height(), scroll_->bounds().height() - inset.top());
    return visibleBottom - contentBottom - (inset.bottom() - insetAdded_);
}

void UIRefreshControl::offsetChanged()
{
    if (!scroll_ || isHidden())
        return;
    const double pulled = pulledDistance();
    progress_ = std::clamp(pulled / threshold_, 0.0, 1.0);
    if (state_ == Refreshing) {
        update();
        return;
    }
    if (scroll_->isDragging()) {
        if (state_ == Armed && pulled < threshold_)
            setState(Idle);
        else if (state_ == Idle && pulled > threshold_)
            setState(Armed);
    } else if (state_ == Armed) {
        // Let go past the threshold: refresh (the content is still at least a third out).
        if (pulled >= threshold_ / 3)
            beginRefreshing();
        else
            setState(Idle);
    }
    update();
}

void UIRefreshControl::setState(State s)
{
    if (state_ == s)
        return;
    state_ = s;
    update();
    emit refreshStateChanged(int(s));
}

void UIRefreshControl::beginRefreshing()
{
    if (state_ == Refreshing)
        return;
    setState(Refreshing);
    if (scroll_) {
        // Hold the content away from the edge while the refresh runs.
        UIEdgeInsets inset = scroll_->contentInset();
        insetAdded_ = holdHeight_;
        if (position_ == Position::Top)
            inset.setTop(inset.top() + insetAdded_);
        else
            inset.setBottom(inset.bottom() + insetAdded_);
        scroll_->setContentInset(inset);
        if (!scroll_->isDragging() && !scroll_->isDecelerating()) {
            const QPointF target = position_ == Position::Top ? QPointF(scroll_->contentOffset().x(), -inset.top())
                                                              : scroll_->maximumContentOffset();
            scroll_->setContentOffset(target, true);
        }
    }
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void UIRefreshControl::endRefreshing()
{
    if (state_ != Refreshing)
        return;
    setState(Idle);
    progress_ = 0;
    if (!scroll_)
        return;
    UIEdgeInsets inset = scroll_->contentInset();
    if (position_ == Position::Top)
        inset.setTop(inset.top() - insetAdded_);
    else
        inset.setBottom(inset.bottom() - insetAdded_);
    insetAdded_ = 0;
    // The content goes back inside the range of the new inset, animated: the move starts before
    // the inset changes, or the scroll view would put the content back at once.
    const QPointF o = scroll_->contentOffset();
    const QPointF target = scroll_->offsetWithinContent(o, inset);
    if (target != o && !scroll_->isDragging())
        scroll_->setContentOffset(target, true);
    scroll_->setContentInset(inset);
    place();
}

void UIRefreshControl::paintContent(QPainter *p)
{
    UIControl::paintContent(p);
    const QRectF b = bounds();
    const double band = holdHeight_;
    const QRectF area = position_ == Position::Top ? QRectF(b.left(), b.bottom() - band, b.width(), band)
                                                   : QRectF(b.left(), b.top(), b.width(), band);
    // The control sits right above the content: a frame of what moves there (a picture
    // banner) repaints the control's lowest pixels, but not the ring and the title in the
    // middle of its band.
    const QRectF drawn(area.left(), area.center().y() - kRefreshDrawnHalfHeight, area.width(), 2 * kRefreshDrawnHalfHeight);
    if (!UIViewOcclusion::mayBeExposed(p, drawn))
        return;
    p->setRenderHint(QPainter::Antialiasing);
    const QString title = titles_[state_];
    const double ringX = title.isEmpty() ? area.center().x() : area.center().x() - 90;
    const QRectF ring(ringX - 8, area.center().y() - 8, 16, 16);
    p->setPen(QPen(QColor(217, 219, 220), 1.5));
    p->drawEllipse(ring);
    p->setPen(QPen(tint_, 1.5, Qt::SolidLine, Qt::RoundCap));
    const double fraction = state_ == Refreshing ? 0.75 : progress_;
    if (fraction > 0)
        p->drawArc(ring, 90 * 16, -int(std::round(fraction * 360 * 16)));
    if (!title.isEmpty()) {
        p->setPen(tint_);
        p->setFont(UIFont::boldSystemFontOfSize(12));
        p->drawText(area, Qt::AlignCenter, title);
    }
}
