/*
 * Tests the user operation log. Each AddUserOperate call queues a bracketed line that a pool
 * thread appends to one file beginning with log_data=. Readers such as getUserLogData write the
 * waiting lines first, and clearUploadedData removes only the leading bytes that were sent. The
 * upload tests run the uploader against a local mall server with injected delays and faults to
 * check escaping, failure handling and that lines logged during an upload survive. Helpers read
 * the file raw or flushed and split it into lines and thirteen fields, and the fixture clears the
 * customer id around every test.
 */
#include "Common/UserLog/PXUserLogUploader.h"
#include "Common/UserLog/UIViewController_UserOperateLog.h"
#include "Common/UserLog/UserOperateLog.h"
#include "MallClientLog.h"
#include "MallServer.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"
#include "support/PXLocalMall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>

namespace {

// The file as it is now, lines still waiting for the pool's writer left out.
QByteArray writtenBytes()
{
    QFile f(UserOperateLog::logFilePath());
    // A missing or unreadable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file once every line added so far is in it (a reader writes the waiting lines first).
QByteArray fileBytes()
{
    // Called only for its side effect of writing the waiting lines. Its return value is dropped
    // and the file is read again.
    UserOperateLog::getUserLogData();
    return writtenBytes();
}

QStringList linesOf(QByteArray data)
{
    // A non-empty file must begin with the field name. mid(9) strips exactly the nine bytes of
    // "log_data=", and on empty data it yields empty.
    EXPECT_TRUE(data.isEmpty() || data.startsWith("log_data="));
    data = data.mid(9);
    QStringList out;
    // Empty pieces, including the one after the trailing newline, are skipped.
    for (const QString &l : QString::fromUtf8(data).split(QLatin1Char('\n')))
        if (!l.isEmpty())
            out << l;
    return out;
}

QStringList fileLines()
{
    return linesOf(fileBytes());
}

// The thirteen bracketed fields of one line.
QStringList fieldsOf(const QString &line)
{
    EXPECT_TRUE(line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) << line.toStdString();
    // Drops the outer brackets and splits on "][", so "[a][][b]" gives a, an empty field and b.
    return line.mid(1, line.size() - 2).split(QStringLiteral("]["));
}

qint64 localMSecs(int y, int mo, int d, int h, int mi, int s)
{
    // Built in local time so the expected text matches the log's local timestamp on any machine
    // time zone.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime).toMSecsSinceEpoch();
}

} // namespace

class UserLogTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Clearing in both SetUp and TearDown leaves the shared user info signed out for the next
        // test, even when this one sets a customer id.
        PXUserInfo::sharedUserInfo()->setCustId(QString());
    }
    void TearDown() override
    {
        PXUserInfo::sharedUserInfo()->setCustId(QString());
        EngineTest::TearDown();
    }
};

TEST_F(UserLogTest, FirstEventWritesTheFieldNameAndOneExactLine)
{
    PXClock::setFixed(localMSecs(2026, 3, 5, 15, 4, 9));
    // Null rather than merely empty means no log file exists yet. After ClearData the result is
    // empty but not null, as checked later.
    EXPECT_TRUE(UserOperateLog::getUserLogData().isNull());  // no file yet

    UserOperateLog::AddUserOperate(101, -1);

    // With no customer id the third field is 0, and the second argument -1 leaves the fifth field
    // empty, whereas 0 is written as "0" in the next test.
    EXPECT_EQ(fileBytes(), QByteArray("log_data=[2026-03-05 15:04:09][") + kUdid.toUtf8() +
                               "][0][101][][ipad][3.4.5][7.1,iPad,640.0,1176.0][][0.0][P-299880m][][]\n");
    // GetLogData returns the same whole file, field name included, as text.
    EXPECT_EQ(UserOperateLog::GetLogData(), QString::fromUtf8(fileBytes()));
}

