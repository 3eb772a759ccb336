#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"

#include "platform/uikit/PXJpegDecoder.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDigest.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXFolderCheck.h"
#include "platform/foundation/PXPaths.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {
const QString kCheckPage = QStringLiteral("checkPage");

QString tempPathFor(const QString &url)
{
    return PXWebImageDownloader::assembleImageFilePathWithUrl(url) + QStringLiteral(".temp");
}

QNetworkRequest pictureRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(PXWebImageDownloadCenter::kTimeoutMs);
    // Ignore every local and intermediate cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    return request;
}

// Sends a request on the calling (non-main) thread and waits for the whole answer.
QNetworkReply *sendAndWait(QNetworkAccessManager &nam, const QByteArray &method, const QNetworkRequest &request)
{
    // HEAD through its own call: as a custom verb the client would wait for a body.
    QNetworkReply *reply = method == "HEAD" ? nam.head(request)
                           : method == "GET" ? nam.get(request)
                                             : nam.sendCustomRequest(request, method);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    return reply;
}

// An answer came from the server (an HTTP status), as opposed to a transport failure.
bool serverAnswered(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

// Whether a download brought its whole answer: the transfer ended without a break (an error
// status the server sent with its page is a whole answer; a connection lost or silent past the
// time-out after the headers is not), and with no fewer bytes than the headers announced.
bool pictureAnswerWhole(QNetworkReply *reply, qint64 received)
{
    using E = QNetworkReply::NetworkError;
    const E error = reply->error();
    const bool statusError = (error >= E::ContentAccessDenied && error <= E::UnknownContentError) ||
                             (error >= E::InternalServerError && error <= E::UnknownServerError);
    if (error != E::NoError && !statusError)
        return false;
    // A compressed answer announces the length of its compressed bytes.
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return true;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    return !length.isValid() || received >= length.toLongLong();
}

// Memory for decoded pictures, kept once the screen lets a picture go and handed to the next
// decode of the same size. Without it the allocator gives a decoding thread fresh pages for
// every picture and returns them to the system when the main thread frees the previous one:
// for an 800 x 800 picture some 600 page faults and a flush of the process's address
// translations on every core it runs on, as much CPU as the decode itself. At most
// kPictureMemoryKeptBytes are kept; the blocks let go longest ago are freed first. The blocks
// serve a burst of decodes (a screen opening, a grid scrolling): once no picture has been
// decoded or let go for kPictureMemoryIdleMs they are all given back, so a screen at rest holds
// only the pictures it shows.
constexpr qsizetype kPictureMemoryKeptBytes = 24 * 1024 * 1024;
constexpr qsizetype kPictureMemoryHeader = 64;   // the block's size, before the pixels
constexpr int kPictureMemoryIdleMs = 3000;

struct PictureMemoryStore {
    std::mutex mutex;
    std::deque<void *> kept;   // oldest first
    qsizetype keptBytes = 0;
    std::chrono::steady_clock::time_point lastUse;
    bool trimArmed = false;    // a trim is waiting on the centre's thread
    int idleMs = kPictureMemoryIdleMs;
};

PictureMemoryStore &pictureMemoryStore()
{
    static auto *store = new PictureMemoryStore;   // outlives every picture
    return *store;
}

qsizetype pictureMemoryBytes(void *block)
{
    return *static_cast<qsizetype *>(block);
}

// Blocks are mapped pages of their own rather than allocator memory: a block freed goes back to
// the system at once, where the allocator would keep it in the arena of the decoding thread
// that made it.
std::size_t pictureMemoryMappedLength(qsizetype bytes)
{
    static const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    return (std::size_t(kPictureMemoryHeader + bytes) + page - 1) / page * page;
}

void *pictureMemoryMap(qsizetype bytes)
{
    void *block = ::mmap(nullptr, pictureMemoryMappedLength(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
    *static_cast<qsizetype *>(block) = bytes;
    return block;
}

void pictureMemoryUnmap(void *block)
{
    ::munmap(block, pictureMemoryMappedLength(pictureMemoryBytes(block)));
}

void pictureMemoryTrimWhenIdle();

// Runs the trim on the centre's thread in `ms` (any thread).
void pictureMemoryArmTrim(int ms)
{
    PXWebImageDownloadCenter *centre = PXWebImageDownloadCenter::sharedCenter();
    QMetaObject::invokeMethod(centre, [centre, ms] { QTimer::singleShot(ms, centre, &pictureMemoryTrimWhenIdle); },
                              Qt::QueuedConnection);
}

// Gives every kept block back once the pool has been idle long enough, else waits the rest.
void pictureMemoryTrimWhenIdle()
{
    PictureMemoryStore &store = pictureMemoryStore();
    std::deque<void *> freed;
    int waitMs = 0;
    {
        std::lock_guard<std::mutex> lock(store.mutex);
        const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - store.lastUse);
        if (quiet.count() < store.idleMs) {
            waitMs = int(store.idleMs - quiet.count());
        } else {
            freed.swap(store.kept);
            store.keptBytes = 0;
            store.trimArmed = false;
        }
    }
    if (waitMs > 0)
        pictureMemoryArmTrim(waitMs);
    for (void *b : freed)
        pictureMemoryUnmap(b);
}

void pictureMemoryRelease(void *block)
{
    PictureMemoryStore &store = pictureMemoryStore();
    const qsizetype bytes = pictureMemoryBytes(block);
    std::vector<void *> freed;
    bool arm = false;
    {
        std::lock_guard<std::mutex> lock(store.mutex);
        store.kept.push_back(block);
        store.keptBytes += bytes;
        store.lastUse = std::chrono::steady_clock::now();
        while (store.keptBytes > kPictureMemoryKeptBytes) {
            void *oldest = store.kept.front();
            store.kept.pop_front();
            store.keptBytes -= pictureMemoryBytes(oldest);
            freed.push_back(oldest);
        }
        // No trim once the application is gone (pictures freed at exit).
        arm = !store.trimArmed && QCoreApplication::instance();
        store.trimArmed = store.trimArmed || arm;
    }
    if (arm)
        pictureMemoryArmTrim(store.idleMs);
    for (void *b : freed)
        pictureMemoryUnmap(b);
}

// An empty 32-bit picture of `size` in kept memory when a block of its size is kept, else in a
// new block that is kept once the picture goes.
QImage pictureMemoryImage(const QSize &size, QImage::Format format)
{
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const qsizetype bytes = bytesPerLine * size.height();
    void *block = nullptr;
    {
        PictureMemoryStore &store = pictureMemoryStore();
        std::lock_guard<std::mutex> lock(store.mutex);
        const auto it = std::find_if(store.kept.begin(), store.kept.end(),
                                     [bytes](void *b) { return pictureMemoryBytes(b) == bytes; });
        store.lastUse = std::chrono::steady_clock::now();
        if (it != store.kept.end()) {
            block = *it;
            store.kept.erase(it);
            store.keptBytes -= bytes;
        }
    }
    if (!block) {
        block = pictureMemoryMap(bytes);
        if (!block)
            return QImage();
    }
    return QImage(static_cast<uchar *>(block) + kPictureMemoryHeader, size.width(), size.height(), bytesPerLine,
                  format, pictureMemoryRelease, block);
}

// `picture` moved into kept memory (the same pixels), so that letting it go on the main thread
// hands its block back to the store instead of unmapping it there; the next copy of that size
// is then made in memory already touched. `picture` itself when no block can be had.
QImage pictureMemoryCopy(const QImage &picture)
{
    if (picture.isNull() || picture.depth() != 32)
        return picture;
    QImage kept = pictureMemoryImage(picture.size(), picture.format());
    if (kept.isNull())
        return picture;
    const qsizetype rowBytes = qsizetype(picture.width()) * 4;
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(kept.scanLine(y), picture.constScanLine(y), size_t(rowBytes));
    kept.setDevicePixelRatio(picture.devicePixelRatio());
    kept.setColorSpace(picture.colorSpace());
    return kept;
}

void deliver(const PXWebImageDownloaderPtr &d, const QImage &decoded)
{
    if (!d->completeBlock)
        return;
    QImage image = decoded;
    if (!image.isNull() && d->imageTransform)
        image = d->imageTransform(image);
    // Decoded pictures have one pixel per point.
    QImage shown = image.isNull() || !d->shownSize
                       ? QImage()
                       : pictureMemoryCopy(UIImage::prescaledImage(image, d->shownSize(QSizeF(image.size()))));
    dispatch_main_async([d, image = std::move(image), shown = std::move(shown)]() mutable {
        if (image.isNull()) {
            d->completeBlock(UIImage());
            return;
        }
        d->completeBlock(UIImage(QPixmap::fromImage(std::move(image))).withPrescaledCopy(shown));
    });
}

} // namespace

QImage PXWebImageDownloadCenter::decodeImageFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray data = file.readAll();
    file.close();
    return decodeImageData(data);
}

