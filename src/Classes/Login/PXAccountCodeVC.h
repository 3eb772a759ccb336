#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

class PXAccountCaptcha;
class PXCodeCountdown;
class UIButton;
class UILabel;
class UIView;

// What the two code-entry screens of the sign-in card share (the registration SMS step and the
// retrieval code step): the prompt "发送验证码到%@", the code box with its field and the get-code
// button, the image-captcha row that opens on a 111 answer and stays, "下一步", and the 60-second
// resend wait (the button disabled and reading "剩余%d秒" while it runs). The wait pauses while
// the screen is covered and resumes, with a tick at once, when it shows again. A touch on the
// background or the "hide_keyboard" notice ends editing.
//
// Subclasses send the requests and handle the answers. Main thread only.
class PXAccountCodeVC : public UIViewController, public UITextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr int kWaitSeconds = 60;

    // ---- views and state (tests) ----
    UILabel *promptLabel() const { return promptLabel_; }
    UIView *smsCaptchaView() const { return smsCaptchaView_; }
    UITextField *smsCaptchaField() const { return smsCaptchaField_; }
    UIButton *getVerifyCodeButton() const { return getVerifyCodeButton_; }
    UIButton *nextButton() const { return nextButton_; }
    PXAccountCaptcha *captcha() const { return captcha_; }
    PXCodeCountdown *countdown() const { return countdown_; }
    bool isPicVcodeShow() const { return isPicVcodeShow_; }

    void startTimer();
    void stopTimer();
    void getCaptcha();
    void hideKeyboard();
    // Places the captcha row and what follows it.
    virtual void configView();

    virtual void getVerifyCode() = 0;
    virtual void registerNext() = 0;
    virtual void back() = 0;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;

protected:
    explicit PXAccountCodeVC(QObject *parent = nullptr);
    ~PXAccountCodeVC() override;

    // Builds the screen and starts the wait. `restartTitle` is the enabled button's title once a
    // wait has run out.
    void buildCodeViews(const QString &title, const QString &restartTitle);
    void setPrompt(const QString &contact);
    // Error 111: the captcha row opens (once) and a fresh captcha is fetched.
    void showCaptchaRow();

private:
    UILabel *promptLabel_ = nullptr;
    UIView *smsCaptchaView_ = nullptr;
    UITextField *smsCaptchaField_ = nullptr;
    UIButton *getVerifyCodeButton_ = nullptr;
    UIButton *nextButton_ = nullptr;
    PXAccountCaptcha *captcha_ = nullptr;
    PXCodeCountdown *countdown_ = nullptr;
    bool isPicVcodeShow_ = false;
};
