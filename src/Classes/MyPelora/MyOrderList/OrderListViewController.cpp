#include "Classes/MyPelora/MyOrderList/OrderListViewController.h"

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "platform/uikit/UINavigationController.h"
#include "Classes/MyPelora/MyOrderList/CancelReasonViewController.h"
#include "Classes/MyPelora/MyOrderList/OrderRowStyle.h"
#include "Classes/MyPelora/MyOrderList/OrderSearchResultViewController.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXSegmentedControl/PXSegmentedControl.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXDevLib/PXUILib/RefreshView/RefreshView.h"
#include "PXEngine/OldService/PXOrderService/OrderList.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"

namespace {

// One rectangle table of the order list (768 x 748).
struct OrderListLayout {
    QRectF topView{0, 0, 768, 44};
    QRectF tabs{15, 0, 500, 44};
    QRectF searchBar{15, 4, 520, 36};
    QRectF searchButton{560, 7, 84, 30};
    QRectF filterButton{664, 7, 84, 30};
    QRectF table{0, 44, 768, 704};
    QRectF backToTop{700, 672, 48, 48};
    QRectF searchBack{0, 44, 768, 704};
    QRectF emptyPicture{324, 200, 120, 120};
    QRectF emptyLabel{0, 336, 768, 24};
};

constexpr int kOrderListShowEvent = 6000;
constexpr double kOrderListActionToastSeconds = 2;
constexpr double kOrderListSuccessToastSeconds = 1.5;
constexpr double kOrderListSearchErrorSeconds = 1.5;
constexpr int kOrderListAfterActionMs = 1500;
constexpr int kOrderListResultsDelayMs = 500;
// Status conditions of the tabs and the time condition they send.
constexpr unsigned kOrderListTabTime = 2;
const QString kOrderListLoadingText = QStringLiteral("正在加载...");
const QString kOrderStatusChangedNotification = QStringLiteral("changeOrderStatusFromDetail");

} // namespace

OrderListViewController::OrderListViewController(QObject *parent) : PXOrderRowsController(parent) {}

OrderListViewController::~OrderListViewController()
{
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    for (const auto &service : {productOrderService_, searchOrderService_}) {
        if (service)
            service->releaseService();
    }
    // Views kept out of the tree belong to the screen.
    for (UIView *v : {static_cast<UIView *>(searchBackButton_), emptyView_.data()}) {
        if (v && !v->superview())
            delete v;
    }
}

// ---- building -------------------------------------------------------------------------------------

void OrderListViewController::buildTopBar()
{
    const OrderListLayout l;
    topView_ = new UIView(l.topView);
    topView_->setBackgroundColor(Qt::white);
    topView_->layer()->setShadowColor(orderrow::kShadowColor);
    topView_->layer()->setShadowOffset(QSizeF(0, 1));
    topView_->layer()->setShadowOpacity(0.8);
    view()->addSubview(topView_);

    searchBar_ = new UISearchBar(l.searchBar);
    searchBar_->setPlaceholder(QStringLiteral("商品名称/订单号"));
    searchBar_->setShowsCancelButton(true);
    searchBar_->setDelegate(this);
    searchBar_->setAlpha(0);
    topView_->addSubview(searchBar_);

    productOrderSegmentedControl_ = new PXSegmentedControl(l.tabs, kTabTitles);
    productOrderSegmentedControl_->addTarget(this, [this](UIControl *, UIEvent *) { selectedSegmentDidChange(); },
                                             UIControlEventValueChanged);
    productOrderSegmentedControl_->setTextFont(UIFont::systemFontOfSize(16));
    productOrderSegmentedControl_->setSendActionWhenSelected(true);
    productOrderSegmentedControl_->hideSeparatorLine();
    productOrderSegmentedControl_->hideIndicatorBackgroundImageReplaceByLine(false);
    productOrderSegmentedControl_->setSegmentButtonTitleNormalColor(orderrow::kDarkText);
    productOrderSegmentedControl_->setSegmentButtonTitleSelectedColor(orderrow::kRed);
    topView_->insertSubviewBelow(productOrderSegmentedControl_, searchBar_);

    searchButton_ = orderrow::makeButton(l.searchButton, QStringLiteral("搜索"), false);
    searchButton_->setImage(UIImage::imageNamed(QStringLiteral("search_icon_normal")));
    searchButton_->addTarget(this, [this](UIControl *, UIEvent *) { clickSearch(); }, UIControlEventTouchUpInside);
    topView_->addSubview(searchButton_);
    filterButton_ = orderrow::makeButton(l.filterButton, QStringLiteral("筛选"), false);
    filterButton_->setImage(UIImage::imageNamed(QStringLiteral("order_filter")));
    filterButton_->addTarget(this, [this](UIControl *, UIEvent *) { clickFilter(); }, UIControlEventTouchUpInside);
    topView_->addSubview(filterButton_);

    searchBackButton_ = new UIButton(l.searchBack);
    searchBackButton_->setBackgroundColor(QColor(0, 0, 0, 80));
    searchBackButton_->setAlpha(0);
    searchBackButton_->setRetainedWhenDetached(true);
    searchBackButton_->addTarget(this, [this](UIControl *, UIEvent *) { clickSearchBack(); },
                                 UIControlEventTouchUpInside);
}