QImage PXWebImageDownloadCenter::decodeImageData(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Decoded into kept memory when the file's header promises a picture drawn as it is (the
    // reader fills a given picture of its size and format in place).
    QImage image;
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    const bool asDrawn = size.width() > 0 && size.height() > 0 &&
                         reader.transformation() == QImageIOHandler::TransformationNone;
    if (asDrawn && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied))
        image = pictureMemoryImage(size, format);
    // JPEGs (most pictures) straight into the drawn format; Qt's reader for the rest.
    const bool jpegDone = asDrawn && format == QImage::Format_RGB32 && !image.isNull() &&
                          PXJpegDecoder::decodeInto(data, image);
    if (!jpegDone && !reader.read(&image))
        return QImage();
    // The formats the raster engine draws directly.
    if (image.hasAlphaChannel()) {
        if (image.format() != QImage::Format_ARGB32_Premultiplied)
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
    } else if (image.format() != QImage::Format_RGB32) {
        image.convertTo(QImage::Format_RGB32);
    }
    return image;
}

qsizetype PXWebImageDownloadCenter::keptPictureMemoryBytes()
{
    PictureMemoryStore &store = pictureMemoryStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.keptBytes;
}

void PXWebImageDownloadCenter::setPictureMemoryIdleMs(int ms)
{
    PictureMemoryStore &store = pictureMemoryStore();
    bool armed = false;
    const int idleMs = ms > 0 ? ms : kPictureMemoryIdleMs;
    {
        std::lock_guard<std::mutex> lock(store.mutex);
        store.idleMs = idleMs;
        armed = store.trimArmed;
    }
    // A trim already waiting was armed with the old spell: a shorter one takes effect now (a
    // trim that comes early only waits the rest).
    if (armed)
        pictureMemoryArmTrim(idleMs);
}

