#include "Classes/MyPelora/MySelfPelo/PXCacheFolder.h"

#include <QFile>
#include <QThreadPool>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Deeper folders are not counted: every level keeps one descriptor open.
constexpr int kCacheFolderMaxDepth = 64;
// Asking a file its size is one system call, and on a virtual machine a call costs far more than
// reading a whole directory listing. A folder with at least this many files shares its look-ups
// with helper threads; below it, waking them costs more than it saves.
constexpr std::size_t kCacheFolderParallelFiles = 256;
constexpr int kCacheFolderHelpers = 3;

bool cacheFolderIsDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// One directory's entries, read once: names with the listing's own entry types.
struct CacheFolderEntry {
    std::string name;
    unsigned char type;
};

// Reads the entries of the open folder `folderFd` (which stays open); false when it cannot be read.
bool cacheFolderList(int folderFd, std::vector<CacheFolderEntry> &entries)
{
    const int listFd = fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    DIR *dir = listFd < 0 ? nullptr : fdopendir(listFd);
    if (!dir) {
        if (listFd >= 0)
            close(listFd);
        return false;
    }
    while (const dirent *entry = readdir(dir)) {
        if (!cacheFolderIsDotOrDotDot(entry->d_name))
            entries.push_back({entry->d_name, entry->d_type});
    }
    closedir(dir);
    return true;
}

// The bytes of the regular files among `names` inside `folderFd`. Each look-up is one item of
// shared work: the caller takes items like its helpers, so it never waits for a helper that was
// not scheduled, and a helper that starts late finds no item left and touches nothing.
class CacheFolderSizeJob : public std::enable_shared_from_this<CacheFolderSizeJob>
{
public:
    CacheFolderSizeJob(int folderFd, std::vector<std::string> names) : fd_(folderFd), names_(std::move(names)) {}

    std::uint64_t run()
    {
        if (names_.size() >= kCacheFolderParallelFiles) {
            for (int i = 0; i < kCacheFolderHelpers; ++i) {
                auto self = shared_from_this();
                if (!helperPool().tryStart([self] { self->work(); }))
                    break;
            }
        }
        work();
        std::unique_lock<std::mutex> lock(mutex_);
        allDone_.wait(lock, [this] { return finished_ == names_.size(); });
        return total_.load();
    }

private:
    static QThreadPool &helperPool()
    {
        static QThreadPool pool;
        static const bool sized = (pool.setMaxThreadCount(kCacheFolderHelpers), true);
        Q_UNUSED(sized);
        return pool;
    }

    void work()
    {
        std::uint64_t bytes = 0;
        std::size_t done = 0;
        for (std::size_t i = next_++; i < names_.size(); i = next_++) {
            struct stat info;
            if (fstatat(fd_, names_[i].c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
                bytes += std::uint64_t(info.st_size);
            ++done;
        }
        if (done == 0)
            return;
        total_ += bytes;
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ += done;
        if (finished_ == names_.size())
            allDone_.notify_all();
    }

    const int fd_;
    const std::vector<std::string> names_;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::uint64_t> total_{0};
    std::mutex mutex_;
    std::condition_variable allDone_;
    std::size_t finished_ = 0;
};

// Sizes are asked of each file relative to its open folder (no path to resolve again), and the
// listing's own entry types spare a look-up for everything but files. Closes `folderFd`.
std::uint64_t cacheFolderSizeAt(int folderFd, int depth)
{
    std::vector<CacheFolderEntry> entries;
    const bool listed = cacheFolderList(folderFd, entries);
    std::vector<std::string> files;
    std::vector<std::string> folders;
    for (CacheFolderEntry &entry : entries) {
        unsigned char type = entry.type;
        if (type == DT_UNKNOWN) {
            struct stat info;
            if (fstatat(folderFd, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        if (type == DT_REG)
            files.push_back(std::move(entry.name));
        else if (type == DT_DIR && depth < kCacheFolderMaxDepth)
            folders.push_back(std::move(entry.name));
    }
    std::uint64_t total = 0;
    if (listed && !files.empty())
        total = std::make_shared<CacheFolderSizeJob>(folderFd, std::move(files))->run();
    for (const std::string &name : folders) {
        const int sub = openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0)
            total += cacheFolderSizeAt(sub, depth + 1);
    }
    close(folderFd);
    return total;
}

// A picture's name ends in ".jpg" or ".png", exactly, after a stem that is not empty (".png"
// alone is a hidden file without an extension).
bool cacheFolderIsPictureName(const std::string &name)
{
    if (name.size() < 5 || name[name.size() - 4] != '.')
        return false;
    const char *ext = name.c_str() + name.size() - 3;
    return std::strcmp(ext, "jpg") == 0 || std::strcmp(ext, "png") == 0;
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
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return result;
    std::vector<CacheFolderEntry> entries;
    cacheFolderList(fd, entries);
    result.entries = int(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CacheFolderEntry &entry = entries[i];
        if (cacheFolderIsPictureName(entry.name)) {
            unsigned char type = entry.type;
            struct stat info;
            if (type == DT_UNKNOWN && fstatat(fd, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISDIR(info.st_mode) ? DT_DIR : DT_REG;
            // A folder named like a picture is no picture: it is not entered, so not removed.
            if (type != DT_DIR) {
                ++result.matched;
                const bool removed = remover ? remover(path + QLatin1Char('/') + QFile::decodeName(entry.name.c_str()))
                                             : unlinkat(fd, entry.name.c_str(), 0) == 0;
                if (!removed)
                    ++result.failed;
            }
        }
        if (progress)
            progress(double(i + 1) / double(entries.size()));
    }
    close(fd);
    return result;
}
