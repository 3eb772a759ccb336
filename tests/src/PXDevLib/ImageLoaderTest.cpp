#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloadCenter.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloader.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "PXDevLib/PXUILib/PXWebImage/URLCache.h"
#include "support/PXTestPictures.h"
#include "support/PXTestSupport.h"

#include "MallServer.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXDigest.h"
#include "platform/foundation/PXPaths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <sched.h>
#include <memory>

namespace {
// What the completions of one test saw; shared so a late completion never touches a dead test.
struct Seen {
    QList<QString> order;
    QList<UIImage> images;
    int count() const { return int(images.size()); }
};

QByteArray pictureBytes(int w, int h, const QColor &color, const char *format = "JPEG")
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}
MallFault pictureFault(MallFault::Kind kind, const QString &pathPrefix, int times, int delayMs = 0)
{
    MallFault f = MallFault::of(kind, {}, times);
    f.pathPrefix = pathPrefix;
    f.delayMs = delayMs;
    return f;
}
} // namespace

class ImageLoaderTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        server = std::make_unique<MallServer>();
        ASSERT_TRUE(server->start());
        NSUserDefaults::standardUserDefaults()->setInteger(2, QStringLiteral("current_net_work_status"));
        clearAll();
        center()->resetPeakConnections();
        server->clearRequests();
    }
    void TearDown() override
    {
        clearAll();
        center()->waitForBackgroundWork();
        server.reset();
        PXTestCase::TearDown();
    }
    static PXWebImageDownloadCenter *center() { return PXWebImageDownloadCenter::sharedCenter(); }
    void clearAll()
    {
        auto done = std::make_shared<bool>(false);
        center()->clearAllCachesCompletion([done] { *done = true; });
        EXPECT_TRUE(pxRunLoopUntil([&] { return *done; }));
        center()->waitForBackgroundWork();
    }
    QString url(const QString &name) const { return server->baseUrl() + "/images/" + name; }
    int requestsFor(const QString &name, const QByteArray &method = "GET") const
    {
        int n = 0;
        for (const MallRequest &r : server->requests())
            if (r.method == method && r.path == "/images/" + name)
                ++n;
        return n;
    }
    PXWebImageDownloaderPtr start(const QString &name, const QString &page, const std::shared_ptr<Seen> &seen)
    {
        return PXWebImageDownloader::startWithImageUrl(url(name), page, [seen, name](const UIImage &image) {
            seen->order.append(name);
            seen->images.append(image);
        });
    }
    bool cached(const QString &name) const
    {
        return QFileInfo::exists(PXWebImageDownloader::assembleImageFilePathWithUrl(url(name)));
    }

    std::unique_ptr<MallServer> server;
};

TEST(ImageFileNames, DigestAndExtensionRules)
{
    PXTestEnvironment env;
    const QString base = QStringLiteral("http://h/a");
    struct Case { const char *url; const char *centreExt; const char *cacheExt; } cases[] = {
        {"http://h/a.png", ".png", ".png"},
        {"http://h/a.PNG", ".jpg", ".png"},
        {"http://h/a.png?x=1", ".jpg", ".jpg"},
        {"http://h/a.gif", ".jpg", ".jpg"},
    };
    for (const Case &c : cases) {
        const QString u = QString::fromLatin1(c.url);
        const QString digest = PXDigest::md5Hex(u.toUtf8()).toLower();
        EXPECT_EQ(PXWebImageDownloader::assembleImageFilePathWithUrl(u),
                  PXPaths::cachesDirectory() + "/" + digest + QLatin1String(c.centreExt)) << c.url;
        EXPECT_EQ(URLCache::filePathForUrl(u), PXPaths::cachesDirectory() + "/" + digest + QLatin1String(c.cacheExt))
            << c.url;
    }
    Q_UNUSED(base);
}

