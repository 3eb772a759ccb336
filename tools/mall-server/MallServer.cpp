/*
 * Serves the local mall over HTTP on a thread of its own and lets tests steer and inspect it.
 * start() reads the settings file, launches the server thread and blocks until that thread reports
 * a port; stop() quits its event loop and joins it. Every request is recorded, then passes through
 * armed faults: those may delay it, replace its answer, mangle it, cut it short or drop it.
 * Otherwise "/index.php" requests go to the handler registered for their action, after a parameter
 * and signature check, and other paths go to the handler with the longest matching prefix.
 * Actions, paths, faults, recorded requests, the settings cache and the clock are shared with test
 * threads under m_mutex.
 */
#include "MallServer.h"

#include "MallCatalog.h"
#include "MallHttpCore.h"
#include "MallHttpUtil.h"
#include "MallJsonText.h"
#include "MallReadableAnswer.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

#ifndef PX_MALL_SERVER_DATA_DIR
#define PX_MALL_SERVER_DATA_DIR "data"
#endif
#ifndef PX_SOURCE_RESOURCES_DIR
#define PX_SOURCE_RESOURCES_DIR "resources"
#endif

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// The one path whose requests are dispatched by their action name; a fault armed without a path
// prefix matches only this path.
const QString kApiPath = QStringLiteral("/index.php");
// Control commands live under this root, followed by the per-run token and a slash.
const QString kControlRoot = QStringLiteral("/__control/");
// Cap on recorded requests; once it is reached, handle() drops the oldest before appending.
constexpr qsizetype kMaxRecorded = 20000;

