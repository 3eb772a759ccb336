/*
 * Keeps service answers as OpenStep property-list files named by a digest of the key, and reads
 * them back as JSON. On write, toStored turns numbers and booleans into text and null into the
 * empty text. On read, the whole file is parsed and only a dictionary root is accepted. Every file
 * path goes through getStoreDataPath, which ensures the folder on each call.
 */
#include "PXEngine/Extension/Cache/PXCache.h"

#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"

#include <QDir>
#include <QFile>
#include <QVariantList>
#include <QVariantMap>

namespace {

// The stored form: containers keep their structure; numbers and booleans become their text,
// null the empty text (what the old text property list can carry).
QVariant toStored(const PXJson &v)
{
    if (v.isObject()) {
        QVariantMap map;
        for (const auto &[key, value] : v.members())
            map.insert(key, toStored(value));
        return map;
    }
    if (v.isArray()) {
        QVariantList list;
        for (const PXJson &e : v.elements())
            list.append(toStored(e));
        return list;
    }
    if (v.isNull())
        return QString(QLatin1String(""));
    if (v.isString())
        return v.toString();
    return v.description();
}

} // namespace

QString PXCache::getStoreDataPath()
{
    const QString path = PXPaths::cachesDirectory() + QStringLiteral("/Pelora/dataCache/");
    if (!PXPaths::ensureDirectory(path))
        PXLOG(QStringLiteral("创建目录失败:%1").arg(path));
    return path;
}

QString PXCache::filePathForKey(const QString &key)
{
    QString dir = getStoreDataPath();
    // Trailing slashes are dropped so the joined path has exactly one separator before the file
    // name.
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir + QLatin1Char('/') + Utilities::md5(key) + QStringLiteral("_cache.plist");
}

void PXCache::storeServiceData(const PXJson &dic, const QString &key)
{
    // Only an object root is stored; arrays and scalars are skipped without a log line.
    if (!dic.isObject())
        return;
    QString error;
    const QByteArray text = PXPropertyList::toOpenStep(toStored(dic), false, &error);
    // An empty serialisation also counts as a failure; either failure only logs the error text,
    // leaving any earlier file in place.
    if (text.isEmpty() || !pxWriteFileAtomically(filePathForKey(key), text, 0, &error))
        PXLOG(QStringLiteral("缓存失败:%1").arg(error));
}

PXJson PXCache::getStoreDataWithKey(const QString &key)
{
    QFile file(filePathForKey(key));
    if (!file.open(QIODevice::ReadOnly))
        return PXJson();
    const QVariant root = PXPropertyList::parse(file.readAll());
    // A non-dictionary root, such as a damaged or unrelated file, gives an absent answer, just as
    // a missing file does.
    if (root.typeId() != QMetaType::QVariantMap)
        return PXJson();
    return PXJson::fromVariant(root);
}
