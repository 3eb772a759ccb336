#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class PXFindPasswordVerifyVC;
class PXUserService;
class UIButton;
class UIView;

// The last screen of registration (type 0) and of password retrieval (type 1): the shopper
// chooses a password of 6 to 20 characters without spaces. Registration sends it with the
// verified SMS code ("reg_in_quickly_v2" step 4, the password in the POST body), then signs in
// with the new account and closes the sign-in card like a password sign-in. Retrieval sends it
// with the verified code and the way it was sent ("account_reset_password_v2" step 4, POST),
// announces "find_password_succed" and returns to the sign-in screen.
//
// The password lives only in its field and the requests; it is never logged. Main thread only;
// the services are released with the screen.
class PXSetPasswordVC : public UIViewController, public UITextFieldDelegate
{
    Q_OBJECT
public:
    explicit PXSetPasswordVC(QObject *parent = nullptr);
    ~PXSetPasswordVC() override;

    QString account() const { return account_; }
    void setAccount(const QString &a) { account_ = a; }
    QString verifyCode() const { return verifyCode_; }
    void setVerifyCode(const QString &c) { verifyCode_ = c; }
    int type() const { return type_; }
    void setType(int t) { type_ = t; }
    QString step() const { return step_; }
    void setStep(const QString &s) { step_ = s; }
    int pageID() const { return pageID_; }
    void setPageID(int id) { pageID_ = id; }
    PXFindPasswordVerifyVC *verifyVC() const { return verifyVC_; }
    void setVerifyVC(PXFindPasswordVerifyVC *vc) { verifyVC_ = vc; }

    // The warning for a password, checked in this order: a space, empty, 6-20 UTF-16 units;
    // empty when it may be sent.
    static QString passwordProblem(const QString &password);

    void setPasswordSectrue();
    void doSetPassword();
    void login();
    void back();
    void setPasswordDataDidLoad(const PXModelPtr &model);
    void loginDataDidLoad(const PXModelPtr &model);

    UITextField *passwordField() const { return passwordField_; }
    UIView *passwordView() const { return passwordView_; }
    UIButton *btnChangeSecurity() const { return btnChangeSecurity_; }
    UIButton *btnFinish() const { return btnFinish_; }

    void viewDidLoad() override;
    void touchesBegan(const UITouchSet &touches, UIEvent *event) override;

private:
    void hideKeyboard();
    void finishSignIn(const PXModelPtr &model);

    UIView *passwordView_ = nullptr;
    UITextField *passwordField_ = nullptr;
    UIButton *btnChangeSecurity_ = nullptr;
    UIButton *btnFinish_ = nullptr;
    std::shared_ptr<PXUserService> setPassWordService_;
    std::shared_ptr<PXUserService> loginService_;
    QString account_;
    QString verifyCode_;
    int type_ = 0;
    QString step_;
    int pageID_ = 0;
    QPointer<PXFindPasswordVerifyVC> verifyVC_;
};
