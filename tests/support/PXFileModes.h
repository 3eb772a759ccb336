#pragma once

// The app keeps what it writes under its data folder to its user: files 0600, folders 0700.

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

inline constexpr QFile::Permissions kPXModesOpenToOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                           QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// `root` and every file and folder below it that group or others may use, each with its mode
// in octal ("path 644"); symbolic links are left out. `files` (if given) counts the files seen.
inline QStringList pxEntriesOpenToOthers(const QString &root, int *files = nullptr)
{
    QStringList open;
    auto check = [&](const QFileInfo &info) {
        const int mode = int(info.permissions());
        if (mode & int(kPXModesOpenToOthers))
            open << info.filePath() + QStringLiteral(" %1%2%3").arg((mode >> 12) & 7).arg((mode >> 4) & 7).arg(mode & 7);
    };
    check(QFileInfo(root));
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (info.isSymLink())
            continue;
        if (files && info.isFile())
            ++*files;
        check(info);
    }
    return open;
}