// Accepts an optional leading minus followed by one or more ASCII digits: "-12" and "007" pass,
// while "", "-", "+5" and " 5" fail. Range is not checked here; callers that convert either check
// toLongLong's ok flag or accept what toInt returns.
bool isDecimal(const QString &s)
{
    if (s.isEmpty())
        return false;
    int i = (s[0] == QLatin1Char('-')) ? 1 : 0;
    if (i == s.size())
        return false;
    for (; i < s.size(); ++i) {
        // QChar::isDigit also accepts digits of other scripts, so the code-point test keeps only
        // ASCII '0' to '9'.
        if (!s[i].isDigit() || s[i].unicode() > 127)
            return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// MallRequest / MallFault

QByteArray MallRequest::header(const QByteArray &name) const
{
    // Names are compared case-insensitively and the first matching header wins; an absent header
    // gives an empty array.
    const QByteArray lower = name.toLower();
    for (const auto &h : headers) {
        if (h.first.toLower() == lower)
            return h.second;
    }
    return {};
}

// A delay fault only adds a wait; takeFault looks for it separately, so it can combine with one
// other fault or with the normal answer.
MallFault MallFault::delay(int ms, const QString &action, int times)
{
    MallFault f;
    f.kind = Kind::Delay;
    f.delayMs = ms;
    f.action = action;
    f.times = times;
    return f;
}

// Shared builder. For times, a positive count runs down one per matching request, zero is never
// armed, and a negative count is never decremented, so the fault stays until clearFaults().
MallFault MallFault::of(Kind kind, const QString &action, int times)
{
    MallFault f;
    f.kind = kind;
    f.action = action;
    f.times = times;
    return f;
}

MallFault MallFault::error(const QString &action, int code, const QString &message, int times)
{
    MallFault f = of(Kind::ErrorCode, action, times);
    f.errorCode = code;
    f.errorMsg = message;
    return f;
}

MallFault MallFault::status(int httpStatus, const QString &action, int times)
{
    MallFault f = of(Kind::HttpStatus, action, times);
    f.httpStatus = httpStatus;
    return f;
}

// The given bytes become the whole body of the answer, which faultResponse returns unchanged.
MallFault MallFault::answer(const QString &action, const QByteArray &jsonBody, int times)
{
    MallFault f = of(Kind::Custom, action, times);
    f.custom.body = jsonBody;
    return f;
}

// With an empty value, reshapedAnswer removes the key; otherwise the value is parsed as JSON and
// put under the key.
MallFault MallFault::reshaped(const QString &action, const QString &key, const QByteArray &value, int times)
{
    MallFault f = of(Kind::ReshapedKey, action, times);
    f.key = key;
    f.custom.body = value;
    return f;
}

// ---------------------------------------------------------------------------------------------
// MallServer

MallServer::MallServer(const QString &dataDir, QObject *parent)
    : QObject(parent)
    , m_dataDir(dataDir.isEmpty() ? QStringLiteral(PX_MALL_SERVER_DATA_DIR) : dataDir)
    , m_catalog(std::make_unique<MallCatalog>(m_dataDir))
{
    // A fresh token per run: only whoever started the server can reach the control path.
    const quint64 a = QRandomGenerator::system()->generate64();
    // Two 64-bit values in hex, each zero-padded to 16 digits, give a token of exactly 32 hex
    // characters; for example, a = 0xabc contributes "0000000000000abc".
    const quint64 b = QRandomGenerator::system()->generate64();
    m_token = QString::number(a, 16).rightJustified(16, QLatin1Char('0'))
              + QString::number(b, 16).rightJustified(16, QLatin1Char('0'));
    registerBuiltins();
}

MallServer::~MallServer()
{
    // Joins the server thread, so no part of it still uses this object once it has been destroyed.
    stop();
}

// What the server thread reports once it listens, or could not.
struct MallServer::Listening {
    // Zero means listening failed, and error then says why.
    quint16 port = 0;
    QString error;
};

bool MallServer::start(const QHostAddress &address, quint16 port)
{
    // A second start() first shuts down the running server, so only one server thread exists at a
    // time.
    stop();
    {
        // Missing or unreadable settings (such as absent salts) fail start() before any thread is
        // created.
        const Settings s = currentSettings();
        if (!s.ok) {
            QMutexLocker lock(&m_mutex);
            m_error = s.error;
            return false;
        }
    }
    std::promise<Listening> listening;
    std::future<Listening> reported = listening.get_future();
    // The thread receives the address of a local promise. This is valid only because start() waits
    // on the future below, and the thread never touches the promise after setting it.
    m_thread = std::thread(&MallServer::runServerThread, this, address, port, &listening);
    const Listening result = reported.get();
    // A failed listen still leaves a joinable thread, which stop() joins; an empty error is
    // reported as "cannot listen".
    if (result.port == 0) {
        stop();
        QMutexLocker lock(&m_mutex);
        m_error = result.error.isEmpty() ? QStringLiteral("cannot listen") : result.error;
        return false;
    }
    QString host = address.toString();
    if (address == QHostAddress::Any || address == QHostAddress::AnyIPv4 || address == QHostAddress::LocalHost)
        host = QStringLiteral("127.0.0.1");
    else if (address.protocol() == QAbstractSocket::IPv6Protocol)
        host = QLatin1Char('[') + host + QLatin1Char(']');
    {
        QMutexLocker lock(&m_mutex);
        m_port = result.port;
        m_host = host;
        m_error.clear();
    }
    // The catalog learns the base URL only once the real port is known, which matters when port 0
    // asked the system to pick one.
    m_catalog->setBaseUrl(baseUrl());
    return true;
}

// The server thread's whole life: listen, report, serve until stop() quits the loop, shut the
// HTTP side down. It is a joinable thread rather than a QThread because QThread::wait() returns
// before the thread has ended: Qt, glib and the C library still tear down its thread-local data
// afterwards. A test program that stops its server and exits right away then ran that teardown
// beside its own exit, and under load it now and then aborted on a corrupted heap.
void MallServer::runServerThread(const QHostAddress &address, quint16 port, std::promise<Listening> *listening)
{
    QThread::currentThread()->setObjectName(QStringLiteral("mall-server"));
    QEventLoop loop;   // also gives this thread its event dispatcher
    // The core is created on the server thread, so its Qt objects belong to this thread and their
    // events run in the loop below.
    auto core = std::make_unique<MallHttpCore>(this);
    Listening result;
    result.port = core->listen(address, port, &result.error);
    // On failure the core is destroyed before the report, so nothing is left running when start()
    // resumes.
    if (result.port == 0) {
        core.reset();
        listening->set_value(result);
        return;
    }
    // Both pointers are set before the promise is fulfilled, so stop() can reach the loop as soon
    // as start() has returned.
    m_core = core.get();
    m_loop = &loop;
    listening->set_value(result);   // `listening` is gone once start() has its answer
    loop.exec();
    // Shutdown runs on the server thread after the loop ends, so the core is torn down where it
    // lived.
    core->shutdown();
}

void MallServer::stop()
{
    if (m_thread.joinable()) {
        // The quit is queued to the core, so it runs inside the server thread's loop. Without a
        // core, the thread failed to listen and returns by itself.
        if (m_core)
            QMetaObject::invokeMethod(m_core, [loop = m_loop] { loop->quit(); }, Qt::QueuedConnection);
        m_thread.join();   // the thread has ended entirely: nothing of it runs any more
    }
    // The pointers are cleared only after the join, while no server thread can still be using
    // them.
    m_core = nullptr;
    m_loop = nullptr;
    QMutexLocker lock(&m_mutex);
    // A zero port makes isRunning() false and baseUrl(), apiPrefix() and controlUrl() empty.
    m_port = 0;
}

bool MallServer::isRunning() const
{
    QMutexLocker lock(&m_mutex);
    return m_port != 0;
}

QString MallServer::errorString() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

quint16 MallServer::port() const
{
    QMutexLocker lock(&m_mutex);
    return m_port;
}

QString MallServer::baseUrl() const
{
    QMutexLocker lock(&m_mutex);
    if (m_port == 0)
        return {};
    return QStringLiteral("http://%1:%2").arg(m_host).arg(m_port);
}

QString MallServer::apiPrefix() const
{
    const QString base = baseUrl();
    return base.isEmpty() ? QString() : base + kApiPath;
}

QString MallServer::controlToken() const
{
    return m_token;   // fixed at construction
}

QString MallServer::controlUrl() const
{
    const QString base = baseUrl();
    // For example base + "/__control/" + the 32-character token; empty while the server is not
    // running.
    return base.isEmpty() ? QString() : base + kControlRoot + m_token;
}

void MallServer::setLogRequests(bool on)
{
    // A relaxed atomic, because handle() reads it on the server thread for every request.
    m_logRequests.storeRelaxed(on ? 1 : 0);
}

void MallServer::setSettingsFile(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    // The override takes effect at the next currentSettings() call, which happens on start() and
    // on each signature check.
    m_settingsOverride = path;
}

// Looks for the file in this order: the override, MALL_SETTINGS_FILE,
// MALL_RESOURCES_DIR/settings.json, then the built-in resources path. The parsed result is cached
// by path, modification time and size, so it is reread only when one of these changes.
MallServer::Settings MallServer::currentSettings()
{
    QString path;
    {
        QMutexLocker lock(&m_mutex);
        path = m_settingsOverride;
    }
    if (path.isEmpty())
        path = qEnvironmentVariable("MALL_SETTINGS_FILE");
    if (path.isEmpty() && !qEnvironmentVariable("MALL_RESOURCES_DIR").isEmpty())
        path = qEnvironmentVariable("MALL_RESOURCES_DIR") + QStringLiteral("/settings.json");
    if (path.isEmpty())
        path = QStringLiteral(PX_SOURCE_RESOURCES_DIR "/settings.json");

    const QFileInfo info(path);
    // Modification time and size: a rewrite within the same millisecond rarely keeps the size.
    const qint64 mtime = info.exists() ? info.lastModified().toMSecsSinceEpoch() : -2;
    const qint64 size = info.exists() ? info.size() : -1;
    QMutexLocker lock(&m_mutex);
    if (m_settings.path == path && m_settings.mtime == mtime && m_settings.size == size)
        return m_settings;

    Settings s;
    s.path = path;
    s.mtime = mtime;
    s.size = size;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        s.error = QStringLiteral("cannot read settings file %1").arg(path);
    } else {
        const QByteArray bytes = f.readAll();
        boost::system::error_code ec;
        const json::value v = json::parse(json::string_view(bytes.constData(), size_t(bytes.size())), ec);
        if (ec || !v.is_object()) {
            s.error = QStringLiteral("settings file %1 is not a JSON object").arg(path);
        } else {
            const auto &o = v.as_object();
            s.saltIpad = qstr(o.if_contains("signature_salt_ipad"));
            s.saltOther = qstr(o.if_contains("signature_salt_other"));
            // The window changes only for a positive integer; a string such as "300", zero or a
            // negative number keeps the default.
            if (const auto *w = o.if_contains("signature_time_window_seconds"); w && w->is_int64() && w->as_int64() > 0)
                s.window = w->as_int64();
            // Both salts are required, because checkSignature picks one of them for every signed
            // request.
            s.ok = !s.saltIpad.isEmpty() && !s.saltOther.isEmpty();
            if (!s.ok)
                s.error = QStringLiteral("settings file %1 has no signature salts").arg(path);
        }
    }
    // Errors are cached as well, so a broken file is not reparsed until it changes.
    m_settings = s;
    return s;
}

void MallServer::registerAction(const QString &name, bool signedAction, ActionHandler handler)
{
    QMutexLocker lock(&m_mutex);
    // Registering an existing name replaces its earlier handler.
    m_actions.insert(name, ActionEntry{signedAction, std::move(handler)});
}

void MallServer::registerFileAction(const QString &name, bool signedAction, const QString &dataFile)
{
    // The data file is requested through the catalog on every call; when the catalog returns
    // nothing, the answer is error 1003.
    registerAction(name, signedAction, [this, dataFile](const MallRequest &) -> json::value {
        if (auto v = m_catalog->load(dataFile))
            return *v;
        return errorAnswer(1003, QStringLiteral("服务器数据错误"));
    });
}

void MallServer::unregisterAction(const QString &name)
{
    QMutexLocker lock(&m_mutex);
    m_actions.remove(name);
}

bool MallServer::hasAction(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    return m_actions.contains(name);
}

void MallServer::registerPath(const QString &prefix, PathHandler handler)
{
    QMutexLocker lock(&m_mutex);
    // Prefixes may overlap; pathAnswer picks the longest one that matches.
    m_paths.insert(prefix, std::move(handler));
}

void MallServer::registerControlCommand(const QString &name, PathHandler handler)
{
    QMutexLocker lock(&m_mutex);
    m_controlCommands.insert(name, std::move(handler));
}

QList<MallRequest> MallServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    // Returns a copy taken under the lock, so the caller can iterate while the server keeps
    // recording.
    return m_requests;
}

void MallServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

std::optional<MallRequest> MallServer::lastRequest(const QString &action) const
{
    QMutexLocker lock(&m_mutex);
    // Walks from newest to oldest, so the latest request for the action is returned.
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        if (it->action == action)
            return *it;
    }
    return std::nullopt;
}

int MallServer::requestCount(const QString &action) const
{
    QMutexLocker lock(&m_mutex);
    // An empty action counts every recorded request.
    if (action.isEmpty())
        return int(m_requests.size());
    return int(std::count_if(m_requests.cbegin(), m_requests.cend(),
                             [&](const MallRequest &r) { return r.action == action; }));
}

void MallServer::armFault(const MallFault &fault)
{
    QMutexLocker lock(&m_mutex);
    // A fault with times 0 would never fire, so it is not stored.
    if (fault.times != 0)
        m_faults.append(fault);
}

void MallServer::clearFaults()
{
    QMutexLocker lock(&m_mutex);
    m_faults.clear();
}

void MallServer::releaseHeldAnswers()
{
    if (!m_core)
        return;
    // On the server thread (for example, from inside a handler) the core is called directly; from
    // any other thread the call is queued, so the core is only ever touched on its own thread.
    if (std::this_thread::get_id() == m_thread.get_id())
        m_core->releaseHeld();
    else
        QMetaObject::invokeMethod(m_core, [core = m_core] { core->releaseHeld(); }, Qt::QueuedConnection);
}

