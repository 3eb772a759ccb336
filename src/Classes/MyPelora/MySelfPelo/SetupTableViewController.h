#pragma once

#include "Classes/MyPelora/MySelfPelo/PXCacheFolder.h"
#include "Classes/MyPelora/MySelfPelo/PXMessageService.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class MBProgressHUD;

// The settings panel of the personal centre (512 x 748, a slide-in panel from the right): one
// switch per kind of message notice the server lets the shopper turn on or off, a row that
// opens the application's store page to rate it, a row that clears the picture cache with the
// cache size beside it, the sign-out button and a close control. The container's settings
// button makes a new one for every opening (PXScreenFactory "SetupTableViewController").
//
// The table is static: section 0 the switch rows, section 1 the rating row, section 2 the cache
// row. Each switch's tag is the message type id it controls; the server's list holds one kind
// more than the panel has switches (its second entry has none here).
//
// Main thread only; the cache is measured and cleared on the global pool. The clearing's main
// thread work is spread over turns: the clearing HUD shows in the turn of the tap, the success
// HUD and its picture are made in the next one, before the files go, and the turn that ends the
// clearing only swaps the two HUDs.
class SetupTableViewController : public UIViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public UIAlertViewDelegate
{
    Q_OBJECT
public:
    static inline const QRectF kPanelFrame{0, 0, 512, 748};
    static constexpr int kSwitchSection = 0;
    static constexpr int kRatingSection = 1;
    static constexpr int kCacheSection = 2;
    // Usage event of the rating row.
    static constexpr int kRateLogCode = 9011;
    static constexpr int kRateLogEvent = 9027;
    // A refused switch turns back after this delay.
    static constexpr int kSwitchBackDelayMs = 200;
    static constexpr double kFailToastSeconds = 2.5;
    static constexpr double kSignOutToastSeconds = 2.0;
    static constexpr double kClearedHudSeconds = 1.5;
    // The clearing HUD moves in whole percents.
    static constexpr int kClearProgressSteps = 100;
    static inline const QString kNetworkFailText = QStringLiteral("抱歉，您的网络不给力哦，再试试吧~");
    static inline const QString kClearQuestion = QStringLiteral("确定要清空朗阅的本地所有缓存数据？");
    static inline const QString kClearingText = QStringLiteral("正在清除缓存");
    static inline const QString kClearedText = QStringLiteral("已经成功清除缓存");

    explicit SetupTableViewController(QObject *parent = nullptr);
    ~SetupTableViewController() override;

    void viewDidLoad() override;

    // Service callbacks (main thread).
    void pushSettingsDidLoad(const PXModelPtr &model);
    void changeSettingDidLoad(const PXModelPtr &model);
    void logOutDidLoad(const PXModelPtr &model);

    void changeValue(UISwitch *sender);
    void clickLogOut();
    void clickClose();

    // The shopper leaves on this device: the signed-in state and the remembered credentials
    // are reset (the legacy user file goes too unless the device signs in by itself), the cart
    // badge, the unread badges and the home tab follow and the push token goes to the server
    // again without a customer. The old personal centre follows the same sequence, leaving the
    // cart badge alone (resetCartBadge false).
    static void signOutOnDevice(bool resetCartBadge = true);

    // UITableViewDataSource / UITableViewDelegate
    int numberOfSectionsInTableView(UITableView *) override { return 3; }
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView *, int section) override;
    UIView *tableViewViewForHeaderInSection(UITableView *, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    // UIAlertViewDelegate: index 1 ("清除") clears the cache.
    void clickedButtonAtIndex(UIAlertView *alert, int buttonIndex) override;

    // For tests and the shell.
    UITableView *tableView() const { return tableView_; }
    QList<UISwitch *> switchsArray() const;
    QStringList settingsArray() const { return settingsArray_; }
    UILabel *cacheSize() const { return cacheSize_; }
    UIButton *logOutButton() const { return logOutButton_; }
    UIButton *closeButton() const { return closeButton_; }
    bool isClearing() const { return clearing_; }
    // What removes the cache files (the file system's by default; tests make one fail).
    void setCacheRemover(PXCacheFolder::Remover remover) { cacheRemover_ = std::move(remover); }

private:
    void showCacheSize();
    void clearCaches();
    void prepareClearedHud();
    void startClearing();
    void cacheCleared(std::uint64_t bytesLeft);
    UITableViewCell *makeSwitchCell(int row);

    std::shared_ptr<PXMessageService> pushSettingsService_;
    std::shared_ptr<PXMessageService> changeSettingService_;
    std::shared_ptr<PXUserService> logOutService_;
    QStringList settingsArray_;
    QList<QPointer<UISwitch>> switchsArray_;
    QList<QPointer<UITableViewCell>> switchCells_;
    QPointer<UISwitch> operatedSwitch_;
    QPointer<UITableView> tableView_;
    QPointer<UILabel> cacheSize_;
    QPointer<UIButton> logOutButton_;
    QPointer<UIButton> closeButton_;
    QPointer<MBProgressHUD> clearHud_;
    // The success HUD, made with its picture while the clearing runs and shown when it ends.
    QPointer<MBProgressHUD> clearedHud_;
    bool clearing_ = false;
    PXCacheFolder::Remover cacheRemover_;
};
