#pragma once

// The HTTP side of MallServer. It lives on the server thread.
//
// It derives from QAbstractHttpServer rather than using QHttpServer's router: Qt HttpServer 6.4
// parses the requests, but only the abstract server hands the handler the connection's socket.
// With the socket the server writes its answers itself, which gives what the faults need:
// answers sent later (slow answers), connections closed without an answer, answers cut off
// in the middle, and HEAD answers whose Content-Length is that of the body not sent.

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QObject>

#include <atomic>

class MallServer;
class QTcpServer;
struct MallRequest;
struct MallHttpResponse;

class MallHttpCore : public QObject {
public:
    explicit MallHttpCore(MallServer *owner);
    ~MallHttpCore() override;

    // Server thread only. An ephemeral port (port 0) whose decimal text starts with "82" is
    // given back and another one taken: the client rewrites ":82" inside URLs.
    quint16 listen(const QHostAddress &address, quint16 port, QString *error);
    void shutdown();
    // Sends the answers held by a Delay fault of delay kHeld, in the order they were held.
    void releaseHeld();
    // How many answers are held now; any thread.
    int heldCount() const;

private:
    class Engine;
    MallServer *m_owner;
    Engine *m_engine = nullptr;
    std::atomic<int> m_heldCount{0};
};
