#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIImage.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

struct PXHTTPRequest;
class PXSpinningReloadButton;
class PXUserService;
class UIImageView;
class UIView;

// The image captcha of the sign-in and account screens, one per captcha row: it asks the mall for
// a captcha ("get_captcha" through its own user service), keeps the answer's key and picture
// address, and shows the picture in the row's picture view while the row's reload button spins.
// What a row does besides (a toast on failure, emptying its field on a new captcha) goes in
// onFailed and onCaptcha; which of getCaptcha() and captchaRefreshPressed() its reload button
// runs is the row's rule.
//
// Pictures: only http(s) addresses are fetched (a server text never names a local file). They are
// fetched and decoded on the captchas' own network thread (its own network manager, no disk
// cache: a captcha is never shown twice), which also brings them to the pixels their view covers
// and into a drawable pixmap. The main thread handles neither the HTTP answer, the decoding nor a
// conversion: one queued call hands it the picture, which the view draws as it is (the picture
// view keeps no drawing cache, so only its own rectangle is painted again). Only the newest load
// of this loader is decoded and delivered, and only while the loader lives; a picture that cannot
// be fetched or decoded arrives as a null image and the picture view shows "NeedRefresh.png".
//
// A screen owns it (a child QObject; its views belong to the same screen). Main thread only; the
// service is released with it.
class PXCaptchaLoader : public QObject
{
    Q_OBJECT
public:
    // The picture as it is drawn: a pixmap, null when there is none.
    using Done = std::function<void(const UIImage &picture)>;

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

    // Starts a load; a load still under way is superseded (its picture is dropped). `done` runs
    // on the main thread, at once for an address that is not a web address. The picture comes
    // `pixels` big (as decoded when empty) with `scale` pixels to the point.
    void load(const QString &url, Done done, const QSize &pixels = QSize(), double scale = 1.0);
    // The reload button spins while a web address loads, then `picture` shows the image
    // ("NeedRefresh.png" when there is none) and the spinning stops. Both views must outlive
    // this loader (they belong to its owner).
    void loadInto(const QString &url, UIImageView *picture, PXSpinningReloadButton *reload);
    // Drops the load under way, if any.
    void cancel()
    {
        ++*newest_;
        loading_ = false;
    }
    bool isLoading() const { return loading_; }

    static bool isWebAddress(const QString &url);
    // Pixels per point where `view` is shown: its desktop window's scale and pixel ratio (1 while
    // it is on no window shown on the desktop).
    static double deviceScale(const UIView *view);

private:
    // Fetches and decodes on the network thread, then finishLoad on the main thread. A load
    // superseded meanwhile (`newest` moved on) is dropped where it stands.
    static void fetchOnItsThread(QPointer<PXCaptchaLoader> loader, std::shared_ptr<std::atomic<quint64>> newest,
                                 quint64 generation, const PXHTTPRequest &request, QSize pixels, double scale,
                                 Done done);
    // Main thread: the end of load number `generation` (dropped unless it is still the newest).
    void finishLoad(quint64 generation, const UIImage &picture, const Done &done);

    // The newest load's number, read by the network thread to drop a superseded picture early.
    std::shared_ptr<std::atomic<quint64>> newest_ = std::make_shared<std::atomic<quint64>>(0);
    bool loading_ = false;
    QPointer<UIImageView> picture_;
    QPointer<PXSpinningReloadButton> reload_;
    std::shared_ptr<PXUserService> service_;
    QString captchaKey_;
    QString captchaUrl_;
};
