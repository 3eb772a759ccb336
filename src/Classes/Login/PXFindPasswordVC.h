#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <memory>

class PXAccountCaptcha;
class PXUserService;
class UIButton;

// The first step of password retrieval in the sign-in card: the shopper types the account's
// mobile number or e-mail address and the server sends a code to it ("account_reset_password_v2"
// step 2), with an image captcha when it wants one (111). A sent code opens the code step
// (PXFindPasswordVerifyVC). The sign-in screen's "找回密码" pushes it.
//
// Main thread only; the services are released with the screen.
class PXFindPasswordVC : public UIViewController, public UITextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString step READ step WRITE setStep)
public:
    explicit PXFindPasswordVC(QObject *parent = nullptr);
    ~PXFindPasswordVC() override;

    QString step() const { return step_; }
    void setStep(const QString &s) { step_ = s; }

    // ---- rules (also for tests) ----
    // The next button is enabled exactly when this holds.
    static bool canGoNext(const QString &account, bool captchaShown, const QString &captcha);
    // The untrimmed text is a whole e-mail address or a mobile number of the mall's patterns.
    static bool isAccountText(const QString &text);

    void textFieldChange();
    void configView();
    void doNext();
    void getCaptcha();
    void requestVcodeDataDidLoad(const PXModelPtr &model);

    UITextField *accountField() const { return accountField_; }
    UIButton *nextButton() const { return nextButton_; }
    PXAccountCaptcha *captcha() const { return captcha_; }
    bool needShowCaptchView() const { return needShowCaptchView_; }

    void viewDidLoad() override;
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;

private:
    void hideKeyboard();

    UITextField *accountField_ = nullptr;
    UIButton *nextButton_ = nullptr;
    PXAccountCaptcha *captcha_ = nullptr;
    bool needShowCaptchView_ = false;
    std::shared_ptr<PXUserService> phoneFindPasswordService_;
    QString step_;
};
