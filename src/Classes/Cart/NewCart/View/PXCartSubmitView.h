#pragma once

#include "platform/uikit/UIControl.h"

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class PXCartCheckbox;
class PXCartStorage;
class UIButton;
class UIImageView;
class UILabel;
class UIView;

// The 55-point bar under the cart table: the select-all box, delete and favourite with the
// number of selected lines, the total of the checked lines and the checkout button with the
// number of pieces.
//
// It watches the checked state of every line of the storage (so its buttons follow each tick
// of a row at once), sends select-all to the server, hands delete and favourite to the cart
// screen as control events and starts the checkout: the sign-in card when nobody is signed in
// (then only "cart_sync" and a reload), the pre-sale notice, the server's balance check and the
// web checkout panel of the whole cart. Made by the cart screen with the first non-empty cart;
// it does not own the storage. Main thread only.
class PXCartSubmitView : public UIControl
{
    Q_OBJECT
public:
    // Control events sent to the bar's listeners.
    static constexpr unsigned kPXCartSubmitDeleteEvent = 0x100000;
    static constexpr unsigned kPXCartSubmitFavoriteEvent = 0x200000;
    static constexpr unsigned kPXCartSubmitPostEvent = 0x400000;
    // Counts above this read "99+".
    static constexpr quint64 kPXCartSubmitCountCap = 99;
    // Reload option of a select-all change.
    static constexpr quint64 kPXCartSelectAllReloadOption = 6;

    PXCartSubmitView(const QRectF &frame, PXCartStorage *cartStorage);   // initWithFrame:cartStorage:
    ~PXCartSubmitView() override;

    // Watches the storage's lines (again), sets the total and the checkout title, then the buttons.
    void refresh(PXCartStorage *storage);
    void refreshButtons();

    void submit();
    void deleteSelected();   // delete: (sends the delete event)
    void favorite();
    void post();
    void checkboxClickes(PXCartCheckbox *box);
    void gotoCheckoutStage();
    void alertViewClicked();
    // The balance check ("cart_balance_cart") that opens the checkout when the server agrees.
    void balanceCart();

    // Theme routines: a `page_tail`-like dictionary, and back to the plain look.
    void refreshStyle(const QVariantMap &style);
    void resetDefaultStyle();
    // Enables or disables a button; its background ends clear either way.
    static void setButton(UIButton *button, bool enable);

    PXCartStorage *cartStorage() const { return cartStorage_.data(); }
    void setCartStorage(PXCartStorage *storage) { cartStorage_ = storage; }
    bool isEditing() const { return isEditing_; }
    void setIsEditing(bool v) { isEditing_ = v; }
    const QString &cartCount() const { return cartCount_; }
    void setCartCount(const QString &v) { cartCount_ = v; }

    UIButton *submitButton() const { return submit_.data(); }
    UIButton *deleteButton() const { return delete_.data(); }
    UIButton *favoriteButton() const { return favorite_.data(); }
    UILabel *titleLabel() const { return title_.data(); }
    UILabel *priceLabel() const { return price_.data(); }
    UILabel *selectAllTitle() const { return selectAllTitle_.data(); }
    UIImageView *titleFlag() const { return titleFlag_.data(); }
    UIImageView *cover() const { return cover_.data(); }
    PXCartCheckbox *checkbox() const { return checkbox_.data(); }
    UIView *normalPanel() const { return normalPanel_.data(); }
    // Line observations in force (one per line of the last refresh).
    int observedLineCount() const { return int(observations_.size()); }

    // "%lu" of n, or "99+" above 99.
    static QString countText(quint64 n);

private:
    void buildControls();
    void observeLines();
    void forgetLines();
    QString submitTitle() const;
    // The total after `sign`, or the unavailable text when the cart's total is not known.
    QString totalText(const QString &sign) const;
    void applyFlagPicture();
    // Checkout offered: enabled in its colour; otherwise disabled and clear, as every bar button.
    void showSubmitOffered(bool offered);

    QPointer<UIButton> submit_;
    QPointer<UILabel> title_;
    QPointer<UIImageView> titleFlag_;
    QPointer<UILabel> price_;
    QPointer<UIView> normalPanel_;
    QPointer<PXCartCheckbox> checkbox_;
    QPointer<UILabel> selectAllTitle_;
    QPointer<UIButton> delete_;
    QPointer<UIButton> favorite_;
    QPointer<UIImageView> cover_;
    QPointer<PXCartStorage> cartStorage_;
    QList<QMetaObject::Connection> observations_;
    QString cartCount_ = QStringLiteral("0");
    QColor submitColor_;
    QString buttonText_;
    QString accountText_;
    bool checkboxEditing_ = false;
    bool isEditing_ = false;
};
