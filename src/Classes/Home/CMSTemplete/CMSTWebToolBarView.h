#pragma once

#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

class CMSActivityButton;
class CMSTWebToolBarView;
class UIButton;

class CMSTWebToolBarViewDelegate
{
public:
    virtual ~CMSTWebToolBarViewDelegate() = default;
    // 0 back, 1 forward, 2 refresh.
    virtual void webToolBarViewDidAction(CMSTWebToolBarView *toolBar, int action)
    {
        Q_UNUSED(toolBar);
        Q_UNUSED(action);
    }
};

// The slim dark bar under a template web component: back, forward and a spinning refresh
// button. Owned by the web component, which is its delegate; main thread.
class CMSTWebToolBarView : public UIView
{
    Q_OBJECT
public:
    enum Action { ActionBack = 0, ActionForward = 1, ActionRefresh = 2 };

    explicit CMSTWebToolBarView(const QRectF &frame);

    void backAction();
    void forwardAction();
    void refreshAction();
    void changeToolBarStateBack(bool back, bool forward, bool refreshing);

    CMSTWebToolBarViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(CMSTWebToolBarViewDelegate *d) { delegate_.set(d); }
    UIButton *backButton() const { return back_; }
    UIButton *forwardButton() const { return forward_; }
    CMSActivityButton *refreshButton() const { return refresh_; }

private:
    void report(int action);

    UIButton *back_ = nullptr;
    UIButton *forward_ = nullptr;
    CMSActivityButton *refresh_ = nullptr;
    UIDelegateRef<CMSTWebToolBarViewDelegate> delegate_;
};
