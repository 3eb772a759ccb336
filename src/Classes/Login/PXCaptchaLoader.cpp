#include "Classes/Login/PXCaptchaLoader.h"

#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/PXSpinningReloadButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

#include <QPointer>
#include <QUrl>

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
