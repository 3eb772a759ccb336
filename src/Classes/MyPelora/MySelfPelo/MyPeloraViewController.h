#pragma once

#include "Classes/MyPelora/MySelfPelo/WarningAlertView.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class PXMypeloraInfo;
class PXUserService;

// The signed-in shopper's personal centre, root of the personal-centre stack the root screen
// keeps for tool-bar action 5 (950 x 748 right of the tool bar). The left column (182 points)
// holds the header (avatar, user name, membership level, balance, points, settings button) over
// the seven-row menu; the content area (182, 0, 768, 748) shows exactly one child screen, the
// screen of the chosen row, made anew at each choice and inserted below the menu.
//
// Every appearance asks for the header ("get_mypelora_info"); a good answer to it fills the
// header, puts a fresh order list in place (unless the shopper chose a row meanwhile) and applies
// the deep-link key "mypeloravc index" ("1" wish list, "coupon" coupons, "cpoints://" points
// panel, "cms://page_id=-2000" benefits page; consumed by that answer). A failed answer keeps the
// child on show; the first opening shows the order list whatever the answer. An answer saying
// the mall no longer knows the session signs the device out and offers the sign-in card
// (PXUIUtils::signInAgain). Screens of other areas come through PXScreenFactory; a row whose
// screen is not registered leaves the content area as it was. Until the first child is in place
// the content area shows the loading state, and the figures show a spinner (not "0.0") while the
// header is asked for; a failed answer offers a retry over a header never filled and leaves a
// filled one as it was; the answer to a retry tap keeps the child the shopper is on. The avatar
// only shows the picture. Usage events: code 1034, event 6407, "tab=..." texts. Once per client
// version the official notice is shown.
//
// Main thread only.
class MyPeloraViewController : public UIViewController,
                               public UITableViewDataSource,
                               public UITableViewDelegate,
                               public WarningAlertViewProtocol
{
    Q_OBJECT
public:
    static inline const QRectF kChildFrame{182, 0, 768, 748};
    static inline const QRectF kMenuFrame{0, 272, 182, 476};
    static constexpr int kLogCode = 1034;
    static constexpr int kLogEvent = 6407;
    static constexpr int kWarningDelayMs = 500;
    static inline const QString kDeepLinkKey = QStringLiteral("mypeloravc index");
    static inline const QString kWarningShownKey = QStringLiteral("WarningAlertShow");

    enum Row { OrdersRow = 0, WishRow, CouponRow, GiftCardRow, BenefitsRow, SecurityRow, AddressRow, RowCount };

    explicit MyPeloraViewController(QObject *parent = nullptr);
    ~MyPeloraViewController() override;

    // The header request; the root screen calls it too (deep-link key "coupon").
    virtual void getMypeloraInfo();
    void myPeloInfoDidLoad(const PXModelPtr &model);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;

    void clickMoney();
    void clickScore();
    void clickSetup();
    void warningAlertViewAlertBtnClick(WarningAlertView *view) override;

    // The row's class name, title and usage-log text.
    static QString childClassName(int row);
    static QString rowLogText(int row);
    static const QStringList &menuTitles();
    // The level text of a "viptype"; nullopt for a value the table does not list.
    static std::optional<QString> levelText(const QString &viptype);
    // "%.1f" of the amount a text starts with, rounded half up on its digits (never through a
    // float): "12.05" -> "12.1", "1280" -> "1280.0", "1e2" -> "100.0". A text without a leading
    // number (missing, null, "abc") or one beyond the range gives no figure (empty), not a 0.0
    // the answer did not send.
    static QString figureText(const QString &decimal);

    UITableView *menuTable() const { return leftTableView_; }
    UIViewController *childScreen() const { return childScreen_; }
    UIButton *avatarButton() const { return avatarButton_; }
    UILabel *userName() const { return userName_; }
    UILabel *userLevel() const { return userLevel_; }
    UILabel *moneyLabel() const { return moneyLabel_; }
    UILabel *scoreLabel() const { return scoreLabel_; }
    UIButton *settingsButton() const { return settingsButton_; }
    // Over the name, level and figures while the header has never been filled and could not be
    // loaded; a tap asks again.
    UIButton *figuresRetry() const { return figuresRetry_; }
    // Turns while the header is asked for.
    UIActivityIndicatorView *figuresSpinner() const { return figuresSpinner_; }
    // The content area's loading holder (the loading state shows in it before the first child).
    UIView *contentLoading() const { return contentLoading_; }

private:
    void buildHeader();
    void showWarningOncePerVersion();
    void fillHeader(const PXMypeloraInfo &info);
    // Opens what the deep-link key names; without one, row 0 is selected when the orders list
    // has just been put in place (`freshOrders`).
    void applyDeepLink(bool freshOrders);
    void chooseRow(int row);
    void selectMenuRow(int row);
    // Puts `child` in place of the shown child (nothing happens for null).
    void showChild(UIViewController *child);
    static UIViewController *makeChild(int row);
    static void consumeDeepLink();

    QPointer<UITableView> leftTableView_;
    QStringList dataArray_;
    QPointer<UIButton> avatarButton_;
    QPointer<UILabel> userName_;
    QPointer<UILabel> userLevel_;
    QPointer<UILabel> moneyLabel_;
    QPointer<UILabel> scoreLabel_;
    QPointer<UIButton> settingsButton_;
    QPointer<UIButton> figuresRetry_;
    QPointer<UIActivityIndicatorView> figuresSpinner_;
    QPointer<UIView> contentLoading_;
    // Set by each appearance: its good header answer puts the orders list in place.
    bool freshChildOnAnswer_ = false;
    // Set by the first good header answer: from then on a failed one leaves the header as it is.
    bool headerFilled_ = false;
    std::shared_ptr<PXUserService> userService_;
    QPointer<UIViewController> childScreen_;
};
