/*
 * Draws twelve spokes whose opacity fades behind a bright leading spoke; a timer advances step_
 * and repaints. The timer runs only while animating_ is set and the view is in a window. It is
 * started from paintContent on the first draw and stopped by updateTimer once either condition
 * ends. The style sets the side (37 for WhiteLarge, 20 otherwise) and the colour (grey for Gray,
 * white otherwise).
 */
#include "platform/uikit/UIActivityIndicatorView.h"

#include <QPainter>
#include <cmath>

namespace {
double sideFor(UIActivityIndicatorViewStyle s) { return s == UIActivityIndicatorViewStyle::WhiteLarge ? 37 : 20; }
QColor colorFor(UIActivityIndicatorViewStyle s)
{
    return s == UIActivityIndicatorViewStyle::Gray ? QColor(128, 128, 128) : QColor(Qt::white);
}
} // namespace

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : UIView(QRectF(0, 0, sideFor(style), sideFor(style))), style_(style), color_(colorFor(style))
{
    // Starts hidden, which matches hidesWhenStopped_ defaulting to true before any startAnimating.
    setUserInteractionEnabled(false);
    setHidden(true);
    // step_ cycles from 0 to 11, one value per spoke.
    connect(&timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % 12;
        update();
    });
}

void UIActivityIndicatorView::setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle s)
{
    style_ = s;
    color_ = colorFor(s);
    // Resizing through bounds while restoring the centre keeps the spinner in place.
    const QPointF c = center();
    setBounds(QRectF(0, 0, sideFor(s), sideFor(s)));
    setCenter(c);
}

void UIActivityIndicatorView::setHidesWhenStopped(bool h)
{
    hidesWhenStopped_ = h;
    // While animating, visibility is left alone; the flag takes effect at stopAnimating.
    if (!animating_)
        setHidden(h);
}

QSizeF UIActivityIndicatorView::sizeThatFits(const QSizeF &) const { return QSizeF(sideFor(style_), sideFor(style_)); }

void UIActivityIndicatorView::startAnimating()
{
    animating_ = true;
    setHidden(false);
    updateTimer();
}

void UIActivityIndicatorView::stopAnimating()
{
    animating_ = false;
    if (hidesWhenStopped_)
        setHidden(true);
    updateTimer();
}

void UIActivityIndicatorView::didMoveToWindow() { updateTimer(); }

void UIActivityIndicatorView::updateTimer()
{
    // Turning only costs frames while someone can see it: the timer starts with the first
    // frame that draws the spinner (most spinners of a page being built stop before that,
    // when their picture comes from the disk).
    if (animating_ && window()) {
        // Only asks for a repaint; paintContent starts the timer, so nothing ticks until the
        // spinner is actually drawn.
        if (!timer_.isActive())
            update();
    } else {
        timer_.stop();
    }
}

void UIActivityIndicatorView::paintContent(QPainter *p)
{
    // At 83 ms per tick, twelve steps take about one second per turn.
    if (animating_ && !timer_.isActive() && window())
        timer_.start(83);
    // Uses the presentation bounds, so the spokes follow an animated size change.
    const QRectF b = presentation().bounds;
    const double side = std::min(b.width(), b.height());
    const QPointF c = b.center();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const double outer = side / 2, inner = side * 0.25, width = side / 11.0;
    for (int i = 0; i < 12; ++i) {
        // For example, with step_ = 3, spoke 3 has age 0 and full alpha, while spoke 2 has age 11:
        // 1 - 11/12 ≈ 0.08, raised to the 0.2 floor.
        const int age = (i - step_ + 12) % 12;   // 0 = the brightest spoke
        QColor col = color_;
        col.setAlphaF(float(std::max(0.2, 1.0 - age / 12.0)) * col.alphaF());
        QPen pen(col, width, Qt::SolidLine, Qt::RoundCap);
        p->setPen(pen);
        // Spoke 0 points straight up (-90°), and each next spoke is 30° further clockwise, since y
        // grows downwards.
        const double a = (i * 30.0 - 90.0) * M_PI / 180.0;
        // Spokes run from a quarter of the side out to the edge minus half the pen width, so the
        // round cap stays inside the bounds.
        p->drawLine(QPointF(c.x() + std::cos(a) * inner, c.y() + std::sin(a) * inner),
                    QPointF(c.x() + std::cos(a) * (outer - width / 2), c.y() + std::sin(a) * (outer - width / 2)));
    }
    p->restore();
}
