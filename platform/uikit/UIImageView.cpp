#include "platform/uikit/UIImageView.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIViewOcclusion.h"
#include "platform/uikit/UIWindow.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

namespace {
// The scale of a painter that only moves and scales, equally in both directions; 0 otherwise.
double uiImageViewPlainScale(const QTransform &t)
{
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || !qFuzzyCompare(t.m11(), t.m22()))
        return 0;
    return t.m11();
}

// Device pixels per point of `view` in its window as the window is shown now (the key window
// while the view is in none); 0 when that is not known.
double uiImageViewWindowScale(const UIView *view)
{
    UIWindow *window = view->window();
    if (!window)
        window = UIApplication::sharedApplication()->keyWindow();
    if (!window || !window->hasScreenView())
        return 0;
    return uiImageViewPlainScale(view->sceneTransform() * window->screenView()->viewportTransform());
}
} // namespace

UIImageView::UIImageView(const QRectF &frame) : UIView(frame)
{
    setUserInteractionEnabled(false);
    // Scaled pictures are costly to resample on every frame: keep the result as a device pixmap.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

UIImageView::UIImageView(const UIImage &image) : UIImageView(QRectF(QPointF(0, 0), image.size()))
{
    image_ = image;
}

void UIImageView::setImage(const UIImage &image)
{
    image_ = image;
    chooseDrawingCache();
    update();
}

void UIImageView::showImageNow(const UIImage &image)
{
    const UIImage before = image_;
    image_ = image;
    // Without a cache of its own choosing, or of anyone's, as long as the new picture keeps it so.
    const bool direct = cacheMode() == QGraphicsItem::NoCache && !drawsThroughOwnDrawing()
                        && (chosenCache_ != NoCache || drawsAsOpaqueCopy());
    if (!direct || image.size() != before.size() || !scene()) {
        setImage(image);
        return;
    }
    if (!isVisible())
        return;   // painted when shown
    // The rectangle a queued update of this view repaints, antialiasing margin included.
    const QRectF shown = sceneBoundingRect();
    for (QGraphicsView *view : scene()->views())
        view->viewport()->repaint(view->mapFromScene(shown).boundingRect().adjusted(-2, -2, 2, 2));
}

void UIImageView::setHighlightedImage(const UIImage &image)
{
    highlightedImage_ = image;
    chooseDrawingCache();
    update();
}

void UIImageView::setHighlighted(bool h)
{
    highlighted_ = h;
    chooseDrawingCache();
    update();
}

void UIImageView::setAnimationImages(const QList<UIImage> &frames)
{
    frames_ = frames;
    chooseDrawingCache();
    if (frames.isEmpty())
        stopAnimating();
}

bool UIImageView::drawsAsOpaqueCopy() const
{
    const UIImage &img = current();
    if (img.isNull() || img.isStretchable() || img.pixmap().hasAlphaChannel() || !frames_.isEmpty())
        return false;
    // Turned or scaled on its own, the picture's edges are drawn antialiased.
    const Presentation &pres = presentation();
    if (!pres.transform.isIdentity() || pres.extraRotation != 0 || pres.extraScale != 1)
        return false;
    // A background showing through a translucent view, and rounded corners, shadows, borders
    // and layers drawn around the picture, leave pixels the device pixmap only partly covers.
    const QBrush background = backgroundBrush();
    if (background.style() != Qt::NoBrush && (background.style() != Qt::SolidPattern || background.color().alpha() > 0))
        return false;
    if (const CALayer *L = existingLayer(); L && (L->cornerRadius() > 0 || L->shadowOpacity() > 0 || L->borderWidth() > 0
                                                   || !L->sublayers().empty() || !L->contents().isNull()))
        return false;
    return UIContentModeRect(contentMode(), img.size(), pres.bounds) == pres.bounds && !blendedByAncestors();
}

bool UIImageView::blendedByAncestors() const
{
    // A translucent ancestor, or one that rounds its clip, blends the picture's pixels with what
    // lies below: the device pixmap and the picture itself come out of that a shade apart.
    if (effectiveOpacity() < 1.0)
        return true;
    for (const UIView *v = superview(); v; v = v->superview())
        if (v->clipsToBounds() && v->existingLayer() && v->existingLayer()->cornerRadius() > 0)
            return true;
    return false;
}

QGraphicsItem::CacheMode UIImageView::itemCacheFor(CacheMode chosen) const
{
    return chosen == DeviceCoordinateCache && ownDrawing_ ? NoCache : chosen;
}

void UIImageView::chooseDrawingCache()
{
    if (cacheMode() != itemCacheFor(chosenCache_))
        return;   // a mode set by someone else
    chosenCache_ = drawsAsOpaqueCopy() ? NoCache : DeviceCoordinateCache;
    if (cacheMode() != itemCacheFor(chosenCache_))
        setCacheMode(itemCacheFor(chosenCache_));
    // Drawn straight from the picture now: the kept drawing goes, as Qt's pixmap would.
    if (ownDrawing_ && !drawsThroughOwnDrawing())
        ownDrawing_->release();
}

void UIImageView::setKeepsOwnDrawing(bool keeps)
{
    if (keeps == keepsOwnDrawing())
        return;
    const bool followsChoice = cacheMode() == itemCacheFor(chosenCache_);
    ownDrawing_ = keeps ? std::make_unique<UIDeviceDrawing>() : nullptr;
    if (followsChoice && cacheMode() != itemCacheFor(chosenCache_))
        setCacheMode(itemCacheFor(chosenCache_));
    update();
}

bool UIImageView::drawsThroughOwnDrawing() const
{
    return ownDrawing_ && chosenCache_ == DeviceCoordinateCache && cacheMode() == NoCache;
}

void UIImageView::reserveOwnDrawing()
{
    if (!drawsThroughOwnDrawing())
        return;
    UIWindow *window = this->window() ? this->window() : UIApplication::sharedApplication()->keyWindow();
    if (!window || !window->hasScreenView())
        return;
    const double scale = uiImageViewPlainScale(sceneTransform() * window->screenView()->viewportTransform());
    ownDrawing_->reserve(boundingRect(), scale, window->screenView()->viewport()->devicePixelRatio());
}

void UIImageView::releaseOwnDrawing()
{
    if (ownDrawing_)
        ownDrawing_->release();
}

void UIImageView::drawingInvalidated()
{
    if (ownDrawing_)
        ownDrawing_->invalidate();
}

QVariant UIImageView::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Out of the scene Qt's pixmaps go; the own drawing goes back to its pool.
    if (change == ItemSceneHasChanged && !value.value<QGraphicsScene *>())
        releaseOwnDrawing();
    return UIView::itemChange(change, value);
}

