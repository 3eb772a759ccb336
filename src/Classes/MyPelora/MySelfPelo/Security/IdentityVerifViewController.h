#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>
#include <QVariantList>

#include <memory>

class PXCodeCountdown;
class PXUserService;
class SecurityCaptchaRow;
class UIButton;
class UIImageView;
class UILabel;
class NSNotification;

// Identity verification before a protected change: a new login password (style 0), binding
// another phone (style 1) or a new payment password (style 2). The shopper picks a way of proof
// (bound phone, a past order's phone, the e-mail, or the payment password when the server offers
// that way), asks for a code (not for the payment password), types it and goes on; on success the
// screen of the change is pushed onto the panel's stack with the proof: the phone or e-mail and
// the code read back from the verification request, or the payment password typed here (kept in
// memory only, handed to the next screen).
//
// A code goes to the way chosen when it was sent; verification checks it against that way even
// when another way is chosen afterwards. After a send the shopper waits 120 seconds before asking
// again; the wait stands still while another screen covers this one. Error 111 brings the image
// captcha row until the next send.
//
// Opened by the security centre in a slide-in panel. Main thread only; its services are released
// with it.
class IdentityVerifViewController : public UIViewController, public UITextFieldDelegate, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    enum Style { LoginPasswordStyle = 0, BindMobileStyle = 1, PaymentPasswordStyle = 2 };

    explicit IdentityVerifViewController(QObject *parent = nullptr);
    ~IdentityVerifViewController() override;

    // ---- entry ----
    void setVerifyStyle(int style) { verifyStyle_ = style; }
    int verifyStyle() const { return verifyStyle_; }
    void setIsPassword(bool isPassword) { isPassword_ = isPassword; }
    bool isPassword() const { return isPassword_; }
    QString paymentPassword() const { return paymentPassword_; }

    // ---- rules (also for tests) ----
    // The way groups of a "get_user_tels_and_email" answer ({"title", "value"}), the payment-password
    // group last and only when the server's switch is on.
    static QVariantList wayGroups(const PXJson &answer, bool paymentWaySwitchOn);
    // The way chosen at first: the bound phone, else the e-mail, else the first order phone; null
    // when there is none. Never the payment password.
    static QString defaultWay(const PXJson &answer);
    static QString wayButtonTitle(const QString &way);
    // The caption of step 2 for a style.
    static QString stepCaption(int style);

    void setSelectVerifyType(const QString &way);
    QString selectVerifyType() const { return selectVerifyType_; }
    QString hasSentVerifyType() const { return hasSentVerifyType_; }

    // ---- actions ----
    void closePress();
    void gotoVeifview();
    void sendVerifyCode();
    void okButtonPressed();
    void getUserTelsAndEmail();
    // One second of the wait.
    void updateResentLabel();

    // ---- answers ----
    void getUserTelsAndEmailResult(const PXModelPtr &model);
    void sendVerifyCodeResult(const PXModelPtr &model);
    void verifyResult(const PXModelPtr &model);

    // ---- views and state (tests) ----
    const QVariantList &verifyTypes() const { return verifyTypes_; }
    UIButton *nextButton() const { return nextButton_; }
    UIButton *wayButton() const { return wayButton_; }
    UIButton *getCodeButton() const { return getCodeButton_; }
    UIView *sentRow() const { return sentRow_; }
    UILabel *sentLabel() const { return sentLabel_; }
    UILabel *countdownLabel() const { return countdownLabel_; }
    UILabel *tipLabel() const { return tipLabel_; }
    UIView *getCodePanel() const { return getCodePanel_; }
    UIView *inputPanel() const { return inputPanel_; }
    UILabel *inputCaption() const { return inputCaption_; }
    UIView *codeBox() const { return codeBox_; }
    UITextField *codeField() const { return codeField_; }
    SecurityCaptchaRow *captchaRow() const { return captchaRow_; }
    UILabel *stepCaptionLabel() const { return stepCaptionLabel_; }
    UIScrollView *scrollView() const { return scrollView_; }
    bool hasBeenSentCode() const { return hasBeenSentCode_; }
    bool canResendCode() const { return canResendCode_; }
    bool shouldImageCaptcha() const { return shouldImageCaptcha_; }
    double intevalSentTime() const;
    bool isCountingDown() const;

    // ---- platform hooks ----
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void textFieldDidBeginEditing(UITextField *textField) override;
    bool textFieldShouldReturn(UITextField *textField) override;
    void scrollViewWillBeginDragging(UIScrollView *scrollView) override;

private:
    void buildStepHeader();
    void buildGetCodePanel();
    void buildInputPanel();
    void resetGetCaptchaView();
    void resetInputCaptchaView();
    void showSecondsLeft(int left);
    void waitOver();
    void endEditing();
    void keyboardWillShow(const NSNotification &note);
    void keyboardWillHide(const NSNotification &note);
    void refuseWay();
    bool isPaymentWay() const;
    std::shared_ptr<PXUserService> service(std::shared_ptr<PXUserService> &slot,
                                           void (IdentityVerifViewController::*callback)(const PXModelPtr &));

    int verifyStyle_ = 0;
    bool isPassword_ = false;
    QString paymentPassword_;
    QVariantList verifyTypes_;
    QString selectVerifyType_;
    QString hasSentVerifyType_;
    bool hasBeenSentCode_ = false;
    bool canResendCode_ = false;
    bool shouldImageCaptcha_ = false;
    bool shown_ = false;                      // between will-appear and did-disappear
    PXCodeCountdown *countdown_ = nullptr;    // child; the 120-second resend wait
    std::shared_ptr<PXUserService> telsService_;
    std::shared_ptr<PXUserService> sendService_;
    std::shared_ptr<PXUserService> verifyService_;

    UIButton *nextButton_ = nullptr;
    UIScrollView *scrollView_ = nullptr;
    UILabel *stepCaptionLabel_ = nullptr;
    UIView *getCodePanel_ = nullptr;
    UIButton *wayButton_ = nullptr;
    UIButton *getCodeButton_ = nullptr;
    UIView *sentRow_ = nullptr;
    UIImageView *sentTick_ = nullptr;
    UILabel *sentLabel_ = nullptr;
    UILabel *countdownLabel_ = nullptr;
    UILabel *tipLabel_ = nullptr;
    UIView *inputPanel_ = nullptr;
    UILabel *inputCaption_ = nullptr;
    UIView *codeBox_ = nullptr;
    UITextField *codeField_ = nullptr;
    SecurityCaptchaRow *captchaRow_ = nullptr;
};
