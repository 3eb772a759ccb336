#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The two jobs the settings panel does on the application's caches folder: measuring what it
// holds (every level) and removing the pictures lying directly in it. Both only touch the file
// system, so they run on the global pool; the callers bring the results to the main thread.
class PXCacheFolder
{
public:
    PXCacheFolder() = delete;

    struct ClearResult {
        int entries = 0;    // entries directly inside the folder
        int matched = 0;    // of them, picture files ("jpg" or "png" extension, exact case)
        int failed = 0;     // pictures that could not be removed
    };

    // Bytes of every regular file below `path`, all levels; 0 for a missing folder. Symbolic
    // links are not followed.
    static std::uint64_t sizeOfFolder(const QString &path);
    // The size as the panel shows it: megabytes (bytes / 1,048,576) as "%.1fM".
    static QString sizeText(std::uint64_t bytes);
    // Removes one file; true when it went.
    using Remover = std::function<bool(const QString &path)>;

    // Removes the files directly inside `path` whose extension is exactly "jpg" or "png"
    // (subfolders are neither entered nor removed, "PNG" is not a picture here). After each entry, removed or
    // not, `progress` gets (index + 1) / entries. `remover` (the file system's by default) does
    // the removing.
    static ClearResult removePictures(const QString &path, const std::function<void(double)> &progress = {},
                                      const Remover &remover = {});
};
