#pragma once

#include "Classes/Login/AcccountMode.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

class PXFindPasswordVerifyVC;

// The choice of another way to retrieve a password: one group per contact the server knows for
// the account ("mobile", "email", the phones of past orders under "order_tels"), one radio row
// per contact. A choice is written into the code screen at once (the contact its prompt shows,
// its group and, for an order phone, its position); leaving makes that screen ask for a code by
// the chosen way. Opened by PXFindPasswordVerifyVC with the answer of its "showOtherAcount"
// request.
//
// Main thread only; it makes no request of its own.
class PXFindByOtherWayVC : public UIViewController, public UITableViewDataSource, public UITableViewDelegate
{
    Q_OBJECT
public:
    explicit PXFindByOtherWayVC(QObject *parent = nullptr);

    void setAccoutInfo(const PXJson &info) { accoutInfo_ = info; }
    PXJson accoutInfo() const { return accoutInfo_; }
    void setVerifyVC(PXFindPasswordVerifyVC *vc) { verifyVC_ = vc; }
    PXFindPasswordVerifyVC *verifyVC() const { return verifyVC_; }

    // The groups of an answer: mobile, e-mail, order phones, each only when present; the
    // mobile or e-mail row is chosen when it equals `account`.
    static QList<AcccountMode> groupsOf(const PXJson &info, const QString &account);

    const QList<AcccountMode> &dataArray() const { return dataArray_; }
    UITableView *accountTable() const { return accountTable_; }

    void initData();
    void doChoose(const NSIndexPath &indexPath);
    void back();

    void viewDidLoad() override;
    int numberOfSectionsInTableView(UITableView *) override;
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &) override;
    double tableViewHeightForHeaderInSection(UITableView *, int) override;
    double tableViewHeightForFooterInSection(UITableView *, int) override;
    UIView *tableViewViewForHeaderInSection(UITableView *tableView, int section) override;
    UIView *tableViewViewForFooterInSection(UITableView *tableView, int section) override;

private:
    UITableView *accountTable_ = nullptr;
    QList<AcccountMode> dataArray_;
    PXJson accoutInfo_;
    QPointer<PXFindPasswordVerifyVC> verifyVC_;
};
