// The local mall server, spoken to over real HTTP on 127.0.0.1 with QNetworkAccessManager.
// Signatures are computed here, independently of the server and of the client's code.

#include "MallHttpUtil.h"
#include "MallServer.h"
#include "support/PXTestSupport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace json = boost::json;

namespace {

// The server's fixed clock, set in SetUp, so signed time stamps are checked against this value
// rather than the real time.
constexpr qint64 kNow = 1800000000;
const QString kUdid = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
// Written to the settings file. Requests with user_client "ipad" are signed with kIpadSalt, and
// any other client kind with kOtherSalt.
const QString kIpadSalt = QStringLiteral("ipadSalt");
const QString kOtherSalt = QStringLiteral("otherSlt");

// One fetch's outcome. finished is false when the time-out ended the wait, and status is 0 when no
// HTTP status arrived.
struct Reply {
    bool finished = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    QNetworkReply *raw = nullptr;   // only for header reads before the next fetch
    QList<QNetworkReply::RawHeaderPair> headers;

    // Finds a header by name regardless of case; the first match wins, and an absent header gives
    // an empty array.
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &h : headers)
            if (h.first.toLower() == name.toLower())
                return h.second;
        return {};
    }
    // A body that does not parse becomes JSON null, so callers can test is_object without an error
    // code of their own.
    json::value json() const
    {
        boost::system::error_code ec;
        json::value v = json::parse(json::string_view(body.constData(), size_t(body.size())), ec);
        return ec ? json::value(nullptr) : v;
    }
    // Accepts a number or a numeric string, so "95" gives 95 (the custom fault case relies on
    // this). -12345 marks a body without an errorCode object key, or a code that is neither a
    // string nor an int64.
    qint64 errorCode() const
    {
        const json::value v = json();
        if (!v.is_object() || !v.as_object().contains("errorCode"))
            return -12345;
        const json::value &c = v.as_object().at("errorCode");
        if (c.is_string())
            return QByteArray(c.as_string().c_str()).toLongLong();
        return c.is_int64() ? c.as_int64() : -12345;
    }
};

// The test's own signing digest: the MD5 of the UTF-8 text as upper-case hex. It is kept separate
// from the server's helper so that signatures are checked against independent code.
QString md5Upper(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

class MallServerTest : public ::testing::Test {
protected:
    // The settings file must exist before start(), which fails without it (see
    // MissingSettingsFailsToStart). The clock is fixed before start(), so every request sees kNow.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        settingsPath = dir.filePath(QStringLiteral("settings.json"));
        writeSettings(300);
        server = std::make_unique<MallServer>();
        server->setSettingsFile(settingsPath);
        server->setFixedClock(kNow);
        ASSERT_TRUE(server->start()) << server->errorString().toStdString();
        nam = std::make_unique<QNetworkAccessManager>();
    }
    // Drops the network manager before the server, so the client side goes first.
    void TearDown() override
    {
        nam.reset();
        server.reset();
    }

    // Truncates so that a shorter new content leaves no old bytes behind. `window` is how many
    // seconds on either side of the server clock a time stamp may lie.
    void writeSettings(int window)
    {
        QFile f(settingsPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral(R"({"signature_salt_ipad":"%1","signature_salt_other":"%2","signature_time_window_seconds":%3})")
                    .arg(kIpadSalt, kOtherSalt)
                    .arg(window)
                    .toUtf8());
    }

    // The client's signed query: action, client identity, the action's own parameters, signature.
    static QString signedQuery(const QString &action, const QString &params, qint64 ts,
                               const QString &userClient = QStringLiteral("ipad"))
    {
        // The comparison is case-sensitive, so "iPad" signs with the other salt.
        const QString salt = userClient == QLatin1String("ipad") ? kIpadSalt : kOtherSalt;
        // MD5 of "action,timestamp,salt,udid". For example, list_cms_info at kNow signs
        // "list_cms_info,1800000000,ipadSalt," followed by kUdid.
        const QString code = md5Upper(QStringLiteral("%1,%2,%3,%4").arg(action).arg(ts).arg(salt, kUdid));
        // `params` lands right after client_version, so it must start with '&'. The timestamp is
        // the `ts` given, not kNow, which lets tests sign stamps outside the window.
        return QStringLiteral("action=%1&user_client=%2&client_version=3.4.5%3&udid=%4&time_code=%5&timestamp=%6"
                              "&union_id=P-299880m")
            .arg(action, userClient, params, kUdid, code)
            .arg(ts);
    }
    // apiPrefix already ends in /index.php, so only the query is appended.
    QUrl api(const QString &query) const { return QUrl(server->apiPrefix() + QLatin1Char('?') + query); }

    // GET and HEAD use their own calls; any other method is sent as a custom request carrying
    // `body`. The wait lasts at most timeoutMs.
    Reply fetch(QNetworkRequest request, const QByteArray &method = "GET", const QByteArray &body = {},
                int timeoutMs = 10000)
    {
        Reply out;
        QNetworkReply *reply = nullptr;
        if (method == "GET")
            reply = nam->get(request);
        else if (method == "HEAD")
            reply = nam->head(request);
        else
            reply = nam->sendCustomRequest(request, method, body);
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        timer.start(timeoutMs);
        // Skips the loop when the reply finished before its finished signal could be caught.
        if (!reply->isFinished())
            loop.exec();
        out.finished = reply->isFinished();
        out.error = reply->error();
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Reads the body only while the reply is open, and takes the headers whatever the outcome.
        if (reply->isOpen())
            out.body = reply->readAll();
        out.headers = reply->rawHeaderPairs();
        // An unfinished reply is aborted before deleteLater, so it ends before the next fetch
        // starts.
        if (!out.finished)
            reply->abort();
        reply->deleteLater();
        return out;
    }
    Reply get(const QUrl &url) { return fetch(QNetworkRequest(url)); }

    QTemporaryDir dir;
    QString settingsPath;
    std::unique_ptr<MallServer> server;
    std::unique_ptr<QNetworkAccessManager> nam;
};

// ---------------------------------------------------------------------------------------------

TEST_F(MallServerTest, PrefixAndPortShape)
{
    // The prefix is the base URL plus /index.php on 127.0.0.1. The port avoids the 82 prefix, and
    // the control token is 32 characters.
    const QString prefix = server->apiPrefix();
    EXPECT_TRUE(prefix.startsWith(QStringLiteral("http://127.0.0.1:")));
    EXPECT_TRUE(prefix.endsWith(QStringLiteral("/index.php")));
    EXPECT_FALSE(QString::number(server->port()).startsWith(QStringLiteral("82")));
    EXPECT_EQ(server->baseUrl() + QStringLiteral("/index.php"), prefix);
    EXPECT_EQ(server->controlToken().size(), 32);
}

// Something of the server thread's own that takes a while to go when the thread ends.
struct MallServerTestSlowThreadEnd {
    // Lives in the server thread as a thread_local. Its destructor runs when that thread exits and
    // sleeps 100 ms before setting *ended.
    std::atomic<bool> *ended;
    ~MallServerTestSlowThreadEnd()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(kTeardownMs));
        ended->store(true);
    }
    static constexpr int kTeardownMs = 100;
};

// stop() returns once the server thread has ended, its thread-local teardown included: a test
// program that exits right after must not have that teardown running beside its own exit.
TEST_F(MallServerTest, StopReturnsOnlyOnceTheServerThreadHasEnded)
{
    // The probe is created the first time the action runs on the server thread. If stop() returned
    // before thread-local teardown finished, `ended` would still be false at the check.
    std::atomic<bool> ended{false};
    server->registerAction(QStringLiteral("thread_end_probe"), true, [&ended](const MallRequest &) -> json::value {
        thread_local MallServerTestSlowThreadEnd probe{&ended};
        // The answer only shows that the probe was built with this test's flag.
        return json::object{{"probe", probe.ended == &ended}};
    });
    const Reply r = get(api(signedQuery(QStringLiteral("thread_end_probe"), QString(), kNow)));
    ASSERT_EQ(r.errorCode(), 0);
    server->stop();
    EXPECT_TRUE(ended.load()) << "stop() returned while the server thread was still ending";
}

