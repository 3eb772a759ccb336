#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIView.h"

#include <memory>

class PXCaptchaLoader;
class PXSpinningReloadButton;
class PXUserService;
class UIImageView;
class UITextField;

// The image-captcha row of the security screens: a bordered field, the picture and the spinning
// reload button. It asks the mall for a captcha ("get_captcha"), keeps its key and address, and
// shows the picture (fetched off the main thread, the newest wins; "NeedRefresh.png" when it
// cannot be shown). A failed captcha request only stops the spinning. The reload button asks for
// a new captcha when there is no address yet, ignores taps while it spins, and otherwise fetches
// the picture of the same address again.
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
    ~SecurityCaptchaRow() override;

    UIView *fieldBox() const { return fieldBox_; }
    UITextField *field() const { return field_; }
    UIImageView *picture() const { return picture_; }
    PXSpinningReloadButton *reloadCaptchaBtn() const { return reloadCaptchaBtn_; }
    QString captchaKey() const { return captchaKey_; }
    QString captchaUrl() const { return captchaUrl_; }
    // The typed text, or null when nothing was typed (no captcha pieces are sent then).
    QString typedText() const;

    // A new code starts without captcha: key and address are forgotten.
    void clearCaptcha();
    void getCaptcha();
    void captchaRefreshPressed();
    void captchaDataDidLoad(const PXModelPtr &model);
    // The field box's border: theme red for a missing captcha, grey otherwise.
    void setAlerted(bool alerted);

private:
    void loadPicture();

    UIView *fieldBox_ = nullptr;
    UITextField *field_ = nullptr;
    UIImageView *picture_ = nullptr;
    PXSpinningReloadButton *reloadCaptchaBtn_ = nullptr;
    PXCaptchaLoader *loader_ = nullptr;
    std::shared_ptr<PXUserService> captchaService_;
    QString captchaKey_;
    QString captchaUrl_;
};
