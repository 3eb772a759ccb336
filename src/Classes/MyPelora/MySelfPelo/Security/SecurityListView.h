#pragma once

#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

class UIButton;
class UILabel;

// Told which two-line row of the security centre was tapped (the row's tag).
class SecurityListViewDelegate
{
public:
    virtual ~SecurityListViewDelegate() = default;
    virtual void pushtonextview(int tag) = 0;
};

// The security centre's two-line row: a bordered white strip with a title, a grey explanatory
// line and a right arrow. Only the clear button inside the margins reacts to a tap; it reports
// the row's tag to the delegate (held weakly), or does nothing without one. The labels keep the
// frames they get here: long texts are not measured again.
class SecurityListView : public UIView
{
    Q_OBJECT
public:
    explicit SecurityListView(const QRectF &frame);

    UILabel *labeltitle() const { return labeltitle_; }
    UILabel *labelcontent() const { return labelcontent_; }
    UIButton *button() const { return button_; }
    void setDelegate(SecurityListViewDelegate *delegate) { delegate_.set(delegate); }
    SecurityListViewDelegate *delegate() const { return delegate_.get(); }

    void seleclpress();

private:
    UILabel *labeltitle_ = nullptr;
    UILabel *labelcontent_ = nullptr;
    UIButton *button_ = nullptr;
    UIDelegateRef<SecurityListViewDelegate> delegate_;
};
