/*
 * Layer-tree drawing and change propagation for views. A layer is either a view's own root
 * (attachToView) or a sublayer owned by shared_ptr in its parent's list, with a raw back pointer
 * to that parent; a sublayer may also be drawn by a host item of its own. changed() climbs to the
 * nearest host item or to the root's view to get a repaint. renderTree paints a subtree
 * depth-first: frame offset, product of opacities, optional clip, own background, contents and
 * subclass content, then sublayers, then the border on top. Gradient, shape and text layers add
 * their drawing through drawOwnContent.
 */
#include "platform/uikit/CALayer.h"

#include "platform/uikit/CALayerHostItem.h"
#include "platform/uikit/PXAnimator.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"

#include <QLinearGradient>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

CALayer::CALayer() = default;

// Children can outlive this layer through other owners, and clearing their back pointers stops
// them from reaching freed memory.
CALayer::~CALayer()
{
    for (auto &s : sublayers_)
        if (s)
            s->superlayer_ = nullptr;
}

// Any sublayer reports the view of its topmost ancestor; the result is null when that root has no
// view or the view is gone.
UIView *CALayer::owningView() const
{
    const CALayer *l = this;
    while (l->superlayer_)
        l = l->superlayer_;
    return qobject_cast<UIView *>(l->view_.data());
}

void CALayer::attachToView(UIView *view) { view_ = view; }

// At the root, a view's own layer calls layerChanged on the view, while a change from deeper in
// the tree only asks the view for a plain update. host_ is looked at only on layers that have a
// parent. E.g. for view V's layer A with child B hosted by item H and grandchild C, C.changed()
// repaints H alone and A.changed() calls V->layerChanged().
void CALayer::changed()
{
    const CALayer *l = this;
    while (l->superlayer_) {
        // A sublayer drawn by an item of its own repaints that item alone.
        if (l->host_) {
            static_cast<CALayerHostItem *>(l->host_.data())->layerChanged();
            return;
        }
        l = l->superlayer_;
    }
    if (auto *v = qobject_cast<UIView *>(l->view_.data())) {
        if (l == this)
            v->layerChanged();
        else
            v->update();
    }
}

void CALayer::setNeedsDisplay() { changed(); }

// A view's own layer keeps no frame: the view's frame is set, frame_ stays as it was, and no
// change is reported from here.
void CALayer::setFrame(const QRectF &f)
{
    if (view_) {
        // The frame of a view's own layer is the view's frame.
        if (auto *v = qobject_cast<UIView *>(view_.data()))
            v->setFrame(f);
        return;
    }
    frame_ = f;
    changed();
}

void CALayer::setHidden(bool h) { hidden_ = h; changed(); }
// Out-of-range opacity is clamped, e.g. 1.5 becomes 1 and -0.2 becomes 0, and at 0 renderTree
// skips the subtree.
void CALayer::setOpacity(double o) { opacity_ = std::clamp(o, 0.0, 1.0); changed(); }

// A view's own layer hands the color to the view and keeps none; other layers store it.
void CALayer::setBackgroundColor(const QColor &c)
{
    if (auto *v = qobject_cast<UIView *>(view_.data())) {
        v->setBackgroundColor(c);
        return;
    }
    backgroundColor_ = c;
    changed();
}

void CALayer::setCornerRadius(double r) { cornerRadius_ = std::max(0.0, r); changed(); }
void CALayer::setMasksToBounds(bool m) { masksToBounds_ = m; changed(); }
void CALayer::setBorderWidth(double w) { borderWidth_ = std::max(0.0, w); changed(); }
void CALayer::setBorderColor(const QColor &c) { borderColor_ = c; changed(); }
void CALayer::setShadowColor(const QColor &c) { shadowColor_ = c; changed(); }
void CALayer::setShadowOffset(const QSizeF &o) { shadowOffset_ = o; changed(); }
void CALayer::setShadowOpacity(double o) { shadowOpacity_ = std::clamp(o, 0.0, 1.0); changed(); }
void CALayer::setShadowRadius(double r) { shadowRadius_ = std::max(0.0, r); changed(); }
void CALayer::setShadowPath(const QPainterPath &p) { shadowPath_ = p; changed(); }

QPixmap CALayer::contents() const { return contents_ ? *contents_ : QPixmap(); }

// A null pixmap clears the contents rather than storing an empty copy, so contents() then returns
// a default null pixmap.
void CALayer::setContents(const QPixmap &p)
{
    contents_ = p.isNull() ? nullptr : std::make_shared<QPixmap>(p);
    changed();
}

void CALayer::addSublayer(std::shared_ptr<CALayer> layer)
{
    insertSublayer(std::move(layer), int(sublayers_.size()));
}

