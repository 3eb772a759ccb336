/*
 * Runs the developer overlay panel as one process-wide instance, made lazily and slid in over a
 * controller's view, then taken off that view when the close animation ends. animating_ gates
 * showing and closing, so a call made during a slide does nothing; each drawing re-syncs the entry
 * table and the custom fields with the stored preferences. Choices made in the panel go into user
 * defaults only after the http(s) check, and a locked URL list feeds a side list that a pan pulls
 * in. Picking a URL in that list opens an action sheet whose four choices run chooseRequestAction.
 */
#include "PXEngine/Utilities/ActionMenu/ActionMenu.h"

#include "PXDevLib/PXFuncLib/PXFunction/UIView+Categories.h"
#include "PXDevLib/PXUILib/PXActionSheet/PXActionSheet.h"
#include "PXEngine/OldService/PXService/PXOldService.h"
#include "PXEngine/Utilities/ActionMenu/AMDatasCtrlor.h"
#include "PXEngine/Utilities/ActionMenu/AMParamCtrlor.h"
#include "PXEngine/Utilities/ActionMenu/ActionMenuStyle.h"
#include "PXEngine/Utilities/PXHostPrefix.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXSettings.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIViewController.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMutexLocker>

#include <atomic>
#include <cstdlib>

#ifndef PX_BUILD_NOTE
// Defaults to an empty note, so buildText appends no " - note:" part unless the build defines one.
#define PX_BUILD_NOTE ""
#endif

namespace {

// The single panel pointer; it is atomic so existingMenu can read it from any thread, and the
// destructor clears it only while it still names that panel.
std::atomic<ActionMenu *> g_actionMenu{nullptr};

// The panel is owned by nobody while hidden: it goes when the application does.
void actionMenuDeleteDetached()
{
    // Runs as a Qt post routine at application teardown; a panel that still has a parent item is
    // skipped here, so only a detached panel is deleted.
    ActionMenu *menu = g_actionMenu.load();
    if (menu && !menu->parentItem())
        delete menu;
}

NSUserDefaults *actionMenuDefaults()
{
    return NSUserDefaults::standardUserDefaults();
}

// The {name, action} map that the cell builder, chooseCurrentAction and chooseEntry read back by
// those keys.
QVariantMap actionMenuEntry(const QString &name, const QString &action)
{
    return QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("action"), action}};
}

} // namespace

// ---- the instance --------------------------------------------------------------------------------

ActionMenu *ActionMenu::sharedMenu()
{
    // Fast path: once a panel exists every call returns it.
    if (ActionMenu *menu = g_actionMenu.load())
        return menu;
    // A plain load then store, not a compare-exchange, in keeping with the main-thread rule for
    // making the panel.
    auto *menu = new ActionMenu();
    g_actionMenu.store(menu);
    // The static initialiser registers the post routine once per process, even if a later
    // sharedMenu call makes a new panel.
    static const bool cleanup = [] {
        qAddPostRoutine(actionMenuDeleteDetached);
        return true;
    }();
    Q_UNUSED(cleanup);
    return menu;
}

ActionMenu *ActionMenu::existingMenu()
{
    return g_actionMenu.load();
}

ActionMenu::ActionMenu() : UIView(panelFrame())
{
    setRetainedWhenDetached(true);
    buildViews();
}

ActionMenu::~ActionMenu()
{
    // compare_exchange_strong needs an lvalue for the expected value; it resets the global only if
    // it still points here, so a newer panel stays registered.
    ActionMenu *self = this;
    g_actionMenu.compare_exchange_strong(self, nullptr);
    // Unhooks the table's data source and delegate so it cannot call back into this object while
    // it is being destroyed.
    if (actionTable_) {
        actionTable_->setDataSource(nullptr);
        actionTable_->setDelegate(nullptr);
    }
}

// ---- showing and closing -------------------------------------------------------------------------

