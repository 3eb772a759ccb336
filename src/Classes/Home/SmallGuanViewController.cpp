/*
 * Drives the small channel screen. viewDidLoad builds the header, title and tile grid and asks the
 * CMS service for the page; overLoadCMSData sets the title and banner items, then either asks the
 * search service for the first product page or lays out at once. overLoadOtherProducts appends
 * each page of products to dataArray_, whose index 0 holds the banner when there is one, and the
 * grid reads its tiles from dataArray_ through the data source methods. The file-wide
 * smallGuanLaidOut flag is shared by every instance.
 */
#include "Classes/Home/SmallGuanViewController.h"

#include "Classes/Home/PXCmsPageData.h"
#include "Classes/Filter/Merchandise.h"
#include "Classes/Home/PXCmsService.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Search/PXSearchService.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXDevLib/PXUILib/PXURLImageView/PXURLImageView.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

namespace {

// Component ids, compared as text with each component's component_id.
const QString kSmallGuanBanner = QStringLiteral("155");
const QString kSmallGuanProducts = QStringLiteral("154");
const QColor kSmallGuanRed(255, 70, 60);
QColor smallGuanGrey(int n) { return QColor(n, n, n); }
// Seconds an error toast stays on screen, and seconds between banner auto-play turns.
constexpr double kSmallGuanErrorSeconds = 2.5;
constexpr double kSmallGuanAutoPlaySeconds = 3;

// Set when some small channel is laid out; cleared when any goes away.
bool smallGuanLaidOut = false;

// Both overloads defer to PXFunction::checkStringValid; the QString one wraps the text in a
// QVariant first.
bool smallGuanValid(const PXJson &value)
{
    return PXFunction::checkStringValid(value);
}

bool smallGuanValid(const QString &text)
{
    return PXFunction::checkStringValid(QVariant(text));
}

// The banner items that make pages (those with a picture), in order: page i shows item i here.
QList<PXJson> smallGuanBannerPages(const PXJson &items)
{
    QList<PXJson> pages;
    // An item whose img_url fails the check is skipped: with items a (picture), b (none), c
    // (picture) the pages are a and c, so page 1 is c.
    for (const PXJson &item : items.elements()) {
        if (smallGuanValid(item["img_url"]))
            pages.append(item);
    }
    return pages;
}

void smallGuanActivity(bool on)
{
    // Without a shared application the indicator is left alone.
    if (UIApplication *app = UIApplication::sharedApplication())
        app->setNetworkActivityIndicatorVisible(on);
}

// The product tile's parts (sizes in points).
struct SmallGuanTileFrames {
    // The image fills the tile width (213); the name sits 5 points under it (218), the price 5
    // points under the name (218 + 40 + 5 = 263).
    static QRectF image() { return {0, 0, 213, 213}; }
    static QRectF name() { return {5, 218, 203, 40}; }
    static QRectF price() { return {5, 263, 100, 20}; }
    // The list price shares the price's row; productTile works out its x.
    static QRectF listPrice(double x) { return {x, 263, 100, 20}; }
};

UILabel *smallGuanLabel(const QRectF &frame, double size, const QColor &colour, const QString &text)
{
    auto *label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(colour);
    label->setText(text);
    return label;
}

} // namespace

const QSizeF &SmallGuanViewController::bannerTileSize()
{
    static const QSizeF size(920, 317);
    return size;
}

const QSizeF &SmallGuanViewController::productTileSize()
{
    static const QSizeF size(213, 286);
    return size;
}

// Reads the file-wide flag, so the answer covers every instance, not only this one.
bool SmallGuanViewController::hasLaidOut()
{
    return smallGuanLaidOut;
}

SmallGuanViewController::SmallGuanViewController() = default;

// Detaches the grid from this object and releases both services; the shared layout flag is cleared
// whatever other channels exist.
SmallGuanViewController::~SmallGuanViewController()
{
    if (tilesView_) {
        tilesView_->setDataSource(nullptr);
        tilesView_->setDelegate(nullptr);
    }
    if (cmsService_)
        cmsService_->releaseService();
    if (searchService_)
        searchService_->releaseService();
    smallGuanLaidOut = false;
}

void SmallGuanViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = view();
    root->setBackgroundColor(smallGuanGrey(250));
    // Before the view has a frame, the usable canvas width stands in for its width.
    const double width = root->frame().width() > 0 ? root->frame().width() : PXUIUtils::canvasUseableWidth();

    auto *header = new UIImageView(QRectF(0, 0, width, kHeaderHeight));
    header->setImage(UIImage::imageNamed(QStringLiteral("toptitle.jpg")));
    header->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    root->addSubview(header);
    titleLabel_ = new UILabel(QRectF(20, 10, width - 40, 30));
    titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    titleLabel_->setBackgroundColor(Qt::transparent);
    titleLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    titleLabel_->setFont(UIFont::systemFontOfSize(22));
    titleLabel_->setTextColor(Qt::white);
    root->addSubview(titleLabel_);

    // The grid is 950 wide and fills the canvas height below the 50-point header.
    tilesView_ = new PXTilesView(QRectF(0, kHeaderHeight, 950, PXUIUtils::canvasUseableHeight() - kHeaderHeight));
    tilesView_->setDataSource(this);
    tilesView_->setDelegate(this);
    // Pull-to-refresh stays off; load-more stays on until a short or failed page turns it off.
    tilesView_->setRefreshEnabled(false);
    tilesView_->setLoadMoreEnabled(true);
    tilesView_->setShadowEnabled(true);
    tilesView_->setParams({{QStringLiteral("x_offset"), QStringLiteral("10")},
                           {QStringLiteral("y_offset"), QStringLiteral("20")},
                           {QStringLiteral("x_blank"), QStringLiteral("20")},
                           {QStringLiteral("y_blank"), QStringLiteral("20")},
                           {QStringLiteral("tail_blank"), QStringLiteral("20")}});
    root->addSubview(tilesView_);

    // Each load of the view starts on page 1 with an empty grid.
    pageNo_ = 1;
    dataArray_.clear();
    loadPageData();
}

void SmallGuanViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Tiles are dropped on disappear, so they are rebuilt here, but only once some page has been
    // laid out and there is data to show.
    if (smallGuanLaidOut && !dataArray_.isEmpty() && tilesView_)
        tilesView_->reloadTiles();
}

void SmallGuanViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    // Only the tile views go; dataArray_ keeps its elements for the next appearance.
    if (tilesView_)
        tilesView_->clearTiles();
}

// ---------------------------------------------------------------- the page

void SmallGuanViewController::loadPageData()
{
    // Without a valid page id there is no request and no loading view.
    if (!smallGuanValid(pageID_))
        return;
    // A second call reuses the service and cancels the request in flight, so only the newest
    // answer arrives; the first call creates it with overLoadCMSData as its callback.
    if (cmsService_)
        cmsService_->cancelService();
    else
        cmsService_ = std::make_shared<PXCmsService>(this, &SmallGuanViewController::overLoadCMSData);
    smallGuanActivity(true);
    PXLoadingView::showFromView(view());
    cmsService_->listCmsInfo(pageID_);
}

void SmallGuanViewController::overLoadCMSData(const PXModelPtr &model)
{
    // The indicator and loading view are closed before any early return, whatever the outcome.
    smallGuanActivity(false);
    PXLoadingView::closeFromView(view());
    if (!model)
        return;
    if (model->hasError()) {
        // On an error the toast shows the model's message and the grid is left as it was.
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, model->errorMsg(), kSmallGuanErrorSeconds);
        return;
    }
    const PXJson dict = model->dictOriginalData();
    if (!dict.isObject())
        return;
    // A missing value is no text: no title, and no cid or keyword sent with the products.
    const QString pageName = Utilities::stringFromJsonValue(PXFunction::valueOfData(dict, QStringLiteral("ret.0.page_name")));
    titleLabel_->setText(PXCmsComponent::titleOfPageName(pageName));

    const PXJson ret = dict["ret"];
    // Without components the title is updated but the earlier grid stays.
    if (!ret.isArray() || ret.isEmpty())
        return;
    // A reload starts the page over.
    dataArray_.clear();
    pageNo_ = 1;
    // Set when a product request goes out; layout then waits for its answer.
    bool requested = false;
    for (const PXJson &component : ret.elements()) {
        const PXJson id = component["component_id"];
        if (!smallGuanValid(id))
            continue;
        if (id.stringValue() == kSmallGuanBanner) {
            const PXJson banners = component["content"]["value"];
            // Inserted at the front; with several banner components the last one ends at index 0.
            if (banners.isArray() && !banners.isEmpty())
                dataArray_.insert(0, Element{banners, nullptr});
        } else if (id.stringValue() == kSmallGuanProducts) {
            // Only the first value's cid and keyword are read; a later 154 component overwrites
            // them and sends a new request, which cancels the earlier one.
            cid_ = Utilities::stringFromJsonValue(PXFunction::valueOfData(component, QStringLiteral("content.value.0.cid")));
            keyword_ = Utilities::stringFromJsonValue(PXFunction::valueOfData(component, QStringLiteral("content.value.0.keyword")));
            if (smallGuanValid(cid_) || smallGuanValid(keyword_)) {
                loadOtherProductsByCid(cid_, keyword_, pageNo_);
                requested = true;
            }
        }
    }
    // With products requested, overLoadOtherProducts lays out; otherwise the grid shows the banner
    // alone, or the reload view when dataArray_ is empty.
    if (requested)
        return;
    smallGuanLaidOut = true;
    layoutElements();
}