// Null or self is ignored. The extra reference keeps the layer alive while it leaves its old
// parent, which may hold its only owner. A layer moved within the same parent is removed first, so
// the index counts the list without it. The index is clamped, so -1 inserts first and anything
// past the end appends. The view is told the final index only when this layer is a view's own
// layer.
void CALayer::insertSublayer(std::shared_ptr<CALayer> layer, int index)
{
    if (!layer || layer.get() == this)
        return;
    std::shared_ptr<CALayer> keep = layer;
    if (layer->superlayer_)
        layer->removeFromSuperlayer();
    index = std::clamp(index, 0, int(sublayers_.size()));
    sublayers_.insert(sublayers_.begin() + index, keep);
    keep->superlayer_ = this;
    if (auto *v = qobject_cast<UIView *>(view_.data()))
        v->sublayerInserted(index);
    changed();
}

// host_ is cleared before the delete, so it never points at an item being destroyed.
void CALayer::deleteHost()
{
    QGraphicsObject *host = host_.data();
    host_ = nullptr;
    delete host;
}

// Does nothing for a layer without a parent. The layer's host item is deleted as well, and then
// the parent reports its change.
void CALayer::removeFromSuperlayer()
{
    CALayer *parent = superlayer_;
    if (!parent)
        return;
    superlayer_ = nullptr;
    auto &v = parent->sublayers_;
    // Keep this layer alive until the parent has been repainted (the caller may hold the last
    // reference through the parent's list).
    std::shared_ptr<CALayer> self;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == this) {
            self = *it;
            v.erase(it);
            break;
        }
    deleteHost();
    parent->changed();
}

// The key defaults to the animation's key path, and an animation already under that key is
// replaced. A view's own layer runs it through PXAnimator and a hosted layer through its item; any
// other layer only records it.
void CALayer::addAnimation(std::shared_ptr<CABasicAnimation> animation, const QString &key)
{
    if (!animation)
        return;
    const QString k = key.isEmpty() ? animation->keyPath : key;
    animations_[k] = animation;
    if (auto *v = qobject_cast<UIView *>(view_.data()))
        PXAnimator::startLayerAnimation(v, k, animation);
    else if (host_)
        static_cast<CALayerHostItem *>(host_.data())->startAnimation(k, animation);
}

// The view or item is asked to stop before the entry is erased, even for a key that was never
// added.
void CALayer::removeAnimationForKey(const QString &key)
{
    if (auto *v = qobject_cast<UIView *>(view_.data()))
        PXAnimator::stopLayerAnimation(v, key);
    else if (host_)
        static_cast<CALayerHostItem *>(host_.data())->stopAnimation(key);
    animations_.erase(key);
}

// Keys are copied first because removeAnimationForKey erases from the map being walked.
void CALayer::removeAllAnimations()
{
    const QStringList keys = animationKeys();
    for (const QString &k : keys)
        removeAnimationForKey(k);
    if (auto *v = qobject_cast<UIView *>(view_.data()))
        v->removeAllAnimations();
}

std::shared_ptr<CABasicAnimation> CALayer::animationForKey(const QString &key) const
{
    auto it = animations_.find(key);
    return it == animations_.end() ? nullptr : it->second;
}

QStringList CALayer::animationKeys() const
{
    QStringList out;
    for (const auto &kv : animations_)
        out.append(kv.first);
    return out;
}

QPainterPath CALayer::roundedPath(const QRectF &r) const
{
    QPainterPath p;
    if (cornerRadius_ > 0)
        p.addRoundedRect(r, cornerRadius_, cornerRadius_);
    else
        p.addRect(r);
    return p;
}

void CALayer::drawOwnContent(QPainter *) const {}

// The background fills the rounded outline, then the pixmap is stretched over the whole bounds,
// then subclass content is drawn, so subclasses paint above both.
void CALayer::drawInContext(QPainter *p) const
{
    const QRectF r = bounds();
    if (backgroundColor_.isValid() && backgroundColor_.alpha() > 0)
        p->fillPath(roundedPath(r), backgroundColor_);
    if (contents_ && !contents_->isNull())
        p->drawPixmap(r, *contents_, QRectF(QPointF(0, 0), QSizeF(contents_->size())));
    drawOwnContent(p);
}

// With the transform reset, deviceCorner is in device pixels, and smooth scaling is off so the
// image is not resampled; restore brings back the caller's transform.
void CALayer::putDownShadow(QPainter *p, const QImage &shadow, const QPointF &deviceCorner)
{
    p->save();
    p->resetTransform();
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The picture has no device pixel ratio of its own: its pixels go down one to one.
    p->drawImage(QPoint(qRound(deviceCorner.x()), qRound(deviceCorner.y())), shadow);
    p->restore();
}

