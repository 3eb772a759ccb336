/*
 * Tests the engine's response cache and its HTTP and gateway layer against a local MallServer.
 * PXCache writes one JSON object per key into a single folder and reads it back with scalars
 * turned into strings. PXHTTPClient::decodeContent inflates gzip and deflate bodies under a size
 * limit, and its request builders add fixed headers. GatewayTest starts a MallServer on a fixed
 * clock, points API_PREFIX at it, registers an echo action and forces reachability. The gateway
 * tests cover matching answers to responders, error and failed answers, dropping repeats within a
 * second, releasing responders, and resending on time-stamp errors.
 */
#include "EngineTestSupport.h"

#include "MallServer.h"
#include "PXEngine/Extension/Cache/PXCache.h"
#include "PXEngine/OldService/PXMLService/PXMLService.h"
#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "platform/foundation/PXReachability.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <atomic>
#include <optional>

namespace json = boost::json;

TEST_F(EngineTest, CacheRoundTripKeepsStructureAndTurnsScalarsIntoTexts)
{
    // The stored answer mixes a number, a boolean, null, a nested object and a string with quotes,
    // backslashes and non-ASCII text.
    const PXJson answer = PXJson::parse(std::string_view(
        R"({"errorCode":0,"list":[{"id":1,"price":9.5,"ok":true}],"name":"中 \"q\" \\ x","none":null,"d":{"k":"v"}})"));
    PXCache::storeServiceData(answer, QStringLiteral("list_category&parent=0"));
    const PXJson back = PXCache::getStoreDataWithKey(QStringLiteral("list_category&parent=0"));
    ASSERT_TRUE(back.isObject());
    // Numbers come back as text ("0", "9.5"), true as "1" and null as an empty string, while
    // nesting and string content are kept.
    EXPECT_EQ(back["errorCode"].toString(), QStringLiteral("0"));
    EXPECT_EQ(back["list"][0]["price"].toString(), QStringLiteral("9.5"));
    EXPECT_EQ(back["list"][0]["ok"].toString(), QStringLiteral("1"));
    EXPECT_EQ(back["name"].toString(), QStringLiteral("中 \"q\" \\ x"));
    EXPECT_EQ(back["none"].toString(), QString(QLatin1String("")));
    EXPECT_EQ(back["d"]["k"].toString(), QStringLiteral("v"));
    // A key that was never stored reads as absent.
    EXPECT_TRUE(PXCache::getStoreDataWithKey(QStringLiteral("list_category&parent=1")).isAbsent());
}

TEST_F(EngineTest, CacheFileNamesNeverLeaveTheCacheFolder)
{
    // canonicalPath resolves links so the folder comparisons below match.
    const QString folder = QDir(PXCache::getStoreDataPath()).canonicalPath();
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/Pelora/dataCache")));
    // A key with "..", one with an absolute path, and an empty key all map to a file directly
    // inside the folder, and each still round-trips.
    for (const QString &key : {QStringLiteral("a&path=../../x"), QStringLiteral("a&p=/etc/passwd"), QStringLiteral("")}) {
        const QString file = PXCache::filePathForKey(key);
        EXPECT_EQ(QFileInfo(file).absolutePath(), folder) << key.toStdString();
        PXCache::storeServiceData(PXJson::parse(std::string_view(R"({"v":"1"})")), key);
        EXPECT_EQ(PXCache::getStoreDataWithKey(key)["v"].toString(), QStringLiteral("1"));
    }
    // A file that does not parse, or whose root is no dictionary, reads as nothing.
    QFile bad(PXCache::filePathForKey(QStringLiteral("bad")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("( \"a\", \"b\" )");
    bad.close();
    EXPECT_TRUE(PXCache::getStoreDataWithKey(QStringLiteral("bad")).isAbsent());
    // Storing an array root writes no file at all.
    PXCache::storeServiceData(PXJson::parse(std::string_view("[1]")), QStringLiteral("arr"));
    EXPECT_FALSE(QFile::exists(PXCache::filePathForKey(QStringLiteral("arr"))));
}

TEST(HttpClientContent, GzipAndDeflateAreInflatedCorruptBodiesFail)
{
    const QByteArray text = QByteArray("{\"a\":\"") + QByteArray(5000, 'x') + "\"}";
    // windowBits follows zlib: 15 + 16 makes gzip, 15 makes zlib-wrapped deflate and −15 makes raw
    // deflate. The buffer is deflateBound plus 32 so one Z_FINISH call completes.
    auto compress = [&](int windowBits) {
        z_stream zs{};
        deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
        QByteArray out(int(deflateBound(&zs, uLong(text.size()))) + 32, '\0');
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.constData()));
        zs.avail_in = uInt(text.size());
        zs.next_out = reinterpret_cast<Bytef *>(out.data());
        zs.avail_out = uInt(out.size());
        deflate(&zs, Z_FINISH);
        out.resize(qsizetype(zs.total_out));
        deflateEnd(&zs);
        return out;
    };
    QByteArray out;
    ASSERT_TRUE(PXHTTPClient::decodeContent("gzip", compress(15 + 16), &out));
    EXPECT_EQ(out, text);
    // "deflate" accepts both the zlib-wrapped and the raw form.
    ASSERT_TRUE(PXHTTPClient::decodeContent("deflate", compress(15), &out));
    EXPECT_EQ(out, text);
    ASSERT_TRUE(PXHTTPClient::decodeContent("deflate", compress(-15), &out));
    EXPECT_EQ(out, text);
    // An empty encoding passes the body through unchanged.
    ASSERT_TRUE(PXHTTPClient::decodeContent("", text, &out));
    EXPECT_EQ(out, text);
    // A truncated stream (first 40 bytes) and plain text both fail.
    EXPECT_FALSE(PXHTTPClient::decodeContent("gzip", compress(15 + 16).left(40), &out));
    EXPECT_FALSE(PXHTTPClient::decodeContent("gzip", QByteArray("not gzip at all"), &out));

    // An answer may not inflate beyond the limit, however small it travels.
    EXPECT_TRUE(PXHTTPClient::decodeContent("gzip", compress(15 + 16), &out, text.size()));
    out.clear();
    EXPECT_FALSE(PXHTTPClient::decodeContent("gzip", compress(15 + 16), &out, text.size() - 1));
    EXPECT_TRUE(out.isEmpty());
}

