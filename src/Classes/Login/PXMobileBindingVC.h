#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <memory>

class NSNotification;
class PXCodeCountdown;
class PXUserService;
class SecurityCaptchaRow;
class UIButton;
class UIImageView;
class UILabel;

// Binds a mobile number to the signed-in account or replaces the bound one: the shopper types
// the number, has an SMS code sent to it (then waits 120 seconds before asking again), types the
// code (and an image captcha when the server asks, error 111) and confirms. The number bound is
// the one the code went to, whatever the field holds by then. The identity proof handed over by
// the verification before (e-mail or mobile with its code, or the payment password, kept in
// memory only) chooses the request: by e-mail, by mobile, by payment password (in a POST body),
// or plain when the screen was opened directly for an account without contacts.
//
// Runs in the security centre's slide-in panel: as its root (mobileBindingStyle 0) or pushed by
// identity verification (style 1). Main thread only; services are released with it.
class PXMobileBindingVC : public UIViewController, public UITextFieldDelegate, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    explicit PXMobileBindingVC(QObject *parent = nullptr);
    ~PXMobileBindingVC() override;

    void setMobileBindingStyle(int style) { mobileBindingStyle_ = style; }
    int mobileBindingStyle() const { return mobileBindingStyle_; }
    void setVerifyMobile(const QString &v) { verifyMobile_ = v; }
    QString verifyMobile() const { return verifyMobile_; }
    void setVerifyEmail(const QString &v) { verifyEmail_ = v; }
    QString verifyEmail() const { return verifyEmail_; }
    void setVerifyCode(const QString &v) { verifyCode_ = v; }
    QString verifyCode() const { return verifyCode_; }
    void setPaymentPassword(const QString &v) { paymentPassword_ = v; }
    QString paymentPassword() const { return paymentPassword_; }
    QString bindMobile() const { return bindMobile_; }

    // ---- actions ----
    void backAction();
    void sendVerifyCode();
    void okButtonPressed();
    void updateResentLabel();

    // ---- answers ----
    void sendVerifyCodeResult(const PXModelPtr &model);
    void bindResult(const PXModelPtr &model);

    // ---- views and state (tests) ----
    UITextField *bindMobileTextField() const { return bindMobileTextField_; }
    UIView *bindMobileTextFieldRim() const { return bindMobileTextFieldRim_; }
    UIButton *getCaptchaBtn() const { return getCaptchaBtn_; }
    UIButton *okButton() const { return okButton_; }
    UIView *hasSentView() const { return hasSentView_; }
    UILabel *hasSentLbl() const { return hasSentLbl_; }
    UILabel *resendLbl() const { return resendLbl_; }
    UILabel *tipsLbl() const { return tipsLbl_; }
    UIView *getCaptchaView() const { return getCaptchaView_; }
    UIView *inputCaptchaView() const { return inputCaptchaView_; }
    UIView *captchaTextFieldRim() const { return captchaTextFieldRim_; }
    UITextField *captchaTextField() const { return captchaTextField_; }
    SecurityCaptchaRow *captchaRow() const { return captchaRow_; }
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
    bool textFieldShouldChangeCharactersInRange(UITextField *textField, NSRange range, const QString &replacement) override;
    bool textFieldShouldReturn(UITextField *textField) override;
    void scrollViewWillBeginDragging(UIScrollView *scrollView) override;

private:
    void buildGetCaptchaView();
    void buildInputCaptchaView();
    void resetGetCaptchaView();
    void resetInputCaptchaView();
    void showSecondsLeft(int left);
    void waitOver();
    void endEditing();
    void keyboardWillShow(const NSNotification &note);
    void keyboardWillHide(const NSNotification &note);

    UIScrollView *scrollView_ = nullptr;
    UIView *getCaptchaView_ = nullptr;
    UIView *bindMobileTextFieldRim_ = nullptr;
    UITextField *bindMobileTextField_ = nullptr;
    UIButton *getCaptchaBtn_ = nullptr;
    UIView *hasSentView_ = nullptr;
    UILabel *hasSentLbl_ = nullptr;
    UILabel *resendLbl_ = nullptr;
    UILabel *tipsLbl_ = nullptr;
    UIView *inputCaptchaView_ = nullptr;
    UIView *captchaTextFieldRim_ = nullptr;
    UITextField *captchaTextField_ = nullptr;
    SecurityCaptchaRow *captchaRow_ = nullptr;
    UIButton *okButton_ = nullptr;
    bool hasBeenSentCode_ = false;
    bool canResendCode_ = false;
    bool shouldImageCaptcha_ = false;
    bool shown_ = false;                      // between will-appear and did-disappear
    PXCodeCountdown *countdown_ = nullptr;    // child; the 120-second resend wait
    std::shared_ptr<PXUserService> sendVerifyCodeService_;
    std::shared_ptr<PXUserService> mobileBindService_;
    int mobileBindingStyle_ = 0;
    QString verifyMobile_;
    QString verifyEmail_;
    QString verifyCode_;
    QString paymentPassword_;
    QString bindMobile_;
};
