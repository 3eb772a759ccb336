#pragma once

#include "PXDevLib/PXUILib/PXScrollButton/PXScrollButton.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

class MoreBarViewDelegate
{
public:
    virtual ~MoreBarViewDelegate() = default;
    // The index of the chosen button: 0 my account, 1 parcel tracking, 2 browsing history,
    // 3 wish list, 4 rank lists, 5 help.
    virtual void moreBarViewDidAction(qint64 index) { Q_UNUSED(index); }
};

// The in-app web page's strip of six picture buttons (account, parcels, history, wish list,
// rank lists, help) on a scroll-button row; a chosen button is passed to the delegate (not
// owned) by its index. Nothing in the app shows the strip yet. Main thread only.
class MoreBarView : public UIView, public PXScrollButtonDelegate
{
    Q_OBJECT
public:
    explicit MoreBarView(const QRectF &frame);

    // The six item dictionaries ("image_name", "image_name_sel").
    static QVariantList itemsForMoreBar();
    static QVariantMap paramsForMoreBar();

    PXScrollButton *scrollBtnView() const { return scrollBtnView_; }
    void setDelegate(MoreBarViewDelegate *d) { delegate_.set(d); }
    MoreBarViewDelegate *delegate() const { return delegate_.get(); }

    void scrollButtonChooseIndex(qint64 index) override;

private:
    void initMorebar();

    QPointer<PXScrollButton> scrollBtnView_;
    UIDelegateRef<MoreBarViewDelegate> delegate_;
};
