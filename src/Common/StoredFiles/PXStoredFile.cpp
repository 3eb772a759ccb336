/*
 * Reads and writes the application's stored property lists. A file that exists but does not hold
 * the requested type is overwritten at once with an empty list or map, using the kind "stored
 * file". Every write goes through pxWriteStoredPropertyList, which passes its result to
 * storedFileNoteWrite, so a run of failures for one kind is logged only once.
 */
#include "Common/StoredFiles/PXStoredFile.h"

#include "platform/foundation/PXPropertyList.h"

#include <QFile>
#include <QMutex>
#include <QSet>

namespace {

// Octal: read and write for the owner only.
constexpr int kStoredFileMode = 0600;

// The kinds whose last write failed: a run of failures (a full disk) is said once, not at every
// write; a write that succeeds ends the run.
struct StoredFileFailures {
    QMutex mutex;
    QSet<QByteArray> kinds;
};

void storedFileNoteWrite(const char *kind, bool written, const QString &path, const QString &error)
{
    // A function-local static, built on first use and shared by all threads; the mutex guards the
    // set.
    static StoredFileFailures failures;
    {
        QMutexLocker lock(&failures.mutex);
        if (written) {
            failures.kinds.remove(QByteArray(kind));
            return;
        }
        if (failures.kinds.contains(QByteArray(kind)))
            return;
        failures.kinds.insert(QByteArray(kind));
    }
    // The warning is printed after the lock is released, so a slow log never holds up other
    // writers.
    qWarning("%s: cannot write %s (%s)", kind, qPrintable(path), qPrintable(error));
}

} // namespace

std::optional<QVariant> pxReadStoredPropertyList(const QString &path, QMetaType::Type type)
{
    if (path.isEmpty() || !QFile::exists(path))
        return std::nullopt;
    const QVariant stored = PXPropertyList::readFile(path);
    if (stored.typeId() == type)
        return stored;
    // Any type other than a map gets an empty list.
    const QVariant empty = type == QMetaType::QVariantMap ? QVariant(QVariantMap()) : QVariant(QVariantList());
    qWarning("stored file %s could not be read: replaced by an empty one", qPrintable(path));
    pxWriteStoredPropertyList("stored file", path, empty);
    return empty;
}

bool pxWriteStoredPropertyList(const char *kind, const QString &path, const QVariant &value)
{
    QString error;
    const bool written = PXPropertyList::writeFile(path, value, PXPropertyList::Format::Xml, &error, kStoredFileMode);
    storedFileNoteWrite(kind, written, path, error);
    return written;
}
