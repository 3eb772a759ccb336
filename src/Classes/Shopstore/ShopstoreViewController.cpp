#include "Classes/Shopstore/ShopstoreViewController.h"

#include "Classes/Home/LoadCache.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Shopstore/PXShopService.h"
#include "Classes/Shopstore/StoreFiterView.h"
#include "Classes/Shopstore/TilesViewCell.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"

namespace {
const QString kShopEmptyImage = QStringLiteral("status_searchempty");
const QString kShopEmptyMessage = QStringLiteral("对不起，没有找到符合条件的商品");
const QString kShopEmptyButton = QStringLiteral("重新搜索");
const QSizeF kShopstoreTileSize(212, 280);
const QColor kShopCategoryGrey(150, 150, 150);
const QRectF kShopBannerFrame(0, 20, 916, 320);
constexpr int kShopSearchEvent = 4002;
constexpr int kShopSortEvent = 4185;
constexpr int kShopShowEvent = 6000;
constexpr int kShopBannerEvent = 9016;
constexpr double kShopBannerSeconds = 4;
constexpr qint64 kShopBannerStart = 3;
} // namespace

const QString &ShopstoreViewController::firstSortType()
{
    static const QString key = QStringLiteral("sale");
    return key;
}

ShopstoreViewController::ShopstoreViewController() = default;

ShopstoreViewController::~ShopstoreViewController()
{
    for (const auto &service : {shopservice_, shopSearchservice_, shopScrollservice_}) {
        if (service)
            service->releaseService();
    }
    if (tableviewlist_)
        tableviewlist_->clearTiles();
}

void ShopstoreViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    if (UINavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true);
    UIView *root = view();
    root->setBackgroundColor(Qt::white);
    root->setFrame(QRectF(0, 0, 950, 748));
    const double width = root->frame().width();
    const double height = root->frame().height();
    isYes_ = false;
    arraylistproduct_.clear();
    arrayscroll_.clear();
    currentPage_ = QStringLiteral("1");
    pagesize_ = QStringLiteral("12");

    storenameview_ = new StoreNameView(QRectF(0, 0, width, kHeaderHeight));
    storenameview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    storenameview_->setDelegate(this);
    root->addSubview(storenameview_);

    tableviewlist_ = PXTilesView::makeProductGrid(QRectF(0, kHeaderHeight, width, height - kHeaderHeight), this, this, {15, 20, 22.5, 24.5, 20});
    root->addSubview(tableviewlist_);

    sorttype_ = firstSortType();
    loadShop();
}

void ShopstoreViewController::loadShop()
{
    // The shop and its first page are asked together; the grid shows the loading state until
    // an answer ends it.
    PXLoadingView::showFromView(tableviewlist_);
    if (!shopservice_)
        shopservice_ = std::make_shared<PXShopService>(this, &ShopstoreViewController::ShopstoreLoadData);
    shopservice_->cancelService();
    shopservice_->getShopHome(strshopid_);
    currentPage_ = QStringLiteral("1");
    getSearchShopstore();
}

void ShopstoreViewController::showLoadFailure(const PXModelPtr &answer, PXToastType toastType, bool withFace)
{
    // A shop that did not load gets its shop and first page asked again; otherwise the page
    // that failed is asked again.
    const QString page = requestedPage_;
    PXLoadingView::Action retry = [this] { loadShop(); };
    if (!shopFailed_)
        retry = [this, page] { requestPage(page); };
    pxShowFailedAnswer(answer, {view(), toastType, kWarningSeconds}, withFace ? tableviewlist_.data() : nullptr, this,
                       std::move(retry));
}

void ShopstoreViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (!arraylistproduct_.isEmpty() && tableviewlist_)
        tableviewlist_->reloadTiles();
    UserOperateLog::AddUserOperate(kLogPage, kShopShowEvent, strshopid_, QString());
}

void ShopstoreViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    if (tableviewlist_)
        tableviewlist_->clearTiles();
}

// ---------------------------------------------------------------- requests and answers

void ShopstoreViewController::getSearchShopstore()
{
    requestPage(currentPage_);
}

void ShopstoreViewController::requestPage(const QString &page)
{
    if (!shopSearchservice_)
        shopSearchservice_ = std::make_shared<PXShopService>(this, &ShopstoreViewController::SearchLoadData);
    requestedPage_ = page;
    pageInFlight_ = true;
    // Any request but a load-more replaces the grid (a load-more marks itself once sent).
    requests_.replacingSent();
    // A newer request supersedes the one in flight: its answer must not reach the grid.
    shopSearchservice_->cancelService();
    shopSearchservice_->searchInShop(strshopid_, page, pagesize_, categoryID_, keyword_, sorttype_);
}