int MallServer::heldAnswerCount() const
{
    return m_core ? m_core->heldCount() : 0;
}

int MallServer::armedFaultCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_faults.size());
}

void MallServer::setFixedClock(std::optional<qint64> secondsSince1970)
{
    QMutexLocker lock(&m_mutex);
    // The fixed time is used by the signature's timestamp window and by the "clock" control
    // command.
    m_fixedClock = secondsSince1970;
}

qint64 MallServer::now() const
{
    QMutexLocker lock(&m_mutex);
    return m_fixedClock ? *m_fixedClock : QDateTime::currentSecsSinceEpoch();
}

QString MallServer::permanentIdFor(const QString &udid)
{
    // "P" followed by the first 15 characters of an uppercase MD5 hex digest, so 16 characters in
    // all; the same udid always gives the same id.
    return QStringLiteral("P") + mallhttp::md5Upper(QStringLiteral("permanent:") + udid).left(15);
}

json::value MallServer::dataFile(const QString &relativePath) const
{
    if (auto v = m_catalog->load(relativePath))
        return *v;
    // JSON null stands for a file the catalog could not load.
    return nullptr;
}

QString MallServer::dataDir() const
{
    return m_catalog->dataDir();
}

json::object MallServer::errorAnswer(int code, const QString &message)
{
    json::object o;
    o["errorCode"] = code;
    o["errorMsg"] = jstr(message);
    return o;
}

// The envelope keys come first, with errorCode 0 and errorMsg "" when missing, so
// {"list":[],"errorCode":5} is sent as {"errorCode":5,"errorMsg":"","list":[]}. Values that are
// not objects are serialized unchanged.
MallHttpResponse MallServer::jsonResponse(const json::value &value)
{
    MallHttpResponse r;
    json::value out = value;
    if (value.is_object()) {
        // The envelope keys lead, then the action's own keys in their order.
        const auto &in = value.as_object();
        json::object o;
        o["errorCode"] = in.contains("errorCode") ? in.at("errorCode") : json::value(0);
        o["errorMsg"] = in.contains("errorMsg") ? in.at("errorMsg") : json::value("");
        for (const auto &kv : in) {
            if (kv.key() != "errorCode" && kv.key() != "errorMsg")
                o[kv.key()] = kv.value();
        }
        out = std::move(o);
    }
    const std::string s = json::serialize(out);
    r.body = QByteArray(s.data(), qsizetype(s.size()));
    return r;
}

