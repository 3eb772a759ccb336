#include "Classes/Login/PXFindPasswordVerifyVC.h"

#include "Classes/Login/PXAccountCaptcha.h"
#include "Classes/Login/PXAccountForm.h"
#include "Classes/Login/PXFindByOtherWayVC.h"
#include "Classes/Login/PXSetPasswordVC.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"

namespace {

const QSizeF kFindOtherWaySize(72, 16);
constexpr int kFindPasswordPageId = 1716;

}  // namespace

// Runs the code step over two services, each made on first use. codeService_ carries the send (2)
// and check (3) requests, and verifyDataDidLoad tells their answers apart by iFindStep_.
// accountInfoService_ carries the other-way query into doRequestAccountInfo. The prompt shows
// otherAccount_ and is set again on load, on each appearance and after a send, so a contact
// written back by PXFindByOtherWayVC appears. Every request sends account_, findWay_,
// otherWayType_ and orderIndex_ with the captcha key and text, so values set by the other-way
// screen steer the requests that follow. A checked code opens PXSetPasswordVC.
PXFindPasswordVerifyVC::PXFindPasswordVerifyVC(QObject *parent) : PXAccountCodeVC(parent) {}

PXFindPasswordVerifyVC::~PXFindPasswordVerifyVC()
{
    // Releases only the services that were made; either may still be null.
    for (auto *slot : {&codeService_, &accountInfoService_}) {
        if (*slot)
            (*slot)->releaseService();
    }
}

void PXFindPasswordVerifyVC::setOtherAccount(const QString &a)
{
    otherAccount_ = a;
}

void PXFindPasswordVerifyVC::viewDidLoad()
{
    // configView returns while this button is null, so it is created before the code views are
    // built; any layout from then on can place it.
    otherWayButton_ = new UIButton(QRectF(QPointF(), kFindOtherWaySize));
    otherWayButton_->setTitle(QStringLiteral("其它方式找回"));
    otherWayButton_->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    otherWayButton_->setTitleColor(PXAccountForm::kThemeRed);
    otherWayButton_->setTitleColor(PXAccountForm::kTextColor, UIControlStateHighlighted);
    otherWayButton_->addTarget(this, [this](UIControl *, UIEvent *) { showOtherWayVC(); }, UIControlEventTouchUpInside);
    view()->addSubview(otherWayButton_);
    buildCodeViews(QStringLiteral("获取验证码"), QStringLiteral("获取验证码"));
    nextButton()->setTitleColor(PXAccountForm::kPressedTitle, UIControlStateHighlighted);
    setPrompt(otherAccount_);
}

void PXFindPasswordVerifyVC::viewWillAppear(bool animated)
{
    PXAccountCodeVC::viewWillAppear(animated);
    // The other-way screen may have changed the contact while this screen was covered.
    setPrompt(otherAccount_);
}

void PXFindPasswordVerifyVC::configView()
{
    PXAccountCodeVC::configView();
    if (!otherWayButton_ || !nextButton())
        return;
    const QRectF next = nextButton()->frame();
    // The button is right-aligned one row gap under the next button. A next button whose right
    // edge is at 400 puts this 72-wide button at x 328.
    otherWayButton_->setFrame(QRectF(QPointF(next.right() - kFindOtherWaySize.width(), next.bottom() + PXAccountForm::kRowGap),
                                     kFindOtherWaySize));
}

std::shared_ptr<PXUserService> &PXFindPasswordVerifyVC::service(
    std::shared_ptr<PXUserService> &slot, void (PXFindPasswordVerifyVC::*callback)(const PXModelPtr &))
{
    // The slot keeps the first service made, so a callback passed on later calls is ignored; the
    // callers pair each slot with one callback.
    if (!slot)
        slot = std::make_shared<PXUserService>(this, callback);
    return slot;
}

void PXFindPasswordVerifyVC::getVerifyCode()
{
    doRequestVirifyCode(2);
}