TEST(ImageFileNames, URLCacheStoresAndReadsBack)
{
    PXTestEnvironment env;
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    URLCache *cache = URLCache::sharedCacher();
    cache->cacheUrlImage(QStringLiteral("http://h/x.PNG"), UIImage(img));
    EXPECT_TRUE(QFileInfo::exists(URLCache::filePathForUrl(QStringLiteral("http://h/x.PNG"))));
    EXPECT_EQ(cache->cachedUrlImage(QStringLiteral("http://h/x.PNG")).toImage().size(), QSize(8, 6));
    // The centre names the same URL differently.
    EXPECT_FALSE(PXWebImageEngine::existCachedImageWithUrl(QStringLiteral("http://h/x.PNG")));
    cache->deleteCacheUrlImage(QStringLiteral("http://h/x.PNG"));
    EXPECT_TRUE(cache->cachedUrlImage(QStringLiteral("http://h/x.PNG")).isNull());
    EXPECT_TRUE(cache->cachedUrlImage(QString()).isNull());

    cache->cacheLocalImage(QStringLiteral("share.jpg"), UIImage(img));
    EXPECT_EQ(cache->cachedLocalImage(QStringLiteral("share.jpg")).toImage().size(), QSize(8, 6));
    cache->deleteCacheLocalImage(QStringLiteral("share.jpg"));
    EXPECT_TRUE(cache->cachedLocalImage(QStringLiteral("share.jpg")).isNull());
    // Names that leave the folder are refused.
    cache->cacheLocalImage(QStringLiteral("../escape.jpg"), UIImage(img));
    EXPECT_FALSE(QFileInfo::exists(PXPaths::libraryDirectory() + "/escape.jpg"));
}

// Decoded cache files carry exactly the file's pixels, also when a picture of the same size was
// decoded and let go before (its memory is handed to the next decode), and in the formats the
// screen draws without converting.
TEST(ImageFileDecoding, PicturesOfOneSizeInTurnKeepTheirOwnPixels)
{
    QTemporaryDir dir;
    auto write = [&](const QString &name, const QImage &img, const char *format) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(img.save(path, format));
        return path;
    };
    auto pattern = [](int w, int h, int seed, QImage::Format format) {
        QImage img(w, h, format);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixelColor(x, y, QColor((x * 7 + seed * 40) % 256, (y * 5 + seed * 90) % 256, (x + y + seed) % 256,
                                               format == QImage::Format_ARGB32 ? (x * 3 + seed) % 256 : 255));
        return img;
    };
    struct Case {
        const char *name;
        int seed;
        const char *format;
        QImage::Format source;
        QImage::Format decoded;
    } cases[] = {
        {"a.png", 1, "PNG", QImage::Format_RGB32, QImage::Format_RGB32},
        {"b.png", 2, "PNG", QImage::Format_RGB32, QImage::Format_RGB32},
        {"c.png", 3, "PNG", QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied},
        {"d.png", 4, "PNG", QImage::Format_RGB32, QImage::Format_RGB32},
        {"e.jpg", 5, "JPEG", QImage::Format_RGB32, QImage::Format_RGB32},
        {"f.jpg", 6, "JPEG", QImage::Format_RGB32, QImage::Format_RGB32},
    };
    for (const Case &c : cases) {
        const QString path = write(QString::fromLatin1(c.name), pattern(64, 48, c.seed, c.source), c.format);
        const QImage decoded = PXWebImageDownloadCenter::decodeImageFile(path);
        ASSERT_FALSE(decoded.isNull()) << c.name;
        EXPECT_EQ(decoded.format(), c.decoded) << c.name;
        EXPECT_EQ(decoded, QImage(path).convertToFormat(c.decoded)) << c.name;
    }
    // Two pictures alive at once never share their pixels.
    const QImage first = PXWebImageDownloadCenter::decodeImageFile(dir.filePath(QStringLiteral("a.png")));
    const QImage second = PXWebImageDownloadCenter::decodeImageFile(dir.filePath(QStringLiteral("b.png")));
    EXPECT_NE(first.constBits(), second.constBits());
    EXPECT_EQ(first, QImage(dir.filePath(QStringLiteral("a.png"))).convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(PXWebImageDownloadCenter::decodeImageFile(dir.filePath(QStringLiteral("missing.png"))).isNull());
}

