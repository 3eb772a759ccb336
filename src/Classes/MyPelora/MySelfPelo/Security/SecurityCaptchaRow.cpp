/*
 * Lays out the captcha row from left to right: field box, picture, reload button. It hands the
 * picture and the button to a child PXCaptchaLoader, which holds the captcha's key and address.
 * Most methods only forward to the loader, so the row holds no captcha state of its own.
 */
#include "Classes/MyPelora/MySelfPelo/Security/SecurityCaptchaRow.h"

#include "Classes/Login/PXCaptchaLoader.h"
#include "Classes/MyPelora/MySelfPelo/Security/SecurityStyle.h"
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
    // A keyboard with numbers and punctuation.
    field_->setKeyboardType(UIKeyboardType::NumbersAndPunctuation);
    // The picture starts at x 170, 10 right of the 160-wide field box, and takes the row's full
    // height.
    picture_ = new UIImageView(QRectF(kCaptchaRowFieldWidth + kCaptchaRowGap, 0, pictureWidth, height));
    picture_->layer()->setBorderWidth(1);
    picture_->layer()->setBorderColor(SecurityStyle::kBoxBorder);
    addSubview(picture_);
    // The reload button sits 5 right of the picture and is centred vertically: a 50-high row with
    // reloadHeight 30 puts it at y 10.
    reloadCaptchaBtn_ = new PXSpinningReloadButton(
        QRectF(picture_->frame().right() + 5, (height - reloadHeight) / 2, kCaptchaRowReloadWidth, reloadHeight), 1);
    reloadCaptchaBtn_->setShowsTouchWhenHighlighted(true);
    reloadCaptchaBtn_->addTarget(this, [this](UIControl *, UIEvent *) { captchaRefreshPressed(); },
                                 UIControlEventTouchUpInside);
    addSubview(reloadCaptchaBtn_);
    loader_ = new PXCaptchaLoader(this);
    // A failed request only stops the spinning; a new captcha leaves what the shopper typed.
    loader_->setViews(picture_, reloadCaptchaBtn_);
}

QString SecurityCaptchaRow::captchaKey() const
{
    return loader_->captchaKey();
}

QString SecurityCaptchaRow::captchaUrl() const
{
    return loader_->captchaUrl();
}

QString SecurityCaptchaRow::typedText() const
{
    const QString text = field_->text();
    // Empty text comes back as a null QString, so callers can test isNull to leave out the captcha
    // pieces.
    return text.isEmpty() ? QString() : text;
}

void SecurityCaptchaRow::clearCaptcha()
{
    loader_->forgetCaptcha();
}

void SecurityCaptchaRow::getCaptcha()
{
    loader_->requestCaptcha();
}

void SecurityCaptchaRow::captchaRefreshPressed()
{
    // Taps while the button spins are ignored.
    if (reloadCaptchaBtn_->isSpinning())
        return;
    if (loader_->captchaUrl().isEmpty())
        loader_->getCaptcha();
    else
        loader_->captchaRefreshPressed();
}

void SecurityCaptchaRow::setAlerted(bool alerted)
{
    // The border reflects only the flag passed in; the row never checks its own text.
    fieldBox_->layer()->setBorderColor(alerted ? SecurityStyle::kRed : SecurityStyle::kBoxBorder);
}
