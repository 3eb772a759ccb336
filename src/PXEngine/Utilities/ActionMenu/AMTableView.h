#pragma once

#include "PXDevLib/PXUILib/PXTableView/PXTableView.h"

class AMTableView;

// What the developer panel's request list tells its owner; every operation is optional.
class AMTableViewDelegate
{
public:
    virtual ~AMTableViewDelegate() = default;
    virtual void AMTableViewDidSelectIndex(long index, const QVariant &withData, AMTableView *ontable)
    {
        Q_UNUSED(index);
        Q_UNUSED(withData);
        Q_UNUSED(ontable);
    }
    virtual void AMTableViewNeedLoadMore(AMTableView *) {}
    virtual void AMTableViewDidScroll(AMTableView *) {}
};

// The developer panel's list: one section, one cell class (named, from PXTableCellRegistry)
// for every row, rows as high as their cell's content after setCellData, a "need more" call
// when one of the last `moreOffset` rows shows. The table rules are the first table wrapper's
// (PXTableView); this class only speaks to its own delegate. Main thread only.
class AMTableView : public PXTableView, public PXTableViewDelegate
{
    Q_OBJECT
public:
    explicit AMTableView(const QRectF &frame = QRectF());

    // Not owned; a QObject delegate that is destroyed is forgotten.
    void setDelegate(AMTableViewDelegate *delegate) { amDelegate_.set(delegate); }
    AMTableViewDelegate *delegate() const { return amDelegate_.get(); }

    void PXTableViewDidSelectIndex(long index, const QVariant &withData, PXTableView *ontable) override;
    void PXTableViewNeedLoadMore(PXTableView *) override;
    void PXTableViewDidScroll(PXTableView *) override;

private:
    UIDelegateRef<AMTableViewDelegate> amDelegate_;
};
