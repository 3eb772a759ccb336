#pragma once

#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurGiftDelegates.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIScrollView.h"

#include <QList>

// The pop-up's picture strip: the rewards page's banners and offers, two pictures (455 x 130)
// to a page of a paged strip of whole pages (an odd last picture has a page to itself). A tap
// on a picture reports that picture's index to the delegate; a tap beside or between the
// pictures reports nothing. Main thread.
class RuzuzurPromtionView : public UIView, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kFirstImageTag = 102450;

    explicit RuzuzurPromtionView(const QRectF &frame);

    // Builds the strip for the items (SuperItemInfo, FlowCompoValue, RoverivProductListInfo).
    void initWithimagecount(int count, const QList<PXModelPtr> &items);
    void handlTap(UIGestureRecognizer *gesture);

    void setDelegate(QObject *delegate) { delegate_ = delegate; }
    int curPage() const { return curPage_; }
    UIScrollView *scrollview() const { return scrollview_; }

private:
    int curPage_ = 0;
    QPointer<UIScrollView> scrollview_;
    QPointer<QObject> delegate_;
};
