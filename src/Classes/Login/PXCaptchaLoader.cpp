#include "Classes/Login/PXCaptchaLoader.h"

#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "PXEngine/OldService/PXUserService/PXCaptcha.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/PXSpinningReloadButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

#include <QUrl>

PXCaptchaLoader::PXCaptchaLoader(QObject *parent) : QObject(parent) {}

PXCaptchaLoader::~PXCaptchaLoader()
{
    if (service_)
        service_->releaseService();
}

// ---- the captcha ----

void PXCaptchaLoader::setViews(UIImageView *picture, PXSpinningReloadButton *reload)
{
    picture_ = picture;
    reload_ = reload;
}

void PXCaptchaLoader::getCaptcha()
{
    requestCaptcha();
    if (reload_)
        reload_->startSpinning();
}

void PXCaptchaLoader::requestCaptcha()
{
    if (!service_)
        service_ = std::make_shared<PXUserService>(this, &PXCaptchaLoader::captchaDataDidLoad);
    service_->signupGet_captcha();
}

void PXCaptchaLoader::captchaDataDidLoad(const PXModelPtr &model)
{
    if (reload_)
        reload_->stopSpinning();
    if (!model || model->hasError()) {
        if (onFailed)
            onFailed(model);
        return;
    }
    const auto captcha = std::dynamic_pointer_cast<PXCaptcha>(model);
    if (!captcha)
        return;
    captchaUrl_ = captcha->captcha_url();
    captchaKey_ = captcha->captcha_key();
    if (onCaptcha)
        onCaptcha();
    captchaRefreshPressed();
}

void PXCaptchaLoader::captchaRefreshPressed()
{
    if (captchaUrl_.isEmpty()) {
        getCaptcha();
        return;
    }
    if (picture_ && reload_)
        loadInto(captchaUrl_, picture_, reload_);
}

void PXCaptchaLoader::forgetCaptcha()
{
    captchaKey_ = QString();
    captchaUrl_ = QString();
    cancel();
}

// ---- pictures ----

bool PXCaptchaLoader::isWebAddress(const QString &url)
{
    const QString scheme = QUrl(url).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void PXCaptchaLoader::load(const QString &url, Done done)
{
    const quint64 generation = ++generation_;
    if (!isWebAddress(url)) {
        loading_ = false;
        if (done)
            done(QImage());
        return;
    }
    loading_ = true;
    QPointer<PXCaptchaLoader> self(this);
    PXHTTPClient *client = PXHTTPClient::sharedClient();
    client->start(client->getRequestWithPath(url), [self, generation, done](const PXHTTPClient::Result &result) {
        if (self && generation == self->generation_)
            self->decodeGeneration(generation, result.ok ? result.body : QByteArray(), done);
    });
}

void PXCaptchaLoader::loadInto(const QString &url, UIImageView *picture, PXSpinningReloadButton *reload)
{
    if (isWebAddress(url))
        reload->startSpinning();
    load(url, [picture, reload](const QImage &image) {
        picture->setImage(image.isNull() ? UIImage::imageNamed(QStringLiteral("NeedRefresh.png")) : UIImage(image));
        reload->stopSpinning();
    });
}

void PXCaptchaLoader::decode(const QByteArray &bytes, Done done)
{
    const quint64 generation = ++generation_;
    loading_ = true;
    decodeGeneration(generation, bytes, std::move(done));
}

void PXCaptchaLoader::decodeGeneration(quint64 generation, const QByteArray &bytes, Done done)
{
    QPointer<PXCaptchaLoader> self(this);
    dispatch_global_async([self, generation, done, bytes] {
        const QImage image = QImage::fromData(bytes);
        dispatch_main_async([self, generation, done, image] {
            if (!self || generation != self->generation_)
                return;
            self->loading_ = false;
            if (done)
                done(image);
        });
    });
}
