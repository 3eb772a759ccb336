/*
 * Drives the old-service request pipeline against a local fake mall server: requests are signed
 * and sent asynchronously, answers are parsed on a worker thread through the service's
 * assembledModel hooks, and the resulting models reach a delegate callback on the main thread. The
 * ServiceTest fixture starts a MallServer with a fixed clock for each test, points the API and
 * push prefixes at it, registers a test_item action and forces Wi-Fi reachability. Tests then use
 * armFault to script error codes 94, 95 and 99, unreadable bodies, HTTP statuses, drops and
 * delays, and check resends, time synchronisation, upgrade handling, error models and the cache.
 * ProbeService records the thread, kind and URL of each parse and can park a parse; Receiver
 * collects delivered models. Tests wait by spinning the run loop with pxRunLoopUntil and
 * pxRunLoopFor.
 */
#include "EngineTestSupport.h"

#include "Classes/Login/PXUserInfo.h"
#include "Classes/MyPelora/Address/PXAddressInfo.h"
#include "MallServer.h"
#include "PXEngine/Extension/Cache/PXCache.h"
#include "PXEngine/OldService/PXService/PXForceUpdateHandler.h"
#include "PXEngine/OldService/PXService/PXOldService.h"
#include "PXEngine/OldService/PXTimestampService/PXTimestampService.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/UIApplication.h"

#include <QCoreApplication>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

namespace json = boost::json;

// Compares the calling thread with the thread that owns the application object, so an application
// instance must exist before any probe parses or delivers.
bool onMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// A feature service as later issues write them: fills a model per kind, remembers what its
// parser saw, and can hold the parse until the test lets it go.
class ProbeService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // Written from the parsing thread, so it is atomic; the tests expect it to stay zero, which
    // proves parsing never ran on the main thread.
    std::atomic<int> parsesOnMain{0};
    // Counts every object-root parse, including ones whose delivery is later dropped, so a test
    // can wait until parsing has happened even when no model will arrive.
    std::atomic<int> parses{0};
    // When set, assembledModel parks for up to 500 polls of 10 ms, about five seconds, until
    // releaseParse is set, so a test can act while a parse is in progress.
    std::atomic<bool> holdParse{false};
    // Set from inside a parked parse, so the test knows the worker is actually inside the parser
    // before it releases or cancels the service.
    std::atomic<bool> parseStarted{false};
    std::atomic<bool> releaseParse{false};
    // Guards kinds and seenUrls, which are plain lists appended on the parsing thread and read by
    // the test on the main thread.
    QMutex mutex;
    // Holds the kind passed to each parse in the order parses ran, which need not be request
    // order; a test therefore pairs kinds with URLs instead of indexes.
    QList<int> kinds;
    // Holds the originalURL entry the pipeline put into each answer dictionary before parsing; a
    // test compares it with the model's originalURL.
    QStringList seenUrls;

    // Records the call, may park, then builds a PXAddressInfo and copies the answer dictionary
    // into it with Utilities::setValueForModel; the tests show the answer's id landing in px_id
    // and name and parent_id in the matching fields.
    PXModelPtr assembledModel(const PXJson &dic, int type) override
    {
        if (onMainThread())
            ++parsesOnMain;
        ++parses;
        {
            QMutexLocker lock(&mutex);
            kinds.append(type);
            // The lock is held only for the two appends, so a parked parse never blocks the test
            // from reading the lists.
            seenUrls.append(dic["originalURL"].toString());
        }
        if (holdParse) {
            parseStarted = true;
            // The bound of 500 polls lets a test that never sets releaseParse still finish instead
            // of hanging the worker forever.
            for (int i = 0; i < 500 && !releaseParse; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Matches getModelType, so error models built by the pipeline and models built here are
        // the same class and Receiver::last can cast both.
        auto model = std::make_shared<PXAddressInfo>();
        Utilities::setValueForModel(model.get(), dic);
        return model;
    }
    // Receives answers whose root is a JSON array and records only the element count as the name,
    // so a three-element array gives the name "3".
    PXModelPtr assembledArrayModel(const PXJson &array, int) override
    {
        if (onMainThread())
            ++parsesOnMain;
        auto model = std::make_shared<PXAddressInfo>();
        model->setName(QString::number(array.count()));
        return model;
    }
    // Tells the pipeline which class to instantiate for models it builds itself, such as error
    // models for unreadable answers.
    PXModelClass getModelType() const override { return &pxModelClass<PXAddressInfo>; }

    // Sends a signed request of the action with the given parameter text.
    void request(const QString &action, const QString &params = QString()) { asynGet(assembledUrl(action, params)); }
};

// Delegate for services: take is the member callback handed to each service's constructor, and it
// appends models in delivery order.
class Receiver : public QObject
{
public:
    QList<PXModelPtr> models;
    void take(const PXModelPtr &model)
    {
        // Every delivery must come on the main thread; this also makes the unsynchronised models
        // list safe to read from the test body.
        EXPECT_TRUE(onMainThread());
        models.append(model);
    }
    // Returns null when the last model is not a PXAddressInfo; callers must first wait for at
    // least one model, since last() on an empty list is not allowed.
    std::shared_ptr<PXAddressInfo> last() const { return std::dynamic_pointer_cast<PXAddressInfo>(models.last()); }
};

// Counts upgrade requests reaching a handler registered with registerAsForceUpdateHandler, so
// tests can tell it apart from the application delegate.
class ForceUpdateProbe : public PXForceUpdateHandler
{
public:
    int calls = 0;
    void forceToUpdate() override { ++calls; }
};

// The application delegate answers the upgrade call itself.
class UpgradingAppDelegate : public UIApplicationDelegate, public PXForceUpdateHandler
{
public:
    // Counted separately so a test can show the delegate answered while the registered handler was
    // left untouched.
    int calls = 0;
    void forceToUpdate() override { ++calls; }
};

} // namespace

