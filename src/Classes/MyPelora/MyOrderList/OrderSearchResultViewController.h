#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "Classes/MyPelora/MyOrderList/PXOrderRowsController.h"

#include <QPointer>

class UILabel;
class UINavigationItem;

// The orders found by a keyword search or a filter of the order list, laid over the list
// (768 x 748) as its child: the list hands it the first page and the conditions; it loads
// further pages with the same conditions, from page 2 on, adding each under the rows in sight,
// and offers the list's row actions (without usage logging), reloading from page 1 after each
// action. Its close button uncovers the list.
//
// One page request at a time: the reload from page 1 cancels a page still out, whose answer
// would otherwise follow the new first page.
//
// Main thread only; its services are released with the screen.
class OrderSearchResultViewController : public PXOrderRowsController
{
    Q_OBJECT
public:
    static constexpr double kPagingPull = 55;
    // The caption of a filter's conditions, followed by the time and status titles.
    static inline const QString kFilterCaption = QStringLiteral("筛选条件：");

    explicit OrderSearchResultViewController(QObject *parent = nullptr);
    ~OrderSearchResultViewController() override;

    // ---- inputs, before the view loads ----
    // The first page; the rows are made from it.
    void setDataArray(const QList<std::shared_ptr<BigOrder>> &orders);
    void setFilterKind(const QString &kind) { filterKind_ = kind; }
    void setFilterKeyword(const QString &keyword) { filterKeyword_ = keyword; }
    void setFilterTime(unsigned time) { filterTime_ = time; }
    void setFilterStatus(unsigned status) { filterStatus_ = status; }
    void setTotalCount(unsigned total) { totalCount_ = total; }
    void setFilterTimeString(const QString &title) { filterTimeString_ = title; }
    void setFilterStatusString(const QString &title) { filterStatusString_ = title; }

    void viewDidLoad() override;

    void refreshDataWithPage(unsigned page);
    void filterOrderListDidLoad(const PXModelPtr &model);
    void deleteOrderDidLoad(const PXModelPtr &model) override;
    void cancelOrderDidLoad(const PXModelPtr &model) override;
    void confirmOrderDidLoad(const PXModelPtr &model) override;
    void scrollViewDidScroll(UIScrollView *scrollView) override;
    void clickClose();

    QString filterKind() const { return filterKind_; }
    QString filterKeyword() const { return filterKeyword_; }
    unsigned filterTime() const { return filterTime_; }
    unsigned filterStatus() const { return filterStatus_; }
    unsigned totalCount() const { return totalCount_; }
    unsigned currentPage() const { return currentPage_; }
    bool isLoading() const { return isLoading_; }
    UINavigationItem *innerNavigationItem() const { return innerNavigationItem_; }
    UILabel *titleLabel() const { return titleLabel_; }
    UILabel *filterCondition() const { return filterCondition_; }
    UIView *emptyView() const { return emptyView_; }
    UILabel *emptyLabel() const { return emptyLabel_; }
    UIButton *closeButton() const { return closeButton_; }
    PXOrderService *filterOrderService() const { return filterOrderService_.get(); }

private:
    void showActionResult(const PXModelPtr &model, const QString &success);

    QString filterKind_;
    QString filterKeyword_;
    unsigned filterTime_ = 0;
    unsigned filterStatus_ = 0;
    unsigned totalCount_ = 0;
    QString filterTimeString_;
    QString filterStatusString_;
    unsigned currentPage_ = 1;   // the next page to ask for
    bool isLoading_ = false;
    QPointer<UINavigationItem> innerNavigationItem_;
    QPointer<UILabel> titleLabel_;
    QPointer<UILabel> filterCondition_;
    QPointer<UIView> emptyView_;
    QPointer<UILabel> emptyLabel_;
    QPointer<UIButton> closeButton_;
    std::shared_ptr<PXOrderService> filterOrderService_;
};
