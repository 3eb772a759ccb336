#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXKeychain.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXSettings.h"

#include "support/PXTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QTimer>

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

} // namespace
