/*
 * Runs the results screen. viewDidLoad draws the title bar, the optional filter caption and the
 * table, creates the page service and, when there are no rows, covers the table with an empty
 * notice. Further pages come from scrollViewDidScroll calling refreshDataWithPage with
 * currentPage_. filterOrderListDidLoad appends each answer, advances currentPage_ and takes the
 * server's total. Row actions from PXOrderRowsController report through showActionResult, which
 * toasts the outcome and, on success, reloads from page 1. isLoading_ is the one guard shared by
 * paging and reloads: each request sets it and each answer clears it.
 */
#include "Classes/MyPelora/MyOrderList/OrderSearchResultViewController.h"

#include "Classes/Main/PXSlideLayer.h"
#include "platform/uikit/UINavigationController.h"
#include "Classes/MyPelora/MyOrderList/CancelReasonViewController.h"
#include "Classes/MyPelora/MyOrderList/OrderRowStyle.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXOrderService/OrderList.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

// One rectangle table of the results screen (768 x 748).
struct OrderResultsLayout {
    QRectF titleBar{0, 0, 768, 49};
    QRectF title{60, 15, 648, 20};
    QRectF close{20, 15, 19, 19};
    QRectF titleLine{0, 49, 768, 1};
    QRectF condition{20, 50, 728, 34};
    // Without a filter, the table starts under the title line and fills the rest of the screen: 50
    // + 698 = 748.
    QRectF table{0, 50, 768, 698};
    // With a filter, the table starts under the 34-point condition caption: 50 + 34 = 84, and 84 +
    // 664 = 748.
    QRectF tableBelowCondition{0, 84, 768, 664};
    // The picture is centred horizontally: 324 + 120 / 2 = 384, half of 768.
    QRectF emptyPicture{324, 180, 120, 120};
    QRectF emptyLabel{0, 316, 768, 24};
};

const QColor kOrderResultsTitleLine(255, 221, 184);
constexpr double kOrderResultsToastSeconds = 2.5;
// The page the list hands over with the screen.
constexpr unsigned kOrderResultsHandedPage = 1;

} // namespace

OrderSearchResultViewController::OrderSearchResultViewController(QObject *parent) : PXOrderRowsController(parent)
{
    innerNavigationItem_ = new UINavigationItem(this);
}

OrderSearchResultViewController::~OrderSearchResultViewController()
{
    // The page service is only made in viewDidLoad, so a screen whose view never loaded has none
    // to release.
    if (filterOrderService_)
        filterOrderService_->releaseService();
}

void OrderSearchResultViewController::setDataArray(const QList<std::shared_ptr<BigOrder>> &orders)
{
    // This replaces rather than adds: any rows already held are cleared before the handed page is
    // appended.
    clearOrders();
    appendOrders(orders);
}

void OrderSearchResultViewController::viewDidLoad()
{
    const OrderResultsLayout l;
    view()->setBackgroundColor(orderrow::kPageBackground);
    // Any open slide panel is closed before the results cover the list.
    PXSlideLayer::sharedLayer()->closeSlideLayer();

    auto *bar = new UIView(l.titleBar);
    bar->setBackgroundColor(Qt::white);
    titleLabel_ = new UILabel(l.title);
    titleLabel_->setFont(UIFont::systemFontOfSize(18));
    titleLabel_->setTextColor(orderrow::kDarkText);
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    bar->addSubview(titleLabel_);
    closeButton_ = new UIButton(l.close);
    closeButton_->setImage(UIImage::imageNamed(QStringLiteral("btn_close")));
    closeButton_->addTarget(this, [this](UIControl *, UIEvent *) { clickClose(); }, UIControlEventTouchUpInside);
    bar->addSubview(closeButton_);
    view()->addSubview(bar);
    auto *line = new UIView(l.titleLine);
    line->setBackgroundColor(kOrderResultsTitleLine);
    view()->addSubview(line);
    // The title is the kind followed by "结果": a kind of "筛选" gives "筛选结果". The visible title label
    // shows the same text.
    innerNavigationItem_->setTitle(QStringLiteral("%1结果").arg(filterKind_));
    titleLabel_->setText(innerNavigationItem_->title());

    filterCondition_ = new UILabel(l.condition);
    filterCondition_->setFont(UIFont::systemFontOfSize(14));
    filterCondition_->setTextColor(orderrow::kMidText);
    filterCondition_->setText(kFilterCaption);
    filterCondition_->setHidden(true);
    view()->addSubview(filterCondition_);
    // Only the exact kind "筛选" counts as a filter; any other kind keeps the caption hidden and
    // uses the taller table.
    const bool filtered = filterKind_ == QStringLiteral("筛选");
    if (filtered) {
        filterCondition_->setHidden(false);
        // The caption reads kFilterCaption, then the time title, then a space and the status
        // title, or " 全部状态" when no status title was given.
        filterCondition_->setText(filterCondition_->text() + filterTimeString_
                                  + (filterStatusString_.isEmpty() ? QStringLiteral(" 全部状态")
                                                                   : QStringLiteral(" %1").arg(filterStatusString_)));
    }

    UITableView *table = makeTable(filtered ? l.tableBelowCondition : l.table);
    view()->addSubview(table);
    // The list handed over page 1 with the screen: the end of the rows asks page 2 and adds it.
    currentPage_ = kOrderResultsHandedPage + 1;
    // The page service sends each answer to filterOrderListDidLoad. It exists only once the view
    // has loaded, so refreshDataWithPage must not run before viewDidLoad.
    filterOrderService_ =
        std::make_shared<PXOrderService>(this, [this](const PXModelPtr &m) { filterOrderListDidLoad(m); });
    makeActionServices();

    // dataArray_ holds the page handed in by setDataArray. An empty page puts the notice over the
    // table and turns off scrolling, so the user cannot pull for page 2.
    if (dataArray_.isEmpty()) {
        emptyView_ = new UIView(QRectF(0, 0, view()->frame().width(), view()->frame().height()));
        emptyView_->setBackgroundColor(orderrow::kPageBackground);
        auto *picture = new UIImageView(l.emptyPicture);
        picture->setImage(UIImage::imageNamed(QStringLiteral("order_empty")));
        emptyView_->addSubview(picture);
        emptyLabel_ = new UILabel(l.emptyLabel);
        emptyLabel_->setFont(UIFont::systemFontOfSize(16));
        emptyLabel_->setTextColor(orderrow::kGreyText);
        emptyLabel_->setTextAlignment(NSTextAlignment::Center);
        // The notice wording follows the same filter test as the caption.
        emptyLabel_->setText(filtered ? QStringLiteral("没有筛到订单记录") : QStringLiteral("没有搜到订单记录"));
        emptyView_->addSubview(emptyLabel_);
        table->addSubview(emptyView_);
        table->setScrollEnabled(false);
    }
    table->reloadData();
}