MallHttpResponse MallServer::faultResponse(const MallFault &fault)
{
    using K = MallFault::Kind;
    MallHttpResponse r;
    switch (fault.kind) {
    case K::Error94: return jsonResponse(errorAnswer(94, QStringLiteral("非法操作")));
    case K::Error95: return jsonResponse(errorAnswer(95, QStringLiteral("时间戳错误")));
    case K::Error99: return jsonResponse(errorAnswer(99, QStringLiteral("您的版本过低，请升级到最新版本")));
    case K::ErrorCode: return jsonResponse(errorAnswer(fault.errorCode, fault.errorMsg));
    case K::NonJson:
        r.contentType = "text/html; charset=utf-8";
        r.body = "<html><body>502 upstream error</body></html>";
        return r;
    // The body is empty and the default status is kept.
    case K::EmptyBody: return r;
    // An array root whose first element looks like a success envelope, so a client that reads it
    // as an object is caught.
    case K::ArrayRoot: r.body = "[{\"errorCode\":0},1,\"two\"]"; return r;
    case K::NumberRoot: r.body = "12345"; return r;
    case K::HttpStatus:
        r.status = fault.httpStatus;
        r.contentType = "text/plain; charset=utf-8";
        r.body = QByteArray::number(fault.httpStatus) + ' ' + mallhttp::reasonPhrase(fault.httpStatus);
        return r;
    case K::Custom: return fault.custom;
    // These kinds are resolved in handle(), through the sound answer or the outcome's mode;
    // reaching this point gives the default empty response.
    case K::NumbersAsText:
    case K::NullValues:
    case K::ReshapedKey:
    case K::Truncated:
    case K::Drop:
    case K::Delay:
        break;
    }
    return r;
}

// Rewrites a sound JSON answer the way a broken back end might: numbers turned into their text,
// or every plain value (text, number, truth) emptied to null. The root and its error fields stay, so the answer still reads
// as a success and the client has to cope with the shapes inside it.
MallHttpResponse MallServer::mangledAnswer(const MallFault &fault, MallHttpResponse sound)
{
    boost::system::error_code ec;
    json::value root = json::parse(std::string_view(sound.body.constData(), size_t(sound.body.size())), ec);
    // A sound answer that is not a JSON object is passed through unchanged.
    if (ec || !root.is_object())
        return sound;
    const bool nulls = fault.kind == MallFault::Kind::NullValues;
    std::function<void(json::value &)> mangle = [&](json::value &v) {
        if (v.is_object()) {
            for (auto &entry : v.as_object())
                mangle(entry.value());
        } else if (v.is_array()) {
            for (json::value &item : v.as_array())
                mangle(item);
        } else if (nulls) {
            v = nullptr;
        } else if (v.is_number()) {
            // Only numbers change in this mode: 3 becomes "3", while text, truth values and nulls
            // stay as they are.
            v = json::string(json::serialize(v));
        }
    };
    // Only the top-level error fields are spared; keys named errorCode deeper inside the data are
    // mangled like any other.
    for (auto &entry : root.as_object()) {
        if (entry.key() != "errorCode" && entry.key() != "errorMsg")
            mangle(entry.value());
    }
    return jsonResponse(root);
}

// A sound answer with one of its keys given another value or taken out, the way a back end
// that lost a list or wrote it in another form would answer; everything else stays.
MallHttpResponse MallServer::reshapedAnswer(const MallFault &fault, MallHttpResponse sound)
{
    boost::system::error_code ec;
    json::value root = json::parse(std::string_view(sound.body.constData(), size_t(sound.body.size())), ec);
    if (ec || !root.is_object())
        return sound;
    const QByteArray key = fault.key.toUtf8();
    json::object &answer = root.as_object();
    if (fault.custom.body.isEmpty()) {
        // Erasing a key that is not present leaves the answer as it was.
        answer.erase(std::string_view(key.constData(), size_t(key.size())));
        return jsonResponse(root);
    }
    json::value value = json::parse(std::string_view(fault.custom.body.constData(), size_t(fault.custom.body.size())), ec);
    // A replacement that does not parse as JSON leaves the sound answer unchanged.
    if (ec)
        return sound;
    answer[std::string_view(key.constData(), size_t(key.size()))] = std::move(value);
    return jsonResponse(root);
}

