/*
 * Runs the SMS-code step of registration on top of PXAccountCodeVC's code form. Resend (step 2)
 * and next (step 3) both go through doRequestVirifyCode, which stores the step in iRegistStep_ so
 * verifyDataDidLoad knows how to read the answer. A step-3 success opens the password screen with
 * the typed code, and a step-2 success starts the resend timer. phone_ must be set before the view
 * loads, because it becomes the prompt.
 */
#include "Classes/Login/PXRegisterVerifyVC.h"

#include "Classes/Login/PXAccountCaptcha.h"
#include "Classes/Login/PXAccountForm.h"
#include "Classes/Login/PXSetPasswordVC.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/uikit/UINavigationController.h"

namespace {

constexpr int kRegisterPasswordPageId = 1715;

}  // namespace

PXRegisterVerifyVC::PXRegisterVerifyVC(QObject *parent) : PXAccountCodeVC(parent) {}

PXRegisterVerifyVC::~PXRegisterVerifyVC()
{
    if (phoneRegisterService_)
        phoneRegisterService_->releaseService();
}

void PXRegisterVerifyVC::viewDidLoad()
{
    buildCodeViews(QStringLiteral("短信验证"), QStringLiteral("重新获取"));
    setPrompt(phone_);
}

void PXRegisterVerifyVC::getVerifyCode()
{
    doRequestVirifyCode(2);
}

void PXRegisterVerifyVC::registerNext()
{
    hideKeyboard();
    doRequestVirifyCode(3);
}

void PXRegisterVerifyVC::doRequestVirifyCode(int step)
{
    PXLoadingView::showFromView(view());
    // The answer callback reads this to tell a code submission from a resend.
    iRegistStep_ = step;
    if (!phoneRegisterService_)
        phoneRegisterService_ = std::make_shared<PXUserService>(this, &PXRegisterVerifyVC::verifyDataDidLoad);
    // The code is not checked here: an empty one goes out empty and the server decides.
    QString code;
    if (step == 3)
        code = smsCaptchaField()->text().isNull() ? QStringLiteral("") : smsCaptchaField()->text();
    phoneRegisterService_->signupWithPhone(phone_, code, QString(), step, captcha()->captchaKey(), captcha()->text());
}

void PXRegisterVerifyVC::verifyDataDidLoad(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    if (!model || model->hasError()) {
        // Every failure stops the timer before the toast; only the captcha demand also opens the
        // captcha row.
        stopTimer();
        if (model && model->errorCode() == PXAccountForm::kCaptchaNeededCode)
            showCaptchaRow();
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(),
                                      PXAccountForm::kToastSeconds);
        return;
    }
    if (iRegistStep_ == 3) {
        auto *next = new PXSetPasswordVC();
        // The code is read from the field again, as it stands when the answer arrives.
        next->setVerifyCode(smsCaptchaField()->text());
        next->setAccount(phone_);
        next->setType(0);
        next->setStep(QStringLiteral("step=3"));
        next->setPageID(kRegisterPasswordPageId);
        // Made without a parent; with no navigation controller it is freed by deleteLater instead
        // of leaking.
        if (navigationController())
            navigationController()->pushViewController(next, true);
        else
            next->deleteLater();
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeSuccess, QStringLiteral("验证码发送成功"),
                                  PXAccountForm::kToastSeconds);
    // The timer starts only when a resend answer comes back successful, not when the request
    // leaves.
    startTimer();
}

void PXRegisterVerifyVC::back()
{
    // Leaving asks first. Only "确定" pops the screen, while "取消" runs an empty action, so the alert
    // just closes.
    PXAlertView::callAlert(QString(), QStringLiteral("您确定要放弃注册吗？"), this, QStringLiteral("确定"),
                           [this] {
                               if (navigationController())
                                   navigationController()->popViewController(true);
                           },
                           QStringLiteral("取消"), [] {});
}