// Each test gets a fresh server, prefixes, reachability and service; shared singletons such as the
// message center and user defaults are whatever EngineTest leaves them.
class ServiceTest : public EngineTest
{
protected:
    // The server must start before the prefixes are stored, because apiPrefix and port are only
    // known once it listens; setObject takes the value first and the key second.
    void SetUp() override
    {
        EngineTest::SetUp();
        server = std::make_unique<MallServer>();
        // A fixed clock makes the server's time answers and signature checks repeatable; tests
        // that need a later signature advance PXClock themselves.
        server->setFixedClock(kNow);
        ASSERT_TRUE(server->start()) << server->errorString().toStdString();
        defaults()->setObject(server->apiPrefix(), QStringLiteral("API_PREFIX"));
        // The mobile-service host is another host name for the same server.
        defaults()->setObject(QStringLiteral("http://localhost:%1/index.php").arg(server->port()),
                              QStringLiteral("PUSH_PREFIX"));
        // The test_item answer echoes the request's p parameter as parent_id and sends a name with
        // &#34; entities, which the pipeline must turn into double quotes.
        server->registerAction(QStringLiteral("test_item"), true, [](const MallRequest &r) -> json::value {
            json::object o;
            o["id"] = 5;
            o["name"] = "书&#34;名&#34;";
            o["parent_id"] = r.param(QStringLiteral("p")).toStdString();
            return o;
        });
        // Forced Wi-Fi keeps transport failures in the reachable branch unless a test forces
        // another status.
        PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWiFi);
        // The service holds a raw pointer to the fixture's receiver, which outlives it because
        // TearDown resets the service first.
        service = std::make_shared<ProbeService>(&receiver, &Receiver::take);
    }
    void TearDown() override
    {
        // The service goes first, while the server is still running, then the forced reachability
        // is cleared so it cannot leak into the next test.
        service.reset();
        PXReachability::shared()->clearForcedStatus();
        server->stop();
        server.reset();
        EngineTest::TearDown();
    }

    // Spins the run loop until at least count models arrived, returning false after the timeout,
    // eight seconds by default, so callers can ASSERT on it.
    bool waitForModels(Receiver &r, int count, int timeoutMs = 8000)
    {
        return pxRunLoopUntil([&] { return r.models.size() >= count; }, timeoutMs);
    }

    std::unique_ptr<MallServer> server;
    Receiver receiver;
    std::shared_ptr<ProbeService> service;
};

TEST_F(ServiceTest, GoodAnswerIsParsedOffTheMainThreadAndDeliveredOnIt)
{
    // The value "7 8" contains a space, which must reach the server percent-encoded and come back
    // intact as parent_id.
    service->request(QStringLiteral("test_item"), PXOldService::param(QStringLiteral("p"), QStringLiteral("7 8")));
    ASSERT_TRUE(waitForModels(receiver, 1));
    auto model = receiver.last();
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->hasError());
    EXPECT_EQ(model->errorCode(), 0);
    EXPECT_EQ(model->px_id(), QStringLiteral("5"));
    EXPECT_EQ(model->name(), QStringLiteral("书\"名\""));
    EXPECT_EQ(model->parent_id(), QStringLiteral("7 8"));
    // Delivery happened on the main thread, checked by Receiver::take, while no parse did.
    EXPECT_EQ(service->parsesOnMain.load(), 0);
    // The parser saw originalURL in its dictionary, but the stored original data no longer
    // contains it; the URL is kept only on the model.
    EXPECT_FALSE(model->dictOriginalData().contains(std::string_view("originalURL")));
    EXPECT_TRUE(model->dictOriginalData().contains(std::string_view("name")));
    EXPECT_EQ(service->seenUrls.value(0), model->originalURL()) << "the parser sees the URL as sent";
    // The space in the parameter travels as %20 in the URL the parser saw.
    EXPECT_TRUE(model->originalURL().contains(QStringLiteral("p=7%208")));

    // Checks the transport side: a plain GET with the fixed user agent, language, encoding and
    // form content type headers.
    const auto sent = server->lastRequest(QStringLiteral("test_item"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, QByteArray("GET"));
    EXPECT_EQ(sent->header("User-Agent"), QByteArray("Pelora-iOS"));
    EXPECT_EQ(sent->header("Accept-Language"), QByteArray("zh-cn"));
    EXPECT_EQ(sent->header("Accept-Encoding"), QByteArray("gzip"));
    EXPECT_EQ(sent->header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
}

// Code 94 is answered by resending at once with a new signature, with no time request in between.
TEST_F(ServiceTest, Error94IsResentWithAFreshSignature)
{
    std::atomic<int> calls{0};
    server->registerAction(QStringLiteral("test_once94"), true, [&](const MallRequest &) -> json::value {
        if (calls++ == 0) {
            // Advancing the shared clock between the first answer and the resend makes the
            // resend's timestamp and time_code differ.
            PXClock::advance(7000);  // the resend is signed later
            return MallServer::errorAnswer(94, QStringLiteral("非法操作"));
        }
        return json::object{{"name", "ok"}};
    });
    service->request(QStringLiteral("test_once94"), QStringLiteral("&p=1"));
    ASSERT_TRUE(waitForModels(receiver, 1));
    EXPECT_EQ(receiver.last()->name(), QStringLiteral("ok"));
    // The failed first answer reaches no one; only the resend's good answer is delivered.
    EXPECT_EQ(receiver.models.size(), 1);
    const QList<MallRequest> all = server->requests();
    ASSERT_EQ(all.size(), 2);
    EXPECT_NE(all[0].param(QStringLiteral("timestamp")), all[1].param(QStringLiteral("timestamp")));
    EXPECT_NE(all[0].param(QStringLiteral("time_code")), all[1].param(QStringLiteral("time_code")));
    EXPECT_EQ(all[1].param(QStringLiteral("p")), QStringLiteral("1"));
    // The message center's exception count is shared by all services; a good answer sets it back
    // to zero.
    EXPECT_EQ(PXMessageCenter::sharedCenter()->exceptionCount(), 0) << "a good answer resets the counter";
}

// With a count of -1, armFault answers 94 to every request, so the pipeline must stop by itself.
TEST_F(ServiceTest, TenTimeStampErrorsInARowAreResentTheEleventhReachesTheCallerAsAFailure)
{
    server->armFault(MallFault::of(MallFault::Kind::Error94, QStringLiteral("test_item"), -1));
    service->request(QStringLiteral("test_item"));
    ASSERT_TRUE(waitForModels(receiver, 1)) << "giving up must not leave the caller waiting";
    // Extra run-loop time would expose any late resend after the failure was delivered.
    pxRunLoopFor(300);
    // Eleven requests: the first plus ten resends, one for each increment of the shared counter up
    // to ten.
    EXPECT_EQ(server->requestCount(QStringLiteral("test_item")), 11);
    ASSERT_EQ(receiver.models.size(), 1);
    EXPECT_TRUE(receiver.last()->hasError());
    EXPECT_EQ(receiver.last()->errorCode(), 94);
    EXPECT_FALSE(receiver.last()->errorMsg().isEmpty());
    // The counter stays at its limit after giving up; only a later good answer clears it.
    EXPECT_EQ(PXMessageCenter::sharedCenter()->exceptionCount(), 10);

    // Another service's good answer resets the counter.
    server->clearFaults();
    // A second service with its own receiver shows the counter is global rather than per service.
    Receiver other;
    auto second = std::make_shared<ProbeService>(&other, &Receiver::take);
    second->request(QStringLiteral("test_item"));
    ASSERT_TRUE(waitForModels(other, 1));
    EXPECT_EQ(PXMessageCenter::sharedCenter()->exceptionCount(), 0);
}

TEST_F(ServiceTest, TheCounterHoldsWhenManyServicesMeetTimeStampErrorsAtOnce)
{
    // Five services answered 94 forever: each answer seen while the counter is below ten is
    // resent exactly once, so the server sees the five first requests and ten resends.
    server->armFault(MallFault::of(MallFault::Kind::Error94, QStringLiteral("test_item"), -1));
    // All five services share the fixture's receiver, so five failures must arrive there.
    std::vector<std::shared_ptr<ProbeService>> services;
    for (int i = 0; i < 5; ++i) {
        services.push_back(std::make_shared<ProbeService>(&receiver, &Receiver::take));
        services.back()->request(QStringLiteral("test_item"), QStringLiteral("&n=%1").arg(i));
    }
    // Waiting for 15 requests first, then for five models, then a further pause, lets any request
    // beyond the expected count show up before counting.
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount(QStringLiteral("test_item")) >= 15; }));
    ASSERT_TRUE(waitForModels(receiver, 5));
    pxRunLoopFor(400);
    EXPECT_EQ(server->requestCount(QStringLiteral("test_item")), 15);
    EXPECT_EQ(PXMessageCenter::sharedCenter()->exceptionCount(), 10);
    // Every request ends once: each caller hears of its failure.
    ASSERT_EQ(receiver.models.size(), 5);
    for (const auto &m : receiver.models)
        EXPECT_EQ(m->errorCode(), 94);
}