void ShopstoreViewController::ShopstoreLoadData(const PXModelPtr &model)
{
    auto shop = std::dynamic_pointer_cast<PXShopstore>(model);
    if (!model || model->hasError() || !shop) {
        // The warning says what the mall answered (a shop it does not know) and the header keeps
        // its name as it was. Products already listed stay usable; over an empty grid the face
        // asks again.
        shopFailed_ = true;
        const bool empty = arraylistproduct_.isEmpty();
        if (empty)
            PXEmptyView::closeFromView(tableviewlist_);
        showLoadFailure(model, PXToastTypeWarning, empty);
        return;
    }
    shopFailed_ = false;
    // The first page already came: nothing else keeps the grid covered.
    if (!pageInFlight_ && !pageFailed_)
        PXLoadingView::closeFromView(tableviewlist_);
    shopstore_ = shop;
    storenameview_->getstoreData(shop);
}

void ShopstoreViewController::showEmptyView()
{
    QPointer<ShopstoreViewController> self(this);
    PXEmptyView::showFromView(tableviewlist_, UIImage::imageNamed(kShopEmptyImage), kShopEmptyMessage, this,
                              kShopEmptyButton, [self] {
                                  if (self)
                                      self->gotofirstPage();
                              });
}

void ShopstoreViewController::SearchLoadData(const PXModelPtr &model)
{
    PXEmptyView::closeFromView(tableviewlist_);
    const bool replacing = requests_.answeredReplacing();
    pageInFlight_ = false;
    auto page = std::dynamic_pointer_cast<PXSearchstore>(model);
    // Products that come in another shape than a list are a failed page, not "nothing found".
    if (!model || model->hasError() || !page || !model->dictOriginalData()["products"].isArray()) {
        // The failed page stays unasked: the next load-more trigger asks it again.
        tableviewlist_->doneLoading();
        // A failed search or sort leaves the products shown, and what their next page asks (over
        // an empty grid the face asks the failed one again).
        if (replacing && requests_.shown() && !arraylistproduct_.isEmpty())
            showQueryAgain(*requests_.shown());
        // A grid with nothing in it gets the face; any page that fails over listed products (a
        // search, a re-sort, the next page) the toast alone, the products staying usable.
        pageFailed_ = arraylistproduct_.isEmpty();
        showLoadFailure(model, PXToastTypeFail, pageFailed_);
        return;
    }
    pageFailed_ = false;
    searchstore_ = page;
    currentPage_ = requestedPage_;
    if (page->compage) {
        pagecount_ = page->compage->pagecount();
        if (!page->compage->pagesize().isEmpty())
            pagesize_ = page->compage->pagesize();
        if (!page->compage->pageindex().isEmpty())
            currentPage_ = page->compage->pageindex();
    }
    requests_.shows(shownQuery());
    tableviewlist_->setLoadMoreEnabled(currentPage_.toInt() < pagecount_.toInt());
    const bool firstPage = currentPage_ == QLatin1String("1");
    const bool shown = tableviewlist_->showProductPage(arraylistproduct_, page->products, firstPage);
    // Products take away whatever covered the grid; without any, a shop that did not load keeps
    // it covered (by the loading state or the face that asks for both again).
    if (!shopFailed_ || !arraylistproduct_.isEmpty())
        PXLoadingView::closeFromView(tableviewlist_);
    if (shown)
        return;
    showEmptyView();
    tableviewlist_->reloadTiles();
}

ShopstoreViewController::ShownQuery ShopstoreViewController::shownQuery() const
{
    return {keyword_, sorttype_, currentPage_, storenameview_->sortLook()};
}

void ShopstoreViewController::showQueryAgain(const ShownQuery &query)
{
    keyword_ = query.keyword;
    sorttype_ = query.sortType;
    currentPage_ = query.currentPage;
    storenameview_->showSortLook(query.sortLook);
}

void ShopstoreViewController::gotofirstPage()
{
    UITextField *box = storenameview_ ? storenameview_->searchField() : nullptr;
    if (box && !box->isFirstResponder())
        box->becomeFirstResponder();
}

// ---------------------------------------------------------------- the dormant banner

void ShopstoreViewController::GetShopScroll(const QString &shopId)
{
    if (!shopScrollservice_)
        shopScrollservice_ = std::make_shared<PXShopService>(this, &ShopstoreViewController::didScrollLoad);
    shopScrollservice_->getShopScroll(shopId);
}

void ShopstoreViewController::didScrollLoad(const PXModelPtr &model)
{
    if (!model || model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, model ? model->errorMsg() : QString(), kWarningSeconds);
        return;
    }
    arrayscroll_ = model->dictOriginalData()["scroll_images"].elements();
}