// Memory of pictures let go is kept for the next decodes only while decoding goes on: once it
// rests, all of it goes back to the system.
TEST(ImageFileDecoding, KeptPictureMemoryIsGivenBackOnceDecodingRests)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rest.png"));
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(path, "PNG"));
    PXWebImageDownloadCenter::setPictureMemoryIdleMs(100);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(PXWebImageDownloadCenter::decodeImageFile(path).isNull());
    EXPECT_GE(PXWebImageDownloadCenter::keptPictureMemoryBytes(), 320 * 200 * 4);
    EXPECT_TRUE(pxRunLoopUntil([] { return PXWebImageDownloadCenter::keptPictureMemoryBytes() == 0; }, 3000));
    // Decoding again after the rest works as before.
    EXPECT_EQ(PXWebImageDownloadCenter::decodeImageFile(path), picture);
    PXWebImageDownloadCenter::setPictureMemoryIdleMs(0);
}

// JPEGs are decoded by the loader's own path straight into 32-bit lines; every kind must give
// exactly the pixels of Qt's reader, and what that path does not take still decodes.
TEST(ImageFileDecoding, JpegsOfEveryKindGiveQtsPixels)
{
    QTemporaryDir dir;
    auto write = [&](const QString &name, const QImage &img, int quality, bool progressive) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(pxTestWriteJpeg(path, img, quality, progressive)) << name.toStdString();
        return path;
    };
    struct Case {
        const char *name;
        int w, h;
        QImage::Format source;
        int quality;
        bool progressive;
    } cases[] = {
        {"odd.jpg", 61, 47, QImage::Format_RGB32, 75, false},
        {"fine.jpg", 33, 20, QImage::Format_RGB32, 100, false},
        {"rough.jpg", 120, 9, QImage::Format_RGB32, 5, false},
        {"progressive.jpg", 50, 50, QImage::Format_RGB32, 80, true},
        {"grey.jpg", 40, 30, QImage::Format_Grayscale8, 90, false},
        {"one.jpg", 1, 1, QImage::Format_RGB32, 75, false},
    };
    for (const Case &c : cases) {
        const QString path = write(QString::fromLatin1(c.name), pxTestPatternPicture(c.w, c.h, c.source), c.quality, c.progressive);
        const QImage decoded = PXWebImageDownloadCenter::decodeImageFile(path);
        ASSERT_FALSE(decoded.isNull()) << c.name;
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32) << c.name;
        EXPECT_EQ(decoded, QImage(path).convertToFormat(QImage::Format_RGB32)) << c.name;
    }
    // A file cut short shows what Qt's reader shows of it; one cut inside its header shows nothing.
    QFile whole(dir.filePath(QStringLiteral("odd.jpg")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    for (const qsizetype keep : {bytes.size() * 2 / 3, qsizetype(40)}) {
        const QString cut = dir.filePath(QStringLiteral("cut%1.jpg").arg(keep));
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(keep));
        out.close();
        const QImage decoded = PXWebImageDownloadCenter::decodeImageFile(cut);
        const QImage qt(cut);
        EXPECT_EQ(decoded.isNull(), qt.isNull()) << keep;
        if (!qt.isNull()) {
            EXPECT_EQ(decoded, qt.convertToFormat(QImage::Format_RGB32)) << keep;
        }
    }
}

TEST_F(ImageLoaderTest, DownloadsStoresAndServesFromCacheWithHeadRecheck)
{
    auto seen = std::make_shared<Seen>();
    start("p1001.jpg", "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 1; }));
    ASSERT_FALSE(seen->images[0].isNull());
    EXPECT_EQ(seen->images[0].size(), QSizeF(300, 300));
    EXPECT_TRUE(cached("p1001.jpg"));
    EXPECT_FALSE(QFileInfo::exists(PXWebImageDownloader::assembleImageFilePathWithUrl(url("p1001.jpg")) + ".temp"));
    EXPECT_EQ(requestsFor("p1001.jpg"), 1);
    const MallRequest last = server->requests().last();
    EXPECT_TRUE(last.header("Cache-Control").contains("no-cache"));

    // Served from the disk with a HEAD re-check; the unchanged file stays.
    start("p1001.jpg", "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 2; }));
    EXPECT_EQ(seen->images[1].size(), QSizeF(300, 300));
    ASSERT_TRUE(center()->waitForBackgroundWork());
    EXPECT_EQ(requestsFor("p1001.jpg", "HEAD"), 1);
    pxRunLoopFor(100);
    EXPECT_EQ(requestsFor("p1001.jpg"), 1);
    EXPECT_TRUE(cached("p1001.jpg"));
}

// The scheduling policy of each of this process's threads whose name starts with `prefix`.
QList<int> imageLoaderPoliciesOfThreads(const QByteArray &prefix)
{
    QList<int> policies;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith(prefix))
            policies.append(sched_getscheduler(tid.toInt()));
    }
    return policies;
}

