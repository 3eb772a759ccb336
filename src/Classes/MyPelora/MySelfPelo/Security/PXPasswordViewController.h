#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <optional>

class PXUserService;
class UIButton;
class UILabel;

// The second step after identity verification: the shopper types a new payment password
// (wordType 0) or a new login password (wordType 1), sees its strength, and the screen sends it
// with the proof the verification produced: the phone or e-mail and its code, or the payment
// password (held in memory with the screens, never stored). Passwords go in POST bodies. On
// success an alert confirms, and its button closes the whole panel (the security centre then
// refreshes through the panel's closed action).
//
// Pushed by IdentityVerifViewController onto the panel's stack. Main thread only; its services
// are released with it.
class PXPasswordViewController : public UIViewController, public UITextFieldDelegate, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    enum WordType { PaymentPassword = 0, LoginPassword = 1 };

    explicit PXPasswordViewController(QObject *parent = nullptr);
    ~PXPasswordViewController() override;

    void setWordType(int type) { wordType_ = type; }
    int wordType() const { return wordType_; }
    void setVerifyMobile(const QString &v) { verifyMobile_ = v; }
    QString verifyMobile() const { return verifyMobile_; }
    void setVerifyEmail(const QString &v) { verifyEmail_ = v; }
    QString verifyEmail() const { return verifyEmail_; }
    void setVerifyCode(const QString &v) { verifyCode_ = v; }
    QString verifyCode() const { return verifyCode_; }
    void setPaymentPassword(const QString &v) { paymentPassword_ = v; }
    QString paymentPassword() const { return paymentPassword_; }

    static std::optional<QString> getPasswordStrengthText(const QString &text);

    // ---- actions ----
    void closePress();
    void checkButtonPressed();
    void checkPress();
    void CheckSurePressed();
    void textFieldChange();

    // ---- answers ----
    void setPaymentPasswordResult(const PXModelPtr &model);
    void resetPasswordResult(const PXModelPtr &model);

    // ---- views (tests) ----
    UITextField *passwordField() const { return passwordField_; }
    UIView *passwordBox() const { return passwordBox_; }
    UILabel *strengthLabel() const { return strengthLabel_; }
    UIButton *showPasswordButton() const { return showButton_; }
    UIButton *confirmButton() const { return confirmButton_; }
    UILabel *titleLabel() const { return titleLabel_; }

    void viewDidLoad() override;
    void textFieldDidBeginEditing(UITextField *textField) override;
    bool textFieldShouldChangeCharactersInRange(UITextField *textField, NSRange range, const QString &replacement) override;
    bool textFieldShouldReturn(UITextField *textField) override;
    void scrollViewWillBeginDragging(UIScrollView *scrollView) override;

private:
    void buildStepHeader(UIView *content);
    // The success alert under its title, with the account-safety notice both kinds share.
    void showSuccess(const QString &title);

    int wordType_ = PaymentPassword;
    QString verifyMobile_;
    QString verifyEmail_;
    QString verifyCode_;
    QString paymentPassword_;
    std::shared_ptr<PXUserService> setPaymentService_;
    std::shared_ptr<PXUserService> resetPasswordService_;
    UIScrollView *scrollView_ = nullptr;
    UILabel *titleLabel_ = nullptr;
    UIButton *confirmButton_ = nullptr;
    UIView *passwordBox_ = nullptr;
    UITextField *passwordField_ = nullptr;
    UILabel *strengthLabel_ = nullptr;
    UIView *panelLine_ = nullptr;
    UIButton *showButton_ = nullptr;
};
