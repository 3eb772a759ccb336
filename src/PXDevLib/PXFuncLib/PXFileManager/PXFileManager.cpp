/*
 * Stores named files in the documents folder. Every read and write first resolves the name through
 * getPathForFileName and stops on an empty path. Dictionaries and arrays go through the
 * property-list reader and writer and are type-checked on both sides. Photos are encoded to JPEG
 * in memory before any file is touched, and bytes are written whole. The bundle-copy refresh
 * relies on the "version" preference: checkAndCreateFileForName compares it with the application
 * version and removes a stale copy. moveBundleFileToDocument then copies the bundle file and
 * records the current version.
 */
#include "PXDevLib/PXFuncLib/PXFileManager/PXFileManager.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// Only a variant of type QString counts as a name; a QByteArray or number does not.
bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

QString pathIn(const QString &folder, const QVariant &name)
{
    if (!isText(name))
        return QString();
    const QString path = PXPaths::childPath(folder, name.toString());
    // An empty path from childPath becomes a null QString.
    return path.isEmpty() ? QString() : path;
}

} // namespace

PXFileManager *PXFileManager::sharedManager()
{
    // Function-local static: built on the first call, and the same instance every time after.
    static PXFileManager manager;
    return &manager;
}

QString PXFileManager::bundleVersion()
{
    return QCoreApplication::applicationVersion();
}

QString PXFileManager::getPathForFileName(const QString &name) const
{
    return PXPaths::childPath(PXPaths::documentsDirectory(), name);
}

bool PXFileManager::writeDictionaryToFile(const QString &name, const QVariant &data)
{
    const QString path = getPathForFileName(name);
    // The type check is exact: a QVariantHash or an invalid QVariant is refused.
    if (path.isEmpty() || data.typeId() != QMetaType::QVariantMap)
        return false;
    return PXPropertyList::writeFile(path, data);
}

QVariant PXFileManager::dictionaryFromFile(const QString &name) const
{
    const QString path = getPathForFileName(name);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QVariant();
    const QVariant v = PXPropertyList::readFile(path);
    // Anything other than a map, such as an array, reads as an invalid QVariant.
    return v.typeId() == QMetaType::QVariantMap ? v : QVariant();
}

bool PXFileManager::writeArrayToFile(const QString &name, const QVariant &data)
{
    const QString path = getPathForFileName(name);
    // Both QVariantList and QStringList are accepted for writing.
    if (path.isEmpty() || (data.typeId() != QMetaType::QVariantList && data.typeId() != QMetaType::QStringList))
        return false;
    return PXPropertyList::writeFile(path, data);
}

QVariant PXFileManager::arrayFromFile(const QString &name) const
{
    const QString path = getPathForFileName(name);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QVariant();
    const QVariant v = PXPropertyList::readFile(path);
    return v.typeId() == QMetaType::QVariantList ? v : QVariant();
}

bool PXFileManager::writePhotoToFile(const QString &name, const QImage &image)
{
    const QString path = getPathForFileName(name);
    if (path.isEmpty() || image.isNull())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image is encoded into memory first, so a failed encode returns false before the file is
    // touched.
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 100))
        return false;
    return pxWriteFileAtomically(path, bytes);
}

QImage PXFileManager::photoFromFile(const QString &name) const
{
    const QString path = getPathForFileName(name);
    if (path.isEmpty())
        return QImage();
    // QImage gives a null image when the file is missing or cannot be decoded.
    return QImage(path);
}

bool PXFileManager::writeDataToFile(const QString &name, const QByteArray &data)
{
    const QString path = getPathForFileName(name);
    // Only a null QByteArray is refused; an empty non-null one writes an empty file.
    if (path.isEmpty() || data.isNull())
        return false;
    return pxWriteFileAtomically(path, data);
}

QByteArray PXFileManager::dataFromFile(const QString &name) const
{
    const QString path = getPathForFileName(name);
    if (path.isEmpty())
        return QByteArray();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray data = f.readAll();
    // An opened file always yields non-null bytes, so a null result can only mean the file could
    // not be opened.
    if (data.isNull())
        data = QByteArray("");
    return data;
}

bool PXFileManager::deleteFileForName(const QString &name)
{
    const QString path = getPathForFileName(name);
    if (path.isEmpty())
        return false;
    QFileInfo info(path);
    // exists follows links, so a dangling symlink still counts as present and is removed. A file
    // that is really absent answers true.
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(path);
}

bool PXFileManager::checkIfTheVersionUpdated() const
{
    const QVariant stored = NSUserDefaults::standardUserDefaults()->objectForKey(QStringLiteral("version"));
    // A missing preference counts as updated, so the first run copies the bundle file.
    if (!stored.isValid())
        return true;
    // Any difference counts as updated, not only a newer version.
    return NSUserDefaults::standardUserDefaults()->stringForKey(QStringLiteral("version")) != bundleVersion();
}

void PXFileManager::checkAndCreateFileForName(const QString &name)
{
    const QString path = getPathForFileName(name);
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path)) {
        if (!checkIfTheVersionUpdated())
            return;
        // Removed first because the copy below skips an existing destination.
        deleteFileForName(name);
    }
    moveBundleFileToDocument(name);
}

void PXFileManager::moveBundleFileToDocument(const QString &name)
{
    const QString destination = getPathForFileName(name);
    if (destination.isEmpty())
        return;
    // The resource is looked up by its full name with no separate extension.
    const QString source = NSBundle::mainBundle()->pathForResource(name, QString());
    // A failed copy is ignored; the bundle's copy may be read-only or open to others.
    if (!source.isEmpty() && !QFileInfo::exists(destination) && QFile::copy(source, destination))
        QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner);
    // The version is recorded even when there was no source or the copy failed.
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(bundleVersion(), QStringLiteral("version"));
    defaults->synchronize();
}

QString FilePath::getDocumentPathWithFileName(const QVariant &name)
{
    return pathIn(PXPaths::documentsDirectory(), name);
}

QString FilePath::getTempPathWithFileName(const QVariant &name)
{
    return pathIn(PXPaths::temporaryDirectory(), name);
}