// A hidden or fully transparent layer skips its whole subtree. The border is drawn after the
// sublayers, so children never cover it, but it stays inside the clip. Opacity multiplies down the
// tree: 0.5 under a 0.5 parent paints at 0.25.
void CALayer::renderTree(QPainter *p) const
{
    if (hidden_ || opacity_ <= 0)
        return;
    p->save();
    p->translate(frame_.topLeft());
    p->setOpacity(p->opacity() * opacity_);
    if (masksToBounds_)
        p->setClipPath(roundedPath(bounds()), Qt::IntersectClip);
    drawInContext(p);
    for (const auto &s : sublayers_)
        if (s)
            s->renderTree(p);
    if (borderWidth_ > 0 && borderColor_.isValid()) {
        p->setPen(QPen(borderColor_, borderWidth_));
        p->setBrush(Qt::NoBrush);
        // The pen is centred on its outline, so insetting by half the width keeps the border
        // inside the bounds: a 4-point border on a 100-wide layer strokes from 2 to 98.
        const double w = borderWidth_ / 2;
        const QRectF in = bounds().adjusted(w, w, -w, -w);
        if (cornerRadius_ > 0)
            p->drawRoundedRect(in, cornerRadius_, cornerRadius_);
        else
            p->drawRect(in);
    }
    p->restore();
}

// --- gradient ------------------------------------------------------------------------------

void CAGradientLayer::setColors(const QList<QColor> &c) { colors_ = c; changed(); }
void CAGradientLayer::setLocations(const QList<double> &l) { locations_ = l; changed(); }
void CAGradientLayer::setStartPoint(const QPointF &p) { start_ = p; changed(); }
void CAGradientLayer::setEndPoint(const QPointF &p) { end_ = p; changed(); }

// Start and end points are unit coordinates within the bounds. Locations are used only when there
// is exactly one per color; otherwise the colors are spread evenly, e.g. three colors land at 0,
// 0.5 and 1, and a single color at 0. Every stop is clamped to 0..1.
void CAGradientLayer::drawOwnContent(QPainter *p) const
{
    if (colors_.isEmpty())
        return;
    const QRectF r = bounds();
    QLinearGradient g(QPointF(r.left() + start_.x() * r.width(), r.top() + start_.y() * r.height()),
                      QPointF(r.left() + end_.x() * r.width(), r.top() + end_.y() * r.height()));
    const int n = int(colors_.size());
    for (int i = 0; i < n; ++i) {
        double at = (locations_.size() == n) ? locations_[i] : (n == 1 ? 0.0 : double(i) / (n - 1));
        g.setColorAt(std::clamp(at, 0.0, 1.0), colors_[i]);
    }
    p->fillPath(roundedPath(r), g);
}

// --- shape ---------------------------------------------------------------------------------

void CAShapeLayer::setPath(const QPainterPath &p) { path_ = p; changed(); }
void CAShapeLayer::setFillColor(const QColor &c) { fill_ = c; changed(); }
void CAShapeLayer::setStrokeColor(const QColor &c) { stroke_ = c; changed(); }
void CAShapeLayer::setLineWidth(double w) { lineWidth_ = w; changed(); }
void CAShapeLayer::setLineDashPattern(const QList<double> &d) { dash_ = d; changed(); }
void CAShapeLayer::setStrokeEnd(double e) { strokeEnd_ = std::clamp(e, 0.0, 1.0); changed(); }

// The bounds joined with the path's box, which is widened on every side by half the line width
// when a stroke color is set, since the pen reaches that far beyond the path.
QRectF CAShapeLayer::drawnRect() const
{
    const double half = stroke_.isValid() ? lineWidth_ / 2 : 0;
    return bounds() | path_.boundingRect().adjusted(-half, -half, half, half);
}

void CAShapeLayer::drawOwnContent(QPainter *p) const
{
    if (path_.isEmpty())
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (fill_.isValid() && fill_.alpha() > 0)
        p->fillPath(path_, fill_);
    if (stroke_.isValid() && stroke_.alpha() > 0 && lineWidth_ > 0 && strokeEnd_ > 0) {
        QPen pen(stroke_, lineWidth_);
        // QPen counts dash lengths in line widths, so point lengths are divided: a 6,3 pattern at
        // width 3 becomes 2,1.
        if (!dash_.isEmpty()) {
            QList<qreal> d;
            for (double x : dash_)
                d.append(x / lineWidth_);
            pen.setDashPattern(d);
        }
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        if (strokeEnd_ >= 1) {
            p->drawPath(path_);
        } else {
            // Partial stroke: sample the path up to strokeEnd of its length.
            QPainterPath part;
            // The partial stroke is 100 straight segments up to strokeEnd of the path's length, so
            // curves show as polylines.
            const int samples = 100;
            part.moveTo(path_.pointAtPercent(0));
            for (int i = 1; i <= samples; ++i)
                part.lineTo(path_.pointAtPercent(strokeEnd_ * i / samples));
            p->drawPath(part);
        }
    }
    p->restore();
}