TEST(MallHttpUtil, PortsStartingWith82AreAvoided)
{
    // A port is avoided when its decimal digits start with "82": 82, 820, 8200 and 8285 are; 8585,
    // 28200, 38282 and the one-digit 8 are not.
    const std::vector<std::pair<quint16, bool>> cases = {
        {82, true}, {820, true}, {8200, true}, {8285, true}, {8585, false}, {28200, false}, {8, false}, {38282, false}};
    for (const auto &[port, avoided] : cases)
        EXPECT_EQ(mallhttp::portAvoided(port), avoided) << port;
}

TEST_F(MallServerTest, SignatureAndTimeWindowTable)
{
    // Each case below differs from the good signed query in one place, and names the errorCode it
    // must give.
    const QString action = QStringLiteral("list_cms_info");
    const QString own = QStringLiteral("&pageid=0&img_size=e");
    const QString good = signedQuery(action, own, kNow);
    struct Case {
        const char *name;
        QString query;
        qint64 code;
    };
    QString lowerCode = good;
    const QString code = md5Upper(QStringLiteral("%1,%2,%3,%4").arg(action).arg(kNow).arg(kIpadSalt, kUdid));
    // Lower-cases only the digest. The server wants the upper-case form, so this case expects 94.
    lowerCode.replace(code, code.toLower());
    QString wrongUdid = good;
    // The udid changes while the signature still covers kUdid.
    wrongUdid.replace(QStringLiteral("udid=") + kUdid, QStringLiteral("udid=FFFF"));
    QString otherAction = good;
    otherAction.replace(QStringLiteral("action=list_cms_info"), QStringLiteral("action=list_cms"));
    QString noTimeCode = good;
    // Removing the time_code and removing the union_id both expect 1002.
    noTimeCode.replace(QStringLiteral("&time_code=") + code, QString());
    QString noUnion = good;
    noUnion.replace(QStringLiteral("&union_id=P-299880m"), QString());

    // Stamps exactly 300 s off either way pass and 301 s off give 95, so the window's edges are
    // inclusive. An unknown action and a query without an action both give 1001.
    const std::vector<Case> cases = {
        {"good signature", good, 0},
        {"other client kind, other salt", signedQuery(action, own, kNow, QStringLiteral("iphone")), 0},
        // "iPad" is not "ipad": the server expects the second salt, the signer used the first.
        {"case differs, ipad salt", [&] {
             QString q = good;
             return q.replace(QStringLiteral("user_client=ipad"), QStringLiteral("user_client=iPad"));
         }(), 94},
        {"case differs, other salt", signedQuery(action, own, kNow, QStringLiteral("iPad")), 0},
        {"lower-case digest", lowerCode, 94},
        {"signature of another device", wrongUdid, 94},
        {"signature of another action", otherAction, 94},
        {"edge of the window, past", signedQuery(action, own, kNow - 300), 0},
        {"edge of the window, future", signedQuery(action, own, kNow + 300), 0},
        {"too old", signedQuery(action, own, kNow - 301), 95},
        {"too far ahead", signedQuery(action, own, kNow + 301), 95},
        {"no time_code", noTimeCode, 1002},
        {"no union_id", noUnion, 1002},
        {"unknown action", signedQuery(QStringLiteral("no_such_action"), own, kNow), 1001},
        {"no action", QStringLiteral("user_client=ipad&client_version=3.4.5&udid=x&union_id=y"), 1001},
    };
    // Every case, errors included, answers HTTP 200 with a JSON content type; the outcome travels
    // in errorCode.
    for (const Case &c : cases) {
        const Reply r = get(api(c.query));
        ASSERT_TRUE(r.finished) << c.name;
        EXPECT_EQ(r.status, 200) << c.name;
        EXPECT_EQ(r.errorCode(), c.code) << c.name << " " << r.body.left(200).toStdString();
        EXPECT_TRUE(r.header("Content-Type").startsWith("application/json")) << c.name;
    }
}

TEST_F(MallServerTest, TimeWindowFollowsSettingsAndClock)
{
    // A stamp 100 s old passes the 300 s window, fails once the window is 60 s, and passes again
    // when the clock moves to kNow − 90, putting the stamp 10 s behind.
    const QString query = signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0"), kNow - 100);
    EXPECT_EQ(get(api(query)).errorCode(), 0);
    writeSettings(60);   // the server notices the changed file
    EXPECT_EQ(get(api(query)).errorCode(), 95);
    server->setFixedClock(kNow - 90);
    EXPECT_EQ(get(api(query)).errorCode(), 0);
}

