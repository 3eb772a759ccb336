/*
 * Puts each shown view into its own non-scrolling UIScrollView wrapper sized to the container. A
 * slide is made by starting the wrapper's content offset one frame away and animating it to zero;
 * a fade animates the wrapper's alpha from 0. Wrappers are found by tag among direct children
 * only: kShownTag marks the current one and kIncomingTag the one arriving. If a shown wrapper
 * exists, it dims and then animationDidStop removes it and retags the incoming one; otherwise the
 * incoming wrapper is retagged at once. The spinner and label fade out when content arrives and
 * fade back in on clearContent.
 */
#include "PXDevLib/PXUILib/PXSlideShowView/PXSlideShowView.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"

namespace {
constexpr double kSlideShowLabelWidth = 132;
constexpr double kSlideShowDimmedAlpha = 0.3;
const char *const kSlideShowHideBottom = "hide_bottom";

// A wrapper of the container by tag (only its own children: content may carry any tag).
UIView *slideShowWrapper(const UIView *container, int tag)
{
    for (UIView *v : container->subviews())
        if (v->tag() == tag)
            return v;
    return nullptr;
}

} // namespace

PXSlideShowView::PXSlideShowView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    const double w = frame.width();
    const double h = frame.height();
    // `c` centres a label-wide band. For width 320, c = 94: the spinner spans 77–102 and the label
    // 104–236.
    const double c = (w - kSlideShowLabelWidth) / 2;
    spinner_ = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    // The spinner stays visible when stopped because hiding is done by alpha; stopWaiting stops it
    // and then fades it.
    spinner_->setHidesWhenStopped(false);
    spinner_->setFrame(QRectF(c - 17, (h - 25) / 2, 25, 25));
    // startWaiting treats alpha 1 as already waiting, so a fresh view starts in that state and
    // starts no second fade-in.
    spinner_->setAlpha(1);
    spinner_->startAnimating();
    addSubview(spinner_);
    waitLabel_ = new UILabel(QRectF(c + 10, (h - 20) / 2, kSlideShowLabelWidth, 20));
    waitLabel_->setBackgroundColor(Qt::transparent);
    waitLabel_->setTextAlignment(NSTextAlignment::Left);
    waitLabel_->setFont(UIFont::boldSystemFontOfSize(16));
    waitLabel_->setTextColor(QColor(150, 150, 150));
    waitLabel_->setText(QStringLiteral("载入中,请稍候..."));
    waitLabel_->setAlpha(1);
    addSubview(waitLabel_);
}

QPointF PXSlideShowView::scrollContentOffsetForSlideType(qint32 slidetype) const
{
    const double w = frame().width();
    const double h = frame().height();
    switch (slidetype) {
    // For height 400, the wrapper starts at offset (0,-400) and is then animated to (0,0).
    case 2: return QPointF(0, -h);
    case 3: return QPointF(0, h);
    case 4: return QPointF(w, 0);
    case 5: return QPointF(-w, 0);
    default: return QPointF(0, 0);
    }
}

void PXSlideShowView::showSlideView(UIView *view, qint32 slidetype)
{
    if (!view)
        return;
    stopWaiting();
    showView_ = view;
    auto *wrapper = new UIScrollView(QRectF(QPointF(0, 0), frame().size()));
    wrapper->setBackgroundColor(Qt::transparent);
    // Scrolling is off so the user cannot drag the wrapper; only this code moves its offset.
    wrapper->setScrollEnabled(false);
    wrapper->setTag(kIncomingTag);
    const QPointF start = scrollContentOffsetForSlideType(slidetype);
    wrapper->setContentOffset(start);
    addSubview(wrapper);
    // Only slide type 1 starts transparent, and that zero alpha is what triggers the fade below.
    if (slidetype == 1)
        wrapper->setAlpha(0);
    wrapper->addSubview(view);
    if (wrapper->alpha() == 0) {
        // clearContent may delete the wrapper before the animation runs, so the block holds a
        // QPointer and checks it.
        QPointer<UIScrollView> w(wrapper);
        UIView::animate(kChangeSeconds, [w] {
            if (w)
                w->setAlpha(1);
        });
    }
    if (start != QPointF(0, 0))
        wrapper->setContentOffset(QPointF(0, 0), true);
    // This is the wrapper shown before this call; the new wrapper still carries kIncomingTag, so
    // it is not found here.
    if (UIView *shown = slideShowWrapper(this, kShownTag)) {
        QPointer<UIView> dimmed(shown);
        QPointer<PXSlideShowView> self(this);
        UIView::animate(kChangeSeconds, [dimmed] {
            if (dimmed)
                dimmed->setAlpha(kSlideShowDimmedAlpha);
        }, [self](bool finished) {
            if (self)
                self->animationDidStop(QString::fromLatin1(kSlideShowHideBottom), finished);
        });
    } else {
        // With nothing on screen there is nothing to dim, and the new wrapper becomes the shown
        // one immediately.
        wrapper->setTag(kShownTag);
    }
}

void PXSlideShowView::animationDidStop(const QString &animationID, bool finished)
{
    Q_UNUSED(finished);
    if (animationID != QLatin1String(kSlideShowHideBottom))
        return;
    // The old wrapper is found by kShownTag while the incoming one is still tagged kIncomingTag,
    // so it cannot be picked by mistake.
    if (UIView *old = slideShowWrapper(this, kShownTag)) {
        old->removeFromSuperview();
        // deleteLater defers destruction to the event loop; pending blocks hold QPointers and see
        // null afterwards.
        old->deleteLater();
    }
    if (UIView *incoming = slideShowWrapper(this, kIncomingTag))
        incoming->setTag(kShownTag);
}

void PXSlideShowView::clearContent()
{
    for (int tag : {kShownTag, kIncomingTag}) {
        // Every wrapper of either tag (a change may be under way).
        while (UIView *wrapper = slideShowWrapper(this, tag)) {
            wrapper->removeFromSuperview();
            wrapper->deleteLater();
        }
    }
    showView_ = nullptr;
    startWaiting();
}

void PXSlideShowView::startWaiting()
{
    // An alpha of exactly 1 counts as already waiting, so repeated calls start no new animation.
    if (spinner_->alpha() == 1)
        return;
    // The spinner starts turning before the fade-in so it is already moving as it appears.
    spinner_->startAnimating();
    UIActivityIndicatorView *spinner = spinner_;
    UILabel *label = waitLabel_;
    UIView::animate(kChangeSeconds, [spinner, label] {
        spinner->setAlpha(1);
        label->setAlpha(1);
    });
}

void PXSlideShowView::stopWaiting()
{
    if (spinner_->alpha() == 0)
        return;
    spinner_->stopAnimating();
    UIActivityIndicatorView *spinner = spinner_;
    UILabel *label = waitLabel_;
    UIView::animate(kChangeSeconds, [spinner, label] {
        spinner->setAlpha(0);
        label->setAlpha(0);
    });
}
