#include "Classes/Login/PXCaptchaLoader.h"

#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "platform/foundation/PXDispatch.h"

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
        const QByteArray bytes = result.ok ? result.body : QByteArray();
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
    });
}
