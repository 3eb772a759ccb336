/*
 * Lays caller-made item views side by side as one control, tags each one so it can be found by
 * index, and keeps a red bar under the selected item. A touch ends in endTrackingWithTouch, which
 * maps its x to an item. Both touches and setSelectedSegmentIndex go through select. select clears
 * the old item's highlight, highlights the new one, moves the bar, stores the index and sends
 * value-changed.
 */
#include "Classes/Home/PXNavSegmentedView.h"

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UITableViewCell.h"


PXNavSegmentedView::PXNavSegmentedView(const QList<UIView *> &viewItems)
    : UIControl(QRectF())
    , segmetCount_(viewItems.size())
{
    setBackgroundColor(Qt::transparent);
    UIView *previous = nullptr;
    for (qsizetype i = 0; i < viewItems.size(); ++i) {
        UIView *item = viewItems.at(i);
        // With touches off on its items, the control itself tracks every touch, so
        // endTrackingWithTouch sees it.
        item->setUserInteractionEnabled(false);
        if (previous) {
            QRectF f = item->frame();
            // Only the left edge moves; each item keeps its own size. For widths 60 and 80 the
            // items sit at x 0 and 60, and the control becomes 140 wide.
            f.moveLeft(previous->frame().right());
            item->setFrame(f);
        }
        item->setTag(kItemTagBase + int(i));
        addSubview(item);
        previous = item;
    }
    if (previous)
        setFrame(QRectF(0, 0, previous->frame().right(), previous->frame().height()));

    if (!viewItems.isEmpty()) {
        const QRectF first = viewItems.first()->frame();
        // The bar is inset 8 points on each side and sits 10 points above the item's bottom. For a
        // first item 60 wide and 44 high, it lies at (8, 34), 44 wide.
        selectionBar_ = new UIImageView(QRectF(8, first.bottom() - 10, first.width() - 16, 3));
        selectionBar_->setTag(kSelectionBarTag);
        selectionBar_->setBackgroundColor(QColor(255, 70, 60));
        addSubview(selectionBar_);
        // Item 0 starts selected, matching the initial selectedSegmentIndex_ of 0, and no
        // value-changed is sent for it.
        setItemHighlighted(viewItems.first(), true);
    }
}

UIView *PXNavSegmentedView::itemAt(qint64 index) const
{
    if (index < 0 || index >= segmetCount_)
        return nullptr;
    for (UIView *v : subviews())
        if (v->tag() == kItemTagBase + index)
            return v;
    return nullptr;
}

void PXNavSegmentedView::setItemHighlighted(UIView *item, bool highlighted)
{
    if (!item)
        return;
    // Only the item's direct children change. Each child takes the first cast that matches, so a
    // child that is a UIControl is handled only as a control.
    for (UIView *v : item->subviews()) {
        if (auto *c = qobject_cast<UIControl *>(v))
            c->setHighlighted(highlighted);
        else if (auto *l = qobject_cast<UILabel *>(v))
            l->setHighlighted(highlighted);
        else if (auto *iv = qobject_cast<UIImageView *>(v))
            iv->setHighlighted(highlighted);
        else if (auto *cell = qobject_cast<UITableViewCell *>(v))
            cell->setHighlighted(highlighted);
    }
}

void PXNavSegmentedView::select(quint64 index, bool animated)
{
    // An index past the items would make the page read past its tab list: keep it in range.
    if (index == selectedSegmentIndex_ || qint64(index) >= segmetCount_)
        return;
    setItemHighlighted(itemAt(qint64(selectedSegmentIndex_)), false);
    UIView *item = itemAt(qint64(index));
    setItemHighlighted(item, true);
    selectedSegmentIndex_ = index;
    if (selectionBar_ && item) {
        QRectF bar = selectionBar_->frame();
        // Same 8-point inset as in the constructor, so the bar follows items of any width.
        bar.moveLeft(item->frame().x() + 8);
        bar.setWidth(item->frame().width() - 16);
        UIImageView *barView = selectionBar_;
        if (animated)
            UIView::animate(0.2, [barView, bar] { barView->setFrame(bar); });
        else
            barView->setFrame(bar);
    }
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void PXNavSegmentedView::setSelectedSegmentIndex(quint64 index)
{
    select(index, false);
}

void PXNavSegmentedView::endTrackingWithTouch(UITouch *touch, UIEvent *event)
{
    UIControl::endTrackingWithTouch(touch, event);
    if (!touch || segmetCount_ <= 0)
        return;
    // A finished touch always selects something: itemIndexAtX maps any x to an existing item.
    select(quint64(itemIndexAtX(touch->locationInView(this).x())), true);
}

qint64 PXNavSegmentedView::itemIndexAtX(qreal x) const
{
    // Items differ in width: the one under the finger is chosen, not an equal slice. A touch
    // ending left of the control picks the first item, right of it the last.
    for (qint64 i = 0; i < segmetCount_ - 1; ++i) {
        const UIView *item = itemAt(i);
        if (item && x < item->frame().right())
            return i;
    }
    return segmetCount_ - 1;
}
