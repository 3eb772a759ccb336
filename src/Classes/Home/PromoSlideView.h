#pragma once

#include "Classes/Home/CMSTemplete/CMSBaseView.h"
#include "PXDevLib/PXFuncLib/PXTimer/PXTimer.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>
#include <memory>

class PXCmsService;
class PXSlideShowView;
class PXTimestampService;

// What a promotion slide view tells its owner: a link of the page was tapped; `cmsDic` is the
// stored answer of the CMS page the link leads to.
class PromoSlideViewDelegate
{
public:
    virtual ~PromoSlideViewDelegate() = default;
    virtual void promoSlideViewDidSelectLinkURL(const QString &linkURL, const PXJson &cmsDic)
    {
        Q_UNUSED(linkURL);
        Q_UNUSED(cmsDic);
    }
};

// A view that slides a CMS template page in from the right: the page's answer (given, stored
// in the prefetch cache, or asked for) becomes a template root view handed the server time it
// keeps (asked at creation and advanced each second); the pages the answer links to are
// prefetched. Nothing in the app creates it yet. Main thread.
class PromoSlideView : public UIView, public PXTimerDelegate, public CMSBaseViewDelegate
{
    Q_OBJECT
public:
    explicit PromoSlideView(const QRectF &frame);
    ~PromoSlideView() override;

    // Shows the page `showPageID`: `cmsDic` when given (a page answer), else the stored or
    // loaded answer. Nothing for an empty page id.
    void showSlideViewWithCMSDic(const PXJson &cmsDic, const QString &showPageID);
    void getTimeStamp();
    void timeStampDidLoad(const PXModelPtr &model);
    void showCMSDataDidLoad(const PXModelPtr &model);
    void createAndShowSlideView(const PXJson &cmsDic);
    void backgroundLoadAllPageCMSInCMSDic(const PXJson &cmsDic);
    void pxTimerDidFired(PXTimer *timer) override;
    void cmsBaseViewDidSelect(CMSBaseView *view, const QString &linkURL) override;

    PromoSlideViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PromoSlideViewDelegate *d) { delegate_.set(d); }
    const QString &showPageID() const { return showPageID_; }
    void setShowPageID(const QString &id) { showPageID_ = id; }
    qint64 serverTimestamp() const { return serverTimestamp_; }
    bool isLoadingTimeStamp() const { return bLoadingTimeStamp_; }
    PXSlideShowView *slideView() const { return slideView_; }
    PXTimer *timer() const { return timer_; }

private:
    PXSlideShowView *slideView_ = nullptr;
    std::shared_ptr<PXTimestampService> timeStampService_;
    std::shared_ptr<PXCmsService> cmsService_;
    PXTimer *timer_ = nullptr;
    qint64 serverTimestamp_ = 0;
    QString showPageID_;
    bool bLoadingTimeStamp_ = false;
    UIDelegateRef<PromoSlideViewDelegate> delegate_;
};
