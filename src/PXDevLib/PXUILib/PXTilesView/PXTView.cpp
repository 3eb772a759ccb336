/*
 * Handles one grid placeholder: it swaps the tile view it holds, shows a half-transparent grey
 * cover while pressed when covers are enabled, and reports a single-finger tap that ends inside
 * its bounds to its delegate with its index and tile view.
 */
#include "PXDevLib/PXUILib/PXTilesView/PXTView.h"

#include "platform/uikit/UIResponder.h"

PXTView::PXTView(const QRectF &frame) : UIView(frame) {}

void PXTView::setTileView(UIView *view)
{
    if (tileView_ == view)
        return;
    if (tileView_ && tileView_->superview() == this)
        tileView_->removeFromSuperview();
    tileView_ = view;
    if (!view)
        return;
    // A view a data source hands out again may still sit in another placeholder of the grid.
    if (auto *holder = qobject_cast<PXTView *>(view->superview()); holder && holder->tileView_ == view)
        holder->tileView_.clear();
    addSubview(view);
}

void PXTView::addCover()
{
    removeCover();
    auto *cover = new UIView(bounds());
    cover->setBackgroundColor(QColor(Qt::darkGray));
    cover->setAlpha(0.5);
    cover->setTag(kCoverTag);
    cover->setUserInteractionEnabled(false);
    addSubview(cover);
}

void PXTView::removeCover()
{
    // Iterates over a copy because removeFromSuperview changes the subview list; every subview
    // tagged kCoverTag goes, so repeated addCover calls leave at most one cover.
    for (UIView *v : QList<UIView *>(subviews())) {
        if (v->tag() == kCoverTag)
            v->removeFromSuperview();
    }
}

void PXTView::tapAction()
{
    if (PXTViewDelegate *d = delegate())
        d->PXTViewDidSelectIndex(index_, tileView_.data(), this);
}

void PXTView::touchesBegan(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(touches);
    Q_UNUSED(event);
    if (coverEnabled_)
        addCover();
}

void PXTView::touchesMoved(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(touches);
    Q_UNUSED(event);
}

void PXTView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    if (coverEnabled_)
        removeCover();
    // Uses all touches of the event when there is one, so lifting one finger during a two-finger
    // press is no tap.
    const UITouchSet all = event ? event->allTouches() : touches;
    if (all.size() != 1)
        return;
    if (bounds().contains(all.first()->locationInView(this)))
        tapAction();
}

void PXTView::touchesCancelled(const UITouchSet &touches, UIEvent *event)
{
    Q_UNUSED(touches);
    Q_UNUSED(event);
    removeCover();
}
