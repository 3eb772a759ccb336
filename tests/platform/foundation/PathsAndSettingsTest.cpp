/*
 * Tests for PXPaths, PXPaths' bundle lookup and PXSettings. The checks cover joining names to
 * folders while refusing names that would leave the folder, and that the standard folders exist
 * under the data root. They also cover the one-time tightening of permissions when a root is
 * chosen, environment variables naming the root and resource folder, and settings being read from
 * the test environment's file and re-read after it changes. Any test here that changes the root or
 * environment puts env().dataRoot() back before its checks, so a failed check cannot leave the
 * next test on the wrong root.
 */
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXSettings.h"

#include "support/PXTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Each name is joined to a fixed folder. An accepted name must come back exactly as folder + "/" +
// name, and a refused one as an empty string. Dots are refused only as the whole names "." and
// ".."; "a..b" and "..hidden" pass. Slashes of either kind, absolute paths, a newline and an
// embedded NUL are all refused.
TEST(PathsTest, ChildPathRefusesEscapes)
{
    const QString folder = "/data/caches";
    struct Case { std::u16string_view name; bool ok; };
    const Case cases[] = {
        {u"picture.png", true}, {u"a..b", true}, {u"..hidden", true}, {u"中文.plist", true},
        {u"", false}, {u".", false}, {u"..", false}, {u"../x", false}, {u"a/b", false},
        {u"/etc/passwd", false}, {u"a\\b", false}, {u"bad\nname", false}, {std::u16string_view(u"nul\0x", 5), false},
    };
    for (const Case& c : cases) {
        // The view is built from data() and size() so the NUL case keeps all five characters;
        // reading it as a terminated string would shorten it to "nul".
        const QStringView name(c.name.data(), qsizetype(c.name.size()));
        const QString path = PXPaths::childPath(folder, name);
        EXPECT_EQ(!path.isEmpty(), c.ok) << name.toString().toStdString();
        if (c.ok) {
            EXPECT_EQ(path, folder + "/" + name.toString());
        }
    }
    // A trailing slash on the folder is not doubled, and an empty folder makes every name fail.
    EXPECT_EQ(PXPaths::childPath("/data/caches/", u"x"), "/data/caches/x");
    EXPECT_TRUE(PXPaths::childPath(QString(), u"x").isEmpty());
    // The length is given explicitly so the NUL is inside the name that isSafeFileName sees.
    EXPECT_FALSE(PXPaths::isSafeFileName(QStringView(u"nul\0x", 5)));
}

using PathsEnvTest = PXTestCase;

TEST_F(PathsEnvTest, FoldersLiveBelowTheDataRootAndAreCreated)
{
    // dataRoot() must report the root the fixture chose.
    const QString root = env().dataRoot();
    EXPECT_EQ(PXPaths::dataRoot(), root);
    // Asking for each folder must leave it existing as a directory. The "/" in the prefix check
    // stops a sibling such as root + "x" from passing as being below the root.
    for (const QString& dir : {PXPaths::documentsDirectory(), PXPaths::cachesDirectory(), PXPaths::temporaryDirectory(),
                               PXPaths::libraryDirectory(), PXPaths::preferencesDirectory()}) {
        EXPECT_TRUE(dir.startsWith(root + "/")) << dir.toStdString();
        EXPECT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
    }
    EXPECT_EQ(PXPaths::documentsDirectory(), root + "/Documents");
    EXPECT_EQ(PXPaths::cachesDirectory(), root + "/Library/Caches");
    EXPECT_EQ(PXPaths::temporaryDirectory(), root + "/tmp");
}

