#include "PXTestSupport.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXKeychain.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXReachability.h"
#include "platform/foundation/PXSettings.h"
#include "platform/foundation/PXDeviceIdentifierStore.h"
#include "platform/uikit/UIWebView.h"

#include <boost/json.hpp>

#include <QApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QThread>

#include <unistd.h>

namespace {

// The folder a test process keeps its temporary folders in, handed down to the programs it
// starts (gtest's death-test children, a test or bench run again as a child) so theirs nest in it.
constexpr const char* kTestSupportTempRootVariable = "PX_TEST_TEMP_ROOT";

// Where this process's temporary folders go: inside the folder of the test process that started
// it, when there is one, else the system's temporary folder.
QString testSupportTempBase()
{
    const QString inherited = qEnvironmentVariable(kTestSupportTempRootVariable);
    return !inherited.isEmpty() && QFileInfo(inherited).isDir() ? inherited : QDir::tempPath();
}

// A test process's own folder in the system's temporary folder carries a note of its owner:
// "<boot id> <process id namespace> <process id> <start time>", the start time in clock ticks
// after boot as the kernel gives it. The note is written whole (renamed into place), so a folder
// without a complete note is one still being made and is left alone.
constexpr const char* kTestSupportOwnerNote = ".px-test-owner";
constexpr qint64 kTestSupportNoteBytes = 256;
constexpr qint64 kTestSupportStatBytes = 4096;
// Field 22 of /proc/<pid>/stat, counted after the process name's closing parenthesis, which is
// followed by field 3.
constexpr int kTestSupportStartTimeField = 22 - 3;

QByteArray testSupportBootId()
{
    QFile boot(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return boot.open(QIODevice::ReadOnly) ? boot.read(kTestSupportNoteBytes).trimmed() : QByteArray();
}

// The process id namespace this process sees ids in ("pid:[4026531836]"): an id noted in another
// one (a container sharing the temporary folder) says nothing here.
QByteArray testSupportPidNamespace()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/ns/pid")).section(QLatin1Char('/'), -1).toLatin1();
}

// The process's start time, empty when there is no such process (or no /proc).
QByteArray testSupportProcessStart(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.read(kTestSupportStatBytes);
    const qsizetype nameEnd = text.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    const QList<QByteArray> fields = text.mid(nameEnd + 2).split(' ');
    return fields.size() > kTestSupportStartTimeField ? fields[kTestSupportStartTimeField] : QByteArray();
}

QByteArray testSupportOwnerNote(qint64 pid)
{
    const QByteArray boot = testSupportBootId();
    const QByteArray space = testSupportPidNamespace();
    const QByteArray start = testSupportProcessStart(pid);
    if (boot.isEmpty() || space.isEmpty() || start.isEmpty())
        return {};
    return boot + ' ' + space + ' ' + QByteArray::number(pid) + ' ' + start + '\n';
}

// Whether the folder's note may name a process that is still running: the same boot, and a
// process under that id that started at the same time (an id used again by a later process
// has another start time). A folder without a complete note, or noted in another process id
// namespace, counts as running.
bool testSupportOwnerRuns(const QString& folder)
{
    enum NotePart { Boot, Namespace, Pid, Start, PartCount };
    QFile note(folder + QLatin1Char('/') + QLatin1String(kTestSupportOwnerNote));
    if (!note.open(QIODevice::ReadOnly))
        return true;
    const QList<QByteArray> parts = note.read(kTestSupportNoteBytes).trimmed().split(' ');
    bool ok = false;
    const qint64 pid = parts.size() == PartCount ? parts[Pid].toLongLong(&ok) : 0;
    if (!ok || pid <= 0 || parts.contains(QByteArray()))
        return true;
    if (parts[Boot] != testSupportBootId())
        return false;
    if (parts[Namespace] != testSupportPidNamespace())
        return true;
    return parts[Start] == testSupportProcessStart(pid);
}

// Removed when the process ends normally. A child that ends without its static destructors
// (through _exit, as the developer panel's crash entry does, or killed) leaves its folder inside
// its parent's, which goes when the parent ends. A top-level test process killed by a signal (a
// crash, a ctest timeout) leaves its folder behind: the next top-level one removes it.
QTemporaryDir* processDir()
{
    static const bool topLevel = qEnvironmentVariableIsEmpty(kTestSupportTempRootVariable);
    static QTemporaryDir dir(testSupportTempBase() + QStringLiteral("/px-test-XXXXXX"));
    static const bool handedDown = dir.isValid() && qputenv(kTestSupportTempRootVariable, QFile::encodeName(dir.path()));
    static const bool swept = [] {
        if (!topLevel || !dir.isValid())
            return false;
        const QByteArray note = testSupportOwnerNote(QCoreApplication::applicationPid());
        QSaveFile file(dir.filePath(QLatin1String(kTestSupportOwnerNote)));
        if (note.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(note) != note.size() || !file.commit())
            return false;
        pxRemoveFoldersOfEndedTestProcesses(QDir::tempPath());
        return true;
    }();
    Q_UNUSED(handedDown);
    Q_UNUSED(swept);
    return &dir;
}

// The folder of one test's environment, inside the process's: a test that never reaches its end
// (a death test's child) leaves nothing behind once the process's folder goes.
QString testSupportEnvironmentTemplate()
{
    pxInitTestProcess();
    return processDir()->filePath(QStringLiteral("env-XXXXXX"));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

} // namespace

QByteArray pxDummySettingsJson()
{
    QFile shipped(NSBundle::mainBundle()->resourcePath() + QStringLiteral("/settings.json"));
    boost::json::object out;
    if (shipped.open(QIODevice::ReadOnly)) {
        const PXJson real = PXJson::parse(shipped.readAll());
        for (const auto& [key, value] : real.members()) {
            const QByteArray k = key.toUtf8();
            const boost::json::string_view kv(k.constData(), std::size_t(k.size()));
            if (value.isString() && !value.toString().startsWith(QLatin1String("http"))) {
                const QByteArray dummy = "dummy-" + k;
                out[kv] = boost::json::string(boost::json::string_view(dummy.constData(), std::size_t(dummy.size())));
            } else if (value.raw()) {
                out[kv] = boost::json::value(*value.raw(), boost::json::storage_ptr());
            }
        }
    }
    return PXJson::fromValue(std::move(out)).toJsonText();
}

void pxInitTestProcess()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const QString family = QStringLiteral("Noto Sans CJK SC");
        if (QFontDatabase::families().contains(family)) {
            QFont font = QApplication::font();
            font.setFamily(family);
            QApplication::setFont(font);
        }
    }
    QTemporaryDir* dir = processDir();
    PXPaths::setDataRoot(dir->filePath(QStringLiteral("data")));
    // The web engine starts once per process and keeps its profiles where it started: under this
    // root, which outlives every test's own (a finished test's root is removed).
    UIWebView::engineFolders();
    const QString settings = dir->filePath(QStringLiteral("settings.json"));
    writeFile(settings, pxDummySettingsJson());
    qputenv("MALL_SETTINGS_FILE", QFile::encodeName(settings));
    PXSettings::reload();
    resetStandardUserDefaults();
    PXKeychain::setBackend(PXKeychain::makeInMemoryBackend());
}

