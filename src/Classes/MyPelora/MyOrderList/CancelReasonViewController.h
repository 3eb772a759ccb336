#pragma once

#include "platform/uikit/UIButton.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class OrderCancelReason;
class PXOrderService;

// Asks, after an order has been cancelled, why: the server's reasons, a last row "其他" with a
// free text of at most 200 characters, and "提交". Opened in the slide-in panel by the order
// list, the search results and the order detail, with the order id set before the view loads.
// A successful submission closes its own panel 3 s after the answer (not a panel opened since).
//
// Main thread only; the services are released and the observation ends with the form.
class CancelReasonViewController : public UIViewController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public UITextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString orderID READ orderID WRITE setOrderID)
public:
    static constexpr int kMaxReasonLength = 200;
    static constexpr double kHeadingRowHeight = 55;
    static constexpr double kReasonRowHeight = 45;
    static inline const QString kOtherReason = QStringLiteral("其他");

    explicit CancelReasonViewController(QObject *parent = nullptr);
    ~CancelReasonViewController() override;

    void setOrderID(const QString &orderId) { orderID_ = orderId; }
    QString orderID() const { return orderID_; }

    void viewDidLoad() override;
    void btnClose();
    void actionPress();
    void reasonsDidLoad(const PXModelPtr &model);
    void submitDidLoad(const PXModelPtr &model);

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView *scrollView) override;

    bool textFieldShouldBeginEditing(UITextField *textField) override;
    void textFieldDidEndEditing(UITextField *textField) override;
    bool textFieldShouldReturn(UITextField *textField) override;
    void textFieldDidChange();

    // Number of server reasons shown (0 until they arrive).
    int reasonCount() const;
    int selectedReason() const { return selectedReason_; }
    UITableView *tableviewlist() const { return tableviewlist_; }
    UITextField *reasonField() const { return reasonField_; }
    UIButton *submitButton() const { return submitButton_; }
    UIButton *backButton() const { return backButton_; }
    PXOrderService *reasonService() const { return reasonService_.get(); }
    PXOrderService *submitService() const { return submitService_.get(); }

private:
    UITableViewCell *headingCell(UITableView *tableView);
    UITableViewCell *reasonCell(UITableView *tableView, int row);

    QString orderID_;
    std::shared_ptr<OrderCancelReason> cancelReasons_;
    int selectedReason_ = 0;
    QPointer<UITextField> reasonField_;
    QPointer<UITableView> tableviewlist_;
    QPointer<UIButton> submitButton_;
    QPointer<UIButton> backButton_;
    std::shared_ptr<PXOrderService> reasonService_;
    std::shared_ptr<PXOrderService> submitService_;
};
