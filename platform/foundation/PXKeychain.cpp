/*
 * Keeps secrets by service and account behind one replaceable backend that every PXKeychain call
 * reaches through backend(). The shared backend is created lazily under a mutex, and setBackend
 * can swap it at any time. The system backend drives QtKeychain jobs synchronously through
 * runJob's local event loop, bounded by a timeout. The in-memory backend keeps a hash guarded by a
 * mutex. Passwords are stored as their UTF-8 bytes.
 */
#include "platform/foundation/PXKeychain.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

class InMemoryBackend : public PXKeychainBackend
{
public:
    bool setSecret(const QString& service, const QString& account, const QByteArray& secret) override
    {
        QMutexLocker lock(&m_mutex);
        m_items.insert(keyOf(service, account), secret);
        return true;
    }
    std::optional<QByteArray> secret(const QString& service, const QString& account) override
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_items.constFind(keyOf(service, account));
        if (it == m_items.constEnd())
            return std::nullopt;
        return *it;
    }
    bool deleteSecret(const QString& service, const QString& account) override
    {
        QMutexLocker lock(&m_mutex);
        m_items.remove(keyOf(service, account));
        return true;
    }

private:
    // The NUL separator keeps ("ab", "c") and ("a", "bc") on different keys.
    static QString keyOf(const QString& service, const QString& account) { return service + QChar(0) + account; }
    QMutex m_mutex;
    QHash<QString, QByteArray> m_items;
};

// Runs a QtKeychain job to its end, waiting at most timeoutMs. The job must live on a thread
// with an event loop; we run a local loop on the calling thread.
bool runJob(QKeychain::Job* job, int timeoutMs)
{
    QEventLoop loop;
    bool done = false;
    // If the job finishes inside start(), done is already true and the loop is skipped; otherwise
    // the loop runs until finished or the timer quits it.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    // The timer's context is the loop, so it dies with the loop and cannot quit a later one.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // False means the timeout fired first; the job's error is not meaningful then.
    return done;
}

class SystemBackend : public PXKeychainBackend
{
public:
    explicit SystemBackend(int timeoutMs) : m_timeoutMs(timeoutMs) {}

    bool setSecret(const QString& service, const QString& account, const QByteArray& secret) override
    {
        auto* job = new QKeychain::WritePasswordJob(service);
        // The job must outlive its finished signal so error() and binaryData() can still be read;
        // it is released with deleteLater afterwards.
        job->setAutoDelete(false);
        job->setInsecureFallback(false);  // never a plain file
        job->setKey(account);
        job->setBinaryData(secret);
        const bool finished = runJob(job, m_timeoutMs);
        const bool ok = finished && job->error() == QKeychain::NoError;
        if (!ok)
            qWarning("PXKeychain: the secret store did not keep the item (%s)",
                     finished ? qPrintable(job->errorString()) : "no answer");
        job->deleteLater();
        return ok;
    }

    std::optional<QByteArray> secret(const QString& service, const QString& account) override
    {
        auto* job = new QKeychain::ReadPasswordJob(service);
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->setKey(account);
        const bool finished = runJob(job, m_timeoutMs);
        std::optional<QByteArray> out;
        if (finished && job->error() == QKeychain::NoError)
            out = job->binaryData();
        job->deleteLater();
        return out;
    }

    bool deleteSecret(const QString& service, const QString& account) override
    {
        auto* job = new QKeychain::DeletePasswordJob(service);
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->setKey(account);
        const bool finished = runJob(job, m_timeoutMs);
        // EntryNotFound counts as success, because the item is gone either way.
        const bool ok = finished && (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound);
        job->deleteLater();
        return ok;
    }

private:
    int m_timeoutMs;
};

struct KeychainState
{
    QMutex mutex;
    std::shared_ptr<PXKeychainBackend> backend;
};

KeychainState& keychainState()
{
    // Function-local static, so its initialisation is thread-safe on first use.
    static KeychainState s;
    return s;
}

} // namespace

std::shared_ptr<PXKeychainBackend> PXKeychain::backend()
{
    KeychainState& s = keychainState();
    QMutexLocker lock(&s.mutex);
    // Reached on first use, and again after setBackend(nullptr), which restores the system backend
    // with its default timeout.
    if (!s.backend)
        s.backend = makeSystemBackend();
    return s.backend;
}

void PXKeychain::setBackend(std::shared_ptr<PXKeychainBackend> backend)
{
    KeychainState& s = keychainState();
    QMutexLocker lock(&s.mutex);
    s.backend = std::move(backend);
}

std::shared_ptr<PXKeychainBackend> PXKeychain::makeInMemoryBackend()
{
    return std::make_shared<InMemoryBackend>();
}

std::shared_ptr<PXKeychainBackend> PXKeychain::makeSystemBackend(int timeoutMs)
{
    return std::make_shared<SystemBackend>(timeoutMs);
}

bool PXKeychain::setSecret(const QByteArray& secret, const QString& service, const QString& account)
{
    // backend() hands back its own shared_ptr, so a concurrent setBackend cannot destroy the
    // backend during this call.
    return backend()->setSecret(service, account, secret);
}

std::optional<QByteArray> PXKeychain::secret(const QString& service, const QString& account)
{
    return backend()->secret(service, account);
}

bool PXKeychain::setPassword(const QString& password, const QString& service, const QString& account)
{
    return setSecret(password.toUtf8(), service, account);
}

QString PXKeychain::password(const QString& service, const QString& account, bool* found)
{
    const std::optional<QByteArray> s = secret(service, account);
    // found is true even for a stored empty password, which the null or empty QString alone cannot
    // show.
    if (found)
        *found = s.has_value();
    if (!s)
        return {};
    return QString::fromUtf8(*s);
}

bool PXKeychain::deletePassword(const QString& service, const QString& account)
{
    // Reports true when the item is absent afterwards, including when it never existed.
    return backend()->deleteSecret(service, account);
}
