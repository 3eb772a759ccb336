#include "platform/uikit/UIImage.h"

#include "platform/foundation/PXPaths.h"
#include "platform/uikit/PXJpegDecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <future>
#include <memory>
#include <vector>

namespace {
std::function<QPixmap(const QString &)> &resolver()
{
    static std::function<QPixmap(const QString &)> r = &UIImage::resolveDefault;
    return r;
}

// Pictures drawn at another size than their pixels (a 2x picture on a 1x screen, a picture
// fitted into its view) are resampled once and the copy is kept with the picture, so a repaint
// - a carousel's animation frame, say - is a plain copy of pixels instead of a smooth
// resampling every time. The copies live as long as the picture: a closed screen's pictures
// take theirs along. The last kUIImagePrescaledCopies sizes are kept.
constexpr qint64 kUIImagePrescaledMaxPixels = 2048 * 2048;
constexpr std::size_t kUIImagePrescaledCopies = 2;
// Budget of QPixmapCache, which holds the drawing of cached views (labels, pictures) for the
// views alive.
constexpr int kUIImageViewCachesKb = 48 * 1024;
} // namespace

struct UIImagePrescaledCopies {
    std::vector<QPixmap> copies;   // device pixel ratio 1, newest last
};

namespace {
// A resampled copy is worth making (and keeping) for a picture of `source` pixels drawn at
// `device` pixels.
bool uiImagePrescaleWanted(const QSize &source, const QSize &device)
{
    return !device.isEmpty() && device != source && qint64(device.width()) * device.height() <= kUIImagePrescaledMaxPixels;
}

// Keeps `copy` as the newest of the copies, letting the oldest go beyond kUIImagePrescaledCopies.
const QPixmap &uiImageKeepPrescaled(UIImagePrescaledCopies &slot, QPixmap copy)
{
    copy.setDevicePixelRatio(1.0);
    std::vector<QPixmap> &copies = slot.copies;
    if (copies.size() >= kUIImagePrescaledCopies)
        copies.erase(copies.begin());
    copies.push_back(std::move(copy));
    return copies.back();
}

// The whole device pixels `rect` covers when `pixmap` drawn there is worth a copy at that size:
// on the main thread (the copies belong to it; pictures composed elsewhere draw directly), with
// a painter that only moves and scales, at a size other than the picture's and not too large.
// An empty rectangle otherwise.
QRect uiImagePrescaleTarget(const QTransform &wt, const QRectF &rect, const QPixmap &pixmap)
{
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return {};
    if (wt.type() > QTransform::TxScale || wt.m11() <= 0 || wt.m22() <= 0)
        return {};
    const QRectF device = wt.mapRect(rect);
    const QRect pixels(qRound(device.left()), qRound(device.top()), qRound(device.width()), qRound(device.height()));
    return uiImagePrescaleWanted(pixmap.size(), pixels.size()) ? pixels : QRect();
}

// Draws `pixmap` into `rect` from a resampled copy at the device size when the painter only
// moves and scales; false when it cannot (rotation, shear, no resampling needed, too large).
bool uiImageDrawPrescaled(QPainter *p, const QRectF &rect, const QPixmap &pixmap,
                          std::shared_ptr<UIImagePrescaledCopies> &slot)
{
    const QRect target = uiImagePrescaleTarget(p->worldTransform(), rect, pixmap);
    if (target.isEmpty())
        return false;
    const QSize size = target.size();
    static const bool sized = [] {
        QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), kUIImageViewCachesKb));
        return true;
    }();
    Q_UNUSED(sized);
    if (!slot)
        slot = std::make_shared<UIImagePrescaledCopies>();
    const std::vector<QPixmap> &copies = slot->copies;
    auto found = std::find_if(copies.begin(), copies.end(), [&](const QPixmap &c) { return c.size() == size; });
    const QPixmap &copy = found != copies.end()
                              ? *found
                              : uiImageKeepPrescaled(*slot, pixmap.scaled(size, Qt::IgnoreAspectRatio,
                                                                          p->testRenderHint(QPainter::SmoothPixmapTransform)
                                                                              ? Qt::SmoothTransformation
                                                                              : Qt::FastTransformation));
    p->save();
    p->resetTransform();
    // A 1:1 copy at a whole pixel: smooth sampling changes nothing, and without it the raster
    // engine copies the pixels directly instead of blending span by span on its thread pool.
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->drawPixmap(target.topLeft(), copy);
    p->restore();
    return true;
}