// Code 95 makes the pipeline request get_time first and only then resend, and the get_time
// answer's permanent id is stored.
TEST_F(ServiceTest, Error95SynchronisesTimeThenResends)
{
    server->armFault(MallFault::of(MallFault::Kind::Error95, QStringLiteral("test_item"), 1));
    service->request(QStringLiteral("test_item"));
    ASSERT_TRUE(waitForModels(receiver, 1));
    EXPECT_FALSE(receiver.last()->hasError());
    const QList<MallRequest> all = server->requests();
    // Exactly three requests, in order: the faulted one, the unsigned get_time, and the resend.
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].action, QStringLiteral("test_item"));
    EXPECT_EQ(all[1].action, QStringLiteral("get_time"));
    EXPECT_FALSE(all[1].hasParam(QStringLiteral("time_code"))) << "the time request is unsigned";
    EXPECT_EQ(all[2].action, QStringLiteral("test_item"));
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("PermanentID")), MallServer::permanentIdFor(kUdid));
}

// The synchronous time synchronisation, as the pool runs it after a 95 answer.
TEST_F(ServiceTest, OnlyAnAnswerWithTheTimeCountsAsATimeSync)
{
    // Each case pairs a scripted get_time body with whether it should count as a synchronisation.
    struct Case {
        QByteArray body;
        bool synced;
    } cases[] = {
        {R"({"timestamp":"1700000000","permanent_id":"PXSYNCED1"})", true},
        {R"({"errorCode":7,"errorMsg":"busy","permanent_id":"PXERROR1"})", false},
        {R"({"errorCode":0,"permanent_id":"PXNOTIME1"})", false},
    };
    // Case one carries a timestamp and syncs; case two is an error answer; case three has
    // errorCode 0 but no timestamp; neither of the last two syncs or stores its permanent id.
    for (const Case &c : cases) {
        // Resetting PermanentID to a known value each round makes any storing by the sync visible.
        defaults()->setObject(QStringLiteral("PXBEFORE"), QStringLiteral("PermanentID"));
        server->armFault(MallFault::answer(QStringLiteral("get_time"), c.body, 1));
        std::atomic<int> result{-1};
        // getSyncTimestamp blocks its caller, so it runs on a separate thread while the main
        // thread keeps spinning the run loop; -1 marks that no result has arrived yet.
        std::thread pool([&] { result = PXOldService::getSyncTimestamp() ? 1 : 0; });
        ASSERT_TRUE(pxRunLoopUntil([&] { return result.load() != -1; }, 8000));
        // Joined only after a result was seen, so the join cannot block the run loop the sync may
        // still need.
        pool.join();
        EXPECT_EQ(result.load() == 1, c.synced) << c.body.constData();
        EXPECT_EQ(defaults()->stringForKey(QStringLiteral("PermanentID")) != QStringLiteral("PXBEFORE"), c.synced)
            << "an answer that is no sync stores nothing: " << c.body.constData();
    }
}

// The get_time answer is delayed 30 seconds so the syncing thread is parked in its wait when
// shutdown is signalled.
TEST_F(ServiceTest, ShutdownReleasesAPoolThreadParkedInATimeSync)
{
    server->armFault(MallFault::delay(30000, QStringLiteral("get_time")));
    std::atomic<int> result{-1};
    std::thread pool([&] { result = PXOldService::getSyncTimestamp() ? 1 : 0; });
    // Waiting until the server has seen get_time makes sure the thread is really waiting before it
    // is released.
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount(QStringLiteral("get_time")) >= 1; }));
    PXParkedWait::releaseAllForShutdown();
    // Released long before the answer (30 s) or the sync's own time-out (65 s) could end it.
    const bool released = pxRunLoopUntil([&] { return result.load() != -1; }, 10000);
    // Shutdown state is reset before the join and before assertions, so a failed check cannot
    // leave later tests with waits that end at once.
    PXParkedWait::resetShutdownForTesting();
    pool.join();
    EXPECT_TRUE(released);
    EXPECT_EQ(result.load(), 0) << "a released wait is no sync";
    // The delayed fault is removed so it cannot hold a later get_time.
    server->clearFaults();
}