TEST_F(MallServerTest, AnswerKeepsEnvelopeFirstAndCmsShape)
{
    const Reply r = get(api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0&get_screen=1"), kNow)));
    ASSERT_EQ(r.errorCode(), 0);
    // The serialized body must begin with errorCode, errorMsg and then ret, in that order.
    EXPECT_TRUE(r.body.startsWith(R"({"errorCode":0,"errorMsg":"","ret":[)")) << r.body.left(80).toStdString();
    const json::object page = r.json().as_object();
    EXPECT_TRUE(page.at("templetInfo").is_array());
    EXPECT_TRUE(page.at("screenInfo").is_array());
    const json::array &ret = page.at("ret").as_array();
    ASSERT_GE(ret.size(), 5u);
    EXPECT_EQ(ret[0].at("component_id"), json::value("156"));
    for (const auto &c : ret) {
        const auto &content = c.at("content").as_object();
        EXPECT_TRUE(content.at("conf").is_object());
        EXPECT_TRUE(content.at("value").is_array() || content.at("value").is_object());
    }
    // Picture links point at this server.
    const std::string banner = json::value_to<std::string>(ret[1].at("content").at("value").at(0).at("img_url"));
    EXPECT_EQ(QString::fromStdString(banner), server->baseUrl() + QStringLiteral("/images/banner_1.jpg"));

    // screenInfo only on request; unknown pages and odd ids are errors.
    const Reply plain = get(api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0"), kNow)));
    EXPECT_FALSE(plain.json().as_object().contains("screenInfo"));
    // Neither an unknown page id nor one holding path characters (through the list_cms action)
    // opens a page; both give 2001.
    EXPECT_EQ(get(api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=999999"), kNow))).errorCode(), 2001);
    EXPECT_EQ(get(api(signedQuery(QStringLiteral("list_cms"), QStringLiteral("&pageid=../time"), kNow))).errorCode(), 2001);
}

TEST_F(MallServerTest, UnsignedTimeActions)
{
    // A launch query with no time_code and the extra idfa and idfv fields; get_timestamp answers
    // it.
    const QString launch = QStringLiteral("user_client=ipad&client_version=3.4.5&action=get_timestamp&udid=%1"
                                          "&union_id=P-299880m&idfa=AAAA&idfv=BBBB").arg(kUdid);
    const Reply r = get(api(launch));
    ASSERT_EQ(r.errorCode(), 0) << r.body.toStdString();
    const json::object o = r.json().as_object();
    // The timestamp comes back as a string of the fixed clock.
    EXPECT_EQ(o.at("timestamp"), json::value(std::to_string(kNow)));
    for (const char *key : {"version", "updateMsg", "updateUrl", "category_check", "permanent_id"})
        EXPECT_TRUE(o.contains(key)) << key;
    // Without address_check, the answer holds no address_result.
    EXPECT_FALSE(o.contains("address_result"));
    const std::string pid = json::value_to<std::string>(o.at("permanent_id"));
    EXPECT_GE(pid.size(), 2u);
    // permanent_id must match the server's static permanentIdFor for this udid and differ for
    // another udid.
    EXPECT_EQ(QString::fromStdString(pid), MallServer::permanentIdFor(kUdid));
    EXPECT_NE(MallServer::permanentIdFor(kUdid), MallServer::permanentIdFor(QStringLiteral("other")));

    // The push server's form has no union_id; get_time needs it.
    EXPECT_EQ(get(api(QStringLiteral("action=get_timestamp&user_client=ipad&client_version=3.4.5&udid=%1").arg(kUdid)))
                  .errorCode(), 0);
    EXPECT_EQ(get(api(QStringLiteral("user_client=ipad&client_version=3.4.5&action=get_time&udid=%1").arg(kUdid)))
                  .errorCode(), 1002);

    // A time_code sent with a time action is checked.
    EXPECT_EQ(get(api(signedQuery(QStringLiteral("get_time"), QStringLiteral("&address_check=20111201"), kNow))).errorCode(), 0);
    QString forged = signedQuery(QStringLiteral("get_time"), {}, kNow);
    // Putting a '0' in front of the digest must give 94: a time_code that is present is checked
    // even on a time action.
    forged.replace(QStringLiteral("time_code="), QStringLiteral("time_code=0"));
    EXPECT_EQ(get(api(forged)).errorCode(), 94);

    // Region rows changed after the address_check time (a date or server seconds).
    const QString base = QStringLiteral("user_client=ipad&client_version=3.4.5&action=get_time&udid=%1&union_id=u").arg(kUdid);
    // address_check 20111201, read as a date, gives 17 rows. The first has id 110000 and parent_id
    // 9000 and no "time" key.
    const json::value old = get(api(base + QStringLiteral("&address_check=20111201"))).json();
    ASSERT_TRUE(old.at("address_result").is_array());
    EXPECT_EQ(old.at("address_result").as_array().size(), 17u);
    EXPECT_EQ(old.at("address_result").at(0).at("id"), json::value("110000"));
    EXPECT_FALSE(old.at("address_result").at(0).as_object().contains("time"));
    EXPECT_EQ(old.at("address_result").at(0).at("parent_id"), json::value("9000"));
    // A date past every row gives an empty list. 1680000000, read as server seconds, gives 3 rows,
    // the third marked "del".
    EXPECT_TRUE(get(api(base + QStringLiteral("&address_check=20991231"))).json().at("address_result").as_array().empty());
    const json::value recent = get(api(base + QStringLiteral("&address_check=1680000000"))).json();
    ASSERT_EQ(recent.at("address_result").as_array().size(), 3u);
    EXPECT_EQ(recent.at("address_result").at(2).at("action"), json::value("del"));
}

TEST_F(MallServerTest, PostFormAndRecording)
{
    // The action rides in the URL query, and everything else goes in the form body.
    QNetworkRequest request(QUrl(server->apiPrefix() + QStringLiteral("?action=list_cms_info")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    request.setRawHeader("X-Probe", "yes");
    // The query keeps the action; the form carries the rest, with a '+' for a space.
    QString body = signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0&note=a+b%26c"), kNow);
    // Takes the action out of the body, so only the query carries it, as last->query then shows.
    body.remove(QStringLiteral("action=list_cms_info&"));
    const Reply r = fetch(request, "POST", body.toUtf8());
    EXPECT_EQ(r.errorCode(), 0) << r.body.left(200).toStdString();

    // The recorded request keeps the method, path, raw query, raw body, decoded parameters and
    // headers. The "x-probe" lookup finds X-Probe, so header names match regardless of case.
    const auto last = server->lastRequest(QStringLiteral("list_cms_info"));
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->method, QByteArray("POST"));
    EXPECT_EQ(last->path, QStringLiteral("/index.php"));
    EXPECT_EQ(last->query, QStringLiteral("action=list_cms_info"));
    EXPECT_EQ(last->body, body.toUtf8());
    EXPECT_EQ(last->param(QStringLiteral("note")), QStringLiteral("a b&c"));
    EXPECT_EQ(last->header("x-probe"), QByteArray("yes"));
    // Counts are per action. clearRequests empties both the log and lastRequest.
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), 1);
    server->clearRequests();
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_FALSE(server->lastRequest(QStringLiteral("list_cms_info")).has_value());
}

TEST_F(MallServerTest, MultipartFieldsAreParameters)
{
    // Two parts: a text field, and a file part with raw bytes.
    const QByteArray boundary = "XyZb0undary";
    QByteArray body;
    const QString q = signedQuery(QStringLiteral("upload_thing"), {}, kNow);
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"comment\"\r\n\r\n你好\r\n";
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.log\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\n\x01\x02\r\n";
    body += "--" + boundary + "--\r\n";
    // The action is registered before the fetch, the only order that matters here. The file part's
    // parameter comes back as its filename "a.log", not its bytes.
    server->registerAction(QStringLiteral("upload_thing"), true, [](const MallRequest &r) -> json::value {
        json::object o;
        o["comment"] = r.param(QStringLiteral("comment")).toStdString();
        o["file"] = r.param(QStringLiteral("file")).toStdString();
        return o;
    });
    QNetworkRequest request(api(q));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("multipart/form-data; boundary=") + boundary);
    const Reply r = fetch(request, "POST", body);
    ASSERT_EQ(r.errorCode(), 0) << r.body.toStdString();
    EXPECT_EQ(r.json().at("comment"), json::value("你好"));
    EXPECT_EQ(r.json().at("file"), json::value("a.log"));
}

TEST_F(MallServerTest, RegisteredActionsOneLine)
{
    // The second argument is whether a signature is needed: echo_arr, registered with false,
    // answers an unsigned query below.
    server->registerAction(QStringLiteral("echo_obj"), true, [](const MallRequest &r) -> json::value {
        json::object o;
        // The largest uint64 must come through unrounded.
        o["id"] = std::uint64_t(18446744073709551615ull);   // integers stay exact
        o["pageid"] = r.param(QStringLiteral("pageid")).toStdString();
        return o;
    });
    server->registerAction(QStringLiteral("echo_arr"), false, [](const MallRequest &) -> json::value {
        return json::array{1, 2};
    });
    server->registerAction(QStringLiteral("fails"), true, [](const MallRequest &) -> json::value {
        return MallServer::errorAnswer(7, QStringLiteral("库存不足"));
    });
    // An object answer gets errorCode 0 and an empty errorMsg ahead of its own keys. The array
    // answer below is sent as it is, with no envelope.
    EXPECT_EQ(get(api(signedQuery(QStringLiteral("echo_obj"), QStringLiteral("&pageid=5"), kNow))).body,
              QByteArray(R"({"errorCode":0,"errorMsg":"","id":18446744073709551615,"pageid":"5"})"));
    EXPECT_EQ(get(api(QStringLiteral("action=echo_arr&user_client=ipad&client_version=1&udid=u&union_id=x"))).body,
              QByteArray("[1,2]"));
    const Reply f = get(api(signedQuery(QStringLiteral("fails"), {}, kNow)));
    // The code and message given to errorAnswer reach the reply unchanged.
    EXPECT_EQ(f.errorCode(), 7);
    EXPECT_EQ(f.json().at("errorMsg"), json::value("库存不足"));
    server->unregisterAction(QStringLiteral("fails"));
    // After unregisterAction, the name gives 1001 like any unknown action.
    EXPECT_EQ(get(api(signedQuery(QStringLiteral("fails"), {}, kNow))).errorCode(), 1001);
}

TEST_F(MallServerTest, ActionsDeclaredInTheDataFolder)
{
    const QString data = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/lists")));
    // Writes a file of the data folder and fails the test when it cannot be opened.
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // actions.json maps each action to a file relative to the data folder. "broken" has no
    // "signed" key and names a file that is not there.
    write(data + QStringLiteral("/actions.json"),
          R"({"list_things":{"signed":true,"file":"lists/things.json"},"open_things":{"signed":false,"file":"lists/things.json"},"broken":{"file":"missing.json"}})");
    // {{base}} must be replaced by the server's base URL. 9007199254740993 is 2^53 + 1, which a
    // double cannot hold, so it tests that integers stay exact.
    write(data + QStringLiteral("/lists/things.json"), R"({"things":[{"img":"{{base}}/images/t.jpg"}],"n":9007199254740993})");
    // This server reads the folder built above. The built-in list_cms_info still exists, but with
    // no page 0 in this folder it gives 2001.
    MallServer local(data);
    local.setSettingsFile(settingsPath);
    local.setFixedClock(kNow);
    ASSERT_TRUE(local.start());
    const auto at = [&](const QString &query) { return get(QUrl(local.apiPrefix() + QLatin1Char('?') + query)); };
    EXPECT_EQ(at(signedQuery(QStringLiteral("list_things"), {}, kNow)).body,
              (R"({"errorCode":0,"errorMsg":"","things":[{"img":")" + local.baseUrl().toUtf8()
               + R"(/images/t.jpg"}],"n":9007199254740993})"));
    // Signed unless declared otherwise.
    EXPECT_EQ(at(QStringLiteral("action=list_things&user_client=ipad&client_version=1&udid=u&union_id=x")).errorCode(), 1002);
    EXPECT_EQ(at(QStringLiteral("action=open_things&user_client=ipad&client_version=1&udid=u&union_id=x")).errorCode(), 0);
    EXPECT_EQ(at(signedQuery(QStringLiteral("broken"), {}, kNow)).errorCode(), 1003);
    // The built-in actions are there too, and other data is simply missing.
    EXPECT_EQ(at(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0"), kNow)).errorCode(), 2001);
}

TEST_F(MallServerTest, GzipOnRequest)
{
    const QUrl url = api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0"), kNow));
    // Set by hand, Qt leaves the body as it came: the gzip bytes themselves.
    QNetworkRequest request(url);
    // Content-Encoding gzip and the two gzip magic bytes 0x1f 0x8b must both be there. The body is
    // then inflated here to compare it with the plain answer.
    request.setRawHeader("Accept-Encoding", "gzip");
    const Reply zipped = fetch(request);
    EXPECT_EQ(zipped.header("Content-Encoding"), QByteArray("gzip"));
    ASSERT_GE(zipped.body.size(), 2);
    EXPECT_EQ(quint8(zipped.body[0]), 0x1f);
    EXPECT_EQ(quint8(zipped.body[1]), 0x8b);
    const QByteArray plain = mallhttp::gunzip(zipped.body);
    EXPECT_TRUE(plain.startsWith(R"({"errorCode":0,)"));

    // With identity, the answer carries no Content-Encoding and is exactly the inflated bytes.
    QNetworkRequest identity(url);
    identity.setRawHeader("Accept-Encoding", "identity");
    const Reply unzipped = fetch(identity);
    EXPECT_TRUE(unzipped.header("Content-Encoding").isEmpty());
    EXPECT_EQ(unzipped.body, plain);

    // acceptsGzip honours q-values: "gzip;q=0.5" is accepted, "gzip;q=0" refused, and an empty
    // header refused.
    EXPECT_TRUE(mallhttp::acceptsGzip("deflate, gzip;q=0.5"));
    EXPECT_FALSE(mallhttp::acceptsGzip("gzip;q=0, deflate"));
    EXPECT_FALSE(mallhttp::acceptsGzip(""));
}

TEST_F(MallServerTest, ArmedFaultsTable)
{
    // `body` is checked only when set. `errorCode` empty means the body must not parse into a JSON
    // object.
    struct Case {
        const char *name;
        MallFault fault;
        int status;
        std::optional<QByteArray> body;     // the exact body, when it matters
        std::optional<qint64> errorCode;    // none: the body is no JSON dictionary
    };
    // An ErrorCode fault takes its code and message from fields set after MallFault::of.
    MallFault code = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("list_cms_info"));
    code.errorCode = 12;
    code.errorMsg = QStringLiteral("库存不足");
    const QString a = QStringLiteral("list_cms_info");
    const std::vector<Case> cases = {
        {"94", MallFault::of(MallFault::Kind::Error94, a), 200, {}, 94},
        {"95", MallFault::of(MallFault::Kind::Error95, a), 200, {}, 95},
        {"99", MallFault::of(MallFault::Kind::Error99, a), 200, {}, 99},
        {"code", code, 200, {}, 12},
        {"non-JSON", MallFault::of(MallFault::Kind::NonJson, a), 200, {}, {}},
        {"empty", MallFault::of(MallFault::Kind::EmptyBody, a), 200, QByteArray(), {}},
        {"array", MallFault::of(MallFault::Kind::ArrayRoot, a), 200, {}, {}},
        {"number", MallFault::of(MallFault::Kind::NumberRoot, a), 200, QByteArray("12345"), {}},
        {"500", MallFault::status(500, a), 500, {}, {}},
        {"404", MallFault::status(404, a), 404, {}, {}},
        {"custom", MallFault::answer(a, R"({"errorCode":"95","x":1})", 1), 200, QByteArray(R"({"errorCode":"95","x":1})"), 95},
    };
    const QUrl url = api(signedQuery(a, QStringLiteral("&pageid=0"), kNow));
    const QUrl timeUrl = api(QStringLiteral("action=get_time&user_client=ipad&client_version=1&udid=u&union_id=x"));
    for (const Case &c : cases) {
        // Each fault in this table lasts one request. The get_time call in between shows that a
        // fault bound to list_cms_info neither fires on another action nor is used up by it.
        server->armFault(c.fault);
        // Another action is not touched and does not use the fault up.
        EXPECT_EQ(get(timeUrl).errorCode(), 0) << c.name;
        const Reply r = get(url);
        ASSERT_TRUE(r.finished) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        if (c.body) {
            EXPECT_EQ(r.body, *c.body) << c.name;
        }
        if (c.errorCode) {
            EXPECT_EQ(r.errorCode(), *c.errorCode) << c.name;
        } else {
            EXPECT_FALSE(r.json().is_object()) << c.name;
        }
        // After the one matching request nothing is left armed, and the next answer is normal.
        EXPECT_EQ(server->armedFaultCount(), 0) << c.name;
        EXPECT_EQ(get(url).errorCode(), 0) << c.name << ": normal again after one";
    }
}

