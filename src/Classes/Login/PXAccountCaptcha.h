#pragma once

// The image-captcha row of the account screens: a box drawn at half opacity with what it holds,
// the captcha field, the picture 10 points right of it and the spinning reload button; the
// captcha itself (the "get_captcha" request, key, address, picture) comes from its
// PXCaptchaLoader. A failed request shows a toast over the owner; every tap on the reload button
// asks for a new captcha.
//
// The screen that owns it (its parent) shows the row when the server answers 111 or 46, lays it
// out with place(), and sends the key and the typed text with its next request. The picture is
// fetched only from http(s) addresses, fetched and decoded on the loader's network thread and
// shown on the main thread, and only while it is the newest one asked for; a picture that does
// not decode shows "NeedRefresh.png"; of captchas asked one after the other, the last answer's
// key and picture stay together.
//
// Main thread only. The service is released with the owner.

#include "PXEngine/Model/PXModel.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class PXCaptchaLoader;
class PXSpinningReloadButton;
class UIImageView;
class UITextField;
class UITextFieldDelegate;
class UIView;
class UIViewController;

class PXAccountCaptcha : public QObject
{
public:
    // `fieldWidth` and `placeholder` of the captcha field; `changed` runs on every edit of it;
    // failures show a toast of `errorToastType` on the owner's view.
    PXAccountCaptcha(UIViewController *owner, double fieldWidth, const QString &placeholder,
                     UITextFieldDelegate *delegate, std::function<void()> changed, int errorToastType);
    ~PXAccountCaptcha() override;

    UIView *row() const { return row_; }
    UITextField *field() const { return field_; }
    UIImageView *imageView() const { return imageView_; }
    PXSpinningReloadButton *reloadButton() const { return reloadButton_; }
    QString captchaUrl() const;
    QString captchaKey() const;
    // The typed text, as the requests send it.
    QString text() const;

    // Shown: the row takes `frame`; hidden: the same place with height 0.
    void place(const QRectF &frame, bool shown);
    // Asks the server for a new captcha and spins the reload button.
    void getCaptcha();

private:
    QPointer<UIViewController> owner_;
    UIView *row_ = nullptr;
    UITextField *field_ = nullptr;
    UIImageView *imageView_ = nullptr;
    PXSpinningReloadButton *reloadButton_ = nullptr;
    int errorToastType_;
    PXCaptchaLoader *loader_ = nullptr;  // child; the captcha and its picture
};
