// The cache folder's measuring walk on trees the settings panel's fixture does not build: deep
// nesting, links that must not be followed, and a folder large enough that its files are asked
// their sizes by several threads.

#include "Classes/MyPelora/MySelfPelo/PXCacheFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

void cacheFolderTestWrite(const QString &path, int bytes)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'c'));
}

TEST(PXCacheFolderTest, CountsRegularFilesOfEveryLevelAndFollowsNoLink)
{
    QTemporaryDir outside;
    cacheFolderTestWrite(outside.path() + QStringLiteral("/big.bin"), 100000);
    QTemporaryDir root;
    const QString caches = root.path() + QStringLiteral("/caches");
    cacheFolderTestWrite(caches + QStringLiteral("/a.jpg"), 10);
    cacheFolderTestWrite(caches + QStringLiteral("/1/2/3/4/b.png"), 200);
    cacheFolderTestWrite(caches + QStringLiteral("/1/c.db"), 3000);
    QDir().mkpath(caches + QStringLiteral("/empty"));
    // Links to a file and to a folder outside: neither is measured through.
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/big.bin"), caches + QStringLiteral("/link.jpg")));
    ASSERT_TRUE(QFile::link(outside.path(), caches + QStringLiteral("/1/linked")));
    EXPECT_EQ(PXCacheFolder::sizeOfFolder(caches), 3210u);
    EXPECT_EQ(PXCacheFolder::sizeOfFolder(root.path() + QStringLiteral("/missing")), 0u);

    // Clearing removes the link named like a picture (not its target) and enters no folder.
    const PXCacheFolder::ClearResult cleared = PXCacheFolder::removePictures(caches);
    EXPECT_EQ(cleared.entries, 4);
    EXPECT_EQ(cleared.matched, 2);
    EXPECT_EQ(cleared.failed, 0);
    EXPECT_FALSE(QFileInfo(caches + QStringLiteral("/link.jpg")).isSymLink());
    EXPECT_TRUE(QFile::exists(outside.path() + QStringLiteral("/big.bin")));
    EXPECT_EQ(PXCacheFolder::sizeOfFolder(caches), 3200u);
}

TEST(PXCacheFolderTest, ManyFilesAreSummedExactly)
{
    QTemporaryDir root;
    std::uint64_t expected = 0;
    for (int i = 0; i < 1500; ++i) {
        const int bytes = i % 97;
        cacheFolderTestWrite(root.path() + QStringLiteral("/%1%2.jpg").arg(QLatin1String(i % 3 == 0 ? "sub/" : "")).arg(i), bytes);
        expected += std::uint64_t(bytes);
    }
    for (int round = 0; round < 5; ++round)
        EXPECT_EQ(PXCacheFolder::sizeOfFolder(root.path()), expected);
}

} // namespace