// Counts the plain values below the root (its error fields aside) by kind, and the lists and
// objects that hold them.
struct LeafCounts {
    // containers counts the objects and arrays below the root, not the root itself.
    int numbers = 0, texts = 0, nulls = 0, others = 0, containers = 0;
};
// Every JSON number kind counts in numbers. Booleans fall into others.
void countLeaves(const json::value &v, LeafCounts &c)
{
    if (v.is_object()) {
        ++c.containers;
        for (const auto &e : v.as_object())
            countLeaves(e.value(), c);
    } else if (v.is_array()) {
        ++c.containers;
        for (const auto &item : v.as_array())
            countLeaves(item, c);
    } else if (v.is_number()) {
        ++c.numbers;
    } else if (v.is_string()) {
        ++c.texts;
    } else if (v.is_null()) {
        ++c.nulls;
    } else {
        ++c.others;
    }
}
// Expects an object root; the callers check is_object first, since as_object would throw
// otherwise.
LeafCounts leavesBelowRoot(const json::value &root)
{
    LeafCounts c;
    for (const auto &e : root.as_object())
        if (e.key() != "errorCode" && e.key() != "errorMsg")
            countLeaves(e.value(), c);
    return c;
}

TEST_F(MallServerTest, MangledAnswersKeepTheShapeOfTheSoundOne)
{
    // The sound answer must hold at least one number, or NumbersAsText would have nothing to
    // change.
    const QUrl url = api(signedQuery(QStringLiteral("get_product"), QStringLiteral("&pid=1001"), kNow));
    const Reply sound = get(url);
    ASSERT_TRUE(sound.json().is_object());
    const LeafCounts before = leavesBelowRoot(sound.json());
    ASSERT_GT(before.numbers, 0);

    server->armFault(MallFault::of(MallFault::Kind::NumbersAsText, QStringLiteral("get_product")));
    const Reply asText = get(url);
    EXPECT_EQ(asText.errorCode(), 0);
    const LeafCounts text = leavesBelowRoot(asText.json());
    EXPECT_EQ(text.numbers, 0);
    // Every number becomes a string and the containers stay as they were, so texts after = texts
    // before + numbers before.
    EXPECT_EQ(text.texts, before.texts + before.numbers);
    EXPECT_EQ(text.containers, before.containers);

    server->armFault(MallFault::of(MallFault::Kind::NullValues, QStringLiteral("get_product")));
    const Reply nulls = get(url);
    EXPECT_EQ(nulls.errorCode(), 0);
    const LeafCounts empty = leavesBelowRoot(nulls.json());
    // Every leaf, whatever its kind, becomes null inside the same containers.
    EXPECT_EQ(empty.nulls, before.numbers + before.texts + before.nulls + before.others);
    EXPECT_EQ(empty.numbers + empty.texts + empty.others, 0);
    EXPECT_EQ(empty.containers, before.containers);
    // Each fault lasts one answer, so the third request is byte for byte the sound one.
    EXPECT_EQ(get(url).body, sound.body) << "one answer each";
}

