// The shared HTTP client against the local mall server: what a caller gets when its request is
// stopped before the answer, and that a stopped reply is never read.

#include "EngineTestSupport.h"
#include "PXEngine/OldService/PXService/PXHTTPClient.h"

#include "MallServer.h"

#include <QMutex>
#include <QNetworkReply>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

namespace {

// Collects the Qt messages of the process while it lives (and passes them on).
class HttpClientMessageLog
{
public:
    HttpClientMessageLog()
    {
        active() = this;
        previous_ = qInstallMessageHandler(&HttpClientMessageLog::handle);
    }
    ~HttpClientMessageLog()
    {
        qInstallMessageHandler(previous_);
        active() = nullptr;
    }
    QStringList messages() const
    {
        QMutexLocker lock(&mutex_);
        return messages_;
    }

private:
    static HttpClientMessageLog *&active()
    {
        static HttpClientMessageLog *log = nullptr;
        return log;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        HttpClientMessageLog *log = active();
        if (!log)
            return;
        {
            QMutexLocker lock(&log->mutex_);
            log->messages_.append(text);
        }
        if (log->previous_)
            log->previous_(type, context, text);
    }

    mutable QMutex mutex_;
    QStringList messages_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace

class HttpClientTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        server = std::make_unique<MallServer>();
        server->setFixedClock(kNow);
        ASSERT_TRUE(server->start()) << server->errorString().toStdString();
    }
    void TearDown() override
    {
        server->stop();
        server.reset();
        EngineTest::TearDown();
    }

    std::unique_ptr<MallServer> server;
};

TEST_F(HttpClientTest, StoppedRepliesAreReportedCancelledAndNeverRead)
{
    // Both ways a request stops before its answer: the caller aborts it (a cancelled request or a
    // released service), or its time-out runs out.
    for (const bool byTimeout : {false, true}) {
        SCOPED_TRACE(byTimeout ? "time-out" : "abort");
        server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("get_timestamp")));
        PXHTTPRequest request = PXHTTPClient::sharedClient()->getRequestWithPath(
            server->apiPrefix() + QStringLiteral("?action=get_timestamp"));
        if (byTimeout)
            request.timeoutMs = 300;
        HttpClientMessageLog log;
        std::optional<PXHTTPClient::Result> result;
        QPointer<QNetworkReply> reply = PXHTTPClient::sharedClient()->start(
            request, [&](const PXHTTPClient::Result &r) { result = r; });
        ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount(QStringLiteral("get_timestamp")) >= 1; }));
        if (!byTimeout)
            reply->abort();
        ASSERT_TRUE(pxRunLoopUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(result->ok);
        EXPECT_TRUE(result->cancelled);
        EXPECT_TRUE(result->body.isEmpty());
        for (const QString &m : log.messages())
            EXPECT_FALSE(m.contains(QLatin1String("device not open"))) << m.toStdString();
        server->releaseHeldAnswers();
        server->clearRequests();
    }
}