TEST_F(UserLogTest, FieldsFollowTheArgumentsAndAppendInOrder)
{
    PXClock::setFixed(localMSecs(2026, 12, 1, 9, 0, 0));
    PXUserInfo::sharedUserInfo()->setCustId(QStringLiteral("88123"));
    // Non-ASCII text and the '#' and '=' characters are stored as given, UTF-8 encoded.
    UserOperateLog::AddUserOperate(1506, 5123, QStringLiteral("tab=首页#source=购物车"));
    UserOperateLog::AddUserOperate(7, 0, QStringLiteral("p36496"), QStringLiteral("add&more=1%"));
    UserOperateLog::AddUserOperate(8, 2, QStringLiteral("p1"), QStringLiteral("a"), QStringLiteral("line1\nline2"));
    // The lower-case variant takes a float for the tenth field, and 2.5f is written as "2.5".
    UserOperateLog::addUserOperate(9, 3, QString(), 2.5f, QString(), QString());

    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 4);
    // Four appends still write the field name only once, at the start.
    EXPECT_EQ(fileBytes().count("log_data="), 1);

    const QStringList a = fieldsOf(lines[0]);
    ASSERT_EQ(a.size(), 13);
    EXPECT_EQ(a[0], QStringLiteral("2026-12-01 09:00:00"));
    EXPECT_EQ(a[2], QStringLiteral("88123"));
    EXPECT_EQ(a[3], QStringLiteral("1506"));
    EXPECT_EQ(a[4], QStringLiteral("5123"));
    EXPECT_EQ(a[8], QString());
    EXPECT_EQ(a[11], QString());
    EXPECT_EQ(a[12], QStringLiteral("tab=首页#source=购物车"));

    const QStringList b = fieldsOf(lines[1]);
    EXPECT_EQ(b[4], QStringLiteral("0"));
    EXPECT_EQ(b[8], QStringLiteral("p36496"));
    EXPECT_EQ(b[11], QStringLiteral("add&more=1%"));
    EXPECT_EQ(b[12], QString());

    // A line break inside a text would split the event in two.
    const QStringList c = fieldsOf(lines[2]);
    EXPECT_EQ(c[12], QStringLiteral("line1 line2"));

    EXPECT_EQ(fieldsOf(lines[3])[9], QStringLiteral("2.5"));
}

TEST_F(UserLogTest, ClearingStartsAFreshFileAndKeepsEventsLoggedAfterTheUpload)
{
    UserOperateLog::AddUserOperate(1, 1);
    UserOperateLog::AddUserOperate(2, 2);
    // sent is the field name followed by the first two lines, the snapshot an upload would send.
    const QByteArray sent = UserOperateLog::getUserLogData();
    UserOperateLog::AddUserOperate(3, 3);  // logged while the upload runs

    // Only the leading bytes equal to sent are removed, so event 3 stays and the file keeps its
    // log_data= prefix.
    UserOperateLog::clearUploadedData(sent);
    QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(fieldsOf(lines[0])[3], QStringLiteral("3"));
    EXPECT_TRUE(fileBytes().startsWith("log_data=["));

    // A file that no longer starts with what was sent (cleared elsewhere) is left alone.
    UserOperateLog::clearUploadedData(sent);
    EXPECT_EQ(fileLines().size(), 1);

    UserOperateLog::ClearData();
    // ClearData leaves an existing but empty file: the read is empty, yet not null.
    EXPECT_EQ(UserOperateLog::getUserLogData(), QByteArray(""));
    EXPECT_FALSE(UserOperateLog::getUserLogData().isNull());
    UserOperateLog::AddUserOperate(4, 4);
    // The first line after clearing writes the field name again.
    EXPECT_TRUE(fileBytes().startsWith("log_data=["));
    EXPECT_EQ(fileLines().size(), 1);

    // Everything sent: the file is empty again.
    UserOperateLog::clearUploadedData(UserOperateLog::getUserLogData());
    // When everything in the file was sent, the field name goes too and the file is left with no
    // bytes.
    EXPECT_EQ(fileBytes(), QByteArray());
}