void ActionMenu::callActionMenuOnCtrlor(UIViewController *ctrlor)
{
    if (!ctrlor || animating_ || isShown())
        return;
    // Set before the animation starts and cleared only in its stop callback, so a second show or
    // close during the slide returns at once.
    animating_ = true;
    baseCtrlor_ = ctrlor;
    // The panel's frame is a place on the screen (below the status bar), whatever part of the
    // screen the host's view covers.
    UIView *host = ctrlor->view();
    setFrame(host->convertRectFromView(panelFrame(), nullptr));
    host->addSubview(this);
    // Selects the row for the stored API prefix; setNeedsDisplay then brings drawRect round to
    // re-sync the rest.
    chooseCurrentAction();
    setNeedsDisplay();
    // Read after setFrame, so the build bar lands at the bottom of the new frame.
    const double h = bounds().height();
    UIView::beginAnimations(QStringLiteral("show_action_menu"));
    UIView::setAnimationDuration(kSlideSeconds);
    UIView::setAnimationDelegate(this);
    UIView::setAnimationDidStopSelector([this](const QString &, bool, const QVariant &) { animating_ = false; });
    // The four parts move to their shown places together: backdrop at half alpha, entry table at x
    // 0, build bar in the bottom strip, push bar at the top.
    backView_->setAlpha(kBackdropAlpha);
    ::setX(actionTable_, 0);
    ::setY(versionView_, h - kBuildBarHeight);
    ::setY(pushView_, 0);
    UIView::commitAnimations();
}

void ActionMenu::closeActionMenu()
{
    if (!isShown() || animating_)
        return;
    animating_ = true;
    // Dismisses the keyboard of any field before the panel slides away.
    endEditing(true);
    const double h = bounds().height();
    UIView::beginAnimations(QStringLiteral("close_action_menu"));
    UIView::setAnimationDuration(kSlideSeconds);
    UIView::setAnimationDelegate(this);
    // Removal waits for the end of the slide, so isShown stays true during it and a show call made
    // meanwhile is refused.
    UIView::setAnimationDidStopSelector([this](const QString &, bool, const QVariant &) {
        animating_ = false;
        removeFromSuperview();
    });
    backView_->setAlpha(0);
    ::setX(actionTable_, -kEntryWidth);
    ::setY(versionView_, h);
    ::setY(pushView_, -kPushBarHeight);
    UIView::commitAnimations();
    // The side list and both boxes are hidden too, so the next showing starts collapsed; hiding
    // the custom box also reselects the current entry.
    showURLsTable(false);
    showInterView(false);
    showCustApiView(false);
}

void ActionMenu::drawRect(const QRectF &)
{
    // Each drawing (the first, and one per showing) brings the panel up to date; it paints
    // nothing itself.
    centreEntryTable();
    chooseCurrentAction();
    fillCustApiFields();
}

void ActionMenu::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    // A single tap outside the controls closes the panel.
    if (touches.size() == 1 && touches.first()->tapCount() == 1) {
        closeActionMenu();
        return;
    }
    UIView::touchesEnded(touches, event);
}

// ---- notices -------------------------------------------------------------------------------------

void ActionMenu::showNotice(const QString &text, std::function<void()> completion)
{
    noticeLabel_->setText(text);
    const double h = bounds().height();
    // The two chained animations carry a weak pointer: if the panel is deleted while the notice
    // runs, the slide back and the completion are both skipped.
    QPointer<ActionMenu> self(this);
    UIView::animate(kBoxSeconds, [this, h] { ::setY(noticeView_, h - kNoticeHeight); },
                    [self, h, completion](bool) {
                        if (!self)
                            return;
                        // Second stage: after kNoticeHoldSeconds (1 s) the strip slides back below
                        // the bottom edge, then completion runs if one was given.
                        UIView::animate(kBoxSeconds, kNoticeHoldSeconds, UIViewAnimationOptionNone,
                                        [self, h] { ::setY(self->noticeView_, h); },
                                        [self, completion](bool) {
                                            if (self && completion)
                                                completion();
                                        });
                    });
}

QString ActionMenu::noticeText() const
{
    return noticeLabel_ ? noticeLabel_->text() : QString();
}

// ---- the request list ----------------------------------------------------------------------------

void ActionMenu::addRequestURL(const QString &url)
{
    if (url.isEmpty())
        return;
    QMutexLocker lock(&urlsMutex_);
    // Builds a new string from the characters, so the stored entry does not share the caller's
    // implicitly shared buffer across threads.
    requestURLs_.prepend(QString(url.constData(), url.size()));
    // With 10 entries stored, adding an 11th puts it in front and drops the oldest from the end.
    while (requestURLs_.size() > kMaxRequestURLs)
        requestURLs_.removeLast();
}

QStringList ActionMenu::requestURLs() const
{
    QMutexLocker lock(&urlsMutex_);
    return requestURLs_;
}

void ActionMenu::setRequestURLs(const QStringList &urls)
{
    QMutexLocker lock(&urlsMutex_);
    requestURLs_ = urls;
}

