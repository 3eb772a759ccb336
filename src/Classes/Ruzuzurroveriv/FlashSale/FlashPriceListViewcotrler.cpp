/*
 * Runs the flash-price grid screen. viewDidLoad builds the title strip and tile grid and asks for
 * page 1. loadFlashList and requestPage keep one CMS request at a time. flashListDidLoad checks
 * the raw answer, records the page, adds the flash-price products to arrayProductList_ and
 * refreshes the grid. The tile data-source methods read that list, a tap opens the product link,
 * and the grid's load-more trigger asks for the next page. answered_ and currentPage_ describe the
 * last accepted page; pendingPage_ holds the page asked.
 */
#include "Classes/Ruzuzurroveriv/FlashSale/FlashPriceListViewcotrler.h"

#include "Classes/Main/PXUIUtils.h"
#include "Classes/Ruzuzurroveriv/FlashSale/TilefpriceViewCell.h"
#include "Classes/Ruzuzurroveriv/SalesScreenParts.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

namespace {
constexpr double kFlashPriceTitleHeight = 50;
constexpr double kFlashPriceToastSeconds = 2.5;

// Whether the page answer is a readable page whose flash-price components hold their products,
// when they name any, as a list: any other shape is a failed load, not an empty list. A page
// without a flash-price component, or one without products, is sound: it shows nothing.
bool flashPriceAnswerIsSound(const PXJson &answer, int component)
{
    // An unreadable page fails before any component is looked at.
    if (!PXCmsInfo::isReadablePage(answer))
        return false;
    for (const PXJson &c : answer["ret"].elements()) {
        const PXJson products = c["content"]["value"];
        // One matching component whose products exist but are not an array fails the whole answer,
        // e.g. an object under "value".
        if (c["component_id"].intValue() == component && !products.isAbsent() && !products.isArray())
            return false;
    }
    return true;
}
} // namespace

FlashPriceListViewcotrler::FlashPriceListViewcotrler()
{
    cmsService_ = std::make_shared<PXCmsService>(this, &FlashPriceListViewcotrler::flashListDidLoad);
}

FlashPriceListViewcotrler::~FlashPriceListViewcotrler()
{
    cmsService_->releaseService();
}

void FlashPriceListViewcotrler::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = salesPrepareRoot(this);
    const double width = root->frame().width();
    const double height = root->frame().height();
    // A freshly loaded view starts with an empty list at page 1.
    arrayProductList_.clear();
    currentPage_ = QStringLiteral("1");

    bgscrollView_ = new UIScrollView(QRectF(0, 0, width, kFlashPriceTitleHeight));
    bgscrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    salesApplyTitlePattern(bgscrollView_);
    auto *title = new UILabel(QRectF(0, 0, width, kFlashPriceTitleHeight));
    title->setText(QStringLiteral("秒购"));
    title->setTextColor(Qt::white);
    title->setTextAlignment(NSTextAlignment::Center);
    title->setFont(UIFont::systemFontOfSize(19));
    title->setBackgroundColor(Qt::transparent);
    bgscrollView_->addSubview(title);
    root->addSubview(bgscrollView_);

    tableviewlist_ = PXTilesView::makeProductGrid(
        QRectF(0, kFlashPriceTitleHeight, width, height - kFlashPriceTitleHeight), this, this);
    root->addSubview(tableviewlist_);

    loadFlashList();
}

void FlashPriceListViewcotrler::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Before the first accepted answer there is nothing to redraw.
    if (answered_ && tableviewlist_)
        tableviewlist_->reloadTiles();
}

void FlashPriceListViewcotrler::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    // Tiles are dropped while off screen and rebuilt from arrayProductList_ by viewWillAppear.
    if (tableviewlist_)
        tableviewlist_->clearTiles();
}

void FlashPriceListViewcotrler::loadFlashList()
{
    // For example, after page 3 was accepted the next request is page 4; until any page is
    // accepted it is always page 1.
    requestPage(answered_ ? pxIntValue(currentPage_) + 1 : 1);
}

