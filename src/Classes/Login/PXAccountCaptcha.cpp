/*
 * Builds the captcha row and hands the picture and reload button to a PXCaptchaLoader, which does
 * the fetching. The constructor lays the row out from left to right, starting at the given field
 * width, and starts it hidden. The owning screen must then call place() to size and show it. The
 * getters only forward: the key and address come from the loader, and the typed text comes from
 * the field. A failed load reaches the owner only through the loader's onFailed callback set here.
 */
#include "Classes/Login/PXAccountCaptcha.h"

#include "Classes/Login/PXAccountForm.h"
#include "Classes/Login/PXCaptchaLoader.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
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
    // One row height for the box, the field and the centring of the picture and the button. It is
    // the same 45 points as PXAccountForm::kFirstRow.
    const double h = kAccountCaptchaRowHeight;
    row_ = PXAccountForm::box(QRectF(0, 0, PXAccountForm::kFirstRow.width(), h));
    row_->setClipsToBounds(true);
    // The row starts hidden, and only place(..., true) reveals it.
    row_->setHidden(true);
    field_ = PXAccountForm::field(QRectF(kAccountCaptchaFieldX, 0, fieldWidth, h), placeholder, delegate, owner,
                                  std::move(changed));
    field_->setReturnKeyType(UIReturnKeyType::Join);
    row_->addSubview(field_);
    // The width of the field sets where everything after it goes. With a field 210 wide, the
    // picture spans x 228 to 318 and the button spans 318 to 358, inside the 360-wide row.
    const double pictureX = kAccountCaptchaFieldX + fieldWidth + kAccountCaptchaPictureGap;
    // The picture is inset 5 points at the top and bottom, so it is 35 high in a 45-point row.
    imageView_ = new UIImageView(QRectF(pictureX, 5, kAccountCaptchaPictureWidth, h - 10));
    imageView_->layer()->setBorderWidth(1);
    imageView_->layer()->setBorderColor(PXAccountForm::kCaptchaBorder);
    row_->addSubview(imageView_);
    const QSizeF reload = kAccountCaptchaReloadSize;
    // The button is centred vertically: (45 - 30) / 2 = 7.5.
    reloadButton_ = new PXSpinningReloadButton(
        QRectF(QPointF(pictureX + kAccountCaptchaPictureWidth, (h - reload.height()) / 2), reload), 1);
    reloadButton_->setShowsTouchWhenHighlighted(true);
    reloadButton_->addTarget(this, [this](UIControl *, UIEvent *) { getCaptcha(); }, UIControlEventTouchUpInside);
    row_->addSubview(reloadButton_);
    loader_ = new PXCaptchaLoader(this);
    loader_->setViews(imageView_, reloadButton_);
    // owner_ is a QPointer, so a failure that arrives after the screen is gone shows nothing. A
    // null model gives a toast with empty text.
    loader_->onFailed = [this](const PXModelPtr &model) {
        if (owner_)
            PXPadToast::showToastFromView(owner_->view(), errorToastType_, model ? model->errorMsg() : QString(),
                                          PXAccountForm::kToastSeconds);
    };
}

PXAccountCaptcha::~PXAccountCaptcha() = default;

QString PXAccountCaptcha::captchaUrl() const
{
    return loader_->captchaUrl();
}

QString PXAccountCaptcha::captchaKey() const
{
    return loader_->captchaKey();
}

QString PXAccountCaptcha::text() const
{
    return field_->text();
}

void PXAccountCaptcha::place(const QRectF &frame, bool shown)
{
    // A hidden row keeps its x, y and width, so showing it later only restores the height.
    // clipsToBounds, set in the constructor, keeps the contents inside the zero-height frame.
    row_->setFrame(QRectF(frame.x(), frame.y(), frame.width(), shown ? frame.height() : 0));
    row_->setHidden(!shown);
}

void PXAccountCaptcha::getCaptcha()
{
    loader_->getCaptcha();
}
