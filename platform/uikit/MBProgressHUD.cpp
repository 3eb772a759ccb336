/*
 * Shows a heads-up panel over a view: an indicator chosen by the mode, a bold label and a wrapped
 * details label, centred in a rounded panel that may dim the whole view. The indicator is rebuilt
 * by updateIndicator whenever the mode or custom view changes, and layoutSubviews sizes the panel
 * around whatever indicator and texts are present. show and hide share hideGeneration_: each call
 * bumps it, and every delayed callback (grace timer, delayed hide, fade completion) acts only if
 * the generation it captured is still current. done() is the single end point that resets the look
 * and notifies the delegate and completion.
 */
#include "platform/uikit/MBProgressHUD.h"

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <cmath>

namespace {

// The determinate indicators: pie, ring or bar filled by `progress`.
class PXHUDProgressView : public UIView
{
public:
    // The horizontal bar gets a 120x20 frame; the pie and ring get 37x37, the same logical size as
    // the drawn warning and checkmark pictures.
    PXHUDProgressView(MBProgressHUDMode mode)
        : UIView(mode == MBProgressHUDMode::DeterminateHorizontalBar ? QRectF(0, 0, 120, 20) : QRectF(0, 0, 37, 37)),
          mode_(mode)
    {
        setUserInteractionEnabled(false);
    }
    void setProgress(double p)
    {
        progress_ = std::clamp(p, 0.0, 1.0);
        update();
    }

protected:
    void paintContent(QPainter *p) override
    {
        // Uses the presentation bounds so the drawing follows the view while its bounds animate.
        const QRectF b = presentation().bounds;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (mode_ == MBProgressHUDMode::DeterminateHorizontalBar) {
            const QRectF r = b.adjusted(1, 1, -1, -1);
            p->setPen(QPen(Qt::white, 2));
            p->setBrush(Qt::NoBrush);
            p->drawRoundedRect(r, r.height() / 2, r.height() / 2);
            QRectF fill = r.adjusted(2, 2, -2, -2);
            // The fill grows from the left. With the 120x20 frame, r is 118x18, the fill starts as
            // 114x14, and progress 0.5 leaves it 57 wide; at 0 nothing is drawn.
            fill.setWidth(fill.width() * progress_);
            p->setPen(Qt::NoPen);
            p->setBrush(Qt::white);
            if (fill.width() > 0)
                p->drawRoundedRect(fill, fill.height() / 2, fill.height() / 2);
        } else if (mode_ == MBProgressHUDMode::AnnularDeterminate) {
            const QRectF r = b.adjusted(3, 3, -3, -3);
            p->setPen(QPen(QColor(255, 255, 255, 25), 4));
            p->drawEllipse(r);
            p->setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::FlatCap));
            // Qt arc angles are in sixteenths of a degree; starting at 90 with a negative span
            // runs clockwise from twelve o'clock, so progress 0.25 gives -1440, a quarter turn to
            // three o'clock.
            p->drawArc(r, 90 * 16, int(-progress_ * 360 * 16));
        } else {
            const QRectF r = b.adjusted(1, 1, -1, -1);
            p->setPen(QPen(Qt::white, 2));
            p->setBrush(QColor(255, 255, 255, 25));
            p->drawEllipse(r);
            QPainterPath pie;
            const QRectF in = r.adjusted(2, 2, -2, -2);
            pie.moveTo(in.center());
            // arcTo takes whole degrees, unlike drawArc above; the wedge starts at twelve o'clock
            // and sweeps clockwise, closed back to the centre.
            pie.arcTo(in, 90, -progress_ * 360);
            pie.closeSubpath();
            p->setPen(Qt::NoPen);
            p->setBrush(Qt::white);
            p->drawPath(pie);
        }
        p->restore();
    }

private:
    MBProgressHUDMode mode_;
    double progress_ = 0;
};