PXWebImageDownloadCenter *PXWebImageDownloadCenter::sharedCenter()
{
    // Created once, lives as long as the process; its thread runs until the application object
    // goes (stopWhenTheApplicationGoes).
    static PXWebImageDownloadCenter *center = new PXWebImageDownloadCenter();
    return center;
}

// The end of the program tears down what the centre's work uses (Qt's thread pool behind smooth
// scaling, its image and font caches) while the threads still run: a picture whose download
// finished at that moment was being scaled over freed memory. The application object's end,
// which comes before that, lets the work in hand finish and stops the threads. What was posted
// and not begun is dropped, with the downloads still out.
void PXWebImageDownloadCenter::stopWhenTheApplicationGoes()
{
    PXWebImageDownloadCenter *centre = sharedCenter();
    centre->thread_->quit();
    centre->thread_->wait();
    for (QThreadPool *queue : {centre->concurrentQueue_, centre->checkQueue_}) {
        queue->clear();
        queue->waitForDone();
    }
}

PXWebImageDownloadCenter::PXWebImageDownloadCenter()
{
    clock_.start();
    concurrentQueue_ = new QThreadPool(this);
    concurrentQueue_->setObjectName(QStringLiteral("com.image.concurrentQueue"));
    concurrentQueue_->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
    checkQueue_ = new QThreadPool(this);
    checkQueue_->setObjectName(QStringLiteral("com.image.checkQueue"));
    checkQueue_->setMaxThreadCount(2);
    thread_ = new QThread();
    thread_->setObjectName(QStringLiteral("PXWebImageDownloadCenter"));
    moveToThread(thread_);
    thread_->start();
    qAddPostRoutine(&PXWebImageDownloadCenter::stopWhenTheApplicationGoes);
    // The re-check timer lives on the centre's thread. The centre's thread and its queues'
    // threads decode pictures: they must not take the processor from the main thread that
    // wakes them.
    QMetaObject::invokeMethod(this, [this] {
        dispatch_mark_background_thread();
        recheckTimer_ = new QTimer(this);
        recheckTimer_->setSingleShot(true);
        connect(recheckTimer_, &QTimer::timeout, this, [this] { startWaitingRechecks(); });
    }, Qt::QueuedConnection);
}

