/*
 * Runs the settings panel: a grouped table with three notification switches, a rating row and a
 * cache row, plus a sign-out button in its footer. On load it builds the switch cells and the
 * cache size label in advance and asks one message service for the current switch states. A second
 * service sends each switch change, and a failed change turns that switch back. Clearing the cache
 * runs on a worker thread behind a determinate HUD fed with throttled progress, then shows a
 * completion HUD. Sign-out asks the server first, and only after it succeeds clears the device's
 * signed-in state.
 */
#include "Classes/MyPelora/MySelfPelo/SetupTableViewController.h"

#include "AppDelegate/AppDelegate.h"
#include "Classes/Login/PXUserInfo.h"
#include "Classes/Main/Global.h"
#include "Classes/Main/PXMessageCenter.h"
#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Main/ToolBarView.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraPanelStyle.h"
#include "Common/PushNotification/PXPushNotification.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXPaths.h"
#include "Classes/MyPelora/PXAppStorePage.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableViewCell.h"

#include <atomic>
#include <iterator>

namespace {

// The switch rows: the type id each switch controls and its name. The server's list holds
// these kinds in this order, with one more (customer-service answers) in second place.
struct SetupSwitchRow {
    // The id sent to the server, through the switch's tag, when that switch changes.
    int typeId;
    const char *name;
};
// Each switch's index in this table is its position in the panel; pushSettingsDidLoad matches the
// server's states to the switches by this order.
const SetupSwitchRow kSetupSwitchRows[] = {{3, "降价通知"}, {4, "到货通知"}, {5, "促销通知"}};
constexpr int kSetupSwitchCount = int(std::size(kSetupSwitchRows));

// The table starts 44 points down, below the top bar.
const QRectF kSetupTableFrame{0, 44, 512, 704};
const QRectF kSetupLogOutFrame{30, 30, 452, 44};
const QRectF kSetupSizeFrame{300, 0, 170, 50};
constexpr double kSetupRowHeight = 50;
constexpr double kSetupHeaderHeight = 40;
constexpr double kSetupFooterHeight = 110;
const QColor kSetupPressed{217, 217, 217};

const QString kSetupCartToastKey = QStringLiteral("cart login toast has showed");
const QString kSetupAutoLoginKey = QStringLiteral("is auto login");

// Each row gets its own reuse identifier, so a dequeued cell is always the very row it was made
// for; section 1, row 2 gives "setupRow1.2".
QString setupRowIdentifier(int section, int row)
{
    return QStringLiteral("setupRow%1.%2").arg(section).arg(row);
}

UITableViewCell *setupPlainCell(int section, int row, const QString &title)
{
    auto *cell = new UITableViewCell(UITableViewCellStyle::Default, setupRowIdentifier(section, row));
    cell->textLabel()->setText(title);
    cell->textLabel()->setFont(UIFont::systemFontOfSize(16));
    cell->textLabel()->setTextColor(MyPeloraPanelStyle::kText);
    return cell;
}

} // namespace

SetupTableViewController::SetupTableViewController(QObject *parent) : UIViewController(parent) {}

SetupTableViewController::~SetupTableViewController()
{
    // logOutService_ exists only after the first sign-out tap, so null services are skipped.
    for (const auto &service : {std::static_pointer_cast<PXOldService>(logOutService_),
                                std::static_pointer_cast<PXOldService>(pushSettingsService_),
                                std::static_pointer_cast<PXOldService>(changeSettingService_)})
        if (service)
            service->releaseService();
    // Rows the table holds for reuse have no superview; nothing else deletes them.
    if (tableView_) {
        // Walks every identifier the table could hold; dequeuing one hands back a row parked for
        // reuse, and only a detached row is deleted.
        for (int section = 0; section < numberOfSectionsInTableView(tableView_); ++section)
            for (int row = 0; row < tableViewNumberOfRowsInSection(tableView_, section); ++row)
                if (UITableViewCell *cell = tableView_->dequeueReusableCellWithIdentifier(setupRowIdentifier(section, row)))
                    if (!cell->superview())
                        delete cell;
    }
    // The switch rows and the size label are made in viewDidLoad and may never have been shown;
    // those still detached are deleted here, while shown ones belong to their views.
    for (const auto &cell : switchCells_)
        if (cell && !cell->superview())
            delete cell.data();
    if (cacheSize_ && !cacheSize_->superview())
        delete cacheSize_.data();
}

void SetupTableViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setFrame(kPanelFrame);
    closeButton_ = MyPeloraPanelStyle::addTopBar(view(), QStringLiteral("设置"));
    closeButton_->addTarget(this, [this](UIControl *, UIEvent *) { clickClose(); }, UIControlEventTouchUpInside);

    auto *table = new UITableView(kSetupTableFrame, UITableViewStyle::Grouped);
    table->setBackgroundColor(QColor(245, 245, 245));
    table->setRowHeight(kSetupRowHeight);
    table->setDataSource(this);
    table->setDelegate(this);
    tableView_ = table;
    // All three switch rows exist before the settings request goes out, so the reply always has
    // switches to set.
    for (int row = 0; row < kSetupSwitchCount; ++row)
        makeSwitchCell(row);
    // Made now, so the measured size has somewhere to go before the row is first shown.
    cacheSize_ = new UILabel(kSetupSizeFrame);
    cacheSize_->setTextAlignment(NSTextAlignment::Right);
    cacheSize_->setFont(UIFont::systemFontOfSize(15));
    cacheSize_->setTextColor(MyPeloraPanelStyle::kGrey);

    auto *footer = new UIView(QRectF(0, 0, kSetupTableFrame.width(), kSetupFooterHeight));
    logOutButton_ = buttonWithColor(MyPeloraPanelStyle::kRed, kSetupPressed);
    logOutButton_->setFrame(kSetupLogOutFrame);
    logOutButton_->setTitle(QStringLiteral("退出登录"));
    logOutButton_->setTitleColor(Qt::white);
    logOutButton_->titleLabel()->setFont(UIFont::systemFontOfSize(17));
    logOutButton_->layer()->setCornerRadius(4);
    logOutButton_->layer()->setMasksToBounds(true);
    logOutButton_->addTarget(this, [this](UIControl *, UIEvent *) { clickLogOut(); }, UIControlEventTouchUpInside);
    footer->addSubview(logOutButton_);
    table->setTableFooterView(footer);
    view()->addSubview(table);

    // One service fetches the states at load, the other sends each change; both reply through the
    // member functions given here.
    pushSettingsService_ = std::make_shared<PXMessageService>(this, &SetupTableViewController::pushSettingsDidLoad);
    changeSettingService_ = std::make_shared<PXMessageService>(this, &SetupTableViewController::changeSettingDidLoad);
    pushSettingsService_->getMessageSettings();
    // Starts measuring the cache folder off the main thread; the size label is filled in when the
    // measurement ends.
    showCacheSize();
}

UITableViewCell *SetupTableViewController::makeSwitchCell(int row)
{
    UITableViewCell *cell = setupPlainCell(kSwitchSection, row, QString::fromUtf8(kSetupSwitchRows[row].name));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto *toggle = new UISwitch(QRectF(0, 0, 51, 31));
    // The tag carries the type id that changeValue sends; the arrival-notice switch has tag 4.
    toggle->setTag(kSetupSwitchRows[row].typeId);
    toggle->setOnTintColor(MyPeloraPanelStyle::kRed);
    toggle->addTarget(this, [this, toggle](UIControl *, UIEvent *) { changeValue(toggle); }, UIControlEventValueChanged);
    cell->setAccessoryView(toggle);
    // switchsArray_ and switchCells_ are filled in row order, so they stay index-aligned with
    // kSetupSwitchRows.
    switchsArray_.append(toggle);
    switchCells_.append(cell);
    return cell;
}

// A switch that has been deleted shows up as null in the returned list.
QList<UISwitch *> SetupTableViewController::switchsArray() const
{
    QList<UISwitch *> out;
    for (const auto &s : switchsArray_)
        out.append(s.data());
    return out;
}