void ShopstoreViewController::pxImagePageScrollViewDidTapInPage(PXImagePageScrollView *, qint64 pageIndex, const QPointF &,
                                                                const UIImage &, const QString &)
{
    UserOperateLog::AddUserOperate(kLogPage, kShopBannerEvent);
    storenameview_->resignSearchBox();
    if (arrayscroll_.isEmpty() || pageIndex < 0 || pageIndex >= arrayscroll_.size())
        return;
    const QString link = arrayscroll_.at(pageIndex)["link_url"].stringValue() + QString::asprintf("&img_no=%d", int(pageIndex));
    if (link.isEmpty())
        return;
    LoadCache *cache = LoadCache::sharedCache();
    if (!cache->loadCMSDataFromCacheForID(link))
        cache->cacheCMSDataByPageID(link);
    PXUIUtils::actionForLinkURL(link);
}

// ---------------------------------------------------------------- tiles

qint64 ShopstoreViewController::numberOfTilesInTilesView(PXTilesView *)
{
    return arraylistproduct_.size() + (hasBanner() ? 1 : 0);
}

UIView *ShopstoreViewController::tilesViewViewForIndex(PXTilesView *, qint64 index)
{
    const bool banner = hasBanner();
    if (banner && index == 0) {
        auto *pages = new PXImagePageScrollView(kShopBannerFrame);
        pages->setBackgroundColor(Qt::transparent);
        pages->setDelegate(this);
        pages->setRoundRectEnabled(false);
        pages->setCacheEnabled(true);
        pages->setTapEnabled(true);
        pages->setZoomEnabled(false);
        pages->setPageCtrlEnabled(true);
        pages->setCircleEnabled(true);
        pages->setAutoPlayTimeInterval(kShopBannerSeconds);
        QStringList urls;
        for (const PXJson &entry : arrayscroll_)
            urls.append(entry["img_url"].stringValue());
        pages->refreshPagesForImageURLs(urls, kShopBannerStart);
        return pages;
    }
    const qint64 i = banner ? index - 1 : index;
    if (i < 0 || i >= arraylistproduct_.size())
        return nullptr;
    auto *cell = new TilesViewCell(QRectF(QPointF(0, 0), kShopstoreTileSize));
    cell->setBackgroundColor(banner ? QColor(Qt::transparent) : QColor(Qt::white));
    cell->UpdateView(arraylistproduct_.at(i));
    return cell;
}

void ShopstoreViewController::tilesViewDidSelect(UIView *, qint64 index)
{
    storenameview_->resignSearchBox();
    const qint64 i = hasBanner() ? index - 1 : index;
    if (i < 0 || i >= arraylistproduct_.size() || !arraylistproduct_.at(i))
        return;
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(arraylistproduct_.at(i)->product_id()), kLogPage,
                                QVariant());
}

void ShopstoreViewController::tilesViewDidTrigger(PXListTriggerKind kind)
{
    if (kind != PXListTriggerLoadMore || !requests_.mayAskNextPage())
        return;
    // The page after the last one that arrived; the current page moves when this one arrives.
    requestPage(QString::asprintf("%d", currentPage_.toInt() + 1));
    requests_.nextPageSent();
}

void ShopstoreViewController::tilesViewDidScroll(PXTilesView *)
{
    storenameview_->resignSearchBox();
}

// ---------------------------------------------------------------- header

void ShopstoreViewController::closeCategoryPanel()
{
    if (isYes_)
        PushStoreFilterView();
}

void ShopstoreViewController::PushStoreFilterView()
{
    if (UIButton *button = storenameview_ ? storenameview_->btnline() : nullptr) {
        const bool wasSelected = button->isSelected();
        button->setTitleColor(wasSelected ? kShopCategoryGrey : QColor(Qt::white));
        button->setSelected(!wasSelected);
    }
    isYes_ = StoreFiterView::toggleOn(this, this, shopstore_, storefilterview_, isYes_);
}

void ShopstoreViewController::updataSearchList(const QString &text)
{
    UserOperateLog::AddUserOperate(kLogPage, kShopSearchEvent, strshopid_, QStringLiteral("search://key=%1").arg(text),
                                   QString());
    if (text.isEmpty())
        return;
    // A search lists by sales: the tabs say so, whichever tab was lit before.
    sorttype_ = firstSortType();
    storenameview_->showSortType(sorttype_);
    currentPage_ = QStringLiteral("1");
    keyword_ = text;
    getSearchShopstore();
    closeCategoryPanel();
}

void ShopstoreViewController::updataSortFuntion(const QString &sortType, const QString &title)
{
    if (sortType.isEmpty())
        return;
    sorttype_ = sortType;
    currentPage_ = QStringLiteral("1");
    UserOperateLog::AddUserOperate(kLogPage, kShopSortEvent, strshopid_, QString(), QStringLiteral("tab=%1").arg(title));
    getSearchShopstore();
    closeCategoryPanel();
}

void ShopstoreViewController::getFilterViewList(const QRectF &) {}