void ActionMenu::showURLsTable(bool show)
{
    UIView::beginAnimations(QString::fromLatin1(show ? "show_urls_table" : "close_urls_table"));
    UIView::setAnimationDuration(kSlideSeconds);
    UIView::setAnimationDelegate(this);
    // utShowing_ changes only when the slide ends, so a pan that begins mid-slide still sees the
    // old state.
    UIView::setAnimationDidStopSelector([this, show](const QString &, bool, const QVariant &) { utShowing_ = show; });
    ::setX(urlsTable_, show ? utshowX_ : uthideX_);
    UIView::commitAnimations();
}

double ActionMenu::snapDistance() const
{
    return Utilities::checkIsIPad() ? kPadSnap : kOtherSnap;
}

bool ActionMenu::listShownAfterPan(double x, double velocityX, bool wasShowing, double width, double snap)
{
    // A fast flick wins over position. Example with width 320 and snap 50: a hidden list released
    // at x 260 is shown (260 <= 270), and one released at 280 stays hidden. A shown list released
    // at 110 stays shown (110 <= 115), and one at 120 hides. A rightward flick at 1200 pt/s always
    // hides.
    if (velocityX > kFlickSpeed)
        return false;
    if (velocityX < -kFlickSpeed)
        return true;
    if (wasShowing)
        return x <= kListShowX + snap;
    return x <= width - snap;
}

void ActionMenu::handleGesture(UIGestureRecognizer *recognizer)
{
    // Dispatches on the recogniser's type; recognisers of any other type are ignored.
    if (qobject_cast<UIPinchGestureRecognizer *>(recognizer))
        handlePinch(recognizer);
    else if (qobject_cast<UIPanGestureRecognizer *>(recognizer))
        handlePan(recognizer);
}

void ActionMenu::handlePinch(UIGestureRecognizer *recognizer)
{
    // An outward pinch (scale 1.2 or more) closes; the inward open scale is not handled here.
    if (static_cast<UIPinchGestureRecognizer *>(recognizer)->scale() >= kClosePinchScale)
        closeActionMenu();
}

void ActionMenu::handlePan(UIGestureRecognizer *recognizer)
{
    auto *pan = static_cast<UIPanGestureRecognizer *>(recognizer);
    switch (pan->state()) {
    case UIGestureRecognizerState::Began: {
        const QStringList urls = requestURLs();
        // Reloads from the URL list only while the list is hidden, so an open list is not refilled
        // under the finger.
        if (!utShowing_ && !urls.isEmpty())
            urlsTable_->refreshTableForData(QVariantList(urls.cbegin(), urls.cend()));
        // Start position of the drag; Changed adds the cumulative translation to it, not to the
        // last frame.
        currentX_ = urlsTable_->frame().x();
        break;
    }
    case UIGestureRecognizerState::Changed:
        ::setX(urlsTable_, currentX_ + pan->translationInView(this).x());
        break;
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled:
        // On end or cancel the list snaps to a resting place; showURLsTable then sets utShowing_
        // when the slide completes.
        showURLsTable(listShownAfterPan(urlsTable_->frame().x(), pan->velocityInView(this).x(), utShowing_,
                                        bounds().width(), snapDistance()));
        break;
    default:
        break;
    }
}

void ActionMenu::AMTableViewDidSelectIndex(long, const QVariant &withData, AMTableView *)
{
    // Each row's data is the recorded URL; a row without one opens no sheet.
    const QString url = withData.toString();
    if (url.isEmpty())
        return;
    selectedURL_ = url;
    showRequestSheet();
}

void ActionMenu::showRequestSheet()
{
    QPointer<ActionMenu> self(this);
    // choose(n) builds a sheet callback that holds only a weak pointer; n is the index that
    // chooseRequestAction switches on.
    auto choose = [self](int choice) {
        return [self, choice] {
            if (self)
                self->chooseRequestAction(choice);
        };
    };
    PXActionSheet::callWithTitle(QString(), this,
                                 {{QStringLiteral("原始数据"), choose(0)},
                                  {QStringLiteral("查看参数"), choose(1)},
                                  {QStringLiteral("复制链接"), choose(2)},
                                  {QStringLiteral("邮件发送"), choose(3)}});
}

