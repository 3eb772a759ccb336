#pragma once

#include "Classes/MyPelora/MyOrderInvoice/PXInvoiceViewDelegate.h"
#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXOrderService/ReceiverOrder.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>
#include <optional>

class InvoiceType;
class PXCheckOutService;
class PXInvoice;
class PXInvoiceList;
class PXOrderService;

// The invoice change of a placed order ("开具发票"), pushed by the order detail: no invoice (a
// switch that sends cancel_invoice at once), or a title — the personal "个人" or a saved company
// title — with one of the contents offered for the order, or a new title on the title form.
// "保存" hands the chosen content and title to the delegate (the detail sends the change) and
// pops to the detail.
//
// A new title clears the chosen content, so a save never hands back another title's content;
// expanding and collapsing insert and delete exactly the rows the table shows, so its row counts
// follow its data whatever the switch shows.
//
// Main thread only; its services are released with the screen.
class InvoiceViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString shop_id READ shop_id WRITE setShop_id)
public:
    static constexpr double kRowHeight = 44;
    static constexpr double kHeaderHeight = 45;
    static inline const QString kPersonalTitle = QStringLiteral("个人");
    // Subview tags inside a row.
    static constexpr int kRadioTag = 1;
    static constexpr int kTextTag = 2;

    explicit InvoiceViewController(QObject *parent = nullptr);
    ~InvoiceViewController() override;

    QString shop_id() const { return shop_id_; }
    void setShop_id(const QString &id) { shop_id_ = id; }
    // The object that receives the result; it implements PXInvoiceViewDelegate (not owned).
    QObject *idelegate() const { return idelegate_; }
    template <typename D>
    void setIdelegate(D *delegate) { idelegate_ = delegate; }
    const std::shared_ptr<PXInvoice> &old_Invoice() const { return old_Invoice_; }
    void setOld_Invoice(const std::shared_ptr<PXInvoice> &invoice) { old_Invoice_ = invoice; }

    void viewDidLoad() override;

    // ---- controls ----
    void closePress();
    void preservePress();
    void topbtnPress();
    void btnAddInvoiceSelect();

    // ---- requests and answers ----
    void getInvoice();
    void selectInvoice();
    void GetCancelInvoice(const QString &shopId);
    void savedInvoiceDidLoad(const PXModelPtr &model);
    void invoiceTypeDataDidLoad(const PXModelPtr &model);
    void cancelDidLoad(const PXModelPtr &model);
    // The order detail's change of an order's invoice and consignee, from here; no control of
    // the screen sends it. A refused change shows its message as a warning for 2 seconds.
    void getOrderInvoice(const ReceiverOrder &order);
    void updateOrderLoadData(const PXModelPtr &model);
    PXOrderService *updateOrderService() const { return updateOrderService_.get(); }

    // ---- table ----
    int numberOfSectionsInTableView(UITableView *tableView) override;
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

    // ---- state (also for tests) ----
    bool isOpen() const { return isOpen_; }
    std::optional<int> selectIndex() const { return selectIndex_; }
    int iselectContent() const { return iselectContent_; }
    QString newinvoice_title() const { return newinvoice_title_; }
    QString newinvoice_content() const { return newinvoice_content_; }
    bool noInvoice() const { return noInvoice_; }
    QStringList contents() const;
    QStringList savedTitles() const;
    UITableView *tableView() const { return tableView_; }
    UIButton *switchButton() const { return switchButton_; }
    UIButton *saveButton() const { return saveButton_; }
    UIButton *addButton() const { return addButton_; }

private:
    QString titleOfSection(int section) const;
    int contentRowsShown(int section) const;
    // Changes the expanded section and inserts or deletes the rows that come or go.
    void expand(std::optional<int> section, bool open);
    PXInvoiceViewDelegate *resultDelegate() const;
    std::shared_ptr<PXCheckOutService> makeService(void (InvoiceViewController::*answer)(const PXModelPtr &));

    QString shop_id_;
    QPointer<QObject> idelegate_;
    std::shared_ptr<PXInvoice> old_Invoice_;
    bool isOpen_ = true;
    bool noInvoice_ = false;
    std::optional<int> selectIndex_;
    int iselectContent_ = -1;
    QString newinvoice_title_;
    QString newinvoice_content_;
    std::shared_ptr<InvoiceType> invoiceTypeData_;
    std::shared_ptr<PXInvoiceList> invoiceListData_;
    QPointer<UITableView> tableView_;
    QPointer<UIButton> switchButton_;
    QPointer<UIImageView> switchImage_;
    QPointer<UIButton> saveButton_;
    QPointer<UIButton> addButton_;
    std::shared_ptr<PXCheckOutService> listSavedInvoiceService_;
    std::shared_ptr<PXCheckOutService> listInvoiceService_;
    std::shared_ptr<PXCheckOutService> cancelInvoiceService_;
    std::shared_ptr<PXOrderService> updateOrderService_;
};
