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
    // the first turn of the carousel or a drag could show them.
    imageScrollView_->setIgnoreMemory(false);
    imageScrollView_->setLoadsNeighbours(false);
    imageScrollView_->refreshPagesForImageURLs(urls, 0);
    imageScrollView_->setLoadsNeighbours(true);
    imageScrollView_->setIgnoreMemory(true);
    QPointer<PXImagePageScrollView> carousel = imageScrollView_;
    QTimer::singleShot(0, carousel, [carousel] {
        if (carousel && carousel->ignoreMemory())
            carousel->loadAllPages();
    });
}

void PXComponent155View::pxImagePageScrollViewDidTapInPage(PXImagePageScrollView *view, qint64 pageIndex,
                                                           const QPointF &point, const UIImage &image,
                                                           const QString &imageURL)
{
    Q_UNUSED(view);
    Q_UNUSED(point);
    Q_UNUSED(image);
    Q_UNUSED(imageURL);
    const PXJson items = componentDict()["content"]["value"];
    // Pages and items can disagree (an item without a picture makes no page): a page past the
    // items routes nothing.
    if (pageIndex < 0 || pageIndex >= items.count())
        return;
    PXUIUtils::actionForLinkURL(textOf(items.at(pageIndex)["link_url"]));
    UserOperateLog::AddUserOperate(1002, 9002, QString(), QString::number(floorIndex()));
}
