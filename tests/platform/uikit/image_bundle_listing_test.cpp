// UIImage::imageNamedIfListed: the bundle look-up of names taken from web addresses, answered
// from the resource folder's listing instead of file checks, against imageNamed itself.

#include "support/PXTestSupport.h"
#include "platform/foundation/PXPaths.h"
#include "platform/uikit/UIImage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ImageBundleListingTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("images")));
    }
    void TearDown() override
    {
        NSBundle::mainBundle()->setResourcePath(QString());
        UIImage::setImageResolver(nullptr);
        PXTestCase::TearDown();
    }
    // A picture of `side` pixels at the path below the resource folder.
    void put(const QString &relativePath, int side)
    {
        QImage picture(side, side, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(dir.filePath(relativePath), relativePath.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? "PNG" : "JPG"));
    }

    QTemporaryDir dir;
};

// Every name form the bundle look-up takes (with and without an extension, 1x and 2x, at the
// top or in the images folder, upper-case extensions, names that leave the bundle, missing
// ones) gives the same picture as imageNamed, at the same scale.
TEST_F(ImageBundleListingTest, NamesGiveWhatImageNamedGives)
{
    put(QStringLiteral("plain.png"), 10);
    put(QStringLiteral("both.png"), 10);
    put(QStringLiteral("both@2x.png"), 20);
    put(QStringLiteral("images/deep.png"), 12);
    put(QStringLiteral("images/photo@2x.jpg"), 40);
    put(QStringLiteral("upper.PNG"), 14);
    put(QStringLiteral("p1001.jpg"), 16);
    put(QStringLiteral(".hidden.png"), 18);
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("plain.png")), dir.filePath(QStringLiteral("linked.png"))));
    NSBundle::mainBundle()->setResourcePath(dir.path());

    const struct {
        const char *name;
        double side;   // in points; 0: no picture
        double scale;
    } cases[] = {
        {"plain", 10, 1},        {"plain.png", 10, 1},      {"both.png", 10, 2},     {"both", 10, 2},
        {"deep", 12, 1},         {"deep.png", 12, 1},       {"photo.jpg", 20, 2},    {"photo", 0, 1},
        {"upper.PNG", 14, 1},    {"upper.png", 0, 1},       {"upper", 0, 1},         {"p1001.jpg", 16, 1},
        {"p1001.JPG", 0, 1},     {"p1001", 0, 1},           {"p1001.jpeg", 0, 1},    {".hidden.png", 18, 1},
        {"linked.png", 10, 1},   {"missing.png", 0, 1},     {"images", 0, 1},        {"../plain", 0, 1},
        {"images/deep.png", 0, 1}, {"plain.png?x=1", 0, 1}, {"", 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const UIImage listed = UIImage::imageNamedIfListed(name);
        const UIImage named = UIImage::imageNamed(name);
        EXPECT_EQ(listed.isNull(), named.isNull());
        EXPECT_EQ(listed.size(), named.size());
        EXPECT_EQ(listed.scale(), named.scale());
        EXPECT_EQ(listed.isNull(), c.side == 0);
        if (c.side > 0) {
            EXPECT_EQ(listed.size(), QSizeF(c.side, c.side));
            EXPECT_EQ(listed.scale(), c.scale);
        }
    }
}

// The listing is read once per resource folder: a picture put in later is not seen by the
// listed look-up (the bundle does not change while the program runs), one in another folder is.
TEST_F(ImageBundleListingTest, EachFolderIsListedOnce)
{
    put(QStringLiteral("first.png"), 10);
    NSBundle::mainBundle()->setResourcePath(dir.path());
    EXPECT_FALSE(UIImage::imageNamedIfListed(QStringLiteral("first.png")).isNull());
    put(QStringLiteral("later.png"), 10);
    EXPECT_TRUE(UIImage::imageNamedIfListed(QStringLiteral("later.png")).isNull());

    QTemporaryDir other;
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("later.png")), other.filePath(QStringLiteral("later.png"))));
    NSBundle::mainBundle()->setResourcePath(other.path());
    EXPECT_FALSE(UIImage::imageNamedIfListed(QStringLiteral("later.png")).isNull());
}

// A resolver set in place of the bundle's (tests, tools) answers every name, listed or not.
TEST_F(ImageBundleListingTest, AnotherResolverAnswersEveryName)
{
    NSBundle::mainBundle()->setResourcePath(dir.path());
    UIImage::setImageResolver([](const QString &name) {
        QPixmap pixmap(name == QLatin1String("p2002.jpg") ? 8 : 1, 8);
        pixmap.fill(Qt::red);
        return pixmap;
    });
    EXPECT_EQ(UIImage::imageNamedIfListed(QStringLiteral("p2002.jpg")).size(), QSizeF(8, 8));
}

} // namespace
