/*
 * Shows an auto-playing, circular image carousel fed by a JSON array. setDataSource stores the
 * array, marks it unshown and asks for a redraw. The next drawRect converts the array once into
 * item maps (picture address plus link) and hands their addresses to the page scroll view, so page
 * i always matches item i. A tap on a page looks up that item's link, optionally adds the page
 * index, and reports it to the target.
 */
#include "Classes/Home/CMSTemplete/CMSCircleImageView.h"

#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "PXEngine/Model/PXModelList.h"

#include <QStringList>

CMSCircleImageView::CMSCircleImageView(const QRectF &unscaled) : UIView(unscaled)
{
    setBackgroundColor(Qt::transparent);
    setExclusiveTouch(true);
    const double s = kCMSTempleteScale;
    // The inner carousel takes the scaled size, while this view keeps the unscaled frame it was
    // given.
    contentView_ = new PXImagePageScrollView(QRectF(0, 0, unscaled.width() * s, unscaled.height() * s));
    contentView_->setBackgroundColor(Qt::transparent);
    contentView_->setDelegate(this);
    contentView_->setRoundRectEnabled(false);
    contentView_->setCacheEnabled(true);
    contentView_->setTapEnabled(true);
    contentView_->setZoomEnabled(false);
    contentView_->setPageCtrlEnabled(true);
    contentView_->setIgnoreMemory(true);
    contentView_->setCircleEnabled(true);
    contentView_->setAutoPlayTimeInterval(kAutoPlaySeconds);
    addSubview(contentView_);
}

CMSCircleImageView::~CMSCircleImageView()
{
    // Clearing the delegate stops the carousel from calling back into this view after it is
    // destroyed.
    if (contentView_)
        contentView_->setDelegate(nullptr);
}

void CMSCircleImageView::setDataSource(const PXJson &d)
{
    dataSource_ = d;
    // Resetting the flag makes the next drawRect rebuild the pages from the new data.
    shown_ = false;
    setNeedsDisplay();
}

void CMSCircleImageView::setPageCtlAlignment(int a)
{
    pageCtlAlignment_ = a;
    contentView_->setPageCtrolalignment(a);
}

void CMSCircleImageView::drawRect(const QRectF &rect)
{
    UIView::drawRect(rect);
    // The carousel keeps its pages across redraws; it is refreshed once per data source.
    if (shown_)
        return;
    shown_ = true;
    circleDatas_ = convertDatasFromSource(dataSource_);
    refreshCircleView();
}

QVariantList CMSCircleImageView::convertDatasFromSource(const PXJson &source)
{
    QVariantList out;
    if (!source.isArray())
        return out;
    for (const PXJson &entry : source.elements()) {
        // Skipped entries do not take a page; for example, [{img_url:a},{link_url:x},{img_url:b}]
        // yields two items, and page 1 is b.
        if (!entry.isObject() || entry["img_url"].isNil())
            continue;
        QVariantMap item{{QStringLiteral("img_url"), pxScalarAsItComes(entry, "img_url")}};
        const QString link = pxScalarAsItComes(entry, "link_url");
        const QString pageId = pxScalarAsItComes(entry, "page_id");
        if (!link.isEmpty())
            item.insert(QStringLiteral("link_url"), link);
        else if (!pageId.isEmpty())
            item.insert(QStringLiteral("link_url"), QStringLiteral("cms://page_id=") + pageId);
        out << item;
    }
    return out;
}

void CMSCircleImageView::refreshCircleView()
{
    // An empty conversion leaves the carousel's pages as they were.
    if (circleDatas_.isEmpty())
        return;
    QStringList urls;
    for (const QVariant &item : std::as_const(circleDatas_))
        urls << item.toMap().value(QStringLiteral("img_url")).toString();
    contentView_->refreshPagesForImageURLs(urls, 0);
}

void CMSCircleImageView::pxImagePageScrollViewDidTapInPage(PXImagePageScrollView *view, qint64 pageIndex,
                                                           const QPointF &point, const UIImage &image,
                                                           const QString &imageURL)
{
    Q_UNUSED(view);
    Q_UNUSED(point);
    Q_UNUSED(image);
    Q_UNUSED(imageURL);
    // Page i shows converted item i: two items with one picture each open their own link.
    if (pageIndex < 0 || pageIndex >= circleDatas_.size())
        return;
    QString link = circleDatas_.at(pageIndex).toMap().value(QStringLiteral("link_url")).toString();
    if (link.isEmpty())
        return;
    if (indexEnabled_)
        link += QStringLiteral("&img_no=%1").arg(pageIndex);
    reportTap(target(), link);
}
