#pragma once

#include "platform/uikit/UIView.h"

class PXCaptchaLoader;
class PXSpinningReloadButton;
class UIImageView;
class UITextField;

// The image-captcha row of the security screens: a bordered field, the picture and the spinning
// reload button. The captcha (the "get_captcha" request, its key and address, the picture fetched
// off the main thread, "NeedRefresh.png" when it cannot be shown) comes from its
// PXCaptchaLoader. A failed captcha request only stops the spinning; a new captcha leaves the
// field as the shopper typed it. The reload button asks for a new captcha when there is no
// address yet, ignores taps while it spins, and otherwise fetches the picture of the same
// address again.
//
// The screen decides when the row shows; the row's key and typed text go with the screen's
// requests. Main thread only; its service is released with the row.
class SecurityCaptchaRow : public UIView
{
    Q_OBJECT
public:
    // `height` is the row's height; the field box is 160 wide, the picture `pictureWidth`, the
    // reload button 40 wide right of it.
    SecurityCaptchaRow(const QRectF &frame, double pictureWidth, double reloadHeight);

    UIView *fieldBox() const { return fieldBox_; }
    UITextField *field() const { return field_; }
    UIImageView *picture() const { return picture_; }
    PXSpinningReloadButton *reloadCaptchaBtn() const { return reloadCaptchaBtn_; }
    QString captchaKey() const;
    QString captchaUrl() const;
    // The typed text, or null when nothing was typed (no captcha pieces are sent then).
    QString typedText() const;

    // A new code starts without captcha: key and address are forgotten.
    void clearCaptcha();
    // Asks for a new captcha (the button does not spin for it).
    void getCaptcha();
    void captchaRefreshPressed();
    // The field box's border: theme red for a missing captcha, grey otherwise.
    void setAlerted(bool alerted);

private:
    UIView *fieldBox_ = nullptr;
    UITextField *field_ = nullptr;
    UIImageView *picture_ = nullptr;
    PXSpinningReloadButton *reloadCaptchaBtn_ = nullptr;
    PXCaptchaLoader *loader_ = nullptr;   // child; the captcha and its picture
};
