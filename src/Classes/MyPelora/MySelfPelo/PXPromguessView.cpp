/*
 * Fetches the best-seller list through a PXBangService as soon as the panel is built and hands it
 * to the paged list of its base class, three product slots to a table row. show() starts the
 * request and opens the loading cover. The answer arrives in listProductBestsellDataDidLoad, which
 * closes the cover, keeps the list in productBestsell_ and passes the product count to the base.
 * Cells read productBestsell_ when they are filled, so a row filled before any answer shows only
 * empty slots.
 */
#include "Classes/MyPelora/MySelfPelo/PXPromguessView.h"

#include "Classes/MyPelora/MySelfPelo/LikeTableViewCell.h"
#include "Classes/MyPelora/MySelfPelo/SecondCentreStyle.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/MBProgressHUD.h"

PXPromguessView::PXPromguessView(const QRectF &frame) : GuessPagedListView(frame)
{
    productBestsellService_ = std::make_shared<PXBangService>(this, &PXPromguessView::listProductBestsellDataDidLoad);
    // The load starts at construction, so the panel needs no outside call to fill itself.
    show();
}

PXPromguessView::~PXPromguessView()
{
    // The service was made with this view and its callback, so it is released here, before the
    // view goes.
    productBestsellService_->releaseService();
}

void PXPromguessView::show()
{
    productBestsellService_->listProductBestsell();
    PXLoadingView::showFromView(this);
}

void PXPromguessView::listProductBestsellDataDidLoad(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(this);
    auto list = std::dynamic_pointer_cast<ProductBestsell>(model);
    // A null answer, an answer flagged with an error, and an answer that is not a ProductBestsell
    // are all handled as a failure.
    if (!model || model->hasError() || !list) {
        const QString text = model ? model->errorMsg() : QString();
        MBProgressHUD::showWarningHUDAddedTo(this, text)->hide(true, kWarningSeconds);
        // The retry cover appears only while no list has been kept yet; after one success, a later
        // failure leaves that list in place and only shows the warning.
        if (!productBestsell_)
            PXLoadingView::showReloadFromView(this, this, [this] { show(); });
        return;
    }
    productBestsell_ = list;
    // The base receives the number of products, not the number of rows.
    showAnswer(productBestsell_->productList.size());
}

double PXPromguessView::rowHeight() const
{
    // A row shows three filled products, as the recommendation rows do.
    return LikeTableViewCell::kRowHeight;
}

GuessPagedListView::FooterLook PXPromguessView::footerLook() const
{
    return {kFooterWidth, QStringLiteral("加载更多"), SecondCentreStyle::kText, QPointF(80, 50)};
}

UITableViewCell *PXPromguessView::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    // Cells are reused, so the selection style and background are set only once, on a newly made
    // cell.
    auto *cell = qobject_cast<LikeTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = new LikeTableViewCell(kCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->contentView()->setBackgroundColor(SecondCentreStyle::kPale);
    }
    const auto itemAt = [this](qsizetype i) {
        return productBestsell_ && i < productBestsell_->productList.size() ? productBestsell_->productList.at(i) : nullptr;
    };
    // Row r fills three slots starting at r × kProductsPerRow; with a step of 3, row 2 takes
    // products 6, 7 and 8. itemAt gives nullptr past the list's end, so for a 7-product list that
    // row gets product 6 and two empty slots.
    const qsizetype first = qsizetype(indexPath.row) * kProductsPerRow;
    cell->setProduct(itemAt(first), itemAt(first + 1), itemAt(first + 2));
    cell->setParentController(parentController());
    return cell;
}
