#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurListViewController.h"

#include "Classes/Home/Compo.h"
#include "Classes/Home/PXCmsService.h"
#include "Classes/Home/SuperItem.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/ProductPage/Model/ProductV2.h"
#include "Classes/Ruzuzurroveriv/Rewards/listProductCell.h"
#include "Classes/Ruzuzurroveriv/RuzuzurStyle.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadFailureFace.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"

namespace {

constexpr double kRuzuzurListToastSeconds = 2;
const QRectF kRuzuzurListFrame(0, 0, 950, 698);

// The items of a points-product or product-list component; empty for other components.
QList<PXModelPtr> ruzuzurListItemsOf(const PXModelPtr &compo, QString *pageCount)
{
    QList<PXModelPtr> items;
    if (const auto super = std::dynamic_pointer_cast<SuperItem>(compo)) {
        for (const auto &v : super->values())
            items.append(v);
        if (!items.isEmpty())
            *pageCount = super->page_count();
    } else if (const auto list = std::dynamic_pointer_cast<ProductListCompo>(compo)) {
        for (const auto &v : list->values())
            items.append(v);
        if (!items.isEmpty())
            *pageCount = list->page_count();
    }
    return items;
}

} // namespace

RuzuzurListViewController::RuzuzurListViewController() : UIView(kRuzuzurListFrame)
{
    tablelistView_ = new UITableView(QRectF(0, 0, kRuzuzurListFrame.width(), kRuzuzurListFrame.height()), UITableViewStyle::Plain);
    tablelistView_->setBackgroundColor(Qt::white);
    tablelistView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tablelistView_->setDataSource(this);
    tablelistView_->setDelegate(this);
    addSubview(tablelistView_);
}

RuzuzurListViewController::~RuzuzurListViewController()
{
    if (cmsService_)
        cmsService_->releaseService();
    if (listService_)
        listService_->releaseService();
}

void RuzuzurListViewController::setPageID(const QString &pageID)
{
    if (pageID != pageID_)
        currentPage_ = QStringLiteral("1");
    pageID_ = pageID;
}

void RuzuzurListViewController::cancelRequests()
{
    if (cmsService_)
        cmsService_->cancelService();
    if (listService_)
        listService_->cancelService();
}

void RuzuzurListViewController::requestCmsPage(const QString &page)
{
    if (!cmsService_)
        cmsService_ = std::make_shared<PXCmsService>(this, &RuzuzurListViewController::cmsContentDidLoad);
    requestedPage_ = page;
    if (arraylistproduct_.isEmpty())
        PXLoadingView::showFromView(this);
    // Any request but a further page replaces the grid (a further page marks itself once sent).
    requests_.replacingSent();
    cmsService_->listCmsInfo(pageID_, page);
}

void RuzuzurListViewController::getSuperItems()
{
    cancelRequests();
    showingCoupon_ = false;
    requestCmsPage(currentPage_);
}

void RuzuzurListViewController::getProducts(const QString &applyId)
{
    cancelRequests();
    showingCoupon_ = true;
    if (!listService_)
        listService_ = std::make_shared<PXRuzuzurService>(this, &RuzuzurListViewController::listDataDidLoad);
    applyId_ = applyId;
    if (arraylistproduct_.isEmpty())
        PXLoadingView::showFromView(this);
    requests_.replacingSent();
    listService_->getYBProductListByApplyID(applyId, QStringLiteral("1"));
}

void RuzuzurListViewController::showLoadFailure(const PXModelPtr &model, const std::function<void()> &retry)
{
    // The spinner toast with the error text; a grid with nothing in it also gets the failure
    // face that asks again.
    pxShowFailedAnswer(model, {this, PXToastTypeSpinner, kRuzuzurListToastSeconds}, arraylistproduct_.isEmpty() ? this : nullptr, this,
                       retry);
}

void RuzuzurListViewController::showQueryAgain(const ShownQuery &query)
{
    pageID_ = query.pageID;
    currentPage_ = query.currentPage;
    showingCoupon_ = query.showingCoupon;
    applyId_ = query.applyId;
}

