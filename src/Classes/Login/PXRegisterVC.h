#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <functional>
#include <memory>

class PXAccountCaptcha;
class PXUserService;
class UIButton;
class UIView;

using PXRegisterCompletion = std::function<void(bool)>;

// The first registration screen: the shopper types a mobile number, accepts the two terms pages
// and asks for an SMS code ("reg_in_quickly_v2" step 2). When the server wants an image captcha
// (111, or 46 for a wrong one) a captcha row opens and the number goes out again with the typed
// captcha. A sent code opens the SMS step (PXRegisterVerifyVC). The sign-in screen pushes it in
// the sign-in card, handing over its completion block; the link "reg://" pushes it on a content
// stack. The completion block is kept for the flow, never called here.
//
// Main thread only; the services are released with the screen.
class PXRegisterVC : public UIViewController, public UITextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(PXRegisterCompletion completionBlock READ completionBlock WRITE setCompletionBlock)
public:
    explicit PXRegisterVC(QObject *parent = nullptr);
    ~PXRegisterVC() override;

    PXRegisterCompletion completionBlock() const { return completionBlock_; }
    void setCompletionBlock(PXRegisterCompletion block) { completionBlock_ = std::move(block); }

    // ---- rules (also for tests) ----
    // The next-step button is enabled exactly when this holds.
    static bool canGoNext(const QString &phone, bool captchaNeeded, const QString &captcha, bool acceptRules);
    // The mobile pattern the number must match after trimming, kept as the mall has it:
    // "^1[3|4|5|8]\d{9}$" (its second character may also be "|").
    static bool isMobileNumber(const QString &trimmedPhone);

    // ---- actions ----
    void textFieldChange();
    void configView();
    void acceptButtonPressed();
    void registerButtonPressed();
    void showRules(int viewType);
    void getCaptcha();

    // ---- answers ----
    void phoneRegisterDataDidLoad(const PXModelPtr &model);

    // ---- views and state (tests) ----
    UITextField *usernameField() const { return usernameField_; }
    UIView *rulesView() const { return rulesView_; }
    UIButton *acceptButton() const { return acceptButton_; }
    UIButton *tradeRulesButton() const { return tradeRulesButton_; }
    UIButton *communityRulesButton() const { return communityRulesButton_; }
    UIButton *registerButton() const { return registerButton_; }
    PXAccountCaptcha *captcha() const { return captcha_; }
    bool needShowCaptchView() const { return needShowCaptchView_; }
    bool acceptRules() const { return acceptRules_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;

private:
    void buildViews();
    void buildRules();
    void hideKeyboard();

    UITextField *usernameField_ = nullptr;
    PXAccountCaptcha *captcha_ = nullptr;
    UIView *rulesView_ = nullptr;
    UIButton *acceptButton_ = nullptr;
    UIButton *tradeRulesButton_ = nullptr;
    UIButton *communityRulesButton_ = nullptr;
    UIButton *registerButton_ = nullptr;
    bool needShowCaptchView_ = false;
    bool acceptRules_ = true;
    std::shared_ptr<PXUserService> phoneRegisterService_;
    PXRegisterCompletion completionBlock_;
};