// Returns the first armed fault, in arming order, of the requested family (delay or not) that
// matches the request. An empty path prefix matches only the API path, and an empty action matches
// any action. The copy is taken before the count drops, and a count that reaches zero removes the
// fault.
std::optional<MallFault> MallServer::takeFault(const MallRequest &request, bool delayKind)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_faults.size(); ++i) {
        MallFault &f = m_faults[i];
        if ((f.kind == MallFault::Kind::Delay) != delayKind)
            continue;
        const bool pathOk = f.pathPrefix.isEmpty() ? request.path == kApiPath : request.path.startsWith(f.pathPrefix);
        if (!pathOk || (!f.action.isEmpty() && f.action != request.action))
            continue;
        MallFault taken = f;
        if (f.times > 0 && --f.times == 0)
            m_faults.removeAt(i);
        return taken;
    }
    return std::nullopt;
}

bool MallServer::isControlPath(const QString &path) const
{
    // The trailing slash is required, so a path with extra characters straight after the token is
    // not a control path.
    return path.startsWith(kControlRoot + m_token + QLatin1Char('/'));
}

MallServer::Outcome MallServer::handle(const MallRequest &request)
{
    {
        QMutexLocker lock(&m_mutex);
        // A long demo run must not grow without end; tests never come near the cap.
        if (m_requests.size() >= kMaxRecorded)
            m_requests.removeFirst();
        // Each request is recorded before any fault or check, so refused, faulted and dropped
        // requests all appear in requests().
        m_requests.append(request);
    }
    Outcome out;
    // The delay fault is taken first and then applies together with whatever answer follows.
    if (const auto d = takeFault(request, true))
        out.delayMs = d->delayMs;
    if (const auto f = takeFault(request, false)) {
        if (f->kind == MallFault::Kind::Drop) {
            out.mode = Outcome::Mode::Drop;
            return out;
        }
        if (f->kind == MallFault::Kind::Truncated) {
            // Another path (a picture) is cut in its own answer, so the client gets the headers
            // of the whole picture and a part of its bytes.
            out.mode = Outcome::Mode::Truncate;
            // On the API path the client gets a small success answer, which the HTTP side cuts
            // short.
            out.response = request.path == kApiPath ? jsonResponse(errorAnswer(0, QStringLiteral("这个回答会在中途断开")))
                                                    : pathAnswer(request);
            return out;
        }
        // The real handler runs before the answer is altered, so its side effects on shared state
        // still take place.
        if (f->kind == MallFault::Kind::NumbersAsText || f->kind == MallFault::Kind::NullValues)
            out.response = mangledAnswer(*f, apiAnswer(request).response);
        else if (f->kind == MallFault::Kind::ReshapedKey)
            out.response = reshapedAnswer(*f, apiAnswer(request).response);
        else
            out.response = faultResponse(*f);
    } else if (request.path == kApiPath) {
        // The outcome is rebuilt to keep the delay. The readable format is applied only to
        // unfaulted API answers.
        out = Outcome{Outcome::Mode::Answer, apiAnswer(request).response, out.delayMs};
        if (mallreadable::wantsReadableAnswer(request.param(QStringLiteral("result_format"))))
            out.response = mallreadable::readableAnswer(out.response, request.action);
    } else {
        out.response = pathAnswer(request);
    }

    if (m_logRequests.loadRelaxed()) {
        // Method, path and action only: queries and bodies may hold sign-in tokens.
        std::fprintf(stderr, "mall-server: %s %s%s%s -> %d\n", request.method.constData(), qPrintable(request.path),
                     request.action.isEmpty() ? "" : " action=", qPrintable(request.action),
                     out.mode == Outcome::Mode::Answer ? out.response.status : 0);
    }

    // Compress text answers for clients that accept gzip; pictures are compressed already.
    MallHttpResponse &r = out.response;
    // Empty bodies and images are not compressed, and neither is a body that already names its
    // encoding; fault bodies, truncated ones included, are compressed like any other.
    if (!r.body.isEmpty() && !r.contentType.startsWith("image/")
        && mallhttp::acceptsGzip(request.header("Accept-Encoding"))) {
        bool already = false;
        for (const auto &h : r.headers)
            already = already || h.first.toLower() == "content-encoding";
        if (!already) {
            r.body = mallhttp::gzip(r.body);
            r.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
            r.headers.append(qMakePair(QByteArray("Vary"), QByteArray("Accept-Encoding")));
        }
    }
    return out;
}

MallHttpResponse MallServer::pathAnswer(const MallRequest &request)
{
    PathHandler handler;
    {
        QMutexLocker lock(&m_mutex);
        qsizetype best = -1;
        for (auto it = m_paths.cbegin(); it != m_paths.cend(); ++it) {
            // Longest prefix wins: for "/img/big/a.png", "/img/big/" is chosen over "/img/".
            if (request.path.startsWith(it.key()) && it.key().size() > best) {
                best = it.key().size();
                handler = it.value();
            }
        }
    }
    // The handler was copied out, so it runs without holding m_mutex.
    if (handler)
        return handler(request);
    MallHttpResponse notFound;
    notFound.status = 404;
    notFound.contentType = "text/plain; charset=utf-8";
    notFound.body = "404 Not Found";
    return notFound;
}

