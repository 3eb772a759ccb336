/*
 * Holds the layout and wait logic shared by the code screens. Subclasses call buildCodeViews once,
 * and it creates every view, sets the layout for a hidden captcha row and starts the first wait.
 * The countdown reports through two callbacks. onTick rewrites only the disabled button title.
 * onFinished re-enables the button and replaces its title with restartTitle. Layout depends on one
 * flag, isPicVcodeShow_, which showCaptchaRow sets and configView reads. The appearance hooks
 * pause and resume the countdown, and the destructor removes the notification observer added
 * during the build.
 */
#include "Classes/Login/PXAccountCodeVC.h"

#include "Classes/Login/PXAccountCaptcha.h"
#include "Classes/Login/PXAccountForm.h"
#include "Classes/Login/PXCodeCountdown.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

namespace {

// The prompt starts at the first row's y of 57, so the code box moves down to 57 + 15 + 10 = 82.
const QRectF kCodePromptFrame(12, 57, 360, 15);
constexpr double kCodeFieldX = 8;
constexpr double kCodeFieldInset = 130;      // the field leaves this much of the box to the button
constexpr double kCodeButtonWidth = 115;
constexpr double kCodeButtonInset = 5;
constexpr double kCodeCaptchaFieldWidth = 210;
const QColor kCodeWaitTitle(248, 225, 211);
const QColor kCodeWaitBackground(204, 56, 48);  // the theme red under black at 20 %
const QString kCodeWaitFormat = QStringLiteral("剩余%1秒");

}  // namespace

PXAccountCodeVC::PXAccountCodeVC(QObject *parent) : UIViewController(parent)
{
    setEdgesForExtendedLayout(UIRectEdgeTop);
}

PXAccountCodeVC::~PXAccountCodeVC()
{
    // Removes the "hide_keyboard" handler added in buildCodeViews, because that handler captures
    // this.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
}

void PXAccountCodeVC::buildCodeViews(const QString &title, const QString &restartTitle)
{
    // back() is pure virtual and is called from inside the lambda when the button is tapped, so
    // the subclass's version runs.
    PXAccountForm::setNavigation(this, title, [this] { back(); });
    view()->setBackgroundColor(Qt::white);

    promptLabel_ = new UILabel(kCodePromptFrame);
    promptLabel_->setFont(UIFont::systemFontOfSize(15));
    promptLabel_->setTextColor(Qt::gray);
    promptLabel_->setBackgroundColor(Qt::transparent);
    view()->addSubview(promptLabel_);

    const QRectF first = PXAccountForm::kFirstRow;
    smsCaptchaView_ = PXAccountForm::box(
        QRectF(first.x(), kCodePromptFrame.bottom() + PXAccountForm::kRowGap, first.width(), first.height()));
    view()->addSubview(smsCaptchaView_);
    const QRectF box = smsCaptchaView_->frame();
    // The box spans x 12 to 372. The field runs from 8 to 238 in box coordinates, which is 360 -
    // 130 = 230 wide.
    smsCaptchaField_ = PXAccountForm::field(QRectF(kCodeFieldX, 0, box.width() - kCodeFieldInset, box.height()),
                                            QStringLiteral("请输入验证码"), this, this, {});
    smsCaptchaField_->setKeyboardType(UIKeyboardType::NumberPad);
    smsCaptchaView_->addSubview(smsCaptchaField_);

    // Over the box's right end, not inside it: the box's half opacity does not reach the button.
    getVerifyCodeButton_ = PXAccountForm::redButton(
        QRectF(box.right() - kCodeButtonInset - kCodeButtonWidth, box.y() + kCodeButtonInset, kCodeButtonWidth,
               box.height() - 2 * kCodeButtonInset),
        QStringLiteral("获取验证码"), 12, 3, kCodeWaitTitle);
    // This darker red replaces the theme red that redButton set for the disabled state, so a
    // running wait looks different from an idle button.
    getVerifyCodeButton_->setBackgroundImage(UIImage::imageWithColor(kCodeWaitBackground), UIControlStateDisabled);
    // The button reads the full 60 seconds before the first tick arrives.
    getVerifyCodeButton_->setTitle(kCodeWaitFormat.arg(kWaitSeconds), UIControlStateDisabled);
    getVerifyCodeButton_->addTarget(this, [this](UIControl *, UIEvent *) { getVerifyCode(); },
                                    UIControlEventTouchUpInside);
    view()->addSubview(getVerifyCodeButton_);

    // The captcha row is a QObject child of this screen. No edit callback is passed, and failures
    // use the fail toast type.
    captcha_ = new PXAccountCaptcha(this, kCodeCaptchaFieldWidth, QStringLiteral("验证码"), this, {},
                                    PXToastTypeFail);
    view()->addSubview(captcha_->row());

    // The button is built with an empty frame because configView gives it its frame.
    nextButton_ = PXAccountForm::redButton(QRectF(), QStringLiteral("下一步"), 18, 3);
    nextButton_->addTarget(this, [this](UIControl *, UIEvent *) { registerNext(); }, UIControlEventTouchUpInside);
    view()->addSubview(nextButton_);

    NSNotificationCenter::defaultCenter()->addObserver(this, QStringLiteral("hide_keyboard"),
                                                       [this](const NSNotification &) { hideKeyboard(); });

    countdown_ = new PXCodeCountdown(kWaitSeconds, this);
    countdown_->onTick = [this](int left) {
        // Only the disabled title changes here, so the enabled title stays as it was while the
        // wait runs.
        getVerifyCodeButton_->setTitle(kCodeWaitFormat.arg(left), UIControlStateDisabled);
    };
    // restartTitle is captured by value because it outlives the call. The enabled title changes
    // only here, when a wait runs out.
    countdown_->onFinished = [this, restartTitle] {
        getVerifyCodeButton_->setEnabled(true);
        getVerifyCodeButton_->setTitle(restartTitle);
    };
    // Layout must come before the wait starts. With the flag still false, "下一步" lands at y 82 + 45
    // + 10 = 137.
    configView();
    startTimer();
}

