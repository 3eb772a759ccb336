#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"

#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"

#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"

#include <QPainter>

#include <algorithm>

namespace {
// One spinner, never shown, that draws the first frame of the spinners not made yet: the same
// drawing as theirs, so the frame before and after a spinner view is made is the same.
UIActivityIndicatorView *urlImageSpinnerStamp(const QSizeF &size)
{
    static UIActivityIndicatorView *const stamp = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    if (stamp->frame().size() != size)
        stamp->setFrame(QRectF(QPointF(0, 0), size));
    return stamp;
}
} // namespace

PXURLImageView::PXURLImageView(const QRectF &frame) : UIImageView(frame)
{
    setBackgroundColor(clearColor());
    setUserInteractionEnabled(true);
    const QPointF centre(bounds().width() / 2, bounds().height() / 2);
    spinnerFrame_ = QRectF(centre - QPointF(kSpinnerSide / 2, kSpinnerSide / 2), QSizeF(kSpinnerSide, kSpinnerSide));
}

UIActivityIndicatorView *PXURLImageView::spinner() const
{
    if (!spinner_) {
        auto *self = const_cast<PXURLImageView *>(this);
        auto *spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
        spinner->setHidesWhenStopped(true);
        spinner->setFrame(spinnerFrame_);
        if (waiting_)
            spinner->startAnimating();
        // Below anything added since (the highlight buttons), as if made first.
        self->insertSubview(spinner, 0);
        self->spinner_ = spinner;
        self->endSpinnerStamp();
    }
    return spinner_.data();
}

void PXURLImageView::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    UIImageView::paint(painter, option, widget);
    if (!waiting_ || spinner_)
        return;
    paintSpinnerStamp(painter);
    if (spinnerQueued_)
        return;
    // The turning spinner comes after this frame, for a wait that outlives it.
    spinnerQueued_ = true;
    dispatch_main_async(this, [this] {
        spinnerQueued_ = false;
        if (waiting_)
            spinner();
    });
}

void PXURLImageView::paintSpinnerStamp(QPainter *painter)
{
    // Drawn after the view's own content and below its subviews, where a first subview draws;
    // cut to the view's shape as the view cuts its subviews.
    painter->save();
    if (clipsToBounds())
        painter->setClipPath(clipPath(), Qt::IntersectClip);
    painter->translate(spinnerFrame_.topLeft());
    urlImageSpinnerStamp(spinnerFrame_.size())->paint(painter, nullptr, nullptr);
    painter->restore();
}

void PXURLImageView::endSpinnerStamp()
{
    if (!stampPending_)
        return;
    stampPending_ = false;
    setCacheMode(cacheModeBeforeStamp_);
    update();
}

PXURLImageView::~PXURLImageView()
{
    delegate_.set(nullptr);
}

PXURLImageView *PXURLImageView::imageWithFrame(const QRectF &frame, const QString &url, const UIImage &image)
{
    auto *view = new PXURLImageView(frame);
    view->bUseUrlCache_ = true;
    view->bRoundRect_ = false;
    view->bShowSpinner_ = true;
    view->setUserInteractionEnabled(false);
    if (!image.isNull())
        view->updateLayer(image);
    if (!url.isEmpty())
        view->startLoading(url);
    return view;
}

void PXURLImageView::startLoading(const QString &url)
{
    load(url, Mode::Plain, 0);
}

void PXURLImageView::startLoading(const QString &url, double relyOnPixel)
{
    load(url, Mode::Pixel, relyOnPixel);
}

void PXURLImageView::startLoadingCutImage(const QString &url)
{
    load(url, Mode::CutOut, 0);
}