// The line of an event is written by a pool thread, so a tap waits for no disk: the lines reach
// the file on their own, in the order they were added.
TEST_F(UserLogTest, LinesReachTheFileInOrderWithoutAReader)
{
    for (int code = 1; code <= 30; ++code)
        UserOperateLog::AddUserOperate(code, 0);
    // Polls the run loop until the pool thread has written all thirty lines. writtenBytes does not
    // flush, so only the pool's own writes count.
    ASSERT_TRUE(pxRunLoopUntil([] { return linesOf(writtenBytes()).size() == 30; }));
    const QStringList lines = linesOf(writtenBytes());
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(fieldsOf(lines[i])[3], QString::number(i + 1));
    EXPECT_EQ(writtenBytes().count("log_data="), 1);
}

// Lines still waiting when their data folder is removed (a test's folder, say) are
// dropped: the pool's late write must not bring the folder back, nor put them in the new one.
TEST_F(UserLogTest, LinesOfARemovedDataFolderDoNotBringItBack)
{
    QTemporaryDir scratch;
    const QString previousRoot = PXPaths::dataRoot();
    const QString removed = scratch.filePath(QStringLiteral("removed"));
    PXPaths::setDataRoot(removed);

    // Every pool thread waits, so the line's write runs only after the folder is gone.
    QThreadPool *pool = globalHighPriorityPool();
    QSemaphore started, release;
    const int threads = pool->maxThreadCount();
    // Each task signals that it started and then blocks on release, occupying every pool thread.
    for (int i = 0; i < threads; ++i)
        pool->start([&] { started.release(); release.acquire(); });
    // Waits up to 5000 ms until all threads are taken, so none is free for the log write.
    ASSERT_TRUE(started.tryAcquire(threads, 5000));
    // Queued while the data root still points at the folder that is about to be removed.
    UserOperateLog::AddUserOperate(7, 0);

    // The real root is back before the removal, so a late write that followed the current root
    // would land there; the test expects no line in either place.
    PXPaths::setDataRoot(previousRoot);
    ASSERT_TRUE(QDir(removed).removeRecursively());
    release.release(threads);
    ASSERT_TRUE(pool->waitForDone(5000));

    EXPECT_FALSE(QFileInfo::exists(removed));
    // fileLines flushes, yet the dropped line must not appear in the restored folder.
    EXPECT_TRUE(fileLines().isEmpty());
}

