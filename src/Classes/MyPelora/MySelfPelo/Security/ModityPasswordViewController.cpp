/*
 * Screen for changing the payment password inside the slide-in panel: the shopper types the old
 * and new password, watches a strength meter under the new one and may reveal both fields at once.
 * Layout, styling, edit vetting and strength rules all come from SecurityStyle; the screen only
 * wires them to its fields. The top bar's confirm button checks the fields locally, then sends
 * both passwords through the user service built in the constructor, whose answer arrives in
 * changePaymentPasswordResult. Success shows an alert whose button closes the panel; failure
 * leaves the screen open with a toast.
 */
#include "Classes/MyPelora/MySelfPelo/Security/ModityPasswordViewController.h"

#include "Classes/Main/PXSlideLayer.h"
#include "platform/uikit/UINavigationController.h"
#include "Classes/MyPelora/MySelfPelo/Security/SecurityStyle.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

namespace {


// Frames are in scroll-content coordinates below a 50-point top bar; each box sits 40 points under
// its caption (30 → 70, 140 → 180), and fields are inset 10 points inside their boxes.
constexpr double kModityContentTop = 50;
constexpr double kModitySide = 35;
const QRectF kModityOldCaption(kModitySide, 30, 300, 20);
const QRectF kModityOldBox(kModitySide, 70, 442, 50);
const QRectF kModityOldField(10, 10, 372, 30);
const QRectF kModityNewCaption(kModitySide, 140, 300, 20);
const QRectF kModityNewBox(kModitySide, 180, 442, 50);
const QRectF kModityNewField(10, 10, 422, 30);
const QPointF kModityMeterOrigin(kModitySide, 250);
const QSizeF kModityMeterSize(110, 20);
const QRectF kModityShowFrame(kModitySide, 300, 160, 35);
const QString kModitySuccessText = QStringLiteral("为了您的账户安全，当您使用礼品卡、余额时需要使用支付密码。");
constexpr double kModityKeyWindowToastSeconds = 2;

} // namespace

ModityPasswordViewController::ModityPasswordViewController(QObject *parent) : UIViewController(parent)
{
    // One service per screen, calling back into changePaymentPasswordResult; it lives as long as
    // the screen and is released in the destructor.
    service_ = std::make_shared<PXUserService>(this, &ModityPasswordViewController::changePaymentPasswordResult);
}

ModityPasswordViewController::~ModityPasswordViewController()
{
    // The views may already be gone with the panel: only the service is let go here.
    service_->releaseService();
}

// Returns whatever SecurityStyle decides, so an empty optional means that helper gave no text; no
// rule of its own is kept here.
std::optional<QString> ModityPasswordViewController::getPasswordStrengthText(const QString &text)
{
    return SecurityStyle::passwordStrengthText(text);
}

void ModityPasswordViewController::viewDidLoad()
{
    // Laid out for the panel: half the root screen wide, its full height.
    view()->setFrame(SecurityStyle::panelFrame());
    view()->setBackgroundColor(SecurityStyle::kPanelBackground);
    const SecurityStyle::TopBar bar = SecurityStyle::addTopBar(view(), QStringLiteral("btn_back.png"), QRectF(20, 15, 19, 19),
                                 QStringLiteral("修改支付密码"), QRectF(191, 0, 150, 49), QStringLiteral("确认"), 422);
    bar.leading->addTarget(this, [this](UIControl *, UIEvent *) { closePress(); }, UIControlEventTouchUpInside);
    confirmButton_ = bar.action;
    confirmButton_->addTarget(this, [this](UIControl *, UIEvent *) { checkButtonPressed(); }, UIControlEventTouchUpInside);

    scrollView_ = SecurityStyle::addContentScroll(view(), kModityContentTop, this);
    scrollView_->setBackgroundColor(Qt::white);

    SecurityStyle::addLabel(scrollView_, kModityOldCaption, QStringLiteral("请输入旧密码："), 18, SecurityStyle::kMutedText);
    oldField_ = SecurityStyle::addField(SecurityStyle::addBox(scrollView_, kModityOldBox, SecurityStyle::kBoxBorder), kModityOldField, QStringLiteral("旧密码"));
    SecurityStyle::addLabel(scrollView_, kModityNewCaption, QStringLiteral("请输入新密码："), 18, SecurityStyle::kMutedText);
    newField_ = SecurityStyle::addField(SecurityStyle::addBox(scrollView_, kModityNewBox, SecurityStyle::kBoxBorder), kModityNewField,
                         QStringLiteral("请输入6~20英文字母、数字或符号组成"));
    for (UITextField *field : {oldField_, newField_}) {
        field->setSecureTextEntry(true);
        field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
        field->setDelegate(this);
    }
    // Only the new field drives the strength meter; typing in the old field leaves the meter
    // unchanged.
    newField_->addTarget(this, [this](UIControl *, UIEvent *) { textFieldChange(); }, UIControlEventEditingChanged);
    strengthLabel_ = SecurityStyle::addStrengthMeter(scrollView_, kModityMeterOrigin, kModityMeterSize);
    showButton_ = SecurityStyle::addShowPasswordButton(scrollView_, kModityShowFrame, QStringLiteral("security_onbtn.png"));
    showButton_->addTarget(this, [this](UIControl *, UIEvent *) { checkPress(); }, UIControlEventTouchUpInside);
    // Content height ends 30 points under the show button: 300 + 35 + 30 = 365.
    scrollView_->setContentSize(QSizeF(scrollView_->bounds().width(), kModityShowFrame.bottom() + 30));
}