TEST(HttpClientContent, CompressionBombFails)
{
    // 40 MiB of zeros travel in about 40 KB.
    const QByteArray zeros(40 * 1024 * 1024, '\0');
    // Compression level 1. Inflating fails with the default limit, so that limit lies below 40
    // MiB, and out stays empty.
    uLongf size = compressBound(uLong(zeros.size()));
    QByteArray packed(qsizetype(size), '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef *>(packed.data()), &size,
                        reinterpret_cast<const Bytef *>(zeros.constData()), uLong(zeros.size()), 1),
              Z_OK);
    packed.resize(qsizetype(size));
    QByteArray out;
    EXPECT_FALSE(PXHTTPClient::decodeContent("deflate", packed, &out));
    EXPECT_TRUE(out.isEmpty());
}

TEST(HttpClientRequests, FixedHeadersPerKind)
{
    PXHTTPClient *client = PXHTTPClient::sharedClient();
    // GET uses a form content type, no Content-Length and a 45-second timeout.
    const PXHTTPRequest get = client->getRequestWithPath(QStringLiteral("http://h/x"));
    EXPECT_EQ(get.method, QByteArray("GET"));
    EXPECT_EQ(get.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_TRUE(get.header("Content-Length").isEmpty());
    EXPECT_EQ(get.timeoutMs, 45000);
    const PXHTTPRequest post = client->postRequestWithPath(QStringLiteral("http://h/x"), QByteArray("a=1&b=2"));
    // For a plain POST, Content-Length is the body's byte count: "a=1&b=2" is 7.
    EXPECT_EQ(post.header("Content-Length"), QByteArray("7"));
    EXPECT_EQ(post.body, QByteArray("a=1&b=2"));
    const PXHTTPRequest multi = client->postRequestWithPath(QStringLiteral("http://h/x"), QVariantMap{}, QStringLiteral("f.jpg"),
                                                            QByteArray("JPEG"), QStringLiteral("head"), QStringLiteral("image/jpeg"));
    // Multipart requests carry a multipart content type and no Content-Length here.
    EXPECT_TRUE(multi.header("Content-Type").startsWith("multipart/form-data"));
    EXPECT_TRUE(multi.header("Content-Length").isEmpty());
    // All three kinds share the same User-Agent, Accept-Language and Accept-Encoding.
    for (const PXHTTPRequest *r : {&get, &post, &multi}) {
        EXPECT_EQ(r->header("User-Agent"), QByteArray("Pelora-iOS"));
        EXPECT_EQ(r->header("Accept-Language"), QByteArray("zh-cn"));
        EXPECT_EQ(r->header("Accept-Encoding"), QByteArray("gzip"));
    }
}

class GatewayTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        server = std::make_unique<MallServer>();
        // The server's clock is fixed at kNow so signed time stamps line up with the engine's
        // fixed clock.
        server->setFixedClock(kNow);
        ASSERT_TRUE(server->start());
        // API_PREFIX in the defaults makes the engine send its requests to this server.
        defaults()->setObject(server->apiPrefix(), QStringLiteral("API_PREFIX"));
        // test_echo answers with its "v" parameter under "v", so each reply shows which request it
        // belongs to.
        server->registerAction(QStringLiteral("test_echo"), true, [](const MallRequest &r) -> json::value {
            return json::object{{"v", r.param(QStringLiteral("v")).toStdString()}};
        });
        // Forces PXReachability's status for the test. TearDown clears it before the server stops.
        PXReachability::shared()->setForcedStatus(2);
    }
    void TearDown() override
    {
        PXReachability::shared()->clearForcedStatus();
        server.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<MallServer> server;
};