void RuzuzurListViewController::cmsContentDidLoad(const PXModelPtr &model)
{
    const bool replacing = requests_.answeredReplacing();
    PXLoadingView::closeFromView(this);
    // The page's components come as a list: another shape is a failed load, not an empty grid.
    if (!model || model->hasError() || !model->dictOriginalData()["ret"].isArray()) {
        // A failed page id leaves the items shown, and what their next page asks; the face over
        // an empty grid asks the failed page again.
        const QString failedPageID = pageID_;
        const QString page = requestedPage_;
        if (replacing && requests_.shown())
            showQueryAgain(*requests_.shown());
        showLoadFailure(model, [this, failedPageID, page] {
            setPageID(failedPageID);
            requestCmsPage(page);
        });
        return;
    }
    if (!requestedPage_.isEmpty())
        currentPage_ = requestedPage_;
    requests_.shows(shownQuery());
    cmsInfo_ = std::dynamic_pointer_cast<PXCmsInfo>(model);
    arraylistproduct_.clear();
    pagecount_.clear();
    if (cmsInfo_)
        for (const PXModelPtr &compo : cmsInfo_->compoAry())
            arraylistproduct_ += ruzuzurListItemsOf(compo, &pagecount_);
    tablelistView_->reloadData();
    // The grid keeps its place; only a page shorter than the place it was scrolled to brings
    // it back to its end, so no empty space shows past the last row.
    const QPointF offset = tablelistView_->contentOffset();
    const double end = tablelistView_->maximumContentOffset().y();
    if (offset.y() > end)
        tablelistView_->setContentOffset(QPointF(offset.x(), end));
}

void RuzuzurListViewController::listDataDidLoad(const PXModelPtr &model)
{
    requests_.answeredReplacing();
    PXLoadingView::closeFromView(this);
    const auto list = std::dynamic_pointer_cast<PXRuzuzurProductList>(model);
    // A product list of another shape is a failed load, not "no products".
    const PXJson products = model ? model->dictOriginalData()["product_list"] : PXJson();
    if (!model || model->hasError() || !list || (!products.isNil() && !products.isArray())) {
        // A failed coupon leaves the items shown, and what their next page asks; the face over an
        // empty grid asks the failed coupon again.
        const QString failedApplyId = applyId_;
        if (requests_.shown())
            showQueryAgain(*requests_.shown());
        showLoadFailure(model, [this, failedApplyId] { getProducts(failedApplyId); });
        return;
    }
    requests_.shows(shownQuery());
    if (list->current_page().toInt() == 1)
        arraylistproduct_.clear();
    if (list->productList)
        for (const auto &product : *list->productList)
            arraylistproduct_.append(product);
    tablelistView_->reloadData();
}

bool RuzuzurListViewController::nextPageHave() const
{
    const int current = currentPage_.toInt();
    return current > 0 && current < pagecount_.toInt();
}

void RuzuzurListViewController::loadMore()
{
    if (!requests_.mayAskNextPage() || showingCoupon_ || !nextPageHave())
        return;
    requestCmsPage(QString::number(currentPage_.toInt() + 1));
    requests_.nextPageSent();
}

void RuzuzurListViewController::scrollViewDidEndDragging(UIScrollView *scrollView, bool)
{
    if (scrollView->contentOffset().y() >= scrollView->contentSize().height() - scrollView->frame().height())
        loadMore();
}

void RuzuzurListViewController::shouldShowproductInfo(const QString &productId)
{
    PXUIUtils::actionForLinkURL(QStringLiteral("product://pid=%1").arg(productId), 0);
}

int RuzuzurListViewController::tableViewNumberOfRowsInSection(UITableView *, int)
{
    return qMax<int>(1, int((arraylistproduct_.size() + kTilesPerRow - 1) / kTilesPerRow));
}

double RuzuzurListViewController::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return kRowHeight;
}

UITableViewCell *RuzuzurListViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        for (int i = 0; i < kTilesPerRow; ++i) {
            auto *tile = new listProductCell();
            tile->setFrame(QRectF(kTileStep * i, kTileY, listProductCell::kWidth, listProductCell::kHeight));
            tile->setSuperviewcontroller(this);
            cell->contentView()->addSubview(tile);
        }
    }
    const QList<listProductCell *> tiles = ruzuzurTilesOf<listProductCell>(cell->contentView());
    for (int i = 0; i < tiles.size(); ++i) {
        listProductCell *tile = tiles.at(i);
        tile->clear();
        const qsizetype index = qsizetype(indexPath.row) * kTilesPerRow + i;
        tile->setHidden(index >= arraylistproduct_.size());
        const PXModelPtr item = arraylistproduct_.value(index);
        if (const auto super = std::dynamic_pointer_cast<SuperItemInfo>(item)) {
            tile->setItemInfo(super);
            tile->updateView();
        } else if (const auto product = std::dynamic_pointer_cast<ProductInfoNewV2>(item)) {
            tile->setProductInfo(product);
            tile->updateProductInfoView();
        } else if (const auto common = std::dynamic_pointer_cast<CommonProduct>(item)) {
            tile->updateView(common);
        }
    }
    return cell;
}