// A POST that meets 95 must be resent as a POST with the same body after the time request.
TEST_F(ServiceTest, ResentPostKeepsItsMethodAndBody)
{
    std::atomic<int> calls{0};
    server->registerAction(QStringLiteral("test_upload"), true, [&](const MallRequest &r) -> json::value {
        if (calls++ == 0)
            return MallServer::errorAnswer(95, QStringLiteral("时间戳错误"));
        return json::object{{"name", r.param(QStringLiteral("log")).toStdString()}};
    });
    service->asynPost(service->assembledUrl(QStringLiteral("test_upload"), QString()), QByteArray("log=line1"));
    ASSERT_TRUE(waitForModels(receiver, 1));
    EXPECT_EQ(receiver.last()->name(), QStringLiteral("line1"));
    // get_time requests sit between the two uploads, so only test_upload requests are kept.
    const QList<MallRequest> uploads = [&] {
        QList<MallRequest> out;
        for (const MallRequest &r : server->requests())
            if (r.action == QLatin1String("test_upload"))
                out.append(r);
        return out;
    }();
    ASSERT_EQ(uploads.size(), 2);
    EXPECT_EQ(uploads[1].method, QByteArray("POST"));
    EXPECT_EQ(uploads[1].body, QByteArray("log=line1"));
    // "log=line1" is nine bytes, so the resend's Content-Length matches its unchanged body.
    EXPECT_EQ(uploads[1].header("Content-Length"), QByteArray("9"));
}

// A service may move its request to another port of the API host and append parameters after
// the envelope (the flash list's page and picture size, the lottery's order fields): after a
// time-stamp error the request goes again in that form, only signed anew.
TEST_F(ServiceTest, AResentRequestKeepsItsPortParametersMethodAndBody)
{
    // A second server on its own port stands in for the other port; it must be started separately
    // and shares the fixed clock.
    MallServer moved;
    moved.setFixedClock(kNow);
    ASSERT_TRUE(moved.start()) << moved.errorString().toStdString();
    std::atomic<int> calls{0};
    // Atomic because the handler runs on the server side while each case sets the code before
    // sending.
    std::atomic<int> errorCode{95};
    moved.registerAction(QStringLiteral("test_moved"), true, [&](const MallRequest &r) -> json::value {
        if (calls++ == 0) {
            PXClock::advance(7000);  // the resend is signed later
            return MallServer::errorAnswer(errorCode, QStringLiteral("时间戳错误"));
        }
        // The handler echoes ps, pn, img_size and log joined by commas, empty when absent;
        // "&ps=1&img_size=a%20b" therefore gives "1,,a b,".
        const QStringList seen{r.param(QStringLiteral("ps")), r.param(QStringLiteral("pn")),
                               r.param(QStringLiteral("img_size")), r.param(QStringLiteral("log"))};
        return json::object{{"name", seen.join(u',').toStdString()}};
    });
    struct Case {
        const char *name;
        int errorCode;
        QString appended;
        QByteArray body;  // empty: a GET
        QString answer;
    } cases[] = {
        {"flash list after 95", 95, QStringLiteral("&ps=20&pn=2&img_size=300x300"), {}, QStringLiteral("20,2,300x300,")},
        {"lottery order after 94", 94, QStringLiteral("&ps=1&img_size=a%20b"), {}, QStringLiteral("1,,a b,")},
        {"upload after 95", 95, QStringLiteral("&pn=3"), QByteArray("log=line1"), QStringLiteral(",3,,line1")},
    };
    // Including the colon and slash makes the replace touch only the port in the URL, not digits
    // elsewhere.
    const QString apiPort = QStringLiteral(":%1/").arg(server->port());
    const QString movedPort = QStringLiteral(":%1/").arg(moved.port());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is reset each case because the handler advanced it by 7000 in the previous
        // one.
        PXClock::setFixed(kNow * 1000 + 250);
        calls = 0;
        errorCode = c.errorCode;
        moved.clearRequests();
        receiver.models.clear();
        QString url = service->assembledUrl(QStringLiteral("test_moved"), QStringLiteral("&p=1"));
        // Only the port is switched after signing, so the signature was made for the API prefix;
        // the resend must still go to the moved port.
        url.replace(apiPort, movedPort);
        url += c.appended;
        if (c.body.isEmpty())
            service->asynGet(url);
        else
            service->asynPost(url, c.body);
        ASSERT_TRUE(waitForModels(receiver, 1));
        EXPECT_FALSE(receiver.last()->hasError()) << receiver.last()->errorMsg().toStdString();
        EXPECT_EQ(receiver.last()->name(), c.answer);
        // The fixture server must see no test_moved request, proving the resend kept the moved
        // port.
        EXPECT_EQ(server->requestCount(QStringLiteral("test_moved")), 0) << "never on the API port";
        const QList<MallRequest> sent = moved.requests();
        ASSERT_EQ(sent.size(), 2);
        EXPECT_NE(sent[0].param(QStringLiteral("time_code")), sent[1].param(QStringLiteral("time_code")));
        EXPECT_EQ(sent[1].method, sent[0].method);
        EXPECT_EQ(sent[1].body, c.body);
        EXPECT_EQ(sent[1].header("Host"), sent[0].header("Host"));
        // Everything but the signature (and a permanent id the time synchronisation stored) is
        // as first sent, in the same order.
        const QRegularExpression signature(QStringLiteral("&(time_code|timestamp|permanent_id)=[^&]*"));
        EXPECT_EQ(QString(sent[1].query).remove(signature), QString(sent[0].query).remove(signature));
    }
}