void ActionMenu::chooseRequestAction(int choice)
{
    if (selectedURL_.isEmpty())
        return;
    // Only the raw-answer page sends the URL as it was recorded (to the server it came from);
    // what is shown, copied or mailed has its tokens and passwords redacted.
    const QString shown = PXOldService::redactedForLog(selectedURL_);
    switch (choice) {
    case 0:
        if (baseCtrlor_) {
            auto *page = new AMDatasCtrlor;
            page->setRequestURL(selectedURL_);
            baseCtrlor_->presentViewController(page, true);
        }
        break;
    case 1:
        if (baseCtrlor_) {
            auto *page = new AMParamCtrlor;
            page->setRequestURL(shown);
            baseCtrlor_->presentViewController(page, true);
        }
        break;
    case 2:
        QGuiApplication::clipboard()->setText(shown);
        showNotice(QStringLiteral("链接复制成功!"));
        break;
    case 3:
        mailSelectedURL();
        break;
    default:
        break;
    }
}

void ActionMenu::mailSelectedURL()
{
    // The mail check comes first, so a device that cannot send mail gets the notice even without a
    // host controller.
    if (!MFMailComposeViewController::canSendMail()) {
        showNotice(QStringLiteral("此设备不能发送邮件"));
        return;
    }
    if (!baseCtrlor_)
        return;
    auto *composer = new MFMailComposeViewController;
    composer->setSubject(QStringLiteral("调试接口URL"));
    composer->setMessageBody(PXOldService::redactedForLog(selectedURL_), false);
    // Makes the panel the composer's delegate so mailComposeControllerDidFinish receives the
    // result.
    composer->setMailComposeDelegate(this);
    baseCtrlor_->presentViewController(composer, true);
}

void ActionMenu::mailComposeControllerDidFinish(MFMailComposeViewController *controller, MFMailComposeResult result)
{
    if (result == MFMailComposeResult::Sent)
        showNotice(QStringLiteral("邮件发送成功!"));
    // The composer is dismissed whatever the result; a notice appears only for Sent.
    controller->dismissViewController(true);
}

// ---- the server entries --------------------------------------------------------------------------

void ActionMenu::createActions()
{
    QVariantList entries;
    // Each element of the setting adds one entry; the two local entries are appended after them,
    // so the custom entry is second to last and Crash is last, which chooseCurrentAction relies
    // on.
    const QList<PXJson> hosts = PXSettings::value(QStringLiteral("developer_panel_hosts")).elements();
    for (const PXJson &host : hosts)
        entries.append(actionMenuEntry(host["name"].toString(),
                                       host["action"].toString()));
    entries.append(actionMenuEntry(QStringLiteral("自定义"), QString::fromLatin1(kCustomAction)));
    entries.append(actionMenuEntry(QStringLiteral("Crash"), QString::fromLatin1(kCrashAction)));
    // Replaces the whole list and reloads only if the table has been built.
    actions_ = entries;
    if (actionTable_)
        actionTable_->reloadData();
}

void ActionMenu::chooseCurrentAction()
{
    if (!actionTable_)
        return;
    const QString api = actionMenuDefaults()->stringForKey(QStringLiteral("API_PREFIX"));
    // With no stored prefix, any highlighted row is cleared.
    if (api.isEmpty()) {
        if (const auto selected = actionTable_->indexPathForSelectedRow())
            actionTable_->deselectRowAtIndexPath(*selected, false);
        return;
    }
    // The default row is the custom entry: with 5 hosts there are 7 entries, so row 5. A stored
    // prefix that matches no host is taken as a custom one.
    int row = int(actions_.size()) - 2;
    for (int i = 0; i < actions_.size(); ++i) {
        if (actions_.at(i).toMap().value(QStringLiteral("action")).toString() == api) {
            row = i;
            break;
        }
    }
    // Skips selection when the fallback goes negative, e.g. -2 for an empty list.
    if (row >= 0)
        actionTable_->selectRowAtIndexPath(NSIndexPath{0, row}, true, UITableViewScrollPosition::Middle);
}

