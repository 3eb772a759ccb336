#include "Classes/Home/PXComponentView/PXComponent155View.h"

#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"

#include <QStringList>
#include <QTimer>

namespace {
constexpr double kFloor155Height = 280;
constexpr double kAutoPlaySeconds = 5;
} // namespace

PXComponent155View::PXComponent155View(const PXJson &componentDict)
    : PXComponentView(componentDict)
{
    setFrame(QRectF(0, 0, kFloorWidth, kFloor155Height));
    finishConstruction();
}

void PXComponent155View::buildContent()
{
    auto *ground = new UIView(QRectF(0, 0, kFloorWidth, kFloor155Height));
    ground->setBackgroundColor(QColor(250, 250, 250));
    addSubview(ground);

    auto *carousel = new PXImagePageScrollView(QRectF(0, 0, kFloorWidth, kFloor155Height));
    carousel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    carousel->setBackgroundColor(clearColor());
    carousel->setDelegate(this);
    carousel->setTapEnabled(true);
    carousel->setCircleEnabled(true);
    carousel->setAutoPlayTimeInterval(kAutoPlaySeconds);
    addSubview(carousel);
    imageScrollView_ = carousel;
    configView();
}

PXComponent155View::~PXComponent155View()
{
    if (imageScrollView_)
        imageScrollView_->setDelegate(nullptr);
}

void PXComponent155View::configView()
{
    if (!imageScrollView_)
        return;
    QStringList urls;
    for (const PXJson &item : componentDict()["content"]["value"].elements()) {
        const QString url = textOf(item["img_url"]);
        if (!url.isEmpty())
            urls << url;
    }
    // The first frame shows one page: only it is built with the floor; the others (all kept,
    // as the carousel keeps every page) follow in the next turn of the event loop, long before
    // the first turn of the carousel or a drag could show them. On a page stacking floors, the
    // page's next turn builds them (a waiting part) and starts the auto-play from then.
    const bool onPage = nearArea().has_value();
    imageScrollView_->setIgnoreMemory(false);
    imageScrollView_->setLoadsNeighbours(false);
    if (onPage)
        imageScrollView_->setAutoPlayTimeInterval(0);
    imageScrollView_->refreshPagesForImageURLs(urls, 0);
    imageScrollView_->setLoadsNeighbours(true);
    imageScrollView_->setIgnoreMemory(true);
    pagesWaiting_ = onPage;
    if (onPage)
        return;
    QPointer<PXImagePageScrollView> carousel = imageScrollView_;
    QTimer::singleShot(0, carousel, [carousel] {
        if (carousel && carousel->ignoreMemory())
            carousel->loadAllPages();
    });
}

bool PXComponent155View::hasWaitingParts() const
{
    return pagesWaiting_;
}

void PXComponent155View::loadWaitingParts(const std::optional<QRectF> &area)
{
    Q_UNUSED(area);
    pagesWaiting_ = false;
    if (!imageScrollView_)
        return;
    if (imageScrollView_->ignoreMemory())
        imageScrollView_->loadAllPages();
    imageScrollView_->setAutoPlayTimeInterval(kAutoPlaySeconds);
    imageScrollView_->startAutoPlay();
}

PXJson PXComponent155View::itemOfPage(qint64 pageIndex) const
{
    // Only items with a picture make pages, in item order.
    qint64 page = 0;
    for (const PXJson &item : componentDict()["content"]["value"].elements()) {
        if (textOf(item["img_url"]).isEmpty())
            continue;
        if (page++ == pageIndex)
            return item;
    }
    return PXJson();
}

void PXComponent155View::pxImagePageScrollViewDidTapInPage(PXImagePageScrollView *view, qint64 pageIndex,
                                                           const QPointF &point, const UIImage &image,
                                                           const QString &imageURL)
{
    Q_UNUSED(view);
    Q_UNUSED(point);
    Q_UNUSED(image);
    Q_UNUSED(imageURL);
    // The tapped picture's own item; a page past them routes nothing.
    const PXJson item = itemOfPage(pageIndex);
    if (item.isNil())
        return;
    PXUIUtils::actionForLinkURL(textOf(item["link_url"]));
    UserOperateLog::AddUserOperate(1002, 9002, QString(), QString::number(floorIndex()));
}
