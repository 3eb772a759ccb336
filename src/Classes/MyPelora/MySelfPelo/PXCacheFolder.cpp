#include "Classes/MyPelora/MySelfPelo/PXCacheFolder.h"

#include <QFile>

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::uint64_t PXCacheFolder::sizeOfFolder(const QString &path)
{
    std::error_code ec;
    std::uint64_t total = 0;
    fs::recursive_directory_iterator it(QFile::encodeName(path).toStdString(), fs::directory_options::skip_permission_denied, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        // The entry's cached type saves a look-up for folders; files are asked for their size.
        if (it->is_regular_file(fileEc)) {
            const std::uintmax_t size = it->file_size(fileEc);
            if (!fileEc)
                total += size;
        }
    }
    return total;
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