// Draws a 37-point outline triangle with an exclamation mark when warning is true, otherwise a
// checkmark, at twice the pixel density.
QPixmap drawnPicture(bool warning)
{
    const double scale = 2.0;
    QPixmap pm(int(37 * scale), int(37 * scale));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    QPen pen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (warning) {
        QPainterPath tri;
        tri.moveTo(18.5, 3);
        tri.lineTo(35, 33);
        tri.lineTo(2, 33);
        tri.closeSubpath();
        p.drawPath(tri);
        p.drawLine(QPointF(18.5, 13), QPointF(18.5, 23));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(18.5, 28.5), 0.8, 0.8);
    } else {
        p.drawLine(QPointF(6, 19), QPointF(15, 28));
        p.drawLine(QPointF(15, 28), QPointF(31, 9));
    }
    p.end();
    // A device pixel ratio of 2 makes the 74x74 pixmap report a 37x37 logical size.
    pm.setDevicePixelRatio(scale);
    return pm;
}

} // namespace

MBProgressHUD::MBProgressHUD(const QRectF &frame)
    : UIView(frame), labelFont_(UIFont::boldSystemFontOfSize(16)), detailsFont_(UIFont::boldSystemFontOfSize(12))
{
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Starts fully transparent so show() can fade or pop it in.
    UIView::performWithoutAnimation([&] { setAlpha(0); });
    auto *l = new UILabel();
    l->setTextAlignment(NSTextAlignment::Center);
    l->setTextColor(labelColor_);
    l->setFont(labelFont_);
    addSubview(l);
    label_ = l;
    auto *d = new UILabel();
    d->setTextAlignment(NSTextAlignment::Center);
    d->setTextColor(detailsColor_);
    d->setFont(detailsFont_);
    d->setNumberOfLines(0);
    d->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    addSubview(d);
    details_ = d;
    updateIndicator();
}

// A null view gives an empty frame; the autoresizing mask then keeps the HUD matching its
// superview.
MBProgressHUD::MBProgressHUD(UIView *view) : MBProgressHUD(view ? view->bounds() : QRectF()) {}

UILabel *MBProgressHUD::label() const { return label_.data(); }
UILabel *MBProgressHUD::detailsLabel() const { return details_.data(); }

MBProgressHUD *MBProgressHUD::showHUDAddedTo(UIView *view, bool animated)
{
    // Returns nullptr for a null view and adds nothing.
    if (!view)
        return nullptr;
    auto *hud = new MBProgressHUD(view);
    view->addSubview(hud);
    hud->show(animated);
    return hud;
}

QList<MBProgressHUD *> MBProgressHUD::allHUDsForView(UIView *view)
{
    QList<MBProgressHUD *> out;
    if (!view)
        return out;
    // Only direct subviews are checked, in subview order.
    for (UIView *v : view->subviews())
        if (auto *h = qobject_cast<MBProgressHUD *>(v))
            out.append(h);
    return out;
}

MBProgressHUD *MBProgressHUD::HUDForView(UIView *view)
{
    const auto all = allHUDsForView(view);
    // The last HUD in subview order is the one taken.
    return all.isEmpty() ? nullptr : all.last();
}