int SetupTableViewController::tableViewNumberOfRowsInSection(UITableView *, int section)
{
    // Every section other than the switch section has exactly one row.
    return section == kSwitchSection ? kSetupSwitchCount : 1;
}

UITableViewCell *SetupTableViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    if (UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(setupRowIdentifier(indexPath.section, indexPath.row)))
        return cell;
    // The switch rows exist from the start; the table keeps them for reuse once shown.
    if (indexPath.section == kSwitchSection && indexPath.row < switchCells_.size() && switchCells_[indexPath.row])
        return switchCells_[indexPath.row];
    // Rating and cache cells are made fresh only when the table has none parked under their
    // identifier.
    if (indexPath.section == kRatingSection) {
        UITableViewCell *cell = setupPlainCell(kRatingSection, 0, QStringLiteral("给朗阅打个分吧"));
        cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    // Any section other than the switch and rating sections falls through to the cache row, and
    // the shared size label moves into this cell.
    UITableViewCell *cell = setupPlainCell(kCacheSection, 0, QStringLiteral("清除缓存"));
    cell->contentView()->addSubview(cacheSize_);
    return cell;
}

double SetupTableViewController::tableViewHeightForHeaderInSection(UITableView *, int)
{
    return kSetupHeaderHeight;
}

UIView *SetupTableViewController::tableViewViewForHeaderInSection(UITableView *, int section)
{
    auto *header = new UIView(QRectF(0, 0, kSetupTableFrame.width(), kSetupHeaderHeight));
    auto *label = new UILabel(QRectF(20, 12, 400, 24));
    label->setFont(UIFont::systemFontOfSize(13));
    label->setTextColor(MyPeloraPanelStyle::kGrey);
    static const char *const titles[] = {"消息提醒", "评价", "缓存"};
    // qBound maps an out-of-range section to the nearest title, so the table never reads outside
    // the array.
    label->setText(QString::fromUtf8(titles[qBound(0, section, 2)]));
    header->addSubview(label);
    return header;
}

// ---- switches ---------------------------------------------------------------------------------

void SetupTableViewController::pushSettingsDidLoad(const PXModelPtr &model)
{
    // A reply that is not a message list, or that carries an error, leaves every switch as it is.
    const auto list = std::dynamic_pointer_cast<PXMessageList>(model);
    if (!list || list->hasError())
        return;
    QStringList states;
    for (const PXMessagePtr &message : list->msgList)
        states.append(message->state);
    // The second kind of the list has no switch on this panel.
    if (states.size() > 1)
        states.removeAt(1);
    // For example, server states "1","0","1","0" become "1","1","0" after index 1 is dropped, and
    // go to the three switches in that order.
    settingsArray_ = states;
    // Switches without a state of their own keep the one they have.
    for (int i = 0; i < switchsArray_.size() && i < settingsArray_.size(); ++i)
        if (UISwitch *toggle = switchsArray_[i])
            toggle->setOn(settingsArray_[i].toInt() != 0, true);
}

void SetupTableViewController::changeValue(UISwitch *sender)
{
    // Remembered so a failed reply can turn this switch back; a second tap before the reply comes
    // in replaces it.
    operatedSwitch_ = sender;
    changeSettingService_->switchMessage(QString::number(sender->tag()), sender->isOn() ? QStringLiteral("1") : QStringLiteral("0"));
}

void SetupTableViewController::changeSettingDidLoad(const PXModelPtr &model)
{
    // On success the switch keeps the state the shopper gave it.
    if (model && !model->hasError())
        return;
    PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : kNetworkFailText, kFailToastSeconds);
    // A QPointer, so a switch deleted during the delay is skipped.
    QPointer<UISwitch> toggle = operatedSwitch_;
    // Back to the state the server kept.
    dispatch_after(kSwitchBackDelayMs, this, [toggle] {
        // Flips whatever state the switch shows when the delay ends, with animation.
        if (toggle)
            toggle->setOn(!toggle->isOn(), true);
    });
}

// ---- rating and cache rows --------------------------------------------------------------------

