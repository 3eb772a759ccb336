#pragma once

#include "PXEngine/Utilities/ActionMenu/AMTableView.h"
#include "platform/services/MFMailComposeViewController.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIView.h"

#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <functional>

class UIButton;
class UIGestureRecognizer;
class UIViewController;

// The hidden developer panel: one full-screen overlay laid over the root screen to switch the
// API server the request engine talks to (the entry list at the left edge), to enter custom API
// and push prefixes and the partner shop id (the box that drops from the top), to fire a fake
// push message with an in-app link (the top bar), to switch the reported client version (the
// box over the build bar at the bottom) and to look into the URLs of recent requests (the list
// that a pan pulls in from the right: raw answer, parameters, copy, mail).
//
// What it changes lives in the preferences ("API_PREFIX", "PUSH_PREFIX", "TAVO_ID",
// "client_version", "action_menu_using_linkurl") and holds for the requests built afterwards.
// A chosen or typed API or push prefix is stored only when it is an http(s) URL with a host.
// Recorded URLs are shown, copied and mailed with sign-in tokens and passwords redacted.
//
// The root screen's pinch handler (MainViewController::handleDevPanelSwitcher) would open it,
// but no recogniser is installed with that handler, nothing records request URLs into it and
// nothing observes its fake push: the panel is complete, and out of the shopper's reach. A pinch
// outward or a single tap outside the panel's controls closes it.
//
// One instance for the process (sharedMenu), owned by nobody while hidden and by the host
// controller's view while shown. Main thread only, except addRequestURL, which any thread may
// call (the list is locked).
class ActionMenu : public UIView,
                   public UITableViewDataSource,
                   public UITableViewDelegate,
                   public UITextFieldDelegate,
                   public AMTableViewDelegate,
                   public MFMailComposeViewControllerDelegate
{
    Q_OBJECT
public:
    // The fake push: its notification, the key of the message in its user info, and the
    // preference keeping the last link.
    static constexpr const char *kPushTestNotification = "action_menu_push_test_msg_dic";
    static constexpr const char *kPushMessageKey = "msg_dic";
    static constexpr const char *kLinkURLKey = "action_menu_using_linkurl";
    // The two local commands among the entries.
    static constexpr const char *kCustomAction = "local_customapi://";
    static constexpr const char *kCrashAction = "local_crash://";
    // The custom-prefix box's fields.
    static constexpr int kApiFieldTag = 30005;
    static constexpr int kPushFieldTag = 30006;
    static constexpr int kTavoFieldTag = 30007;
    static constexpr int kMaxRequestURLs = 10;

    // Geometry (points).
    static constexpr double kStatusBar = 20;
    static constexpr double kEntryWidth = 60;
    static constexpr double kEntryRowHeight = 50;
    static constexpr double kPushBarHeight = 40;
    static constexpr double kBuildBarHeight = 30;
    static constexpr double kNoticeHeight = 40;
    static constexpr double kCustBoxHeight = 150;
    static constexpr double kCustBoxHiddenY = -170;
    static constexpr double kInterWidth = 120;
    static constexpr double kInterHeight = 40;
    static constexpr double kInterShownRise = 70;   // shown at height - this
    static constexpr double kListShowX = 65;
    static constexpr double kListTop = 45;
    static constexpr double kListHeightInset = 80;
    static constexpr double kCornerRadius = 2;
    static constexpr double kBackdropAlpha = 0.5;
    // Pan rules of the request list: a flick faster than this (points per second) decides;
    // otherwise the list snaps by position within this distance (tablet, other devices).
    static constexpr double kFlickSpeed = 1000;
    static constexpr double kPadSnap = 100;
    static constexpr double kOtherSnap = 50;
    // Scales of the pinches that open and close the panel.
    static constexpr double kOpenPinchScale = 0.8;
    static constexpr double kClosePinchScale = 1.2;
    // Timing (seconds).
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kBoxSeconds = 0.25;
    static constexpr double kNoticeHoldSeconds = 1.0;

    // The one panel, made on first use.
    static ActionMenu *sharedMenu();
    // The panel if it has been made (null otherwise). Any thread.
    static ActionMenu *existingMenu();

    ~ActionMenu() override;

    // Shows the panel over the controller's view; nothing for a null controller, while an
    // animation runs or while it is shown.
    void callActionMenuOnCtrlor(UIViewController *ctrlor);
    // Hides the panel (only when shown and not animating).
    void closeActionMenu();
    bool isShown() const { return superview() != nullptr; }
    bool isAnimating() const { return animating_; }

    // Newest first, at most kMaxRequestURLs; an empty URL is ignored. Any thread.
    void addRequestURL(const QString &url);
    QStringList requestURLs() const;
    void setRequestURLs(const QStringList &urls);

    // Slides a notice strip up from the bottom for a second, then back; then `completion`.
    void showNotice(const QString &text, std::function<void()> completion = {});
    QString noticeText() const;

    QVariantList actions() const { return actions_; }
    void setActions(const QVariantList &actions) { actions_ = actions; }
    QString selectedURL() const { return selectedURL_; }
    void setSelectedURL(const QString &url) { selectedURL_ = url; }
    UIViewController *baseCtrlor() const { return baseCtrlor_.data(); }
    void setBaseCtrlor(UIViewController *ctrlor) { baseCtrlor_ = ctrlor; }

    // ---- the server entries ----
    // The entries: the five hosts of the setting "developer_panel_hosts", "自定义" and "Crash".
    void createActions();
    // Marks the entry whose action is "API_PREFIX" ("自定义" when none is; nothing when empty).
    void chooseCurrentAction();
    // What choosing entry `row` does.
    void chooseEntry(int row);

    // ---- the custom-prefix box ----
    void showCustApiView(bool show);
    bool isCustApiViewShown() const;
    // Refills the three fields from the preferences (a missing or empty value keeps the text).
    void fillCustApiFields();
    void saveCustApiAction();

    // ---- the fake push ----
    void pushAction();
    // The fake push message for a link (what the "PUSH" button posts under kPushMessageKey).
    static QVariantMap fakePushMessage(const QString &link);

    // ---- the build bar and the client-version box ----
    // "v<version> - build: <date> / <time>[ - note:<note>]".
    static QString buildText();
    // "build: <date> / <time>" of this build.
    static QString buildStamp();
    void showInterView(bool show);
    bool isInterViewShown() const;
    void chooseClientVersion(const QString &title);
    // The two client versions offered.
    static QStringList clientVersionTitles();

    // ---- the request list ----
    void handleGesture(UIGestureRecognizer *recognizer);
    void showURLsTable(bool show);
    bool utShowing() const { return utShowing_; }
    // Where a pan that ends leaves the list: shown (true) or hidden.
    static bool listShownAfterPan(double x, double velocityX, bool wasShowing, double width, double snap);
    // The action sheet's choices for the selected URL: 0 raw answer, 1 parameters, 2 copy,
    // 3 mail.
    void chooseRequestAction(int choice);

    // ---- parts, for tests and the host ----
    UITableView *actionTable() const { return actionTable_; }
    AMTableView *urlsTable() const { return urlsTable_; }
    UIView *backView() const { return backView_; }
    UIView *versionView() const { return versionView_; }
    UIView *pushView() const { return pushView_; }
    UIView *noticeView() const { return noticeView_; }
    UIView *custApiView() const { return custApiView_; }
    UIView *interView() const { return interView_; }
    UITextField *pushField() const { return pushField_; }
    UITextField *custField(int tag) const;
    UILabel *buildLabel() const { return buildLabel_; }

    // ---- protocols ----
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    bool textFieldShouldReturn(UITextField *textField) override;
    void AMTableViewDidSelectIndex(long index, const QVariant &withData, AMTableView *ontable) override;
    void mailComposeControllerDidFinish(MFMailComposeViewController *controller, MFMailComposeResult result) override;

    void drawRect(const QRectF &rect) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

private:
    ActionMenu();
    static QRectF panelFrame();

    // Building (ActionMenu+Views.cpp).
    void buildViews();
    void buildEntryTable();
    void buildBottomBars();
    void buildPushBar();
    void buildURLsTable();
    void buildNoticeView();
    void buildCustApiView();
    UITextField *addCustField(UIView *box, int tag, double y, const QString &placeholder);
    UIView *addLine(UIView *parent, const QRectF &frame, const QColor &color);
    void centreEntryTable();

    bool storePrefixes(const QString &api, const QString &push, const QString &tavo);
    void handlePinch(UIGestureRecognizer *recognizer);
    void handlePan(UIGestureRecognizer *recognizer);
    void showRequestSheet();
    void mailSelectedURL();
    double snapDistance() const;

    QPointer<UIView> backView_;
    QPointer<UITableView> actionTable_;
    QPointer<UIView> versionView_;
    QPointer<UILabel> buildLabel_;
    QPointer<UIView> pushView_;
    QPointer<UIView> noticeView_;
    QPointer<UILabel> noticeLabel_;
    QPointer<UIView> custApiView_;
    QPointer<UITextField> pushField_;
    QPointer<AMTableView> urlsTable_;
    double uthideX_ = 0;
    double utshowX_ = kListShowX;
    double currentX_ = 0;
    bool utShowing_ = false;
    QPointer<UIView> interView_;
    QPointer<UIViewController> baseCtrlor_;
    QVariantList actions_;
    bool animating_ = false;
    mutable QMutex urlsMutex_;
    QStringList requestURLs_;
    QString selectedURL_;
};