bool MBProgressHUD::hideHUDForView(UIView *view, bool animated)
{
    MBProgressHUD *hud = HUDForView(view);
    if (!hud)
        return false;
    // A HUD hidden this way is removed from its superview at the end of hiding.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

int MBProgressHUD::hideAllHUDsForView(UIView *view, bool animated)
{
    const auto all = allHUDsForView(view);
    for (MBProgressHUD *h : all) {
        h->setRemoveFromSuperViewOnHide(true);
        h->hide(animated);
    }
    // Returns how many HUDs were told to hide, including ones already hidden.
    return int(all.size());
}

QPixmap MBProgressHUD::warningPicture() { return drawnPicture(true); }
QPixmap MBProgressHUD::checkmarkPicture() { return drawnPicture(false); }

static MBProgressHUD *showPictureHUD(UIView *view, const QString &text, bool animated, const UIImage &picture)
{
    if (!view)
        return nullptr;
    auto *hud = new MBProgressHUD(view);
    view->addSubview(hud);
    // The custom view is set before the mode so CustomView mode finds it in updateIndicator.
    hud->setCustomView(new UIImageView(picture));
    hud->setMode(MBProgressHUDMode::CustomView);
    hud->setLabelColor(Qt::white);
    hud->setLabelText(text);
    hud->show(animated);
    return hud;
}

MBProgressHUD *MBProgressHUD::showWarningHUDAddedTo(UIView *view, const QString &text, bool animated, const UIImage &picture)
{
    // A null picture falls back to the drawn warning picture.
    return showPictureHUD(view, text, animated, picture.isNull() ? UIImage(warningPicture()) : picture);
}

MBProgressHUD *MBProgressHUD::showCheckmarkHUDAddedTo(UIView *view, const QString &text, bool animated, const UIImage &picture)
{
    return showPictureHUD(view, text, animated, picture.isNull() ? UIImage(checkmarkPicture()) : picture);
}

void MBProgressHUD::setDelegate(MBProgressHUDDelegate *d)
{
    delegate_ = d;
    // When the delegate is also a QObject, the guard lets done() skip calling it after it is
    // destroyed; a delegate that is not a QObject is called unguarded.
    auto *o = dynamic_cast<QObject *>(d);
    delegateGuard_ = o;
    delegateGuarded_ = o != nullptr;
}

void MBProgressHUD::setMode(MBProgressHUDMode m)
{
    mode_ = m;
    updateIndicator();
}

// The texts are kept separately because layoutSubviews measures labelText_ and detailsText_, not
// the labels; text and font changes alter sizes and need a layout, colours do not.
void MBProgressHUD::setLabelText(const QString &t) { labelText_ = t; label_->setText(t); setNeedsLayout(); }
void MBProgressHUD::setDetailsLabelText(const QString &t) { detailsText_ = t; details_->setText(t); setNeedsLayout(); }
void MBProgressHUD::setLabelFont(const QFont &f) { labelFont_ = f; label_->setFont(f); setNeedsLayout(); }
void MBProgressHUD::setDetailsLabelFont(const QFont &f) { detailsFont_ = f; details_->setFont(f); setNeedsLayout(); }
void MBProgressHUD::setLabelColor(const QColor &c) { labelColor_ = c; label_->setTextColor(c); }
void MBProgressHUD::setDetailsLabelColor(const QColor &c) { detailsColor_ = c; details_->setTextColor(c); }

void MBProgressHUD::setProgress(double p)
{
    // The clamped value is kept even without a progress indicator, so a later switch to a
    // determinate mode starts from it.
    progress_ = std::clamp(p, 0.0, 1.0);
    if (auto *pv = dynamic_cast<PXHUDProgressView *>(indicator_.data()))
        pv->setProgress(progress_);
}

void MBProgressHUD::setCustomView(UIView *v)
{
    if (customView_ == v)
        return;
    // The old custom view is deleted here; indicator_ is cleared first so updateIndicator does not
    // try to detach a deleted view.
    if (customView_) {
        if (indicator_ == customView_)
            indicator_ = nullptr;
        delete customView_.data();
    }
    customView_ = v;
    if (v)
        v->setRetainedWhenDetached(true);
    updateIndicator();
}

void MBProgressHUD::updateIndicator()
{
    // The custom view is kept (owned) even while another mode shows.
    if (indicator_ && indicator_ != customView_)
        delete indicator_.data();
    else if (indicator_)
        indicator_->removeFromSuperview();
    indicator_ = nullptr;
    switch (mode_) {
    case MBProgressHUDMode::Indeterminate: {
        auto *spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::WhiteLarge);
        spinner->startAnimating();
        indicator_ = spinner;
        break;
    }
    case MBProgressHUDMode::Determinate:
    case MBProgressHUDMode::AnnularDeterminate:
    case MBProgressHUDMode::DeterminateHorizontalBar: {
        auto *pv = new PXHUDProgressView(mode_);
        pv->setProgress(progress_);
        indicator_ = pv;
        break;
    }
    case MBProgressHUDMode::CustomView:
        indicator_ = customView_;
        break;
    // Text mode shows no indicator, only the labels.
    case MBProgressHUDMode::Text:
        break;
    }
    if (indicator_)
        addSubview(indicator_);
    setNeedsLayout();
    // Lays out at once so the panel has its size before show() computes anything from it.
    layoutIfNeeded();
}