// Bundle pictures being decoded on the pool, by file path; taken (once) by the first load.
struct UIImagePreloads {
    struct Entry {
        std::shared_future<QImage> decoded;
        bool waitedFor = true;   // false: taken only when ready
    };
    QMutex mutex;
    QHash<QString, Entry> byPath;
};

UIImagePreloads &uiImagePreloads()
{
    static UIImagePreloads preloads;
    return preloads;
}

// Read through QImage, not QPixmap(path): QPixmap's own file loading also keeps each picture in
// QPixmapCache, which would hold pictures shown once (the first-run guide, the launch picture)
// long after their views are gone. Named bundle pictures are kept by name in resolveDefault.
QPixmap uiImageReadPixmap(const QString &path)
{
    UIImagePreloads::Entry pending;
    {
        UIImagePreloads &preloads = uiImagePreloads();
        QMutexLocker lock(&preloads.mutex);
        pending = preloads.byPath.take(path);
    }
    const bool take = pending.decoded.valid()
                      && (pending.waitedFor || pending.decoded.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    QImage read = take ? pending.decoded.get() : QImage(path);
    if (read.isNull())
        return QPixmap();
    return QPixmap::fromImage(std::move(read));
}

// A picture file as Qt's reader gives it; JPEGs straight into 32-bit lines where that gives the
// same pixels (PXJpegDecoder), which also spares the launch loading Qt's JPEG plugin for the
// stored splash picture.
QImage uiImageDecodeFile(const QString &path)
{
    constexpr qint64 kUIImageSniffBytes = 4;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !PXJpegDecoder::looksLikeJpeg(file.peek(kUIImageSniffBytes)))
        return QImage(path);
    QImage direct = PXJpegDecoder::decode(file.readAll());
    return direct.isNull() ? QImage(path) : direct;
}

// Decodes a picture into the pixel format a window's pixmap keeps, so nothing is left to convert.
std::shared_ptr<std::packaged_task<QImage()>> uiImagePreloadTask(const QString &path)
{
    return std::make_shared<std::packaged_task<QImage()>>([path] {
        const QImage read = uiImageDecodeFile(path);
        return read.convertToFormat(read.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    });
}

QPixmap loadScaled(const QString &path)
{
    QPixmap p = uiImageReadPixmap(path);
    if (p.isNull())
        return p;
    const QString base = QFileInfo(path).completeBaseName();
    if (base.endsWith("@2x"))
        p.setDevicePixelRatio(2.0);
    else if (base.endsWith("@3x"))
        p.setDevicePixelRatio(3.0);
    return p;
}

// The two file names a bundle picture's name stands for: "name@2x.png" (two pixels per point)
// first, then "name.png"; a name without ".png" or ".jpg" gets ".png".
std::array<QString, 2> uiImageBundleFileNames(const QString &name)
{
    constexpr qsizetype kUIImageExtensionLength = 4;
    const bool hasExt = name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)
                        || name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    const QStringView stem = QStringView(name).left(hasExt ? name.size() - kUIImageExtensionLength : name.size());
    const QStringView ext = hasExt ? QStringView(name).right(kUIImageExtensionLength) : QStringView(u".png");
    QString doubled;
    doubled.reserve(name.size() + 3 + kUIImageExtensionLength);
    doubled.append(stem).append(u"@2x").append(ext);
    return {doubled, hasExt ? name : name + QStringLiteral(".png")};
}

// The bundle's two picture folders: the top of the resource folder, then its images folder.
const std::array<QString, 2> &uiImageBundleSubfolders()
{
    static const std::array<QString, 2> subfolders{QString(), QStringLiteral("images")};
    return subfolders;
}

// The first of the name's files that exists, at the top of the resource folder or in its
// images folder. The bundle refuses names that leave it.
QString uiImagePathInBundle(NSBundle *bundle, const QString &name)
{
    const std::array<QString, 2> fileNames = uiImageBundleFileNames(name);
    for (const QString &sub : uiImageBundleSubfolders()) {
        for (const QString &fileName : fileNames) {
            const QString path = bundle->pathForResource(fileName, QString(), sub);
            if (!path.isEmpty())
                return path;
        }
    }
    return QString();
}

