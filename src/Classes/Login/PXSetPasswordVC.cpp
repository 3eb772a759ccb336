/*
 * Runs the last step of registration (type_ 0) and of password retrieval (any other type_).
 * viewDidLoad builds the password row, the show/hide eye button and the finish button.
 * doSetPassword checks the text with passwordProblem and sends it through setPassWordService_,
 * whose answer comes back to setPasswordDataDidLoad. After a successful registration, login starts
 * a second request through loginService_, which ends in loginDataDidLoad and finishSignIn. Both
 * services are created lazily on first use and released in the destructor, together with the
 * notification observer.
 */
#include "Classes/Login/PXSetPasswordVC.h"

#include "AppDelegate/AppDelegate.h"
#include "Classes/Login/PXAccountForm.h"
#include "Classes/Login/PXFindPasswordVC.h"
#include "Classes/Login/PXFindPasswordVerifyVC.h"
#include "Classes/Login/PXLoginVC.h"
#include "Classes/Login/PXRegisterVC.h"
#include "Classes/Login/PXUserInfo.h"
#include "Common/PushNotification/PXPushNotification.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/Common/CHKeyChain.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"

namespace {

const QRectF kSetPasswordField(20, 57, 310, 45);
const QSizeF kSetPasswordEye(45, 45);
constexpr double kSetPasswordEyeInset = 5;
constexpr int kSetPasswordMin = 6;
constexpr int kSetPasswordMax = 20;
// Shown when a sign-in after registration fails without a server message; in that case the screen
// stays where it is.
const QString kSetPasswordSignInFailed = QStringLiteral("登陆失败，请稍后尝试");

}  // namespace

PXSetPasswordVC::PXSetPasswordVC(QObject *parent) : UIViewController(parent)
{
    setEdgesForExtendedLayout(UIRectEdgeTop);
}

PXSetPasswordVC::~PXSetPasswordVC()
{
    // Drops the "hide_keyboard" observer added in viewDidLoad, whose block captures this and must
    // not outlive the screen.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
    // Either service may never have been created, because each is made only on its first request,
    // so each slot is checked before it is released.
    for (auto *slot : {&setPassWordService_, &loginService_}) {
        if (*slot)
            (*slot)->releaseService();
    }
}

// The checks run in a fixed order: " " gets the space warning rather than the empty one, "abc" (3
// units) gets the length warning, 20 units pass and 21 fail.
QString PXSetPasswordVC::passwordProblem(const QString &password)
{
    if (password.contains(QLatin1Char(' ')))
        return QStringLiteral("密码不能包含空格，请重新输入");
    if (password.isEmpty())
        return QStringLiteral("密码为空，请输入密码");
    if (password.size() < kSetPasswordMin || password.size() > kSetPasswordMax)
        return QStringLiteral("密码需要为6-20个英文字母或数字");
    return QString();
}

void PXSetPasswordVC::viewDidLoad()
{
    PXAccountForm::setNavigation(this, type_ != 0 ? QStringLiteral("设置新密码") : QStringLiteral("设置密码"),
                                 [this] { back(); });
    view()->setBackgroundColor(Qt::white);

    const QRectF box = PXAccountForm::kFirstRow;
    passwordView_ = PXAccountForm::box(box);
    view()->addSubview(passwordView_);
    // The width is box.width() - 50, which leaves room for the 45-wide eye button plus its 5-point
    // inset. The x comes from kSetPasswordField, while y and height come from the shared first
    // row.
    passwordField_ = PXAccountForm::field(
        QRectF(kSetPasswordField.x(), box.y(), box.width() - 50, box.height()), QStringLiteral("密码"), this, this, {});
    passwordField_->setSecureTextEntry(true);
    view()->addSubview(passwordField_);

    // The centre is set 5 + 22.5 points in from the row's right edge, so the eye button's right
    // side sits 5 points inside the box; it is centred vertically on the row.
    const QPointF eyeCentre(box.right() - kSetPasswordEyeInset - kSetPasswordEye.width() / 2, box.center().y());
    btnChangeSecurity_ = new UIButton(QRectF(QPointF(), kSetPasswordEye));
    btnChangeSecurity_->setCenter(eyeCentre);
    btnChangeSecurity_->setImage(UIImage::imageNamed(QStringLiteral("password_secure_yes")));
    btnChangeSecurity_->addTarget(this, [this](UIControl *, UIEvent *) { setPasswordSectrue(); },
                                  UIControlEventTouchUpInside);
    view()->addSubview(btnChangeSecurity_);

    // The finish button takes the row's width and height and sits one kRowGap below the field.
    btnFinish_ = PXAccountForm::redButton(
        QRectF(box.x(), passwordField_->frame().bottom() + PXAccountForm::kRowGap, box.width(), box.height()),
        QStringLiteral("完成"), 18, 6);
    btnFinish_->setTitleColor(PXAccountForm::kPressedTitle, UIControlStateHighlighted);
    btnFinish_->addTarget(this, [this](UIControl *, UIEvent *) { doSetPassword(); }, UIControlEventTouchUpInside);
    view()->addSubview(btnFinish_);

    NSNotificationCenter::defaultCenter()->addObserver(this, QStringLiteral("hide_keyboard"),
                                                       [this](const NSNotification &) { hideKeyboard(); });
}

