/*
 * Reads and writes picture files in the caches folder synchronously. A URL's file is named by the
 * lowercase MD5 hex of its UTF-8 text plus ".png" or ".jpg". A local picture's path comes from
 * PXPaths::childPath. Loading decodes with the download centre's decoder.
 */
#include "PXDevLib/PXUILib/PXWebImage/URLCache.h"

#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"

#include "platform/foundation/PXDigest.h"
#include "platform/foundation/PXPaths.h"

#include <QFile>
#include <QFileInfo>

namespace {
bool isPngName(const QString &url)
{
    // Only ".png" and ".PNG" count as PNG. For example, "a/b.PNG" gives a ".png" file saved as
    // PNG, while "a/b.Png" gives a ".jpg" file.
    return url.endsWith(QLatin1String(".png")) || url.endsWith(QLatin1String(".PNG"));
}

UIImage loadImage(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return UIImage();
    const QImage image = PXWebImageDownloadCenter::decodeImageFile(path);
    return image.isNull() ? UIImage() : UIImage(image);
}

void saveImage(const UIImage &image, const QString &path, bool png)
{
    if (image.isNull() || path.isEmpty())
        return;
    PXPaths::cachesDirectory();
    // Quality -1 selects the default PNG compression, and 100 selects the highest JPEG quality.
    // The result of save is not checked.
    image.toImage().save(path, png ? "PNG" : "JPEG", png ? -1 : 100);
}
} // namespace

URLCache *URLCache::sharedCacher()
{
    static URLCache cacher;
    return &cacher;
}

QString URLCache::filePathForUrl(const QString &url)
{
    return PXPaths::cachesDirectory() + QLatin1Char('/') + PXDigest::md5Hex(url.toUtf8()).toLower() +
           (isPngName(url) ? QLatin1String(".png") : QLatin1String(".jpg"));
}

UIImage URLCache::cachedUrlImage(const QString &url) const
{
    // Only a null URL is refused. An empty URL still maps to a file name.
    if (url.isNull())
        return UIImage();
    return loadImage(filePathForUrl(url));
}

void URLCache::cacheUrlImage(const QString &url, const UIImage &image) const
{
    if (url.isNull() || image.isNull())
        return;
    saveImage(image, filePathForUrl(url), isPngName(url));
}

void URLCache::deleteCacheUrlImage(const QString &url) const
{
    if (url.isNull())
        return;
    QFile::remove(filePathForUrl(url));
}

void URLCache::cacheLocalImage(const QString &fileName, const UIImage &image) const
{
    saveImage(image, PXPaths::childPath(PXPaths::cachesDirectory(), fileName), false);
}

void URLCache::deleteCacheLocalImage(const QString &fileName) const
{
    const QString path = PXPaths::childPath(PXPaths::cachesDirectory(), fileName);
    // childPath gives an empty path for a name it refuses. Removal is skipped then, just as
    // loadImage and saveImage skip empty paths.
    if (!path.isEmpty())
        QFile::remove(path);
}

UIImage URLCache::cachedLocalImage(const QString &fileName) const
{
    return loadImage(PXPaths::childPath(PXPaths::cachesDirectory(), fileName));
}