bool PXWebImageDownloadCenter::onCentreThread() const
{
    return QThread::currentThread() == thread_;
}

void PXWebImageDownloadCenter::post(std::function<void()> fn)
{
    if (onCentreThread())
        fn();
    else
        QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

QNetworkAccessManager *PXWebImageDownloadCenter::network()
{
    if (!network_) {
        network_ = new QNetworkAccessManager(this);
        network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return network_;
}

// ---- taking and cancelling requests ------------------------------------------------------

QString PXWebImageDownloadCenter::appPictureFile(const QString &url)
{
    // A plain absolute path or a file URL, as the engine passes it (escapes decoded).
    QString path;
    if (url.startsWith(QLatin1Char('/')))
        path = QUrl::fromPercentEncoding(url.toUtf8());
    else if (url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) && QUrl(url).isLocalFile())
        path = QUrl(url).toLocalFile();
    return pxFileInsideFolders(path, {PXPaths::cachesPath(), PXPaths::documentsDirectory(), PXPaths::temporaryDirectory()});
}

void PXWebImageDownloadCenter::addDownloader(const PXWebImageDownloaderPtr &downloader)
{
    if (!downloader)
        return;
    // A picture the app keeps in its own folders (the uploaded avatar) is read from its file,
    // like a cached one but never re-checked or downloaded; any other path is never read.
    if (const QString file = appPictureFile(downloader->imageUrl); !file.isEmpty()) {
        concurrentQueue_->start([downloader, file] {
            dispatch_mark_background_thread();
            deliver(downloader, decodeImageFile(file));
        });
        return;
    }
    if (downloader->imageFileExist()) {
        handleCachedImageFileWithDownloader(downloader);
        return;
    }
    post([this, downloader] { takeDownloader(downloader); });
}

void PXWebImageDownloadCenter::takeDownloader(const PXWebImageDownloaderPtr &downloader)
{
    // A file may have arrived meanwhile.
    if (downloader->imageFileExist()) {
        handleCachedImageFileWithDownloader(downloader);
        return;
    }
    downloaderList_.append(downloader);
    downloadPageList_.removeAll(downloader->belongsPage);
    downloadPageList_.append(downloader->belongsPage);
    dispatchDownloaders();
}

void PXWebImageDownloadCenter::cancelDownloader(const PXWebImageDownloaderPtr &downloader)
{
    if (!downloader)
        return;
    downloader->wantCancel = true;
    post([this] { dispatchDownloaders(); });
}

void PXWebImageDownloadCenter::cancelDownloadersAtPage(const QString &page)
{
    post([this, page] {
        downloaderList_.erase(std::remove_if(downloaderList_.begin(), downloaderList_.end(),
                                             [&](const PXWebImageDownloaderPtr &d) { return d->belongsPage == page; }),
                              downloaderList_.end());
        downloadPageList_.removeAll(page);
        dispatchDownloaders();
    });
}

// ---- scheduling ----------------------------------------------------------------------------

void PXWebImageDownloadCenter::dispatchDownloaders()
{
    if (!onCentreThread()) {
        post([this] { dispatchDownloaders(); });
        return;
    }
    if (downloaderList_.isEmpty()) {
        downloadPageList_.clear();
        cancelAllUrlConnections();
        return;
    }
    removeNeedCancelDownloaders();
    if (downloadPageList_.isEmpty()) {
        downloaderList_.clear();
        cancelAllUrlConnections();
        return;
    }
    if (currentPageChange())
        cancelAllUrlConnections();
    if (urlConnectionPool_.size() > kMaxConnections - 1)
        return;
    dispatchConnections();
}

void PXWebImageDownloadCenter::dropPagesWithoutRequests()
{
    QStringList kept;
    for (const QString &page : std::as_const(downloadPageList_)) {
        const bool used = std::any_of(downloaderList_.cbegin(), downloaderList_.cend(),
                                      [&](const PXWebImageDownloaderPtr &d) { return d->belongsPage == page; });
        if (used)
            kept.append(page);
    }
    downloadPageList_ = kept;
}

void PXWebImageDownloadCenter::removeNeedCancelDownloaders()
{
    QList<PXWebImageDownloaderPtr> cancelled;
    for (const auto &d : std::as_const(downloaderList_))
        if (d->wantCancel)
            cancelled.append(d);
    if (!cancelled.isEmpty()) {
        const QList<Connection *> pool = urlConnectionPool_;
        for (Connection *c : pool) {
            if (cancelled.contains(c->downloader))
                abortConnection(c);
        }
        downloaderList_.erase(std::remove_if(downloaderList_.begin(), downloaderList_.end(),
                                             [](const PXWebImageDownloaderPtr &d) { return d->wantCancel.load(); }),
                              downloaderList_.end());
    }
    dropPagesWithoutRequests();
}

bool PXWebImageDownloadCenter::currentPageChange() const
{
    if (urlConnectionPool_.isEmpty() || downloadPageList_.isEmpty())
        return false;
    return urlConnectionPool_.first()->downloader->belongsPage != downloadPageList_.last();
}

void PXWebImageDownloadCenter::dispatchConnections()
{
    if (downloadPageList_.isEmpty())
        return;
    const QString current = downloadPageList_.last();
    QList<PXWebImageDownloaderPtr> candidates;
    for (const auto &d : std::as_const(downloaderList_)) {
        if (d->belongsPage != current || d->wantCancel)
            continue;
        const bool running = std::any_of(urlConnectionPool_.cbegin(), urlConnectionPool_.cend(),
                                         [&](const Connection *c) { return c->downloader->imageUrl == d->imageUrl; });
        if (!running)
            candidates.append(d);
    }
    if (NSUserDefaults::standardUserDefaults()->integerForKey(QStringLiteral("current_net_work_status")) == 0)
        return;
    while (urlConnectionPool_.size() < kMaxConnections && !candidates.isEmpty()) {
        const PXWebImageDownloaderPtr d = candidates.takeFirst();
        if (d->wantCancel)
            continue;
        const QUrl url(d->imageUrl, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
            d->wantCancel = true;
            continue;
        }
        startConnection(d);
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [&](const PXWebImageDownloaderPtr &o) { return o->imageUrl == d->imageUrl; }),
                         candidates.end());
    }
}