// Whether the resource folder's listing holds one of the name's files. Each folder is listed
// once, with its images folder: the bundle does not change while the program runs. The listing
// holds every entry that could be a file (hidden ones, links), so a name it lacks has no
// picture, and one it holds is looked up as before.
bool uiImageBundleListingHolds(const QString &resourceFolder, const QString &name)
{
    using UIImageFolderListings = std::array<QSet<QString>, 2>;   // per subfolder
    static QMutex listingsMutex;
    static QHash<QString, UIImageFolderListings> listings;
    QMutexLocker lock(&listingsMutex);
    auto listing = listings.find(resourceFolder);
    if (listing == listings.end()) {
        UIImageFolderListings entries;
        for (size_t i = 0; i < entries.size(); ++i) {
            const QString &sub = uiImageBundleSubfolders()[i];
            const QDir folder(sub.isEmpty() ? resourceFolder : resourceFolder + QLatin1Char('/') + sub);
            const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
            entries[i] = QSet<QString>(names.cbegin(), names.cend());
        }
        listing = listings.insert(resourceFolder, entries);
    }
    const std::array<QString, 2> fileNames = uiImageBundleFileNames(name);
    for (const QSet<QString> &entries : *listing) {
        for (const QString &fileName : fileNames) {
            if (entries.contains(fileName))
                return true;
        }
    }
    return false;
}

QPixmap findInBundle(NSBundle *bundle, const QString &name)
{
    const QString path = uiImagePathInBundle(bundle, name);
    return path.isEmpty() ? QPixmap() : loadScaled(path);
}
} // namespace

UIImage::UIImage(const QPixmap &pixmap)
    : pixmap_(pixmap), prescaled_(pixmap.isNull() ? nullptr : std::make_shared<UIImagePrescaledCopies>())
{
}

UIImage::UIImage(const QImage &image) : UIImage(QPixmap::fromImage(image)) {}

QPixmap UIImage::resolveDefault(const QString &name)
{
    if (name.isEmpty())
        return QPixmap();
    // Bundle pictures do not change while the program runs, and screens ask for the same few
    // many times over (every tile, badge and arrow), so found ones are kept by name with the
    // resource folder they came from; a miss is looked up again, as a picture may still be
    // added.
    NSBundle *bundle = NSBundle::mainBundle();
    const QString folder = bundle->resourcePath();
    struct Found {
        QString folder;
        QPixmap pixmap;
    };
    static QMutex cacheMutex;
    static QHash<QString, QList<Found>> cache;
    {
        QMutexLocker lock(&cacheMutex);
        const auto hit = cache.constFind(name);
        if (hit != cache.constEnd())
            for (const Found &f : hit.value())
                if (f.folder == folder)
                    return f.pixmap;
    }
    const QPixmap found = findInBundle(bundle, name);
    if (!found.isNull()) {
        QMutexLocker lock(&cacheMutex);
        cache[name].append(Found{folder, found});
    }
    return found;
}

void UIImage::preloadNamed(const QStringList &names)
{
    NSBundle *bundle = NSBundle::mainBundle();
    for (const QString &name : names)
        preloadFile(name.isEmpty() ? QString() : uiImagePathInBundle(bundle, name));
}

void UIImage::preloadFile(const QString &path, std::function<void()> then)
{
    UIImagePreloads &preloads = uiImagePreloads();
    QMutexLocker lock(&preloads.mutex);
    if (path.isEmpty() || preloads.byPath.contains(path)) {
        if (then)
            QThreadPool::globalInstance()->start(std::move(then));
        return;
    }
    auto decode = uiImagePreloadTask(path);
    preloads.byPath.insert(path, {decode->get_future().share(), true});
    QThreadPool::globalInstance()->start([decode, then = std::move(then)] {
        (*decode)();
        if (then)
            then();
    });
}