void PXSetPasswordVC::hideKeyboard()
{
    PXAccountForm::endEditing({passwordField_});
}

void PXSetPasswordVC::touchesBegan(const UITouchSet &, UIEvent *)
{
    hideKeyboard();
}

void PXSetPasswordVC::setPasswordSectrue()
{
    // The field starts secure, with the "password_secure_yes" image. Each tap flips the field's
    // secure state and sets the image that matches it.
    const bool hide = !passwordField_->isSecureTextEntry();
    passwordField_->setSecureTextEntry(hide);
    btnChangeSecurity_->setImage(
        UIImage::imageNamed(hide ? QStringLiteral("password_secure_yes") : QStringLiteral("password_secure_no")));
}

void PXSetPasswordVC::doSetPassword()
{
    // The keyboard closes before validation, so it is dismissed even when a warning toast is
    // shown.
    hideKeyboard();
    const QString password = passwordField_->text();
    const QString problem = passwordProblem(password);
    if (!problem.isEmpty()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, problem, PXAccountForm::kToastSeconds);
        return;
    }
    // The service is created once and reused for later taps; its answers go to
    // setPasswordDataDidLoad.
    if (!setPassWordService_)
        setPassWordService_ = std::make_shared<PXUserService>(this, &PXSetPasswordVC::setPasswordDataDidLoad);
    // Every answer path in setPasswordDataDidLoad closes this loading view first.
    PXLoadingView::showFromView(view());
    if (type_ == 0) {
        setPassWordService_->signupWithPhone(account_, verifyCode_, password, 4, QString(), QString());
        return;
    }
    // verifyVC_ is a QPointer. If the code screen has already been destroyed, `from` is null and
    // the find way, other way type and order index are sent as null strings.
    const PXFindPasswordVerifyVC *from = verifyVC_;
    setPassWordService_->findPassWordWithAccount(account_, from ? from->findWay() : QString(),
                                                 from ? from->otherWayType() : QString(),
                                                 from ? from->orderIndex() : QString(), 4, verifyCode_, password,
                                                 QString(), QString());
}

void PXSetPasswordVC::setPasswordDataDidLoad(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    // A missing model counts as a failure; the toast then carries an empty message.
    if (!model || model->hasError()) {
        PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(),
                                      PXAccountForm::kToastSeconds);
        return;
    }
    // On a retrieval success, the notification is posted before the pop, and the pop returns to
    // the stack's root.
    if (type_ != 0) {
        NSNotificationCenter::defaultCenter()->postNotificationName(QStringLiteral("find_password_succed"));
        if (navigationController())
            navigationController()->popToRootViewController(true);
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeSuccess, QStringLiteral("注册成功"), PXAccountForm::kToastSeconds);
    // On a registration success, the toast is shown and then the new account is signed in with the
    // same account and the password still in the field.
    login();
}

void PXSetPasswordVC::login()
{
    if (!loginService_)
        loginService_ = std::make_shared<PXUserService>(this, &PXSetPasswordVC::loginDataDidLoad);
    // The password is read from the field again, so finishSignIn later stores the same text that
    // was sent here.
    loginService_->signInForUserEncodePwsAndPost(account_, passwordField_->text(), QString(), QString());
}