void SetupTableViewController::tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    if (indexPath.section == kRatingSection) {
        tableView->deselectRowAtIndexPath(indexPath, true);
        UserOperateLog::AddUserOperate(kRateLogCode, kRateLogEvent);
        // Where the store page cannot be opened the row does nothing more.
        pxOpenAppStorePage();
    } else if (indexPath.section == kCacheSection) {
        tableView->deselectRowAtIndexPath(indexPath, true);
        // The cancel title takes index 0 and "清除" index 1, which clickedButtonAtIndex checks.
        auto *alert = new UIAlertView(QString(), kClearQuestion, this, QStringLiteral("取消"), {QStringLiteral("清除")});
        alert->show();
    }
}

void SetupTableViewController::clickedButtonAtIndex(UIAlertView *, int buttonIndex)
{
    if (buttonIndex == 1)
        clearCaches();
}

void SetupTableViewController::showCacheSize()
{
    // The measurement outlives nothing: if the controller is gone by the time the result arrives,
    // the result is dropped.
    QPointer<SetupTableViewController> self(this);
    const QString folder = PXPaths::cachesPath();
    dispatch_global_async([self, folder] {
        // The size is measured and formatted on the global queue; only the finished text is posted
        // to the main thread.
        const QString text = PXCacheFolder::sizeText(PXCacheFolder::sizeOfFolder(folder));
        dispatch_main_async([self, text] {
            // A clearing started meanwhile reports its own measurement.
            if (self && self->cacheSize_ && !self->clearing_)
                self->cacheSize_->setText(text);
        });
    });
}

void SetupTableViewController::clearCaches()
{
    // A second request while a clearing runs, or before the table exists, is ignored.
    if (clearing_ || !tableView_)
        return;
    clearing_ = true;
    auto *hud = new MBProgressHUD(tableView_);
    tableView_->addSubview(hud);
    hud->setMode(MBProgressHUDMode::Determinate);
    hud->setLabelText(kClearingText);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(true);
    clearHud_ = hud;
    QPointer<SetupTableViewController> self(this);
    // Deferred to a later turn of the main loop, so the clearing HUD is already shown before the
    // completion HUD and the worker start.
    dispatch_main_async([self] {
        if (!self)
            return;
        self->prepareClearedHud();
        self->startClearing();
    });
}

void SetupTableViewController::prepareClearedHud()
{
    if (!tableView_)
        return;
    // Transparent until shown (a HUD starts so), under the clearing HUD, and taking no touches.
    auto *done = new MBProgressHUD(tableView_);
    // Inserting it below the clearing HUD keeps it hidden until cacheCleared brings it to the
    // front.
    if (clearHud_)
        tableView_->insertSubviewBelow(done, clearHud_);
    else
        tableView_->addSubview(done);
    done->setMode(MBProgressHUDMode::CustomView);
    done->setCustomView(new UIImageView(UIImage::imageNamed(QStringLiteral("clearCacheComplete"))));
    done->setLabelText(kClearedText);
    done->setRemoveFromSuperViewOnHide(true);
    clearedHud_ = done;
}

void SetupTableViewController::startClearing()
{
    // The pool reports progress after every entry; only a new whole percent reaches the main
    // thread (each one is a repaint of the HUD), which takes the newest value, with at most one
    // update waiting in its queue.
    struct Progress {
        // The newest fraction done, written by the pool and read on the main thread.
        std::atomic<double> value{0};
        // True while an update is waiting in the main queue.
        std::atomic<bool> queued{false};
        int percent = 0;   // the pool's thread only
    };
    auto progress = std::make_shared<Progress>();
    QPointer<SetupTableViewController> self(this);
    const QString folder = PXPaths::cachesPath();
    // cacheRemover_ is captured by value, so the worker never reads the member from another
    // thread.
    dispatch_global_async([self, progress, folder, remover = cacheRemover_] {
        const auto report = [self, progress](double value) {
            // Progress is scaled to whole steps; a report that falls in the same step as the last
            // one is dropped without any cross-thread work.
            const int percent = int(value * kClearProgressSteps);
            if (percent == progress->percent)
                return;
            progress->percent = percent;
            progress->value.store(value);
            // exchange returns the former flag: if an update is already waiting, it will read this
            // newer value, so no second one is queued.
            if (progress->queued.exchange(true))
                return;
            dispatch_main_async([self, progress] {
                // The flag is cleared before the value is read, so a report stored after this
                // point queues its own update and is not lost.
                progress->queued.store(false);
                if (self && self->clearHud_)
                    self->clearHud_->setProgress(progress->value.load());
            });
        };
        PXCacheFolder::removePictures(folder, report, remover);
        // Measured after removal, so the label shows what actually remains.
        const std::uint64_t left = PXCacheFolder::sizeOfFolder(folder);
        dispatch_main_async([self, left] {
            if (self)
                self->cacheCleared(left);
        });
    });
}