void ModityPasswordViewController::endEditing()
{
    // Each field is checked first, so this can run before viewDidLoad has made the fields.
    if (oldField_)
        oldField_->resignFirstResponder();
    if (newField_)
        newField_->resignFirstResponder();
}

void ModityPasswordViewController::textFieldChange()
{
    SecurityStyle::applyStrength(strengthLabel_, newField_->text());
}

bool ModityPasswordViewController::textFieldShouldChangeCharactersInRange(UITextField *textField, NSRange range,
                                                                          const QString &replacement)
{
    // Whether an edit is accepted is decided by SecurityStyle from the current text, the span
    // being replaced and the new characters; the view is passed along to it as well.
    return SecurityStyle::vetPasswordEdit(view(), textField->text(), range.location, range.length, replacement);
}

bool ModityPasswordViewController::textFieldShouldClear(UITextField *textField)
{
    textField->setText(QString());
    // The meter is recomputed from the now empty text so it does not keep showing the strength of
    // the cleared password.
    if (textField == newField_)
        textFieldChange();
    return true;
}

bool ModityPasswordViewController::textFieldShouldReturn(UITextField *textField)
{
    textField->resignFirstResponder();
    return true;
}

void ModityPasswordViewController::scrollViewWillBeginDragging(UIScrollView *)
{
    newField_->resignFirstResponder();
}

void ModityPasswordViewController::checkPress()
{
    endEditing();
    // The pair is toggled as one: if both are hidden, both are shown and the button takes the
    // check image; otherwise, both shown or mixed, both are hidden again with the on image.
    // Example: old hidden, new shown gives bothHidden false, so both become hidden.
    const bool bothHidden = oldField_->isSecureTextEntry() && newField_->isSecureTextEntry();
    oldField_->setSecureTextEntry(!bothHidden);
    newField_->setSecureTextEntry(!bothHidden);
    showButton_->setImage(UIImage::imageNamed(bothHidden ? QStringLiteral("security_checkbtn.png")
                                                         : QStringLiteral("security_onbtn.png")));
}

void ModityPasswordViewController::checkButtonPressed()
{
    endEditing();
    const QString oldPassword = oldField_->text();
    const QString newPassword = newField_->text();
    QString refusal;
    // Checks run in this order and only the first failure is reported: with both fields empty the
    // shopper sees only the old-password prompt. The length bounds come from SecurityStyle.
    if (oldPassword.isEmpty())
        refusal = QStringLiteral("请输入原支付密码");
    else if (newPassword.isEmpty())
        refusal = QStringLiteral("请设置新的支付密码");
    else if (newPassword.size() < SecurityStyle::kPasswordMinLength || newPassword.size() > SecurityStyle::kPasswordMaxLength)
        refusal = QStringLiteral("支付密码长度6-20个字符，请重新输入");
    if (!refusal.isEmpty()) {
        PXPadToast::showToastFromView(view(), PXToastTypeWarning, refusal, SecurityStyle::kToastSeconds);
        return;
    }
    // Nothing is sent while a refusal stands; the loading view stays up until the answer arrives
    // and closes it.
    service_->changePaymentPasswordWithOldPassword(oldPassword, newPassword);
    PXLoadingView::showFromView(view());
}

void ModityPasswordViewController::showSuccess(const QString &title)
{
    PXAlertView::callAlert(title, kModitySuccessText, this, QStringLiteral("确定"), [this] { surePress(); });
}

void ModityPasswordViewController::changePaymentPasswordResult(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    // A null model counts as a failure and is shown with an empty message.
    if (model && !model->hasError()) {
        showSuccess(QStringLiteral("恭喜！支付密码修改成功"));
        return;
    }
    const QString message = model ? model->errorMsg() : QString();
    // The failure text is shown twice: once for 2 seconds through the view-less toast call, once
    // on this panel's view for SecurityStyle's toast time.
    PXPadToast::showToast(PXToastTypeFail, message, kModityKeyWindowToastSeconds);
    PXPadToast::showToastFromView(view(), PXToastTypeFail, message, SecurityStyle::kToastSeconds);
}

// Kept as the screen has always had it; no request of this screen answers here.
void ModityPasswordViewController::setPaymentPasswordResult(const PXModelPtr &model)
{
    PXLoadingView::closeFromView(view());
    if (model && !model->hasError()) {
        showSuccess(QStringLiteral("恭喜，支付密码修改成功！"));
        return;
    }
    PXPadToast::showToastFromView(view(), PXToastTypeFail, model ? model->errorMsg() : QString(), SecurityStyle::kToastSeconds);
}

void ModityPasswordViewController::closePress()
{
    endEditing();
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

// Dismissing the success alert closes the whole panel, the same way the back button does.
void ModityPasswordViewController::surePress()
{
    endEditing();
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}
