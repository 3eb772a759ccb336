/*
 * Tests the file manager that keeps files in the documents folder. Dictionaries, arrays, raw bytes
 * and JPEG photos are written and read back, and each reader refuses a file holding another type.
 * Names that would leave the folder are rejected. Bundled seed files are copied in, and replaced
 * only when the recorded application version differs from the running one. The fixture uses the
 * shared manager, while the readAll and writeFile helpers touch paths directly.
 */
#include "PXDevLib/PXFuncLib/PXFileManager/PXFileManager.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXPaths.h"
#include "support/PXTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A missing file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class FileManagerTest : public PXTestCase
{
protected:
    // The shared manager is the same object in every test.
    PXFileManager *fm = PXFileManager::sharedManager();
};

TEST_F(FileManagerTest, TypedFilesRoundTripAndRefuseOtherTypes)
{
    const QVariantMap dict{{QStringLiteral("CUST_ID"), QStringLiteral("88")}, {QStringLiteral("n"), 3}};
    const QVariantList list{QStringLiteral("a"), 2};
    // A plain name maps directly under the documents folder.
    EXPECT_EQ(fm->getPathForFileName(QStringLiteral("u.plist")), PXPaths::documentsDirectory() + "/u.plist");

    ASSERT_TRUE(fm->writeDictionaryToFile(QStringLiteral("u.plist"), dict));
    EXPECT_EQ(fm->dictionaryFromFile(QStringLiteral("u.plist")).toMap(), dict);
    // A dictionary file read as an array gives an invalid variant, and the reverse holds below.
    EXPECT_FALSE(fm->arrayFromFile(QStringLiteral("u.plist")).isValid());

    ASSERT_TRUE(fm->writeArrayToFile(QStringLiteral("l.plist"), list));
    EXPECT_EQ(fm->arrayFromFile(QStringLiteral("l.plist")).toList(), list);
    EXPECT_FALSE(fm->dictionaryFromFile(QStringLiteral("l.plist")).isValid());

    // nil values are refused and leave the file alone.
    EXPECT_FALSE(fm->writeDictionaryToFile(QStringLiteral("u.plist"), QVariant()));
    // A value of the wrong container type is refused just like an empty one.
    EXPECT_FALSE(fm->writeDictionaryToFile(QStringLiteral("u.plist"), list));
    EXPECT_FALSE(fm->writeArrayToFile(QStringLiteral("l.plist"), dict));
    EXPECT_EQ(fm->dictionaryFromFile(QStringLiteral("u.plist")).toMap(), dict);
    // Empty data and a null image are refused too.
    EXPECT_FALSE(fm->writeDataToFile(QStringLiteral("d.bin"), QByteArray()));
    EXPECT_FALSE(fm->writePhotoToFile(QStringLiteral("p.jpg"), QImage()));

    ASSERT_TRUE(fm->writeDataToFile(QStringLiteral("d.bin"), QByteArray("\x00\x01x", 3)));
    EXPECT_EQ(fm->dataFromFile(QStringLiteral("d.bin")), QByteArray("\x00\x01x", 3));
    // A missing file gives a null array, not merely an empty one.
    EXPECT_TRUE(fm->dataFromFile(QStringLiteral("none.bin")).isNull());

    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(fm->writePhotoToFile(QStringLiteral("p.jpg"), img));
    EXPECT_TRUE(readAll(fm->getPathForFileName(QStringLiteral("p.jpg"))).startsWith("\xFF\xD8"));  // JPEG
    EXPECT_EQ(fm->photoFromFile(QStringLiteral("p.jpg")).size(), QSize(8, 6));

    EXPECT_FALSE(fm->dictionaryFromFile(QStringLiteral("missing.plist")).isValid());
    // Deleting a file that does not exist counts as success.
    EXPECT_TRUE(fm->deleteFileForName(QStringLiteral("missing.plist")));
    EXPECT_TRUE(fm->deleteFileForName(QStringLiteral("u.plist")));
    EXPECT_FALSE(QFile::exists(fm->getPathForFileName(QStringLiteral("u.plist"))));
}

