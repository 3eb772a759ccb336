#pragma once

#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

class UIActivityIndicatorView;
class UIButton;
class UILabel;

class PXTRefreshCoverViewwDelegate
{
public:
    virtual ~PXTRefreshCoverViewwDelegate() = default;
    virtual void refreshCoverViewDidTapTrigger() {}
};

// The grey cover laid over a list after a failed load: a two-line failure text; a tap anywhere
// asks for a refresh, and while waiting a spinner (with an optional text) takes the text's place.
class PXTRefreshCoverView : public UIView
{
    Q_OBJECT
public:
    explicit PXTRefreshCoverView(const QRectF &frame = QRectF());

    void startWaiting();
    void stopWaiting();
    void restWaitingPosition();
    void triggerRefreshAction();

    PXTRefreshCoverViewwDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXTRefreshCoverViewwDelegate *d) { delegate_.set(d); }
    UIActivityIndicatorView *spinner() const { return spinner_; }
    UIButton *backGroundButton() const { return backGroundButton_; }
    UILabel *placeHolderLabel() const { return placeHolderLabel_; }
    UILabel *waitingLabel() const { return waitingLabel_; }

private:
    UIActivityIndicatorView *spinner_ = nullptr;
    UIButton *backGroundButton_ = nullptr;
    UILabel *placeHolderLabel_ = nullptr;
    UILabel *waitingLabel_ = nullptr;
    UIDelegateRef<PXTRefreshCoverViewwDelegate> delegate_;
};