// A resend carries what a fresh envelope would carry at that moment: the permanent id the time
// synchronisation has just stored, a sign-in token that became due, and none that has gone.
TEST_F(ServiceTest, AResentRequestCarriesThePermanentIdAndTokenOfAFreshEnvelope)
{
    const QString synced = MallServer::permanentIdFor(kUdid);
    std::atomic<int> calls{0};
    std::atomic<int> errorCode{95};
    // Lets a case change the sign-in state inside the server handler, between the first answer and
    // its resend.
    std::atomic<int> signedInBetween{-1};  // -1: unchanged; 0: signed out; 1: signed in
    server->registerAction(QStringLiteral("test_renewed"), true, [&](const MallRequest &) -> json::value {
        if (calls++ == 0) {
            if (signedInBetween.load() >= 0) {
                // Changing the login status and token between the two requests shows the resend
                // rebuilds its envelope from current state rather than copying the first one.
                PXUserInfo::sharedUserInfo()->setH5LoginStatus(quint64(signedInBetween.load()));
                PXUserInfo::sharedUserInfo()->setTokenId(QStringLiteral("TOKEN2"));
            }
            return MallServer::errorAnswer(errorCode, QStringLiteral("时间戳错误"));
        }
        return json::object{{"name", "ok"}};
    });
    struct Case {
        const char *name;
        int errorCode;
        QString storedId;  // empty: none stored
        bool signedIn;
        int signedInBetween;
        QString resentId;  // empty: none sent
        QString resentToken;
    } cases[] = {
        {"95 stores the first permanent id", 95, {}, false, -1, synced, {}},
        {"95 replaces a stale permanent id", 95, QStringLiteral("PXSTALE1"), false, -1, synced, {}},
        {"94 keeps the permanent id sent", 94, QStringLiteral("PXKEPT1"), false, -1, QStringLiteral("PXKEPT1"), {}},
        {"94 after signing in", 94, {}, false, 1, {}, QStringLiteral("TOKEN2")},
        {"94 after signing out", 94, {}, true, 0, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        errorCode = c.errorCode;
        signedInBetween = c.signedInBetween;
        // An empty storedId means no permanent id is stored before the first request.
        if (c.storedId.isEmpty())
            defaults()->removeObjectForKey(QStringLiteral("PermanentID"));
        else
            defaults()->setObject(c.storedId, QStringLiteral("PermanentID"));
        // Each case starts from a known sign-in state: signed in carries TOKEN1, signed out
        // carries no token.
        PXUserInfo::sharedUserInfo()->setH5LoginStatus(c.signedIn ? 1 : 0);
        PXUserInfo::sharedUserInfo()->setTokenId(c.signedIn ? QStringLiteral("TOKEN1") : QString());
        server->clearRequests();
        receiver.models.clear();
        service->asynGet(service->assembledUrl(QStringLiteral("test_renewed"), QStringLiteral("&p=1")) +
                         QStringLiteral("&ps=3"));
        ASSERT_TRUE(waitForModels(receiver, 1));
        EXPECT_FALSE(receiver.last()->hasError()) << receiver.last()->errorMsg().toStdString();
        QList<MallRequest> sent;
        for (const MallRequest &r : server->requests())
            if (r.action == QLatin1String("test_renewed"))
                sent.append(r);
        ASSERT_EQ(sent.size(), 2);
        // 95 resends carry the id the time request just stored, even over a stale one; 94 resends
        // keep the stored id; with none stored, none is sent.
        EXPECT_EQ(sent[1].hasParam(QStringLiteral("permanent_id")), !c.resentId.isEmpty());
        EXPECT_EQ(sent[1].param(QStringLiteral("permanent_id")), c.resentId);
        // After signing in, the resend carries TOKEN2; after signing out, it carries no token at
        // all.
        EXPECT_EQ(sent[1].hasParam(QStringLiteral("token_id")), !c.resentToken.isEmpty());
        EXPECT_EQ(sent[1].param(QStringLiteral("token_id")), c.resentToken);
        // The service's own parameters, also those appended after the envelope, go again.
        EXPECT_EQ(sent[1].param(QStringLiteral("p")), QStringLiteral("1"));
        EXPECT_EQ(sent[1].param(QStringLiteral("ps")), QStringLiteral("3"));
        EXPECT_EQ(sent[1].param(QStringLiteral("union_id")), QStringLiteral("P-299880m"));
    }
}

// The status bar's spinner belongs to requests someone waits for: releasing the screen's service
// while its only request is on the way stops it, whether the request was sent or still queued.
TEST_F(ServiceTest, ReleasingAServiceWithItsRequestInFlightStopsTheSpinner)
{
    // Runs once with the request already seen by the server and once right after queuing it.
    for (bool started : {true, false}) {
        SCOPED_TRACE(started ? "sent" : "queued");
        // kHeld keeps the answer back until releaseHeldAnswers, so the request stays in flight
        // while the service is released.
        server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("test_item")));
        auto screen = std::make_shared<ProbeService>(&receiver, &Receiver::take);
        screen->request(QStringLiteral("test_item"));
        if (started) {
            ASSERT_TRUE(pxRunLoopUntil([&] { return server->requestCount(QStringLiteral("test_item")) >= 1; }));
        }
        // The spinner shows as soon as a request is queued, before the server has seen it.
        EXPECT_TRUE(PXOldService::networkActivityIndicatorVisible());
        screen->releaseService();
        EXPECT_FALSE(PXOldService::networkActivityIndicatorVisible());
        // Releasing the held answer afterwards must neither deliver a model nor turn the spinner
        // back on.
        server->releaseHeldAnswers();
        server->clearFaults();
        pxRunLoopFor(100);
        EXPECT_FALSE(PXOldService::networkActivityIndicatorVisible());
        EXPECT_TRUE(receiver.models.isEmpty());
        // Requests are cleared so the second round's wait for a first request is not satisfied by
        // the first round's.
        server->clearRequests();
    }
}