TEST_F(UserLogTest, OthersTextOfLinks)
{
    struct Case {
        const char *link;
        const char *expected;
    } cases[] = {
        {"product://pid=123&tid=77", "path=m,77-1,123"},
        {"product://tid=77&pid=123", "path=m,77-1,"},  // the first parameter is the tid
        {"shop://9001", "path=m,-4,9001"},             // one part: the whole piece
        {"cms://a=b=c&tid=5", "path=m,5-3,"},          // three parts: empty
        {"category://", "path=m,-2,"},
        {"unknown://x=1&tid=3", "path=m,3"},  // no log type: short form
        {"index://tid=3", "path=m,3"},        // empty log type
        {"no-scheme-here", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UserOperateLog::assumbleMsgUserLogOthers(QString::fromUtf8(c.link)), QString::fromUtf8(c.expected))
            << c.link;

    EXPECT_EQ(UserOperateLog::getTypeFromCMSMap(QStringLiteral("product://")), QStringLiteral("1"));
    // An empty link gives an empty type.
    EXPECT_EQ(UserOperateLog::getTypeFromCMSMap(QString()), QString());

    // Without the list every link gets the short form.
    QTemporaryDir empty;
    const QString previous = NSBundle::mainBundle()->resourcePath();
    // An empty resource folder has no scheme list, so every link falls back to the short form.
    NSBundle::mainBundle()->setResourcePath(empty.path());
    EXPECT_EQ(UserOperateLog::assumbleMsgUserLogOthers(QStringLiteral("product://pid=1&tid=2")),
              QStringLiteral("path=m,2"));
    // An empty path brings back the default, which must equal the value saved before.
    NSBundle::mainBundle()->setResourcePath(QString());
    EXPECT_EQ(NSBundle::mainBundle()->resourcePath(), previous);
}

class UserLogUploadTest : public UserLogTest
{
protected:
    void SetUp() override
    {
        UserLogTest::SetUp();
        // Starts the local mall with its clock fixed to kNow; every upload test talks to it.
        ASSERT_TRUE(pxStartLocalMall(server, kNow));
    }
    void TearDown() override
    {
        pxStopLocalMall(server);
        UserLogTest::TearDown();
    }
    std::unique_ptr<MallServer> server;
};

TEST_F(UserLogUploadTest, UploadSendsEscapedLinesAndKeepsEventsLoggedMeanwhile)
{
    MallClientLogStore *store = MallClientLogStore::of(server.get());
    ASSERT_NE(store, nullptr);
    UserOperateLog::AddUserOperate(11, 1, QStringLiteral("p=1&q=2"), QStringLiteral("100% 好"));
    UserOperateLog::AddUserOperate(12, -1, QStringLiteral("tid=3+4"));
    const QStringList sentLines = fileLines();

    // The 300 ms server delay keeps the upload in flight while event 13 is added.
    server->armFault(MallFault::delay(300, QStringLiteral("parse_client_log")));
    PXUserLogUploader uploader;
    int finished = 0;
    bool ok = false;
    uploader.setFinished([&](bool good) {
        ++finished;
        ok = good;
    });
    // Returns true once a request is sent; the result arrives later through the finished callback.
    ASSERT_TRUE(uploader.uploadUserLog());
    UserOperateLog::AddUserOperate(13, 2);  // while the upload is under way
    ASSERT_TRUE(pxRunLoopUntil([&] { return finished == 1; }, 8000));
    EXPECT_TRUE(ok);

    ASSERT_EQ(store->uploads().size(), 1);
    EXPECT_EQ(store->lines(), sentLines);  // the server read the very lines, '&', '%' and '+' intact
    EXPECT_EQ(store->uploads()[0].udid, kUdid);
    const auto request = server->lastRequest(QStringLiteral("parse_client_log"));
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->method, QByteArray("POST"));
    // No raw '&' in the body means the whole log travels as one percent-encoded form field.
    EXPECT_FALSE(request->body.contains('&'));  // one form field

    const QStringList left = fileLines();
    ASSERT_EQ(left.size(), 1);
    // Only the line logged during the upload remains; the uploaded prefix was removed.
    EXPECT_EQ(fieldsOf(left[0])[3], QStringLiteral("13"));

    // Nothing to send: no request.
    UserOperateLog::ClearData();
    // With an empty file uploadUserLog returns false and sends nothing.
    EXPECT_FALSE(uploader.uploadUserLog());
}

TEST_F(UserLogUploadTest, FailedUploadLeavesTheFileUnchanged)
{
    UserOperateLog::AddUserOperate(21, 1);
    const QByteArray before = fileBytes();
    PXUserLogUploader uploader;
    int finished = 0;
    bool ok = true;
    uploader.setFinished([&](bool good) {
        ++finished;
        ok = good;
    });

    // An error code inside the response body counts as failure just like the 503 status below, and
    // neither changes the file.
    MallFault fault = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("parse_client_log"));
    fault.errorCode = 500;
    fault.errorMsg = QStringLiteral("busy");
    server->armFault(fault);
    ASSERT_TRUE(uploader.uploadUserLog());
    ASSERT_TRUE(pxRunLoopUntil([&] { return finished == 1; }, 8000));
    EXPECT_FALSE(ok);
    EXPECT_EQ(fileBytes(), before);

    // Each armed fault affects one request here, since the third upload below succeeds without
    // disarming anything.
    server->armFault(MallFault::status(503, QStringLiteral("parse_client_log")));
    ASSERT_TRUE(uploader.uploadUserLog());
    ASSERT_TRUE(pxRunLoopUntil([&] { return finished == 2; }, 8000));
    EXPECT_FALSE(ok);
    EXPECT_EQ(fileBytes(), before);

    // The next try goes through and empties the file.
    ASSERT_TRUE(uploader.uploadUserLog());
    ASSERT_TRUE(pxRunLoopUntil([&] { return finished == 3; }, 8000));
    EXPECT_TRUE(ok);
    EXPECT_EQ(fileBytes(), QByteArray());
}

