#include "Classes/Login/PXCaptchaLoader.h"

#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"
#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "PXEngine/OldService/PXUserService/PXCaptcha.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/PXSpinningReloadButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

#include <QGraphicsView>
#include <QNetworkAccessManager>
#include <QThread>

#include <cmath>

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

// A fetched captcha as the fetch thread hands it over: the drawn pixmap, or (where the platform
// makes pixmaps on its GUI thread only) the decoded picture the main thread turns into one.
struct CaptchaHandOver {
    UIImage drawn;
    QImage decoded;
    UIImage picture() const { return drawn.isNull() && !decoded.isNull() ? UIImage(decoded) : drawn; }
};

// Whether this platform takes pixmaps made off its GUI thread; false after the first refusal.
std::atomic<bool> gCaptchaPixmapsOffMain{true};

// Fetch thread: the answer's picture decoded, brought to `pixels` (as decoded when empty) at
// `scale` pixels to the point, and made a pixmap.
CaptchaHandOver captchaDrawnPicture(const QByteArray &bytes, const QSize &pixels, double scale)
{
    QImage image = PXWebImageDownloadCenter::decodeImageData(bytes);
    if (image.isNull())
        return {};
    if (!pixels.isEmpty() && image.size() != pixels)
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(scale);
    if (!gCaptchaPixmapsOffMain.load())
        return {UIImage(), image};
    // Already in the raster engine's own formats: the pixmap takes the pixels as they are.
    QPixmap pixmap = QPixmap::fromImage(image, Qt::NoFormatConversion);
    if (pixmap.isNull()) {
        gCaptchaPixmapsOffMain = false;
        return {UIImage(), image};
    }
    return {UIImage(pixmap), QImage()};
}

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

// The scheme read as a URL reads it, without parsing the whole address on the main thread.
bool PXCaptchaLoader::isWebAddress(const QString &url)
{
    return url.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
           url.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

double PXCaptchaLoader::deviceScale(const UIView *view)
{
    const QGraphicsScene *scene = view ? view->scene() : nullptr;
    if (!scene || scene->views().isEmpty())
        return 1.0;
    const QGraphicsView *screen = scene->views().constFirst();
    const QTransform toDevice = view->deviceTransform(screen->viewportTransform());
    return std::hypot(toDevice.m11(), toDevice.m12()) * screen->devicePixelRatioF();
}

void PXCaptchaLoader::load(const QString &url, Done done, const QSize &pixels, double scale)
{
    const quint64 generation = ++*newest_;
    if (!isWebAddress(url)) {
        loading_ = false;
        if (done)
            done(UIImage());
        return;
    }
    loading_ = true;
    fetchOnItsThread(QPointer<PXCaptchaLoader>(this), newest_, generation,
                     PXHTTPClient::sharedClient()->getRequestWithPath(url), pixels, scale, std::move(done));
}

void PXCaptchaLoader::loadInto(const QString &url, UIImageView *picture, PXSpinningReloadButton *reload)
{
    if (isWebAddress(url))
        reload->startSpinning();
    // The picture comes at the pixels the view covers and is drawn as it is: a drawing cache
    // would only copy it once more for every new captcha.
    if (picture->cacheMode() != QGraphicsItem::NoCache)
        picture->setCacheMode(QGraphicsItem::NoCache);
    const double scale = deviceScale(picture);
    const QSizeF points = picture->bounds().size();
    const QSize pixels(qRound(points.width() * scale), qRound(points.height() * scale));
    load(url, [picture, reload](const UIImage &image) {
        picture->showImageNow(image.isNull() ? UIImage::imageNamed(QStringLiteral("NeedRefresh.png")) : image);
        reload->stopSpinning();
    }, pixels, scale);
}

void PXCaptchaLoader::fetchOnItsThread(QPointer<PXCaptchaLoader> loader, std::shared_ptr<std::atomic<quint64>> newest,
                                       quint64 generation, const PXHTTPRequest &request, QSize pixels, double scale,
                                       Done done)
{
    CaptchaFetchThread *fetcher = CaptchaFetchThread::shared();
    fetcher->post([=] {
        if (newest->load() != generation)
            return;
        PXHTTPClient::startOn(fetcher->network(), request, [=](const PXHTTPClient::Result &result) {
            if (newest->load() != generation)
                return;
            const CaptchaHandOver picture = result.ok ? captchaDrawnPicture(result.body, pixels, scale) : CaptchaHandOver();
            if (newest->load() != generation)
                return;
            dispatch_main_async([=] {
                if (loader)
                    loader->finishLoad(generation, picture.picture(), done);
            });
        });
    });
}

void PXCaptchaLoader::finishLoad(quint64 generation, const UIImage &picture, const Done &done)
{
    if (generation != newest_->load())
        return;
    loading_ = false;
    if (done)
        done(picture);
}