void MBProgressHUD::layoutSubviews()
{
    const QRectF b = bounds();
    // Text may use the bounds minus two margins on each side; the label is cut to this width, the
    // details wrap at it.
    const double maxWidth = b.width() - 4 * margin_;
    QSizeF ind = indicator_ ? indicator_->bounds().size() : QSizeF();
    if (indicator_ && indicator_ == customView_ && ind.isEmpty())
        ind = indicator_->sizeThatFits(QSizeF());
    QSizeF ls = labelText_.isEmpty() ? QSizeF() : PXTextMeasure::sizeOfText(labelText_, labelFont_);
    ls.setWidth(std::min(ls.width(), maxWidth));
    QSizeF ds = detailsText_.isEmpty() ? QSizeF() : PXTextMeasure::sizeOfText(detailsText_, detailsFont_, maxWidth);
    const double padding = 4;
    double w = std::max({ind.width(), ls.width(), ds.width()}) + 2 * margin_;
    double h = ind.height() + ls.height() + ds.height() + 2 * margin_;
    // Padding is added only between parts that are present: if margin_ were 20, a 37x37 spinner
    // and a 100x20 label give w = 100 + 40 = 140 and h = 37 + 20 + 4 + 40 = 101.
    if (!ls.isEmpty() && !ind.isEmpty())
        h += padding;
    if (!ds.isEmpty() && (!ls.isEmpty() || !ind.isEmpty()))
        h += padding;
    if (square_) {
        const double m = std::max(w, h);
        w = h = m;
    }
    w = std::max(w, minSize_.width());
    h = std::max(h, minSize_.height());
    const QPointF c(b.center().x() + xOffset_, b.center().y() + yOffset_);
    // The panel is centred on the bounds centre moved by the offsets, with its origin rounded to
    // whole points.
    const QRectF panel(std::round(c.x() - w / 2), std::round(c.y() - h / 2), w, h);
    // boundingRect depends on panel_, so the scene must be told before it changes.
    if (panel != panel_) {
        prepareGeometryChange();
        panel_ = panel;
    }
    const double contentH = h - 2 * margin_;
    const double used = ind.height() + ls.height() + ds.height() + (!ls.isEmpty() && !ind.isEmpty() ? padding : 0) +
                        (!ds.isEmpty() && (!ls.isEmpty() || !ind.isEmpty()) ? padding : 0);
    // When squaring or minSize makes the panel taller than its content, the content block is
    // centred vertically in the extra space.
    double y = panel_.top() + margin_ + (contentH - used) / 2;
    if (indicator_) {
        indicator_->setFrame(QRectF(std::round(c.x() - ind.width() / 2), std::round(y), ind.width(), ind.height()));
        y += ind.height() + (!ls.isEmpty() ? padding : 0);
    }
    label_->setFrame(QRectF(std::round(c.x() - ls.width() / 2), y, ls.width(), ls.height()));
    label_->setHidden(ls.isEmpty());
    y += ls.height() + (!ls.isEmpty() ? padding : 0);
    details_->setFrame(QRectF(std::round(c.x() - ds.width() / 2), y, ds.width(), ds.height()));
    details_->setHidden(ds.isEmpty());
    update();
}

QRectF MBProgressHUD::boundingRect() const
{
    // A dimmed HUD paints its whole bounds; otherwise only the panel, one point wider on every
    // side, is claimed.
    if (dim_ || panel_.isEmpty())
        return UIView::boundingRect();
    // The panel's antialiased edge may touch the pixel around it.
    const QPointF shift = presentation().bounds.topLeft() - bounds().topLeft();
    return panel_.translated(shift).adjusted(-1, -1, 1, 1);
}

void MBProgressHUD::paintContent(QPainter *p)
{
    const QPointF shift = presentation().bounds.topLeft() - bounds().topLeft();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (dim_) {
        // The dim is a radial gradient from clear at the centre to black at alpha 191 at half the
        // larger side.
        QRadialGradient g(presentation().bounds.center(), std::max(bounds().width(), bounds().height()) / 2);
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(1, QColor(0, 0, 0, 191));
        p->fillRect(presentation().bounds, g);
    }
    // An explicit colour is used as given; otherwise the panel is black with opacity_ clamped to
    // 0..1 as its alpha.
    QColor panel = color_.isValid() ? color_ : QColor(0, 0, 0);
    if (!color_.isValid())
        panel.setAlphaF(float(std::clamp(opacity_, 0.0, 1.0)));
    p->setPen(Qt::NoPen);
    p->setBrush(panel);
    p->drawRoundedRect(panel_.translated(shift), cornerRadius_, cornerRadius_);
    p->restore();
    // The panel and dim are painted before the view's own base content.
    UIView::paintContent(p);
}

