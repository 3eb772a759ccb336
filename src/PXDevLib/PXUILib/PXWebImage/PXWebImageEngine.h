#pragma once

#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloader.h"

#include <QObject>

class UIImageView;
#include <QString>

#include <functional>
#include <memory>

// The entrance of the image loader. A request names a URL, the object that will show the
// picture (the target), the control state the picture is for, the screen it belongs to and a
// completion. The engine normalises the URL, keeps one engine per target and slot (a newer
// request supersedes and cancels the older one: reused cells never show an old picture),
// waits 0.25 s before asking for an uncached picture, and turns the screen into the page key
// of the download centre. Main thread only; completions run on the main queue.
class PXWebImageEngine
{
public:
    enum Slot { SlotNormal, SlotHighlighted, SlotDisabled, SlotSelected, SlotApplication, SlotReserved };
    static constexpr int kUncachedDelayMs = 250;

    PXWebImageEngine() = default;
    ~PXWebImageEngine();
    PXWebImageEngine(const PXWebImageEngine &) = delete;
    PXWebImageEngine &operator=(const PXWebImageEngine &) = delete;

    // The request this engine started; empty until the delayed start has run.
    PXWebImageDownloaderPtr downloader;

    // A null or empty URL (or one whose escapes do not decode) calls `complete` at once with a
    // null image and starts nothing. Otherwise only real pictures reach `complete`.
    static void downloadImageFromUrl(const QString &url, QObject *target, unsigned state, QObject *page,
                                     PXWebImageCompleteBlock complete);
    // Pictures scaled to two thirds on screens narrower than 410 points.
    static void downloadImageFromUrl(const QString &url, QObject *target, unsigned state, QObject *page,
                                     PXWebImageCompleteBlock complete, bool compress);
    // Pictures scaled to 2 x pixel wide on screens narrower than 410 points. The URL must be a
    // non-empty text.
    static void downloadImageFromUrlCompressToPixel(const QString &url, QObject *target, unsigned state,
                                                    QObject *page, PXWebImageCompleteBlock complete, double pixel);
    // As downloadImageFromUrl, for a picture `view` will show: the copy the view draws (its
    // size and scale when asked) is resampled on the decoding thread as well.
    static void downloadImageFromUrlForImageView(const QString &url, UIImageView *view, unsigned state, QObject *page,
                                                 PXWebImageCompleteBlock complete);
    // Scales only on small phone screens.
    static void downloadImageFromUrlRelyOnDevice(const QString &url, QObject *target, unsigned state, QObject *page,
                                                 PXWebImageCompleteBlock complete, bool relyOnDevice);

    // The URL as given (not normalised) has its cache file.
    static bool existCachedImageWithUrl(const QString &url);
    static Slot PXWebImageEngineStateForUIControlState(unsigned state);
    // "%p" of the screen's root view; "checkPage" without a screen.
    static QString getPageStringFromPage(const QObject *page);
    static void clearAllCachesCompletion(std::function<void()> completion);

    // Percent escapes decoded, white space trimmed, characters that may not stand in a URL
    // escaped; a null text when the escapes do not decode to UTF-8.
    static QString normalizedUrl(const QString &url);
    // The engine in a target's slot (tests and diagnostics).
    static std::shared_ptr<PXWebImageEngine> engineForTarget(const QObject *target, unsigned state);

private:
    static void start(const QString &url, QObject *target, unsigned state, QObject *page,
                      PXWebImageCompleteBlock complete, std::function<QImage(const QImage &)> transform,
                      UIImageShownSize shownSize = {});
};