TEST_F(MallServerTest, ReshapedAnswersChangeOneKeyOfTheSoundOne)
{
    const QUrl url = api(signedQuery(QStringLiteral("get_product"), QStringLiteral("&pid=1001"), kNow));
    const json::object sound = get(url).json().as_object();
    ASSERT_GT(sound.size(), 2u);
    // Index 2 is the first key of the action's own, since errorCode and errorMsg always lead the
    // envelope (see AnswerKeepsEnvelopeFirstAndCmsShape).
    const std::string key(sound.begin()[2].key());   // the first key after errorCode and errorMsg
    const QString action = QStringLiteral("get_product");
    // Copies the answer without `key`, so the rest can be compared whole.
    const auto without = [&](const json::object &answer) {
        json::object rest = answer;
        rest.erase(key);
        return rest;
    };
    const struct {
        // Raw JSON bytes put in place of the key's value, and the value they must parse to.
        QByteArray value;
        json::value expected;
    } cases[] = {
        {"null", nullptr},
        {"{\"a\":[1]}", json::object{{"a", json::array{1}}}},
        {"[]", json::array()},
        {"\"x\"", "x"},
    };
    for (const auto &c : cases) {
        // Armed for one answer. Only `key` may change; every other key stays equal to the sound
        // answer.
        server->armFault(MallFault::reshaped(action, QString::fromStdString(key), c.value, 1));
        const json::value reshaped = get(url).json();
        ASSERT_TRUE(reshaped.is_object()) << c.value.constData();
        EXPECT_EQ(reshaped.as_object().at(key), c.expected) << c.value.constData();
        EXPECT_EQ(without(reshaped.as_object()), without(sound)) << c.value.constData();
    }
    // An empty value removes the key instead of setting it.
    server->armFault(MallFault::reshaped(action, QString::fromStdString(key), QByteArray(), 1));
    const json::object gone = get(url).json().as_object();
    EXPECT_FALSE(gone.contains(key));
    EXPECT_EQ(gone, without(sound));
    // Once the last one-shot fault is used, the answer equals the sound one again.
    EXPECT_EQ(get(url).json().as_object(), sound) << "one answer each";
}

TEST_F(MallServerTest, FaultRunsCountAndStack)
{
    const QUrl url = api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0"), kNow));
    // Faults are used in the order armed. The 94 fault, armed without an action name, serves three
    // requests before the 95 one is reached.
    server->armFault(MallFault::of(MallFault::Kind::Error94, {}, 3));
    server->armFault(MallFault::of(MallFault::Kind::Error95, QStringLiteral("list_cms_info"), 1));
    EXPECT_EQ(get(url).errorCode(), 94);
    EXPECT_EQ(get(url).errorCode(), 94);
    EXPECT_EQ(get(url).errorCode(), 94);
    EXPECT_EQ(get(url).errorCode(), 95);   // then the next armed fault
    EXPECT_EQ(get(url).errorCode(), 0);

    // A count of −1 keeps the fault on every request until clearFaults.
    server->armFault(MallFault::of(MallFault::Kind::Error99, QStringLiteral("list_cms_info"), -1));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(get(url).errorCode(), 99);
    server->clearFaults();
    EXPECT_EQ(get(url).errorCode(), 0);
}

TEST_F(MallServerTest, SlowAnswerOutlastsShortTimeout)
{
    const QUrl url = api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0"), kNow));
    // Held until released: the short time-out ends the request whatever the machine's load.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("list_cms_info")));
    QNetworkRequest request(url);
    // The 500 ms transfer time-out cancels the client side, which ends finished with
    // OperationCanceledError.
    request.setTransferTimeout(500);
    const Reply late = fetch(request);
    EXPECT_TRUE(late.finished);
    EXPECT_EQ(late.error, QNetworkReply::OperationCanceledError);
    // The request used the hold up; the next one is answered at once (a held one would need the
    // whole fetch budget and fail).
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->armedFaultCount() == 0; }));
    const Reply quick = get(url);
    EXPECT_EQ(quick.error, QNetworkReply::NoError);
    EXPECT_EQ(quick.errorCode(), 0);
}

TEST_F(MallServerTest, HeldAnswersWaitForTheRelease)
{
    // A hold armed for two requests: both are logged and held at once.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("list_cms_info"), 2));
    const QUrl url = api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0"), kNow));
    QNetworkReply *first = nam->get(QNetworkRequest(url));
    QNetworkReply *second = nam->get(QNetworkRequest(url));
    ASSERT_TRUE(pxRunLoopUntil([&] { return server->heldAnswerCount() == 2; }));
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), 2);
    // After a further 100 ms both are still open, so the hold does not end on its own in that
    // time.
    pxRunLoopFor(100);
    EXPECT_FALSE(first->isFinished());
    EXPECT_FALSE(second->isFinished());
    // Releasing answers both without error and leaves no held answer.
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxRunLoopUntil([&] { return first->isFinished() && second->isFinished(); }));
    EXPECT_EQ(server->heldAnswerCount(), 0);
    EXPECT_EQ(first->error(), QNetworkReply::NoError);
    EXPECT_EQ(second->error(), QNetworkReply::NoError);
    delete first;
    delete second;
    // A third request is not held.
    EXPECT_EQ(get(url).errorCode(), 0);
}

TEST_F(MallServerTest, DelayCombinesWithAnotherFault)
{
    // A delay and an error fault on the same action both apply to one request: it gets 95 after
    // the 50 ms wait, and both faults are used up.
    server->armFault(MallFault::delay(50, QStringLiteral("list_cms_info")));
    server->armFault(MallFault::of(MallFault::Kind::Error95, QStringLiteral("list_cms_info")));
    const Reply r = get(api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0"), kNow)));
    EXPECT_EQ(r.errorCode(), 95);
    EXPECT_EQ(server->armedFaultCount(), 0);
}

TEST_F(MallServerTest, OverlappingSlowRequestsAreAllAnswered)
{
    // Slow answers wait on timers, not on the server thread: later requests are still read.
    server->armFault(MallFault::delay(300, QStringLiteral("list_cms_info"), -1));
    const QUrl url = api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0"), kNow));
    std::vector<QNetworkReply *> replies;
    for (int i = 0; i < 12; ++i)
        replies.push_back(nam->get(QNetworkRequest(url)));
    QEventLoop loop;
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    // The loop ends when the twelfth reply finishes; the 15 s timer only bounds the wait.
    int done = 0;
    for (QNetworkReply *reply : replies)
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
            if (++done == int(replies.size()))
                loop.quit();
        });
    loop.exec();
    EXPECT_EQ(done, 12);
    for (QNetworkReply *reply : replies) {
        EXPECT_EQ(reply->error(), QNetworkReply::NoError);
        EXPECT_TRUE(reply->readAll().startsWith(R"({"errorCode":0,)"));
        reply->deleteLater();
    }
    // All twelve were logged, each answered with errorCode 0 despite its 300 ms delay.
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), 12);
}