void ActionMenu::chooseEntry(int row)
{
    // QVariantList::value gives an empty QVariant for an out-of-range row, so a bad row reads an
    // empty action.
    const QString action = actions_.value(row).toMap().value(QStringLiteral("action")).toString();
    if (action.startsWith(QLatin1String(kCrashAction))) {
        PXLOG(QStringLiteral("developer panel: crash entry, leaving at once"));
        // std::_Exit ends the process at once with status 0, without atexit handlers or Qt
        // teardown.
        std::_Exit(0);
    }
    if (action.startsWith(QLatin1String(kCustomAction))) {
        showCustApiView(!isCustApiViewShown());
        return;
    }
    // An invalid prefix is not stored; chooseCurrentAction moves the highlight back to the stored
    // prefix, undoing the tap.
    if (!pxIsHttpHostPrefix(action)) {
        showNotice(QStringLiteral("接口地址无效!"));
        chooseCurrentAction();
        return;
    }
    // Stored first, then applied through Utilities::setupPrefixsWith, then flushed to disk.
    actionMenuDefaults()->setObject(action, QStringLiteral("API_PREFIX"));
    Utilities::setupPrefixsWith(action);
    actionMenuDefaults()->synchronize();
}

int ActionMenu::tableViewNumberOfRowsInSection(UITableView *, int)
{
    return int(actions_.size());
}

UITableViewCell *ActionMenu::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    const QString reuse = QStringLiteral("ActionCell");
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(reuse);
    // Styling is done only when a new cell is made; the title is set on every call, including for
    // reused cells.
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, reuse);
        cell->setAccessoryType(UITableViewCellAccessoryType::None);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::Gray);
        UILabel *label = cell->textLabel();
        label->setTextAlignment(NSTextAlignment::Center);
        label->setFont(UIFont::boldSystemFontOfSize(10));
        label->setTextColor(amTextGrey());
        label->setBackgroundColor(Qt::red);
        label->setLineBreakMode(NSLineBreakMode::ByClipping);
        label->setHighlightedTextColor(amAccent());
        auto *selected = new UIView(QRectF(0, 0, kEntryWidth, kEntryWidth));
        selected->setBackgroundColor(QColor(240, 240, 240));
        cell->setSelectedBackgroundView(selected);
    }
    cell->textLabel()->setText(actions_.value(indexPath.row).toMap().value(QStringLiteral("name")).toString());
    return cell;
}

void ActionMenu::tableViewDidSelectRowAtIndexPath(UITableView *, const NSIndexPath &indexPath)
{
    chooseEntry(indexPath.row);
}

bool ActionMenu::textFieldShouldReturn(UITextField *textField)
{
    // Return closes the keyboard of any field whose delegate is the panel.
    textField->resignFirstResponder();
    return true;
}

// ---- the custom-prefix box -----------------------------------------------------------------------

UITextField *ActionMenu::custField(int tag) const
{
    // Null when the box is not built or the tagged view is not a text field.
    return custApiView_ ? dynamic_cast<UITextField *>(custApiView_->viewWithTag(tag)) : nullptr;
}

bool ActionMenu::isCustApiViewShown() const
{
    // The box counts as shown only at y 0; showCustApiView moves it to 0 or to the hidden y.
    return custApiView_ && custApiView_->frame().y() == 0;
}

void ActionMenu::fillCustApiFields()
{
    const std::pair<int, const char *> fields[] = {
        {kApiFieldTag, "API_PREFIX"}, {kPushFieldTag, "PUSH_PREFIX"}, {kTavoFieldTag, "TAVO_ID"}};
    for (const auto &[tag, key] : fields) {
        const QString value = actionMenuDefaults()->stringForKey(QString::fromLatin1(key));
        if (UITextField *field = custField(tag); field && !value.isEmpty())
            field->setText(value);
    }
}

void ActionMenu::showCustApiView(bool show)
{
    if (show)
        fillCustApiFields();
    else
        chooseCurrentAction();
    // The hidden y is -20 - 150 = -170, equal to kCustBoxHiddenY.
    const double y = show ? 0 : -20 - kCustBoxHeight;
    UIView::animate(kBoxSeconds, [this, y] { ::setY(custApiView_, y); });
}

bool ActionMenu::storePrefixes(const QString &api, const QString &push, const QString &tavo)
{
    // Both prefixes must pass before any key is written, so this method never leaves the three
    // keys partly updated; the shop id is not checked.
    if (!pxIsHttpHostPrefix(api) || !pxIsHttpHostPrefix(push))
        return false;
    NSUserDefaults *defaults = actionMenuDefaults();
    defaults->setObject(api, QStringLiteral("API_PREFIX"));
    defaults->setObject(push, QStringLiteral("PUSH_PREFIX"));
    defaults->setObject(tavo, QStringLiteral("TAVO_ID"));
    defaults->synchronize();
    return true;
}

