/*
 * Builds the reward-coupon pop-up and pages its coupon grid. The constructor stacks a dim layer,
 * the picture strip, the category strip and a zero-height table, then asks for the current page at
 * once. Every request goes through one service that is made on first use and cancels any earlier
 * request. categoryDidLoad moves the page counter only on a good answer: page one replaces the
 * list and later pages append to it. Dragging to the end calls loadMore, and showGiftview and
 * closeView animate the pop-up open and shut.
 */
#include "Classes/Ruzuzurroveriv/Rewards/WGiftListView.h"

#include "Classes/Ruzuzurroveriv/Rewards/GiftlistCell.h"
#include "Classes/Ruzuzurroveriv/Rewards/ListGiftView.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurPromtionView.h"
#include "Classes/Ruzuzurroveriv/RuzuzurStyle.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"
#include "platform/foundation/PXLog.h"
#include "platform/uikit/MBProgressHUD.h"

namespace {

// One rectangle table of the pop-up (heights that follow the pop-up are computed).
struct WGiftListLayout {
    // Sizes are in points; the table's open height applies only once showGiftview runs.
    double contentWidth = 964;
    QRectF promotion{0, 0, 964, 150};
    QRectF categories{0, 200, 964, 100};
    double tableY = 300;
    double tableOpenHeight = 448;
    double tileX = 10;
    double tileStep = 250;
    double tileY = 10;
};

const QString kWGiftPageSize = QStringLiteral("10");
const QString kWGiftCellIdentifier = QStringLiteral("giftcell");
constexpr double kWGiftHudSeconds = 2;
constexpr double kWGiftDimAlpha = 0.5;

} // namespace

WGiftListView::WGiftListView(const QRectF &frame, const QString &categoryId)
    : UIView(frame), productData_(std::make_shared<PXRuzuzurLQProductList>()), prdid_(categoryId)
{
    const WGiftListLayout l;
    setBackgroundColor(Qt::transparent);
    // The dim layer spans the pop-up's full height and starts invisible; only the animations raise
    // its alpha.
    backView_ = new UIView(QRectF(0, 0, l.contentWidth, frame.height()));
    backView_->setBackgroundColor(Qt::black);
    backView_->setAlpha(0);
    addSubview(backView_);
    proView_ = new RuzuzurPromtionView(l.promotion);
    proView_->setBackgroundColor(Qt::white);
    addSubview(proView_);
    listgiftview_ = new ListGiftView(l.categories, prdid_);
    listgiftview_->setBackgroundColor(Qt::transparent);
    addSubview(listgiftview_);
    // At height 0 the grid stays collapsed until showGiftview opens it.
    tableview_ = new UITableView(QRectF(0, l.tableY, frame.width(), 0), UITableViewStyle::Plain);
    tableview_->setBackgroundColor(Qt::transparent);
    tableview_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableview_->setShowsHorizontalScrollIndicator(false);
    tableview_->setAlwaysBounceHorizontal(true);
    tableview_->setDataSource(this);
    tableview_->setDelegate(this);
    addSubview(tableview_);
    // The first page is asked for before showGiftview, so coupons can arrive while the grid is
    // still collapsed.
    getList();
}

WGiftListView::~WGiftListView()
{
    if (categoryService_)
        categoryService_->releaseService();
}

void WGiftListView::showGiftview()
{
    const WGiftListLayout l;
    // An empty page count in the held data leaves the earlier one in place.
    if (!productData_->page_count().isEmpty())
        pagecount_ = productData_->page_count();
    const double width = frame().width();
    UIView::animate(kAnimationSeconds, 0, UIViewAnimationOptionCurveEaseInOut, [this, l, width] {
        proView_->setAlpha(1);
        backView_->setAlpha(kWGiftDimAlpha);
        tableview_->setFrame(QRectF(0, l.tableY, width, l.tableOpenHeight));
    });
}

void WGiftListView::closeView()
{
    // The completion runs after the animation ends, and the QPointer keeps it from touching a view
    // already destroyed.
    QPointer<WGiftListView> self(this);
    UIView::animate(
        kAnimationSeconds, 0, UIViewAnimationOptionCurveEaseInOut,
        [this] {
            proView_->setAlpha(0);
            backView_->setAlpha(0);
            QRectF table = tableview_->frame();
            table.setHeight(0);
            tableview_->setFrame(table);
        },
        [self](bool) {
            if (!self)
                return;
            self->removeFromSuperview();
            // deleteLater defers destruction to the event loop, so the view is not destroyed
            // inside its own callback.
            self->deleteLater();
        });
}

