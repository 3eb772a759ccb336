/*
 * Turns each parsed Qt request into a MallRequest, passes it to MallServer, and writes the answer
 * on the raw socket itself, so an answer can be delayed, held, cut short or dropped. listen binds
 * a QTcpServer, hands it to a new Engine and returns the bound port. shutdown deletes the engine,
 * which owns the listening server and its sockets. Answers held by a negative delay wait in the
 * engine's list until releaseHeld runs them in arrival order. The engine and MallHttpCore share
 * one atomic count of those answers, so heldCount can be read from any thread.
 */
#include "MallHttpCore.h"

#include "MallHttpUtil.h"
#include "MallServer.h"

#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <utility>

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

// Query parameters go in first and body parameters never replace them, so "?a=1" with body "a=2"
// gives a=1. A body with no Content-Type is read as a URL-encoded form; any other type leaves
// params to the query alone. The action is whatever the merged params hold under "action", and it
// is empty when there is none.
MallRequest toMallRequest(const QHttpServerRequest &request)
{
    MallRequest r;
    r.method = methodName(request.method());
    const QUrl url = request.url();
    // The query stays percent-encoded because addFormParams decodes each piece after splitting;
    // decoding first would turn an encoded '&' or '=' into a separator.
    r.path = url.path(QUrl::FullyDecoded);
    r.query = url.query(QUrl::FullyEncoded);
    r.body = request.body();
    r.headers = request.headers();
    mallhttp::addFormParams(r.params, r.query.toUtf8());
    if (r.method != "GET" && r.method != "HEAD" && !r.body.isEmpty()) {
        const QByteArray type = r.header("Content-Type");
        const QByteArray lower = type.toLower();
        if (lower.startsWith("multipart/form-data"))
            mallhttp::addMultipartParams(r.params, type, r.body);
        else if (lower.isEmpty() || lower.startsWith("application/x-www-form-urlencoded"))
            mallhttp::addFormParams(r.params, r.body, /*keepExisting=*/true);
    }
    r.action = r.params.value(QStringLiteral("action"));
    return r;
}

} // namespace

class MallHttpCore::Engine : public QAbstractHttpServer {
public:
    Engine(MallServer *owner, std::atomic<int> &heldCount, QObject *parent)
        : QAbstractHttpServer(parent), m_owner(owner), m_heldCount(heldCount)
    {
    }
    // Held answers that are dropped with the engine never run, so their share is taken off the
    // shared count here to keep heldCount in step.
    ~Engine() override { m_heldCount -= int(m_held.size()); }

    void releaseHeld()
    {
        // The list is emptied before any finish runs, so anything held while these run waits for
        // the next release instead of being lost.
        const QList<std::function<void()>> held = std::exchange(m_held, {});
        m_heldCount -= int(held.size());
        for (const auto &finish : held)
            finish();
    }

protected:
    // Always returns true, so the base server never falls back to missingHandler. Control paths
    // are answered at once. Every other path goes through m_owner->handle, whose Outcome chooses
    // Drop, Truncate or Answer, plus a delay: a negative delay holds the answer until releaseHeld,
    // a positive one sends it after that many milliseconds, and zero sends it now.
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        const MallRequest r = toMallRequest(request);
        const bool head = r.method == "HEAD";
        const bool close = r.header("Connection").toLower().contains("close");

        if (m_owner->isControlPath(r.path)) {
            // Control answers are never subject to faults.
            send(socket, m_owner->handleControl(r), head, close);
            return true;
        }