std::optional<json::object> MallServer::checkRequest(const MallRequest &request, const ActionEntry &entry)
{
    const QString &action = request.action;
    // The push server's time request carries no union_id; every other request does.
    QStringList required = {QStringLiteral("user_client"), QStringLiteral("client_version"), QStringLiteral("udid")};
    // Missing parameters give 1002 before any signature check, and only the first missing key is
    // named.
    if (action != QLatin1String("get_timestamp"))
        required << QStringLiteral("union_id");
    // A time_code makes even an unsigned action check its signature, so a client that signs
    // everything is checked everywhere.
    const bool mustSign = entry.signedAction || request.hasParam(QStringLiteral("time_code"));
    if (mustSign)
        required << QStringLiteral("timestamp") << QStringLiteral("time_code");
    for (const QString &key : required) {
        if (!request.hasParam(key))
            return errorAnswer(1002, QStringLiteral("缺少参数: %1").arg(key));
    }
    if (!mustSign)
        return std::nullopt;
    return checkSignature(request);
}

// Checks the signature before the timestamp, so a wrong time_code gives 94 even when the timestamp
// is also bad.
std::optional<boost::json::object> MallServer::checkSignature(const MallRequest &request)
{
    const QString action = request.action;
    const Settings s = currentSettings();
    if (!s.ok)
        return errorAnswer(1003, QStringLiteral("服务器配置错误"));
    const QString timestamp = request.param(QStringLiteral("timestamp"));
    const QString udid = request.param(QStringLiteral("udid"));
    const QString salt = request.param(QStringLiteral("user_client")) == QLatin1String("ipad") ? s.saltIpad : s.saltOther;
    // The uppercase MD5 of "action,timestamp,salt,udid". The iPad salt applies only when
    // user_client is exactly "ipad".
    const QString expected = mallhttp::md5Upper(action + QLatin1Char(',') + timestamp + QLatin1Char(',') + salt
                                                + QLatin1Char(',') + udid);
    if (request.param(QStringLiteral("time_code")) != expected)
        return errorAnswer(94, QStringLiteral("非法操作"));
    // Refuses forms that toLongLong might otherwise read, such as "+5" or " 5"; overflow is caught
    // by the ok flag below.
    if (!isDecimal(timestamp))
        return errorAnswer(95, QStringLiteral("时间戳错误"));
    bool ok = false;
    const qint64 ts = timestamp.toLongLong(&ok);
    const qint64 current = now();
    // The window is inclusive: with a window of 300 and a current time of 1000, timestamps 700
    // through 1300 pass and 1301 fails.
    if (!ok || ts > current + s.window || ts < current - s.window)
        return errorAnswer(95, QStringLiteral("时间戳错误"));
    return std::nullopt;
}

MallServer::Outcome MallServer::apiAnswer(const MallRequest &request)
{
    Outcome out;
    // An empty or unknown action gives 1001, before any parameter check.
    if (request.action.isEmpty()) {
        out.response = jsonResponse(errorAnswer(1001, QStringLiteral("缺少接口名称")));
        return out;
    }
    ActionEntry entry;
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_actions.constFind(request.action);
        if (it == m_actions.constEnd()) {
            // The lock is released before the error answer is built.
            lock.unlock();
            out.response = jsonResponse(errorAnswer(1001, QStringLiteral("未知接口: %1").arg(request.action)));
            return out;
        }
        // The entry is copied, so the check and the handler run without holding m_mutex.
        entry = it.value();
    }
    if (auto error = checkRequest(request, entry)) {
        out.response = jsonResponse(*error);
        return out;
    }
    out.response = jsonResponse(entry.handler(request));
    return out;
}