TEST_F(MallServerTest, DroppedAndTruncatedConnections)
{
    const QUrl url = api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0"), kNow));
    // Qt's HTTP client resends once on its own when a connection closes before any answer, so
    // a drop that must reach the caller is armed for more than one request.
    server->armFault(MallFault::of(MallFault::Kind::Drop, QStringLiteral("list_cms_info"), -1));
    const Reply dropped = get(url);
    EXPECT_TRUE(dropped.finished);
    // The error must reach the caller with no HTTP status. The count is at least one, since Qt may
    // resend.
    EXPECT_NE(dropped.error, QNetworkReply::NoError);
    EXPECT_EQ(dropped.status, 0);
    EXPECT_GE(server->requestCount(QStringLiteral("list_cms_info")), 1);
    server->clearFaults();

    // A cut-off answer is not resent: one request, one failure.
    server->clearRequests();
    server->armFault(MallFault::of(MallFault::Kind::Truncated, QStringLiteral("list_cms_info"), 1));
    const Reply cut = get(url);
    EXPECT_TRUE(cut.finished);
    EXPECT_NE(cut.error, QNetworkReply::NoError);
    EXPECT_EQ(server->requestCount(QStringLiteral("list_cms_info")), 1);
    EXPECT_EQ(get(url).errorCode(), 0);

    // On a picture's path the picture itself is cut: its type and whole length, half its bytes.
    const QByteArray picture(4000, 'p');
    server->setPicture(QStringLiteral("cut.jpg"), picture, "image/jpeg");
    // Armed without an action name and matched by path prefix, so it hits the picture request.
    MallFault cutPicture = MallFault::of(MallFault::Kind::Truncated, {}, 1);
    cutPicture.pathPrefix = QStringLiteral("/images/cut.jpg");
    server->armFault(cutPicture);
    const QUrl pictureUrl(server->baseUrl() + QStringLiteral("/images/cut.jpg"));
    const Reply half = get(pictureUrl);
    EXPECT_NE(half.error, QNetworkReply::NoError);
    EXPECT_EQ(half.header("Content-Type"), QByteArray("image/jpeg"));
    // Content-Length announces all 4000 bytes while only the first 2000 arrive, so the client sees
    // an error. The next fetch gets the whole picture.
    EXPECT_EQ(half.header("Content-Length"), QByteArray::number(picture.size()));
    EXPECT_EQ(half.body, picture.left(picture.size() / 2));
    EXPECT_EQ(get(pictureUrl).body, picture);
}

TEST_F(MallServerTest, ControlPathNeedsTheToken)
{
    const QUrl url = api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0"), kNow));
    // A wrong token, and the right token with an extra character, both answer 404 and arm nothing.
    const Reply wrong = get(QUrl(server->baseUrl() + QStringLiteral("/__control/0000/fault?kind=95")));
    EXPECT_EQ(wrong.status, 404);
    const Reply guessed = get(QUrl(server->baseUrl() + QStringLiteral("/__control/") + server->controlToken()
                                   + QStringLiteral("x/fault?kind=95")));
    EXPECT_EQ(guessed.status, 404);
    EXPECT_EQ(server->armedFaultCount(), 0);
    EXPECT_EQ(get(url).errorCode(), 0);

    const QString control = server->controlUrl();
    // Control requests answer errorCode 0 when accepted and 400 for an unknown kind. The first
    // arms 95 twice for list_cms_info; the second makes every path under /images/ answer 503.
    EXPECT_EQ(get(QUrl(control + QStringLiteral("/fault?kind=95&action=list_cms_info&times=2"))).errorCode(), 0);
    EXPECT_EQ(get(QUrl(control + QStringLiteral("/fault?kind=status&status=503&path=/images/"))).errorCode(), 0);
    EXPECT_EQ(get(QUrl(control + QStringLiteral("/fault?kind=bogus"))).status, 400);
    EXPECT_EQ(get(url).errorCode(), 95);
    EXPECT_EQ(get(url).errorCode(), 95);
    EXPECT_EQ(get(url).errorCode(), 0);
    EXPECT_EQ(get(QUrl(server->baseUrl() + QStringLiteral("/images/banner_1.jpg"))).status, 503);

    // The clock: a time stamp far from the real time passes once the clock is set to it.
    server->setFixedClock(std::nullopt);
    const QUrl fixed = api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0"), 1000000000));
    EXPECT_EQ(get(fixed).errorCode(), 95);
    EXPECT_EQ(get(QUrl(control + QStringLiteral("/clock?fixed=1000000010"))).json().at("now"), json::value(1000000010));
    EXPECT_EQ(get(fixed).errorCode(), 0);

    // The request log: control requests are not part of it.
    const json::value log = get(QUrl(control + QStringLiteral("/requests"))).json();
    const json::array &list = log.at("requests").as_array();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back().at("action"), json::value("list_cms_info"));
    const std::string controlPath = "/__control/" + server->controlToken().toStdString() + "/";
    for (const auto &entry : list)
        EXPECT_NE(json::value_to<std::string>(entry.at("path")).rfind(controlPath, 0), 0u);
    // clear-requests through the control path empties the same log that requests() reads.
    EXPECT_EQ(get(QUrl(control + QStringLiteral("/clear-requests"))).errorCode(), 0);
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(MallServerTest, PicturesAnswerHeadAndRevalidation)
{
    // The picture must be a JPEG (FF D8 start) carrying an ETag and a Last-Modified date ending in
    // GMT.
    const QUrl url(server->baseUrl() + QStringLiteral("/images/p1001.jpg"));
    const Reply full = get(url);
    ASSERT_EQ(full.status, 200);
    EXPECT_EQ(full.header("Content-Type"), QByteArray("image/jpeg"));
    EXPECT_TRUE(full.body.startsWith("\xff\xd8"));   // JPEG
    const QByteArray etag = full.header("ETag");
    const QByteArray modified = full.header("Last-Modified");
    EXPECT_FALSE(etag.isEmpty());
    EXPECT_TRUE(modified.endsWith(" GMT"));

    // HEAD sends the same headers and a Content-Length of the full body, with no body.
    const Reply head = fetch(QNetworkRequest(url), "HEAD");
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.isEmpty());
    EXPECT_EQ(head.header("Content-Length").toLongLong(), full.body.size());
    EXPECT_EQ(head.header("ETag"), etag);
    EXPECT_EQ(head.header("Last-Modified"), modified);

    // The same ETag gives 304 on HEAD, and the same date gives 304 on GET. A different ETag gets
    // the full 200 answer.
    QNetworkRequest byTag(url);
    byTag.setRawHeader("If-None-Match", etag);
    EXPECT_EQ(fetch(byTag, "HEAD").status, 304);
    QNetworkRequest byDate(url);
    byDate.setRawHeader("If-Modified-Since", modified);
    EXPECT_EQ(fetch(byDate).status, 304);
    QNetworkRequest stale(url);
    stale.setRawHeader("If-None-Match", "\"other\"");
    EXPECT_EQ(fetch(stale).status, 200);

    // Same name, same picture (drawn deterministically); PNG on request; unknown names 404.
    EXPECT_EQ(get(url).body, full.body);
    const Reply png = get(QUrl(server->baseUrl() + QStringLiteral("/images/p1001.png")));
    EXPECT_TRUE(png.body.startsWith("\x89PNG"));
    EXPECT_EQ(get(QUrl(server->baseUrl() + QStringLiteral("/images/nothing.jpg"))).status, 404);
    // A name holding an encoded slash is not found.
    EXPECT_EQ(get(QUrl(server->baseUrl() + QStringLiteral("/images/..%2Fimages.json"))).status, 404);

    // setPicture serves exactly the given bytes under the name.
    server->setPicture(QStringLiteral("mine.png"), QByteArray("\x89PNGfake"), "image/png");
    EXPECT_EQ(get(QUrl(server->baseUrl() + QStringLiteral("/images/mine.png"))).body, QByteArray("\x89PNGfake"));
}