void WGiftListView::requestPage(const QString &page)
{
    if (!categoryService_)
        categoryService_ = std::make_shared<PXRuzuzurService>(this, &WGiftListView::categoryDidLoad);
    // The page is remembered, not adopted, so that currentPage_ changes only when a good answer
    // arrives.
    requestedPage_ = page;
    categoryService_->cancelService();
    categoryService_->getLQProductList(prdid_, page, kWGiftPageSize);
}

void WGiftListView::getList()
{
    requestPage(currentPage_);
}

void WGiftListView::categoryDidLoad(const PXModelPtr &model)
{
    // The flag clears on every answer, failed or null included, so the next drag can ask for the
    // same page again.
    loadingNextPage_ = false;
    if (!model)
        return;
    if (model->hasError()) {
        MBProgressHUD::showWarningHUDAddedTo(this, model->errorMsg())->hide(true, kWGiftHudSeconds);
        return;
    }
    const auto list = std::dynamic_pointer_cast<PXRuzuzurLQProductList>(model);
    if (!list)
        return;
    productData_ = list;
    pagecount_ = list->page_count();
    // For example, at page 2 with "3" requested, a good answer sets the counter to "3" and appends
    // the new coupons.
    if (!requestedPage_.isEmpty())
        currentPage_ = requestedPage_;
    if (currentPage_.toInt() == 1)
        arraylistproduct_.clear();
    if (list->couponlist)
        arraylistproduct_ += *list->couponlist;
    tableview_->reloadData();
}

bool WGiftListView::nextPageHave() const
{
    // The last page too asks for one more: the page count came with an earlier answer and
    // coupons may have been added since. The grid appends, so a page past the end adds nothing,
    // and its answer moves the counter past the count, which ends the paging.
    const int current = currentPage_.toInt();
    // With a page count of "3", pages 1 to 3 give true, so page 3 asks for page 4; once that
    // answers, 4 > 3 stops the paging. An empty counter reads as 0 and also stops it.
    return current > 0 && current <= pagecount_.toInt();
}

void WGiftListView::loadMore()
{
    if (loadingNextPage_ || !nextPageHave())
        return;
    loadingNextPage_ = true;
    requestPage(QString::number(currentPage_.toInt() + 1));
}

void WGiftListView::scrollViewDidEndDragging(UIScrollView *scrollView, bool)
{
    // This fires only when a drag ends at or past the bottom, that is, when the offset reaches
    // content height minus frame height.
    if (scrollView == tableview_ && scrollView->contentOffset().y() >= scrollView->contentSize().height() - scrollView->frame().height())
        loadMore();
}

void WGiftListView::setGiftProductInfo(const std::shared_ptr<LQProductInfo2> &coupon)
{
    PXLOG(QStringLiteral("reward coupon chosen: %1").arg(coupon ? coupon->coupon_apply_id() : QString()));
    // When ruzuzurDelegate finds no WGiftListOwner behind superviewcontroller_, the choice goes
    // nowhere.
    if (auto *owner = ruzuzurDelegate<WGiftListOwner>(superviewcontroller_))
        owner->refreshlistViewController(coupon);
}

int WGiftListView::tableViewNumberOfRowsInSection(UITableView *, int)
{
    // The row count rounds up: 9 coupons give (9 + 3) / 4 = 3 rows. An empty list still yields one
    // row, with its tiles hidden.
    return qMax<int>(1, int((arraylistproduct_.size() + kTilesPerRow - 1) / kTilesPerRow));
}

double WGiftListView::tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &)
{
    return kRowHeight;
}

UITableViewCell *WGiftListView::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    const WGiftListLayout l;
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kWGiftCellIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kWGiftCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Qt::transparent);
        // Tiles are built only for a new cell; a reused cell keeps the tiles it already has.
        for (int i = 0; i < kTilesPerRow; ++i) {
            auto *tile = new GiftlistCell();
            tile->setFrame(QRectF(l.tileX + l.tileStep * i, l.tileY, GiftlistCell::kWidth, GiftlistCell::kHeight));
            tile->setDelegate(this);
            cell->contentView()->addSubview(tile);
        }
    }
    const QList<GiftlistCell *> tiles = ruzuzurTilesOf<GiftlistCell>(cell->contentView());
    for (int i = 0; i < tiles.size(); ++i) {
        // For example, row 2 with tile 1 gives index 9. Indexes past the end get an empty pointer
        // from value(), and those tiles are hidden.
        const qsizetype index = qsizetype(indexPath.row) * kTilesPerRow + i;
        tiles.at(i)->setHidden(index >= arraylistproduct_.size());
        tiles.at(i)->setProductinfo(arraylistproduct_.value(index));
        tiles.at(i)->creatLayout();
    }
    return cell;
}
