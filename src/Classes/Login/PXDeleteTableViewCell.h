#pragma once

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UITableViewCell.h"

#include <QPointer>

class PXDeleteTableViewCell;
class UIButton;
class UILabel;
class UIGestureRecognizer;

// Told when a history row's delete button is tapped.
class PXDeleteTableCellDeleagte
{
public:
    virtual ~PXDeleteTableCellDeleagte() = default;
    virtual void delegateCellBtnClick(PXDeleteTableViewCell *cell) = 0;
};

// A row of the sign-in screen's list of names signed in before: the name, and a delete button
// at the right end that a left swipe reveals and a right swipe hides again. A tap on the button
// tells the delegate, which removes the name; the row itself changes nothing. The list sets
// `indexPath` and the title for every use; a reused row keeps its swipe state.
//
// Main thread only.
class PXDeleteTableViewCell : public UITableViewCell
{
    Q_OBJECT
public:
    // `frame`'s width places the delete button and sizes the title after a swipe.
    PXDeleteTableViewCell(UITableViewCellStyle style, const QString &reuseIdentifier, const QRectF &frame);

    UILabel *titleLabel() const { return titleLabel_; }
    UIButton *deleteBtn() const { return deleteBtn_; }
    QRectF myframe() const { return myframe_; }
    void setMyframe(const QRectF &frame) { myframe_ = frame; }
    NSIndexPath indexPath() const { return indexPath_; }
    void setIndexPath(const NSIndexPath &path) { indexPath_ = path; }
    void setDelegate(PXDeleteTableCellDeleagte *delegate) { delegate_.set(delegate); }
    PXDeleteTableCellDeleagte *delegate() const { return delegate_.get(); }

    // Both swipe recognisers end here: left shows the button, right hides it.
    void showDelete(UIGestureRecognizer *recognizer);
    void deleteBtnClick();

private:
    UILabel *titleLabel_ = nullptr;
    UIButton *deleteBtn_ = nullptr;
    QRectF myframe_;
    NSIndexPath indexPath_;
    UIDelegateRef<PXDeleteTableCellDeleagte> delegate_;
};