void OrderListViewController::buildEmptyView()
{
    const OrderListLayout l;
    emptyView_ = new UIView(view()->bounds());
    emptyView_->setBackgroundColor(orderrow::kPageBackground);
    emptyView_->setRetainedWhenDetached(true);
    auto *picture = new UIImageView(l.emptyPicture);
    picture->setImage(UIImage::imageNamed(QStringLiteral("order_empty")));
    emptyView_->addSubview(picture);
    emptyLabel_ = new UILabel(l.emptyLabel);
    emptyLabel_->setFont(UIFont::systemFontOfSize(16));
    emptyLabel_->setTextColor(orderrow::kGreyText);
    emptyLabel_->setTextAlignment(NSTextAlignment::Center);
    emptyView_->addSubview(emptyLabel_);
}

void OrderListViewController::viewDidLoad()
{
    const OrderListLayout l;
    view()->setBackgroundColor(orderrow::kPageBackground);
    isshowing_ = false;
    UITableView *table = makeTable(l.table);
    table->setHidden(true);
    view()->addSubview(table);
    buildTopBar();
    buildEmptyView();
    backToTopButton_ = new UIButton(l.backToTop);
    backToTopButton_->setImage(UIImage::imageNamed(QStringLiteral("order_back_top")));
    backToTopButton_->addTarget(this, [this](UIControl *, UIEvent *) { clickBackToTop(); }, UIControlEventTouchUpInside);
    view()->addSubview(backToTopButton_);
    clearOrders();

    productOrderService_ =
        std::make_shared<PXOrderService>(this, [this](const PXModelPtr &m) { productOrderListDidLoad(m); });
    searchOrderService_ = std::make_shared<PXOrderService>(this, [this](const PXModelPtr &m) { searchOrderListDidLoad(m); });
    makeActionServices();

    productOrderSegmentedControl_->setSelectedSegmentIndex(0);
    currentPage_ = 1;
    refreshView_ = new RefreshView();
    refreshView_->setRefreshPosition(0);
    refreshView_->addTarget(this, [this](UIControl *, UIEvent *) { refreshOrder(); }, UIControlEventValueChanged);
    table->addSubview(refreshView_);

    QPointer<OrderListViewController> self(this);
    NSNotificationCenter::defaultCenter()->addObserver(this, kOrderStatusChangedNotification,
                                                       [self](const NSNotification &) {
                                                           if (self)
                                                               self->refreshOrder();
                                                       });
}

void OrderListViewController::viewWillAppear(bool animated)
{
    PXOrderRowsController::viewWillAppear(animated);
    if (const auto selected = tableView_->indexPathForSelectedRow())
        tableView_->deselectRowAtIndexPath(*selected, true);
    UserOperateLog::AddUserOperate(kLogPage, kOrderListShowEvent);
}

// ---- loading --------------------------------------------------------------------------------------

void OrderListViewController::selectedSegmentDidChange()
{
    refreshOrder();
    logTap(productOrderSegmentedControl_->titleForCurrentSegment());
}

