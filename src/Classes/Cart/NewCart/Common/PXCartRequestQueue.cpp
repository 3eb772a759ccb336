/*
 * Keeps one shared queue state: a first-in-first-out list of changes of which only the front is
 * ever sent, a count of changes sent, and the reads in flight keyed by their signed URL.
 * sendChange appends and tries to send; each answer pops the front, calls its responder and sends
 * the next change. sendRead joins a read already in flight for the same URL when no change went
 * out since it started, and otherwise waits for the next second. A URL the service already holds a
 * request for is also retried just after the next second.
 */
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"

#include "platform/foundation/PXClock.h"

#include <QHash>
#include <QTimer>

#include <deque>

namespace {

struct CartQueuedRequest {
    QString action;
    PXCartRequestQueue::Params params;
    PXMLResponder responder;
};

struct CartReadFlight {
    QList<PXMLResponder> responders;
    quint64 changesAtStart = 0;
};

struct CartQueueState {
    std::deque<CartQueuedRequest> changes;   // front is in flight when changeInFlight
    bool changeInFlight = false;
    quint64 changesSent = 0;
    QHash<QString, CartReadFlight> reads;     // URL -> responders waiting for it
};

CartQueueState &cartQueueState()
{
    static CartQueueState state;
    return state;
}

// Milliseconds until just after the next whole second of the clock signed URLs are stamped
// from, when a new signed URL differs.
int cartQueueDelayToNextSecond()
{
    // Example: at 12 345 ms the wait is 1000 - 345 + 20 = 675 ms, which lands 20 ms into the next
    // second.
    return int(1000 - PXClock::nowMSecs() % 1000) + 20;
}

QString cartQueueUrl(const QString &action, const PXCartRequestQueue::Params &params)
{
    return PXMLService::share()->assembledUrl(action, PXOldService::params(params));
}

void cartQueueSendNextChange();

void cartQueueChangeAnswered(const PXJson &dic)
{
    CartQueueState &state = cartQueueState();
    // An answer arriving with no queued change is ignored.
    if (state.changes.empty())
        return;
    CartQueuedRequest done = std::move(state.changes.front());
    state.changes.pop_front();
    state.changeInFlight = false;
    // The front is popped and the in-flight flag cleared before the responder runs, so a change
    // queued from inside the responder can go out at once, and the call below then finds it in
    // flight.
    if (done.responder)
        done.responder(dic);
    cartQueueSendNextChange();
}

void cartQueueSendNextChange()
{
    CartQueueState &state = cartQueueState();
    if (state.changeInFlight || state.changes.empty())
        return;
    const CartQueuedRequest &next = state.changes.front();
    const QString url = cartQueueUrl(next.action, next.params);
    // The front change waits in place, so no later change overtakes it.
    if (PXMLService::share()->hasRequestWithUrl(url)) {
        QTimer::singleShot(cartQueueDelayToNextSecond(), [] { cartQueueSendNextChange(); });
        return;
    }
    state.changeInFlight = true;
    ++state.changesSent;
    PXMLService::addRequest(url, [](const PXJson &dic) { cartQueueChangeAnswered(dic); });
}

void cartQueueSendRead(const QString &action, const PXCartRequestQueue::Params &params, PXMLResponder responder)
{
    CartQueueState &state = cartQueueState();
    const QString url = cartQueueUrl(action, params);
    auto flight = state.reads.find(url);
    // Example: a read that started when changesSent was 3 is shared while the count is still 3;
    // once a change makes it 4, a new caller waits for the next second and sends its own read
    // after the old one has left the map.
    if (flight != state.reads.end() && flight->changesAtStart == state.changesSent) {
        flight->responders.append(std::move(responder));
        return;
    }
    if (flight != state.reads.end() || PXMLService::share()->hasRequestWithUrl(url)) {
        QTimer::singleShot(cartQueueDelayToNextSecond(),
                           [action, params, responder = std::move(responder)]() mutable {
                               cartQueueSendRead(action, params, std::move(responder));
                           });
        return;
    }
    state.reads.insert(url, CartReadFlight{{std::move(responder)}, state.changesSent});
    PXMLService::addRequest(url, [url](const PXJson &dic) {
        // take() removes the entry before any responder runs, so a read issued from a responder
        // starts a fresh request.
        const CartReadFlight done = cartQueueState().reads.take(url);
        for (const PXMLResponder &r : done.responders) {
            if (r)
                r(dic);
        }
    });
}

} // namespace

void PXCartRequestQueue::sendChange(const QString &action, const Params &params, PXMLResponder responder)
{
    cartQueueState().changes.push_back(CartQueuedRequest{action, params, std::move(responder)});
    cartQueueSendNextChange();
}

void PXCartRequestQueue::sendRead(const QString &action, const Params &params, PXMLResponder responder)
{
    cartQueueSendRead(action, params, std::move(responder));
}

int PXCartRequestQueue::pendingChangeCount()
{
    return int(cartQueueState().changes.size());
}