void OrderSearchResultViewController::refreshDataWithPage(unsigned page)
{
    // A page still out belongs to the rows this request replaces (the reload after an action):
    // its answer must not be added after the new first page.
    if (isLoading_)
        filterOrderService_->cancelService();
    // Loading before the rows go: the emptied table moving back to its top scrolls, and that
    // scroll must not ask for the page again.
    isLoading_ = true;
    // Page 1 restarts the count and empties the rows before asking. After that answer,
    // currentPage_ becomes 2, so the next pull asks for page 2.
    if (page == 1) {
        currentPage_ = 1;
        emptyTable();
    }
    // Every page uses the same keyword, time and status, so all pages belong to one query.
    filterOrderService_->getOrderListByKeyword(filterKeyword_, filterTime_, filterStatus_, page);
}

void OrderSearchResultViewController::filterOrderListDidLoad(const PXModelPtr &model)
{
    // isLoading_ is cleared on every answer, error or not, so the next pull can ask again.
    isLoading_ = false;
    const auto list = std::dynamic_pointer_cast<OrderList>(model);
    if (model->hasError() || !list) {
        // The rows stay; a reload that emptied them shows the empty table.
        tableView_->reloadData();
        return;
    }
    appendOrders(list->big_order_list);
    // currentPage_ advances only on a good answer, so a failed page is asked for again rather than
    // skipped.
    ++currentPage_;
    // A negative or absent total counts as 0. That stops paging, because an unsigned row count is
    // never below 0. With a total of 35 and 20 rows held, another page may be asked for.
    totalCount_ = list->pageinfo ? unsigned(std::max(0, pxIntValue(list->pageinfo->total_num()))) : 0;
    tableView_->reloadData();
}

void OrderSearchResultViewController::scrollViewDidScroll(UIScrollView *scrollView)
{
    if (scrollView != tableView_)
        return;
    // The distance pulled past the bottom is offset + visible height - content height. For
    // example, with an offset of 400, a height of 664 and content of 1000: 400 + 664 - 1000 = 64 >
    // 55, so page currentPage_ is asked for, provided none is loading and fewer rows than
    // totalCount_ are held.
    if (scrollView->contentOffset().y() + scrollView->frame().height() - scrollView->contentSize().height() > kPagingPull
        && !isLoading_ && unsigned(dataArray_.size()) < totalCount_)
        refreshDataWithPage(currentPage_);
}

void OrderSearchResultViewController::showActionResult(const PXModelPtr &model, const QString &success)
{
    // A failed action leaves the rows as they are and shows the server's message.
    if (model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model->errorMsg(), kOrderResultsToastSeconds);
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeSuccess, success, kOrderResultsToastSeconds);
    // Every successful action reloads from page 1, so the rows show the orders as they stand after
    // the action.
    refreshDataWithPage(1);
}

void OrderSearchResultViewController::deleteOrderDidLoad(const PXModelPtr &model)
{
    showActionResult(model, QStringLiteral("删除订单成功"));
}

void OrderSearchResultViewController::confirmOrderDidLoad(const PXModelPtr &model)
{
    showActionResult(model, QStringLiteral("确认收货成功"));
}

void OrderSearchResultViewController::cancelOrderDidLoad(const PXModelPtr &model)
{
    // On success, showActionResult has already asked for page 1 again; the reason form then opens
    // for operatedOrderId_.
    showActionResult(model, QStringLiteral("取消订单成功"));
    if (model->hasError())
        return;
    auto *form = new CancelReasonViewController();
    form->setOrderID(operatedOrderId_);
    form->view()->setFrame(kSlidePanelFrame);
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(form, kSlidePosition);
    // The form is kept only when the slide layer shows it as its visible panel; otherwise it is
    // deleted here.
    if (PXSlideLayer::sharedLayer()->visibleSlideLayer() != form)
        delete form;
}

void OrderSearchResultViewController::clickClose()
{
    // The view and the parent link go first. deleteLater then destroys the screen once control
    // returns to the event loop, and its destructor releases the page service.
    view()->removeFromSuperview();
    removeFromParentViewController();
    deleteLater();
}
