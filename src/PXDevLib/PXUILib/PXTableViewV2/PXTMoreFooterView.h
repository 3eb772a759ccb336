#pragma once

#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

class UIActivityIndicatorView;
class UIButton;

class PXTMoreFooterViewDelegate
{
public:
    virtual ~PXTMoreFooterViewDelegate() = default;
    virtual void moreFooterViewDidTapTrigger() {}
};

// The load-more footer below the last row: a "加载更多" button that turns into a spinner while
// the next page loads. Everything it shows lies in its top 40 points.
class PXTMoreFooterView : public UIView
{
    Q_OBJECT
public:
    explicit PXTMoreFooterView(const QRectF &frame = QRectF());

    void startWaiting();
    void stopWaiting();
    void triggerLoadMoreAction();

    PXTMoreFooterViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXTMoreFooterViewDelegate *d) { delegate_.set(d); }
    UIButton *backGroundButton() const { return backGroundButton_; }
    UIActivityIndicatorView *spinner() const { return spinner_; }

private:
    UIActivityIndicatorView *spinner_ = nullptr;
    QString titleCache_;
    UIButton *backGroundButton_ = nullptr;
    UIDelegateRef<PXTMoreFooterViewDelegate> delegate_;
};