void OrderListViewController::refreshOrder()
{
    currentPage_ = 1;
    reloadByRefresh_ = true;
    getProductOrderBySegmentIndex(productOrderSegmentedControl_->selectedSegmentIndex());
}

void OrderListViewController::getProductOrderBySegmentIndex(unsigned index)
{
    // The answer of the page request still out belongs to another tab or to a page the refresh
    // replaces: it must not arrive.
    if (pageLoading_)
        productOrderService_->cancelService();
    pageLoading_ = true;
    PXPadToast::showToastFromView(view(), PXToastTypeSpinner, kOrderListLoadingText);
    switch (index) {
    case 0:
        getProductAllOrder();
        break;
    case 1:
        getNeedPayOrder();
        break;
    case 2:
        getNeedConfirmOrder();
        break;
    case 3:
        getNeedCommentOrder();
        break;
    default:
        break;
    }
}

void OrderListViewController::getProductAllOrder()
{
    productOrderService_->getOrderListByKeyword(QString(), 0, PXOrderService::kStatusAll, currentPage_);
}

void OrderListViewController::getNeedPayOrder()
{
    productOrderService_->getOrderListByKeyword(QString(), kOrderListTabTime, PXOrderService::kStatusToPay, currentPage_);
}

void OrderListViewController::getNeedConfirmOrder()
{
    productOrderService_->getOrderListByKeyword(QString(), kOrderListTabTime, PXOrderService::kStatusToReceive,
                                                currentPage_);
}

void OrderListViewController::getNeedCommentOrder()
{
    productOrderService_->getOrderListByKeyword(QString(), kOrderListTabTime, PXOrderService::kStatusToReview,
                                                currentPage_);
}

QString OrderListViewController::emptyText(const QString &tabTitle)
{
    return tabTitle == kTabTitles.first() ? QStringLiteral("您还没有订单记录")
                                          : QStringLiteral("您还没有%1订单记录").arg(tabTitle);
}

void OrderListViewController::showEmptyView()
{
    emptyView_->setFrame(QRectF(0, 0, view()->frame().width(), view()->frame().height()));
    emptyLabel_->setText(emptyText(productOrderSegmentedControl_->titleForCurrentSegment()));
    view()->insertSubviewBelow(emptyView_, topView_);
}

void OrderListViewController::productOrderListDidLoad(const PXModelPtr &model)
{
    if (reloadByRefresh_)
        refreshView_->endRefreshing();
    PXLoadingView::closeFromView(view());
    PXLoadingView::closeFromView(tableView_);
    PXPadToast::closeToastFromView(view());
    emptyView_->removeFromSuperview();
    tableView_->setHidden(false);
    tableView_->setScrollEnabled(true);
    pageLoading_ = false;
    const auto list = std::dynamic_pointer_cast<OrderList>(model);
    if (!model || model->hasError() || !list) {
        showPageFailure(model);
        return;
    }
    if (!list->big_order_list.isEmpty()) {
        if (reloadByRefresh_) {
            clearOrders();
            reloadByRefresh_ = false;
        }
        appendOrders(list->big_order_list);
        ++currentPage_;
        totalCount_ = list->pageinfo ? unsigned(std::max(0, pxIntValue(list->pageinfo->total_num()))) : 0;
    } else if (reloadByRefresh_) {
        clearOrders();
        reloadByRefresh_ = false;
        showEmptyView();
        tableView_->setScrollEnabled(false);
    }
    tableView_->reloadData();
}

void OrderListViewController::showPageFailure(const PXModelPtr &model)
{
    // The rows go with the table's reload, before anything moves the table: laid out between
    // the two, it would ask for rows the emptied list no longer has.
    emptyTable();
    const qint64 code = model ? model->errorCode() : 0;
    if (PXUIUtils::isSignInRequired(model)) {
        // Signed out by the mall: the sign-in card, not the busy face.
        PXUIUtils::signInAgain(ToolBarActionMyPelora);
    } else if (code == -601) {
        showEmptyView();
        tableView_->setScrollEnabled(false);
    } else {
        // The face stands for the emptied rows, over the list alone: the tabs, the search and
        // the filter above it stay usable, as they do over the empty panel. The table stands
        // still at its top, where the face lies.
        tableView_->setContentOffset(QPointF(0, 0), false);
        tableView_->setScrollEnabled(false);
        QPointer<OrderListViewController> self(this);
        PXLoadingView::showView(tableView_, code == -2 ? 3 : 4, this, [self] {
            if (self)
                self->refreshOrder();
        });
    }
}

