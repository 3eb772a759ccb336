/*
 * Builds the password-setting step of the security panel and sends the new password with whatever
 * proof was set on the screen. viewDidLoad lays out a top bar, a two-step header and a white panel
 * holding the field, the strength meter and the show-password button. Each edit refreshes the
 * meter. The bar's confirm button checks the length, then picks a request from wordType_ and the
 * stored mobile, e-mail, code or payment password. Each kind of request has its own lazily created
 * service, and its answer closes the loading view and then raises the success alert or an error
 * toast. The setters must run before the view loads, because the titles read wordType_ there and
 * the requests read the proof fields later.
 */
#include "Classes/MyPelora/MySelfPelo/Security/PXPasswordViewController.h"

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/MyPelora/MySelfPelo/Security/SecurityStyle.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"

namespace {


// Layout in points: the content scroll starts at 50, just under the 49-high bar, and its first 128
// points are the step header.
constexpr double kPasswordContentTop = 50;
constexpr double kPasswordHeaderHeight = 128;
constexpr double kPasswordSide = 35;
const QRectF kPasswordBoxFrame(kPasswordSide, 56, 442, 50);
const QRectF kPasswordFieldFrame(10, 10, 422, 30);
const QPointF kPasswordMeterOrigin(kPasswordSide, 126);
const QSizeF kPasswordMeterSize(55, 13);
constexpr double kPasswordShowGap = 30;   // from the strength label's bottom
// The show-password button lies under the meter: 126 + 13 + 30 puts it at y 169, inside the
// 231-high panel.
const QRectF kPasswordShowFrame(kPasswordSide, kPasswordMeterOrigin.y() + kPasswordMeterSize.height() + kPasswordShowGap,
                                160, 35);
constexpr double kPasswordPanelHeight = 231;
// The notice text sits under both success titles, for payment and for login passwords.
const QString kPasswordSuccessText = QStringLiteral("为了您的账户安全，当您使用礼品卡、余额时需要使用支付密码。");
const QColor kPasswordLine(220, 220, 220);
// Only resetPasswordResult uses this, for its extra toast on the key window; every other toast
// here uses SecurityStyle::kToastSeconds.
constexpr double kPasswordKeyWindowToastSeconds = 2;

} // namespace

PXPasswordViewController::PXPasswordViewController(QObject *parent) : UIViewController(parent) {}

PXPasswordViewController::~PXPasswordViewController()
{
    // The views may already be gone with the panel: only the services are let go here.
    SecurityStyle::releaseServices({setPaymentService_, resetPasswordService_});
}

// Uses the shared rule, so this screen and the other password screens rate a text the same way; an
// empty or non-ASCII text gets no word.
std::optional<QString> PXPasswordViewController::getPasswordStrengthText(const QString &text)
{
    return SecurityStyle::passwordStrengthText(text);
}

