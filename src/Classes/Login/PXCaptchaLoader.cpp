#include "Classes/Login/PXCaptchaLoader.h"

#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"
#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "PXEngine/OldService/PXUserService/PXCaptcha.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/PXSpinningReloadButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

#include <QNetworkAccessManager>
#include <QThread>
#include <QUrl>

namespace {

// The captchas' network thread: its own network manager fetches a picture and the same thread
// decodes it. Made on first use; like the picture loader's thread it lives as long as the process.
class CaptchaFetchThread : public QObject
{
public:
    static CaptchaFetchThread *shared()
    {
        static CaptchaFetchThread *fetcher = new CaptchaFetchThread();
        return fetcher;
    }
    // Any thread: `fn` runs on the fetch thread.
    void post(std::function<void()> fn) { QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection); }
    // Fetch thread only.
    QNetworkAccessManager *network()
    {
        if (!network_) {
            network_ = new QNetworkAccessManager(this);
            network_->setCookieJar(nullptr);
        }
        return network_;
    }

private:
    CaptchaFetchThread()
    {
        auto *thread = new QThread();
        thread->setObjectName(QStringLiteral("PXCaptchaLoader"));
        moveToThread(thread);
        thread->start();
    }
    QNetworkAccessManager *network_ = nullptr;
};

}  // namespace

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
    const quint64 generation = ++*newest_;
    if (!isWebAddress(url)) {
        loading_ = false;
        if (done)
            done(QImage());
        return;
    }
    loading_ = true;
    fetchOnItsThread(QPointer<PXCaptchaLoader>(this), newest_, generation,
                     PXHTTPClient::sharedClient()->getRequestWithPath(url), std::move(done));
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

void PXCaptchaLoader::fetchOnItsThread(QPointer<PXCaptchaLoader> loader, std::shared_ptr<std::atomic<quint64>> newest,
                                       quint64 generation, const PXHTTPRequest &request, Done done)
{
    CaptchaFetchThread *fetcher = CaptchaFetchThread::shared();
    fetcher->post([=] {
        if (newest->load() != generation)
            return;
        PXHTTPClient::startOn(fetcher->network(), request, [=](const PXHTTPClient::Result &result) {
            if (newest->load() != generation)
                return;
            const QImage image = result.ok ? PXWebImageDownloadCenter::decodeImageData(result.body) : QImage();
            if (newest->load() != generation)
                return;
            dispatch_main_async([=] {
                if (loader)
                    loader->finishLoad(generation, image, done);
            });
        });
    });
}

void PXCaptchaLoader::finishLoad(quint64 generation, const QImage &image, const Done &done)
{
    if (generation != newest_->load())
        return;
    loading_ = false;
    if (done)
        done(image);
}
