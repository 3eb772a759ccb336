#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"

#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QUrl>

#include <map>

namespace {
// The engines a target holds, one per slot; a child object of the target, so the engines go
// (and cancel their requests) when the target goes.
class EngineSlots : public QObject
{
public:
    explicit EngineSlots(QObject *target) : QObject(target) {}
    std::map<int, std::shared_ptr<PXWebImageEngine>> engines;
};

EngineSlots *slotsOf(const QObject *target, bool create)
{
    if (!target)
        return nullptr;
    for (QObject *child : target->children())
        if (auto *s = dynamic_cast<EngineSlots *>(child))
            return s;
    return create ? new EngineSlots(const_cast<QObject *>(target)) : nullptr;
}

bool smallScreen()
{
    return UIScreen::mainScreen()->bounds().width() < 410;
}

QImage redrawnImage(const QImage &image, int width, int height)
{
    if (width <= 0 || height <= 0)
        return image;
    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, width, height), image);
    return out;
}
// Starts of one turn's requests: each is run on the next turn of the loop by one posted call.
// A start that must wait for the uncached-picture delay hands back what it will do then; those
// of one turn share one timer (a page asking for sixty pictures arms one, not sixty).
using DelayedWork = std::function<void()>;
using TurnWork = std::function<DelayedWork()>;

void queueForNextTurn(TurnWork work)
{
    static std::vector<TurnWork> batch;
    if (batch.empty()) {
        dispatch_main_async([] {
            std::vector<TurnWork> run;
            run.swap(batch);
            auto later = std::make_shared<std::vector<DelayedWork>>();
            for (auto &w : run)
                if (DelayedWork d = w())
                    later->push_back(std::move(d));
            if (!later->empty())
                dispatch_after(PXWebImageEngine::kUncachedDelayMs, nullptr, [later] {
                    for (auto &d : *later)
                        d();
                });
        });
    }
    batch.push_back(std::move(work));
}
} // namespace

PXWebImageEngine::~PXWebImageEngine()
{
    PXWebImageDownloader::cancelDownloader(downloader);
}

QString PXWebImageEngine::normalizedUrl(const QString &url)
{
    const QString decoded = PXFunction::URLDecodedString(url);
    if (decoded.isNull())
        return QString();
    const QString trimmed = decoded.trimmed();
    if (trimmed.isEmpty())
        return QString();
    return QString::fromLatin1(QUrl::toPercentEncoding(trimmed, "!$&'()*+,/:;=?@#[]"));
}

bool PXWebImageEngine::existCachedImageWithUrl(const QString &url)
{
    return !url.isEmpty() && QFileInfo::exists(PXWebImageDownloader::assembleImageFilePathWithUrl(url));
}

PXWebImageEngine::Slot PXWebImageEngine::PXWebImageEngineStateForUIControlState(unsigned state)
{
    switch (state) {
    case 1: return SlotHighlighted;
    case 2: return SlotDisabled;
    case 4: return SlotSelected;
    case 0x00FF0000u: return SlotApplication;
    case 5:
    case 0xFF000000u: return SlotReserved;
    default: return SlotNormal;
    }
}

QString PXWebImageEngine::getPageStringFromPage(const QObject *page)
{
    auto key = [](const void *p) { return QString::asprintf("%p", p); };
    if (!page)
        return QStringLiteral("checkPage");
    if (auto *vc = qobject_cast<const UIViewController *>(page))
        return key(const_cast<UIViewController *>(vc)->view());
    auto *view = qobject_cast<const UIView *>(page);
    if (!view)
        return QStringLiteral("checkPage");
    while (true) {
        if (dynamic_cast<UIViewController *>(view->nextResponder()))
            return key(view);
        if (qobject_cast<const UIWindow *>(view) || !view->superview())
            return key(view);
        view = view->superview();
    }
}

std::shared_ptr<PXWebImageEngine> PXWebImageEngine::engineForTarget(const QObject *target, unsigned state)
{
    EngineSlots *s = slotsOf(target, false);
    if (!s)
        return nullptr;
    auto it = s->engines.find(PXWebImageEngineStateForUIControlState(state));
    return it == s->engines.end() ? nullptr : it->second;
}

void PXWebImageEngine::clearAllCachesCompletion(std::function<void()> completion)
{
    PXWebImageDownloadCenter::sharedCenter()->clearAllCachesCompletion(std::move(completion));
}

