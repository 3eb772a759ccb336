#pragma once

#include "Classes/Ruzuzurroveriv/MyRuzuzur/Expiredata.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

class PXMessageService;
class PXRuzuzurService;
class PXYBAccountInfo;

// The account part of the my-rewards page: the expiry panel (Expiredata, 120 high) and under
// it the recent transactions ("近期交易明细": a headings row and one TradeInfoViewCell per
// transaction, or the empty row). Asks the account ("get_cust_yb") when made; when the answer
// counts points not yet credited, marks that notice read ("read_message"). Made by
// MyRuzuzurViewController; its requests are cancelled when it goes. Main thread.
class MyRuzuzurListView : public UIView, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kExpiryHeight = 120;
    static constexpr double kHeaderHeight = 40;
    static constexpr double kHeadingsRowHeight = 40;
    static constexpr double kRowHeight = 55;
    static inline const QString kCellIdentifier = QStringLiteral("YBCategoryCell");

    explicit MyRuzuzurListView(const QRectF &frame);
    ~MyRuzuzurListView() override;

    void getMyAccountInfo();
    void myDataDidLoad(const PXModelPtr &model);
    // The read mark's answer.
    void dataDidLoad(const PXModelPtr &model);

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView *tableView, int section) override;
    UIView *tableViewViewForHeaderInSection(UITableView *tableView, int section) override;

    UITableView *mytableview() const { return mytableview_; }
    Expiredata *expiredataview() const { return expiredataview_; }
    const std::shared_ptr<PXYBAccountInfo> &accountData() const { return accountData_; }

private:
    bool hasTrades() const;

    QPointer<UITableView> mytableview_;
    QPointer<Expiredata> expiredataview_;
    std::shared_ptr<PXRuzuzurService> getMyAccountService_;
    std::shared_ptr<PXYBAccountInfo> accountData_;
    std::shared_ptr<PXMessageService> messageService_;
};
