#include "Classes/MyPelora/MySelfPelo/PXCacheFolder.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Deeper folders are not counted: every level keeps one descriptor open.
constexpr int kCacheFolderMaxDepth = 64;

// Sizes are asked of each entry relative to its open folder (no path to resolve again), and
// the directory listing's own entry types spare a look-up for everything but files.
std::uint64_t cacheFolderSizeAt(int folderFd, int depth)
{
    DIR *dir = fdopendir(folderFd);
    if (!dir) {
        close(folderFd);
        return 0;
    }
    const int fd = dirfd(dir);
    std::uint64_t total = 0;
    while (const dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_REG || type == DT_UNKNOWN) {
            struct stat info;
            if (fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISREG(info.st_mode)) {
                total += std::uint64_t(info.st_size);
                continue;
            }
            type = S_ISDIR(info.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        if (type == DT_DIR && depth < kCacheFolderMaxDepth) {
            const int sub = openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0)
                total += cacheFolderSizeAt(sub, depth + 1);
        }
    }
    closedir(dir);
    return total;
}

} // namespace

std::uint64_t PXCacheFolder::sizeOfFolder(const QString &path)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? 0 : cacheFolderSizeAt(fd, 0);
}

QString PXCacheFolder::sizeText(std::uint64_t bytes)
{
    return QString::asprintf("%.1fM", double(bytes) / 1048576.0);
}

PXCacheFolder::ClearResult PXCacheFolder::removePictures(const QString &path, const std::function<void(double)> &progress,
                                                         const Remover &remover)
{
    ClearResult result;
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(QFile::encodeName(path).toStdString(), ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    result.entries = int(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const fs::path &entry = entries[i];
        const std::string ext = entry.extension().string();
        std::error_code removeEc;
        // A folder named like a picture is no picture: it is not entered, so not removed.
        if ((ext == ".jpg" || ext == ".png") && !fs::is_directory(fs::symlink_status(entry, removeEc))) {
            ++result.matched;
            const bool removed = remover ? remover(QFile::decodeName(entry.c_str())) : fs::remove(entry, removeEc) && !removeEc;
            if (!removed)
                ++result.failed;
        }
        if (progress)
            progress(double(i + 1) / double(entries.size()));
    }
    return result;
}