void OrderListViewController::scrollViewDidScroll(UIScrollView *scrollView)
{
    if (scrollView != tableView_)
        return;
    const double contentHeight = scrollView->contentSize().height();
    const double frameHeight = scrollView->frame().height();
    if (contentHeight >= frameHeight && scrollView->contentOffset().y() + frameHeight - contentHeight > kPagingPull
        && !isLoading() && unsigned(dataArray_.size()) < totalCount_)
        getProductOrderBySegmentIndex(productOrderSegmentedControl_->selectedSegmentIndex());
}

// ---- action answers -------------------------------------------------------------------------------

void OrderListViewController::deleteOrderDidLoad(const PXModelPtr &model)
{
    if (model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeText, model->errorMsg(), kOrderListActionToastSeconds);
        return;
    }
    // Only the deleted order's section goes: the pages loaded and the place in the list stay, and
    // nothing is asked (the total stays as the last page gave it).
    if (actionIndexPath_)
        removeSection(actionIndexPath_->section, operatedOrderId_);
    tableView_->reloadData();
    PXPadToast::showToastFromView(view(), PXToastTypeText, QStringLiteral("删除订单成功"), kOrderListSuccessToastSeconds);
}

void OrderListViewController::cancelOrderDidLoad(const PXModelPtr &model)
{
    if (model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeText, model->errorMsg(), kOrderListActionToastSeconds);
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeText, QStringLiteral("取消订单成功"), kOrderListSuccessToastSeconds);
    isshowing_ = true;
    dispatch_after(kOrderListAfterActionMs, this, [this] { showCancelOrderReasonVC(); });
}

void OrderListViewController::confirmOrderDidLoad(const PXModelPtr &model)
{
    if (model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeText, model->errorMsg(), kOrderListActionToastSeconds);
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeText, QStringLiteral("确认收货成功"), kOrderListSuccessToastSeconds);
    dispatch_after(kOrderListAfterActionMs, this, [this] { refreshOrder(); });
}

void OrderListViewController::clickCancelOrder(UIButton *sender)
{
    if (isshowing_)
        return;
    PXOrderRowsController::clickCancelOrder(sender);
}

void OrderListViewController::showCancelOrderReasonVC()
{
    refreshOrder();
    QPointer<OrderListViewController> self(this);
    const QString orderId = operatedOrderId_;
    auto show = [self, orderId] {
        if (!self)
            return;
        auto *form = new CancelReasonViewController();
        form->setOrderID(orderId);
        form->view()->setFrame(kSlidePanelFrame);
        const QRectF screen = UIScreen::mainScreen()->bounds();
        PXSlideLayer *layer = PXSlideLayer::sharedLayer();
        layer->callSlideLayerWithObject(form, kSlidePosition, QRectF(0, 0, screen.width(), screen.height()), false, true,
                                        [self] {
                                            if (self)
                                                self->isshowing_ = false;
                                        });
        if (layer->visibleSlideLayer() != form) {
            // Not shown (no panel host): nothing will close, so the cancel buttons work again.
            self->isshowing_ = false;
            delete form;
        }
    };
    // A panel still open (or closing) would make the form's show be ignored: show it once that
    // panel has closed.
    PXSlideLayer *layer = PXSlideLayer::sharedLayer();
    if (layer->isOpen())
        layer->closeSlideLayer(show);
    else
        show();
}

// ---- search and filter ----------------------------------------------------------------------------

void OrderListViewController::clickSearch()
{
    view()->insertSubviewBelow(searchBackButton_, topView_);
    logTap(QStringLiteral("搜索框"));
    QPointer<UISearchBar> bar = searchBar_;
    QPointer<UIButton> back = searchBackButton_;
    UIView::animate(0.2, [bar, back] {
        if (back)
            back->setAlpha(1);
        if (bar)
            bar->setAlpha(1);
    });
    searchBar_->becomeFirstResponder();
}