void MBProgressHUD::show(bool animated)
{
    // Bumping the generation also cancels a pending fade completion, so an in-flight hide cannot
    // finish a HUD shown again.
    const int gen = ++hideGeneration_;   // a pending delayed hide no longer applies
    showing_ = true;
    finished_ = false;
    // The first show with a grace time only arms a timer; when it fires, show runs again with
    // graceWaited_ set and carries on, unless a hide bumped the generation or cleared showing_
    // meanwhile.
    if (graceTime_ > 0 && !graceWaited_) {
        // Short tasks finish within the grace time and never flash a HUD.
        graceWaited_ = true;
        QPointer<MBProgressHUD> self(this);
        QTimer::singleShot(int(graceTime_ * 1000), this, [self, animated, gen] {
            if (self && self->showing_ && self->hideGeneration_ == gen)
                self->show(animated);
        });
        return;
    }
    graceWaited_ = false;
    shownAt_ = PXMonotonicSeconds();
    layoutIfNeeded();
    if (animated) {
        // The animated show pops in from 1.3 times its size to identity while fading to full alpha
        // over 0.3 seconds.
        UIView::performWithoutAnimation([&] { setTransform(QTransform::fromScale(1.3, 1.3)); });
        UIView::animate(0.3, [this] {
            setAlpha(1);
            setTransform(QTransform());
        });
    } else {
        UIView::performWithoutAnimation([&] { setAlpha(1); });
    }
}

void MBProgressHUD::hide(bool animated)
{
    // A HUD already taken down by done() only does the pending removal, so a repeated hide does
    // not notify the delegate twice.
    if (!showing_ && finished_) {
        // Already hidden (a faded-out HUD left in place): only the removal is still due.
        if (removeOnHide_)
            removeFromSuperview();
        return;
    }
    // Bumping the generation here makes the pending grace timer do nothing; done() still runs, so
    // the delegate and completion are told.
    if (graceWaited_) {
        // Hidden before the grace time ran out: it never showed.
        graceWaited_ = false;
        ++hideGeneration_;
        done();
        return;
    }
    const double shownFor = PXMonotonicSeconds() - shownAt_;
    // For example, with minShowTime_ 1 and 0.4 seconds shown, the hide is rescheduled 0.6 seconds
    // later.
    if (minShowTime_ > 0 && shownFor < minShowTime_) {
        // Stay up at least minShowTime once shown.
        hide(animated, minShowTime_ - shownFor);
        return;
    }
    showing_ = false;
    const int gen = ++hideGeneration_;
    QPointer<MBProgressHUD> self(this);
    if (animated) {
        // The fade runs over 0.3 seconds while shrinking to half size; done() comes only from the
        // completion, and only if no show or hide came after.
        UIView::animate(0.3, [this] {
            setAlpha(0.02);
            setTransform(QTransform::fromScale(0.5, 0.5));
        }, [self, gen](bool) {
            if (self && self->hideGeneration_ == gen)
                self->done();
        });
    } else {
        done();
    }
}

void MBProgressHUD::hide(bool animated, double afterDelay)
{
    // A new delayed hide replaces any earlier pending one and also cancels a pending grace show;
    // negative delays run at once.
    const int gen = ++hideGeneration_;
    QPointer<MBProgressHUD> self(this);
    QTimer::singleShot(std::max(0, int(afterDelay * 1000)), this, [self, animated, gen] {
        if (self && self->hideGeneration_ == gen)
            self->hide(animated);
    });
}

void MBProgressHUD::done()
{
    // Resets alpha and transform immediately so a later show starts from the same state as a new
    // HUD.
    finished_ = true;
    showing_ = false;
    UIView::performWithoutAnimation([&] {
        setAlpha(0);
        setTransform(QTransform());
    });
    QPointer<MBProgressHUD> self(this);
    // The delegate or completion may delete this HUD, so self is checked before members are
    // touched again.
    if (delegate_ && (!delegateGuarded_ || delegateGuard_))
        delegate_->hudWasHidden(this);
    if (self && completion_)
        completion_();
    if (self && removeOnHide_)
        removeFromSuperview();
}
