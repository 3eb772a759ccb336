#pragma once

#include "PXDevLib/PXUILib/PXWebImage/PXWebImageDownloader.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QThread;
class QThreadPool;
class QTimer;

// The scheduler of picture downloads. It runs on its own thread with its own network manager:
// it serves only the most recent page key (the screen in front), runs at most four downloads at
// a time (one per URL), writes each answer to "<cache file>.temp" and moves it into place, and
// hands decoded pictures to the main queue. Cached files are read and decoded on a concurrent
// pool and re-checked against the server with HEAD requests, two at a time. A re-check waits
// for a pause in the cache reads (kRecheckQuietMs without a hit, at most kRecheckMaxWaitMs), so
// the HEAD requests of a screen's pictures never compete with their deliveries; one re-check of
// a URL answers for all its hits meanwhile. Nothing starts while the preference
// "current_net_work_status" reads 0. A picture the app keeps in its own folders (a local path,
// such as the uploaded avatar) is read from its file on the same pool; other paths are not read.
//
// Every operation may be called from any thread: the work is posted to the centre's thread
// (without waiting) unless the caller is on it already. The threads end with the application
// object, once the work they are doing is done.
class PXWebImageDownloadCenter : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxConnections = 4;
    static constexpr int kTimeoutMs = 10000;
    // A cache hit's re-check starts once no hit has come for this long...
    static constexpr int kRecheckQuietMs = 200;
    // ...or once the oldest waiting re-check has waited this long.
    static constexpr int kRecheckMaxWaitMs = 2000;

    static PXWebImageDownloadCenter *sharedCenter();

    void addDownloader(const PXWebImageDownloaderPtr &downloader);
    void cancelDownloader(const PXWebImageDownloaderPtr &downloader);
    void cancelDownloadersAtPage(const QString &page);
    // Drops every request and connection, removes the caches folder with everything in it and
    // makes it again (empty), then runs `completion` on the main queue.
    void clearAllCachesCompletion(std::function<void()> completion);
    // Runs a scheduling pass.
    void dispatchDownloaders();
    // The end of a partly downloaded file compared with the server's bytes at that range; true
    // when there is no temporary file. Blocks the calling thread (never call it on the main
    // thread or the centre's thread).
    bool checkImageTempFileWithDownloader(const PXWebImageDownloaderPtr &downloader);

    // What the centre holds, read on its thread (blocks the caller briefly; tests and
    // diagnostics only, never from the centre's thread).
    struct Snapshot {
        QStringList waitingUrls;    // _downloaderList, oldest first
        QStringList pages;          // least recently used first; the last is the current page
        QStringList runningUrls;    // the pool
    };
    Snapshot snapshot();
    // Highest number of downloads that ran at once since the last reset.
    int peakConnections() const { return peak_.load(); }
    void resetPeakConnections() { peak_ = 0; }
    // Waits until the cache reads are done and their re-checks have run (tests; false on
    // timeout).
    bool waitForBackgroundWork(int timeoutMs = 5000);

    // The file a request's URL names when it is a picture the app keeps itself: an absolute
    // path (or file URL) of an existing file inside the app's caches, documents or temporary
    // folder, links and ".." resolved. Empty for any other URL, so a path elsewhere on the
    // machine is never read. Any thread.
    static QString appPictureFile(const QString &url);
    // Reads and decodes a picture file into a format the screen draws without converting;
    // a null image when the file is missing or does not decode. Any thread.
    static QImage decodeImageFile(const QString &path);
    // The same for a picture's bytes already in memory.
    static QImage decodeImageData(const QByteArray &data);
    // Bytes of decoded-picture memory kept for the next decodes; given back once no picture has
    // been decoded or let go for a few seconds (any thread; tests and diagnostics).
    static qsizetype keptPictureMemoryBytes();
    // That quiet spell in milliseconds (tests shorten it; 0 restores the default).
    static void setPictureMemoryIdleMs(int ms);

private:
    struct Connection {
        QNetworkReply *reply = nullptr;
        PXWebImageDownloaderPtr downloader;
        bool responseChecked = false;
        qint64 received = 0;   // bytes of the answer written so far
    };

    PXWebImageDownloadCenter();
    static void stopWhenTheApplicationGoes();
    void post(std::function<void()> fn);
    bool onCentreThread() const;
    QNetworkAccessManager *network();

    // Centre's thread.
    void takeDownloader(const PXWebImageDownloaderPtr &downloader);
    void removeNeedCancelDownloaders();
    void dispatchConnections();
    void cancelAllUrlConnections();
    bool currentPageChange() const;
    void startConnection(const PXWebImageDownloaderPtr &downloader);
    void abortConnection(Connection *c);
    void removeConnection(Connection *c);
    Connection *connectionFor(QNetworkReply *reply) const;
    void didReceiveResponse(QNetworkReply *reply);
    void didReceiveData(QNetworkReply *reply);
    void didFinish(QNetworkReply *reply);
    void failedConnection(Connection *c);
    void finishedConnection(Connection *c);
    void canceledConnection(Connection *c);
    void finishedDownloadersWithUrl(const QString &url);
    void handleChangedImageCacheWithImageUrl(const QString &url);
    void dropPagesWithoutRequests();

    // Any thread.
    void handleCachedImageFileWithDownloader(const PXWebImageDownloaderPtr &downloader);
    void checkCachedImageWithImageUrl(const QString &url);
    // Centre's thread.
    void startWaitingRechecks();
    void runRecheck(const QString &url);

    QThread *thread_ = nullptr;
    QNetworkAccessManager *network_ = nullptr;
    QThreadPool *concurrentQueue_ = nullptr;   // "com.image.concurrentQueue"
    QThreadPool *checkQueue_ = nullptr;        // two at a time
    QList<PXWebImageDownloaderPtr> downloaderList_;
    QStringList downloadPageList_;
    QList<Connection *> urlConnectionPool_;    // owned
    QMutex checkMutex_;
    QSet<QString> pendingChecks_;             // re-checks waiting or running (any thread)
    QStringList waitingChecks_;               // not started yet, oldest first (checkMutex_)
    qint64 oldestWaitingMs_ = 0;              // when the oldest waiting one came (checkMutex_)
    std::atomic<qint64> lastHitMs_{0};        // when the last cache hit asked for a re-check
    QTimer *recheckTimer_ = nullptr;          // centre's thread
    QElapsedTimer clock_;
    std::atomic<int> peak_{0};
};
