#pragma once

// Folders of the app and its bundle.
//
// One app-data root holds everything the app writes: <root>/Documents, <root>/Library/Caches,
// <root>/Library/Preferences and <root>/tmp. The root is the XDG data location by default; the
// environment variable MALL_DATA_ROOT overrides it and tests set it with setDataRoot(). Folders
// are created on demand when asked for.

#include <QString>
#include <QStringView>

class PXPaths
{
public:
    static QString dataRoot();
    // Tests: use `path` as the root from now on (created if missing). An empty path returns to
    // the default (MALL_DATA_ROOT or the XDG location).
    static void setDataRoot(const QString& path);

    static QString documentsDirectory();
    static QString libraryDirectory();
    static QString cachesDirectory();
    // The caches folder's path without making it (or the root): for lookups on hot paths, where
    // a missing folder only means a missing file. Writers use cachesDirectory().
    static QString cachesPath();
    static QString preferencesDirectory();
    static QString temporaryDirectory();

    // folder + "/" + name, or an empty string when `name` could leave the folder or is not a
    // single plain file name: empty, ".", "..", containing "/" or "\\", absolute, or containing
    // a NUL or other control character.
    static QString childPath(const QString& folder, QStringView name);
    static bool isSafeFileName(QStringView name);
    // Creates the folder (and parents, each owner-only) if missing; false if it cannot exist.
    static bool ensureDirectory(const QString& path);
};

// The application bundle: read-only resources shipped with the app.
//
// The resource folder is the first of: env MALL_RESOURCES_DIR; a "resources" folder next to the
// executable; one in the executable's parent folder; the source tree's resources/ folder.
class NSBundle
{
public:
    static NSBundle* mainBundle();

    QString resourcePath() const;
    // Folder of the executable.
    QString bundlePath() const;
    // <resources>/<subdirectory>/<name>.<type> if that file exists, else an empty string. `type`
    // may be empty (then `name` is the whole file name) or start with a dot. Names or folders that
    // try to leave the resource folder give an empty string.
    QString pathForResource(const QString& name, const QString& type,
                            const QString& subdirectory = {}) const;

    // Tests: use this folder as the resource folder (empty: find it again as above).
    void setResourcePath(const QString& path);

private:
    NSBundle() = default;
    QString locate() const;
    QString locateUncached(const QByteArray& env) const;
    QString m_override;
};