TEST_F(FileManagerTest, NamesStayInsideTheDocumentsFolder)
{
    const QString outside = PXPaths::dataRoot() + "/escaped.plist";
    // Parent references, absolute paths, subfolders, the empty name and ".." all give an empty
    // path and fail both write and delete.
    for (const char *name : {"../escaped.plist", "/tmp/x.plist", "a/b.plist", "", ".."}) {
        const QString n = QString::fromLatin1(name);
        EXPECT_EQ(fm->getPathForFileName(n), QString()) << name;
        EXPECT_FALSE(fm->writeDictionaryToFile(n, QVariantMap{{QStringLiteral("k"), 1}})) << name;
        EXPECT_FALSE(fm->deleteFileForName(n)) << name;
    }
    // Nothing was written next to the documents folder.
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_TRUE(FilePath::getDocumentPathWithFileName(QStringLiteral("../x")).isNull());
}

TEST_F(FileManagerTest, BundleCopyIsRefreshedWhenTheVersionChanges)
{
    QTemporaryDir bundle;
    writeFile(bundle.filePath(QStringLiteral("seed.plist")), "bundle-1");
    NSBundle::mainBundle()->setResourcePath(bundle.path());
    const QString previousVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("5.0.1"));
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    const QString doc = fm->getPathForFileName(QStringLiteral("seed.plist"));

    EXPECT_TRUE(fm->checkIfTheVersionUpdated());  // never recorded
    // The version was never recorded, so the bundle file is copied and the current version stored
    // under "version".
    fm->checkAndCreateFileForName(QStringLiteral("seed.plist"));
    EXPECT_EQ(readAll(doc), QByteArray("bundle-1"));
    EXPECT_EQ(defaults->stringForKey(QStringLiteral("version")), QStringLiteral("5.0.1"));
    EXPECT_FALSE(fm->checkIfTheVersionUpdated());

    // Same version: the user's copy stays.
    writeFile(doc, "edited");
    writeFile(bundle.filePath(QStringLiteral("seed.plist")), "bundle-2");
    fm->checkAndCreateFileForName(QStringLiteral("seed.plist"));
    EXPECT_EQ(readAll(doc), QByteArray("edited"));

    // New version: replaced by the bundle copy and the version recorded.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.0.2"));
    EXPECT_TRUE(fm->checkIfTheVersionUpdated());
    fm->checkAndCreateFileForName(QStringLiteral("seed.plist"));
    EXPECT_EQ(readAll(doc), QByteArray("bundle-2"));
    EXPECT_EQ(defaults->stringForKey(QStringLiteral("version")), QStringLiteral("5.0.2"));

    // A missing bundle file: nothing copied, the version is still recorded.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.0.3"));
    // A missing bundle file copies nothing, yet the version is still recorded.
    fm->moveBundleFileToDocument(QStringLiteral("absent.plist"));
    EXPECT_FALSE(QFile::exists(fm->getPathForFileName(QStringLiteral("absent.plist"))));
    EXPECT_EQ(defaults->stringForKey(QStringLiteral("version")), QStringLiteral("5.0.3"));

    QCoreApplication::setApplicationVersion(previousVersion);
    // An empty path brings back the default resource folder.
    NSBundle::mainBundle()->setResourcePath(QString());
}

TEST_F(FileManagerTest, FilePathsTakeOnlyTexts)
{
    EXPECT_EQ(FilePath::getDocumentPathWithFileName(QStringLiteral("a.txt")), PXPaths::documentsDirectory() + "/a.txt");
    EXPECT_EQ(FilePath::getTempPathWithFileName(QStringLiteral("log_1.txt")), PXPaths::temporaryDirectory() + "/log_1.txt");
    // A non-text variant, or an empty one, gives a null path.
    EXPECT_TRUE(FilePath::getDocumentPathWithFileName(QVariant(12)).isNull());
    EXPECT_TRUE(FilePath::getTempPathWithFileName(QVariant()).isNull());
}