void UIImage::preloadNamedInOneJob(const QStringList &names)
{
    NSBundle *bundle = NSBundle::mainBundle();
    std::vector<std::shared_ptr<std::packaged_task<QImage()>>> job;
    UIImagePreloads &preloads = uiImagePreloads();
    QMutexLocker lock(&preloads.mutex);
    for (const QString &name : names) {
        const QString path = name.isEmpty() ? QString() : uiImagePathInBundle(bundle, name);
        if (path.isEmpty() || preloads.byPath.contains(path))
            continue;
        job.push_back(uiImagePreloadTask(path));
        preloads.byPath.insert(path, {job.back()->get_future().share(), false});
    }
    if (job.empty())
        return;
    QThreadPool::globalInstance()->start([job = std::move(job)] {
        for (const auto &decode : job)
            (*decode)();
    });
}

void UIImage::setImageResolver(std::function<QPixmap(const QString &)> r)
{
    resolver() = r ? std::move(r) : std::function<QPixmap(const QString &)>(&UIImage::resolveDefault);
}

UIImage UIImage::imageNamed(const QString &name) { return UIImage(resolver()(name)); }

UIImage UIImage::imageNamedIfListed(const QString &name)
{
    using Resolve = QPixmap (*)(const QString &);
    const Resolve *current = resolver().target<Resolve>();
    const QString folder = NSBundle::mainBundle()->resourcePath();
    const bool bundleResolves = current && *current == &UIImage::resolveDefault && !folder.isEmpty();
    if (bundleResolves && (name.isEmpty() || !uiImageBundleListingHolds(folder, name)))
        return UIImage();
    return imageNamed(name);
}

UIImage UIImage::imageNamedOnce(const QString &name)
{
    // A resolver set in place of the bundle's (tests) answers here too.
    using Resolve = QPixmap (*)(const QString &);
    const Resolve *current = resolver().target<Resolve>();
    if (!current || *current != &UIImage::resolveDefault)
        return UIImage(resolver()(name));
    return name.isEmpty() ? UIImage() : UIImage(findInBundle(NSBundle::mainBundle(), name));
}

UIImage UIImage::imageWithContentsOfFile(const QString &path) { return UIImage(loadScaled(path)); }

UIImage UIImage::imageWithData(const QByteArray &data, double scale)
{
    QPixmap p;
    if (!p.loadFromData(data))
        return UIImage();
    p.setDevicePixelRatio(scale > 0 ? scale : 1.0);
    return UIImage(p);
}

UIImage UIImage::imageWithColor(const QColor &color, const QSizeF &size)
{
    QPixmap p(std::max(1, int(size.width())), std::max(1, int(size.height())));
    p.fill(color);
    return UIImage(p);
}

QSizeF UIImage::size() const
{
    if (pixmap_.isNull())
        return QSizeF();
    return QSizeF(pixmap_.size()) / pixmap_.devicePixelRatio();
}

UIImage UIImage::stretchableImage(int leftCapWidth, int topCapHeight) const
{
    // The classic form: the stretched middle is one point wide/high right after the caps.
    const QSizeF s = size();
    UIImage r = *this;
    const double right = leftCapWidth > 0 ? std::max(0.0, s.width() - leftCapWidth - 1) : 0;
    const double bottom = topCapHeight > 0 ? std::max(0.0, s.height() - topCapHeight - 1) : 0;
    r.capInsets_ = QMarginsF(leftCapWidth, topCapHeight, right, bottom);
    if (r.capInsets_.isNull())
        r.capInsets_ = QMarginsF(0, 0, 0, 0.0000001);   // stretchable with no caps: plain stretch
    return r;
}

UIImage UIImage::resizableImage(const UIEdgeInsets &capInsets) const
{
    UIImage r = *this;
    r.capInsets_ = capInsets;
    if (r.capInsets_.isNull())
        r.capInsets_ = QMarginsF(0, 0, 0, 0.0000001);
    return r;
}