void PXURLImageView::load(const QString &url, Mode mode, double pixel)
{
    // Blanking a view that shows nothing changes nothing (only its rounding is set up), so the
    // disk is looked at only when a shown picture is about to give way.
    if (photo_.isNull() ? (!image().isNull() || bRoundRect_) : !PXWebImageEngine::existCachedImageWithUrl(url))
        updateLayer(UIImage());
    if (url.isNull()) {
        url_.clear();
        return;
    }
    url_ = url;
    if (std::any_of(url.cbegin(), url.cend(), [](QChar c) { return c == u'\n' || c == u'\r' || c == u' '; }))
        url_.remove(QLatin1Char('\n')).remove(QLatin1Char('\r')).remove(QLatin1Char(' '));
    if (mode == Mode::Pixel && url_.isEmpty())
        return;
    startWait();
    QPointer<PXURLImageView> weak(this);
    auto delivered = [weak, mode](const UIImage &image) {
        if (!weak)
            return;
        weak->stopWait();
        weak->updateLayer(mode == Mode::CutOut ? getImageFromImage(image, QRectF(71, 0, 358, 500)) : image);
        if (PXURLImageViewDelegate *d = weak->delegate())
            d->pxURLImageViewDidLoad(weak.data(), weak->photo_);
    };
    if (mode == Mode::Pixel)
        PXWebImageEngine::downloadImageFromUrlCompressToPixel(url_, this, UIControlStateNormal, this, std::move(delivered), pixel);
    else
        PXWebImageEngine::downloadImageFromUrlRelyOnDevice(url_, this, UIControlStateNormal, this, std::move(delivered), true);
}

void PXURLImageView::updateLayer(const UIImage &image)
{
    if (photo_ != image)
        photo_ = image;
    if (bRoundRect_) {
        layer()->setCornerRadius(kCornerRadius);
        layer()->setMasksToBounds(true);
    }
    setImage(photo_);
}

void PXURLImageView::setURLImageViewFrame(const QRectF &frame)
{
    setFrame(frame);
    setSpinnerFrame(QRectF(frame.width() / 2 - 12.5, frame.height() / 2 - 12.5, 25, 25));
}

void PXURLImageView::setSpinnerFrame(const QRectF &frame)
{
    if (stampPending_ && frame != spinnerFrame_)
        update();
    spinnerFrame_ = frame;
    if (spinner_)
        spinner_->setFrame(spinnerFrame_);
}

void PXURLImageView::setBSelectEffect(bool b)
{
    bSelectEffect_ = b;
    if (!b)
        return;
    UIButton *button = buttonWithColor(QColor(), QColor::fromRgbF(1 / 3.f, 1 / 3.f, 1 / 3.f, 0.5f));
    button->setFrame(QRectF(0, 0, bounds().width(), bounds().height()));
    button->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    QPointer<PXURLImageView> weak(this);
    button->addTarget(this, [weak](UIControl *, UIEvent *) {
        if (weak)
            weak->tapMaskAction();
    }, UIControlEventTouchUpInside);
    addSubview(button);
}

void PXURLImageView::startWait()
{
    if (!bShowSpinner_)
        return;
    waiting_ = true;
    if (!spinner_ && !image().isNull()) {
        // Over a picture kept while the next one loads the spinner view comes at once: the
        // picture stays drawn through the view's cached picture.
        spinner();
    } else if (spinner_) {
        spinner_->setHidden(false);
        spinner_->startAnimating();
    } else {
        // Drawn by the view's next frame; the spinner view comes after a frame that shows it.
        if (!stampPending_) {
            stampPending_ = true;
            cacheModeBeforeStamp_ = cacheMode();
        }
        if (cacheMode() != NoCache)
            setCacheMode(NoCache);   // redraws the view
        else
            update();
    }
}

void PXURLImageView::stopWait()
{
    waiting_ = false;
    endSpinnerStamp();
    if (!bShowSpinner_ || !spinner_)
        return;
    spinner_->stopAnimating();
    spinner_->setHidden(true);
}

void PXURLImageView::tapActionAtPoint(const QPointF &point)
{
    if (PXURLImageViewDelegate *d = delegate())
        d->pxURLImageViewDidTap(this, point, photo_);
}

void PXURLImageView::tapMaskAction()
{
    tapActionAtPoint(QPointF(0, 0));
}

UIImage PXURLImageView::imageWithImage(const UIImage &image, const QSizeF &scaledToSize)
{
    return scaleImage(image, scaledToSize);
}

void PXURLImageView::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(touches);
    Q_UNUSED(event);
    if (PXURLImageViewDelegate *d = delegate())
        d->pxURLImageViewDidTouchBegain(this);
}

void PXURLImageView::touchesMoved(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(touches);
    Q_UNUSED(event);
}

void PXURLImageView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    QPointer<PXURLImageView> weak(this);
    if (PXURLImageViewDelegate *d = delegate())
        d->pxURLImageViewDidTouchEnd(this);
    if (!weak)
        return;
    const UITouchSet all = event ? event->allTouches() : touches;
    if (all.size() == 1 && all.first()->tapCount() == 1)
        tapActionAtPoint(all.first()->locationInView(this));
}