TEST_F(GatewayTest, ResponderGetsItsOwnAnswerEvenOutOfOrder)
{
    // Only the first test_echo answer is delayed by 300 ms, so A's answer comes after B's.
    server->armFault(MallFault::delay(300, QStringLiteral("test_echo"), 1));
    QStringList got;
    PXMLService::addRequestWithAction(QStringLiteral("test_echo"), QVariantMap{{QStringLiteral("v"), QStringLiteral("slow")}},
                                       [&](const PXJson &d) { got << QStringLiteral("A:") + d["v"].toString(); });
    PXMLService::addRequestWithAction(QStringLiteral("test_echo"), QVariantMap{{QStringLiteral("v"), QStringLiteral("a&b=c")}},
                                      [&](const PXJson &d) { got << QStringLiteral("B:") + d["v"].toString(); });
    ASSERT_TRUE(pxRunLoopUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (QStringList{QStringLiteral("B:a&b=c"), QStringLiteral("A:slow")}))
        << "values travel whole: the builder encodes each one";
}

TEST_F(GatewayTest, ErrorsAndFailuresAndDuplicates)
{
    PXJson errorAnswer;
    bool errorCalled = false;
    // With an error-code answer, the responder is still called with the answer, which contains
    // errorCode.
    server->armFault(MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("test_echo"), 1));
    PXMLService::addRequestWithAction(QStringLiteral("test_echo"), QVariantMap{{QStringLiteral("v"), QStringLiteral("e")}},
                                      [&](const PXJson &d) { errorAnswer = d; errorCalled = true; });
    ASSERT_TRUE(pxRunLoopUntil([&] { return errorCalled; }));
    EXPECT_TRUE(errorAnswer.contains(std::string_view("errorCode")));

    bool failed = false;
    // The "unset" starting value shows that a 503 really overwrote it with an absent answer.
    PXJson failure = PXJson::fromString(QStringLiteral("unset"));
    server->armFault(MallFault::status(503, QStringLiteral("test_echo"), 1));
    PXMLService::addRequestWithAction(QStringLiteral("test_echo"), QVariantMap{{QStringLiteral("v"), QStringLiteral("f")}},
                                      [&](const PXJson &d) { failure = d; failed = true; });
    ASSERT_TRUE(pxRunLoopUntil([&] { return failed; }));
    EXPECT_TRUE(failure.isAbsent());

    // The same action and parameters within one second: only the first responder.
    int first = 0, second = 0;
    // Identical parameters in the same second mean that only one request reaches the server and
    // the second responder is never called.
    const QVariantMap same{{QStringLiteral("v"), QStringLiteral("same")}};
    const int before = server->requestCount(QStringLiteral("test_echo"));
    PXMLService::addRequestWithAction(QStringLiteral("test_echo"), same, [&](const PXJson &) { ++first; });
    PXMLService::addRequestWithAction(QStringLiteral("test_echo"), same, [&](const PXJson &) { ++second; });
    ASSERT_TRUE(pxRunLoopUntil([&] { return first == 1; }));
    pxRunLoopFor(100);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(server->requestCount(QStringLiteral("test_echo")), before + 1);

    // PXDownloader::share and PXMLService::share return the same object.
    EXPECT_EQ(PXDownloader::share(), PXMLService::share());
}

