#pragma once

// The local mall server: the mall's HTTP API at "/index.php", the mall's web pages under
// "/h5/..." and generated pictures under "/images/...", served from the sample catalogue.
//
// It checks every API request the way the production server does (known action, client
// parameters, the time_code signature and its time window) so that the client's request
// building is exercised for real. Tests arm faults (slow answers, error-code runs, broken
// bodies, HTTP errors, dropped connections) in-process or over a control path that only the
// owner of the per-run token knows.
//
// Threading: the HTTP side runs on a thread of its own, so a test (or client code) that blocks
// the thread that started the server cannot stall it. Action and path handlers therefore run on
// the server thread; everything else here may be called from any thread. stop() returns once that
// thread has ended entirely (joined), its thread-local teardown included.

#include <QAtomicInt>
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>

#include <boost/json.hpp>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

class QEventLoop;
class MallHttpCore;
class MallCatalog;

// One request as the server received it.
struct MallRequest {
    QByteArray method;                               // "GET", "POST", "HEAD" ...
    QString path;                                    // decoded path, e.g. "/index.php"
    QString query;                                   // the query as sent (percent-encoded)
    QByteArray body;                                 // raw request body
    QList<QPair<QByteArray, QByteArray>> headers;    // in arrival order
    QMap<QString, QString> params;                   // query, then form fields of the body; decoded
    QString action;                                  // params["action"] (empty when absent)

    QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
    bool hasParam(const QString &key) const { return params.contains(key); }
    QString param(const QString &key) const { return params.value(key); }
};

// A complete HTTP answer, for path handlers and fixed answers.
struct MallHttpResponse {
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;    // extra headers
};

// A fault armed for tests. Faults apply to API requests ("/index.php") unless pathPrefix names
// another path (e.g. "/images/"). An empty action matches every action (the unsigned time
// actions included); times < 0 means "until cleared".
struct MallFault {
    enum class Kind {
        Delay,          // answer normally (or with another armed fault) after delayMs; a
                        // negative delayMs holds the answer until releaseHeldAnswers()
        Error94,        // {"errorCode":94,"errorMsg":"非法操作"}
        Error95,        // {"errorCode":95,"errorMsg":"时间戳错误"}
        Error99,        // {"errorCode":99,...}: forced upgrade
        ErrorCode,      // {"errorCode":errorCode,"errorMsg":errorMsg}
        NonJson,        // a body that is not JSON
        EmptyBody,      // 200 with an empty body
        ArrayRoot,      // a JSON array as the root
        NumberRoot,     // a JSON number as the root
        HttpStatus,     // httpStatus with a short text body
        Drop,           // close the connection without answering
        Truncated,      // status line, headers and part of the body, then close (on another
                        // path than the API's: of that path's own answer, e.g. a picture)
        Custom,         // the fixed answer in `custom`
        NumbersAsText,  // the sound answer with every number below the root as its text
        NullValues,     // the sound answer with every plain value below the root null, lists
                        // and objects kept; "errorCode" and "errorMsg" stay
        ReshapedKey     // the sound answer with its top-level `key` holding the JSON value in
                        // custom.body instead, or without that key when the body is empty
    };
    Kind kind = Kind::Error94;
    QString action;                 // empty: any action
    QString pathPrefix;             // empty: the API path
    int times = 1;                  // how many requests it hits; < 0 forever
    int delayMs = 0;                // Delay; kHeld: until released
    int httpStatus = 500;           // HttpStatus
    int errorCode = 0;              // ErrorCode
    QString errorMsg;               // ErrorCode
    MallHttpResponse custom;        // Custom; ReshapedKey: the new value
    QString key;                    // ReshapedKey

    static constexpr int kHeld = -1;
    static MallFault delay(int ms, const QString &action = {}, int times = 1);
    static MallFault of(Kind kind, const QString &action = {}, int times = 1);
    static MallFault status(int httpStatus, const QString &action = {}, int times = 1);
    // {"errorCode":code,"errorMsg":message} for `action`.
    static MallFault error(const QString &action, int code, const QString &message, int times = 1);
    static MallFault answer(const QString &action, const QByteArray &jsonBody, int times = -1);
    // The sound answer with `key` set to the JSON `value` ("null", "{}", "[]" ...), or removed
    // when `value` is empty.
    static MallFault reshaped(const QString &action, const QString &key, const QByteArray &value, int times = -1);
};

class MallServer : public QObject {
    Q_OBJECT
public:
    // An action handler gets the checked request and returns the answer value. An object gets
    // "errorCode" 0 and "errorMsg" "" in front unless it carries its own; any other JSON value
    // is sent as it is.
    using ActionHandler = std::function<boost::json::value(const MallRequest &)>;
    using PathHandler = std::function<MallHttpResponse(const MallRequest &)>;

    // dataDir: the sample catalogue; empty means the one in the source tree.
    explicit MallServer(const QString &dataDir = {}, QObject *parent = nullptr);
    ~MallServer() override;

