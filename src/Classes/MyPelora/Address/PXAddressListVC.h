#pragma once

#include "Classes/MyPelora/Address/MyAddressEditView.h"
#include "PXEngine/OldService/PXAddressService/PXAddressService.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

// Row 6 of the personal centre ("收货地址"): the signed-in shopper's delivery addresses, one
// 50-point row each, with "修改" and "删除" on every row and "新增收货地址" under the table.
// Adding and changing happen in the address editor (MyAddressEditView) in a slide-in panel
// whose completion reloads this list; deleting asks "您确定要删除收货地址吗？" first. Every
// change is the server's: the screen simply asks for the list again afterwards.
//
// The view is rebuilt from scratch for each good answer (and for code 2, "no address"): a scroll
// view filling the screen holding a table as tall as all its rows, so every address is listed
// and a long book scrolls as a whole. A failed load gets the retry overlay while no list has been
// loaded: before the first good answer, and after code 2, which leaves none.
//
// Services: getAddressService lists, deleteAddressService deletes (one kind each), both made on
// first use. Main thread only.
class PXAddressListVC : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    // The answer code of a shopper without addresses.
    static constexpr int kNoAddressCode = 2;
    static constexpr double kRowHeight = 50;
    static constexpr double kTableMargin = 20;
    static constexpr double kButtonGap = 20;
    static constexpr double kFailToastSeconds = 2;
    // The edit button carries its row plus this; the delete button its row.
    static constexpr int kEditTagOffset = 10;
    static inline const QString kRowIdentifier = QStringLiteral("cell");
    static inline const QString kAddTitle = QStringLiteral("新增收货地址");
    static inline const QString kDeleteQuestion = QStringLiteral("您确定要删除收货地址吗？");
    static inline const QString kDeletingText = QStringLiteral("删除中...");

    explicit PXAddressListVC(QObject *parent = nullptr);
    ~PXAddressListVC() override;

    void viewDidLoad() override;

    void getAddress();
    void getAddressResult(const PXModelPtr &model);
    void deleteAddressResult(const PXModelPtr &model);
    void configView();

    void addNewPress();
    void addAddressItem();
    void editAdress(UIButton *sender);
    void editAddressItem(const std::shared_ptr<CustSetting> &item);
    void deleAdress(UIButton *sender);
    void deleterequest();

    // The row's two lines: receiver and numbers; region and street.
    static QString receiverLine(const CustSetting &address);
    static QString regionLine(const CustSetting &address);

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

    // Whether a list request is out.
    bool isLoading() const { return loading_; }
    const std::shared_ptr<PXAddress> &addressInfo() const { return addressInfo_; }
    const std::shared_ptr<CustSetting> &deleaddressItem() const { return deleaddressItem_; }
    UITableView *tableView() const { return tableView_; }
    UIScrollView *scrollView() const { return scrollView_; }
    UIButton *addButton() const { return addButton_; }
    // The editor opened last (null once its panel has gone).
    MyAddressEditView *editor() const { return editor_; }

private:
    std::shared_ptr<CustSetting> addressAt(int row) const;
    int addressCount() const;
    void openEditor(const std::shared_ptr<CustSetting> &item);

    QPointer<UITableView> tableView_;
    QPointer<UIScrollView> scrollView_;
    QPointer<UIButton> addButton_;
    QPointer<MyAddressEditView> editor_;
    std::shared_ptr<PXAddressService> getAddressService_;
    std::shared_ptr<PXAddressService> deleteAddressService_;
    std::shared_ptr<PXAddress> addressInfo_;
    std::shared_ptr<CustSetting> deleaddressItem_;
    bool loading_ = false;
};
