#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

// The file `path` names, links and ".." resolved, when it exists inside one of `folders`;
// empty otherwise. Readers of paths that come from outside use it so that a path can never
// reach a file elsewhere on the machine. Any thread.
inline QString pxFileInsideFolders(const QString &path, const QStringList &folders)
{
    const QString file = path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return QString();
    for (const QString &folder : folders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (!root.isEmpty() && file.startsWith(root + QLatin1Char('/')))
            return file;
    }
    return QString();
}