TEST_F(MallServerTest, WebPages)
{
    // The help page's links must be built on this server's base URL.
    const Reply help = get(QUrl(server->baseUrl() + QStringLiteral("/h5/help.html?&user_client=ipad")));
    EXPECT_EQ(help.status, 200);
    EXPECT_TRUE(help.header("Content-Type").startsWith("text/html"));
    EXPECT_TRUE(QString::fromUtf8(help.body).contains(QStringLiteral("帮助中心")));
    EXPECT_TRUE(help.body.contains(server->baseUrl().toUtf8() + "/h5/product.html"));

    const Reply product = get(QUrl(server->baseUrl() + QStringLiteral("/h5/product.html?product_id=1003")));
    EXPECT_EQ(product.status, 200);
    EXPECT_TRUE(QString::fromUtf8(product.body).contains(QStringLiteral("无线降噪耳机")));
    // An unknown product id, an encoded path, and a path the server does not know all answer 404.
    EXPECT_EQ(get(QUrl(server->baseUrl() + QStringLiteral("/h5/product.html?product_id=1"))).status, 404);
    EXPECT_EQ(get(QUrl(server->baseUrl() + QStringLiteral("/h5/..%2Fproducts.json"))).status, 404);
    EXPECT_EQ(get(QUrl(server->baseUrl() + QStringLiteral("/nothing"))).status, 404);
}

// The links of a CMS answer: every "link_url", "floor_link_url" and "link_urls" entry, less the
// "no link" marks.
void mallTestCollectLinks(const json::value &v, QStringList &out)
{
    // Arrays and non-link keys are searched all the way down. A link key's value may be one value
    // or an array; only non-empty strings other than "-1" are kept, each once, in first-seen
    // order.
    if (const json::array *a = v.if_array()) {
        for (const json::value &e : *a)
            mallTestCollectLinks(e, out);
        return;
    }
    const json::object *o = v.if_object();
    if (!o)
        return;
    for (const auto &kv : *o) {
        const std::string_view key = kv.key();
        const bool linkKey = key == "link_url" || key == "floor_link_url" || key == "link_urls";
        if (!linkKey) {
            mallTestCollectLinks(kv.value(), out);
            continue;
        }
        // Wraps a single value so one loop serves both forms.
        const json::array single{kv.value()};
        for (const json::value &l : kv.value().is_array() ? kv.value().as_array() : single) {
            const QString link = l.is_string() ? QString::fromStdString(std::string(l.as_string())) : QString();
            if (!link.isEmpty() && link != QLatin1String("-1") && !out.contains(link))
                out.append(link);
        }
    }
}