void PXWebImageEngine::start(const QString &url, QObject *target, unsigned state, QObject *page,
                             PXWebImageCompleteBlock complete, std::function<QImage(const QImage &)> transform,
                             UIImageShownSize shownSize)
{
    // Escapes are looked at now (cheap); the full normalisation waits for the next turn with
    // the rest of the start.
    if (url.trimmed().isEmpty() || (url.contains(QLatin1Char('%')) && normalizedUrl(url).isEmpty())) {
        // Escapes that do not decode: nothing could ever be fetched, so answer now.
        if (complete)
            complete(UIImage());
        return;
    }
    auto engine = std::make_shared<PXWebImageEngine>();
    const int slot = PXWebImageEngineStateForUIControlState(state);
    if (EngineSlots *s = slotsOf(target, true))
        s->engines[slot] = engine;   // the superseded engine goes, cancelling its request
    QPointer<QObject> weakTarget(target);
    QPointer<QObject> weakPage(page);
    auto delayedStart = [engine, weakTarget, weakPage, complete = std::move(complete),
                         transform = std::move(transform), shownSize = std::move(shownSize), slot, hadTarget = target != nullptr,
                         pageWasNull = page == nullptr](const QString &normalized) {
        // Superseded before the delay ended: its request would be cancelled at once.
        if (hadTarget) {
            EngineSlots *s = slotsOf(weakTarget.data(), false);
            if (!s)
                return;
            auto it = s->engines.find(slot);
            if (it == s->engines.end() || it->second != engine)
                return;
        }
        const QString pageKey = pageWasNull || !weakPage ? QStringLiteral("checkPage") : getPageStringFromPage(weakPage.data());
        std::weak_ptr<PXWebImageEngine> weak = engine;
        auto wrapper = [weak, weakTarget, complete, slot, hadTarget](const UIImage &image) {
            std::shared_ptr<PXWebImageEngine> live = weak.lock();
            // A late delivery of a superseded request (a cache hit cannot be cancelled) is
            // dropped: it would show the older picture over the newer one.
            if (!live)
                return;
            if (!image.isNull() && complete)
                complete(image);
            if (hadTarget && weakTarget) {
                if (EngineSlots *s = slotsOf(weakTarget.data(), false)) {
                    auto it = s->engines.find(slot);
                    if (it != s->engines.end() && it->second == live)
                        s->engines.erase(it);
                }
            }
        };
        engine->downloader = PXWebImageDownloader::startWithImageUrl(normalized, pageKey, wrapper, transform, shownSize);
    };
    // The look into the disk cache waits for the next turn of the loop as well, so a screen
    // building many pictured views does no file checks while it builds: a cached picture starts
    // then, an uncached one after the usual delay. The requests of one turn go in one batch,
    // one posted event for all of them.
    queueForNextTurn([url, delayedStart = std::move(delayedStart)]() mutable -> DelayedWork {
        const QString normalized = normalizedUrl(url);
        if (existCachedImageWithUrl(normalized)) {
            delayedStart(normalized);
            return {};
        }
        return [normalized, delayedStart = std::move(delayedStart)]() mutable { delayedStart(normalized); };
    });
}

void PXWebImageEngine::downloadImageFromUrl(const QString &url, QObject *target, unsigned state, QObject *page,
                                            PXWebImageCompleteBlock complete)
{
    downloadImageFromUrl(url, target, state, page, std::move(complete), false);
}

void PXWebImageEngine::downloadImageFromUrl(const QString &url, QObject *target, unsigned state, QObject *page,
                                            PXWebImageCompleteBlock complete, bool compress)
{
    if (url.isEmpty()) {
        if (complete)
            complete(UIImage());
        return;
    }
    std::function<QImage(const QImage &)> transform;
    if (compress && smallScreen()) {
        transform = [](const QImage &image) {
            const float f = 0.6666667f;
            return redrawnImage(image, int(image.width() * f), int(image.height() * f));
        };
    }
    start(url, target, state, page, std::move(complete), std::move(transform));
}

void PXWebImageEngine::downloadImageFromUrlForImageView(const QString &url, UIImageView *view, unsigned state,
                                                         QObject *page, PXWebImageCompleteBlock complete)
{
    // An empty URL is answered by start.
    start(url, view, state, page, std::move(complete), {}, view ? view->shownDeviceSize() : UIImageShownSize());
}

void PXWebImageEngine::downloadImageFromUrlCompressToPixel(const QString &url, QObject *target, unsigned state,
                                                           QObject *page, PXWebImageCompleteBlock complete, double pixel)
{
    if (url.isEmpty()) {
        // The one caller checks the URL; an empty one is still answered rather than fetched.
        if (complete)
            complete(UIImage());
        return;
    }
    std::function<QImage(const QImage &)> transform;
    if (smallScreen() && pixel > 0) {
        transform = [pixel](const QImage &image) {
            if (image.width() <= 0)
                return image;
            const double w = 2 * pixel;
            return redrawnImage(image, int(w), int(image.height() * w / image.width()));
        };
    }
    start(url, target, state, page, std::move(complete), std::move(transform));
}

void PXWebImageEngine::downloadImageFromUrlRelyOnDevice(const QString &url, QObject *target, unsigned state,
                                                        QObject *page, PXWebImageCompleteBlock complete,
                                                        bool relyOnDevice)
{
    bool compress = false;
    if (relyOnDevice && UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiom::Phone) {
        compress = UIScreen::mainScreen()->bounds().height() <= 480 ||
                   PXFunction::getDeviceType() == QLatin1String("iPod5,1");
    }
    downloadImageFromUrl(url, target, state, page, std::move(complete), compress);
}