void FlashPriceListViewcotrler::requestPage(int page)
{
    // Only the first page covers the grid with the loading view; later pages rely on the grid's
    // footer.
    if (page == 1 && tableviewlist_)
        PXLoadingView::showFromView(tableviewlist_);
    // Cancelling first means only the page stored in pendingPage_ can answer.
    cmsService_->cancelService();
    pendingPage_ = page;
    // A flash_price:// list has no page id: the request then carries none.
    cmsService_->listCmsInfo(pageId_.isEmpty() ? QString() : pageId_, QString::number(page));
}

void FlashPriceListViewcotrler::flashListDidLoad(const PXModelPtr &answer)
{
    if (tableviewlist_)
        PXLoadingView::closeFromView(tableviewlist_);
    if (!answer || answer->hasError() || !flashPriceAnswerIsSound(answer->dictOriginalData(), kFlashPriceComponent)) {
        // The page stays where it was: the footer asks the same page again. The error text
        // shows in the spinner toast, which takes the loading toast's place.
        if (tableviewlist_)
            tableviewlist_->doneLoading();
        // The grid is passed only while no page has been accepted; the retry calls loadFlashList,
        // which asks the same page that failed.
        pxShowFailedAnswer(answer, {view(), PXToastTypeSpinner, kFlashPriceToastSeconds}, answered_ ? nullptr : tableviewlist_.data(),
                           this, [this] { loadFlashList(); });
        return;
    }
    // The page counter moves only on a sound answer.
    currentPage_ = QString::number(pendingPage_);
    answered_ = true;
    // Page 1 replaces the list; later pages append to it.
    if (pendingPage_ == 1)
        arrayProductList_.clear();
    bool found = false;
    for (const PXJson &component : answer->dictOriginalData()["ret"].elements()) {
        if (component["component_id"].intValue() != kFlashPriceComponent)
            continue;
        found = true;
        // Products of several matching components are appended in order. The last matching
        // component's page_count decides load-more: page 2 of 3 leaves it on, page 3 of 3 turns it
        // off.
        arrayProductList_.append(component["content"]["value"].elements());
        if (tableviewlist_)
            tableviewlist_->setLoadMoreEnabled(pendingPage_ < component["page_count"].intValue());
    }
    // Page 1 always reloads, so an empty first page clears the grid; a later page without the
    // component only ends the footer's loading.
    if ((found || pendingPage_ == 1) && tableviewlist_)
        tableviewlist_->reloadTiles();
    else if (tableviewlist_)
        tableviewlist_->doneLoading();
}

qint64 FlashPriceListViewcotrler::numberOfTilesInTilesView(PXTilesView *)
{
    return arrayProductList_.size();
}

QSizeF FlashPriceListViewcotrler::tilesViewSizeForIndex(PXTilesView *, qint64)
{
    return QSizeF(TilefpriceViewCell::kWidth, TilefpriceViewCell::kHeight);
}

UIView *FlashPriceListViewcotrler::tilesViewViewForIndex(PXTilesView *, qint64 index)
{
    // Indexes outside the list give no tile.
    if (index < 0 || index >= arrayProductList_.size())
        return nullptr;
    auto *cell = new TilefpriceViewCell(QRectF(0, 0, TilefpriceViewCell::kWidth, TilefpriceViewCell::kHeight));
    cell->setBackgroundColor(Qt::transparent);
    cell->UpdateView(Priceproduct::fromItem(arrayProductList_.at(index)));
    return cell;
}

void FlashPriceListViewcotrler::tilesViewDidSelect(UIView *, qint64 index)
{
    if (index < 0 || index >= arrayProductList_.size())
        return;
    const auto record = Priceproduct::fromItem(arrayProductList_.at(index));
    // The product link goes through the app's link router with a log page of 0.
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(record->product_id()), 0, QVariant());
}

void FlashPriceListViewcotrler::tilesViewDidTrigger(PXListTriggerKind kind)
{
    if (kind == PXListTriggerLoadMore)
        loadFlashList();
}
