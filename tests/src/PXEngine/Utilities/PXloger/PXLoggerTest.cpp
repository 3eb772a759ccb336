// The local log files: which writes are taken, the length limit, and uploads to the local mall
// ("parse_error_log"), failed and good, with entries written while an upload is on its way.

#include "MallErrorLog.h"
#include "PXDevLib/PXFuncLib/PXFileManager/PXFileManager.h"
#include "PXEngine/OldService/PXLogService/PXLogService.h"
#include "PXEngine/Utilities/PXloger/PXLogger.h"
#include "platform/foundation/PXPaths.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Reads the whole file as UTF-8. A file that cannot be opened, such as one already removed, gives
// a null QString, so comparing it with the expected text fails the check.
QString loggerTestFileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class PXLoggerTest : public MallEngineTest
{
protected:
    // Chains the type-to-name lookup into the name-to-path lookup, so checks name the file of a
    // type without spelling out its folder.
    static QString pathOf(PXLogType type)
    {
        return PXLogger::getFilePathForLogFileWithFileName(PXLogger::getFileNameForLogType(type));
    }
    // Waits until the latest upload's answer has been handled.
    void waitForLastUpload()
    {
        // Asserts first so that last() is never called on an empty list; the wait relies on the
        // latest upload's service being the last entry.
        ASSERT_FALSE(logger.arr_services().isEmpty());
        // Waits at most 8000 ms for the service's queue to drain; a timeout fails the check but
        // the test goes on.
        EXPECT_TRUE(logger.arr_services().last()->serviceQueue()->waitUntilAllOperationsAreFinished(8000));
    }
    // Asks the local mall's error-log store of this server on every call, so later checks see
    // uploads that arrived after an earlier call.
    QList<MallErrorLogStore::Upload> uploads() const { return MallErrorLogStore::of(server.get())->uploads(); }

    // Each test gets a fresh logger made with the fixture and destroyed with it.
    PXLogger logger;
};

TEST_F(PXLoggerTest, FileNamesOfTheTypesLieInTheTemporaryFolder)
{
    // Listed in log-type order, so names[type] is the expected name of type 0 to 6.
    const QStringList names{QStringLiteral("Log_dic_literal_crash"), QStringLiteral("Log_string_withNilString_crash"),
                            QStringLiteral("Log_init_With_stringNil_crash"), QStringLiteral("Log_mutableDic_setValueForNilKey"),
                            QStringLiteral("LOG_VCFLOW"), QStringLiteral("LOG_ARRAYOUTOFRANGE"),
                            QStringLiteral("LOG_ADDSELFASSUBVIEW")};
    for (PXLogType type = 0; type < 7; ++type) {
        EXPECT_EQ(PXLogger::getFileNameForLogType(type), names[type]);
        EXPECT_EQ(pathOf(type), QDir(PXPaths::temporaryDirectory()).filePath(names[type]));
    }
    // Type 7 lies past the table and gives a null name, and a name with a parent-folder step gives
    // no path at all.
    EXPECT_EQ(PXLogger::getFileNameForLogType(7), QString());
    EXPECT_EQ(PXLogger::getFilePathForLogFileWithFileName(QStringLiteral("../LOG_VCFLOW")), QString());
}

