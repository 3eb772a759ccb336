#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class InvoiceType;
class PXCheckOutService;
class PXInvoiceViewDelegate;

// The new company invoice title of a placed order ("新增发票抬头"), pushed by the invoice change
// screen: the company name and one of the offered contents. "确定" checks both, saves the title
// (submit_invoice, form POST), hands title and content to the delegate (the order detail) and
// returns straight to the detail. Main thread only; its service is released with the form.
class AddInvoicetitleViewCtrler : public UIViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public UITextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 44;
    static inline const QString kPersonalTitle = QStringLiteral("个人");

    explicit AddInvoicetitleViewCtrler(QObject *parent = nullptr);
    ~AddInvoicetitleViewCtrler() override;

    QString shop_id() const { return shop_id_; }
    void setShop_id(const QString &id) { shop_id_ = id; }
    const std::shared_ptr<InvoiceType> &invoiceType() const { return invoiceType_; }
    void setInvoiceType(const std::shared_ptr<InvoiceType> &types) { invoiceType_ = types; }
    // The object that receives the result; it implements PXInvoiceViewDelegate (not owned).
    void setDelegate(QObject *delegate) { delegate_ = delegate; }

    void viewDidLoad() override;

    void closePress();
    void saveNewInvoice();
    void addInvoiceToServer();
    void addInvoiceDidLoad(const PXModelPtr &model);

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView *scrollView) override;
    bool textFieldShouldReturn(UITextField *textField) override;

    int selectedType() const { return selectedType_; }
    QString invoice_content() const { return invoice_content_; }
    UITextField *titleField() const { return titleField_; }
    UITableView *tableView() const { return tableView_; }
    UIButton *confirmButton() const { return confirmButton_; }

private:
    QStringList contents() const;

    QString shop_id_;
    std::shared_ptr<InvoiceType> invoiceType_;
    QPointer<QObject> delegate_;
    int selectedType_ = -1;
    QString invoice_content_;
    QPointer<UITextField> titleField_;
    QPointer<UITableView> tableView_;
    QPointer<UIButton> confirmButton_;
    std::shared_ptr<PXCheckOutService> addInvoiceService_;
};