void PXWebImageDownloadCenter::startConnection(const PXWebImageDownloaderPtr &d)
{
    QFile::remove(tempPathFor(d->imageUrl));
    auto *c = new Connection;
    c->downloader = d;
    c->reply = network()->get(pictureRequest(QUrl(d->imageUrl)));
    QNetworkReply *reply = c->reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { didReceiveResponse(reply); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { didReceiveData(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { didFinish(reply); });
    urlConnectionPool_.append(c);
    int peak = peak_.load();
    while (urlConnectionPool_.size() > peak && !peak_.compare_exchange_weak(peak, int(urlConnectionPool_.size()))) {
    }
}

PXWebImageDownloadCenter::Connection *PXWebImageDownloadCenter::connectionFor(QNetworkReply *reply) const
{
    for (Connection *c : urlConnectionPool_)
        if (c->reply == reply)
            return c;
    return nullptr;
}

void PXWebImageDownloadCenter::removeConnection(Connection *c)
{
    urlConnectionPool_.removeAll(c);
    if (c->reply) {
        c->reply->disconnect(this);
        c->reply->deleteLater();
    }
    delete c;
}

void PXWebImageDownloadCenter::abortConnection(Connection *c)
{
    if (c->reply) {
        c->reply->disconnect(this);
        c->reply->abort();
    }
    removeConnection(c);
}

void PXWebImageDownloadCenter::cancelAllUrlConnections()
{
    const QList<Connection *> pool = urlConnectionPool_;
    for (Connection *c : pool)
        abortConnection(c);
}

// ---- connection events ---------------------------------------------------------------------

void PXWebImageDownloadCenter::didReceiveResponse(QNetworkReply *reply)
{
    Connection *c = connectionFor(reply);
    if (!c || c->responseChecked)
        return;
    if (!reply->header(QNetworkRequest::ContentTypeHeader).isValid() && !serverAnswered(reply))
        return;   // not the final answer yet
    c->responseChecked = true;
    const QString mime = reply->header(QNetworkRequest::ContentTypeHeader).toString().trimmed().toLower();
    if (!mime.startsWith(QLatin1String("image")))
        canceledConnection(c);
}

void PXWebImageDownloadCenter::didReceiveData(QNetworkReply *reply)
{
    Connection *c = connectionFor(reply);
    if (!c)
        return;
    if (!c->responseChecked) {
        didReceiveResponse(reply);
        if (!(c = connectionFor(reply)))
            return;
    }
    const QByteArray chunk = reply->readAll();
    if (chunk.isEmpty())
        return;
    PXPaths::cachesDirectory();   // made again if it was cleared
    QFile temp(tempPathFor(c->downloader->imageUrl));
    if (!temp.open(QIODevice::WriteOnly | QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner)) {
        // Counts as a failure; the transfer is stopped too.
        if (c->reply) {
            c->reply->disconnect(this);
            c->reply->abort();
        }
        failedConnection(c);
        return;
    }
    temp.write(chunk);
    temp.close();
    c->received += chunk.size();
}

void PXWebImageDownloadCenter::didFinish(QNetworkReply *reply)
{
    Connection *c = connectionFor(reply);
    if (!c)
        return;
    if (!c->responseChecked) {
        didReceiveResponse(reply);
        if (!(c = connectionFor(reply)))
            return;
    }
    if (reply->bytesAvailable() > 0)
        didReceiveData(reply);
    if (!(c = connectionFor(reply)))
        return;
    // A transfer that broke off is a failure, whatever part of the picture came: nothing of it
    // is kept, and the request starts again from the beginning at the next pass.
    if (!pictureAnswerWhole(reply, c->received)) {
        failedConnection(c);
        return;
    }
    const QString url = c->downloader->imageUrl;
    const QString temp = tempPathFor(url);
    if (QFileInfo::exists(temp)) {
        const QString file = PXWebImageDownloader::assembleImageFilePathWithUrl(url);
        // A cached picture (one being fetched again after its re-check) gives way only to a
        // new one that arrived whole; the rename replaces it in one step, so it is never lost.
        if (!QFileInfo::exists(file) || reply->error() == QNetworkReply::NoError) {
            std::error_code renameError;
            std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(file).toStdString(),
                                    renameError);
        }
        QFile::remove(temp);
    }
    finishedConnection(c);
}

// The request stays waiting, unmarked: the next scheduling pass (any new request, finish or
// cancellation) starts it again from the beginning. A failure runs no pass of its own.
void PXWebImageDownloadCenter::failedConnection(Connection *c)
{
    removeConnection(c);
}

void PXWebImageDownloadCenter::finishedConnection(Connection *c)
{
    const QString url = c->downloader->imageUrl;
    removeConnection(c);
    finishedDownloadersWithUrl(url);
}

void PXWebImageDownloadCenter::canceledConnection(Connection *c)
{
    const PXWebImageDownloaderPtr d = c->downloader;
    abortConnection(c);
    downloaderList_.removeAll(d);
    dispatchDownloaders();
    if (d->completeBlock)
        dispatch_main_async([d] { d->completeBlock(UIImage()); });
}

void PXWebImageDownloadCenter::finishedDownloadersWithUrl(const QString &url)
{
    const QImage image = decodeImageFile(PXWebImageDownloader::assembleImageFilePathWithUrl(url));
    QList<PXWebImageDownloaderPtr> done;
    for (const auto &d : std::as_const(downloaderList_))
        if (d->imageUrl == url)
            done.append(d);
    downloaderList_.erase(std::remove_if(downloaderList_.begin(), downloaderList_.end(),
                                         [&](const PXWebImageDownloaderPtr &d) { return d->imageUrl == url; }),
                          downloaderList_.end());
    dispatchDownloaders();
    // Posted in list order, so the completions run in the order the requests came.
    for (const auto &d : std::as_const(done))
        deliver(d, image);
}

// ---- cache hits and re-checks ------------------------------------------------------------

void PXWebImageDownloadCenter::handleCachedImageFileWithDownloader(const PXWebImageDownloaderPtr &downloader)
{
    concurrentQueue_->start([this, downloader] {
        dispatch_mark_background_thread();
        const QImage image = decodeImageFile(PXWebImageDownloader::assembleImageFilePathWithUrl(downloader->imageUrl));
        deliver(downloader, image);
        checkCachedImageWithImageUrl(downloader->imageUrl);
    });
}

void PXWebImageDownloadCenter::checkCachedImageWithImageUrl(const QString &url)
{
    const qint64 now = clock_.elapsed();
    lastHitMs_ = now;
    bool first = false;
    {
        // A re-check of this URL that is still waiting or running answers for this hit too.
        QMutexLocker lock(&checkMutex_);
        if (pendingChecks_.contains(url))
            return;
        pendingChecks_.insert(url);
        first = waitingChecks_.isEmpty();
        if (first)
            oldestWaitingMs_ = now;
        waitingChecks_.append(url);
    }
    // One wake-up of the centre's thread per pause, not per hit.
    if (first)
        post([this] {
            if (recheckTimer_ && !recheckTimer_->isActive())
                recheckTimer_->start(kRecheckQuietMs);
        });
}

void PXWebImageDownloadCenter::startWaitingRechecks()
{
    const qint64 now = clock_.elapsed();
    QStringList due;
    {
        QMutexLocker lock(&checkMutex_);
        if (waitingChecks_.isEmpty())
            return;
        const qint64 quietLeft = lastHitMs_.load() + kRecheckQuietMs - now;
        const qint64 waitLeft = oldestWaitingMs_ + kRecheckMaxWaitMs - now;
        if (quietLeft > 0 && waitLeft > 0) {
            recheckTimer_->start(int(std::min(quietLeft, waitLeft)));
            return;
        }
        due.swap(waitingChecks_);
    }
    for (const QString &url : std::as_const(due))
        checkQueue_->start([this, url] {
            dispatch_mark_background_thread();
            runRecheck(url);
        });
}

void PXWebImageDownloadCenter::runRecheck(const QString &url)
{
    struct Done {
        PXWebImageDownloadCenter *c;
        QString url;
        ~Done()
        {
            QMutexLocker lock(&c->checkMutex_);
            c->pendingChecks_.remove(url);
        }
    } done{this, url};
    const QFileInfo info(PXWebImageDownloader::assembleImageFilePathWithUrl(url));
    if (!info.exists())
        return;
    const qint64 size = info.size();
    const QUrl target(url);
    if (!target.isValid())
        return;
    // One network manager per re-check thread, kept for the thread's life.
    thread_local std::unique_ptr<QNetworkAccessManager> nam;
    if (!nam)
        nam = std::make_unique<QNetworkAccessManager>();
    QNetworkReply *reply = sendAndWait(*nam, "HEAD", pictureRequest(target));
    const bool answered = reply->error() == QNetworkReply::NoError || serverAnswered(reply);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 expected = length.isValid() ? length.toLongLong() : -1;
    delete reply;
    if (answered && expected != size)
        post([this, url] { handleChangedImageCacheWithImageUrl(url); });
}

void PXWebImageDownloadCenter::handleChangedImageCacheWithImageUrl(const QString &url)
{
    // The cached file stays until the new picture has arrived whole (see didFinish): an answer
    // that is no picture, or none at all, must not cost the one on the disk.
    auto d = std::make_shared<PXWebImageDownloader>();
    d->imageUrl = url;
    d->belongsPage = kCheckPage;
    downloaderList_.append(d);
    if (!downloadPageList_.contains(kCheckPage))
        downloadPageList_.prepend(kCheckPage);
    dispatchDownloaders();
}

bool PXWebImageDownloadCenter::checkImageTempFileWithDownloader(const PXWebImageDownloaderPtr &downloader)
{
    if (!downloader)
        return true;
    QFile temp(tempPathFor(downloader->imageUrl));
    if (!temp.exists())
        return true;
    if (!temp.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = temp.size();
    // A file shorter than 100 bytes is compared whole.
    const qint64 start = std::max<qint64>(0, size - 100);
    const qint64 count = size - start;
    QByteArray tail(100, '\0');
    temp.seek(start);
    const QByteArray read = temp.read(count);
    std::copy(read.cbegin(), read.cend(), tail.begin());
    temp.close();
    if (count <= 0)
        return false;
    QNetworkRequest request = pictureRequest(QUrl(downloader->imageUrl));
    request.setRawHeader("Range", QStringLiteral("bytes=%1-%2").arg(start).arg(size - 1).toLatin1());
    QNetworkAccessManager nam;
    QNetworkReply *reply = sendAndWait(nam, "GET", request);
    // A reply that timed out is closed; it has nothing to compare.
    QByteArray remote = reply->isOpen() ? reply->readAll() : QByteArray();
    delete reply;
    if (count < 100)
        remote = remote.leftJustified(100, '\0', true);
    return PXDigest::md5Hex(tail, true) == PXDigest::md5Hex(remote, true);
}

// ---- clearing and diagnostics --------------------------------------------------------------

void PXWebImageDownloadCenter::clearAllCachesCompletion(std::function<void()> completion)
{
    post([this, completion = std::move(completion)] {
        cancelAllUrlConnections();
        downloaderList_.clear();
        downloadPageList_.clear();
        QDir(PXPaths::cachesDirectory()).removeRecursively();
        // Made again at once: pictures (and the other users of the folder) go on storing.
        PXPaths::cachesDirectory();
        if (completion)
            dispatch_main_async(completion);
    });
}

PXWebImageDownloadCenter::Snapshot PXWebImageDownloadCenter::snapshot()
{
    Snapshot s;
    auto fill = [this, &s] {
        for (const auto &d : std::as_const(downloaderList_))
            s.waitingUrls.append(d->imageUrl);
        s.pages = downloadPageList_;
        for (const Connection *c : std::as_const(urlConnectionPool_))
            s.runningUrls.append(c->downloader->imageUrl);
    };
    if (onCentreThread())
        fill();
    else
        QMetaObject::invokeMethod(this, fill, Qt::BlockingQueuedConnection);
    return s;
}

bool PXWebImageDownloadCenter::waitForBackgroundWork(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    if (!concurrentQueue_->waitForDone(int(deadline.remainingTime())))
        return false;
    // Re-checks waiting for their pause are started by the centre's thread meanwhile.
    while (true) {
        {
            QMutexLocker lock(&checkMutex_);
            if (pendingChecks_.isEmpty())
                return true;
        }
        if (deadline.hasExpired())
            return false;
        if (checkQueue_->activeThreadCount() > 0)
            checkQueue_->waitForDone(10);
        else
            QThread::msleep(5);
    }
}
