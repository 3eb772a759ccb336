/*
 * Shows a category's products in a tile grid under a sort bar, one page at a time, through
 * PXCategoryService. Each request passes through getloadCategory: the kept parameter dictionary is
 * turned into a Merchandise, any request in flight is cancelled, and the new one is sent.
 * overListCategory takes each answer and updates the path label, the current page, load-more and
 * the grid. requests_ tracks whether the pending request replaces the grid or appends a page, and
 * which query is shown, so a failed sort or filter can be rolled back. The sort bar, filter panel
 * and tile grid call back through the delegate methods below.
 */
#include "Classes/Category/CategoryFilterViewController.h"

#include "Classes/Category/PXCategoryService.h"
#include "Classes/Filter/Merchandise.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Search/TilesearchViewCell.h"
#include "PXDevLib/PXUILib/PXEmptyView/PXEmptyView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/CommonProduct.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"

#include <QTimer>

namespace {
const QString kCateKeyCid = QStringLiteral("cid");
const QString kCateKeyPageSize = QStringLiteral("pagesize");
const QString kCateKeyPage = QStringLiteral("page");
const QString kCateKeyImgSize = QStringLiteral("img_size");
const QString kCateKeySortType = QStringLiteral("sort_type");
const QString kCateLoadingText = QStringLiteral("加载中...");
const QString kCateEmptyImage = QStringLiteral("cate_empty.png");
const QString kCateEmptyMessage = QStringLiteral("没有符合的商品");
const QString kCateEmptyButton = QStringLiteral("去逛逛");
const QString kCatePathJoint = QStringLiteral("  >  ");
constexpr double kCateErrorToastSeconds = 2;
const QSizeF kCateTileSize(215, 291);
} // namespace

const QString &CategoryFilterViewController::firstSortType()
{
    // The first request's key is spelled this way; the bar's default button sends "default_0".
    static const QString key = QStringLiteral("defalut_0");
    return key;
}

CategoryFilterViewController::CategoryFilterViewController()
{
    // Every answer of the service arrives at overListCategory.
    categoryService_ = std::make_shared<PXCategoryService>(this, &CategoryFilterViewController::overListCategory);
}

CategoryFilterViewController::~CategoryFilterViewController()
{
    // The service is released and the grid's tiles cleared as the controller goes.
    if (categoryService_)
        categoryService_->releaseService();
    if (tableviewlist_)
        tableviewlist_->clearTiles();
}

QString CategoryFilterViewController::pathText(const QStringList &parentNames, const QString &name)
{
    // Parents "A" and "B" with name "C" give "A  >  B  >  C"; with no parents, only the name.
    QString prefix;
    for (const QString &parent : parentNames)
        prefix += parent + kCatePathJoint;
    return prefix + name;
}

bool CategoryFilterViewController::hasMorePages(const QString &currentPage, const QString &pageCount)
{
    // Non-numeric text counts as 0. For example, "2" of "5" has more pages, and "5" of "5" does
    // not.
    return currentPage.toInt() < pageCount.toInt();
}

// ---------------------------------------------------------------- loading

void CategoryFilterViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView *root = view();
    root->setBackgroundColor(Qt::white);
    root->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    root->setFrame(QRectF(0, 0, PXUIUtils::canvasUseableWidth(), PXUIUtils::canvasUseableHeight()));
    const double width = root->frame().width();
    const double height = root->frame().height();

    // Fresh state: the filter panel closed, no products, page 1 and the first sort key.
    isYes_ = false;
    arrayProductList_.clear();
    currentPage_ = QStringLiteral("1");
    sort_type_ = firstSortType();

    sortCatregoryview_ = new SortCategoryView(QRectF(0, 0, width, kBarHeight));
    sortCatregoryview_->setBackgroundColor(Qt::transparent);
    sortCatregoryview_->setDelegate(this);
    root->addSubview(sortCatregoryview_);

    tableviewlist_ = PXTilesView::makeProductGrid(QRectF(0, kBarHeight, width, height - kBarHeight), this, this);
    root->addSubview(tableviewlist_);

    // The first request, for the cid held in str_cid_.
    showCategoryProducts(str_cid_, sort_type_);
}

void CategoryFilterViewController::showCategoryProducts(const QString &cid, const QString &type)
{
    // The dictionary is filled only once. Later calls change only page and sort, so filter choices
    // from filterSearchWithDic stay.
    if (dictionaryParameter_.isEmpty()) {
        dictionaryParameter_.insert(kCateKeyCid, cid);
        dictionaryParameter_.insert(kCateKeyPageSize, QString::number(kPageSize));
        dictionaryParameter_.insert(kCateKeyPage, currentPage_);
        dictionaryParameter_.insert(kCateKeyImgSize, QStringLiteral("l"));
        dictionaryParameter_.insert(kCateKeySortType, type);
    }
    dictionaryParameter_.insert(kCateKeyPage, currentPage_);
    dictionaryParameter_.insert(kCateKeySortType, type);
    getloadCategory(dictionaryParameter_);
}