void UIImageView::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (!drawsThroughOwnDrawing()) {
        UIView::paint(painter, option, widget);
        return;
    }
    // Qt draws into its pixmap with no widget: the same here.
    ownDrawing_->paint(painter, widget, boundingRect(), [&](QPainter *into) { UIView::paint(into, option, nullptr); });
}

void UIImageView::startAnimating()
{
    if (frames_.isEmpty())
        return;
    const double total = duration_ > 0 ? duration_ : frames_.size() / 30.0;
    frame_ = 0;
    loops_ = 0;
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        connect(timer_.get(), &QTimer::timeout, this, [this] {
            if (frames_.isEmpty()) {
                stopAnimating();
                return;
            }
            frame_ = (frame_ + 1) % int(frames_.size());
            if (frame_ == 0 && repeatCount_ > 0 && ++loops_ >= repeatCount_) {
                stopAnimating();
                return;
            }
            update();
        });
    }
    timer_->start(std::max(1, int(total * 1000 / frames_.size())));
    update();
}

void UIImageView::stopAnimating()
{
    if (timer_)
        timer_->stop();
    frame_ = -1;
    update();
}

const UIImage &UIImageView::current() const
{
    if (frame_ >= 0 && frame_ < frames_.size())
        return frames_[frame_];
    if (highlighted_ && !highlightedImage_.isNull())
        return highlightedImage_;
    return image_;
}