// A picture handed to the loader's threads (download, decode, re-check) must not take the
// processor from the main thread that handed it over: they run as background threads, the main
// thread does not.
TEST_F(ImageLoaderTest, PictureThreadsNeverTakeTheMainThreadsProcessor)
{
    auto seen = std::make_shared<Seen>();
    start("p1002.jpg", "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 1; }));
    // From the disk: decoded on the queue, then re-checked with a HEAD on the check queue. The
    // queues' threads are looked at before waiting for background work ends them.
    start("p1002.jpg", "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 2 && requestsFor("p1002.jpg", "HEAD") == 1; }));
    for (const char *prefix : {"PXWebImageDownl", "com.image.concu", "com.image.check"}) {
        const QList<int> policies = imageLoaderPoliciesOfThreads(prefix);
        EXPECT_FALSE(policies.isEmpty()) << prefix;
        for (int policy : policies)
            EXPECT_EQ(policy, SCHED_BATCH) << prefix;
    }
    EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
    ASSERT_TRUE(center()->waitForBackgroundWork());
}

// The program ends while the picture thread is busy (a picture scaled as its download finishes,
// the moment the shopper quits): the end waits for that work, which still finds Qt's pools and
// caches in place, and the program ends normally. The child ends once that work has begun; the
// work outlasts the rest of the child's end by far, and its mark is written only when the end
// waited for it.
TEST(ImageLoaderExitTest, TheProgramEndsOnceThePictureThreadsWorkIsDone)
{
    const char *childMark = "PX_IMAGE_LOADER_EXIT_CHILD";
    const char *markFile = "PX_IMAGE_LOADER_EXIT_MARK";
    if (qEnvironmentVariableIsSet(childMark)) {
        const QString mark = qEnvironmentVariable(markFile);
        auto begun = std::make_shared<std::atomic<bool>>(false);
        QMetaObject::invokeMethod(PXWebImageDownloadCenter::sharedCenter(), [mark, begun] {
            *begun = true;
            QThread::msleep(500);
            QImage picture(1600, 1200, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            const QImage shown = picture.scaled(QSize(400, 300), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QFile out(mark);
            if (out.open(QIODevice::WriteOnly))
                out.write(QByteArray::number(shown.width()));
        }, Qt::QueuedConnection);
        ASSERT_TRUE(pxRunLoopUntil([&] { return begun->load(); }));
        return;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString mark = dir.filePath(QStringLiteral("scaled"));
    qputenv(markFile, QFile::encodeName(mark));
    QProcess child;
    const bool ended = pxRunCurrentTestAsChild(child, childMark, 120000);
    qunsetenv(markFile);
    ASSERT_TRUE(ended) << "the program did not end";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    QFile scaled(mark);
    ASSERT_TRUE(scaled.open(QIODevice::ReadOnly)) << "the program ended in the middle of the picture thread's work";
    EXPECT_EQ(scaled.readAll(), QByteArray("400"));
}

TEST_F(ImageLoaderTest, FourAtATimeOnlyForTheCurrentPage)
{
    // The first four of A and B's three wait at the server until the test has seen them run, so
    // nothing finishes before B asks however slow the machine is.
    server->armFault(pictureFault(MallFault::Kind::Delay, QStringLiteral("/images/p10"), 4, MallFault::kHeld));
    server->armFault(pictureFault(MallFault::Kind::Delay, QStringLiteral("/images/banner_"), 3, MallFault::kHeld));
    auto seen = std::make_shared<Seen>();
    QStringList pageA;
    for (int i = 1; i <= 10; ++i)
        pageA << QStringLiteral("p%1.jpg").arg(1000 + i);
    const auto reachedServer = [&](const QStringList &names) {
        return std::all_of(names.cbegin(), names.cend(), [&](const QString &n) { return requestsFor(n) == 1; });
    };
    for (const QString &n : pageA)
        start(n, "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return center()->snapshot().runningUrls.size() == 4; }));
    auto snap = center()->snapshot();
    EXPECT_EQ(snap.pages, QStringList{"A"});
    EXPECT_EQ(snap.runningUrls, (QStringList{url(pageA[0]), url(pageA[1]), url(pageA[2]), url(pageA[3])}));
    // Held there: a request stopped before it was sent would leave the hold to its resend.
    ASSERT_TRUE(pxRunLoopUntil([&] { return reachedServer(pageA.mid(0, 4)); }));

    // Screen B asks: A's downloads stop, B's three run.
    const QStringList pageB{"banner_1.jpg", "banner_2.jpg", "banner_3.jpg"};
    for (const QString &n : pageB)
        start(n, "B", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return center()->snapshot().runningUrls.size() == 3 && reachedServer(pageB); }));
    snap = center()->snapshot();
    EXPECT_EQ(snap.pages, (QStringList{"A", "B"}));
    EXPECT_EQ(snap.runningUrls, (QStringList{url(pageB[0]), url(pageB[1]), url(pageB[2])}));
    server->releaseHeldAnswers();

    // B's pictures arrive first (in whichever order their connections finish), then A's start
    // again from the beginning.
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 13; }, 15000));
    QStringList firstThree = seen->order.mid(0, 3);
    firstThree.sort();
    EXPECT_EQ(firstThree, pageB);
    EXPECT_LE(center()->peakConnections(), PXWebImageDownloadCenter::kMaxConnections);
    // The first four were stopped and fetched again.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(requestsFor(pageA[i]), 2) << pageA[i].toStdString();
    for (int i = 4; i < 10; ++i)
        EXPECT_EQ(requestsFor(pageA[i]), 1) << pageA[i].toStdString();
    for (const UIImage &img : seen->images)
        EXPECT_FALSE(img.isNull());
    EXPECT_TRUE(center()->snapshot().pages.isEmpty());
}

TEST_F(ImageLoaderTest, ManyViewsOneUrlOneConnection)
{
    server->armFault(pictureFault(MallFault::Kind::Delay, QStringLiteral("/images/"), 1, 200));
    auto seen = std::make_shared<Seen>();
    QList<QString> names;
    for (int i = 0; i < 5; ++i) {
        auto d = PXWebImageDownloader::startWithImageUrl(url("p1002.jpg"), "A", [seen, i](const UIImage &image) {
            seen->order.append(QString::number(i));
            seen->images.append(image);
        });
    }
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 5; }));
    EXPECT_EQ(seen->order, (QList<QString>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(requestsFor("p1002.jpg"), 1);
    for (const UIImage &img : seen->images)
        EXPECT_EQ(img.pixmap().cacheKey(), seen->images[0].pixmap().cacheKey());
}

TEST_F(ImageLoaderTest, NonImageAnswerGivesNilAndCapitalMimeIsAccepted)
{
    server->setPicture("page.jpg", "<html>not a picture</html>", "text/html");
    server->setPicture("caps.png", pictureBytes(10, 10, Qt::blue, "PNG"), "IMAGE/PNG");
    auto seen = std::make_shared<Seen>();
    start("page.jpg", "A", seen);
    start("caps.png", "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 2; }));
    const int page = int(seen->order.indexOf("page.jpg"));
    EXPECT_TRUE(seen->images[page].isNull());
    EXPECT_FALSE(cached("page.jpg"));
    EXPECT_EQ(seen->images[1 - page].size(), QSizeF(10, 10));
    EXPECT_TRUE(cached("caps.png"));
    EXPECT_TRUE(center()->snapshot().waitingUrls.isEmpty());
}

TEST_F(ImageLoaderTest, HeadRecheckReplacesAChangedPicture)
{
    server->setPicture("change.jpg", pictureBytes(20, 20, Qt::red), "image/jpeg");
    auto seen = std::make_shared<Seen>();
    start("change.jpg", "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 1; }));
    const QString file = PXWebImageDownloader::assembleImageFilePathWithUrl(url("change.jpg"));
    const QByteArray changed = pictureBytes(64, 48, Qt::green);
    server->setPicture("change.jpg", changed, "image/jpeg");

    // Shown from the cache (the old picture), then fetched again in the background.
    start("change.jpg", "B", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 2; }));
    EXPECT_EQ(seen->images[1].size(), QSizeF(20, 20));
    ASSERT_TRUE(pxRunLoopUntil([&] { return QFileInfo(file).size() == changed.size(); }));
    EXPECT_EQ(requestsFor("change.jpg"), 2);
    pxRunLoopFor(100);
    EXPECT_EQ(seen->count(), 2);   // the views showing it are not told

    start("change.jpg", "B", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 3; }));
    EXPECT_EQ(seen->images[2].size(), QSizeF(64, 48));
}

