#pragma once

#include "Classes/Main/ToolBarAction.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <functional>

// What the tool bar tells the root screen. Both operations are optional.
class ToolBarDelegate
{
public:
    virtual ~ToolBarDelegate() = default;
    virtual void toolBarViewDidAction(ToolBarAction action) { Q_UNUSED(action); }
    // Never sent by the tool bar; kept for delegates that implement it.
    virtual void toolbarViewClickedSameAction(ToolBarAction action) { Q_UNUSED(action); }
};

// The dark 74-point strip on the left of the root screen. Its buttons choose an action; the
// choice goes to the delegate (the root screen), the bar itself changes no screens. It shows a
// moving indicator at the chosen button, a back button when the shown stack can go back, the
// cart badge and the "new version" mark on the about button.
//
// Notifications observed from creation on: "notification to toolbar cart count" (user info
// "dic key of notify to toolbar cart": the count text), "kNeedUpdate" (value object: flag) and
// "toolbarShouldPerformAction" (value object: the action as an integer).
class ToolBarView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kWidth = 74.0;
    static constexpr const char *kCartCountNotification = "notification to toolbar cart count";
    static constexpr const char *kCartCountKey = "dic key of notify to toolbar cart";
    static constexpr const char *kNeedUpdateNotification = "kNeedUpdate";
    static constexpr const char *kPerformActionNotification = "toolbarShouldPerformAction";

    // A block meant to run for an action; nothing registers one that is kept (see registerAction).
    using ActionBlock = std::function<void(ToolBarAction action)>;

    explicit ToolBarView(const QRectF &frame = QRectF());
    ~ToolBarView() override;

    // The six action buttons, in layout order: maps with "name", "image", "image_sel", "tag".
    static QVariantList createBtnParams();
    // Every bundle picture the bar shows (its buttons in both states, back, about, the new mark).
    static QStringList pictureNames();

    // A tap on an action button: selectBtnForAction(tag, true).
    void toolbarBtnAction(UIButton *button);
    // Tells the delegate, then records the action: lastLastAction = lastAction, lastAction =
    // action. `needReturn` has no effect.
    void selectBtnForAction(ToolBarAction action, bool needReturn);
    void performAction(ToolBarAction action);
    // Indicator to the action's button; that button shows its selected image, the others their
    // normal one (back and about keep theirs).
    void moveToAction(ToolBarAction action);
    void moveIndicatorViewToAction(ToolBarAction action);
    // The "image_sel" (state true) or "image" picture of the action's button; null when none.
    UIImage imageForAction(ToolBarAction action, bool state) const;

    void setBackState(bool shown);   // fades the back button in or out in 0.25 s
    void setNewState(bool shown);    // shows or hides the "new" mark at once
    void setCartBadge(const QString &text);
    void setCartBadge(const QString &text, bool withAnimation);
    // Swallows every tap on the bar for `seconds`.
    void blockToolbarWithTime(float seconds);
    void recoverMaskState();

    ToolBarAction lastAction() const { return lastAction_; }
    ToolBarAction lastLastAction() const { return lastLastAction_; }
    ToolBarAction lastViewControllerAction() const { return lastViewControllerAction_; }

    // Not owned; a delegate that is a destroyed QObject is not called.
    ToolBarDelegate *delegate() const;
    void setDelegate(ToolBarDelegate *delegate);

    // Present for completeness; nothing in the app calls these.
    void selectSpecialBtnForAction(ToolBarAction action);
    void setCategoryState(bool marked);
    void setAboutState();
    void moveToLastAction() {}
    bool checkIfNeedJumpToHomeTab() const { return false; }
    void setCartBadgeOnFront();
    // Registration of per-action blocks was never finished: both calls accept their block and
    // keep nothing, so actionBlocks() stays empty and taps run no block.
    void registerAction(ToolBarAction action, const ActionBlock &block);
    void registerActions(const QList<ToolBarAction> &actions, const ActionBlock &block);
    const QHash<ToolBarAction, ActionBlock> &actionBlocks() const { return actionBlocks_; }

    // Elements, for the root screen and tests.
    UIButton *buttonForAction(ToolBarAction action) const;
    UILabel *cartCountLbl_new() const { return cartCountLbl_new_.data(); }
    UIButton *backBtn() const { return backBtn_.data(); }
    UIButton *aboutBtn() const { return aboutBtn_.data(); }
    UIImageView *newView() const { return newView_.data(); }
    UIView *maskView() const { return maskView_.data(); }
    UIView *indicatorView() const { return indicatorView_.data(); }
    // Number of pulses the cart badge has started (each change of its count starts one).
    int badgePulseCount() const { return badgePulses_; }

private:
    void initToolbar();
    void receiveNofifyCartCount(const QVariantMap &userInfo);

    QPointer<UILabel> cartCountLbl_new_;
    QPointer<UIButton> backBtn_;
    QPointer<UIButton> aboutBtn_;
    QPointer<UIImageView> newView_;
    QPointer<UIView> maskView_;
    QPointer<UIView> indicatorView_;
    QList<QPointer<UIButton>> actionButtons_;
    QHash<ToolBarAction, ActionBlock> actionBlocks_;   // never filled
    ToolBarAction lastAction_ = 0;
    ToolBarAction lastLastAction_ = 0;
    ToolBarAction lastViewControllerAction_ = 0;
    ToolBarDelegate *delegate_ = nullptr;   // not owned
    QPointer<QObject> delegateGuard_;
    bool delegateGuarded_ = false;
    int badgePulses_ = 0;
    // The count the badge shows (every count above 99 as 100); 0 while hidden.
    int badgeCount_ = 0;
    quint64 maskGeneration_ = 0;
};