        MallServer::Outcome outcome = m_owner->handle(r);
        // A held or delayed finish can outlive the client's socket; the QPointer turns null then,
        // and finish does nothing.
        QPointer<QTcpSocket> guard(socket);
        auto finish = [guard, outcome, head, close]() {
            if (!guard)
                return;
            switch (outcome.mode) {
            case MallServer::Outcome::Mode::Drop:
                guard->abort();
                break;
            case MallServer::Outcome::Mode::Truncate: {
                QByteArray bytes = mallhttp::serialize(outcome.response, false, true);
                // All but half the body is kept, and at least one byte is cut. A 10-byte body
                // loses its last 5 bytes, so the client gets fewer bytes than Content-Length
                // announces. With an empty body, one byte of the header block's end is cut.
                const qsizetype cut = bytes.size() - qMax<qsizetype>(1, outcome.response.body.size() / 2);
                guard->write(bytes.left(cut));
                // A graceful close sends what was written first, then ends the connection
                // short of the announced length (abort() would discard the unsent bytes).
                guard->disconnectFromHost();
                break;
            }
            case MallServer::Outcome::Mode::Answer:
                send(guard.data(), outcome.response, head, close);
                break;
            }
        };
        if (outcome.delayMs < 0) {
            m_held.append(finish);
            ++m_heldCount;
        } else if (outcome.delayMs > 0) {
            // The timer's context is the engine, so deleting the engine in shutdown cancels
            // delayed answers that have not been sent yet.
            QTimer::singleShot(outcome.delayMs, this, finish);
        } else {
            finish();
        }
        return true;
    }

    void missingHandler(const QHttpServerRequest &, QTcpSocket *socket) override
    {
        // handleRequest takes every request; this is only a safety net.
        MallHttpResponse r;
        r.status = 404;
        r.contentType = "text/plain";
        r.body = "not found";
        send(socket, r, false, false);
    }

private:
    static void send(QTcpSocket *socket, const MallHttpResponse &response, bool head, bool close)
    {
        if (!socket)
            return;
        // keepAlive is the inverse of the client's "Connection: close", so the answer echoes its
        // wish. disconnectFromHost lets the queued bytes go out before it closes.
        socket->write(mallhttp::serialize(response, head, !close));
        if (close)
            socket->disconnectFromHost();
    }

    MallServer *m_owner;
    QList<std::function<void()>> m_held;   // answers waiting for releaseHeld()
    std::atomic<int> &m_heldCount;         // MallHttpCore's count of m_held, read by any thread
};

MallHttpCore::MallHttpCore(MallServer *owner) : m_owner(owner) {}

MallHttpCore::~MallHttpCore() = default;

quint16 MallHttpCore::listen(const QHostAddress &address, quint16 port, QString *error)
{
    // A second listen first tears down the previous engine, and its held answers are dropped with
    // it.
    shutdown();
    // A few rounds are plenty: ports starting with "82" are a small share of the range.
    for (int attempt = 0; attempt < 64; ++attempt) {
        // Each attempt gets its own server parented to this object, so a rejected server stays
        // alive until its deferred delete.
        auto *tcp = new QTcpServer(this);
        if (!tcp->listen(address, port)) {
            if (error)
                *error = tcp->errorString();
            delete tcp;
            return 0;
        }
        const quint16 bound = tcp->serverPort();
        // Only a port the system picked is retried; a port the caller asked for explicitly is kept
        // even when it is avoided.
        if (port == 0 && mallhttp::portAvoided(bound)) {
            // Keep it listening until another one is taken, so the same port does not come back.
            QTimer::singleShot(0, tcp, &QObject::deleteLater);
            continue;
        }
        m_engine = new Engine(m_owner, m_heldCount, this);
        // With the listening server reparented under the engine, shutdown's delete of the engine
        // closes the port too.
        tcp->setParent(m_engine);
        m_engine->bind(tcp);
        return bound;
    }
    // After 64 avoided ports in a row the call gives up: it returns 0 with an error and creates no
    // engine.
    if (error)
        *error = QStringLiteral("no usable port");
    return 0;
}

int MallHttpCore::heldCount() const
{
    return m_heldCount.load();
}

void MallHttpCore::releaseHeld()
{
    if (m_engine)
        m_engine->releaseHeld();
}

void MallHttpCore::shutdown()
{
    if (m_engine) {
        // Sockets and listening servers are children of the engine.
        delete m_engine;
        m_engine = nullptr;
    }
}