// Registrations are kept only as long as they can match: a responder (and what it captured, say
// a closed screen's state) goes once it has run, the URL stays through its second (a repeat is
// dropped), and the next registration in a later second lets the answered ones go, not the ones
// whose answer is still coming.
TEST_F(GatewayTest, AnsweredRegistrationsLetTheirRespondersGoAndEndWithTheirSecond)
{
    // urlOf builds the same URL the engine registers for a value, so hasRequestWithUrl can be
    // asked about it.
    const auto urlOf = [](const QString &v) {
        return PXMLService::share()->assembledUrl(QStringLiteral("test_echo"),
                                                  PXMLService::translateDictParams({{QStringLiteral("v"), v}}));
    };
    const auto send = [](const QString &v, PXMLResponder responder) {
        PXMLService::addRequestWithAction(QStringLiteral("test_echo"), QVariantMap{{QStringLiteral("v"), v}},
                                          std::move(responder));
    };
    // Only the first request, "slow", is delayed by 600 ms, so it is still in flight below.
    server->armFault(MallFault::delay(600, QStringLiteral("test_echo"), 1));
    bool slowAnswered = false;
    send(QStringLiteral("slow"), [&](const PXJson &) { slowAnswered = true; });
    // The responder holds the only remaining owner of screenState once the test's own copy is
    // reset. Its expiry shows the responder was released after running.
    auto screenState = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = screenState;
    int answers = 0;
    send(QStringLiteral("quick"), [&answers, screenState](const PXJson &) { ++answers; });
    screenState.reset();
    ASSERT_TRUE(pxRunLoopUntil([&] { return answers == 1; }));
    EXPECT_TRUE(watched.expired()) << "the responder is let go once it has run";

    const QString quickUrl = urlOf(QStringLiteral("quick"));
    const QString slowUrl = urlOf(QStringLiteral("slow"));
    const int sent = server->requestCount(QStringLiteral("test_echo"));
    int repeats = 0;
    // A repeat of "quick" in the same second sends nothing and calls nothing, and its URL stays
    // registered.
    send(QStringLiteral("quick"), [&](const PXJson &) { ++repeats; });
    pxRunLoopFor(100);
    EXPECT_EQ(repeats, 0);
    EXPECT_EQ(server->requestCount(QStringLiteral("test_echo")), sent) << "a repeat within the second is dropped";
    EXPECT_TRUE(PXMLService::share()->hasRequestWithUrl(quickUrl));

    // Moving the clock 250 ms into the next second makes the new registration remove the answered
    // "quick" URL while the pending "slow" one stays.
    PXClock::setFixed((kNow + 1) * 1000 + 250);
    send(QStringLiteral("later"), [&](const PXJson &) { ++answers; });
    EXPECT_FALSE(PXMLService::share()->hasRequestWithUrl(quickUrl)) << "an answered URL of a past second goes";
    EXPECT_TRUE(PXMLService::share()->hasRequestWithUrl(slowUrl)) << "a URL whose answer is coming stays";
    ASSERT_TRUE(pxRunLoopUntil([&] { return slowAnswered && answers == 2; }));
}

