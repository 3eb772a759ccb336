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
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <csignal>
#include <cstdlib>

#include <unistd.h>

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

// A top-level test process killed by a signal leaves its folder in the temporary folder; the
// next one removes it. The test runs itself as such a process (its own temporary folder given
// as the system's), which shows its folder and is killed.
TEST(HarnessTest, FolderOfAKilledTestProcessGoesWithTheNextOne)
{
    const char *killedMark = "PX_HARNESS_KILLED_CHILD";
    const char *nextMark = "PX_HARNESS_NEXT_CHILD";
    const QByteArray linePrefix = "process folder: ";
    if (qEnvironmentVariableIsSet(killedMark)) {
        std::printf("%s%s\n", linePrefix.constData(), qPrintable(pxTestProcessFolder()));
        std::fflush(stdout);
        ::raise(SIGKILL);   // as a ctest timeout ends it, and with no core file left
    }
    if (qEnvironmentVariableIsSet(nextMark))
        return;   // its start has done the work
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const auto runTopLevelChild = [&base](const char *mark, QProcess &child) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("PX_TEST_TEMP_ROOT"));
        environment.insert(QStringLiteral("TMPDIR"), base.path());
        environment.insert(QString::fromLatin1(mark), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(info->test_suite_name()),
                                                                 QString::fromLatin1(info->name()))});
        return child.waitForFinished(60000);
    };
    QProcess killed;
    ASSERT_TRUE(runTopLevelChild(killedMark, killed));
    EXPECT_EQ(killed.exitStatus(), QProcess::CrashExit);
    QString folder;
    for (const QByteArray &line : killed.readAllStandardOutput().split('\n')) {
        if (line.startsWith(linePrefix))
            folder = QString::fromLocal8Bit(line.mid(linePrefix.size()));
    }
    ASSERT_TRUE(folder.startsWith(base.path() + QLatin1Char('/'))) << folder.toStdString();
    ASSERT_TRUE(QFileInfo(folder).isDir()) << "the killed process left its folder";

    QProcess next;
    ASSERT_TRUE(runTopLevelChild(nextMark, next));
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the next test process removed it";
    EXPECT_EQ(QDir(base.path()).entryList({QStringLiteral("px-test-*")}, QDir::AllEntries | QDir::Hidden), QStringList())
        << "and its own went as it ended";
}

// Only folders of ended processes go: the owner's note must name another boot, no process, or
// a process that started at another time (its id used again). A running owner's folder, one
// without a complete note, a link, another user's folder and other names stay.
TEST(HarnessTest, OnlyFoldersOfEndedTestProcessesAreRemoved)
{
    QFile ownNote(pxTestProcessFolder() + QStringLiteral("/.px-test-owner"));
    ASSERT_TRUE(ownNote.open(QIODevice::ReadOnly)) << "a top-level test process notes its owner";
    const QList<QByteArray> own = ownNote.readAll().trimmed().split(' ');   // boot, id space, id, start
    ASSERT_EQ(own.size(), 4);
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const QByteArray endedPid = QByteArray::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());
    const auto note = [](const QByteArray &boot, const QByteArray &space, const QByteArray &pid, const QByteArray &start) {
        return boot + ' ' + space + ' ' + pid + ' ' + start;
    };

    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const struct {
        const char *folder;
        QByteArray note;   // empty: none
        bool removed;
    } cases[] = {
        {"px-test-running", note(own[0], own[1], own[2], own[3]), false},
        {"px-test-ended", note(own[0], own[1], endedPid, "1"), true},
        {"px-test-id-used-again", note(own[0], own[1], own[2], "1"), true},
        {"px-test-other-boot", note("another-boot", own[1], own[2], own[3]), true},
        {"px-test-other-id-space", note(own[0], "pid:[1]", endedPid, "1"), false},
        {"px-test-no-note", QByteArray(), false},
        {"px-test-half-note", own[0] + ' ' + own[1] + ' ' + own[2], false},
        {"px-test-bad-id", note(own[0], own[1], "x1", "1"), false},
        {"other-ended", note(own[0], own[1], endedPid, "1"), false},
    };
    for (const auto &c : cases) {
        const QString folder = base.filePath(QString::fromLatin1(c.folder));
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
        if (!c.note.isEmpty()) {
            QFile note(folder + QStringLiteral("/.px-test-owner"));
            ASSERT_TRUE(note.open(QIODevice::WriteOnly));
            note.write(c.note + '\n');
        }
    }
    // A link to an ended process's folder elsewhere: neither the link nor what it leads to goes.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir().mkpath(elsewhere.filePath(QStringLiteral("target"))));
    QFile linkedNote(elsewhere.filePath(QStringLiteral("target/.px-test-owner")));
    ASSERT_TRUE(linkedNote.open(QIODevice::WriteOnly));
    linkedNote.write(note(own[0], own[1], endedPid, "1") + '\n');
    linkedNote.close();
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("target")), base.filePath(QStringLiteral("px-test-link"))));
    // Another user's folder, where this user may give a folder away (as the superuser).
    const QString foreign = base.filePath(QStringLiteral("px-test-foreign"));
    ASSERT_TRUE(QDir().mkpath(foreign));
    QFile foreignNote(foreign + QStringLiteral("/.px-test-owner"));
    ASSERT_TRUE(foreignNote.open(QIODevice::WriteOnly));
    foreignNote.write(note(own[0], own[1], endedPid, "1") + '\n');
    foreignNote.close();
    constexpr uid_t kOtherUser = 65534;
    const bool foreignMade = ::chown(QFile::encodeName(foreign).constData(), kOtherUser, kOtherUser) == 0;

    EXPECT_EQ(pxRemoveFoldersOfEndedTestProcesses(base.path()), 3);
    for (const auto &c : cases) {
        EXPECT_EQ(QFileInfo::exists(base.filePath(QString::fromLatin1(c.folder))), !c.removed) << c.folder;
    }
    EXPECT_TRUE(QFileInfo(base.filePath(QStringLiteral("px-test-link"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("target/.px-test-owner"))));
    if (foreignMade) {
        EXPECT_TRUE(QFileInfo::exists(foreign)) << "another user's folder";
    }
}

} // namespace