// An older version left files 0644 and folders 0755 in the data folder: the first use of the
// root in a run takes the group and other bits off all of them, keeps the owner's, and leaves
// what a symbolic link points at alone.
TEST_F(PathsEnvTest, WhatAnOlderVersionLeftOpenBecomesOwnerOnly)
{
    using P = QFile::Permission;
    // Owner-only sets: rw for files and rwx for folders. The sets r and x below are the group and
    // other bits that are expected to be taken off.
    const QFile::Permissions rw = P::ReadOwner | P::WriteOwner;
    const QFile::Permissions rwx = rw | P::ExeOwner;
    const QFile::Permissions r = P::ReadGroup | P::ReadOther;
    const QFile::Permissions x = P::ExeGroup | P::ExeOther;
    struct Case {
        const char* path;  // below the root; ending in "/": a folder
        QFile::Permissions before;
        QFile::Permissions after;
    } cases[] = {
        {"", rwx | r | x, rwx},
        {"Documents/", rwx | r | x, rwx},
        {"Documents/BrowseHistory.plist", rw | r, rw},
        {"Library/Caches/pictures/", rwx | r | x | P::WriteGroup, rwx},
        {"Library/Caches/pictures/a.jpg", rw | r | P::WriteGroup, rw},
        {"Library/Preferences/mall.plist", rw, rw},
        {"tmp/script", rwx | r | x, rwx},
    };
    QTemporaryDir dir;
    const QString root = dir.path() + "/old";
    // Folders, marked by a trailing "/", are made with mkpath. A file gets its parent folder made
    // first and is then created empty.
    for (const Case& c : cases) {
        const QString path = root + '/' + QString::fromLatin1(c.path);
        if (path.endsWith('/')) {
            QDir().mkpath(path);
        } else {
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    // Modes are applied last to first, so entries deeper in the table get theirs before the
    // folders above them, ending with the root itself.
    for (auto c = std::rbegin(cases); c != std::rend(cases); ++c)
        ASSERT_TRUE(QFile::setPermissions(root + '/' + QString::fromLatin1(c->path), c->before)) << c->path;
    // This file is readable by group and other and lies outside the root, reached through a link
    // in Documents. Its mode must be the same afterwards.
    const QString outside = dir.path() + "/outside";
    ASSERT_TRUE(QFile(outside).open(QIODevice::WriteOnly));
    QFile::setPermissions(outside, rw | r);
    ASSERT_TRUE(QFile::link(outside, root + "/Documents/link"));

    // Choosing the root is what starts the walk; the fixture root is restored before anything is
    // checked.
    PXPaths::setDataRoot(root);
    EXPECT_EQ(PXPaths::dataRoot(), root);
    PXPaths::setDataRoot(env().dataRoot());
    // All nine owner, group and other bits; Qt's separate "User" flags are left out of the
    // comparison.
    const QFile::Permissions mask = rwx | r | x | P::WriteGroup | P::WriteOther;
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo(root + '/' + QString::fromLatin1(c.path)).permissions() & mask, c.after) << c.path;
    EXPECT_EQ(QFileInfo(outside).permissions() & mask, rw | r) << "a link's target is not the app's";

    // The folder is walked once: a later launch (here, choosing it again) does not walk it again.
    const QString later = root + "/Documents/BrowseHistory.plist";
    // One file is reopened to group and other, and the root is chosen again. The file must keep
    // that mode, and the root must hold ".owner-only" with owner read-write only.
    ASSERT_TRUE(QFile::setPermissions(later, rw | r));
    PXPaths::setDataRoot(root);
    EXPECT_EQ(PXPaths::dataRoot(), root);
    PXPaths::setDataRoot(env().dataRoot());
    EXPECT_EQ(QFileInfo(later).permissions() & mask, rw | r);
    EXPECT_EQ(QFileInfo(root + "/.owner-only").permissions() & mask, rw);
}

TEST_F(PathsEnvTest, EnvironmentChoosesRootAndResources)
{
    QTemporaryDir dir;
    // Both variables are set before resetting to the default root. They are unset and the fixture
    // root restored before any EXPECT runs, so a failure cannot leak them into later tests.
    qputenv("MALL_DATA_ROOT", QFile::encodeName(dir.path() + "/fromEnv"));
    qputenv("MALL_RESOURCES_DIR", QFile::encodeName(dir.path()));
    PXPaths::setDataRoot(QString());  // back to the default, which the environment now names
    const QString root = PXPaths::dataRoot();
    // The resource path is read while MALL_RESOURCES_DIR is still set, and must equal that folder.
    const QString resources = NSBundle::mainBundle()->resourcePath();
    qunsetenv("MALL_DATA_ROOT");
    qunsetenv("MALL_RESOURCES_DIR");
    PXPaths::setDataRoot(env().dataRoot());
    EXPECT_EQ(root, dir.path() + "/fromEnv");
    // The root named by the environment is created, not just reported.
    EXPECT_TRUE(QFileInfo(root).isDir());
    EXPECT_EQ(resources, dir.path());
}

TEST_F(PathsEnvTest, BundleFindsResourcesAndRefusesEscapes)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("res/images");
    QFile(dir.path() + "/res/images/logo.png").open(QIODevice::WriteOnly);
    QFile(dir.path() + "/res/prefix.plist").open(QIODevice::WriteOnly);
    QFile(dir.path() + "/secret.txt").open(QIODevice::WriteOnly);
    NSBundle* bundle = NSBundle::mainBundle();
    // secret.txt sits one level above res, as the file an escaping lookup would reach.
    bundle->setResourcePath(dir.path() + "/res");
    EXPECT_EQ(bundle->pathForResource("prefix", "plist"), dir.path() + "/res/prefix.plist");
    // The extension may instead be part of the name with an empty type. A leading dot on the type
    // is accepted, and a subfolder is searched when given.
    EXPECT_EQ(bundle->pathForResource("prefix.plist", ""), dir.path() + "/res/prefix.plist");
    EXPECT_EQ(bundle->pathForResource("logo", ".png", "images"), dir.path() + "/res/images/logo.png");
    EXPECT_TRUE(bundle->pathForResource("missing", "png").isEmpty());
    // ".." in the name, as the subfolder, or reached through "images/../.." all give an empty
    // path, never the secret file.
    EXPECT_TRUE(bundle->pathForResource("../secret", "txt").isEmpty());
    EXPECT_TRUE(bundle->pathForResource("secret", "txt", "..").isEmpty());
    EXPECT_TRUE(bundle->pathForResource("logo", "png", "images/../..").isEmpty());
    bundle->setResourcePath(QString());
    // Without an override the source tree's resources are found (settings.json ships there).
    EXPECT_FALSE(bundle->pathForResource("settings", "json").isEmpty());
}

