#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXKeychain.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXSettings.h"

#include "support/PXTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

TEST(HarnessTest, RunLoopHelpersAreBounded)
{
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(pxRunLoopUntil([] { return false; }, 30));
    EXPECT_LT(elapsed.elapsed(), 5000);
    bool fired = false;
    QTimer::singleShot(5, [&] { fired = true; });
    EXPECT_TRUE(pxRunLoopUntil([&] { return fired; }, 5000));
    pxRunLoopFor(1);
}

TEST(HarnessTest, ProcessRunsOffscreenInATemporaryWorld)
{
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    if (QFontDatabase::families().contains("Noto Sans CJK SC")) {
        EXPECT_EQ(QApplication::font().family(), "Noto Sans CJK SC");
    }
    EXPECT_TRUE(PXPaths::dataRoot().startsWith(QDir::tempPath())) << PXPaths::dataRoot().toStdString();
    EXPECT_TRUE(PXSettings::text("signature_salt_ipad").startsWith("dummy-"));
}

TEST(HarnessTest, EnvironmentGivesAFreshWorldAndRestoresTheOldOne)
{
    const QString outerRoot = PXPaths::dataRoot();
    NSUserDefaults::standardUserDefaults()->setObject(QStringLiteral("outer"), "harness.key");
    NSUserDefaults::standardUserDefaults()->synchronize();
    {
        PXTestEnvironment env;
        EXPECT_EQ(PXPaths::dataRoot(), env.dataRoot());
        EXPECT_NE(env.dataRoot(), outerRoot);
        EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->objectForKey("harness.key").isValid());
        PXKeychain::setPassword("x", "svc", "acc");
        env.setSetting("signature_salt_ipad", "changed");
        EXPECT_EQ(PXSettings::text("signature_salt_ipad"), "changed");
    }
    EXPECT_EQ(PXPaths::dataRoot(), outerRoot);
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("harness.key"), "outer");
    EXPECT_TRUE(PXSettings::text("signature_salt_ipad").startsWith("dummy-"));
    PXTestEnvironment next;
    EXPECT_FALSE(PXKeychain::secret("svc", "acc").has_value());  // every environment starts empty
}

// A program a test process starts (gtest's death-test child, a test or bench run again) keeps
// its temporary folders, its tests' own included, inside the starter's: one that ends without
// its static destructors (through _exit, as the developer panel's crash entry does) leaves
// nothing behind once the starter ends. The test runs itself as such a child.
TEST(HarnessTest, ChildProgramsKeepTheirTemporaryFoldersInsideTheStarters)
{
    const char *childMark = "PX_HARNESS_TEMP_CHILD";
    const QByteArray linePrefix = "temporary folder: ";
    if (qEnvironmentVariableIsSet(childMark)) {
        PXTestEnvironment env;
        for (const QString &folder : {pxTestProcessFolder(), env.dataRoot()})
            std::printf("%s%s\n", linePrefix.constData(), qPrintable(folder));
        std::fflush(stdout);
        std::_Exit(0);
    }
    QProcess child;
    ASSERT_TRUE(pxRunCurrentTestAsChild(child, childMark, 60000));
    QStringList folders;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith(linePrefix))
            folders << QString::fromLocal8Bit(line.mid(linePrefix.size()));
    ASSERT_EQ(folders.size(), 2) << child.readAllStandardError().toStdString();
    for (const QString &folder : std::as_const(folders)) {
        EXPECT_TRUE(QFileInfo(folder).isDir()) << "left by the child: " << folder.toStdString();
        EXPECT_TRUE(folder.startsWith(pxTestProcessFolder() + QLatin1Char('/'))) << folder.toStdString();
    }
}

} // namespace