bool pxRunCurrentTestAsChild(QProcess& child, const char* childMark, int timeoutMs)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childMark), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(info->test_suite_name()),
                                                             QString::fromLatin1(info->name()))});
    if (!child.waitForStarted(timeoutMs))
        return false;
    if (child.waitForFinished(timeoutMs))
        return true;
    child.kill();
    child.waitForFinished();
    return false;
}

bool pxRunLoopUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

void pxUseLocalMall(const QString& apiPrefix)
{
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(apiPrefix, QStringLiteral("API_PREFIX"));
    defaults->setObject(QStringLiteral("3.4.5"), QStringLiteral("client_version"));
    defaults->setObject(QStringLiteral("P-299880m"), QStringLiteral("client_union"));
    defaults->setObject(QStringLiteral("ipad"), QStringLiteral("user_client"));
}

void pxRunLoopFor(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

QString pxTestProcessFolder()
{
    return processDir()->path();
}

int pxRemoveFoldersOfEndedTestProcesses(const QString& base)
{
    int removed = 0;
    const QFileInfoList folders = QDir(base).entryInfoList({QStringLiteral("px-test-*")},
                                                           QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
        // Never through a link, never another user's folder, never one whose owner may run.
        if (folder.isSymLink() || folder.ownerId() != ::getuid() || testSupportOwnerRuns(folder.filePath()))
            continue;
        if (QDir(folder.filePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

PXTestEnvironment::PXTestEnvironment() : m_dir(testSupportEnvironmentTemplate())
{
    pxInitTestProcess();
    m_previousRoot = PXPaths::dataRoot();
    m_hadSettingsEnv = qEnvironmentVariableIsSet("MALL_SETTINGS_FILE");
    m_previousSettingsEnv = qgetenv("MALL_SETTINGS_FILE");

    PXPaths::setDataRoot(m_dir.filePath(QStringLiteral("data")));
    writeFile(settingsFile(), pxDummySettingsJson());
    qputenv("MALL_SETTINGS_FILE", QFile::encodeName(settingsFile()));
    PXSettings::reload();
    resetStandardUserDefaults();
    PXDeviceIdentifierStore::clearCache();
    PXKeychain::setBackend(PXKeychain::makeInMemoryBackend());
    PXClock::useSystemClock();
    PXReachability::shared()->clearForcedStatus();
}

PXTestEnvironment::~PXTestEnvironment()
{
    PXPaths::setDataRoot(m_previousRoot);
    if (m_hadSettingsEnv)
        qputenv("MALL_SETTINGS_FILE", m_previousSettingsEnv);
    else
        qunsetenv("MALL_SETTINGS_FILE");
    PXSettings::reload();
    resetStandardUserDefaults();
    PXDeviceIdentifierStore::clearCache();
    PXClock::useSystemClock();
    PXReachability::shared()->clearForcedStatus();
}

QString PXTestEnvironment::dataRoot() const
{
    return m_dir.filePath(QStringLiteral("data"));
}

QString PXTestEnvironment::settingsFile() const
{
    return m_dir.filePath(QStringLiteral("settings.json"));
}

void PXTestEnvironment::setSetting(const QString& key, const QVariant& value)
{
    QFile f(settingsFile());
    PXJson current;
    if (f.open(QIODevice::ReadOnly))
        current = PXJson::parse(f.readAll());
    f.close();
    boost::json::object obj = current.isObject() ? boost::json::object(current.raw()->get_object(), boost::json::storage_ptr())
                                                : boost::json::object();
    const QByteArray k = key.toUtf8();
    const PXJson v = PXJson::fromVariant(value);
    obj[boost::json::string_view(k.constData(), std::size_t(k.size()))] = *v.raw();
    writeSettings(PXJson::fromValue(std::move(obj)).toJsonText());
}

void PXTestEnvironment::writeSettings(const QByteArray& json)
{
    writeFile(settingsFile(), json);
    PXSettings::reload();
}

void PXTestCase::SetUp()
{
    m_env = std::make_unique<PXTestEnvironment>();
}

void PXTestCase::TearDown()
{
    m_env.reset();
}

void PrintTo(const QString& value, std::ostream* os)
{
    *os << '"' << value.toStdString() << '"';
}

void PrintTo(const QByteArray& value, std::ostream* os)
{
    *os << "QByteArray(\"" << value.toStdString() << "\", hex " << value.toHex().toStdString() << ")";
}

void PrintTo(const QVariant& value, std::ostream* os)
{
    *os << "QVariant(" << (value.typeName() ? value.typeName() : "invalid") << ", "
        << pxDescription(value).toStdString() << ")";
}