namespace {
// A picture of one pixel (a plain colour, the grey placeholder of a picture still on its way)
// drawn larger is that pixel's colour over the whole device rectangle its resampled copy would
// cover: filled directly, with no copy made per picture and size. Taken only where the fill
// gives the copy's very pixels (main thread, moved and scaled, full opacity, source-over onto
// raster pixels); anything else draws the usual way.
bool uiImageFillOnePixel(QPainter *p, const QRectF &rect, const QPixmap &pixmap)
{
    if (pixmap.size() != QSize(1, 1) || p->opacity() < 1.0 || p->compositionMode() != QPainter::CompositionMode_SourceOver
        || !p->paintEngine() || p->paintEngine()->type() != QPaintEngine::Raster)
        return false;
    const QRect pixels = uiImagePrescaleTarget(p->worldTransform(), rect, pixmap);
    if (pixels.isEmpty())
        return false;
    p->save();
    p->resetTransform();
    p->fillRect(pixels, pixmap.toImage().pixelColor(0, 0));
    p->restore();
    return true;
}
} // namespace

QImage UIImage::prescaledImage(const QImage &source, const QSize &deviceSize)
{
    if (source.isNull() || !uiImagePrescaleWanted(source.size(), deviceSize))
        return QImage();
    // One step from the source, as drawInRect's QPixmap::scaled resamples (the raster pixmap
    // scales its image the same way).
    return source.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

UIImage UIImage::withPrescaledCopy(const QImage &copy) const
{
    UIImage r = *this;
    if (copy.isNull() || pixmap_.isNull())
        return r;
    // Its own copies: the ones this picture shares with its other copies stay as they are.
    r.prescaled_ = std::make_shared<UIImagePrescaledCopies>(prescaled_ ? *prescaled_ : UIImagePrescaledCopies());
    uiImageKeepPrescaled(*r.prescaled_, QPixmap::fromImage(copy));
    return r;
}

bool UIImage::hasPrescaledCopy(const QSize &deviceSize) const
{
    if (!prescaled_)
        return false;
    const std::vector<QPixmap> &copies = prescaled_->copies;
    return std::any_of(copies.begin(), copies.end(), [&](const QPixmap &c) { return c.size() == deviceSize; });
}

QRect UIImage::wholePixelCopyRect(const QTransform &toDevice, const QRectF &rect) const
{
    if (pixmap_.isNull() || rect.isEmpty() || isStretchable())
        return {};
    // Both the one-pixel fill and the resampled copy cover this rectangle (drawInRect).
    return uiImagePrescaleTarget(toDevice, rect, pixmap_);
}

void UIImage::drawInRect(QPainter *p, const QRectF &rect, double opacity) const
{
    if (pixmap_.isNull() || rect.isEmpty())
        return;
    const double oldOpacity = p->opacity();
    p->setOpacity(oldOpacity * opacity);
    if (!isStretchable()) {
        if (!uiImageFillOnePixel(p, rect, pixmap_) && !uiImageDrawPrescaled(p, rect, pixmap_, prescaled_))
            p->drawPixmap(rect, pixmap_, QRectF(QPointF(0, 0), QSizeF(pixmap_.size())));
        p->setOpacity(oldOpacity);
        return;
    }
    // Nine-patch: caps keep their size (shrunk proportionally when the target is smaller).
    const double sc = pixmap_.devicePixelRatio();
    const QSizeF s = size();
    double l = capInsets_.left(), t = capInsets_.top(), r = capInsets_.right(), b = capInsets_.bottom();
    if (l + r > s.width()) { const double k = s.width() / (l + r); l *= k; r *= k; }
    if (t + b > s.height()) { const double k = s.height() / (t + b); t *= k; b *= k; }
    double dl = l, dr = r, dt = t, db = b;
    if (dl + dr > rect.width()) { const double k = rect.width() / (dl + dr); dl *= k; dr *= k; }
    if (dt + db > rect.height()) { const double k = rect.height() / (dt + db); dt *= k; db *= k; }
    const double sx[4] = {0, l, s.width() - r, s.width()};
    const double sy[4] = {0, t, s.height() - b, s.height()};
    const double dx[4] = {rect.left(), rect.left() + dl, rect.right() - dr, rect.right()};
    const double dy[4] = {rect.top(), rect.top() + dt, rect.bottom() - db, rect.bottom()};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const QRectF src(sx[i] * sc, sy[j] * sc, (sx[i + 1] - sx[i]) * sc, (sy[j + 1] - sy[j]) * sc);
            const QRectF dst(dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
            if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0)
                continue;
            p->drawPixmap(dst, pixmap_, src);
        }
    p->setOpacity(oldOpacity);
}
