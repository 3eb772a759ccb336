#pragma once

// What the local mall answers a request that a test sends itself through one of the app's
// services: the rows a list screen should show, to compare with the rows it does show.

#include "PXEngine/OldService/PXService/PXOldService.h"
#include "support/PXUITestHarness.h"

#include <QObject>

#include <functional>
#include <memory>

// Sends one request on a fresh service of class `Service` and waits for its answer (null when
// none came in `timeoutMs`). Main thread.
template <class Service>
PXModelPtr pxMallAnswer(const std::function<void(Service &)> &send, int timeoutMs = 8000)
{
    QObject owner;
    PXModelPtr answer;
    bool answered = false;
    auto service = std::make_shared<Service>(&owner, PXServiceAction([&](const PXModelPtr &m) {
                                                 answer = m;
                                                 answered = true;
                                             }));
    send(*service);
    pxui::runUntil([&] { return answered; }, timeoutMs);
    service->releaseService();
    return answer;
}