TEST_F(PXLoggerTest, WritesAreTakenOnlyForTableNamesAndTexts)
{
    // One write attempt: the name and text handed to writeLogWithFileName, whether the call should
    // return true, and a label printed when it does not.
    struct Case {
        const char *what;
        QString name;
        QString text;
        bool taken;
    };
    const QString tmp = PXPaths::temporaryDirectory();
    // Order matters: the first two cases write "push 首页" and then "pop" into LOG_VCFLOW, which the
    // reads below expect as two lines in that order.
    const Case cases[] = {
        {"a first entry", QStringLiteral("LOG_VCFLOW"), QStringLiteral("push 首页"), true},
        {"appended", QStringLiteral("LOG_VCFLOW"), QStringLiteral("pop"), true},
        {"empty text", QStringLiteral("Log_dic_literal_crash"), QString(QLatin1String("")), false},
        {"null text", QStringLiteral("Log_dic_literal_crash"), QString(), false},
        {"empty name", QString(QLatin1String("")), QStringLiteral("x"), false},
        {"a name outside the table", QStringLiteral("crash.log"), QStringLiteral("x"), false},
        {"a name leaving the folder", QStringLiteral("../LOG_VCFLOW"), QStringLiteral("x"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(logger.writeLogWithFileName(c.name, c.text), c.taken) << c.what;
    // Writes by type keep the same rules: unknown type 7 and empty text are both refused.
    EXPECT_FALSE(logger.writeLogWithLogType(7, QStringLiteral("x")));
    EXPECT_FALSE(logger.writeLogWithLogType(0, QString(QLatin1String(""))));

    // Each accepted entry is stored with a trailing line feed, and the bytes on disk decode as
    // UTF-8 to the same text that readLogWithLogType returns.
    EXPECT_EQ(logger.readLogWithLogType(4), QStringLiteral("push 首页\npop\n"));
    EXPECT_EQ(loggerTestFileText(pathOf(4)), QStringLiteral("push 首页\npop\n"));
    // Only the one file was made, and nothing beside the folder.
    EXPECT_EQ(QDir(tmp).entryList(QDir::Files), QStringList{QStringLiteral("LOG_VCFLOW")});
    EXPECT_FALSE(QFileInfo::exists(QDir(tmp).filePath(QStringLiteral("../LOG_VCFLOW"))));

    QString error;
    // Reading a type that was never written gives a null string and fills the optional error text.
    EXPECT_TRUE(logger.readLogWithLogType(0, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    // Removing succeeds whether the file exists or is already gone, so a second removal is not an
    // error.
    EXPECT_TRUE(logger.removeLogForLogType(4));
    EXPECT_FALSE(QFileInfo::exists(pathOf(4)));
    EXPECT_TRUE(logger.removeLogForLogType(4));
}

TEST_F(PXLoggerTest, AWritePastTheLimitIsRefusedAndLeavesTheFile)
{
    // 99,999 characters and the line feed fill the file exactly.
    const QString full(PXLogger::kPXLogMaxLength - 1, QLatin1Char('x'));
    // The write that brings the file to exactly kPXLogMaxLength is still accepted, and the read
    // length confirms the stored line feed.
    ASSERT_TRUE(logger.writeLogWithLogType(1, full));
    EXPECT_EQ(logger.readLogWithLogType(1).size(), PXLogger::kPXLogMaxLength);
    // Even a single character would pass the limit, so the whole entry is refused and the file
    // keeps its earlier content unchanged.
    EXPECT_FALSE(logger.writeLogWithLogType(1, QStringLiteral("y")));
    EXPECT_EQ(loggerTestFileText(pathOf(1)), full + QLatin1Char('\n'));

    // Once uploaded (here: removed) the file takes entries again.
    logger.removeLogForLogType(1);
    // With the file gone, the length count starts again from zero.
    EXPECT_TRUE(logger.writeLogWithLogType(1, QStringLiteral("y")));
}

TEST_F(PXLoggerTest, AFailedUploadKeepsTheFileForTheNextOne)
{
    const QString name = PXLogger::getFileNameForLogType(5);
    ASSERT_TRUE(logger.writeLogWithLogType(5, QStringLiteral("index 3 beyond bounds [0 .. 2]")));
    // The request reaches the server, but its answer carries error code 1, so the upload counts as
    // failed.
    MallFault failure = MallFault::of(MallFault::Kind::ErrorCode, PXLogService::kUploadAction);
    failure.errorCode = 1;
    failure.errorMsg = QStringLiteral("日志保存失败");
    server->armFault(failure);
    logger.uploadLogForLogType(5);
    waitForLastUpload();
    EXPECT_EQ(server->requestCount(PXLogService::kUploadAction), 1);
    // The failed upload is counted as a request, yet the store records nothing and the file keeps
    // its entry.
    EXPECT_TRUE(uploads().isEmpty());
    EXPECT_EQ(logger.readLogWithLogType(5), QStringLiteral("index 3 beyond bounds [0 .. 2]\n"));

    // Appended to the kept file, so the next upload carries both entries.
    ASSERT_TRUE(logger.writeLogWithLogType(5, QStringLiteral("index 9 beyond bounds")));
    logger.uploadLogForLogType(5);
    waitForLastUpload();
    ASSERT_EQ(uploads().size(), 1);
    // The upload's url field is the file name, a space and the whole file text with its line
    // feeds; after this success the file is gone.
    EXPECT_EQ(uploads().first().url, name + QStringLiteral(" index 3 beyond bounds [0 .. 2]\nindex 9 beyond bounds\n"));
    EXPECT_FALSE(QFileInfo::exists(pathOf(5)));

    // Both went as multipart POSTs, each with a boundary of its own.
    const QList<MallRequest> sent = server->requests();
    // Collects the Content-Type of every upload request sent so far.
    QList<QByteArray> types;
    for (const MallRequest &r : sent)
        if (r.action == PXLogService::kUploadAction) {
            EXPECT_EQ(r.method, QByteArray("POST"));
            types.append(r.header("Content-Type"));
        }
    ASSERT_EQ(types.size(), 2);
    EXPECT_TRUE(types[0].startsWith("multipart/form-data; boundary="));
    // Different Content-Type values show that the two requests used different multipart
    // boundaries.
    EXPECT_NE(types[0], types[1]);

    // Nothing is left to send: no request, no service.
    const qsizetype services = logger.arr_services().size();
    logger.uploadLogForLogType(5);
    logger.uploadLogForFile(QStringLiteral("../etc/passwd"));
    // Runs the event loop for 100 ms, so a request that was wrongly sent would reach the server
    // before the counts are compared.
    pxRunLoopFor(100);
    EXPECT_EQ(logger.arr_services().size(), services);
    EXPECT_EQ(server->requestCount(PXLogService::kUploadAction), 2);
}

TEST_F(PXLoggerTest, EntriesWrittenDuringAnUploadStayForTheNextOne)
{
    // The server holds the upload's answer until it is released, so an entry can be written while
    // the upload is still pending.
    server->armFault(MallFault::delay(MallFault::kHeld, PXLogService::kUploadAction));
    ASSERT_TRUE(logger.writeLogWithLogType(6, QStringLiteral("first")));
    logger.uploadLogForLogType(6);
    // Once the request has reached the server, its content has already been taken from the file.
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount(PXLogService::kUploadAction) == 1; }, 8000));
    ASSERT_TRUE(logger.writeLogWithLogType(6, QStringLiteral("second")));
    server->releaseHeldAnswers();
    waitForLastUpload();
    ASSERT_EQ(uploads().size(), 1);
    // Only "first" was uploaded, and the successful upload leaves "second", written after the
    // request left, in the file.
    EXPECT_EQ(uploads().first().url, PXLogger::getFileNameForLogType(6) + QStringLiteral(" first\n"));
    EXPECT_EQ(logger.readLogWithLogType(6), QStringLiteral("second\n"));
}

TEST_F(PXLoggerTest, DestroyingTheLoggerCancelsItsUploads)
{
    // A separate logger, so the test can destroy it while its upload is held.
    auto own = std::make_unique<PXLogger>();
    server->armFault(MallFault::delay(MallFault::kHeld, PXLogService::kUploadAction));
    ASSERT_TRUE(own->writeLogWithLogType(2, QStringLiteral("nil string")));
    own->uploadLogForLogType(2);
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount(PXLogService::kUploadAction) == 1; }, 8000));
    // The shared_ptr keeps the pending service alive after the logger is gone, so its queue can be
    // checked afterwards.
    const std::shared_ptr<PXLogService> pending = own->arr_services().first();
    own.reset();
    server->releaseHeldAnswers();
    // After cancellation the service's queue may be null; if it is not, it must finish within 8000
    // ms.
    EXPECT_TRUE(pending->serviceQueue() == nullptr || pending->serviceQueue()->waitUntilAllOperationsAreFinished(8000));
    pxRunLoopFor(100);
    // The released answer was not acted on, so the file that was sent still exists.
    EXPECT_TRUE(QFileInfo::exists(pathOf(2)));

    // The shared logger is made once: after destroy() there is none.
    PXLogger *shared = PXLogger::sharedInstance();
    ASSERT_NE(shared, nullptr);
    // Repeated calls return the same instance.
    EXPECT_EQ(PXLogger::sharedInstance(), shared);
    PXLogger::destroy();
    // After destroy() the shared instance is null rather than made again.
    EXPECT_EQ(PXLogger::sharedInstance(), nullptr);
}
