#pragma once

#include "PXDevLib/PXUILib/PXSegmentedControl/PXSegmentedControl.h"
#include "PXDevLib/PXUILib/RefreshView/RefreshView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "Classes/MyPelora/MyOrderList/OrderFilterViewController.h"
#include "Classes/MyPelora/MyOrderList/PXOrderRowsController.h"
#include "platform/uikit/UISearchBar.h"

#include <QPointer>

class PXSegmentedControl;
class RefreshView;
class UILabel;

// The shopper's order list inside the personal centre (768 x 748, a child of the personal-centre
// container): four tabs (全部 / 待付款 / 待收货 / 待评价), pages loaded at the end of the table,
// pull-to-refresh, a keyword search and a time and status filter whose results open over it
// (OrderSearchResultViewController), the row actions (pay link, cancel then the cancel-reason
// form, confirm receipt, logistics, delete). Reloads itself on "changeOrderStatusFromDetail".
//
// An answer of a tab no longer selected, or of a page overtaken by a refresh, never arrives: a
// new list request cancels the one still out. The tab's page request and the search (or filter)
// are out on their own: the search's answer leaves a page still out as it is, so the end of the
// table asks no page twice, and no further page is asked while either is out.
//
// Main thread only; its services are released with the screen.
class OrderListViewController : public PXOrderRowsController, public UISearchBarDelegate, public OrderFilterProtocol
{
    Q_OBJECT
public:
    static constexpr int kLogPage = 1029;
    static inline const QStringList kTabTitles = {QStringLiteral("全部"), QStringLiteral("待付款"),
                                                  QStringLiteral("待收货"), QStringLiteral("待评价")};
    // Distance past the end of the table that asks for the next page.
    static constexpr double kPagingPull = 55;
    static inline const QString kSearchKind = QStringLiteral("搜索");
    static inline const QString kFilterKind = QStringLiteral("筛选");

    explicit OrderListViewController(QObject *parent = nullptr);
    ~OrderListViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // ---- loading ----
    void refreshOrder();
    void getProductOrderBySegmentIndex(unsigned index);
    void getProductAllOrder();
    void getNeedPayOrder();
    void getNeedConfirmOrder();
    void getNeedCommentOrder();
    void selectedSegmentDidChange();
    void showEmptyView();
    // The text of the empty panel for a tab title.
    static QString emptyText(const QString &tabTitle);

    void productOrderListDidLoad(const PXModelPtr &model);
    void searchOrderListDidLoad(const PXModelPtr &model);
    void deleteOrderDidLoad(const PXModelPtr &model) override;
    void cancelOrderDidLoad(const PXModelPtr &model) override;
    void confirmOrderDidLoad(const PXModelPtr &model) override;

    void clickCancelOrder(UIButton *sender) override;
    void showCancelOrderReasonVC();

    // ---- top bar ----
    void clickSearch();
    void clickSearchBack();
    void clickFilter();
    void clickBackToTop();
    void searchBarSearchButtonClicked(UISearchBar *searchBar) override;
    void searchBarCancelButtonClicked(UISearchBar *searchBar) override;
    void filterOrderByTime(unsigned time, unsigned status) override;

    void scrollViewDidScroll(UIScrollView *scrollView) override;

    // ---- state (also for tests) ----
    unsigned currentPage() const { return currentPage_; }
    unsigned totalCount() const { return totalCount_; }
    // A request of the list is out: a page of the selected tab, or a search or filter.
    bool isLoading() const { return pageLoading_ || searchLoading_; }
    bool isShowingReasonForm() const { return isshowing_; }
    QString filterKind() const { return filterKind_; }
    QString filterKeyword() const { return filterKeyword_; }
    unsigned filterTime() const { return filterTime_; }
    unsigned filterStatus() const { return filterStatus_; }
    PXSegmentedControl *productOrderSegmentedControl() const { return productOrderSegmentedControl_; }
    UIView *topView() const { return topView_; }
    UISearchBar *searchBar() const { return searchBar_; }
    UIButton *searchButton() const { return searchButton_; }
    UIButton *filterButton() const { return filterButton_; }
    UIButton *backToTopButton() const { return backToTopButton_; }
    UIButton *searchBackButton() const { return searchBackButton_; }
    UIView *emptyView() const { return emptyView_; }
    UILabel *emptyLabel() const { return emptyLabel_; }
    RefreshView *refreshView() const { return refreshView_; }
    OrderFilterViewController *orderFilterVC() const { return orderFilterVC_; }
    PXOrderService *productOrderService() const { return productOrderService_.get(); }
    PXOrderService *searchOrderService() const { return searchOrderService_.get(); }

protected:
    qint64 logPageID() const override { return kLogPage; }

private:
    void buildTopBar();
    void buildEmptyView();
    void openResults(const std::shared_ptr<class OrderList> &list);
    // A failed page: the rows emptied, then the no-network or server-busy face over the list,
    // the empty panel (-601) or the sign-in card.
    void showPageFailure(const PXModelPtr &model);

    QPointer<UIView> topView_;
    QPointer<UISearchBar> searchBar_;
    QPointer<PXSegmentedControl> productOrderSegmentedControl_;
    QPointer<UIButton> searchButton_;
    QPointer<UIButton> filterButton_;
    QPointer<UIButton> backToTopButton_;
    QPointer<UIButton> searchBackButton_;
    QPointer<UIView> emptyView_;
    QPointer<UILabel> emptyLabel_;
    QPointer<RefreshView> refreshView_;
    QPointer<OrderFilterViewController> orderFilterVC_;
    std::shared_ptr<PXOrderService> productOrderService_;
    std::shared_ptr<PXOrderService> searchOrderService_;

    unsigned currentPage_ = 1;
    unsigned totalCount_ = 0;
    // The tab's page request is out (productOrderService).
    bool pageLoading_ = false;
    // A search or filter is out (searchOrderService).
    bool searchLoading_ = false;
    bool reloadByRefresh_ = false;
    bool isshowing_ = false;
    QString filterKind_;
    QString filterKeyword_;
    unsigned filterTime_ = 0;
    unsigned filterStatus_ = 0;
};