void OrderListViewController::clickSearchBack()
{
    QPointer<UISearchBar> bar = searchBar_;
    QPointer<UIButton> back = searchBackButton_;
    UIView::animate(
        0.3,
        [bar, back] {
            if (bar)
                bar->setAlpha(0);
            if (back)
                back->setAlpha(0);
        },
        [back](bool) {
            if (back)
                back->removeFromSuperview();
        });
    searchBar_->resignFirstResponder();
}

void OrderListViewController::searchBarCancelButtonClicked(UISearchBar *)
{
    clickSearchBack();
}

void OrderListViewController::searchBarSearchButtonClicked(UISearchBar *searchBar)
{
    PXLoadingView::showFromView(view());
    searchLoading_ = true;
    filterKeyword_ = searchBar->text();
    filterTime_ = kOrderListTabTime;
    filterStatus_ = PXOrderService::kStatusAll;
    filterKind_ = kSearchKind;
    searchOrderService_->getOrderListByKeyword(filterKeyword_, filterTime_, filterStatus_, 0);
}

void OrderListViewController::clickFilter()
{
    if (!orderFilterVC_) {
        orderFilterVC_ = new OrderFilterViewController(this);
        orderFilterVC_->setDelegate(this);
    }
    OrderFilterViewController *filter = orderFilterVC_;
    filter->view()->setFrame(kSlidePanelFrame);
    filter->view()->setRetainedWhenDetached(true);
    QPointer<OrderListViewController> self(this);
    // The panel's stack goes when the panel closes; the list keeps the filter (and its
    // choices) for the next opening.
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(filter, kSlidePosition, false, this, [self] {
        if (!self || !self->orderFilterVC_)
            return;
        OrderFilterViewController *kept = self->orderFilterVC_;
        kept->view()->removeFromSuperview();
        kept->removeFromParentViewController();
        kept->setParent(self);
    });
    logTap(QStringLiteral("筛选"));
}

void OrderListViewController::filterOrderByTime(unsigned time, unsigned status)
{
    PXLoadingView::showFromView(view());
    searchLoading_ = true;
    filterTime_ = time;
    filterStatus_ = status;
    filterKind_ = kFilterKind;
    filterKeyword_.clear();
    searchOrderService_->getOrderListByKeyword(QString(), time, status, 0);
}

void OrderListViewController::searchOrderListDidLoad(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    emptyView_->removeFromSuperview();
    // Only the search is over: a page of the tab may still be out.
    searchLoading_ = false;
    const auto list = std::dynamic_pointer_cast<OrderList>(model);
    if (model->hasError() || !list) {
        PXPadToast::showToastFromView(view(), PXToastTypeText, model->errorMsg(), kOrderListSearchErrorSeconds);
        return;
    }
    searchBarCancelButtonClicked(searchBar_);
    QPointer<OrderListViewController> self(this);
    dispatch_after(kOrderListResultsDelayMs, this, [self, list] {
        if (self)
            self->openResults(list);
    });
}

void OrderListViewController::openResults(const std::shared_ptr<OrderList> &list)
{
    auto *results = new OrderSearchResultViewController();
    results->setDataArray(list->big_order_list);
    results->setFilterTime(filterTime_);
    results->setFilterStatus(filterStatus_);
    results->setFilterKeyword(filterKeyword_);
    results->setFilterKind(filterKind_);
    results->setTotalCount(list->pageinfo ? unsigned(std::max(0, pxIntValue(list->pageinfo->total_num()))) : 0);
    results->setFilterTimeString(orderFilterVC_ ? orderFilterVC_->getCurrentTimeButtonTitle() : QString());
    results->setFilterStatusString(orderFilterVC_ ? orderFilterVC_->getCurrentStatusButtonTitle() : QString());
    results->view()->setFrame(QRectF(0, 0, 768, 748));
    addChildViewController(results);
    view()->addSubview(results->view());
}

void OrderListViewController::clickBackToTop()
{
    tableView_->setContentOffset(QPointF(0, 0), true);
    logTap(QStringLiteral("回到顶部"));
}
