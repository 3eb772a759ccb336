#include "platform/foundation/PXPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace {

QMutex& pathsMutex()
{
    static QMutex m;
    return m;
}

QString& overrideRoot()
{
    static QString root;
    return root;
}

constexpr QFile::Permissions kPathsOpenToOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// Marks a data folder whose contents were already made owner-only: with the process umask 077
// nothing written since is open to others, so the walk runs once per folder, not every launch.
const QString kPathsOwnerOnlyMark = QStringLiteral(".owner-only");

// Takes the group and other bits off everything below `root` (an older version wrote files
// 0644 and folders 0755 there), once per folder; symbolic links are neither changed nor followed.
void pathsTakeOthersOff(const QString& root)
{
    const QString mark = root + QLatin1Char('/') + kPathsOwnerOnlyMark;
    if (QFileInfo::exists(mark))
        return;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (info.isSymLink())
            continue;
        const QFile::Permissions mode = info.permissions();
        if (mode & kPathsOpenToOthers)
            QFile::setPermissions(info.filePath(), mode & ~kPathsOpenToOthers);
    }
    QFile done(mark);
    if (done.open(QIODevice::WriteOnly))
        done.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

QString defaultRoot()
{
    const QByteArray env = qgetenv("MALL_DATA_ROOT");
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/mall"));
}

QString below(const QString& relative)
{
    const QString path = PXPaths::dataRoot() + u'/' + relative;
    PXPaths::ensureDirectory(path);
    return path;
}

QString currentRoot()
{
    QString root;
    {
        QMutexLocker lock(&pathsMutex());
        root = overrideRoot();
    }
    if (root.isEmpty())
        root = defaultRoot();
    return root;
}

} // namespace

QString PXPaths::dataRoot()
{
    const QString root = currentRoot();
    ensureDirectory(root);
    // The data folder holds the sign-in state, the usage log and the caches: owner-only, also
    // when an older version made it or what it holds open to others (once per root and run;
    // what it holds is walked once per folder).
    static QString securedRoot;
    {
        QMutexLocker lock(&pathsMutex());
        if (securedRoot != root) {
            securedRoot = root;
            pathsTakeOthersOff(root);
            QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    return root;
}

QString PXPaths::cachesPath()
{
    return currentRoot() + QStringLiteral("/Library/Caches");
}

void PXPaths::setDataRoot(const QString& path)
{
    QMutexLocker lock(&pathsMutex());
    overrideRoot() = path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString PXPaths::documentsDirectory() { return below(QStringLiteral("Documents")); }
QString PXPaths::libraryDirectory() { return below(QStringLiteral("Library")); }
QString PXPaths::cachesDirectory() { return below(QStringLiteral("Library/Caches")); }
QString PXPaths::preferencesDirectory() { return below(QStringLiteral("Library/Preferences")); }
QString PXPaths::temporaryDirectory() { return below(QStringLiteral("tmp")); }

bool PXPaths::isSafeFileName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    // No drive-letter or other absolute spelling either.
    if (QDir::isAbsolutePath(name.toString()))
        return false;
    return true;
}

QString PXPaths::childPath(const QString& folder, QStringView name)
{
    if (folder.isEmpty() || !isSafeFileName(name))
        return {};
    QString base = folder;
    while (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    return base == QLatin1String("/") ? base + name.toString() : base + u'/' + name.toString();
}

bool PXPaths::ensureDirectory(const QString& path)
{
    if (path.isEmpty())
        return false;
    QFileInfo info(path);
    if (info.isDir())
        return true;
    // Each missing folder is made owner-only (0700), from the outermost one in.
    QStringList missing;
    for (QString p = QDir::cleanPath(info.absoluteFilePath()); !QFileInfo::exists(p);) {
        missing.prepend(p);
        const QString parent = QFileInfo(p).path();
        if (parent == p)
            break;
        p = parent;
    }
    for (const QString& folder : std::as_const(missing)) {
        if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && !QFileInfo(folder).isDir())
            return false;
    }
    return QFileInfo(path).isDir();
}

// ---------------------------------------------------------------------------------------------

NSBundle* NSBundle::mainBundle()
{
    static NSBundle bundle;
    return &bundle;
}

QString NSBundle::bundlePath() const
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString NSBundle::locate() const
{
    // The resource folder does not move while the program runs, and pictures are looked up by
    // the hundred as screens build: it is found once per value of the environment setting.
    const QByteArray env = qgetenv("MALL_RESOURCES_DIR");
    static QMutex foundMutex;
    static QByteArray foundFor;
    static QString found;
    QMutexLocker lock(&foundMutex);
    if (!found.isEmpty() && foundFor == env)
        return found;
    foundFor = env;
    found = locateUncached(env);
    return found;
}

QString NSBundle::locateUncached(const QByteArray& env) const
{
    if (!env.isEmpty() && QFileInfo(QString::fromLocal8Bit(env)).isDir())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    const QString exeDir = bundlePath();
    for (const QString& candidate : {exeDir + QStringLiteral("/resources"), exeDir + QStringLiteral("/../resources")}) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
#ifdef PX_SOURCE_RESOURCES_DIR
    return QDir::cleanPath(QStringLiteral(PX_SOURCE_RESOURCES_DIR));
#else
    return QDir::cleanPath(exeDir + QStringLiteral("/resources"));
#endif
}

QString NSBundle::resourcePath() const
{
    {
        QMutexLocker lock(&pathsMutex());
        if (!m_override.isEmpty())
            return m_override;
    }
    return locate();
}

void NSBundle::setResourcePath(const QString& path)
{
    QMutexLocker lock(&pathsMutex());
    m_override = path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString NSBundle::pathForResource(const QString& name, const QString& type, const QString& subdirectory) const
{
    QString fileName = name;
    if (!type.isEmpty())
        fileName += type.startsWith(u'.') ? type : u'.' + type;
    if (!PXPaths::isSafeFileName(fileName))
        return {};
    QString folder = resourcePath();
    if (!subdirectory.isEmpty()) {
        // Each segment of the subdirectory must be a plain name as well.
        const QStringList parts = subdirectory.split(u'/', Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            folder = PXPaths::childPath(folder, part);
            if (folder.isEmpty())
                return {};
        }
    }
    const QString path = PXPaths::childPath(folder, fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return path;
}