TEST_F(ServiceTest, Error99ForcesTheUpgradeOnlyForGetTimestampOffTheMobileHost)
{
    // The probe is the registered upgrade handler; it counts each forced upgrade.
    ForceUpdateProbe probe;
    probe.registerAsForceUpdateHandler();
    Receiver launchReceiver;
    auto launch = std::make_shared<PXTimestampService>(&launchReceiver, &Receiver::take);

    server->armFault(MallFault::of(MallFault::Kind::Error99, QStringLiteral("get_timestamp"), 1));
    // Code 99 on the launch timestamp request calls forceToUpdate once and delivers no model.
    launch->getTimestampForLauch();
    ASSERT_TRUE(pxRunLoopUntil([&] { return probe.calls == 1; }));
    pxRunLoopFor(100);
    EXPECT_TRUE(launchReceiver.models.isEmpty());

    // From the mobile-service host: an ordinary error model.
    defaults()->setObject(server->apiPrefix(), QStringLiteral("PUSH_PREFIX"));
    server->armFault(MallFault::of(MallFault::Kind::Error99, QStringLiteral("get_timestamp"), 1));
    launch->getPushTimestamp();
    ASSERT_TRUE(waitForModels(launchReceiver, 1));
    EXPECT_EQ(launchReceiver.models.last()->errorCode(), 99);
    EXPECT_TRUE(launchReceiver.models.last()->hasError());
    EXPECT_TRUE(std::dynamic_pointer_cast<PXTimestamp>(launchReceiver.models.last()));

    // Another action: an ordinary error too.
    server->armFault(MallFault::of(MallFault::Kind::Error99, QStringLiteral("test_item"), 1));
    service->request(QStringLiteral("test_item"));
    ASSERT_TRUE(waitForModels(receiver, 1));
    EXPECT_EQ(receiver.last()->errorCode(), 99);
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(ServiceTest, TheApplicationDelegateIsAskedFirstToForceTheUpgrade)
{
    ForceUpdateProbe registered;
    registered.registerAsForceUpdateHandler();
    auto delegate = std::make_shared<UpgradingAppDelegate>();
    // Setting the application delegate, which is itself an upgrade handler, makes it take the call
    // instead of the registered handler.
    UIApplication::sharedApplication()->setDelegate(delegate);
    Receiver r;
    auto launch = std::make_shared<PXTimestampService>(&r, &Receiver::take);
    server->armFault(MallFault::of(MallFault::Kind::Error99, QStringLiteral("get_timestamp"), 1));
    launch->getTimestampForLauch();
    ASSERT_TRUE(pxRunLoopUntil([&] { return delegate->calls == 1; }));
    EXPECT_EQ(registered.calls, 0);
    // The delegate is cleared so later tests do not find it handling upgrades.
    UIApplication::sharedApplication()->setDelegate(nullptr);
}

TEST_F(ServiceTest, UnreadableBodiesGive8964AndLeaveTheCounter)
{
    struct Case {
        MallFault::Kind kind;
        bool emptyRaw;
    } cases[] = {{MallFault::Kind::NonJson, false}, {MallFault::Kind::EmptyBody, true}, {MallFault::Kind::NumberRoot, false}};
    int n = 0;
    for (const Case &c : cases) {
        // Starting each round at 3 shows unreadable answers neither reset nor raise the shared
        // counter.
        PXMessageCenter::sharedCenter()->setExceptionCount(3);
        server->armFault(MallFault::of(c.kind, QStringLiteral("test_item"), 1));
        service->request(QStringLiteral("test_item"));
        ASSERT_TRUE(waitForModels(receiver, ++n));
        auto m = receiver.last();
        ASSERT_TRUE(m) << "error answers use the service's model class";
        EXPECT_TRUE(m->hasError());
        EXPECT_EQ(m->errorCode(), 8964);
        EXPECT_EQ(m->errorMsg(), QStringLiteral("未知数据格式"));
        EXPECT_EQ(m->rawDataString().isEmpty(), c.emptyRaw);
        // Even an empty body gives an empty, not a null, raw text.
        EXPECT_FALSE(m->rawDataString().isNull());
        EXPECT_EQ(PXMessageCenter::sharedCenter()->exceptionCount(), 3);
    }
}

TEST_F(ServiceTest, AnAmountBeyondCentsMakesTheAnswerUnreadable)
{
    // 92233720368547758.07 is the largest amount whose cents fit in a signed 64-bit integer and is
    // accepted; a larger one inside a list and the negative 92233720368547758.08 in a nested
    // object are refused.
    const struct {
        QByteArray body;
        bool refused;
    } cases[] = {
        {R"({"errorCode":0,"name":"x","products":[{"price":"99999999999999999999999.99"}]})", true},
        {R"({"errorCode":0,"name":"x","price":{"total":"-92233720368547758.08"}})", true},
        {R"({"errorCode":0,"name":"x","price":{"total":"92233720368547758.07"}})", false},
    };
    int n = 0;
    for (const auto &c : cases) {
        server->armFault(MallFault::answer(QStringLiteral("test_item"), c.body, 1));
        service->request(QStringLiteral("test_item"));
        ASSERT_TRUE(waitForModels(receiver, ++n));
        EXPECT_EQ(receiver.last()->hasError(), c.refused) << c.body.constData();
        // A refused answer becomes the same 8964 error as an unreadable body, not a server error.
        EXPECT_EQ(receiver.last()->errorCode(), c.refused ? 8964 : 0) << c.body.constData();
    }
}

TEST_F(ServiceTest, ArrayRootGoesToTheArrayParser)
{
    // The counter starts at 4 to show an array answer leaves it alone.
    PXMessageCenter::sharedCenter()->setExceptionCount(4);
    server->armFault(MallFault::of(MallFault::Kind::ArrayRoot, QStringLiteral("test_item"), 1));
    service->request(QStringLiteral("test_item"));
    ASSERT_TRUE(waitForModels(receiver, 1));
    auto m = receiver.last();
    // The array parser named the model after the element count, and the original array is kept on
    // the model.
    EXPECT_EQ(m->name(), QStringLiteral("3"));
    EXPECT_EQ(m->arrayOriginalData().count(), 3);
    EXPECT_EQ(m->errorCode(), 0);
    EXPECT_EQ(service->parsesOnMain.load(), 0);
    EXPECT_EQ(PXMessageCenter::sharedCenter()->exceptionCount(), 4);
}

TEST_F(ServiceTest, ServerErrorsCarryCodeAndMessage)
{
    // A text errorCode such as "1002" is read as a number; a null or missing errorMsg shows the
    // default message; a numeric errorMsg is shown as its text.
    struct Case {
        QByteArray body;
        qint64 code;
        const char *shown;
    } cases[] = {
        {R"({"errorCode":"1002","errorMsg":"缺少参数"})", 1002, "缺少参数"},
        {R"({"errorCode":7,"errorMsg":null})", 7, "加载失败，请稍后重试"},
        {R"({"errorCode":7})", 7, "加载失败，请稍后重试"},
        {R"({"errorCode":7,"errorMsg":404})", 7, "404"},
    };
    int n = 0;
    for (const Case &c : cases) {
        server->armFault(MallFault::answer(QStringLiteral("test_item"), c.body, 1));
        service->request(QStringLiteral("test_item"));
        ASSERT_TRUE(waitForModels(receiver, ++n));
        auto m = receiver.last();
        EXPECT_TRUE(m->hasError());
        EXPECT_EQ(m->errorCode(), c.code);
        EXPECT_EQ(m->errorMsg(), QString::fromUtf8(c.shown));
        // Error answers still keep the answer object as original data.
        EXPECT_TRUE(m->dictOriginalData().isObject());
    }
    // No "errorCode" at all is a success.
    server->armFault(MallFault::answer(QStringLiteral("test_item"), R"({"name":"x"})", 1));
    service->request(QStringLiteral("test_item"));
    ASSERT_TRUE(waitForModels(receiver, ++n));
    EXPECT_FALSE(receiver.last()->hasError());
    EXPECT_EQ(receiver.last()->name(), QStringLiteral("x"));
}

TEST_F(ServiceTest, TransportFailuresFollowReachability)
{
    // Each case forces a reachability status; nonzero statuses give code -1 with the weak-network
    // message, and status 0 gives -2 with the check-connection message.
    struct Case {
        MallFault fault;
        int reachability;
        qint64 code;
        const char *shown;
    } cases[] = {
        {MallFault::status(500, QStringLiteral("test_item")), 2, -1, "抱歉，您的网络不给力哦，再试试吧~"},
        // Qt retries a GET once on a dropped connection: drop both.
        {MallFault::of(MallFault::Kind::Drop, QStringLiteral("test_item"), 2), 1, -1, "抱歉，您的网络不给力哦，再试试吧~"},
        {MallFault::status(404, QStringLiteral("test_item")), 0, -2, "请检查您的设备是否已经联网"},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Starting at 2 shows transport failures leave the shared counter alone.
        PXMessageCenter::sharedCenter()->setExceptionCount(2);
        PXReachability::shared()->setForcedStatus(c.reachability);
        server->armFault(c.fault);
        service->request(QStringLiteral("test_item"));
        ASSERT_TRUE(waitForModels(receiver, ++n));
        auto m = receiver.last();
        EXPECT_TRUE(m->hasError());
        EXPECT_TRUE(m->hasTransportError());
        EXPECT_EQ(m->errorCode(), c.code);
        EXPECT_EQ(m->errorMsg(), QString::fromUtf8(c.shown));
        EXPECT_EQ(PXMessageCenter::sharedCenter()->exceptionCount(), 2);
    }
}

TEST_F(ServiceTest, CachingServiceFallsBackToItsLastGoodAnswer)
{
    // With caching on, a good answer is kept per request, and a later transport failure for the
    // same request delivers that answer instead.
    service->setNeedCache(true);
    service->request(QStringLiteral("test_item"), QStringLiteral("&p=1"));
    ASSERT_TRUE(waitForModels(receiver, 1));

    // Two 500 answers are armed for the failing request.
    server->armFault(MallFault::status(500, QStringLiteral("test_item"), 2));
    service->request(QStringLiteral("test_item"), QStringLiteral("&p=1"));
    ASSERT_TRUE(waitForModels(receiver, 2));
    auto cached = receiver.last();
    EXPECT_FALSE(cached->hasError());
    EXPECT_EQ(cached->errorCode(), 0);
    EXPECT_EQ(cached->px_id(), QStringLiteral("5"));
    // The cached copy comes back with its numeric values turned into text.
    EXPECT_TRUE(cached->dictOriginalData()["errorCode"].isString()) << "numbers come back as texts";

    // Other parameters have no fallback.
    service->request(QStringLiteral("test_item"), QStringLiteral("&p=2"));
    ASSERT_TRUE(waitForModels(receiver, 3));
    EXPECT_EQ(receiver.last()->errorCode(), -1);
}

TEST_F(ServiceTest, ReleaseWhileParsingDeliversNothing)
{
    // Runs once releasing and once cancelling the service while its parse is parked.
    for (bool release : {true, false}) {
        SCOPED_TRACE(release ? "releaseService" : "cancelService");
        auto held = std::make_shared<ProbeService>(&receiver, &Receiver::take);
        held->holdParse = true;
        held->request(QStringLiteral("test_item"));
        // Only once the worker is inside the parser does the test release or cancel, so the drop
        // happens between parse and delivery.
        ASSERT_TRUE(pxRunLoopUntil([&] { return held->parseStarted.load(); }));
        if (release)
            held->releaseService();
        else
            held->cancelService();
        held->releaseParse = true;
        pxRunLoopFor(300);
        EXPECT_TRUE(receiver.models.isEmpty());
    }
    // A released service stays usable.
    service->releaseService();
    service->setDelegate(&receiver);
    service->request(QStringLiteral("test_item"));
    ASSERT_TRUE(waitForModels(receiver, 1));
}

TEST_F(ServiceTest, CancelTouchesOnlyItsOwnServiceAndDeadDelegatesGetNothing)
{
    Receiver other;
    auto second = std::make_shared<ProbeService>(&other, &Receiver::take);
    // Both answers are delayed 300 ms, so the first request is still outstanding when its service
    // is cancelled.
    server->armFault(MallFault::delay(300, QStringLiteral("test_item"), 2));
    service->request(QStringLiteral("test_item"));
    second->request(QStringLiteral("test_item"));
    service->cancelService();
    ASSERT_TRUE(waitForModels(other, 1));
    pxRunLoopFor(200);
    EXPECT_TRUE(receiver.models.isEmpty());

    auto gone = std::make_unique<Receiver>();
    // The service points at a Receiver that is destroyed before the answer arrives.
    auto orphan = std::make_shared<ProbeService>(gone.get(), &Receiver::take);
    orphan->request(QStringLiteral("test_item"));
    gone.reset();
    // Waiting on parses shows the answer was processed; the pause after it lets the delivery step
    // run with the delegate gone.
    ASSERT_TRUE(pxRunLoopUntil([&] { return orphan->parses.load() == 1; }));
    pxRunLoopFor(100);  // delivery finds no delegate and does nothing
}

TEST_F(ServiceTest, EachRequestIsParsedWithItsOwnKind)
{
    // The kind is taken when each request is sent, so changing it before the second request must
    // not affect the first.
    service->setType(1);
    service->request(QStringLiteral("test_item"), QStringLiteral("&p=1"));
    service->setType(2);
    service->request(QStringLiteral("test_item"), QStringLiteral("&p=2"));
    ASSERT_TRUE(waitForModels(receiver, 2));
    QMap<QString, int> kindByParam;
    for (int i = 0; i < 2; ++i) {
        // The p value after "&p=" in each parsed URL identifies its request, since parse order may
        // differ from send order.
        const QString p = PXOldService::escapeEnvelope(service->seenUrls[i]).section(QStringLiteral("&p="), 1).left(1);
        kindByParam.insert(p, service->kinds[i]);
    }
    EXPECT_EQ(kindByParam.value(QStringLiteral("1")), 1);
    EXPECT_EQ(kindByParam.value(QStringLiteral("2")), 2);
}

TEST_F(ServiceTest, MultipartUploadCarriesFieldsAndFiles)
{
    // This action is registered with false as its second argument and just echoes the note field
    // of the multipart form.
    server->registerAction(QStringLiteral("test_files"), false, [](const MallRequest &r) -> json::value {
        return json::object{{"name", r.param(QStringLiteral("note")).toStdString()}};
    });
    QVariantList files;
    // Each file is a map of data, field name, file name and content type; the server must see them
    // in list order.
    files.append(QVariantMap{{QStringLiteral("fileData"), QByteArray("PNGDATA1")},
                             {QStringLiteral("keyName"), QStringLiteral("pic1")},
                             {QStringLiteral("fileName"), QStringLiteral("a.png")},
                             {QStringLiteral("contentType"), QStringLiteral("image/png")}});
    files.append(QVariantMap{{QStringLiteral("fileData"), QByteArray("LOGDATA2")},
                             {QStringLiteral("keyName"), QStringLiteral("log")},
                             {QStringLiteral("fileName"), QStringLiteral("b.txt")},
                             {QStringLiteral("contentType"), QStringLiteral("text/plain")}});
    // The URL is written by hand rather than through assembledUrl, with a fixed client version,
    // the test udid and union_id.
    service->asynPost(server->apiPrefix() + QStringLiteral("?action=test_files&user_client=ipad&client_version=3.4.5&udid=") +
                          kUdid + QStringLiteral("&union_id=x"),
                      QVariantMap{{QStringLiteral("note"), QStringLiteral("hello")}}, files);
    ASSERT_TRUE(waitForModels(receiver, 1));
    EXPECT_EQ(receiver.last()->name(), QStringLiteral("hello"));
    const auto sent = server->lastRequest(QStringLiteral("test_files"));
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->header("Content-Type").startsWith("multipart/form-data; boundary="));
    const qsizetype first = sent->body.indexOf("PNGDATA1");
    EXPECT_GT(first, 0);
    EXPECT_GT(sent->body.indexOf("LOGDATA2"), first) << "file parts in array order";
    // Each file part names its form field and file name in its disposition header.
    EXPECT_TRUE(sent->body.contains("name=\"pic1\"; filename=\"a.png\""));
}