void CategoryFilterViewController::getloadCategory(const PXListQuery &parameters)
{
    const Merchandise merchandise = Merchandise::fromListQuery(parameters);
    // Kept as a fallback for an answer that carries no current page.
    requestedPage_ = merchandise.page;
    // Any request but a load-more replaces the grid (a load-more marks itself once sent).
    requests_.replacingSent();
    // A newer request supersedes the one in flight: its answer must not reach the list.
    categoryService_->cancelService();
    categoryService_->listCategoryByMerchandise(merchandise);
    // Until a first answer has come, the grid shows the loading state; later requests a toast.
    if (pxCategory_)
        PXPadToast::showToastFromView(view(), PXToastTypeSpinner, kCateLoadingText);
    else
        PXLoadingView::showFromView(tableviewlist_);
}

// ---------------------------------------------------------------- the answer

void CategoryFilterViewController::showEmptyView()
{
    QPointer<CategoryFilterViewController> self(this);
    // The empty view's button leads to the index page; the weak pointer ignores a tap after the
    // controller is gone.
    PXEmptyView::showFromView(tableviewlist_, UIImage::imageNamed(kCateEmptyImage), kCateEmptyMessage, this,
                              kCateEmptyButton, [self] {
                                  if (self)
                                      self->gotofirstPage();
                              });
}

void CategoryFilterViewController::overListCategory(const PXModelPtr &model)
{
    // Clears the loading toast and any earlier empty view, whatever the answer.
    PXPadToast::closeToastFromView(view());
    PXEmptyView::closeFromView(tableviewlist_);
    // Read before branching, so both the failure and the success path know what kind of request
    // this was.
    const bool replacing = requests_.answeredReplacing();
    auto category = std::dynamic_pointer_cast<PXCategory>(model);
    // A null model, an error, or an answer that is not a PXCategory counts as a failure.
    if (!model || model->hasError() || !category) {
        // The failed page stays unasked: the next load-more trigger asks it again.
        tableviewlist_->doneLoading();
        // A failed sort or filter leaves the products shown, and what their next page asks.
        if (replacing && requests_.shown())
            showQueryAgain(*requests_.shown());
        // Nothing shown yet: a failure, not an empty category, with a tap that asks again.
        const PXListQuery again = dictionaryParameter_;
        // `again` is copied after the rollback, so a retry asks the restored query. The grid gets
        // a failure face only while nothing has ever been shown.
        pxShowFailedAnswer(model, {view(), PXToastTypeSpinner, kCateErrorToastSeconds}, pxCategory_ ? nullptr : tableviewlist_.data(),
                           this, [this, again] { getloadCategory(again); });
        return;
    }
    PXLoadingView::closeFromView(tableviewlist_);
    pxCategory_ = category;
    // The path label changes only for a named category; an empty parent entry adds an empty name
    // to the path.
    if (category->currentCat && !category->currentCat->Name().isEmpty()) {
        QStringList parents;
        if (category->parrentCat) {
            for (const auto &parent : *category->parrentCat)
                parents.append(parent ? parent->Name() : QString());
        }
        sortCatregoryview_->catenamelabel()->setText(pathText(parents, category->currentCat->Name()));
    }
    // Prefers the answer's current page and falls back to the requested one.
    currentPage_ = requestedPage_;
    if (category->pageInfo && !category->pageInfo->current_page().isEmpty())
        currentPage_ = category->pageInfo->current_page();
    // Records this query as shown, for rollback after a later failure.
    requests_.shows(shownQuery());
    // Load-more is enabled only with page info whose current page is below the page count.
    tableviewlist_->setLoadMoreEnabled(category->pageInfo && hasMorePages(currentPage_, category->pageInfo->pagecount()));
    const bool firstPage = currentPage_ == QLatin1String("1");
    // When showProductPage reports nothing to show, the empty view covers the grid and the grid is
    // reloaded.
    if (tableviewlist_->showProductPage(arrayProductList_, category->products, firstPage))
        return;
    showEmptyView();
    tableviewlist_->reloadTiles();
}

CategoryFilterViewController::ShownQuery CategoryFilterViewController::shownQuery() const
{
    // A snapshot of what is on screen: parameters, sort key, page and the sort bar's look.
    return {dictionaryParameter_, sort_type_, currentPage_, sortCatregoryview_->sortLook()};
}

void CategoryFilterViewController::showQueryAgain(const ShownQuery &query)
{
    dictionaryParameter_ = query.parameters;
    sort_type_ = query.sortType;
    currentPage_ = query.currentPage;
    // The sort bar shows the restored sort again, matching the restored query.
    sortCatregoryview_->showSortLook(query.sortLook);
}

