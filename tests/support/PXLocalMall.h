#pragma once

// The app pointed at a local mall server on 127.0.0.1, as the fixtures of the screens and
// services that talk to the mall set it up and take it down. Main thread only.

#include "MallServer.h"
#include "PXEngine/OldService/PXService/PXHTTPClient.h"
#include "PXTestSupport.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXReachability.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Starts a server in `server`, its clock standing at `fixedNow` (seconds since 1970) when given,
// and points the app at it with the network up: the server's address as "API_PREFIX", the
// reachability forced to Wi-Fi and the stored network state up (the picture loader starts
// nothing while it reads 0). False, with the server's reason as a test failure, when it cannot
// listen.
inline bool pxStartLocalMall(std::unique_ptr<MallServer> &server, std::optional<qint64> fixedNow = std::nullopt)
{
    server = std::make_unique<MallServer>();
    server->setFixedClock(fixedNow);
    if (!server->start()) {
        ADD_FAILURE() << "local mall: " << server->errorString().toStdString();
        return false;
    }
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(server->apiPrefix(), QStringLiteral("API_PREFIX"));
    PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWiFi);
    defaults->setInteger(2, QStringLiteral("current_net_work_status"));
    return true;
}

// Ends the app's requests still in flight (aborted, their endings handled, their replies gone).
// A test whose launch work is still asking when it ends would otherwise leave what the network
// thread keeps for those requests to the process's exit, where the leak checker finds it.
inline void pxEndRequestsInFlight()
{
    QNetworkAccessManager *manager = PXHTTPClient::sharedClient()->manager();
    for (QNetworkReply *reply : manager->findChildren<QNetworkReply *>())
        if (reply->isRunning())
            reply->abort();
    pxRunLoopUntil([manager] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return manager->findChildren<QNetworkReply *>().isEmpty();
    }, 3000);
    pxRunLoopFor(50);   // the answers' hand-offs to the main thread
}

// Lets the answers the server holds go once at least `count` are held, that is once their
// requests have reached it. A release any sooner lets nothing go, and a request arriving after
// it is held for ever. False, with everything held released, when fewer arrive within 8 s.
inline bool pxReleaseHeldAnswers(MallServer &server, int count = 1)
{
    const bool arrived = pxRunLoopUntil([&] { return server.heldAnswerCount() >= count; }, 8000);
    server.releaseHeldAnswers();
    return arrived;
}

// Lets the reachability follow the system again and stops the server.
inline void pxStopLocalMall(std::unique_ptr<MallServer> &server)
{
    PXReachability::shared()->clearForcedStatus();
    if (server)
        server->stop();
    server.reset();
}
