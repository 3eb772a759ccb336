/*
 * Shows a CMS page inside a slide show and keeps a running server clock for it. The constructor
 * starts a timestamp request; once it answers, a repeating timer adds one to the stored time on
 * each fire, and the shown page receives the value. A page's data comes from the given dictionary,
 * else the LoadCache, else a PXCmsService request. Once shown, the page's other page ids are
 * fetched into the cache in the background. A tap on the page becomes its page id plus any cached
 * data, handed to the delegate.
 */
#include "Classes/Home/PromoSlideView.h"

#include "Classes/Home/LoadCache.h"
#include "Classes/Home/PXCmsService.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXSlideShowView/PXSlideShowView.h"
#include "PXEngine/OldService/PXTimestampService/PXTimestampService.h"

#include "platform/foundation/PXLog.h"

namespace {
constexpr qint32 kPromoSlideFromRight = 5;
}

PromoSlideView::PromoSlideView(const QRectF &frame) : UIView(frame)
{
    slideView_ = new PXSlideShowView(QRectF(QPointF(0, 0), frame.size()));
    addSubview(slideView_);
    timer_ = new PXTimer(this);
    // pxTimerDidFired adds one to serverTimestamp_ per fire; the timer only starts once a
    // timestamp has arrived.
    timer_->setTimeInterval(1);
    timer_->setBRepeat(true);
    timer_->setDelegate(this);
    getTimeStamp();
}

PromoSlideView::~PromoSlideView()
{
    // Callbacks are cut first, so neither the timer nor any page calls back into this object once
    // its destruction has begun.
    timer_->setDelegate(nullptr);
    timer_->stopTimer();
    if (timeStampService_)
        timeStampService_->releaseService();
    if (cmsService_)
        cmsService_->releaseService();
    for (UIView *v : TempleteEngine::findAllSpecifyViewByClass<CMSBaseView>(this))
        static_cast<CMSBaseView *>(v)->setDelegate(nullptr);
}

void PromoSlideView::getTimeStamp()
{
    // Overlapping requests are refused. The timer stops while fetching, so the clock does not keep
    // counting from an old value.
    if (bLoadingTimeStamp_)
        return;
    bLoadingTimeStamp_ = true;
    timer_->stopTimer();
    if (timeStampService_)
        timeStampService_->cancelService();
    else
        timeStampService_ = std::make_shared<PXTimestampService>(this, &PromoSlideView::timeStampDidLoad);
    timeStampService_->setType(PXTimestampService::TimestampKind);
    timeStampService_->getAsyntimestamp();
}

void PromoSlideView::timeStampDidLoad(const PXModelPtr &model)
{
    bLoadingTimeStamp_ = false;
    auto stamp = std::dynamic_pointer_cast<PXTimestamp>(model);
    // A failed answer leaves the timer stopped and clears the flag, so a later getTimeStamp can
    // try again.
    if (!stamp || stamp->hasError())
        return;
    serverTimestamp_ = pxIntegerValue(stamp->timestamp());
    timer_->startTimer();
    // Only the page on screen is updated here; pages created later get the time in
    // createAndShowSlideView.
    if (auto *page = qobject_cast<CMSBaseView *>(slideView_->showView()))
        page->refreshSeverTimestamp(double(serverTimestamp_));
}

void PromoSlideView::pxTimerDidFired(PXTimer *timer)
{
    Q_UNUSED(timer);
    ++serverTimestamp_;
}

void PromoSlideView::showSlideViewWithCMSDic(const PXJson &cmsDic, const QString &showPageID)
{
    // An empty id changes nothing and keeps the page id already stored.
    if (showPageID.isEmpty())
        return;
    showPageID_ = showPageID;
    if (cmsDic.isObject()) {
        // A given dictionary wins. Any pending request is cancelled so its late answer cannot
        // replace this page.
        if (cmsService_)
            cmsService_->cancelService();
        createAndShowSlideView(cmsDic);
        backgroundLoadAllPageCMSInCMSDic(cmsDic);
        return;
    }
    if (PXCmsInfoPtr stored = LoadCache::sharedCache()->loadCMSDataFromCacheForID(showPageID)) {
        // A cache hit goes through the same handler as a network answer, so it is saved again
        // under showPageID_.
        showCMSDataDidLoad(stored);
        return;
    }
    if (cmsService_)
        cmsService_->cancelService();
    else
        cmsService_ = std::make_shared<PXCmsService>(this, &PromoSlideView::showCMSDataDidLoad);
    cmsService_->listCmsInfo(showPageID);
}

void PromoSlideView::showCMSDataDidLoad(const PXModelPtr &model)
{
    auto info = std::dynamic_pointer_cast<PXCmsInfo>(model);
    if (!info || info->hasError() || !info->dictOriginalData().isObject()) {
        // A bad answer empties the slide view instead of keeping the previous page.
        slideView_->clearContent();
        return;
    }
    LoadCache::sharedCache()->saveCMSDataToCache(info, showPageID_);
    createAndShowSlideView(info->dictOriginalData());
    backgroundLoadAllPageCMSInCMSDic(info->dictOriginalData());
}

void PromoSlideView::createAndShowSlideView(const PXJson &cmsDic)
{
    // Without "ret" nothing new is shown, and the current slide stays.
    if (cmsDic["ret"].isAbsent())
        return;
    const QString templete = PXFunction::valueOfData(cmsDic, QStringLiteral("templetInfo.0.content")).toString();
    auto *page = new CMSBaseView(QRectF(QPointF(0, 0), frame().size()), templete, cmsDic["ret"]);
    page->setDelegate(this);
    page->setServerTimestamp(double(serverTimestamp_));
    slideView_->showSlideView(page, kPromoSlideFromRight);
}

void PromoSlideView::backgroundLoadAllPageCMSInCMSDic(const PXJson &cmsDic)
{
    const PXJson ids = PXFunction::findValuesForKey(QStringLiteral("page_id"), cmsDic);
    for (const PXJson &id : ids.elements()) {
        // Ids may arrive as strings or numbers; numbers use their description text, and anything
        // else becomes empty and is skipped.
        const QString pageId = id.isString() ? id.toString() : id.isNumber() ? id.description() : QString();
        // The shown page and home page "0" are never prefetched here.
        if (pageId.isEmpty() || pageId == showPageID_ || pageId == QLatin1String("0"))
            continue;
        if (LoadCache::sharedCache()->loadCMSDataFromCacheForID(pageId)) {
            PXLOG(QStringLiteral("直接从缓存获取: page_id: %1").arg(pageId));
            continue;
        }
        // Only ids missing from the cache are handed to the cache to fetch.
        LoadCache::sharedCache()->cacheCMSDataByPageID(pageId);
    }
}

void PromoSlideView::cmsBaseViewDidSelect(CMSBaseView *view, const QString &linkURL)
{
    Q_UNUSED(view);
    const QString pageId = TempleteEngine::getProperty(QStringLiteral("page_id"), linkURL);
    PromoSlideViewDelegate *d = delegate();
    // A link without a page_id, or no delegate, ends the tap here.
    if (pageId.isEmpty() || !d)
        return;
    const PXCmsInfoPtr stored = LoadCache::sharedCache()->loadCMSDataFromCacheForID(pageId);
    // A page not yet cached reaches the delegate with an empty PXJson.
    d->promoSlideViewDidSelectLinkURL(linkURL, stored ? stored->dictOriginalData() : PXJson());
}