// A re-check that finds the size changed fetches the picture again, but the cached one gives way
// only to a new picture: an error page or an answer that is no picture leaves it as it was.
TEST_F(ImageLoaderTest, ARecheckWithoutANewPictureKeepsTheCachedOne)
{
    struct Case {
        const char *name;
        bool errorPage;   // else the picture turns into a web page
    } cases[] = {
        {"keep1.jpg", true},
        {"keep2.jpg", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QByteArray original = pictureBytes(20, 20, Qt::red);
        server->setPicture(name, original, "image/jpeg");
        auto seen = std::make_shared<Seen>();
        start(name, "A", seen);
        ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 1; }));
        const QString file = PXWebImageDownloader::assembleImageFilePathWithUrl(url(name));
        ASSERT_EQ(QFileInfo(file).size(), original.size());

        if (c.errorPage)
            server->armFault(pictureFault(MallFault::Kind::HttpStatus, "/images/" + name, -1));
        else
            server->setPicture(name, "<html>moved</html>", "text/html");
        start(name, "B", seen);
        ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 2; }));
        // The re-check's answer differs in size: the picture is asked for again, in vain.
        ASSERT_TRUE(pxRunLoopUntil([&] {
            const auto now = center()->snapshot();
            return requestsFor(name) == 2 && now.runningUrls.isEmpty() && now.waitingUrls.isEmpty();
        }));
        ASSERT_TRUE(center()->waitForBackgroundWork());
        server->clearFaults();

        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), original);
        EXPECT_FALSE(QFileInfo::exists(file + ".temp"));
        server->setPicture(name, original, "image/jpeg");
        start(name, "B", seen);
        ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 3; }));
        EXPECT_EQ(seen->images[2].size(), QSizeF(20, 20));
        ASSERT_TRUE(center()->waitForBackgroundWork());
    }
}

