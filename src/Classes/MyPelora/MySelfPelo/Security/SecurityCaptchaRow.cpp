#include "Classes/MyPelora/MySelfPelo/Security/SecurityCaptchaRow.h"

#include "Classes/Login/PXCaptchaLoader.h"
#include "Classes/MyPelora/MySelfPelo/Security/SecurityStyle.h"
#include "PXEngine/OldService/PXUserService/PXCaptcha.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/PXSpinningReloadButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITextField.h"

namespace {

constexpr double kCaptchaRowFieldWidth = 160;
constexpr double kCaptchaRowGap = 10;
constexpr double kCaptchaRowReloadWidth = 40;

} // namespace

SecurityCaptchaRow::SecurityCaptchaRow(const QRectF &frame, double pictureWidth, double reloadHeight) : UIView(frame)
{
    const double height = frame.height();
    fieldBox_ = SecurityStyle::addBox(this, QRectF(0, 0, kCaptchaRowFieldWidth, height), SecurityStyle::kBoxBorder);
    field_ = SecurityStyle::addField(fieldBox_, QRectF(10, 0, kCaptchaRowFieldWidth - 20, height), QStringLiteral("请输入图形验证码"));
    field_->setKeyboardType(UIKeyboardType::NumbersAndPunctuation);
    picture_ = new UIImageView(QRectF(kCaptchaRowFieldWidth + kCaptchaRowGap, 0, pictureWidth, height));
    picture_->layer()->setBorderWidth(1);
    picture_->layer()->setBorderColor(SecurityStyle::kBoxBorder);
    addSubview(picture_);
    reloadCaptchaBtn_ = new PXSpinningReloadButton(
        QRectF(picture_->frame().right() + 5, (height - reloadHeight) / 2, kCaptchaRowReloadWidth, reloadHeight), 1);
    reloadCaptchaBtn_->setShowsTouchWhenHighlighted(true);
    reloadCaptchaBtn_->addTarget(this, [this](UIControl *, UIEvent *) { captchaRefreshPressed(); },
                                 UIControlEventTouchUpInside);
    addSubview(reloadCaptchaBtn_);
    loader_ = new PXCaptchaLoader(this);
}

SecurityCaptchaRow::~SecurityCaptchaRow()
{
    if (captchaService_)
        captchaService_->releaseService();
}

QString SecurityCaptchaRow::typedText() const
{
    const QString text = field_->text();
    return text.isEmpty() ? QString() : text;
}

void SecurityCaptchaRow::clearCaptcha()
{
    captchaKey_ = QString();
    captchaUrl_ = QString();
    loader_->cancel();
}

void SecurityCaptchaRow::getCaptcha()
{
    if (!captchaService_)
        captchaService_ = std::make_shared<PXUserService>(this, &SecurityCaptchaRow::captchaDataDidLoad);
    captchaService_->signupGet_captcha();
}

void SecurityCaptchaRow::captchaRefreshPressed()
{
    if (reloadCaptchaBtn_->isSpinning())
        return;
    reloadCaptchaBtn_->startSpinning();
    if (captchaUrl_.isEmpty())
        getCaptcha();
    else
        loadPicture();
}

void SecurityCaptchaRow::captchaDataDidLoad(const PXModelPtr &model)
{
    reloadCaptchaBtn_->stopSpinning();
    const auto captcha = std::dynamic_pointer_cast<PXCaptcha>(model);
    if (!captcha || captcha->hasError())
        return;
    captchaKey_ = captcha->captcha_key();
    captchaUrl_ = captcha->captcha_url();
    field_->setText(QString());
    loadPicture();
}

void SecurityCaptchaRow::loadPicture()
{
    loader_->loadInto(captchaUrl_, picture_, reloadCaptchaBtn_);
}

void SecurityCaptchaRow::setAlerted(bool alerted)
{
    fieldBox_->layer()->setBorderColor(alerted ? SecurityStyle::kRed : SecurityStyle::kBoxBorder);
}