void PXPasswordViewController::viewDidLoad()
{
    // Laid out for the panel: half the root screen wide, its full height.
    view()->setFrame(SecurityStyle::panelFrame());
    view()->setBackgroundColor(SecurityStyle::kPanelBackground);
    // The bar title follows wordType_, so the type must be set before the view loads; the bar's
    // trailing action, placed at x 422, is the confirm button.
    const SecurityStyle::TopBar bar = SecurityStyle::addTopBar(view(), QStringLiteral("btn_back.png"), QRectF(20, 15, 19, 19),
                                 wordType_ == PaymentPassword ? QStringLiteral("设置支付密码") : QStringLiteral("设置登录密码"),
                                 QRectF(191, 0, 150, 49), QStringLiteral("确认"), 422);
    titleLabel_ = bar.title;
    bar.leading->addTarget(this, [this](UIControl *, UIEvent *) { closePress(); }, UIControlEventTouchUpInside);
    confirmButton_ = bar.action;
    confirmButton_->addTarget(this, [this](UIControl *, UIEvent *) { checkButtonPressed(); }, UIControlEventTouchUpInside);

    // This controller is the scroll delegate, so dragging the content ends editing.
    scrollView_ = SecurityStyle::addContentScroll(view(), kPasswordContentTop, this);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBackgroundColor(SecurityStyle::kPanelBackground);
    buildStepHeader(scrollView_);

    const double width = scrollView_->bounds().width();
    // The white panel starts where the 128-high step header ends.
    auto *panel = new UIView(QRectF(0, kPasswordHeaderHeight, width, kPasswordPanelHeight));
    panel->setBackgroundColor(Qt::white);
    scrollView_->addSubview(panel);
    SecurityStyle::addLabel(panel, QRectF(kPasswordSide, 16, 200, 20),
             wordType_ == PaymentPassword ? QStringLiteral("支付密码：") : QStringLiteral("登录密码："), 18, SecurityStyle::kCaptionText);
    passwordBox_ = SecurityStyle::addBox(panel, kPasswordBoxFrame, SecurityStyle::kBoxBorder);
    passwordField_ = SecurityStyle::addField(passwordBox_, kPasswordFieldFrame, QStringLiteral("请输入6~20英文字母、数字或符号组成"));
    passwordField_->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    // The password starts out visible; checkPress switches this on and off.
    passwordField_->setSecureTextEntry(false);
    passwordField_->setDelegate(this);
    // Every edit, including a clear, recolours the strength meter.
    passwordField_->addTarget(this, [this](UIControl *, UIEvent *) { textFieldChange(); }, UIControlEventEditingChanged);
    strengthLabel_ = SecurityStyle::addStrengthMeter(panel, kPasswordMeterOrigin, kPasswordMeterSize);
    showButton_ = SecurityStyle::addShowPasswordButton(panel, kPasswordShowFrame, QStringLiteral("security_checkbtn.png"));
    showButton_->addTarget(this, [this](UIControl *, UIEvent *) { checkPress(); }, UIControlEventTouchUpInside);
    // A one-point separator on the panel's last row, at y 230.
    panelLine_ = new UIView(QRectF(0, kPasswordPanelHeight - 1, width, 1));
    panelLine_->setBackgroundColor(kPasswordLine);
    panel->addSubview(panelLine_);
    // The content is exactly as tall as the panel's bottom, 128 + 231 = 359, so it scrolls only
    // when the view is shorter than that.
    scrollView_->setContentSize(QSizeF(width, panel->frame().bottom()));
}

void PXPasswordViewController::buildStepHeader(UIView *content)
{
    auto *header = new UIView(QRectF(0, 0, content->bounds().width(), kPasswordHeaderHeight));
    header->setBackgroundColor(SecurityStyle::kPanelBackground);
    content->addSubview(header);
    // The line is added before the circles, so they cover its ends: the circles' centres sit at x
    // 115 and 400 and y 50, and the line runs from 115 to 395 at y 49.5.
    auto *line = new UIView(QRectF(115, 49.5, 280, 1));
    line->setBackgroundColor(SecurityStyle::kRed);
    header->addSubview(line);
    SecurityStyle::addStepCircle(header, 100, QStringLiteral("1"), SecurityStyle::kStepGrey);
    SecurityStyle::addCentredLabel(header, QRectF(65, 72, 100, 20), QStringLiteral("身份验证"), 16, SecurityStyle::kCaptionText);
    // Step 2 is red to mark this screen as the current step; step 1 is grey as already done.
    SecurityStyle::addStepCircle(header, 385, QStringLiteral("2"), SecurityStyle::kRed);
    SecurityStyle::addCentredLabel(header, QRectF(350, 72, 100, 20), QStringLiteral("设置密码"), 16, SecurityStyle::kRed);
    auto *bottom = new UIView(QRectF(0, kPasswordHeaderHeight - 1, header->bounds().width(), 1));
    bottom->setBackgroundColor(kPasswordLine);
    header->addSubview(bottom);
}

// ---- typing ----

void PXPasswordViewController::textFieldChange()
{
    // Re-spans the panel's bottom line across the scroll view's current width, then rates the
    // whole text on the meter.
    QRectF line = panelLine_->frame();
    line.setLeft(0);
    line.setWidth(scrollView_->bounds().width());
    panelLine_->setFrame(line);
    SecurityStyle::applyStrength(strengthLabel_, passwordField_->text());
}

void PXPasswordViewController::textFieldDidBeginEditing(UITextField *)
{
    // Clears the red border that a failed confirm may have left on the box.
    passwordBox_->layer()->setBorderColor(SecurityStyle::kBoxBorder);
}

bool PXPasswordViewController::textFieldShouldChangeCharactersInRange(UITextField *textField, NSRange range,
                                                                      const QString &replacement)
{
    // Refuses any replacement containing a space, with a warning toast, and any edit that would
    // take the text past the maximum length or that has a negative location.
    return SecurityStyle::vetPasswordEdit(view(), textField->text(), range.location, range.length, replacement);
}

bool PXPasswordViewController::textFieldShouldReturn(UITextField *textField)
{
    textField->resignFirstResponder();
    return true;
}