void SetupTableViewController::cacheCleared(std::uint64_t bytesLeft)
{
    // Lets a later clearing start and lets size measurements update the label again.
    clearing_ = false;
    if (clearHud_)
        clearHud_->hide(true);
    if (cacheSize_)
        cacheSize_->setText(PXCacheFolder::sizeText(bytesLeft));
    // Takes ownership of the prepared completion HUD, so a later clearing prepares a fresh one.
    QPointer<MBProgressHUD> done = clearedHud_;
    clearedHud_ = nullptr;
    // Files that would not go are skipped silently: the size label shows what is left.
    if (!tableView_)
        return;
    // When no completion HUD was prepared, or it has since been deleted, one is made now.
    if (!done) {
        prepareClearedHud();
        done = clearedHud_;
        clearedHud_ = nullptr;
    }
    tableView_->bringSubviewToFront(done);
    done->show(true);
    // Shown, then hidden after kClearedHudSeconds, removing itself from the table.
    done->hide(true, kClearedHudSeconds);
}

void SetupTableViewController::clickClose()
{
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

// ---- sign-out ---------------------------------------------------------------------------------

void SetupTableViewController::clickLogOut()
{
    // The service is made on the first tap and reused for every later one.
    if (!logOutService_)
        logOutService_ = std::make_shared<PXUserService>(this, &SetupTableViewController::logOutDidLoad);
    logOutService_->signOutUser();
}

void SetupTableViewController::logOutDidLoad(const PXModelPtr &model)
{
    // Refused or not delivered: the shopper stays signed in and may try again.
    if (!model || model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeText, kNetworkFailText, kSignOutToastSeconds);
        return;
    }
    // The server accepted: the panel closes before the device's state is cleared.
    PXSlideLayer::sharedLayer()->closeSlideLayer();
    signOutOnDevice();
}

// Clears the signed-in state on the device: user records, the cart-toast flag, the cart count, the
// push token registration, the selected tab and the unread message states.
void SetupTableViewController::signOutOnDevice(bool resetCartBadge)
{
    // A device that signs in by itself next time keeps the legacy user file.
    if (!NSUserDefaults::standardUserDefaults()->boolForKey(kSetupAutoLoginKey))
        Global::sharedGlobal()->removeUser();
    PXUserInfo::sharedUserInfo()->signOutUserInfo();
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    // Sets the cart-toast flag back to false and writes the defaults at once.
    defaults->setBool(false, kSetupCartToastKey);
    defaults->synchronize();
    // Listeners of the cart-count notification receive "0".
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(ToolBarView::kCartCountNotification), nullptr,
        QVariantMap{{QString::fromLatin1(ToolBarView::kCartCountKey), QStringLiteral("0")}});
    // The push token is sent again only when both the app delegate and its push object exist.
    if (AppDelegate *app = AppDelegate::sharedDelegate())
        if (PXPushNotification *push = app->getPushNotification())
            push->sendTokenToServer();
    PXUIUtils::selectToolBarIndex(ToolBarActionHome, true, false);
    PXMessageCenter::sharedCenter()->clearAllUnreadMessageState();
    // The cart badge is reset only when the caller asks for it.
    if (resetCartBadge)
        PXUIUtils::setCartBadge(QStringLiteral("0"));
}
