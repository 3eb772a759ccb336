#pragma once

// A port on 127.0.0.1 that nothing listens on for as long as the object lives, for tests of hosts
// that cannot be reached. A socket bound to it never listens: a connection is refused at once,
// and no other program (a test running beside this one) can take the port meanwhile, as it could
// a port found free and let go again.

#include <QString>
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class PXClosedPort
{
public:
    PXClosedPort()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~PXClosedPort()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PXClosedPort(const PXClosedPort &) = delete;
    PXClosedPort &operator=(const PXClosedPort &) = delete;

    // 0 when no port could be bound.
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};
