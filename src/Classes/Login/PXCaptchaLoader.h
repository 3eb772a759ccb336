#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class PXSpinningReloadButton;
class PXUserService;
class UIImageView;

// The image captcha of the sign-in and account screens, one per captcha row: it asks the mall for
// a captcha ("get_captcha" through its own user service), keeps the answer's key and picture
// address, and shows the picture in the row's picture view while the row's reload button spins.
// What a row does besides (a toast on failure, emptying its field on a new captcha) goes in
// onFailed and onCaptcha; which of getCaptcha() and captchaRefreshPressed() its reload button
// runs is the row's rule.
//
// Pictures: only http(s) addresses are fetched (a server text never names a local file). The
// bytes arrive through the shared HTTP client, are decoded on the global pool and handed back on
// the main thread, only for the newest load of this loader and only while it lives; a picture that cannot be fetched or decoded arrives as a null
// image and the picture view shows "NeedRefresh.png".
//
// A screen owns it (a child QObject; its views belong to the same screen). Main thread only; the
// service is released with it.
class PXCaptchaLoader : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const QImage &image)>;

    explicit PXCaptchaLoader(QObject *parent = nullptr);
    ~PXCaptchaLoader() override;

    // ---- the captcha ----

    // The views the captcha shows in (may stay unset for a loader that only loads pictures).
    void setViews(UIImageView *picture, PXSpinningReloadButton *reload);
    // A new captcha arrived (key and address kept); its picture is on its way.
    std::function<void()> onCaptcha;
    // The captcha request failed (the model may be null); the spinning has stopped.
    std::function<void(const PXModelPtr &model)> onFailed;

    QString captchaKey() const { return captchaKey_; }
    QString captchaUrl() const { return captchaUrl_; }
    // Sends "get_captcha" and spins the reload button.
    void getCaptcha();
    // Sends "get_captcha" without touching the button.
    void requestCaptcha();
    void captchaDataDidLoad(const PXModelPtr &model);
    // Shows the picture of the current captcha again (asks for a captcha when there is none).
    void captchaRefreshPressed();
    // Key and address are forgotten and a picture on its way is dropped.
    void forgetCaptcha();

    // ---- pictures ----

    // Starts a load; a load still under way is superseded (its picture is dropped).
    void load(const QString &url, Done done);
    // The part of a load after the bytes have arrived: decoded on the global pool, `done` on the
    // main thread if this is still the newest load. Also supersedes a load under way.
    void decode(const QByteArray &bytes, Done done);
    // The reload button spins while a web address loads, then `picture` shows the image
    // ("NeedRefresh.png" when there is none) and the spinning stops. Both views must outlive
    // this loader (they belong to its owner).
    void loadInto(const QString &url, UIImageView *picture, PXSpinningReloadButton *reload);
    // Drops the load under way, if any.
    void cancel() { ++generation_; }
    bool isLoading() const { return loading_; }

    static bool isWebAddress(const QString &url);

private:
    void decodeGeneration(quint64 generation, const QByteArray &bytes, Done done);

    quint64 generation_ = 0;
    bool loading_ = false;
    QPointer<UIImageView> picture_;
    QPointer<PXSpinningReloadButton> reload_;
    std::shared_ptr<PXUserService> service_;
    QString captchaKey_;
    QString captchaUrl_;
};
