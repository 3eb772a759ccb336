/*
 * Builds picture requests and registers each with the shared download centre, forwards cancels to
 * it, and maps a URL to its cache file in the caches folder, the name that other code looks up on
 * disk.
 */
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloader.h"

#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"

#include "platform/foundation/PXDigest.h"
#include "platform/foundation/PXPaths.h"

#include <QFileInfo>

PXWebImageDownloaderPtr PXWebImageDownloader::startWithImageUrl(const QString &url, const QString &belongsPage,
                                                                PXWebImageCompleteBlock complete,
                                                                std::function<QImage(const QImage &)> imageTransform,
                                                                UIImageShownSize shownSize)
{
    auto d = std::make_shared<PXWebImageDownloader>();
    d->imageUrl = url;
    // Only a null key is replaced; an empty but non-null key stays empty.
    d->belongsPage = belongsPage.isNull() ? QStringLiteral("checkPage") : belongsPage;
    d->completeBlock = std::move(complete);
    d->imageTransform = std::move(imageTransform);
    d->shownSize = std::move(shownSize);
    // The request is registered before it is returned, so the caller can cancel it at once.
    PXWebImageDownloadCenter::sharedCenter()->addDownloader(d);
    return d;
}

void PXWebImageDownloader::cancelDownloader(const PXWebImageDownloaderPtr &downloader)
{
    // A null request is ignored.
    if (downloader)
        PXWebImageDownloadCenter::sharedCenter()->cancelDownloader(downloader);
}

QString PXWebImageDownloader::imageFileNameWithUrl(const QString &url)
{
    const QString digest = PXDigest::md5Hex(url.toUtf8()).toLower();
    // The suffix test is case-sensitive: "x/a.PNG" or "x/a.png?v=2" gets ".jpg".
    return digest + (url.endsWith(QLatin1String(".png")) ? QLatin1String(".png") : QLatin1String(".jpg"));
}

QString PXWebImageDownloader::assembleImageFilePathWithUrl(const QString &url)
{
    // Asked for every picture a screen shows, so it only builds the path; the download centre
    // makes the folder before it writes.
    return PXPaths::cachesPath() + QLatin1Char('/') + imageFileNameWithUrl(url);
}

bool PXWebImageDownloader::imageFileExist() const
{
    // An empty URL counts as having no file.
    return !imageUrl.isEmpty() && QFileInfo::exists(assembleImageFilePathWithUrl(imageUrl));
}
