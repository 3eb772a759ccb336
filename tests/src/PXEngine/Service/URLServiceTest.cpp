// The URL runner and the common URL part, against the local mall server.

#include "PXEngine/OldService/PXService/PXOldService.h"
#include "PXEngine/Service/PXService.h"
#include "PXEngine/Service/PXServiceUtils.h"
#include "PXEngine/Service/PXURLService.h"
#include "platform/foundation/PXJson.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QObject>
#include <QRegularExpression>
#include <QUrlQuery>

// Collects the finished services of asynchronous starts.
class URLServiceTestTarget : public QObject
{
    Q_OBJECT
public:
    // Filled in the order the slot is called; run() reads only the first entry.
    QList<PXServicePtr> finished;
public slots:
    // Its name matches the selector "didFinish:" that run() hands to startAsyncService, which is
    // how finished services get here.
    void didFinish(PXServicePtr s) { finished.append(s); }
};

namespace {

// Service types are written as class name, a dot, then the selector; these are the URL runner's
// two selectors.
const QString kSendRequest = QStringLiteral("PXURLService.sendRequest:");
const QString kSendMultipart = QStringLiteral("PXURLService.sendMultiPartFormRequest:");
// Registered on the server in SetUp; runnerUrl() joins it to the server's base address.
const QString kRunnerPath = QStringLiteral("/runner/echo");

// Each test gets the inherited mall server with one plain JSON path and one signed action added
// for the runner to hit.
class URLServiceTest : public MallEngineTest
{
protected:
    void SetUp() override
    {
        MallEngineTest::SetUp();
        // Any answer of the test path: an order-keeping JSON object.
        server->registerPath(kRunnerPath, [](const MallRequest &) {
            // 9007199254740993 is 2^53 + 1, which a double cannot hold, so reading it back
            // unchanged shows the answer was not parsed through doubles.
            return MallServer::jsonResponse(boost::json::object{{"errorCode", 0}, {"id", 9007199254740993LL}});
        });
        // Answers with the page parameter as text, so a test can see that a signed request reached
        // the action with its parameters.
        server->registerAction(QStringLiteral("runner_signed"), true, [](const MallRequest &r) -> boost::json::value {
            return boost::json::object{{"page", r.param(QStringLiteral("page")).toStdString()}};
        });
    }

    QString runnerUrl() const { return server->baseUrl() + kRunnerPath; }