void PXAccountCodeVC::setPrompt(const QString &contact)
{
    promptLabel_->setText(QStringLiteral("发送验证码到%1").arg(contact));
}

void PXAccountCodeVC::configView()
{
    const QRectF box = smsCaptchaView_->frame();
    // The captcha row goes 10 points under the code box, at y 137. When the row is shown, "下一步"
    // moves to 137 + 45 + 10 = 192.
    captcha_->place(QRectF(box.x(), box.bottom() + PXAccountForm::kRowGap, box.width(), box.height()),
                    isPicVcodeShow_);
    const double top = (isPicVcodeShow_ ? captcha_->row()->frame().bottom() : box.bottom()) + PXAccountForm::kRowGap;
    nextButton_->setFrame(QRectF(box.x(), top, box.width(), box.height()));
}

void PXAccountCodeVC::showCaptchaRow()
{
    // The guard makes the layout change only once. A new captcha is still fetched on every call.
    if (!isPicVcodeShow_) {
        isPicVcodeShow_ = true;
        configView();
    }
    getCaptcha();
}

void PXAccountCodeVC::startTimer()
{
    // Disabling the button first is what brings up the red disabled background and the "剩余" title.
    getVerifyCodeButton_->setEnabled(false);
    countdown_->start();
}

void PXAccountCodeVC::stopTimer()
{
    // This undoes startTimer: the button takes taps again and the countdown stops.
    getVerifyCodeButton_->setEnabled(true);
    countdown_->stop();
}

void PXAccountCodeVC::getCaptcha()
{
    captcha_->getCaptcha();
}

void PXAccountCodeVC::hideKeyboard()
{
    // endEditing skips null entries, so this works even if the captcha row has not been built yet.
    PXAccountForm::endEditing({smsCaptchaField_, captcha_ ? captcha_->field() : nullptr});
}

void PXAccountCodeVC::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // countdown_ stays null until buildCodeViews runs, and appearance calls can arrive before
    // that.
    if (countdown_)
        countdown_->resume();
}

void PXAccountCodeVC::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    if (countdown_)
        countdown_->pause();
}

void PXAccountCodeVC::touchesBegan(const UITouchSet &, UIEvent *)
{
    // A touch on any uncovered part of the screen ends editing in both fields.
    hideKeyboard();
}