TEST_F(ImageLoaderTest, NothingStartsWithoutNetworkButCacheHitsComplete)
{
    auto seen = std::make_shared<Seen>();
    start("p1003.jpg", "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 1; }));
    NSUserDefaults::standardUserDefaults()->setInteger(0, QStringLiteral("current_net_work_status"));
    start("p1004.jpg", "A", seen);
    start("p1003.jpg", "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 2; }));
    EXPECT_EQ(seen->order.last(), "p1003.jpg");
    pxRunLoopFor(300);
    EXPECT_EQ(seen->count(), 2);
    EXPECT_EQ(requestsFor("p1004.jpg"), 0);
    // The preference alone starts nothing; the next request's pass does.
    NSUserDefaults::standardUserDefaults()->setInteger(2, QStringLiteral("current_net_work_status"));
    pxRunLoopFor(200);
    EXPECT_EQ(requestsFor("p1004.jpg"), 0);
    start("p1005.jpg", "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 4; }));
}

// A failed download stays waiting and runs no pass of its own: it is tried again at each pass
// that something else runs (another picture of the screen asked for or arriving), and arrives
// at the first such pass after its server is back.
TEST_F(ImageLoaderTest, FailedDownloadIsTriedAgainAtTheNextPassOnly)
{
    server->armFault(pictureFault(MallFault::Kind::Drop, QStringLiteral("/images/p1006"), -1));
    auto seen = std::make_shared<Seen>();
    start("p1006.jpg", "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return requestsFor("p1006.jpg") >= 1 && center()->snapshot().runningUrls.isEmpty(); }));
    pxRunLoopFor(300);
    const int alone = requestsFor("p1006.jpg");
    EXPECT_LE(alone, 2);   // one attempt (and the client's own resend), no loop
    EXPECT_EQ(center()->snapshot().waitingUrls, QStringList{url("p1006.jpg")});

    // Other pictures of the screen asked for and arriving run passes, which try it again.
    for (int i = 7; i <= 9; ++i)
        start(QStringLiteral("p100%1.jpg").arg(i), "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 3; }, 15000));
    ASSERT_TRUE(pxRunLoopUntil([&] { return center()->snapshot().runningUrls.isEmpty(); }, 15000));
    const int retried = requestsFor("p1006.jpg");
    EXPECT_GT(retried, alone);
    EXPECT_LE(retried, alone + 2 * 6);   // at most one attempt (and a resend) per pass
    EXPECT_EQ(center()->snapshot().waitingUrls, QStringList{url("p1006.jpg")});

    // With its server back it still waits for a pass: the next request of the screen.
    server->clearFaults();
    pxRunLoopFor(300);
    EXPECT_EQ(seen->count(), 3);
    start("p1010.jpg", "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 5; }, 15000));
    EXPECT_TRUE(seen->order.contains("p1006.jpg"));
    EXPECT_TRUE(cached("p1006.jpg"));
}

TEST_F(ImageLoaderTest, ClearingRemovesEverythingAndLoadingGoesOn)
{
    auto seen = std::make_shared<Seen>();
    start("p1001.jpg", "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 1; }));
    QFile other(PXPaths::cachesDirectory() + "/other.cache");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    server->armFault(pictureFault(MallFault::Kind::Delay, QStringLiteral("/images/"), 1, 500));
    start("p1002.jpg", "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return center()->snapshot().runningUrls.size() == 1; }));

    auto done = std::make_shared<bool>(false);
    PXWebImageEngine::clearAllCachesCompletion([done] { *done = true; });
    ASSERT_TRUE(pxRunLoopUntil([&] { return *done; }));
    EXPECT_TRUE(QDir(PXPaths::cachesDirectory()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(center()->snapshot().waitingUrls.isEmpty());
    pxRunLoopFor(700);
    EXPECT_EQ(seen->count(), 1);   // the running download was dropped without a completion

    start("p1003.jpg", "A", seen);
    ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 2; }));
    EXPECT_TRUE(cached("p1003.jpg"));
}

// A picture the app keeps in its own folders is read from its file (a path or a file URL, as
// the uploaded avatar is given); a path anywhere else, or one that leaves those folders through
// ".." or a link, is never read, and no path ever reaches the network.
TEST_F(ImageLoaderTest, LocalPicturesLoadOnlyFromTheAppsOwnFolders)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QByteArray jpeg = pictureBytes(8, 6, Qt::red);
    const auto put = [&jpeg](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(jpeg) == jpeg.size();
    };
    const QString caches = PXPaths::cachesDirectory();
    ASSERT_TRUE(put(caches + "/localuserhead"));
    ASSERT_TRUE(put(PXPaths::documentsDirectory() + "/kept.jpg"));
    ASSERT_TRUE(put(PXPaths::temporaryDirectory() + "/kept.jpg"));
    ASSERT_TRUE(put(elsewhere.path() + "/other.jpg"));
    ASSERT_TRUE(put(PXPaths::dataRoot() + "/beside.jpg"));
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/other.jpg", caches + "/link.jpg"));
    const struct {
        const char *name;
        QString source;
        bool shown;
    } cases[] = {
        {"caches", caches + "/localuserhead", true},
        {"documents", PXPaths::documentsDirectory() + "/kept.jpg", true},
        {"temporary", PXPaths::temporaryDirectory() + "/kept.jpg", true},
        {"file URL", QUrl::fromLocalFile(caches + "/localuserhead").toString(), true},
        {"elsewhere", elsewhere.path() + "/other.jpg", false},
        {"out of the folders through ..", caches + "/../../beside.jpg", false},
        {"a link to elsewhere", caches + "/link.jpg", false},
        {"a missing file", caches + "/none.jpg", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto seen = std::make_shared<Seen>();
        QObject target;
        PXWebImageEngine::downloadImageFromUrl(c.source, &target, 0, nullptr, [seen](const UIImage &image) {
            seen->images.append(image);
        });
        if (c.shown) {
            ASSERT_TRUE(pxRunLoopUntil([&] { return seen->count() == 1; }, 5000));
            EXPECT_EQ(seen->images.first().toImage().size(), QSize(8, 6));
        } else {
            pxRunLoopUntil([] { return false; }, 600);
            EXPECT_EQ(seen->count(), 0);
        }
    }
    EXPECT_TRUE(server->requests().isEmpty());
}