// A request the mall answers with a time-stamp error is sent again, signed anew, and its
// responder gets the answer to the new request, once: within the same second (the same URL)
// and in a later one (the answer comes under another URL). 95 synchronises the time first. Past the engine's cap
// the responder gets the error itself; a request that cannot be sent again (no action in its
// URL) gets an absent answer. Either way the responder, and what it captured, goes once called.
TEST_F(GatewayTest, TimeStampErrorsAreSentAgainAndAnsweredToTheirResponder)
{
    // When armed, the first test_late request moves the clock 2 s ahead and answers error 94, so
    // the resend falls in a later second under a different URL.
    std::atomic<bool> laterSecond{false};
    server->registerAction(QStringLiteral("test_late"), true, [&](const MallRequest &r) -> json::value {
        // The first answer takes two seconds to come: the request goes again in a later second.
        if (laterSecond.exchange(false)) {
            PXClock::advance(2000);
            return MallServer::errorAnswer(94, QStringLiteral("非法操作"));
        }
        return json::object{{"v", r.param(QStringLiteral("v")).toStdString()}};
    });
    const struct {
        const char *name;
        const char *action;
        std::optional<MallFault::Kind> fault;
        int times;           // of the fault
        int sent;            // requests of the action the mall sees
        int timeRequests;    // "get_time" requests meanwhile
        qint64 errorCode;    // of the answer the responder gets; -1: the sound answer
    } cases[] = {
        {"94, same second", "test_echo", MallFault::Kind::Error94, 1, 2, 0, -1},
        {"95, same second", "test_echo", MallFault::Kind::Error95, 1, 2, 1, -1},
        {"94, later second", "test_late", std::nullopt, 0, 2, 0, -1},
        {"94 without end", "test_echo", MallFault::Kind::Error94, -1, kPXTimeStampErrorResendCap + 1, 0, 94},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearFaults();
        server->clearRequests();
        // The exception count starts at 0 in each case so cases do not affect each other.
        PXMessageCenter::sharedCenter()->setExceptionCount(0);
        const QString action = QString::fromLatin1(c.action);
        const QVariantMap params{{QStringLiteral("v"), QString::fromLatin1(c.name)}};
        // The URL is built here and sent with addRequest, so the engine must take the action and
        // signature out of the URL itself.
        const QString url = PXMLService::share()->assembledUrl(action, PXMLService::translateDictParams(params));
        if (c.fault)
            server->armFault(MallFault::of(*c.fault, action, c.times));
        else
            laterSecond = true;
        auto screenState = std::make_shared<int>(0);
        const std::weak_ptr<int> watched = screenState;
        QList<PXJson> answers;
        PXMLService::addRequest(url, [&answers, screenState](const PXJson &d) { answers << d; });
        screenState.reset();
        ASSERT_TRUE(pxRunLoopUntil([&] { return !answers.isEmpty(); }));
        pxRunLoopFor(100);
        ASSERT_EQ(answers.size(), 1);
        EXPECT_TRUE(watched.expired()) << "the responder is let go once it has run";
        EXPECT_EQ(server->requestCount(action), c.sent);
        EXPECT_EQ(server->requestCount(QStringLiteral("get_time")), c.timeRequests);
        if (c.errorCode < 0) {
            EXPECT_EQ(answers.first()["v"].toString(), QString::fromLatin1(c.name));
            EXPECT_EQ(answers.first()["errorCode"].integerValue(), 0);
        } else {
            EXPECT_EQ(answers.first()["errorCode"].integerValue(), c.errorCode);
        }
        // Puts the fixed clock back inside second kNow, undoing test_late's 2-second advance
        // before the next case.
        PXClock::setFixed(kNow * 1000 + 250);
    }
    server->clearFaults();
    server->clearRequests();
    PXMessageCenter::sharedCenter()->setExceptionCount(0);

    // A URL without an action or without a signature: the engine cannot sign it anew.
    for (const QString &query : {QStringLiteral("?user_client=ipad&v=none"), QStringLiteral("?action=test_echo&v=unsigned")}) {
        SCOPED_TRACE(query.toStdString());
        server->armFault(MallFault::of(MallFault::Kind::Error94, {}, 1));
        const QString unsignable = server->apiPrefix() + query;
        bool ended = false;
        PXJson endedWith = PXJson::fromString(QStringLiteral("unset"));
        PXMLService::addRequest(unsignable, [&](const PXJson &d) { endedWith = d; ended = true; });
        ASSERT_TRUE(pxRunLoopUntil([&] { return ended; }));
        // The responder gets an absent answer, and the URL stays registered.
        EXPECT_TRUE(endedWith.isAbsent());
        EXPECT_TRUE(PXMLService::share()->hasRequestWithUrl(unsignable));
    }
    // Only the unsigned query carries test_echo, and it is sent once, not again.
    EXPECT_EQ(server->requestCount(QStringLiteral("test_echo")), 1);
}

// A request whose answer is held at the server keeps its responder until the answer comes.
TEST_F(GatewayTest, ARequestInFlightKeepsItsResponder)
{
    // kHeld keeps the answer at the server until releaseHeldAnswers.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("test_echo"), 1));
    auto heldState = std::make_shared<int>(0);
    const std::weak_ptr<int> heldWatched = heldState;
    bool heldAnswered = false;
    PXMLService::addRequestWithAction(QStringLiteral("test_echo"), QVariantMap{{QStringLiteral("v"), QStringLiteral("held")}},
                                      [&heldAnswered, heldState](const PXJson &) { heldAnswered = true; });
    heldState.reset();
    // Waits until the server has actually received the held request before checking the responder.
    ASSERT_TRUE(pxRunLoopUntil([&] {
        const std::optional<MallRequest> last = server->lastRequest(QStringLiteral("test_echo"));
        return last && last->param(QStringLiteral("v")) == QLatin1String("held");
    }));
    pxRunLoopFor(100);
    EXPECT_FALSE(heldWatched.expired()) << "a request in flight keeps its responder";
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxRunLoopUntil([&] { return heldAnswered; }));
    // Once the held answer arrives and the responder has run, it is released.
    EXPECT_TRUE(heldWatched.expired());
}