    bool start(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    void stop();
    bool isRunning() const;
    QString errorString() const;

    quint16 port() const;
    QString baseUrl() const;        // "http://127.0.0.1:<port>"
    QString apiPrefix() const;      // baseUrl() + "/index.php"

    // Control path for out-of-process tests: baseUrl() + "/__control/" + controlToken().
    QString controlToken() const;
    QString controlUrl() const;

    // Settings file with the signature salts and the time window. Default: env
    // MALL_SETTINGS_FILE, else settings.json in env MALL_RESOURCES_DIR, else in the source tree's
    // resources. Re-read whenever the file (or the environment's choice) changes.
    void setSettingsFile(const QString &path);

    // Actions. `signedAction` false accepts requests without timestamp/time_code (when a
    // time_code is sent anyway it is still checked).
    void registerAction(const QString &name, bool signedAction, ActionHandler handler);
    // An action answering a data file of the catalogue ("{{base}}" replaced by baseUrl()).
    void registerFileAction(const QString &name, bool signedAction, const QString &dataFile);
    void unregisterAction(const QString &name);
    bool hasAction(const QString &name) const;
    // Another path, matched by prefix (longest wins), e.g. "/h5/".
    void registerPath(const QString &prefix, PathHandler handler);
    // A control command of a feature area: GET <controlUrl()>/<name>?... runs the handler.
    void registerControlCommand(const QString &name, PathHandler handler);
    // A picture of a test's own, served as /images/<fileName> beside the catalogue's.
    void setPicture(const QString &fileName, const QByteArray &bytes, const QByteArray &contentType);

    // One line per request on standard error (method, path, action, status; never the query).
    void setLogRequests(bool on);

    // Recorded requests (control-path requests excluded; the oldest go beyond 20000).
    QList<MallRequest> requests() const;
    void clearRequests();
    std::optional<MallRequest> lastRequest(const QString &action) const;
    int requestCount(const QString &action = {}) const;

    // Faults.
    void armFault(const MallFault &fault);
    void clearFaults();
    int armedFaultCount() const;
    // Sends every answer a Delay fault with delayMs kHeld is holding (soon, on the server
    // thread), so a test lets requests go when it has seen what it waits for, not after a time.
    void releaseHeldAnswers();
    // How many answers a Delay fault with delayMs kHeld is holding now. A release after the
    // count has risen lets that answer go; a release before the request has reached the server
    // lets nothing go, and the request would then wait for ever.
    int heldAnswerCount() const;

    // Server clock in seconds since 1970; fixed for tests of the time window.
    void setFixedClock(std::optional<qint64> secondsSince1970);
    qint64 now() const;

    // The permanent id handed out to a device (stable per udid).
    static QString permanentIdFor(const QString &udid);

    // Catalogue access for handlers (data files already loaded, "{{base}}" replaced).
    boost::json::value dataFile(const QString &relativePath) const;
    QString dataDir() const;

    // ---- used by the HTTP side (server thread) ----
    struct Outcome {
        enum class Mode { Answer, Drop, Truncate } mode = Mode::Answer;
        MallHttpResponse response;
        int delayMs = 0;
    };
    Outcome handle(const MallRequest &request);
    bool isControlPath(const QString &path) const;
    MallHttpResponse handleControl(const MallRequest &request);

    static boost::json::object errorAnswer(int code, const QString &message);
    // A 200 JSON answer of the value as it is.
    static MallHttpResponse jsonResponse(const boost::json::value &value);
    // The signature check of a signed request (time_code of "<action>,<timestamp>,<salt>,<udid>"
    // and the time window), for handlers of other paths that sign like the API: the error
    // answer (94, 95, 1003), or nullopt when the request passes.
    std::optional<boost::json::object> checkSignature(const MallRequest &request);

private:
    struct ActionEntry {
        bool signedAction = true;
        ActionHandler handler;
    };
    struct Settings {
        QString path;
        qint64 mtime = -1;
        qint64 size = -1;
        QString saltIpad;
        QString saltOther;
        qint64 window = 300;
        bool ok = false;
        QString error;
    };

    void registerBuiltins();
    std::optional<MallFault> takeFault(const MallRequest &request, bool delayKind);
    Outcome apiAnswer(const MallRequest &request);
    // The answer of a path other than the API's: its handler's, or 404.
    MallHttpResponse pathAnswer(const MallRequest &request);
    std::optional<boost::json::object> checkRequest(const MallRequest &request, const ActionEntry &entry);
    Settings currentSettings();
    static MallHttpResponse faultResponse(const MallFault &fault);
    static MallHttpResponse mangledAnswer(const MallFault &fault, MallHttpResponse sound);
    static MallHttpResponse reshapedAnswer(const MallFault &fault, MallHttpResponse sound);

    mutable QMutex m_mutex;
    QString m_dataDir;
    QString m_settingsOverride;
    Settings m_settings;
    QMap<QString, ActionEntry> m_actions;
    QMap<QString, PathHandler> m_paths;
    QMap<QString, PathHandler> m_controlCommands;
    QList<MallRequest> m_requests;
    QList<MallFault> m_faults;
    std::optional<qint64> m_fixedClock;
    QString m_token;
    QString m_error;
    QAtomicInt m_logRequests = 0;
    quint16 m_port = 0;
    QString m_host;
    std::unique_ptr<MallCatalog> m_catalog;
    // The server thread runs an event loop of its own; m_core and m_loop live on it and are set
    // while it runs (written before start() returns, cleared after it is joined).
    struct Listening;
    void runServerThread(const QHostAddress &address, quint16 port, std::promise<Listening> *listening);
    std::thread m_thread;
    QEventLoop *m_loop = nullptr;
    MallHttpCore *m_core = nullptr;
};