TEST_F(ServiceTest, LaunchRequestCarriesIdentifiersFromVersionSix)
{
    Receiver r;
    auto launch = std::make_shared<PXTimestampService>(&r, &Receiver::take);
    // The first provider returns an empty text, so idfa is left out; the second supplies idfv.
    PXTimestampService::setIdentifierProviders([] { return QString(); }, [] { return QStringLiteral("VENDOR-1"); });
    launch->getTimestampForLauch();
    ASSERT_TRUE(waitForModels(r, 1));
    auto stamp = std::dynamic_pointer_cast<PXTimestamp>(r.models.last());
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->timestamp(), QString::number(kNow));
    auto sent = server->lastRequest(QStringLiteral("get_timestamp"));
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->hasParam(QStringLiteral("idfa")));
    EXPECT_EQ(sent->param(QStringLiteral("idfv")), QStringLiteral("VENDOR-1"));
    // The launch answer also stores the permanent id for this udid.
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("PermanentID")), MallServer::permanentIdFor(kUdid));

    // A system version of 5.1 drops idfv too; both overrides are then reset with -1 and null
    // providers so later tests use the defaults.
    PXTimestampService::setSystemVersion(5.1);
    launch->getTimestampForLauch();
    ASSERT_TRUE(waitForModels(r, 2));
    sent = server->lastRequest(QStringLiteral("get_timestamp"));
    EXPECT_FALSE(sent->hasParam(QStringLiteral("idfv")));
    PXTimestampService::setSystemVersion(-1);
    PXTimestampService::setIdentifierProviders(nullptr, nullptr);

    // The update-message parse of get_time with the region rows.
    launch->checkUpdate(QStringLiteral("20000101"));
    ASSERT_TRUE(waitForModels(r, 3));
    stamp = std::dynamic_pointer_cast<PXTimestamp>(r.models.last());
    ASSERT_TRUE(stamp);
    EXPECT_FALSE(stamp->hasError());
    EXPECT_TRUE(stamp->hasAddress_result());
}

