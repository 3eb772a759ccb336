#pragma once

#include "platform/uikit/UIControl.h"

#include <QList>

class UIImageView;

// The home page's channel tabs: caller-made item views side by side, with a 3-point red bar
// under the selected one. Sends UIControlEventValueChanged after every change of selection, by
// touch or programmatically. Item i carries tag 10 + i, the bar tag -10.
class PXNavSegmentedView : public UIControl
{
    Q_OBJECT
public:
    static constexpr int kItemTagBase = 10;
    static constexpr int kSelectionBarTag = -10;

    // The items must already have their size; the control lays them out left to right and
    // adopts them.
    explicit PXNavSegmentedView(const QList<UIView *> &viewItems);

    qint64 segmetCount() const { return segmetCount_; }
    quint64 selectedSegmentIndex() const { return selectedSegmentIndex_; }
    // Selects item k (no animation) and sends value-changed; the selected index or one past the
    // items changes nothing.
    void setSelectedSegmentIndex(quint64 index);

    UIView *itemAt(qint64 index) const;
    // The item under x (control coordinates); the nearest end item outside them.
    qint64 itemIndexAtX(qreal x) const;
    UIImageView *selectionBar() const { return selectionBar_; }

protected:
    void endTrackingWithTouch(UITouch *touch, UIEvent *event) override;

private:
    void select(quint64 index, bool animated);
    static void setItemHighlighted(UIView *item, bool highlighted);

    qint64 segmetCount_ = 0;
    quint64 selectedSegmentIndex_ = 0;
    UIImageView *selectionBar_ = nullptr;
};