void SmallGuanViewController::loadOtherProductsByCid(const QString &cid, const QString &keyword, qint64 pageNo)
{
    Merchandise merchandise;
    merchandise.cid = cid;
    merchandise.page = QString::number(pageNo);
    merchandise.pagesize = QString::number(kPageSize);
    merchandise.sorttype = QStringLiteral("defalut_0");
    // Same reuse-and-cancel rule as the CMS service: only the newest product request answers.
    if (searchService_)
        searchService_->cancelService();
    else
        searchService_ = std::make_shared<PXSearchService>(this, &SmallGuanViewController::overLoadOtherProducts);
    // Kept so the callback knows which page answered; pageNo_ only moves when that page succeeds.
    requestedPageNo_ = pageNo;
    smallGuanActivity(true);
    // Only the first page shows the loading view; later pages show just the network indicator.
    if (pageNo == 1)
        PXLoadingView::showFromView(view());
    searchService_->allNewSearchByKeyword(keyword, merchandise);
}

void SmallGuanViewController::overLoadOtherProducts(const PXModelPtr &model)
{
    smallGuanActivity(false);
    PXLoadingView::closeFromView(view());
    // An answer that is not a PXSearch counts as a failure.
    auto search = std::dynamic_pointer_cast<PXSearch>(model);
    if (search && !search->hasError()) {
        pageNo_ = requestedPageNo_;
        const qsizetype count = search->products ? search->products->size() : 0;
        if (search->products) {
            for (const auto &product : *search->products)
                dataArray_.append(Element{PXJson(), product});
        }
        // A page of fewer than 40 products, or none, is taken as the last: after 40, 40 and then
        // 12 products the grid stops asking.
        if (count < kPageSize)
            tilesView_->setLoadMoreEnabled(false);
        if (pageNo_ > 1) {
            // A later page only adds its own tiles.
            smallGuanLaidOut = true;
            tilesView_->appendTiles();
            return;
        }
    } else if (requestedPageNo_ > 1) {
        // A later page that failed is asked again at the next load-more; the list stays.
        tilesView_->doneLoading();
        return;
    } else {
        // A failed first page ends paging; the layout below then shows the banner alone or the
        // reload view.
        tilesView_->setLoadMoreEnabled(false);
    }
    // A first page, whether it succeeded or failed, rebuilds the whole grid.
    smallGuanLaidOut = true;
    layoutElements();
}

void SmallGuanViewController::layoutElements()
{
    // Any element, banner or product, makes the grid reload from dataArray_.
    if (!dataArray_.isEmpty()) {
        tilesView_->reloadTiles();
        return;
    }
    // The guarded pointer makes the reload button do nothing once this controller is gone.
    QPointer<SmallGuanViewController> self(this);
    PXLoadingView::showReloadFromView(view(), this, [self] {
        if (self)
            self->loadPageData();
    });
}

// ---------------------------------------------------------------- tiles

qint64 SmallGuanViewController::numberOfTilesInTilesView(PXTilesView *)
{
    // The count includes the banner element when there is one.
    return dataArray_.size();
}

UIView *SmallGuanViewController::tilesViewViewForIndex(PXTilesView *, qint64 index)
{
    if (index < 0 || index >= dataArray_.size())
        return nullptr;
    const Element &element = dataArray_.at(index);
    // The banner is drawn only at index 0; an element without a product record gives no tile.
    if (index == 0 && element.isBanner())
        return bannerTile(element.banner);
    return element.product ? productTile(*element.product) : nullptr;
}