TEST_F(UserLogUploadTest, ServiceKindsAndTheServerRefusesABodyWithoutLog)
{
    // A service with a null receiver, used only to check which result class each kind produces.
    PXUserLogService service(nullptr, PXServiceAction());
    service.setType(PXUserLogService::PushToken);
    // assembledModel chooses by the kind passed in, not by the service's type: 0 gives
    // PXUserLogResult and 7, an unknown kind, gives null.
    EXPECT_EQ(service.assembledModel(PXJson(), PXUserLogService::PushToken)->className(),
              QStringLiteral("SentTokenResult"));
    EXPECT_EQ(service.getModelType()()->className(), QStringLiteral("SentTokenResult"));
    service.setType(PXUserLogService::LogUpload);
    EXPECT_EQ(service.getModelType()()->className(), QStringLiteral("PXUserLogResult"));
    EXPECT_EQ(service.assembledModel(PXJson(), 0)->className(), QStringLiteral("PXUserLogResult"));
    EXPECT_EQ(service.assembledModel(PXJson(), 7), nullptr);
    // Only the value after log_data= is percent-encoded: [ ] & = % and the newline become %5B %5D
    // %26 %3D %25 %0A, while the field name and its '=' stay raw.
    EXPECT_EQ(PXUserLogService::formBody("log_data=[a&b][=%]\n"), QByteArray("log_data=%5Ba%26b%5D%5B%3D%25%5D%0A"));

    std::vector<PXModelPtr> got;
    QObject receiver;
    auto upload = std::make_shared<PXUserLogService>(&receiver, [&](const PXModelPtr &m) { got.push_back(m); });
    upload->setType(PXUserLogService::LogUpload);
    // A body without the log_data field still reaches the server, which answers with error 1002,
    // parsed as a PXUserLogResult.
    upload->asynPost(upload->assembledUrl(QStringLiteral("parse_client_log"), QString()), QByteArray("other=1"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return got.size() == 1; }, 8000));
    EXPECT_TRUE(got[0]->hasError());
    EXPECT_EQ(got[0]->errorCode(), 1002);
    EXPECT_EQ(got[0]->className(), QStringLiteral("PXUserLogResult"));
}

TEST_F(UserLogUploadTest, PushTokenUrlIsSentByGet)
{
    std::vector<PXModelPtr> got;
    QObject receiver;
    auto service = std::make_shared<PXUserLogService>(&receiver, [&](const PXModelPtr &m) { got.push_back(m); });
    // sentTokenTo requests its URL with GET and parses a SentTokenResult, here against the
    // server's get_time endpoint.
    service->sentTokenTo(PXOldService::unsignedTimeUrl(QStringLiteral("get_time")));
    ASSERT_TRUE(pxRunLoopUntil([&] { return got.size() == 1; }, 8000));
    EXPECT_FALSE(got[0]->hasError());
    EXPECT_EQ(got[0]->className(), QStringLiteral("SentTokenResult"));
    const auto request = server->lastRequest(QStringLiteral("get_time"));
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->method, QByteArray("GET"));
}

namespace {
class AppearingScreen : public UIViewController
{
public:
    int willAppear = 0;
    // Counts calls so the test can tell whether the hook forwarded to the override.
    void viewWillAppear(bool) override { ++willAppear; }
};
} // namespace

TEST(UserLogCategory, WillAppearHookHandsOnAndInstallsNothing)
{
    AppearingScreen screen;
    // Loading the hook twice must not call viewWillAppear itself.
    UIViewController_UserOperateLog_load();
    UIViewController_UserOperateLog_load();
    EXPECT_EQ(screen.willAppear, 0);
    // Forwards exactly once to the screen's override, and a null controller is accepted without a
    // call.
    pxViewWillAppear(&screen, false);
    EXPECT_EQ(screen.willAppear, 1);
    pxViewWillAppear(nullptr, false);
}
