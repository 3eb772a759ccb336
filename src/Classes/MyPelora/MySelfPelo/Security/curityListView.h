#pragma once

#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

class UIButton;
class UILabel;

// Told which one-line row of the security centre was tapped (the row's tag).
class curityListViewDelegate
{
public:
    virtual ~curityListViewDelegate() = default;
    virtual void conextviewindex(int tag) = 0;
};

// The security centre's one-line row for the secondary payment-password actions: a bordered
// white strip with a title and a right arrow. As with SecurityListView, only the inner clear
// button reacts, reporting the row's tag to the delegate (held weakly).
class curityListView : public UIView
{
    Q_OBJECT
public:
    explicit curityListView(const QRectF &frame);

    UILabel *labeltitle() const { return labeltitle_; }
    UIButton *button() const { return button_; }
    void setDelegate(curityListViewDelegate *delegate) { delegate_.set(delegate); }
    curityListViewDelegate *delegate() const { return delegate_.get(); }

    void seleclpress();

private:
    UILabel *labeltitle_ = nullptr;
    UIButton *button_ = nullptr;
    UIDelegateRef<curityListViewDelegate> delegate_;
};
