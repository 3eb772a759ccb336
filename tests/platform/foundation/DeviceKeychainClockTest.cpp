/*
 * Tests the foundation services that the device test harness relies on: per-domain device
 * identifiers, the keychain front end with its in-memory and system backends, a clock that can be
 * fixed and shifted, a reachability singleton whose status can be forced, and the log line format
 * written to stderr. DeviceStoreTest cases run inside PXTestCase, whose env() gives the data root
 * that the identifier file and keychain checks look under. The identifier tests call clearCache to
 * drop the in-memory copies, so the next lookup has to read the file back the way a later run
 * would.
 */
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXDeviceIdentifierStore.h"
#include "platform/foundation/PXKeychain.h"
#include "platform/foundation/PXLog.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXReachability.h"

#include "support/PXTestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>

#include <sys/stat.h>

namespace {

using DeviceStoreTest = PXTestCase;

TEST_F(DeviceStoreTest, DeviceIdentifierIsCreatedOnceAndKeptPrivately)
{
    const QString id = PXDeviceIdentifierStore::identifierForDomain("com.mall", "udid");
    // Identifiers are uppercase hex in 8-4-4-4-12 groups, and a failure prints the value that did
    // not match.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").match(id).hasMatch()) << id.toStdString();
    // A second lookup of the same domain and key returns the stored value instead of making a new
    // one.
    EXPECT_EQ(PXDeviceIdentifierStore::identifierForDomain("com.mall", "udid"), id);
    const QString other = PXDeviceIdentifierStore::identifierForDomain("com.mall", "other");
    EXPECT_NE(other, id);

    // A later run (empty cache) reads the same identifiers back from the file.
    PXDeviceIdentifierStore::clearCache();
    EXPECT_EQ(PXDeviceIdentifierStore::identifierForDomain("com.mall", "udid"), id);
    EXPECT_EQ(PXDeviceIdentifierStore::identifierForDomain("com.mall", "other"), other);

    const QString path = PXDeviceIdentifierStore::filePath();
    // The file lives inside this test's data root, so each test environment gets its own
    // identifiers.
    EXPECT_TRUE(path.startsWith(env().dataRoot() + "/"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Masking with 0777 keeps only the permission bits, which must be exactly owner read and
    // write, with nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Another data root is another device.
    PXTestEnvironment second;
    // While `second` is alive, lookups go to its data root, which holds no identifier yet, so a
    // new one is made.
    EXPECT_NE(PXDeviceIdentifierStore::identifierForDomain("com.mall", "udid"), id);
}

TEST_F(DeviceStoreTest, DeviceIdentifierIsStableAcrossThreads)
{
    std::vector<QString> seen(8);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 8; ++i) {
        // Each thread writes only its own slot, so `seen` needs no lock, and all eight race on the
        // first creation of the "d"/"k" identifier.
        threads.emplace_back(QThread::create([&seen, i] { seen[i] = PXDeviceIdentifierStore::identifierForDomain("d", "k"); }));
        threads.back()->start();
    }
    for (auto& t : threads)
        ASSERT_TRUE(t->wait(5000));
    for (const QString& s : seen)
        EXPECT_EQ(s, seen[0]);
}

// Only an identifier made because the file could not be read replaces an earlier one: the first
// identifier of a fresh installation, a further key in a readable file and a kept one do not.
TEST_F(DeviceStoreTest, DamagedStoreReportsItsNewIdentifiersAsReplacements)
{
    // The flag starts true so the test can see that the call sets it to false.
    bool replaced = true;
    const QString first = PXDeviceIdentifierStore::identifierForDomain("com.mall", "udid", &replaced);
    EXPECT_FALSE(replaced);
    PXDeviceIdentifierStore::identifierForDomain("com.mall", "other", &replaced);
    EXPECT_FALSE(replaced);
    PXDeviceIdentifierStore::clearCache();
    EXPECT_EQ(PXDeviceIdentifierStore::identifierForDomain("com.mall", "udid", &replaced), first);
    EXPECT_FALSE(replaced);

    {
        QFile file(PXDeviceIdentifierStore::filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Truncating the file and writing an unterminated fragment leaves it unreadable for the
        // store.
        file.write("\x13<plist><dict><key>com.mall");
    }
    PXDeviceIdentifierStore::clearCache();
    const QString second = PXDeviceIdentifierStore::identifierForDomain("com.mall", "udid", &replaced);
    // The store could not read the file, so the new identifier counts as replacing the lost one
    // and differs from the first.
    EXPECT_TRUE(replaced);
    EXPECT_NE(second, first);
    // Asked again, the same identifier, no longer new; the file is readable again.
    EXPECT_EQ(PXDeviceIdentifierStore::identifierForDomain("com.mall", "udid", &replaced), second);
    EXPECT_FALSE(replaced);
    PXDeviceIdentifierStore::clearCache();
    // With the cache cleared again, the value comes from the rewritten file, which shows the
    // replacement was saved.
    EXPECT_EQ(PXDeviceIdentifierStore::identifierForDomain("com.mall", "udid", &replaced), second);
    EXPECT_FALSE(replaced);
}

TEST_F(DeviceStoreTest, KeychainInMemoryBackend)
{
    // The harness installs the in-memory store; nothing reaches the desktop secret store.
    bool found = true;
    // A missing item gives a null QString with `found` false, which differs from the stored empty
    // password below that comes back as "" with `found` true.
    EXPECT_TRUE(PXKeychain::password("svc", "user", &found).isNull());
    EXPECT_FALSE(found);
    EXPECT_TRUE(PXKeychain::setPassword("p@ss", "svc", "user"));
    EXPECT_TRUE(PXKeychain::setPassword("", "svc", "empty"));
    EXPECT_EQ(PXKeychain::password("svc", "user", &found), "p@ss");
    EXPECT_TRUE(found);
    EXPECT_EQ(PXKeychain::password("svc", "empty", &found), "");
    EXPECT_TRUE(found);
    EXPECT_TRUE(PXKeychain::password("other", "user", &found).isNull());  // service is part of the key
    EXPECT_FALSE(found);
    // The explicit length of 2 keeps the leading NUL byte as data instead of ending the string
    // there.
    EXPECT_TRUE(PXKeychain::setSecret(QByteArray("\x00\xff", 2), "svc", "bin"));
    EXPECT_EQ(PXKeychain::secret("svc", "bin").value_or("missing"), QByteArray("\x00\xff", 2));
    EXPECT_TRUE(PXKeychain::deletePassword("svc", "user"));
    // Deleting an item that was never stored still reports success.
    EXPECT_TRUE(PXKeychain::deletePassword("svc", "never"));
    EXPECT_FALSE(PXKeychain::secret("svc", "user").has_value());
    // Nothing was written below the data root.
    EXPECT_TRUE(QDir(env().dataRoot()).entryList({"*keychain*", "*secret*"}, QDir::Files).isEmpty());
}

TEST(ClockTest, FixedAdvanceAndSystem)
{
    PXClock::setFixed(1700000000123LL);
    EXPECT_TRUE(PXClock::isFixed());
    EXPECT_EQ(PXClock::nowMSecs(), 1700000000123LL);
    // Seconds are the milliseconds divided by 1000 and floored: 1700000000123 becomes 1700000000.
    EXPECT_EQ(PXClock::nowSecs(), 1700000000LL);
    EXPECT_EQ(PXClock::now(), QDateTime::fromMSecsSinceEpoch(1700000000123LL, Qt::UTC));
    PXClock::advance(1000);
    EXPECT_EQ(PXClock::nowMSecs(), 1700000001123LL);
    PXClock::setFixed(-1);
    // Flooring turns -1 ms into -1 s, where truncation toward zero would give 0.
    EXPECT_EQ(PXClock::nowSecs(), -1);  // floors before 1970
    PXClock::useSystemClock();
    EXPECT_FALSE(PXClock::isFixed());
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    // On the system clock, advance adds an offset, so the reading is at least an hour past
    // `before`.
    PXClock::advance(3600 * 1000);
    EXPECT_GE(PXClock::nowMSecs(), before + 3600 * 1000);
    PXClock::useSystemClock();
    // useSystemClock drops that offset again, so the reading falls back below `before` plus one
    // hour.
    EXPECT_LT(PXClock::nowMSecs(), before + 3600 * 1000);
}

TEST_F(DeviceStoreTest, ReachabilityForcedStatusEmitsChanges)
{
    PXReachability* r = PXReachability::shared();
    const int natural = r->status();
    // The natural status is always in the range 0 to 2.
    EXPECT_GE(natural, 0);
    EXPECT_LE(natural, 2);
    QSignalSpy spy(r, &PXReachability::changed);
    // The forced value is chosen to differ from the natural one so that forcing it is a change and
    // emits.
    const int forced = natural == 0 ? 1 : 0;
    r->setForcedStatus(forced);
    EXPECT_EQ(r->status(), forced);
    ASSERT_EQ(spy.count(), 1);
    // The signal's first argument carries the new status.
    EXPECT_EQ(spy.at(0).at(0).toInt(), forced);
    r->setForcedStatus(forced);  // no change, no signal
    EXPECT_EQ(spy.count(), 1);
    r->clearForcedStatus();
    EXPECT_EQ(r->status(), natural);
    // Clearing restores the natural status, which is a change back, so one more signal is emitted.
    EXPECT_EQ(spy.count(), 2);
}

// The call sits in a named function so the debug-build check can find that name in the log header.
void logSomething()
{
    PXLOG(QStringLiteral("hello %1").arg(42));
}

TEST(LogTest, LineFormat)
{
    // Capture stderr through a pipe.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The duplicate of descriptor 2 is kept so stderr can be restored after the capture.
    const int saved = ::dup(2);
    ::dup2(fds[1], 2);
    ::close(fds[1]);
    logSomething();
    pxLogLine("/some/folder/PXFoo.cpp", 7, "run", "x");
    ::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    char buf[1024] = {};
    // A single read of at most 1023 bytes leaves a terminating zero and expects both log entries
    // to be in the pipe already.
    const ssize_t n = ::read(fds[0], buf, sizeof buf - 1);
    ::close(fds[0]);
    // A failed read (negative n) is treated as empty output.
    const QString out = QString::fromUtf8(buf, n > 0 ? n : 0);
    // The header keeps only the file name from the path and is followed by the function name, the
    // message and a dashed separator.
    EXPECT_TRUE(out.endsWith("<PXFoo.cpp : 7> run\nx\n-------\n")) << out.toStdString();
#ifndef NDEBUG
    // Only in builds without NDEBUG does PXLOG write an entry, headed by this file's name, its
    // line and the calling function.
    EXPECT_TRUE(QRegularExpression("^<DeviceKeychainClockTest.cpp : \\d+> logSomething\nhello 42\n-------\n").match(out).hasMatch())
        << out.toStdString();
#endif
}

} // namespace

namespace {

TEST_F(DeviceStoreTest, SystemKeychainStoresOrRefusesButNeverWritesFiles)
{
    // Whatever the machine offers: either the desktop secret store keeps the item (and gives it
    // back), or the call fails; a secret never lands in a file of ours.
    auto system = PXKeychain::makeSystemBackend(3000);
    // The process id in the service name keeps concurrent test runs from touching each other's
    // items.
    const QString service = QStringLiteral("px-foundation-test-%1").arg(QCoreApplication::applicationPid());
    const bool stored = system->setSecret(service, "account", "s3cret");
    if (stored) {
        EXPECT_EQ(system->secret(service, "account").value_or("missing"), QByteArray("s3cret"));
        EXPECT_TRUE(system->deleteSecret(service, "account"));
        // After a successful delete the item is gone.
        EXPECT_FALSE(system->secret(service, "account").has_value());
    } else {
        // When storing failed, reading must not find the item either.
        EXPECT_FALSE(system->secret(service, "account").has_value());
    }
    // Every file under the data root, subdirectories included, is read in full and must not
    // contain the secret.
    QDirIterator it(env().dataRoot(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("s3cret")) << f.fileName().toStdString();
    }
}

} // namespace