// --- text ----------------------------------------------------------------------------------

CATextLayer::CATextLayer() : font_(UIFont::systemFontOfSize(36)) {}

QString CATextLayer::string() const
{
    QString s;
    for (const PXTextRun &r : runs_)
        s += r.text;
    return s;
}

// Plain text marks the layer plain, so later font and color setters restyle every run; an
// attributed string keeps its own run styles.
void CATextLayer::setString(const QString &s)
{
    runs_ = {PXTextRun{s, font_, color_, false, false}};
    plain_ = true;
    changed();
}

void CATextLayer::setAttributedString(const QList<PXTextRun> &runs)
{
    runs_ = runs;
    plain_ = false;
    changed();
}

void CATextLayer::setFont(const QFont &f)
{
    font_ = f;
    if (plain_)
        for (PXTextRun &r : runs_)
            r.font = f;
    changed();
}

double CATextLayer::fontSize() const { return UIFont::pointSize(font_); }
void CATextLayer::setFontSize(double points) { setFont(UIFont::fontWithSize(font_, points)); }

void CATextLayer::setForegroundColor(const QColor &c)
{
    color_ = c;
    if (plain_)
        for (PXTextRun &r : runs_)
            r.color = c;
    changed();
}

void CATextLayer::setAlignmentMode(const QString &a) { alignment_ = a; changed(); }
void CATextLayer::setWrapped(bool w) { wrapped_ = w; changed(); }
void CATextLayer::setTruncationMode(const QString &t) { truncation_ = t; changed(); }

// Each run becomes a format range starting where the previous one ended, which maps the runs onto
// the joined text in order. Alignment names other than center, right and justified fall back to
// left. Lines are laid out at the full bounds width and stacked from the top.
void CATextLayer::drawOwnContent(QPainter *p) const
{
    const QString text = string();
    if (text.isEmpty())
        return;
    const QRectF r = bounds();
    QTextLayout layout(text, runs_.isEmpty() ? font_ : runs_.first().font);
    QList<QTextLayout::FormatRange> formats;
    int at = 0;
    for (const PXTextRun &run : runs_) {
        QTextLayout::FormatRange fr;
        fr.start = at;
        fr.length = int(run.text.size());
        fr.format.setFont(run.font);
        fr.format.setForeground(run.color);
        fr.format.setFontUnderline(run.underline);
        fr.format.setFontStrikeOut(run.strikeOut);
        formats.append(fr);
        at += fr.length;
    }
    layout.setFormats(formats);
    QTextOption opt;
    opt.setWrapMode(wrapped_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    Qt::Alignment align = Qt::AlignLeft;
    if (alignment_ == QLatin1String("center"))
        align = Qt::AlignHCenter;
    else if (alignment_ == QLatin1String("right"))
        align = Qt::AlignRight;
    else if (alignment_ == QLatin1String("justified"))
        align = Qt::AlignJustify;
    opt.setAlignment(align);
    layout.setTextOption(opt);
    layout.beginLayout();
    double y = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(r.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    p->save();
    // Clipping keeps lines that run past the bottom from drawing outside the layer.
    p->setClipRect(r, Qt::IntersectClip);
    // Only unwrapped text that lays out as one line wider than the bounds is elided, unless
    // truncation is none. It is drawn in the first run's font and color only; start and middle
    // choose those ellipsis positions, and any other mode cuts at the end.
    if (!wrapped_ && truncation_ != QLatin1String("none") && layout.lineCount() == 1 &&
        layout.lineAt(0).naturalTextWidth() > r.width()) {
        // One line that does not fit: cut it with an ellipsis in the first run's style.
        const PXTextRun first = runs_.isEmpty() ? PXTextRun{text, font_, color_, false, false} : runs_.first();
        const Qt::TextElideMode mode = truncation_ == QLatin1String("start")    ? Qt::ElideLeft
                                       : truncation_ == QLatin1String("middle") ? Qt::ElideMiddle
                                                                                : Qt::ElideRight;
        QFontMetricsF fm(first.font);
        p->setFont(first.font);
        p->setPen(first.color);
        p->drawText(QPointF(r.left(), r.top() + fm.ascent()), fm.elidedText(text, mode, r.width()));
    } else {
        layout.draw(p, r.topLeft());
    }
    p->restore();
}
