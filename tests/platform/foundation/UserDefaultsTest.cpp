/*
 * Tests for NSUserDefaults::standardUserDefaults(), with resetStandardUserDefaults() used to start
 * a new instance reading the same root. The checks cover typed values, conversions between kinds,
 * registered defaults and refused types. They also cover the store file under crashes, killed
 * writers, garbage contents and concurrent threads. Values are set in memory and written by
 * synchronize() to filePath(). The killed-writer test calls pxWriteFileAtomically directly from a
 * forked child on the same file.
 */
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"

#include "support/PXTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointF>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class UserDefaultsTest : public PXTestCase
{
protected:
    // Looked up on every call so the instance made after resetStandardUserDefaults() is the one
    // used.
    NSUserDefaults* defaults() { return NSUserDefaults::standardUserDefaults(); }
};

TEST_F(UserDefaultsTest, TypedValuesSurviveARestart)
{
    const QDateTime when = QDateTime(QDate(2026, 12, 12), QTime(10, 30, 5), Qt::UTC);
    defaults()->setObject(QStringLiteral("https://host/index.php"), "API_PREFIX");
    defaults()->setInteger(9007199254740993LL, "big");
    defaults()->setDouble(0.1, "real");
    defaults()->setBool(true, "flag");
    defaults()->setObject(when, "date");
    defaults()->setObject(QByteArray("\x00\x01\xff", 3), "data");
    defaults()->setObject(QVariantList{1, "two", QVariantMap{{"k", false}}}, "list");
    defaults()->setObject(QVariantMap{{"nested", QStringList{"a", "b"}}}, "dict");
    // synchronize must succeed so the reset below reads the values from the file.
    ASSERT_TRUE(defaults()->synchronize());

    resetStandardUserDefaults();  // a new process reading the same root
    EXPECT_EQ(defaults()->stringForKey("API_PREFIX"), "https://host/index.php");
    // 2^53 + 1 must come back exact and as LongLong, not rounded through a double.
    EXPECT_EQ(defaults()->integerForKey("big"), 9007199254740993LL);
    EXPECT_EQ(defaults()->objectForKey("big").typeId(), QMetaType::LongLong);
    EXPECT_DOUBLE_EQ(defaults()->doubleForKey("real"), 0.1);
    EXPECT_TRUE(defaults()->boolForKey("flag"));
    EXPECT_EQ(defaults()->objectForKey("flag").typeId(), QMetaType::Bool);
    EXPECT_EQ(defaults()->dateForKey("date"), when);
    EXPECT_EQ(defaults()->dataForKey("data"), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(defaults()->arrayForKey("list").value(2).toMap().value("k"), QVariant(false));
    EXPECT_EQ(defaults()->dictionaryForKey("dict").value("nested").toList().value(1).toString(), "b");

    // Only the owner may read the preferences file.
    struct stat st {};
    // stat gives the raw mode; only the owner's read and write bits may be set.
    ASSERT_EQ(::stat(QFile::encodeName(defaults()->filePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(UserDefaultsTest, ConversionsBetweenKinds)
{
    defaults()->setObject(QStringLiteral("9999+"), "count");
    defaults()->setObject(QStringLiteral("YES"), "yes");
    defaults()->setObject(QStringLiteral("abc"), "word");
    defaults()->setInteger(12, "twelve");
    defaults()->setDouble(12.5, "twelveHalf");
    defaults()->setObject(QVariantList{"a", 1}, "mixed");
    // Texts convert by their leading number ("9999+" gives 9999), "YES" reads true, and a word
    // gives false and 0.
    EXPECT_EQ(defaults()->integerForKey("count"), 9999);
    EXPECT_TRUE(defaults()->boolForKey("yes"));
    EXPECT_FALSE(defaults()->boolForKey("word"));
    EXPECT_EQ(defaults()->integerForKey("word"), 0);
    // Numbers read as their text, and integerForKey truncates 12.5 to 12.
    EXPECT_EQ(defaults()->stringForKey("twelve"), "12");
    EXPECT_EQ(defaults()->stringForKey("twelveHalf"), "12.5");
    EXPECT_EQ(defaults()->integerForKey("twelveHalf"), 12);
    // A list is not a string, a number is not an array, and a list holding a number is not a
    // string array. A missing key is invalid and reads as 0.
    EXPECT_TRUE(defaults()->stringForKey("mixed").isNull());
    EXPECT_TRUE(defaults()->arrayForKey("twelve").isEmpty());
    EXPECT_TRUE(defaults()->stringArrayForKey("mixed").isEmpty());
    EXPECT_FALSE(defaults()->objectForKey("missing").isValid());
    EXPECT_EQ(defaults()->integerForKey("missing"), 0);
}

TEST_F(UserDefaultsTest, RemoveRegisterAndRefuse)
{
    // Registered defaults answer until a value is set, and answer again once that value is
    // removed.
    defaults()->registerDefaults({{"client_version", "1.0"}, {"n", 5}});
    EXPECT_EQ(defaults()->stringForKey("client_version"), "1.0");
    defaults()->setObject(QStringLiteral("2.0"), "client_version");
    EXPECT_EQ(defaults()->stringForKey("client_version"), "2.0");
    defaults()->removeObjectForKey("client_version");
    EXPECT_EQ(defaults()->stringForKey("client_version"), "1.0");  // back to the default
    defaults()->setObject(QStringLiteral("x"), "gone");
    defaults()->setObject(QVariant(), "gone");  // nil removes
    EXPECT_FALSE(defaults()->objectForKey("gone").isValid());
    // A QPointF is not a property-list kind: setObject returns false and stores nothing, also when
    // it is nested in a list.
    EXPECT_FALSE(defaults()->setObject(QVariant::fromValue(QPointF(1, 2)), "point"));
    EXPECT_FALSE(defaults()->setObject(QVariantList{QVariant::fromValue(QPointF(1, 2))}, "pointList"));
    EXPECT_FALSE(defaults()->objectForKey("point").isValid());
    // The dictionary includes registered defaults; 5 is read with toLongLong so the exact integer
    // type does not matter.
    const QVariantMap all = defaults()->dictionaryRepresentation();
    EXPECT_EQ(all.value("n").toLongLong(), 5);
    ASSERT_TRUE(defaults()->synchronize());
    // Registered defaults are not written.
    const QVariantMap onDisk = PXPropertyList::readFile(defaults()->filePath()).toMap();
    EXPECT_FALSE(onDisk.contains("n"));
}

TEST_F(UserDefaultsTest, CrashBetweenWritesNeverCorruptsTheStore)
{
    defaults()->setObject(QStringLiteral("first"), "state");
    ASSERT_TRUE(defaults()->synchronize());
    const QString path = defaults()->filePath();
    // The complete file's bytes, for comparing after the failures below.
    const QByteArray good = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    // A crash in the middle of a later write leaves a partial temporary file next to the store
    // (and maybe a stale one from an even earlier crash).
    const QString folder = QFileInfo(path).absolutePath();
    // Two files named like the store's temporaries, each holding half of the good content.
    for (const char* name : {"/defaults.plist.tmp-AbC123", "/defaults.plist.tmp-zzzzzz"}) {
        QFile partial(folder + name);
        ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
        partial.write(good.left(good.size() / 2));
    }
    // The next start reads the last complete file.
    resetStandardUserDefaults();
    EXPECT_EQ(defaults()->stringForKey("state"), "first");

    // A write that cannot complete (the folder is read-only) keeps the old file as it was.
    defaults()->setObject(QStringLiteral("second"), "state");
    // 0500 removes write permission on the folder so the write cannot create its file. Permission
    // is restored right after synchronize, before any assertion could return early.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
    const bool wrote = defaults()->synchronize();
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    if (::geteuid() != 0) {  // root ignores permissions
        EXPECT_FALSE(wrote);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), good);
    }
    // Once writing works again the new value lands whole, and no temporary file of ours stays.
    ASSERT_TRUE(defaults()->synchronize());
    resetStandardUserDefaults();
    EXPECT_EQ(defaults()->stringForKey("state"), "second");
    const QStringList leftovers = QDir(folder).entryList({"defaults.plist.tmp-*"}, QDir::Files);
    EXPECT_EQ(leftovers.size(), 2);  // only the two planted ones
}

TEST_F(UserDefaultsTest, KilledWriterLeavesACompleteStore)
{
    // A writer process is killed at arbitrary moments while it rewrites a large store over and
    // over; every time, the file on disk must be one complete version.
    QVariantMap big;
    // 2000 entries make each write large, so a kill is likely to land during one.
    for (int i = 0; i < 2000; ++i)
        big.insert(QStringLiteral("key%1").arg(i), QStringLiteral("value %1 with some length to it").arg(i));
    const QString path = defaults()->filePath();
    big.insert("version", 0);
    ASSERT_TRUE(PXPropertyList::writeFile(path, big));
    // The file is compared byte for byte with v1 and v2, which relies on writeFile's default
    // format giving exactly toXml's bytes.
    const QByteArray v1 = PXPropertyList::toXml(big);
    big.insert("version", 1);
    const QByteArray v2 = PXPropertyList::toXml(big);
    for (int round = 0; round < 8; ++round) {
        // The child loops until killed and never returns, so it never runs the rest of the test.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                pxWriteFileAtomically(path, i % 2 ? v2 : v1, 0600);
        }
        ::usleep(useconds_t(2000 + round * 1500));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        // Anything but one of the two complete versions, such as a truncated file, fails.
        EXPECT_TRUE(now == v1 || now == v2) << "round " << round << ": " << now.size() << " bytes";
    }
    resetStandardUserDefaults();
    EXPECT_EQ(defaults()->stringForKey("key1999"), "value 1999 with some length to it");
}

TEST_F(UserDefaultsTest, AStoreFileThatIsGarbageReadsAsEmpty)
{
    QFile f(defaults()->filePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><plist><dict><key>a</key>");  // cut off
    f.close();
    resetStandardUserDefaults();
    // A store file that does not parse reads as empty, and a later synchronize can still write
    // over it.
    EXPECT_TRUE(defaults()->dictionaryRepresentation().isEmpty());
    defaults()->setInteger(1, "a");
    EXPECT_TRUE(defaults()->synchronize());
}

TEST_F(UserDefaultsTest, ConcurrentWritersAndReaders)
{
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        // Four threads share the one instance: each writes its own key k0..k3, reads its
        // neighbour's, and synchronizes every 100 iterations.
        threads.emplace_back(QThread::create([this, t] {
            for (int i = 0; i < 500; ++i) {
                defaults()->setInteger(i, QStringLiteral("k%1").arg(t));
                (void)defaults()->integerForKey(QStringLiteral("k%1").arg((t + 1) % 4));
                if (i % 100 == 0)
                    defaults()->synchronize();
            }
        }));
        threads.back()->start();
    }
    for (auto& th : threads)
        ASSERT_TRUE(th->wait(20000));
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(defaults()->integerForKey(QStringLiteral("k%1").arg(t)), 499);
}

} // namespace