void PXSetPasswordVC::loginDataDidLoad(const PXModelPtr &model)
{
    // There are two failure cases. Without a server message, the screen shows a generic toast and
    // stays. With a message, it shows that message and pops to the root.
    if (!PXUserService::signedInRecord(model)) {
        const QString message = model && model->hasError() ? model->errorMsg() : QString();
        if (message.isEmpty()) {
            PXPadToast::showToastFromView(view(), PXToastTypeFail, kSetPasswordSignInFailed,
                                          PXAccountForm::kToastSeconds);
            return;
        }
        PXPadToast::showToastFromView(view(), PXToastTypeFail, message, PXAccountForm::kToastSeconds);
        if (navigationController())
            navigationController()->popToRootViewController(true);
        return;
    }
    finishSignIn(model);
}

void PXSetPasswordVC::finishSignIn(const PXModelPtr &model)
{
    // The old record is cleared before the new sign-in is stored, so no field from an earlier
    // account survives. The credentials are saved so they can be remembered, and the push token is
    // sent again for the new customer.
    PXUserInfo::sharedUserInfo()->clearUserInfo();
    PXLoginVC::storeSignedInState(model);
    CHKeyChain::save(kUserCredentialsItem, QVariantMap{{kUserCredentialsUsername, account_},
                                                       {kUserCredentialsPassword, passwordField_->text()}});
    if (AppDelegate *app = AppDelegate::sharedDelegate()) {
        if (PXPushNotification *push = app->getPushNotification())
            push->sendTokenToServer();
    }

    UINavigationController *nav = navigationController();
    const QList<UIViewController *> stack = nav ? nav->viewControllers() : QList<UIViewController *>();
    // The sign-in card is recognised by a PXLoginVC at the bottom of the navigation stack.
    if (auto *login = stack.isEmpty() ? nullptr : qobject_cast<PXLoginVC *>(stack.first())) {
        // In the sign-in card: the card closes and whoever asked for the sign-in hears of it.
        login->finishWithResult(true);
    } else if (nav) {
        // Opened by a link on a content stack: the registration screens leave, the screen that
        // opened them stays, and nobody else's blocks are asked.
        UIViewController *opener = nullptr;
        // The loop starts at index 1 because a PXRegisterVC at the bottom has no opener below it.
        // For example, with the stack [Home, Detail, PXRegisterVC, PXRegisterVerifyVC, this], the
        // opener is Detail. If no match is found, the stack pops to its root.
        for (int i = 1; i < stack.size() && !opener; ++i) {
            if (qobject_cast<PXRegisterVC *>(stack.at(i)))
                opener = stack.at(i - 1);
        }
        if (opener)
            nav->popToViewController(opener, true);
        else
            nav->popToRootViewController(true);
    }
    // The daily task's reward drops down over the app, which outlives this screen.
    PXLoginVC::announceDailyTask(model);
}

void PXSetPasswordVC::back()
{
    hideKeyboard();
    // The confirmation wording depends on type_, so a retrieval is not described as giving up a
    // registration.
    const QString message =
        type_ == 0 ? QStringLiteral("您确定要放弃注册吗？") : QStringLiteral("您确定要放弃找回密码吗？");
    PXAlertView::callAlert(QStringLiteral("提示"), message, this, QStringLiteral("确定"),
                           [this] {
                               UINavigationController *nav = navigationController();
                               if (!nav)
                                   return;
                               // Back to the flow's first screen, skipping the code step.
                               for (UIViewController *vc : nav->viewControllers()) {
                                   // The search runs from the bottom of the stack, so the first
                                   // registration or retrieval screen found is the one returned
                                   // to.
                                   if (qobject_cast<PXRegisterVC *>(vc) || qobject_cast<PXFindPasswordVC *>(vc)) {
                                       nav->popToViewController(vc, true);
                                       return;
                                   }
                               }
                               // If neither first screen is on the stack, only this screen is
                               // popped.
                               nav->popViewController(true);
                           },
                           QStringLiteral("取消"), [] {});
}