// Starting a drag hides the keyboard.
void PXPasswordViewController::scrollViewWillBeginDragging(UIScrollView *)
{
    passwordField_->resignFirstResponder();
}

void PXPasswordViewController::checkPress()
{
    passwordField_->resignFirstResponder();
    // Each tap flips secure entry. security_checkbtn.png goes with visible text, as at load, and
    // security_onbtn.png goes with hidden text.
    const bool nowClear = passwordField_->isSecureTextEntry();
    passwordField_->setSecureTextEntry(!nowClear);
    showButton_->setImage(UIImage::imageNamed(nowClear ? QStringLiteral("security_checkbtn.png")
                                                       : QStringLiteral("security_onbtn.png")));
}

// ---- sending ----

void PXPasswordViewController::checkButtonPressed()
{
    passwordField_->resignFirstResponder();
    const QString password = passwordField_->text();
    // Length is counted in characters. The empty case gets its own message, and any other length
    // outside the bounds gets the length message; both turn the box border red.
    if (password.isEmpty() || password.size() < SecurityStyle::kPasswordMinLength || password.size() > SecurityStyle::kPasswordMaxLength) {
        passwordBox_->layer()->setBorderColor(SecurityStyle::kRed);
        PXPadToast::showToastFromView(view(), PXToastTypeWarning,
                                      password.isEmpty() ? QStringLiteral("请设置支付密码")
                                                         : QStringLiteral("密码长度6-20个字符，请重新输入"),
                                      SecurityStyle::kToastSeconds);
        return;
    }
    // For a payment password, a non-null verifyMobile_ selects the mobile request; otherwise the
    // e-mail request is sent. Both carry the verification code.
    if (wordType_ == PaymentPassword) {
        if (!setPaymentService_)
            setPaymentService_ = std::make_shared<PXUserService>(this, &PXPasswordViewController::setPaymentPasswordResult);
        if (!verifyMobile_.isNull())
            setPaymentService_->setPaymentPasswordByMobile(password, verifyMobile_, verifyCode_);
        else
            setPaymentService_->setPaymentPasswordByEmail(password, verifyEmail_, verifyCode_);
    } else {
        // The reset service is created once and reused for later presses.
        if (!resetPasswordService_)
            resetPasswordService_ = std::make_shared<PXUserService>(this, &PXPasswordViewController::resetPasswordResult);
        // For a login password, an e-mail is tried first, then a mobile. With neither, the payment
        // password serves as the proof.
        if (!verifyEmail_.isEmpty())
            resetPasswordService_->resetPasswordByEmail(password, verifyEmail_, verifyCode_);
        else if (!verifyMobile_.isEmpty())
            resetPasswordService_->resetPasswordByVMobile(password, verifyMobile_, verifyCode_);
        else
            resetPasswordService_->resetPasswordByPaymentPassword(password, paymentPassword_);
    }
    // The loading view goes up after the request is issued; each result handler closes it before
    // anything else.
    PXLoadingView::showFromView(view());
}

void PXPasswordViewController::showSuccess(const QString &title)
{
    // The alert's single button closes the whole slide layer, not just this step.
    PXAlertView::callAlert(title, kPasswordSuccessText, this, QStringLiteral("确定"), [this] { CheckSurePressed(); });
}

void PXPasswordViewController::setPaymentPasswordResult(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    // A null model counts as a failure and shows an empty message.
    if (model && !model->hasError()) {
        showSuccess(QStringLiteral("恭喜，设置支付密码成功！"));
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(), SecurityStyle::kToastSeconds);
}

void PXPasswordViewController::resetPasswordResult(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    if (model && !model->hasError()) {
        showSuccess(QStringLiteral("恭喜，设置登录密码成功！"));
        return;
    }
    const QString message = model ? model->errorMsg() : QString();
    // A failure shows the same message twice: on the key window for 2 seconds, and on this view.
    PXPadToast::showToast(PXToastTypeFail, message, kPasswordKeyWindowToastSeconds);
    PXPadToast::showToastFromView(view(), PXToastTypeFail, message, SecurityStyle::kToastSeconds);
}

void PXPasswordViewController::closePress()
{
    passwordField_->resignFirstResponder();
    // Back pops this step off the panel's stack. Without a navigation controller it only ends
    // editing.
    if (UINavigationController *nav = navigationController())
        nav->popViewController(true);
}

void PXPasswordViewController::CheckSurePressed()
{
    // Closes the entire slide layer, so every step of the panel goes at once.
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}
