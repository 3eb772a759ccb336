#pragma once

#include "Classes/MyPelora/MySelfPelo/OrderstypeCountView.h"
#include "Classes/MyPelora/MySelfPelo/PXMessageService.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

// The older settings panel, built in code: the server's message switches as a list (without
// the customer-service kind), a hint above them and, below, a row that clears the whole cache
// and a row that asks the shopper to rate the application. Every switch change is told with a
// toast and followed, one second later, by a new read of the list, so the switches show what
// the server kept. Only the older personal-centre screen opens it.
// Main thread only.
class MySetupViewController : public UIViewController,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public OrderCountViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRateButtonTag = 100030;
    static constexpr int kRereadDelayMs = 1000;
    static constexpr int kClearCloseDelayMs = 2000;
    static constexpr double kToastSeconds = 2.5;
    static inline const QString kHiddenKindName = QStringLiteral("客服反馈");
    static inline const QString kCellIdentifier = QStringLiteral("msgSwitchCell");

    explicit MySetupViewController(QObject *parent = nullptr);
    ~MySetupViewController() override;

    void viewDidLoad() override;

    void getMsgSettings();
    void overGetMsgSettings(const PXModelPtr &model);
    void changeMessageSwitch(const QString &typeId, const QString &state);
    void overChangeMessageSwitch(const PXModelPtr &model);
    void switchValueChanged(UISwitch *sender);
    void closePress();
    void moreBtnPressed(UIButton *sender) override;
    void actionOK();
    void clearBtnPressed();
    void confirmClearCaches();
    void completeClearAndJumpToHome();

    // UITableViewDataSource / UITableViewDelegate
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView *, int) override { return 45; }
    double tableViewHeightForFooterInSection(UITableView *, int) override { return 100; }
    UIView *tableViewViewForHeaderInSection(UITableView *tableView, int section) override;
    UIView *tableViewViewForFooterInSection(UITableView *tableView, int section) override;

    UITableView *tableView() const { return tableView_; }
    QList<PXMessagePtr> msgList() const { return msgList_; }

private:
    std::shared_ptr<PXMessageService> msgService_;
    QList<PXMessagePtr> msgList_;
    QPointer<UITableView> tableView_;
    std::shared_ptr<PXMessageService> setService_;
};
