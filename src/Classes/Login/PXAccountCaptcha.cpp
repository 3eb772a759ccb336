#include "Classes/Login/PXAccountCaptcha.h"

#include "Classes/Login/PXAccountForm.h"
#include "Classes/Login/PXCaptchaLoader.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXUserService/PXCaptcha.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/PXSpinningReloadButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"


namespace {

constexpr double kAccountCaptchaFieldX = 8;
constexpr double kAccountCaptchaPictureGap = 10;
constexpr double kAccountCaptchaPictureWidth = 90;
const QSizeF kAccountCaptchaReloadSize(40, 30);
constexpr double kAccountCaptchaRowHeight = 45;

}  // namespace

PXAccountCaptcha::PXAccountCaptcha(UIViewController *owner, double fieldWidth, const QString &placeholder,
                                   UITextFieldDelegate *delegate, std::function<void()> changed, int errorToastType)
    : QObject(owner), owner_(owner), errorToastType_(errorToastType)
{
    const double h = kAccountCaptchaRowHeight;
    row_ = PXAccountForm::box(QRectF(0, 0, PXAccountForm::kFirstRow.width(), h));
    row_->setClipsToBounds(true);
    row_->setHidden(true);
    field_ = PXAccountForm::field(QRectF(kAccountCaptchaFieldX, 0, fieldWidth, h), placeholder, delegate, owner,
                                  std::move(changed));
    field_->setReturnKeyType(UIReturnKeyType::Join);
    row_->addSubview(field_);
    const double pictureX = kAccountCaptchaFieldX + fieldWidth + kAccountCaptchaPictureGap;
    imageView_ = new UIImageView(QRectF(pictureX, 5, kAccountCaptchaPictureWidth, h - 10));
    imageView_->layer()->setBorderWidth(1);
    imageView_->layer()->setBorderColor(PXAccountForm::kCaptchaBorder);
    row_->addSubview(imageView_);
    const QSizeF reload = kAccountCaptchaReloadSize;
    reloadButton_ = new PXSpinningReloadButton(
        QRectF(QPointF(pictureX + kAccountCaptchaPictureWidth, (h - reload.height()) / 2), reload), 1);
    reloadButton_->setShowsTouchWhenHighlighted(true);
    reloadButton_->addTarget(this, [this](UIControl *, UIEvent *) {
        // One captcha on its way is enough: a tap meanwhile sends nothing.
        if (!reloadButton_->isSpinning())
            getCaptcha();
    }, UIControlEventTouchUpInside);
    row_->addSubview(reloadButton_);
    loader_ = new PXCaptchaLoader(this);
}

PXAccountCaptcha::~PXAccountCaptcha()
{
    if (service_)
        service_->releaseService();
}

QString PXAccountCaptcha::text() const
{
    return field_->text();
}

void PXAccountCaptcha::place(const QRectF &frame, bool shown)
{
    row_->setFrame(QRectF(frame.x(), frame.y(), frame.width(), shown ? frame.height() : 0));
    row_->setHidden(!shown);
}

void PXAccountCaptcha::getCaptcha()
{
    if (!service_)
        service_ = std::make_shared<PXUserService>(this, &PXAccountCaptcha::captchaDataDidLoad);
    service_->signupGet_captcha();
    reloadButton_->startSpinning();
}

void PXAccountCaptcha::captchaDataDidLoad(const PXModelPtr &model)
{
    reloadButton_->stopSpinning();
    if (!model || model->hasError()) {
        if (owner_)
            PXPadToast::showToastFromView(owner_->view(), errorToastType_, model ? model->errorMsg() : QString(),
                                          PXAccountForm::kToastSeconds);
        return;
    }
    const auto captcha = std::dynamic_pointer_cast<PXCaptcha>(model);
    if (!captcha)
        return;
    captchaUrl_ = captcha->captcha_url();
    captchaKey_ = captcha->captcha_key();
    captchaRefreshPressed();
}

void PXAccountCaptcha::captchaRefreshPressed()
{
    if (captchaUrl_.isEmpty()) {
        getCaptcha();
        return;
    }
    loader_->loadInto(captchaUrl_, imageView_, reloadButton_);
}
