#pragma once

#include "PXEngine/OldService/PXMLService/PXMLService.h"

#include <QList>
#include <QPair>
#include <QString>

// Sends the cart's requests through the block gateway without losing any to its same-URL rule
// (the gateway drops a request whose signed URL, made to the second, it has already seen).
//
// Changes (check, uncheck, remove, count, gift) go out one at a time in the order they were
// made, so two taps end in the last state on the server; a change whose URL the gateway has
// already seen waits for the next second. Reads (the cart list, coupons) share the answer of an
// equal read in flight, unless a change went out since that read started; then they wait for
// the next second and send again, so no read returns a cart older than the changes before it.
//
// Main thread only. Every responder is called exactly once: with the answer, or with an absent
// value when none came.
class PXCartRequestQueue
{
public:
    PXCartRequestQueue() = delete;

    using Params = QList<QPair<QString, QString>>;

    static void sendChange(const QString &action, const Params &params, PXMLResponder responder);
    static void sendRead(const QString &action, const Params &params, PXMLResponder responder);

    // For tests: changes waiting or in flight.
    static int pendingChangeCount();
};