void PXFindPasswordVerifyVC::registerNext()
{
    hideKeyboard();
    doRequestVirifyCode(3);
}

void PXFindPasswordVerifyVC::doRequestVirifyCode(int step)
{
    // Stored before the empty-code check because both steps share one service and callback, and
    // verifyDataDidLoad reads this value to tell a send from a check.
    iFindStep_ = step;
    const QString code = smsCaptchaField()->text();
    if (step == 3 && code.isEmpty()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, QStringLiteral("请输入短信验证码"),
                                      PXAccountForm::kToastSeconds);
        return;
    }
    PXLoadingView::showFromView(view());
    // The typed code goes only with step 3; a send passes an empty code.
    service(codeService_, &PXFindPasswordVerifyVC::verifyDataDidLoad)
        ->findPassWordWithAccount(account_, findWay_, otherWayType_, orderIndex_, step,
                                  step == 3 ? code : QString(), QString(), captcha()->captchaKey(), captcha()->text());
}

void PXFindPasswordVerifyVC::verifyDataDidLoad(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    // Any answer stops the countdown; only a successful send starts it again.
    stopTimer();
    if (!model || model->hasError()) {
        // The captcha code opens the captcha row, and the server's message is still shown.
        if (model && model->errorCode() == PXAccountForm::kCaptchaNeededCode)
            showCaptchaRow();
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(),
                                      PXAccountForm::kToastSeconds);
        return;
    }
    if (iFindStep_ == 2) {
        startTimer();
        PXPadToast::showToastFromView(view(), PXToastTypeSuccess, QStringLiteral("验证码发送成功"),
                                      PXAccountForm::kToastSeconds);
        setPrompt(otherAccount_);
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeSuccess, QStringLiteral("验证完成，请设置新密码"),
                                  PXAccountForm::kToastSeconds);
    // The code is read from the field when the answer arrives and handed on with the account. Type
    // 1 and the step log go with it, and setVerifyVC gives the new screen this one.
    auto *next = new PXSetPasswordVC();
    next->setVerifyVC(this);
    next->setVerifyCode(smsCaptchaField()->text());
    next->setAccount(account_);
    next->setType(1);
    next->setStep(QStringLiteral("step=3"));
    next->setPageID(kFindPasswordPageId);
    if (navigationController())
        navigationController()->pushViewController(next, true);
    else
        next->deleteLater();
}

void PXFindPasswordVerifyVC::showOtherWayVC()
{
    // Uses a separate service so this answer reaches doRequestAccountInfo and not
    // verifyDataDidLoad. Step 0 and way "showOtherAcount" ask for the account's contacts, not for
    // a code.
    PXLoadingView::showFromView(view());
    // The typed captcha text goes with it, as with every other step.
    service(accountInfoService_, &PXFindPasswordVerifyVC::doRequestAccountInfo)
        ->findPassWordWithAccount(account_, QStringLiteral("showOtherAcount"), otherWayType_, orderIndex_, 0,
                                  QString(), QString(), captcha()->captchaKey(), captcha()->text());
}

void PXFindPasswordVerifyVC::doRequestAccountInfo(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    if (!model || model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(),
                                      PXAccountForm::kToastSeconds);
        return;
    }
    auto *other = new PXFindByOtherWayVC();
    // The whole answer is handed over; the other-way screen builds its groups from it and writes
    // the choice back through the screen given by setVerifyVC.
    other->setAccoutInfo(model->dictOriginalData());
    other->setVerifyVC(this);
    if (navigationController())
        navigationController()->pushViewController(other, true);
    else
        other->deleteLater();
}

void PXFindPasswordVerifyVC::back()
{
    hideKeyboard();
    // Cancel does nothing; only confirming pops the screen.
    PXAlertView::callAlert(QString(), QStringLiteral("您确定要放弃找回密码吗？"), this, QStringLiteral("取消"), [] {},
                           QStringLiteral("确定"), [this] {
                               if (navigationController())
                                   navigationController()->popViewController(true);
                           });
}