// The update-message parse: every answer key naming a field sets it as text, null as the
// empty text; a list under any field name becomes the region rows, in order; other keys and
// the stored permanent id are left alone.
TEST_F(ServiceTest, UpdateMessageParseSetsEveryNamedFieldAndReadsRegionListsUnderAnyName)
{
    Receiver r;
    auto stamps = std::make_shared<PXTimestampService>(&r, &Receiver::take);
    // A stored id that must still be there after parsing an answer carrying its own permanent_id.
    defaults()->setObject(QStringLiteral("KEPT-ID"), QStringLiteral("PermanentID"));
    struct Case {
        const char *answer;
        const char *version;
        const char *updateMsg;
        const char *timestamp;
        QStringList rows;   // region names, in order
    };
    const Case cases[] = {
        {R"({"version":"3.5.0","updateMsg":null,"timestamp":1700000000})", "3.5.0", "", "1700000000", {}},
        {R"({"version":3.5,"updateMsg":"修复若干问题","unknown":"x"})", "3.5", "修复若干问题", nullptr, {}},
        {R"({"address_result":[{"px_id":"1","name":"北京"},{"px_id":"2","name":"上海"}]})", nullptr, nullptr,
         nullptr, {QStringLiteral("北京"), QStringLiteral("上海")}},
        {R"({"category_check":[{"px_id":"9","name":"广州"}],"permanent_id":"NEW-ID"})", nullptr, nullptr, nullptr,
         {QStringLiteral("广州")}},
    };
    // Maps a null case field to a null QString, so an absent key can be told apart from a key that
    // was null in the answer.
    auto text = [](const char *s) { return s ? QString::fromUtf8(s) : QString(); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        const auto model = stamps->assembledUpdateMsgModel(PXJson::parse(c.answer));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->version(), text(c.version));
        EXPECT_EQ(model->updateMsg(), text(c.updateMsg));
        // A null updateMsg in the answer gives an empty but non-null text; only a missing key
        // leaves it null.
        EXPECT_EQ(model->updateMsg().isNull(), c.updateMsg == nullptr);
        EXPECT_EQ(model->timestamp(), text(c.timestamp));
        QStringList names;
        for (const auto &row : model->address_result())
            names.append(row->name());
        EXPECT_EQ(names, c.rows);
        // Region rows come from any key holding a list, address_result or category_check alike.
        EXPECT_EQ(model->hasAddress_result(), !c.rows.isEmpty());
    }
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("PermanentID")), QStringLiteral("KEPT-ID"));
}

// checkUpdate without a date asks for the region changes since "20111201" and reads the
// answer with the update-message parse.
TEST_F(ServiceTest, CheckUpdateWithoutADateAsksFromTheFirstRegionTable)
{
    Receiver r;
    auto stamps = std::make_shared<PXTimestampService>(&r, &Receiver::take);
    // An empty date makes the request ask from "20111201".
    stamps->checkUpdate(QString());
    ASSERT_TRUE(waitForModels(r, 1));
    const auto sent = server->lastRequest(QStringLiteral("get_time"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->param(QStringLiteral("address_check")), QStringLiteral("20111201"));
    const auto stamp = std::dynamic_pointer_cast<PXTimestamp>(r.models.last());
    ASSERT_TRUE(stamp);
    EXPECT_FALSE(stamp->hasError());
    EXPECT_TRUE(stamp->hasAddress_result());
    // The answer parsed from that request carries region rows.
    EXPECT_FALSE(stamp->address_result().isEmpty());
}