UIView *SmallGuanViewController::bannerTile(const PXJson &items)
{
    // The carousel loops and auto-plays every 3 seconds; taps come back through
    // pxImagePageScrollViewDidTapInPage, which maps page indexes with the same
    // smallGuanBannerPages filter used here.
    auto *banner = new PXImagePageScrollView(QRectF(QPointF(0, 0), bannerTileSize()));
    banner->setBackgroundColor(QColor(230, 239, 230));
    banner->setDelegate(this);
    banner->setCacheEnabled(true);
    banner->setTapEnabled(true);
    banner->setPageCtrlEnabled(true);
    banner->setIgnoreMemory(true);
    banner->setCircleEnabled(true);
    banner->setAutoPlayTimeInterval(kSmallGuanAutoPlaySeconds);
    QStringList urls;
    for (const PXJson &item : smallGuanBannerPages(items))
        urls.append(item["img_url"].stringValue());
    // The carousel starts on page 0.
    banner->refreshPagesForImageURLs(urls, 0);
    return banner;
}

UIView *SmallGuanViewController::productTile(const CommonProduct &product)
{
    auto *tile = new UIView(QRectF(QPointF(0, 0), productTileSize()));
    tile->setBackgroundColor(Qt::transparent);

    auto *image = new PXURLImageView(SmallGuanTileFrames::image());
    image->setUserInteractionEnabled(false);
    image->setBShowSpinner(true);
    image->setBUseUrlCache(true);
    image->layer()->setBorderWidth(1);
    image->layer()->setBorderColor(smallGuanGrey(230));
    image->startLoading(product.image_url());
    tile->addSubview(image);

    // Without a valid name the tile has no name label.
    if (smallGuanValid(product.name())) {
        UILabel *name = smallGuanLabel(SmallGuanTileFrames::name(), 14, smallGuanGrey(50), product.name());
        name->setNumberOfLines(2);
        name->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        tile->addSubview(name);
    }
    const bool hasPrice = smallGuanValid(product.price());
    // Without a sale price, the list price starts at the tile's 5-point inset.
    double listX = 5;
    if (hasPrice) {
        const QString text = pxPriceAsSent(product.price(), u"￥");
        UILabel *price = smallGuanLabel(SmallGuanTileFrames::price(), 16, kSmallGuanRed, text);
        price->setTextAlignment(NSTextAlignment::Left);
        tile->addSubview(price);
        // The list price goes after the measured sale price: its width plus the 5-point inset plus
        // a 10-point gap, so a 48-point price puts it at x 63.
        listX = PXFunction::getWidthForString(text, UIFont::systemFontOfSize(16), 20) + 5 + 10;
    }
    if (smallGuanValid(product.original_price())) {
        const QString text = pxPriceAsSent(product.original_price(), u"￥");
        UILabel *listPrice = smallGuanLabel(SmallGuanTileFrames::listPrice(listX), 14, smallGuanGrey(150), text);
        // Only a price is crossed out, not the unavailable wording.
        if (pxPriceCents(product.original_price())) {
            // The strike spans the measured text, capped at the label's 100-point width, and
            // overhangs 2 points on each side at mid-height (y 10 of 20).
            const double struck = qMin<double>(PXFunction::getWidthForString(text, UIFont::systemFontOfSize(14), 20), 100);
            auto *strike = new UIView(QRectF(-2, 10, struck + 4, 1));
            strike->setBackgroundColor(smallGuanGrey(150));
            listPrice->addSubview(strike);
        }
        tile->addSubview(listPrice);
    }
    return tile;
}

void SmallGuanViewController::tilesViewDidSelect(UIView *, qint64 index)
{
    if (index < 0 || index >= dataArray_.size())
        return;
    const Element &element = dataArray_.at(index);
    // The banner element has no product, so selecting it does nothing here; a product opens
    // through the app's link router by its id.
    if (element.product && smallGuanValid(element.product->px_id()))
        PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(element.product->px_id()));
}

void SmallGuanViewController::tilesViewDidTrigger(PXListTriggerKind kind)
{
    // Only load-more asks for data; other trigger kinds are ignored.
    if (kind != PXListTriggerLoadMore)
        return;
    // Asks for the page after the last one that arrived, so a failed page is asked for again
    // because pageNo_ did not move.
    loadOtherProductsByCid(cid_, keyword_, pageNo_ + 1);
}

void SmallGuanViewController::pxImagePageScrollViewDidTapInPage(PXImagePageScrollView *, qint64 pageIndex, const QPointF &,
                                                                 const UIImage &, const QString &)
{
    // Taps count only while the first element is still the banner.
    if (dataArray_.isEmpty() || !dataArray_.first().isBanner())
        return;
    // The tapped picture's own item (items without a picture make no page).
    const QList<PXJson> pages = smallGuanBannerPages(dataArray_.first().banner);
    // A page index outside the picture items opens nothing.
    if (pageIndex >= 0 && pageIndex < pages.size())
        PXUIUtils::actionForLinkURL(pages.at(pageIndex)["link_url"].stringValue());
}