void ActionMenu::saveCustApiAction()
{
    const QString api = custField(kApiFieldTag)->text();
    const QString push = custField(kPushFieldTag)->text();
    const QString tavo = custField(kTavoFieldTag)->text();
    // All three fields are required; any empty one stops the save with a notice.
    if (api.isEmpty() || push.isEmpty() || tavo.isEmpty()) {
        showNotice(QStringLiteral("输入框不能为空!"));
        return;
    }
    // Keyboards close before validation, so they close even when the notice rejects the prefixes.
    for (int tag : {kApiFieldTag, kPushFieldTag, kTavoFieldTag})
        custField(tag)->resignFirstResponder();
    if (!storePrefixes(api, push, tavo)) {
        showNotice(QStringLiteral("接口和通知须是 http(s) 网址!"));
        return;
    }
    QPointer<ActionMenu> self(this);
    // The box closes only after the success notice finishes, through a weak pointer.
    showNotice(QStringLiteral("自定义接口保存成功!"), [self] {
        if (self)
            self->showCustApiView(false);
    });
}

// ---- the fake push -------------------------------------------------------------------------------

QVariantMap ActionMenu::fakePushMessage(const QString &link)
{
    // Built as JSON and read back, so the message has exactly the shape of a received push,
    // whatever the link holds (quotes and backslashes are escaped by the builder).
    const PXJson message = PXJson::object({
        {"aps", PXJson::object({{"alert", PXJson::fromString(QStringLiteral("我的假测试"))},
                                {"badge", PXJson::fromInt(1)},
                                {"sound", PXJson::fromString(QStringLiteral("msg.wav"))}})},
        {"goto_page", PXJson::fromString(link)},
        {"tid", PXJson::fromString(QStringLiteral("123"))},
    });
    // The round trip returns nested maps, with "aps" itself a QVariantMap, just as a parsed push
    // would have.
    return PXJson::parse(message.toJsonText()).toVariant().toMap();
}

void ActionMenu::pushAction()
{
    // A missing field or empty link posts nothing.
    const QString link = pushField_ ? pushField_->text() : QString();
    if (link.isEmpty())
        return;
    // The link is kept in defaults under kLinkURLKey before the notice is posted.
    actionMenuDefaults()->setObject(link, QString::fromLatin1(kLinkURLKey));
    actionMenuDefaults()->synchronize();
    // Posted with no sender; the user info holds the whole message under kPushMessageKey.
    NSNotificationCenter::defaultCenter()->postNotificationName(
        QString::fromLatin1(kPushTestNotification), nullptr,
        QVariantMap{{QString::fromLatin1(kPushMessageKey), fakePushMessage(link)}});
    closeActionMenu();
}

// ---- the build bar and the client-version box ----------------------------------------------------

QString ActionMenu::buildText()
{
    // For example, version 1.0 with note "beta" gives "v1.0 - <stamp> - note:beta".
    QString text = QStringLiteral("v%1 - %2").arg(QCoreApplication::applicationVersion(), buildStamp());
    const QString note = QString::fromUtf8(PX_BUILD_NOTE);
    if (!note.isEmpty())
        text += QStringLiteral(" - note:") + note;
    return text;
}

QStringList ActionMenu::clientVersionTitles()
{
    if (Utilities::checkIsIPad())
        return {QStringLiteral("3.4.5"), QStringLiteral("3.4.4")};
    return {QStringLiteral("5.3.3"), QStringLiteral("5.3.2")};
}

bool ActionMenu::isInterViewShown() const
{
    // The box is hidden exactly when its y equals the bounds height; any other y counts as shown.
    return interView_ && interView_->frame().y() != bounds().height();
}

void ActionMenu::showInterView(bool show)
{
    // For a height of 568 the shown y is 498 and the hidden y is 568; with no stop callback there
    // is no state flag, so isInterViewShown reads the frame.
    const double y = show ? bounds().height() - kInterShownRise : bounds().height();
    UIView::beginAnimations(QString::fromLatin1(show ? "show_inter_view" : "close_inter_view"));
    UIView::setAnimationDuration(kSlideSeconds);
    ::setY(interView_, y);
    UIView::commitAnimations();
}

void ActionMenu::chooseClientVersion(const QString &title)
{
    // An empty title is ignored, so the stored client version is never cleared here.
    if (title.isEmpty())
        return;
    actionMenuDefaults()->setObject(title, QStringLiteral("client_version"));
    actionMenuDefaults()->synchronize();
}