// Every link of the sample home page opens something with content: a product, a category or
// keyword list with products, a CMS page with filled components, or a served web page. Links
// to the app's own forms and personal screens, and "sign://", which the app takes and opens
// nothing for, carry no data of the page and are named here.
TEST_F(MallServerTest, EveryLinkOfTheSampleHomePageLeadsToContent)
{
    const Reply home = get(api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0"), kNow)));
    ASSERT_EQ(home.errorCode(), 0);
    QStringList links;
    mallTestCollectLinks(home.json().as_object().at("ret"), links);
    ASSERT_GT(links.size(), 40);
    const QStringList ownScreens = {QStringLiteral("index://"), QStringLiteral("sign://"), QStringLiteral("reg://"),
                                    QStringLiteral("wishlist://"), QStringLiteral("coupon://")};
    const auto value = [](const QString &link, const QString &key) {
        const QString props = link.section(QStringLiteral("://"), 1);
        for (const QString &pair : props.split(QLatin1Char('&')))
            if (pair.startsWith(key + QLatin1Char('=')))
                return pair.mid(key.size() + 1);
        return QString();
    };
    // The length of the answer's "products" array, or 0 when there is none.
    const auto products = [](const Reply &r) {
        const json::value v = r.json();
        const json::value *list = v.is_object() ? v.as_object().if_contains("products") : nullptr;
        return list && list->is_array() ? list->as_array().size() : 0;
    };
    // The first matching rule decides: the app's own screens are skipped; products must open;
    // searches, categories and CMS pages must have content; http links must serve a body; any
    // other link fails the test.
    for (const QString &link : links) {
        SCOPED_TRACE(link.toStdString());
        if (ownScreens.contains(link))
            continue;
        if (link.startsWith(QLatin1String("product://"))) {
            const Reply r = get(api(signedQuery(QStringLiteral("get_product"), QStringLiteral("&pid=") + value(link, QStringLiteral("pid")), kNow)));
            EXPECT_EQ(r.errorCode(), 0);
        } else if (link.startsWith(QLatin1String("search://"))) {
            // The key is percent-encoded again before it goes into the query.
            const QString key = QString::fromLatin1(QUrl::toPercentEncoding(value(link, QStringLiteral("key"))));
            EXPECT_GT(products(get(api(signedQuery(QStringLiteral("all_search"), QStringLiteral("&keyword=") + key, kNow)))), 0u);
        } else if (!value(link, QStringLiteral("cate_id")).isEmpty()) {
            EXPECT_GT(products(get(api(signedQuery(QStringLiteral("list_category"), QStringLiteral("&cid=") + value(link, QStringLiteral("cate_id")), kNow)))), 0u);
        } else if (!value(link, QStringLiteral("page_id")).isEmpty()) {
            const Reply page = get(api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=") + value(link, QStringLiteral("page_id")), kNow)));
            ASSERT_EQ(page.errorCode(), 0);
            // A component with something to show: links, products or a text.
            const json::value answer = page.json();
            const json::array &ret = answer.at("ret").as_array();
            EXPECT_TRUE(std::any_of(ret.begin(), ret.end(), [](const json::value &c) {
                const json::value &v = c.at("content").at("value");
                return v.is_array() ? !v.as_array().empty() : v.is_object() && !v.as_object().empty();
            })) << "a page without content";
        } else if (link.startsWith(QLatin1String("http"))) {
            const Reply r = get(QUrl(link));
            EXPECT_EQ(r.status, 200);
            EXPECT_FALSE(r.body.isEmpty());
        } else {
            ADD_FAILURE() << "a link of a kind this test does not follow";
        }
    }
}

// The sample products of the home page and the product-page samples (variants, promotions,
// shops) belong to a category and answer a search by their name.
TEST_F(MallServerTest, SampleProductsBelongToCategoriesAndAnswerSearches)
{
    QStringList ids;
    // The home page's sample products 1001 to 1010 and the product-page samples 2001 to 2014.
    for (int id = 1001; id <= 1010; ++id)
        ids.append(QString::number(id));
    for (int id = 2001; id <= 2014; ++id)
        ids.append(QString::number(id));
    // Whether any entry of "products" has this product_id, which must be a string for
    // value_to<std::string>.
    const auto listed = [](const Reply &r, const QString &id) {
        const json::value v = r.json();
        const json::value *list = v.is_object() ? v.as_object().if_contains("products") : nullptr;
        if (!list || !list->is_array())
            return false;
        return std::any_of(list->as_array().begin(), list->as_array().end(), [&](const json::value &p) {
            return p.is_object() && p.as_object().if_contains("product_id") &&
                   QString::fromStdString(json::value_to<std::string>(p.at("product_id"))) == id;
        });
    };
    for (const QString &id : ids) {
        SCOPED_TRACE(id.toStdString());
        const Reply page = get(api(signedQuery(QStringLiteral("get_product"), QStringLiteral("&pid=") + id, kNow)));
        ASSERT_EQ(page.errorCode(), 0);
        const json::value answer = page.json();
        const json::object &info = answer.at("product_info_new").as_object();
        const QString name = QString::fromStdString(json::value_to<std::string>(info.at("product_name")));
        // The product's own name is the search keyword, percent-encoded for the query.
        const QString keyword = QString::fromLatin1(QUrl::toPercentEncoding(name));
        const Reply found = get(api(signedQuery(QStringLiteral("all_search"), QStringLiteral("&pagesize=100&keyword=") + keyword, kNow)));
        ASSERT_TRUE(listed(found, id)) << name.toStdString();
        std::string category;
        const json::value foundAnswer = found.json();
        // The category comes from the search hit itself. That category's list, filtered by the
        // same keyword, must list the product too.
        for (const json::value &p : foundAnswer.at("products").as_array())
            if (json::value_to<std::string>(p.at("product_id")) == id.toStdString())
                category = json::value_to<std::string>(p.at("category_id"));
        const Reply shelf = get(api(signedQuery(QStringLiteral("list_category"),
                                                QStringLiteral("&pagesize=100&cid=%1&keyword=%2").arg(QString::fromStdString(category), keyword), kNow)));
        EXPECT_TRUE(listed(shelf, id)) << "category " << category;
    }
}

TEST_F(MallServerTest, StopAndStartAgain)
{
    // After stop, apiPrefix is empty, and start brings the server back answering as before.
    const QString first = server->apiPrefix();
    server->stop();
    EXPECT_FALSE(server->isRunning());
    EXPECT_TRUE(server->apiPrefix().isEmpty());
    ASSERT_TRUE(server->start());
    EXPECT_EQ(get(api(signedQuery(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=0"), kNow))).errorCode(), 0);
    (void)first;
}

TEST(MallServerStart, MissingSettingsFailsToStart)
{
    // A settings path that does not exist makes start fail with an error text.
    MallServer server;
    server.setSettingsFile(QStringLiteral("/nonexistent/settings.json"));
    EXPECT_FALSE(server.start());
    EXPECT_FALSE(server.errorString().isEmpty());
}

// Flash-sale pages come page by page with deadlines on the server's clock; the clearance
// channel pages its brands and products and needs its first parameter.
TEST_F(MallServerTest, FlashSalePagesAndClearanceChannel)
{
    const auto answer = [&](const QString &action, const QString &params) {
        return get(api(signedQuery(action, params, kNow))).json();
    };
    // Page 3 of 30 holds 10 entries with page_count "3". The first deadline is kNow + 3725, so it
    // follows the server's clock.
    const json::value kill = answer(QStringLiteral("list_cms_info"), QStringLiteral("&pageid=4801&page_no=3&page_size=30"));
    const json::object &running = kill.at("ret").at(0).as_object();
    EXPECT_EQ(running.at("page_count"), "3");
    ASSERT_EQ(running.at("content").at("value").as_array().size(), 10u);
    EXPECT_EQ(running.at("content").at("value").at(0).at("advance_date"), json::value(std::to_string(kNow + 3725)));
    // page_no without a pageid gives the clearance channel: component "197" with 10 entries.
    const json::value channel = answer(QStringLiteral("list_cms_info"), QStringLiteral("&page_no=1"));
    EXPECT_EQ(channel.at("ret").at(0).at("component_id"), "197");
    EXPECT_EQ(channel.at("ret").at(0).at("content").at("value").as_array().size(), 10u);

    // Page 2 of 15 holds 3 brands and page_count is "2". Category 15 has no brands.
    const json::value brands = answer(QStringLiteral("get_outlets_brands"), QStringLiteral("&category_id=11&page=2&page_size=15"));
    EXPECT_EQ(brands.at("brands").as_array().size(), 3u);
    EXPECT_EQ(brands.at("pageinfo").at("page_count"), "2");
    EXPECT_TRUE(answer(QStringLiteral("get_outlets_brands"), QStringLiteral("&category_id=15")).at("brands").as_array().empty());
    const json::value products = answer(QStringLiteral("get_outlets_products"),
                                        QStringLiteral("&shop_id=7&active_id=51100&brand_id=1100&page=3&page_size=40"));
    EXPECT_EQ(products.at("title"), "丝语 品牌特卖");
    EXPECT_EQ(products.at("products").as_array().size(), 10u);
    EXPECT_EQ(products.at("pageinfo").at("pagecount"), "3");
    // Page 3 of 40 starts at product 81, so index 3 is (3 − 1) × 40 + 3 + 1 = 84.
    EXPECT_EQ(products.at("products").at(3).at("stock"), "0");  // the 84th of the sale
    // Without shop_id and active_id, or with an empty category_id, the answer is 1002.
    for (const auto &[action, params] : {std::pair{"get_outlets_products", "&brand_id=1100"},
                                         std::pair{"get_outlets_brands", "&category_id="}})
        EXPECT_EQ(answer(QString::fromLatin1(action), QString::fromLatin1(params)).at("errorCode"), 1002) << action;
}

// ---------------------------------------------------------------------------------------------
// The outside shops: show types and their fault, a home answer without shop_info, the grid's
// title keys, the page that fails once, and the web shop page.
TEST_F(MallServerTest, ShopSamplesAndWebShopPage)
{
    const auto answer = [&](const QString &action, const QString &params) {
        return get(api(signedQuery(action, params, kNow))).json();
    };
    // Shop 9002 has show type 0, and 9006 is refused with 3002. shop_main for 9005 has no
    // shop_info, while 9001 has an average point of "4.8".
    EXPECT_EQ(answer(QStringLiteral("get_mixshop_show_type"), QStringLiteral("&shop_id=9002&type=2")).at("show_type"), 0);
    const json::value refused = answer(QStringLiteral("get_mixshop_show_type"), QStringLiteral("&shop_id=9006&type=2"));
    EXPECT_EQ(refused.at("errorCode"), 3002);
    EXPECT_FALSE(answer(QStringLiteral("shop_main"), QStringLiteral("&shop_id=9005")).as_object().contains("shop_info"));
    EXPECT_EQ(answer(QStringLiteral("shop_main"), QStringLiteral("&shop_id=9001")).at("shop_info").at("averagePoint"), "4.8");

    const json::value grid = answer(QStringLiteral("shop_search"), QStringLiteral("&shop_id=9002&category_id=5101-hot&page_no=1&page_size=10"));
    EXPECT_EQ(grid.at("shop_name"), "极客数码专营店");
    EXPECT_EQ(grid.at("category_path"), json::parse(R"([{"categoryName":"耳机"},{"categoryName":"热卖"}])"));
    EXPECT_EQ(grid.at("current_category").at("Category"), "5101");

    const QString second = QStringLiteral("&shop_id=9003&category_id=9903&page_no=2&page_size=10&sort_type=sale");
    // The same request is sent twice: the first gets 3003, the second a full page of 10, so this
    // page fails once.
    EXPECT_EQ(answer(QStringLiteral("shop_search"), second).at("errorCode"), 3003);
    EXPECT_EQ(answer(QStringLiteral("shop_search"), second).at("products").as_array().size(), 10u);

    const Reply page = get(QUrl(server->baseUrl() + QStringLiteral("/h5/shop.php?shop_id=9002")));
    EXPECT_EQ(page.status, 200);
    const QString html = QString::fromUtf8(page.body);
    // Each of these link forms must appear in the page, with '&' escaped as &amp;.
    for (const char *link : {"back://", "shop_category_list://", "https://m.vantrel.com/product://pid=", "shop_category://id=9002&amp;cid=",
                             "shop_activity://id=9002&amp;page_id=77", "login://", "pxcart://pid="})
        EXPECT_TRUE(html.contains(QLatin1String(link))) << link;
    // The page names this server through localhost and its port. An unknown shop answers 404.
    EXPECT_TRUE(html.contains(QStringLiteral("http://localhost:%1/h5/shop.php?shop_id=9002").arg(server->port())));
    EXPECT_EQ(get(QUrl(server->baseUrl() + QStringLiteral("/h5/shop.php?shop_id=1"))).status, 404);
}

} // namespace