MallHttpResponse MallServer::handleControl(const MallRequest &request)
{
    // The command is whatever follows "/__control/<token>/", for example "clock" or "fault".
    const QString command = request.path.mid(kControlRoot.size() + m_token.size() + 1);
    const auto ok = [] { return jsonResponse(json::object{}); };
    const auto bad = [](const QString &why) {
        MallHttpResponse r = jsonResponse(errorAnswer(400, why));
        r.status = 400;
        return r;
    };

    // Built-in commands are matched first, so a registered control command with the same name
    // never runs.
    if (command == QLatin1String("ping"))
        return ok();
    if (command == QLatin1String("clear-faults")) {
        clearFaults();
        return ok();
    }
    if (command == QLatin1String("clear-requests")) {
        clearRequests();
        return ok();
    }
    if (command == QLatin1String("release")) {
        releaseHeldAnswers();
        return ok();
    }
    if (command == QLatin1String("clock")) {
        const QString fixed = request.param(QStringLiteral("fixed"));
        // An empty fixed value returns the server to the real clock; the answer reports the
        // resulting time either way.
        if (fixed.isEmpty()) {
            setFixedClock(std::nullopt);
        } else if (isDecimal(fixed)) {
            setFixedClock(fixed.toLongLong());
        } else {
            return bad(QStringLiteral("fixed must be seconds since 1970"));
        }
        json::object o;
        o["now"] = now();
        return jsonResponse(o);
    }
    if (command == QLatin1String("requests")) {
        json::array list;
        // Works on a snapshot from requests(); bodies are read as UTF-8 text.
        for (const MallRequest &r : requests()) {
            json::object o;
            o["method"] = jstr(QString::fromLatin1(r.method));
            o["path"] = jstr(r.path);
            o["query"] = jstr(r.query);
            o["action"] = jstr(r.action);
            o["body"] = jstr(QString::fromUtf8(r.body));
            json::object params;
            for (auto it = r.params.cbegin(); it != r.params.cend(); ++it)
                params[it.key().toStdString()] = jstr(it.value());
            o["params"] = std::move(params);
            json::array headers;
            for (const auto &h : r.headers)
                headers.push_back(json::array{jstr(QString::fromLatin1(h.first)), jstr(QString::fromLatin1(h.second))});
            o["headers"] = std::move(headers);
            list.push_back(std::move(o));
        }
        json::object o;
        o["requests"] = std::move(list);
        return jsonResponse(o);
    }
    if (command == QLatin1String("fault")) {
        static const QMap<QString, MallFault::Kind> kinds = {
            {QStringLiteral("delay"), MallFault::Kind::Delay},
            {QStringLiteral("94"), MallFault::Kind::Error94},
            {QStringLiteral("95"), MallFault::Kind::Error95},
            {QStringLiteral("99"), MallFault::Kind::Error99},
            {QStringLiteral("code"), MallFault::Kind::ErrorCode},
            {QStringLiteral("non_json"), MallFault::Kind::NonJson},
            {QStringLiteral("empty"), MallFault::Kind::EmptyBody},
            {QStringLiteral("array"), MallFault::Kind::ArrayRoot},
            {QStringLiteral("number"), MallFault::Kind::NumberRoot},
            {QStringLiteral("status"), MallFault::Kind::HttpStatus},
            {QStringLiteral("drop"), MallFault::Kind::Drop},
            {QStringLiteral("truncated"), MallFault::Kind::Truncated},
            {QStringLiteral("custom"), MallFault::Kind::Custom},
            {QStringLiteral("numbers_as_text"), MallFault::Kind::NumbersAsText},
            {QStringLiteral("nulls"), MallFault::Kind::NullValues},
            {QStringLiteral("reshaped"), MallFault::Kind::ReshapedKey},
        };
        const QString kind = request.param(QStringLiteral("kind"));
        // An unknown or missing kind is refused with HTTP 400 and nothing is armed.
        if (!kinds.contains(kind))
            return bad(QStringLiteral("unknown fault kind"));
        MallFault f;
        f.kind = kinds.value(kind);
        f.action = request.param(QStringLiteral("action"));
        f.pathPrefix = request.param(QStringLiteral("path"));
        // A missing or non-decimal parameter falls back to the default: times 1, delay 0, status
        // 500, code 0.
        const auto number = [&](const char *key, int fallback) {
            const QString v = request.param(QString::fromLatin1(key));
            return isDecimal(v) ? v.toInt() : fallback;
        };
        f.times = number("times", 1);
        f.delayMs = number("delay_ms", 0);
        f.httpStatus = number("status", 500);
        f.errorCode = number("code", 0);
        f.errorMsg = request.param(QStringLiteral("msg"));
        f.custom.body = request.param(QStringLiteral("body")).toUtf8();
        f.key = request.param(QStringLiteral("key"));
        // A query with times=0 is still answered as success, although armFault discards the fault.
        armFault(f);
        return ok();
    }
    PathHandler feature;
    {
        QMutexLocker lock(&m_mutex);
        // Unregistered commands give an empty handler, which leads to the 404 answer below.
        feature = m_controlCommands.value(command);
    }
    if (feature)
        return feature(request);
    MallHttpResponse r = jsonResponse(errorAnswer(404, QStringLiteral("unknown control command")));
    r.status = 404;
    return r;
}