TEST_F(PathsEnvTest, SettingsComeFromTheDummyFileAndReload)
{
    // The expected values are the ones the env's dummy file holds.
    EXPECT_EQ(PXSettings::filePath(), env().settingsFile());
    EXPECT_EQ(PXSettings::text("signature_salt_ipad"), "dummy-signature_salt_ipad");
    EXPECT_EQ(PXSettings::integer("signature_time_window_seconds"), 300);
    EXPECT_EQ(PXSettings::text("missing", "fallback"), "fallback");
    EXPECT_EQ(PXSettings::integer("missing", -1), -1);
    EXPECT_FALSE(PXSettings::contains("missing"));
    // setSetting rewrites the file, and the next read sees the change with no explicit reload. A
    // number reads back as its text, e.g. 2088 as "2088", and a non-numeric text reads as integer
    // 0.
    env().setSetting("partner_id", 2088);
    env().setSetting("app_key", "k-1");
    EXPECT_EQ(PXSettings::text("partner_id"), "2088");
    EXPECT_EQ(PXSettings::integer("app_key"), 0);
    EXPECT_EQ(PXSettings::text("app_key"), "k-1");
    // Once the file is not valid JSON, earlier keys are gone and the defaults are returned.
    env().writeSettings("not json");
    EXPECT_FALSE(PXSettings::contains("app_key"));
    EXPECT_EQ(PXSettings::text("app_key", "none"), "none");
}

} // namespace
