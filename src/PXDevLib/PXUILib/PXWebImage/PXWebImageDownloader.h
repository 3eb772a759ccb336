#pragma once

#include "platform/uikit/UIImage.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// The completion of the image loader: called on the main queue with the picture (a null image
// when there is none).
using PXWebImageCompleteBlock = std::function<void(const UIImage &image)>;

// One picture request: a URL, the page key of the screen that asked, a completion and a cancel
// mark. Requests are shared between the caller (the image engine) and the download centre.
class PXWebImageDownloader
{
public:
    // Only ever turns from false to true; the centre drops marked requests at its next pass.
    std::atomic<bool> wantCancel{false};
    QString imageUrl;
    QString belongsPage;
    PXWebImageCompleteBlock completeBlock;
    // Runs on the decoding thread before the picture goes to the main queue (scaling for small
    // screens), so the main thread never scales pictures.
    std::function<QImage(const QImage &)> imageTransform;
    // Where the picture will be drawn (the view's device size, by the picture's size): its
    // resampled copy for that size is made on the decoding thread too, after the transform, so
    // the main thread's first drawing only copies pixels.
    UIImageShownSize shownSize;

    // A new request for the (normalised) URL, handed to the download centre. A null page key
    // gives "checkPage".
    static std::shared_ptr<PXWebImageDownloader> startWithImageUrl(
        const QString &url, const QString &belongsPage, PXWebImageCompleteBlock complete,
        std::function<QImage(const QImage &)> imageTransform = {}, UIImageShownSize shownSize = {});
    static void cancelDownloader(const std::shared_ptr<PXWebImageDownloader> &downloader);
    // The cache file of a URL: the MD5 of its UTF-8 bytes in lower-case hex, ".png" when the URL
    // ends with ".png", else ".jpg", in the caches folder.
    static QString assembleImageFilePathWithUrl(const QString &url);
    // The cache file's name alone.
    static QString imageFileNameWithUrl(const QString &url);

    bool imageFileExist() const;
};

using PXWebImageDownloaderPtr = std::shared_ptr<PXWebImageDownloader>;
