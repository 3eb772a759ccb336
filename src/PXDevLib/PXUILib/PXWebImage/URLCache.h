#pragma once

#include "platform/uikit/UIImage.h"

#include <QString>

// Synchronous access to the picture cache files (and plain named pictures in the caches
// folder), on the caller's thread. Its name rule differs from the download centre's in one
// point: a URL ending in ".PNG" is also a ".png" file here.
class URLCache
{
public:
    static URLCache *sharedCacher();

    // The picture stored for the URL, or a null image.
    UIImage cachedUrlImage(const QString &url) const;
    // Stores the picture as PNG (".png" name) or JPEG at full quality.
    void cacheUrlImage(const QString &url, const UIImage &image) const;
    void deleteCacheUrlImage(const QString &url) const;
    // Plain named pictures (JPEG at full quality). Names that could leave the caches folder are
    // refused.
    void cacheLocalImage(const QString &fileName, const UIImage &image) const;
    void deleteCacheLocalImage(const QString &fileName) const;
    UIImage cachedLocalImage(const QString &fileName) const;

    // The file the URL is kept in under this class's rule.
    static QString filePathForUrl(const QString &url);

private:
    URLCache() = default;
};