QSizeF UIImageView::sizeThatFits(const QSizeF &) const
{
    const UIImage &img = current();
    return img.isNull() ? bounds().size() : img.size();
}

QRectF UIImageView::opaqueRect() const
{
    const QRectF own = UIView::opaqueRect();
    const UIImage &img = current();
    // A stretchable picture is drawn in pieces whose seams may not meet on whole pixels.
    if (img.isNull() || img.isStretchable() || img.pixmap().hasAlphaChannel())
        return own;
    const QRectF b = presentation().bounds;
    QRectF picture = UIContentModeRect(contentMode(), img.size(), b) & b;
    if (clipsToBounds())
        picture &= UIViewOcclusion::insideCorners(b, layer()->cornerRadius());
    return picture.width() * picture.height() > own.width() * own.height() ? picture : own;
}

QRect UIImageView::opaqueDevicePixels(const QTransform &toDevice) const
{
    // Drawn through its own drawing, the view is put down as a device pixmap is: the margin.
    const QRect margined = drawsThroughOwnDrawing()
                               ? UIViewOcclusion::pixelsInside(opaqueRect(), toDevice, UIViewOcclusion::kBlendedEdgePixels)
                               : UIView::opaqueDevicePixels(toDevice);
    const UIImage &img = current();
    const CALayer *layer = existingLayer();
    // A picture drawn straight onto the window, not turned, scaled or rounded by this view,
    // is put down as a copy at whole pixels: those pixels exactly.
    if (img.isNull() || img.pixmap().hasAlphaChannel() || cacheMode() != NoCache || drawsThroughOwnDrawing()
        || (layer && layer->cornerRadius() > 0)
        || !presentation().transform.isIdentity())
        return margined;
    const QRectF b = presentation().bounds;
    const QRectF target = UIContentModeRect(contentMode(), img.size(), b);
    QRect copy = img.wholePixelCopyRect(toDevice, target);
    // Past the bounds the picture counts for nothing (opaqueRect).
    if (!b.contains(target))
        copy &= UIViewOcclusion::pixelsInside(b, toDevice, 0);
    const auto area = [](const QRect &r) { return qint64(r.width()) * r.height(); };
    return area(copy) > area(margined) ? copy : margined;
}

UIImageShownSize UIImageView::shownDeviceSize() const
{
    const double scale = drawnScale_ > 0 ? drawnScale_ : uiImageViewWindowScale(this);
    if (scale <= 0 || bounds().isEmpty())
        return {};
    return [scale, bounds = bounds(), mode = contentMode()](const QSizeF &picture) {
        const QRectF target = UIContentModeRect(mode, picture, bounds);
        return QSize(qRound(target.width() * scale), qRound(target.height() * scale));
    };
}

void UIImageView::paintContent(QPainter *p)
{
    drawnScale_ = uiImageViewPlainScale(p->worldTransform());
    // An ancestor turned translucent or rounded since the choice: the pixmap from the next frame.
    if (chosenCache_ == NoCache && cacheMode() == NoCache && (p->opacity() < 1.0 || blendedByAncestors()))
        QTimer::singleShot(0, this, [this] { chooseDrawingCache(); });
    UIView::paintContent(p);
    const UIImage &img = current();
    if (img.isNull())
        return;
    const QRectF b = presentation().bounds;
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    if (img.isStretchable()) {
        img.drawInRect(p, b);
    } else {
        const QRectF target = UIContentModeRect(contentMode(), img.size(), b);
        // Content outside the bounds shows only when the view does not clip.
        img.drawInRect(p, target);
    }
    p->restore();
}