    // Starts the service asynchronously (the runner blocks a pool thread) and waits for it.
    PXServicePtr run(const QString &type, const QVariantMap &parameters)
    {
        // The target lives on this stack frame, so run() must not return before the wait ends.
        URLServiceTestTarget target;
        PXService::startAsyncService(type, parameters, &target, QStringLiteral("didFinish:"));
        // Waits up to 15 seconds; on timeout the expectation fails and value(0) returns an empty
        // pointer, which callers catch with ASSERT_TRUE.
        EXPECT_TRUE(pxRunLoopUntil([&] { return !target.finished.isEmpty(); }, 15000));
        return target.finished.value(0);
    }
    MallRequest lastRunnerRequest() const
    {
        const QList<MallRequest> all = server->requests();
        // With no recorded request a default MallRequest comes back, so field checks fail instead
        // of crashing.
        return all.isEmpty() ? MallRequest() : all.last();
    }
    static PXJson answerOf(const PXServicePtr &s)
    {
        // The parsed answer sits under kPXURLServiceResult as a PXJson inside a QVariant; a
        // missing key gives a default PXJson.
        return s->result().value(kPXURLServiceResult).value<PXJson>();
    }
};

// Plain requests: the address a GET asks for, the body a POST sends, the answer in the result.
TEST_F(URLServiceTest, PlainRequestsSendTheirParameters)
{
    struct Case {
        const char *name;
        QString urlSuffix;
        // An empty method leaves kPXURLServiceMethod out; the checks at the end of the loop then
        // expect a GET.
        QString method;  // "" leaves the key out
        QVariantMap parameters;
        QString query;   // as it reached the server
        QByteArray body;
    };
    // QVariantMap keeps keys sorted, so the third case's "b" (written first) is sent after "a";
    // its space becomes %20 and "&" and "=" inside a value are escaped.
    const QList<Case> cases = {
        {"GET without parameters keeps the trailing ?", QString(), QString(), {}, QStringLiteral(""), {}},
        {"GET with one parameter", QString(), QStringLiteral("GET"), {{QStringLiteral("page"), QStringLiteral("2")}},
         QStringLiteral("page=2"), {}},
        {"GET values escaped by the shared builder", QString(), QString(),
         {{QStringLiteral("b"), QStringLiteral("x&y=z")}, {QStringLiteral("a"), QStringLiteral("你 好")}},
         QStringLiteral("a=%E4%BD%A0%20%E5%A5%BD&b=x%26y%3Dz"), {}},
        {"GET on an address with a query joins with &", QStringLiteral("?from=list"), QString(),
         {{QStringLiteral("page"), QStringLiteral("3")}}, QStringLiteral("from=list&page=3"), {}},
        {"POST sends the parameter text as its body", QString(), QStringLiteral("POST"),
         {{QStringLiteral("name"), QStringLiteral("小鹿")}, {QStringLiteral("count"), QStringLiteral("2")}}, QString(),
         "count=2&name=%E5%B0%8F%E9%B9%BF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        QVariantMap p{{kPXURLServiceUrl, runnerUrl() + c.urlSuffix}, {kPXURLServiceParameters, c.parameters}};
        if (!c.method.isEmpty())
            p.insert(kPXURLServiceMethod, c.method);
        const PXServicePtr s = run(kSendRequest, p);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->status(), 0) << s->statusMsg().toStdString();
        // The answer's integers stay exact.
        EXPECT_EQ(answerOf(s)["id"].toInt64(), 9007199254740993LL);
        const MallRequest r = lastRunnerRequest();
        // Any case that does not ask for POST must reach the server as GET.
        EXPECT_EQ(r.method, c.method == QLatin1String("POST") ? QByteArray("POST") : QByteArray("GET"));
        if (c.method == QLatin1String("POST")) {
            EXPECT_EQ(r.body, c.body);
            EXPECT_EQ(r.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
            // Beyond the raw body, the server's own decoding of the form must give back each
            // parameter's text.
            for (auto it = c.parameters.cbegin(); it != c.parameters.cend(); ++it)
                EXPECT_EQ(r.param(it.key()), it.value().toString());
        } else {
            EXPECT_EQ(r.query, c.query);
            // The first case expects an empty but non-null query: the server saw a "?" with
            // nothing after it.
            EXPECT_FALSE(r.query.isNull()) << "the \"?\" was not sent";
        }
    }
}

// The multipart body, byte for byte, with a boundary of its own for every request.
TEST_F(URLServiceTest, MultipartRequestsHaveTheLayoutTheServerReads)
{
    // The file data holds its own line beginning with "--", so only the generated boundary may
    // split the body.
    const QByteArray picture("\x89PNG\r\n--not-a-boundary\r\n\x00\x01", 22);
    const QVariantList twoFiles = {
        QVariantMap{{kPXURLServiceFileKeyName, QStringLiteral("img_file")},
                    {kPXURLServiceFileFileName, QStringLiteral("a.png")},
                    {kPXURLServiceFileContentType, QStringLiteral("image/png")},
                    {kPXURLServiceFileFileData, picture}},
        QVariantMap{{kPXURLServiceFileKeyName, QStringLiteral("log")},
                    {kPXURLServiceFileFileName, QStringLiteral("b.txt")},
                    {kPXURLServiceFileContentType, QStringLiteral("text/plain")},
                    {kPXURLServiceFileFileData, QByteArray("line")}}};
    // Sorted keys put "kind" before "url" in the body, as every expected layout shows.
    const QVariantMap twoFields{{QStringLiteral("url"), QStringLiteral("http://x/?a=1")},
                                {QStringLiteral("kind"), QStringLiteral("错误")}};
    struct Case {
        const char *name;
        QVariantMap fields;
        QVariantList files;
        // Every "--B" is swapped for the real boundary before comparing, since the boundary
        // changes per request.
        QByteArray layout;  // with B for the boundary
    };
    // Fields come first in key order, then files in list order; parts are split by CRLF plus
    // delimiter and the body ends with "--B--" and no final CRLF.
    const QList<Case> cases = {
        {"two fields and two files", twoFields, twoFiles,
         "--B\r\nContent-Disposition: form-data; name=\"kind\"\r\n\r\n\xe9\x94\x99\xe8\xaf\xaf\r\n"
         "--B\r\nContent-Disposition: form-data; name=\"url\"\r\n\r\nhttp://x/?a=1\r\n"
         "--B\r\nContent-Disposition: form-data; name=\"img_file\"; filename=\"a.png\"\r\nContent-Type: image/png\r\n\r\n" +
             picture +
             "\r\n--B\r\nContent-Disposition: form-data; name=\"log\"; filename=\"b.txt\"\r\nContent-Type: "
             "text/plain\r\n\r\nline\r\n--B--"},
        {"one file and no fields starts with the file", {}, twoFiles.mid(1),
         "--B\r\nContent-Disposition: form-data; name=\"log\"; filename=\"b.txt\"\r\nContent-Type: "
         "text/plain\r\n\r\nline\r\n--B--"},
        // The last value ends where the closing delimiter's own line break begins.
        {"fields without files", twoFields, {},
         "--B\r\nContent-Disposition: form-data; name=\"kind\"\r\n\r\n\xe9\x94\x99\xe8\xaf\xaf\r\n"
         "--B\r\nContent-Disposition: form-data; name=\"url\"\r\n\r\nhttp://x/?a=1\r\n--B--"},
    };
    // Collects each request's boundary; the size check after the loop proves all three requests
    // used different ones.
    QSet<QByteArray> boundaries;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        const PXServicePtr s = run(kSendMultipart, {{kPXURLServiceUrl, runnerUrl()},
                                                    {kPXURLServiceParameters, c.fields},
                                                    {kPXURLServiceFileArray, c.files}});
        ASSERT_TRUE(s);
        EXPECT_EQ(s->status(), 0) << s->statusMsg().toStdString();
        const MallRequest r = lastRunnerRequest();
        EXPECT_EQ(r.method, QByteArray("POST"));
        const QByteArray type = r.header("Content-Type");
        ASSERT_TRUE(type.startsWith("multipart/form-data; boundary="));
        // The boundary is everything after the first "=" of the Content-Type value.
        const QByteArray boundary = type.mid(type.indexOf('=') + 1);
        boundaries.insert(boundary);
        QByteArray expected = c.layout;
        // The file data's "--not-a-boundary" line does not contain "--B", so only the placeholders
        // are replaced.
        expected.replace("--B", "--" + boundary);
        EXPECT_EQ(r.body, expected);
        // The declared length must match the expected body exactly, byte for byte.
        EXPECT_EQ(r.header("Content-Length"), QByteArray::number(expected.size()));
        for (auto it = c.fields.cbegin(); it != c.fields.cend(); ++it)
            EXPECT_EQ(r.param(it.key()), it.value().toString());
    }
    EXPECT_EQ(boundaries.size(), cases.size());
}

// Requests that get no usable answer fail the service with the network message; HTTP status
// codes are not looked at.
TEST_F(URLServiceTest, FailuresEndTheServiceWithTheNetworkMessage)
{
    struct Case {
        const char *name;
        // Arms a server fault before the request; each case's fault is limited to the runner path
        // through pathPrefix.
        std::function<void()> arm;
        int status;
    };
    // Copied into a local so the lambdas, which capture by reference, point at a plain QString.
    const QString runnerPrefix = kRunnerPath;
    const QList<Case> cases = {
        {"dropped connections",
         [&] {
             MallFault f = MallFault::of(MallFault::Kind::Drop, {}, -1);
             f.pathPrefix = runnerPrefix;
             server->armFault(f);
         },
         1},
        {"an answer that is not JSON",
         [&] {
             MallFault f = MallFault::of(MallFault::Kind::NonJson, {}, -1);
             f.pathPrefix = runnerPrefix;
             server->armFault(f);
         },
         1},
        {"a JSON answer with status 500",
         [&] {
             // A JSON body sent with HTTP status 500 still ends with status 0 and the body as the
             // result, which shows the status code is ignored.
             MallFault f = MallFault::of(MallFault::Kind::Custom, {}, -1);
             f.pathPrefix = runnerPrefix;
             f.custom.status = 500;
             f.custom.body = R"({"errorCode":7,"errorMsg":"busy"})";
             server->armFault(f);
         },
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first so each case sees only the fault it arms.
        server->clearFaults();
        c.arm();
        const PXServicePtr s = run(kSendRequest, {{kPXURLServiceUrl, runnerUrl()}});
        ASSERT_TRUE(s);
        EXPECT_EQ(s->status(), c.status);
        // A failed service carries only the network message, with no partial result.
        if (c.status) {
            EXPECT_EQ(s->statusMsg(), kPXURLServiceNetworkFailure);
            EXPECT_TRUE(s->result().isEmpty());
        } else {
            EXPECT_EQ(answerOf(s)["errorMsg"].stringValue(), QStringLiteral("busy"));
        }
    }
    // Cleared again so no fault stays armed after the last case.
    server->clearFaults();
}

// The main thread never waits on the network: a synchronous start there fails at once, and so
// does an address that is not http(s).
TEST_F(URLServiceTest, RunnerRefusesTheMainThreadAndOtherSchemes)
{
    server->clearRequests();
    // The test body runs on the main thread, so both synchronous starts must be refused.
    for (const QString &type : {kSendRequest, kSendMultipart}) {
        const PXServicePtr s = PXService::startSyncService(type, {{kPXURLServiceUrl, runnerUrl()}});
        EXPECT_EQ(s->status(), 1);
        EXPECT_EQ(s->statusMsg(), kPXURLServiceNetworkFailure);
    }
    // Zero recorded requests shows the refusal happens before anything is sent.
    EXPECT_EQ(server->requests().size(), 0);
    // Even an asynchronous start, off the main thread, fails when the address is not http(s).
    const PXServicePtr local = run(kSendRequest, {{kPXURLServiceUrl, QStringLiteral("file:///etc/hostname")}});
    ASSERT_TRUE(local);
    EXPECT_EQ(local->status(), 1);
}

// The common part: its parameter order, the permanent id from two characters on, and a
// signature the mall's strict check accepts when a runner sends it.
TEST_F(URLServiceTest, CommonUrlPartPassesTheSignatureCheck)
{
    struct Case {
        QString permanentId;
        QString permanentPart;
    };
    // A signed-in shopper's token never goes with the common part.
    PXUserInfo::sharedUserInfo()->setH5LoginStatus(1);
    PXUserInfo::sharedUserInfo()->setTokenId(QStringLiteral("T0KEN"));
    // An empty or one-character permanent id adds nothing; from two characters on it is appended
    // and escaped, e.g. "PX 1" becomes "PX%201".
    const QList<Case> cases = {{QString(), QString()},
                               {QStringLiteral("X"), QString()},
                               {QStringLiteral("XY"), QStringLiteral("&permanent_id=XY")},
                               {QStringLiteral("PX 1"), QStringLiteral("&permanent_id=PX%201")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.permanentId.toStdString());
        defaults()->setObject(c.permanentId, QStringLiteral("PermanentID"));
        qint64 now = 0;
        QString common;
        // The expected signature is computed from now, so building the part and reading the clock
        // must fall in the same second.
        do {  // again when the second turns while the part is built
            now = PXClock::nowSecs();
            common = PXServiceUtils::assembleUrlCommonPartWithActionName(QStringLiteral("runner_signed"));
        } while (PXClock::nowSecs() != now);
        // The parameter order is fixed: client, version, action, udid, signature, timestamp, union
        // id, then the optional permanent id.
        const QString expected = server->apiPrefix() +
                                 QStringLiteral("?user_client=ipad&client_version=3.4.5&action=runner_signed&udid=") +
                                 kUdid + QStringLiteral("&time_code=") +
                                 sign(QStringLiteral("runner_signed"), now, QStringLiteral("Qm7rTz4k"), kUdid) +
                                 QStringLiteral("&timestamp=") + QString::number(now) +
                                 QStringLiteral("&union_id=P-299880m") + c.permanentPart;
        EXPECT_EQ(common, expected);

        server->clearRequests();
        // Sent through the runner, the common part plus a page parameter must pass the signed
        // action's check and come back as page "4".
        const PXServicePtr s = run(kSendRequest, {{kPXURLServiceUrl, common + PXOldService::param(QStringLiteral("page"), QStringLiteral("4"))}});
        ASSERT_TRUE(s);
        EXPECT_EQ(answerOf(s)["errorCode"].toInt64(), 0) << answerOf(s)["errorMsg"].stringValue().toStdString();
        EXPECT_EQ(answerOf(s)["page"].stringValue(), QStringLiteral("4"));
        const MallRequest r = lastRunnerRequest();
        // permanent_id arrives only in the cases that expect the permanent part.
        EXPECT_EQ(r.hasParam(QStringLiteral("permanent_id")), !c.permanentPart.isEmpty());
        EXPECT_FALSE(r.hasParam(QStringLiteral("token_id")));
    }
    // An empty action name yields an empty common part rather than a partial address.
    EXPECT_EQ(PXServiceUtils::assembleUrlCommonPartWithActionName(QString()), QString());
}

} // namespace

#include "URLServiceTest.moc"
