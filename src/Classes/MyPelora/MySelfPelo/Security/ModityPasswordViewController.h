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

// Changes an existing payment password: the old one and a new one (6 to 20 characters, no
// space, its strength shown), both sent in the POST body of "change_payment_password". No
// identity verification comes first. On success an alert confirms and its button closes the
// panel. The security centre opens it as a slide-in panel when a payment password is set.
//
// Main thread only; its service is released with it.
class ModityPasswordViewController : public UIViewController, public UITextFieldDelegate, public UIScrollViewDelegate
{
    Q_OBJECT
public:
    explicit ModityPasswordViewController(QObject *parent = nullptr);
    ~ModityPasswordViewController() override;

    static std::optional<QString> getPasswordStrengthText(const QString &text);

    // ---- actions ----
    void closePress();
    void checkButtonPressed();
    void checkPress();
    void surePress();
    void textFieldChange();

    // ---- answers ----
    void changePaymentPasswordResult(const PXModelPtr &model);
    void setPaymentPasswordResult(const PXModelPtr &model);

    // ---- views (tests) ----
    UITextField *oldPasswordField() const { return oldField_; }
    UITextField *newPasswordField() const { return newField_; }
    UILabel *strengthLabel() const { return strengthLabel_; }
    UIButton *showPasswordButton() const { return showButton_; }
    UIButton *confirmButton() const { return confirmButton_; }

    void viewDidLoad() override;
    bool textFieldShouldChangeCharactersInRange(UITextField *textField, NSRange range, const QString &replacement) override;
    bool textFieldShouldClear(UITextField *textField) override;
    bool textFieldShouldReturn(UITextField *textField) override;
    void scrollViewWillBeginDragging(UIScrollView *scrollView) override;

private:
    void endEditing();
    void showSuccess(const QString &title);

    std::shared_ptr<PXUserService> service_;
    UIScrollView *scrollView_ = nullptr;
    UIButton *confirmButton_ = nullptr;
    UITextField *oldField_ = nullptr;
    UITextField *newField_ = nullptr;
    UILabel *strengthLabel_ = nullptr;
    UIButton *showButton_ = nullptr;
};
