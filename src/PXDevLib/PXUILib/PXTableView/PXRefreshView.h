#pragma once

#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

class UIActivityIndicatorView;
class UIButton;

class PXRefreshViewDelegate
{
public:
    virtual ~PXRefreshViewDelegate() = default;
    virtual void loadMoreBtnPress(UIButton *button) { Q_UNUSED(button); }
};

// A full-area tap-to-reload view: "抱歉,载入失败" / "请点击屏幕刷新" and a spinner that starts on a
// tap (laid out for a 320-point-wide view).
class PXRefreshView : public UIView
{
    Q_OBJECT
public:
    PXRefreshView(const QRectF &frame, PXRefreshViewDelegate *viewDelegate);

    void moreButtonPressed(UIButton *button);
    void reloadListAndImageListViewData();
    void stopIndicatorOnMoreButton();
    UIActivityIndicatorView *indicatorview() const { return indicatorview_; }
    PXRefreshViewDelegate *degegate() const { return degegate_.get(); }
    void setDegegate(PXRefreshViewDelegate *d) { degegate_.set(d); }

private:
    UIActivityIndicatorView *indicatorview_ = nullptr;
    UIDelegateRef<PXRefreshViewDelegate> degegate_;
};
