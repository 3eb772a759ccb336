#include "platform/foundation/PXDeviceIdentifierStore.h"

#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"

#include <QFileInfo>
#include <QMutex>
#include <QUuid>
#include <QVariantMap>

namespace {

struct StoreState
{
    QMutex mutex;
    QString loadedPath;  // the file the cache mirrors (changes with the data root)
    QVariantMap cache;
    bool damaged = false;  // the file was there but unreadable: identifiers made now are replacements
};

StoreState& identifierStoreState()
{
    static StoreState s;
    return s;
}

} // namespace

QString PXDeviceIdentifierStore::filePath()
{
    return PXPaths::libraryDirectory() + QStringLiteral("/device-identifiers.plist");
}

QString PXDeviceIdentifierStore::identifierForDomain(const QString& domain, const QString& key, bool* replaced)
{
    if (replaced)
        *replaced = false;
    const QString path = filePath();
    StoreState& s = identifierStoreState();
    QMutexLocker lock(&s.mutex);
    if (s.loadedPath != path) {
        s.cache.clear();
        s.damaged = false;
        if (QFileInfo::exists(path)) {
            const QVariant v = PXPropertyList::readFile(path);
            if (v.typeId() == QMetaType::QVariantMap)
                s.cache = v.toMap();
            else
                s.damaged = true;
        }
        s.loadedPath = path;
    }
    // The file holds one dictionary per domain, keyed by the key.
    const QString existing = s.cache.value(domain).toMap().value(key).toString();
    if (!existing.isEmpty())
        return existing;
    const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    QVariantMap next = s.cache;
    QVariantMap forDomain = next.value(domain).toMap();
    forDomain.insert(key, fresh);
    next.insert(domain, forDomain);
    QString error;
    if (!PXPropertyList::writeFile(path, next, PXPropertyList::Format::Xml, &error, 0600))
        qWarning("PXDeviceIdentifierStore: cannot keep the identifier in %s (%s)", qPrintable(path), qPrintable(error));
    // Keep it for this run either way so the identifier stays stable while the app runs.
    s.cache = next;
    if (replaced)
        *replaced = s.damaged;
    return fresh;
}

void PXDeviceIdentifierStore::clearCache()
{
    StoreState& s = identifierStoreState();
    QMutexLocker lock(&s.mutex);
    s.cache.clear();
    s.loadedPath.clear();
    s.damaged = false;
}