void CategoryFilterViewController::gotofirstPage()
{
    PXUIUtils::actionForLinkURL(QStringLiteral("index://"));
}

// ---------------------------------------------------------------- tiles

qint64 CategoryFilterViewController::numberOfTilesInTilesView(PXTilesView *)
{
    return arrayProductList_.size();
}

UIView *CategoryFilterViewController::tilesViewViewForIndex(PXTilesView *tilesView, qint64 index)
{
    // An index outside the list gives no tile.
    if (index < 0 || index >= arrayProductList_.size())
        return nullptr;
    return TilesearchViewCell::productTile(tilesView, kCateTileSize, arrayProductList_.at(index));
}

QSizeF CategoryFilterViewController::tilesViewSizeForIndex(PXTilesView *, qint64 index)
{
    // Every tile has one size: the grid places a page without making its tiles, and makes only
    // those near the visible area.
    return index >= 0 && index < arrayProductList_.size() ? kCateTileSize : QSizeF();
}

void CategoryFilterViewController::tilesViewDidSelect(UIView *, qint64 index)
{
    // An out-of-range index or a null product ignores the tap.
    if (index < 0 || index >= arrayProductList_.size() || !arrayProductList_.at(index))
        return;
    // Opens the product page by its id, logged under the product log page.
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(arrayProductList_.at(index)->product_id()),
                                kProductLogPage, QVariant());
}

void CategoryFilterViewController::tilesViewDidTrigger(PXListTriggerKind kind)
{
    // Only load-more triggers count, and only when requests_ allows another page.
    if (kind != PXListTriggerLoadMore || !requests_.mayAskNextPage())
        return;
    // The page after the last one that arrived; the current page moves when this one arrives.
    const QString current = currentPage_;
    currentPage_ = QString::asprintf("%d", current.toInt() + 1);
    // The cid is taken from the parameters, so a filter's cid is kept.
    str_cid_ = dictionaryParameter_.value(kCateKeyCid).toString();
    showCategoryProducts(str_cid_, sort_type_);
    currentPage_ = current;
    requests_.nextPageSent();
}

// ---------------------------------------------------------------- sort bar and filter panel

void CategoryFilterViewController::updataCategorySortFuntion(const QString &sortKey)
{
    // A null key is ignored; an empty but non-null key is still sent.
    if (sortKey.isNull())
        return;
    sort_type_ = sortKey;
    // A new sort starts again from page 1.
    currentPage_ = QStringLiteral("1");
    showCategoryProducts(str_cid_, sortKey);
    // The filter panel counts as closed after a sort.
    isYes_ = false;
}

void CategoryFilterViewController::toggleFilterButton()
{
    FilterListCategoryView::toggleFilterButton(sortCatregoryview_->btnline());
}

void CategoryFilterViewController::forgetFilterPanel()
{
    FilterListCategoryView::retire(filterlistView_, view());
}

void CategoryFilterViewController::getSortFilterViewList(const QRectF &)
{
    toggleFilterButton();
    // isYes_ false means the panel is closed. It is created once if needed, filled with the
    // current answer and parameters, then shown.
    if (!isYes_) {
        if (!filterlistView_) {
            filterlistView_ = new FilterListCategoryView(QRectF(0, kBarHeight, view()->frame().width(), 0));
            filterlistView_->setDelgegate(this);
            view()->addSubview(filterlistView_);
        }
        filterlistView_->showMoreFilterTab(pxCategory_, dictionaryParameter_);
        filterlistView_->showfilterListCategoryView();
        isYes_ = true;
        return;
    }
    // Otherwise the panel is closed and let go, and the flag cleared.
    if (filterlistView_)
        filterlistView_->closefilterListCategoryView();
    isYes_ = false;
    forgetFilterPanel();
}

void CategoryFilterViewController::filterSearchWithDic(const QVariantMap &parameters)
{
    // The panel's dictionary replaces the whole query, and the page falls back to 1.
    dictionaryParameter_ = parameters;
    currentPage_ = QStringLiteral("1");
    str_cid_ = parameters.value(kCateKeyCid).toString();
    // The sort key and the sort bar follow whatever sort the filter's query holds.
    PXSortBarRules::followQuerySort(parameters, sort_type_, sortCatregoryview_.data());
    // The dictionary is sent as the panel built it; its page key is not overwritten here.
    getloadCategory(dictionaryParameter_);
    isYes_ = false;
    forgetFilterPanel();
    toggleFilterButton();
}

void CategoryFilterViewController::filterviewisHide()
{
    // The panel hid itself: clear the flag, let the panel go and reset the filter button.
    isYes_ = false;
    forgetFilterPanel();
    toggleFilterButton();
}

void CategoryFilterViewController::shouldPopBack()
{
    // Pops only when the controller sits in a navigation controller.
    if (UINavigationController *nav = navigationController())
        nav->popViewController(true);
}
