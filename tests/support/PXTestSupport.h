#pragma once

// Base harness for the test programs.
//
// Every test program runs inside a QApplication on the offscreen platform (see main.cpp), with
// a process-wide temporary app-data root, a settings file with dummy values and the in-memory
// keychain, so no test touches the user's folders, real secrets or the desktop secret store.
// The web engine, which starts once per process, keeps its profiles under the process-wide root
// (UIWebView::engineFolders()), whichever test starts it.
// PXTestEnvironment (or the PXTestCase fixture) gives one test a fresh root, fresh preferences
// and fresh settings of its own.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <ostream>

class QProcess;

// Prepares the process for tests: offscreen platform default, fixed system font, temporary
// app-data root (and the web engine's folders below it), dummy settings, in-memory keychain. main() calls it after creating the
// application; benchmarks may call it too. Safe to call more than once.
void pxInitTestProcess();

// The process-wide temporary folder (removed when the process ends, with what its child
// processes left in it): for files a test or bench makes outside a test's own root.
QString pxTestProcessFolder();

// Removes the folders "px-test-*" in `base` that test processes killed by a signal left behind:
// those of this user whose owner's note names a process no longer running (another boot, no
// such process, or another process under the same id). Folders without a complete note or noted
// in another process id namespace, links and other users' folders are left alone. Each top-level test process does this in the
// system's temporary folder when it makes its own. Returns how many it removed.
int pxRemoveFoldersOfEndedTestProcesses(const QString& base);

// Runs the current test again in a child program (this test program, filtered to the test) with
// the environment variable `childMark` set, by which the test knows it is the child. True once
// the child has ended; false when it did not start or did not end within `timeoutMs` (it is
// killed then).
bool pxRunCurrentTestAsChild(QProcess& child, const char* childMark, int timeoutMs);

// Spins the event loop until `condition` holds; false when `timeoutMs` passes first (the caller
// then fails the test: EXPECT_TRUE(pxRunLoopUntil(...))). Never blocks longer than the timeout.
bool pxRunLoopUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Spins the event loop for `ms` milliseconds.
void pxRunLoopFor(int ms);

// One test's private world: a fresh temporary app-data root, empty preferences, a dummy settings
// file (reloaded), the in-memory keychain (emptied), the system clock and no forced
// reachability. The destructor puts the previous root and settings back and reloads them.
class PXTestEnvironment
{
public:
    PXTestEnvironment();
    ~PXTestEnvironment();
    PXTestEnvironment(const PXTestEnvironment&) = delete;
    PXTestEnvironment& operator=(const PXTestEnvironment&) = delete;

    QString dataRoot() const;
    QString settingsFile() const;
    // Replaces one setting (or adds it) and reloads the settings.
    void setSetting(const QString& key, const QVariant& value);
    // Replaces the whole settings file with `json` and reloads it.
    void writeSettings(const QByteArray& json);

private:
    QTemporaryDir m_dir;
    QString m_previousRoot;
    QByteArray m_previousSettingsEnv;
    bool m_hadSettingsEnv = false;
};

// Fixture: each test gets its own PXTestEnvironment.
class PXTestCase : public ::testing::Test
{
protected:
    PXTestEnvironment& env() { return *m_env; }
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<PXTestEnvironment> m_env;
};

// Readable failure messages for Qt values in GoogleTest assertions.
void PrintTo(const QString& value, std::ostream* os);
void PrintTo(const QByteArray& value, std::ostream* os);
void PrintTo(const QVariant& value, std::ostream* os);

// Points the client at a local mall server: "API_PREFIX" = apiPrefix, client version "3.4.5",
// union "P-299880m", user client "ipad" (the values the server's sample answers expect).
void pxUseLocalMall(const QString& apiPrefix);

// The dummy settings used by tests: every key of the shipped settings file, with texts replaced
// by "dummy-<key>" (web addresses kept) and numbers kept.
QByteArray pxDummySettingsJson();
