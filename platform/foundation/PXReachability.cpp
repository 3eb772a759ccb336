/*
 * Tracks network reachability as a 0–2 status, taken from QNetworkInformation or from a value
 * forced by tests. It emits changed() only when the status differs from the last one it reported.
 * The shared instance records the current status as soon as it is built. This happens before any
 * backend loads, so a backend that reports otherwise produces exactly one changed().
 * deferBackend() must run before the first shared() call to keep loading out of construction.
 * Whenever a status is forced, it wins over the backend.
 */
#include "platform/foundation/PXReachability.h"

#include <QCoreApplication>
#include <QNetworkInformation>

namespace {
bool g_reachabilityBackendDeferred = false;
} // namespace

void PXReachability::deferBackend()
{
    g_reachabilityBackendDeferred = true;
}

PXReachability* PXReachability::shared()
{
    // Built on the first call only, so the deferral flag read by the constructor must already be
    // set by then.
    static PXReachability* instance = new PXReachability(QCoreApplication::instance());
    return instance;
}

PXReachability::PXReachability(QObject* parent) : QObject(parent)
{
    // With the backend not yet loaded and nothing forced, this seeds 2 (ReachableViaWiFi).
    m_lastReported = status();
    if (!g_reachabilityBackendDeferred)
        startBackend();
}

void PXReachability::startBackend()
{
    if (m_backendStarted)
        return;
    m_backendStarted = true;
    // Both the load and a live instance are required; otherwise status stays at 2 for good.
    m_haveBackend = QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance();
    if (m_haveBackend) {
        auto* info = QNetworkInformation::instance();
        // Both signals lead to emitIfChanged(), so a medium change that leaves the status the same
        // emits nothing.
        connect(info, &QNetworkInformation::reachabilityChanged, this, [this] { emitIfChanged(); });
        connect(info, &QNetworkInformation::transportMediumChanged, this, [this] { emitIfChanged(); });
    }
    // For example, a backend that loads and reports Disconnected turns the seeded 2 into 0 and
    // emits changed(0).
    emitIfChanged();
}

int PXReachability::backendStatus() const
{
    if (!m_haveBackend)
        return ReachableViaWiFi;
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return ReachableViaWiFi;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return NotReachable;
    case QNetworkInformation::Reachability::Unknown:
        return ReachableViaWiFi;  // a backend that cannot tell must not stop loading
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        break;
    }
    // Cellular is reported only when the backend can tell the medium; otherwise a reachable
    // network counts as 2.
    if (info->supports(QNetworkInformation::Feature::TransportMedium)
        && info->transportMedium() == QNetworkInformation::TransportMedium::Cellular)
        return ReachableViaWWAN;
    return ReachableViaWiFi;
}

int PXReachability::status() const
{
    return m_forced >= 0 ? m_forced : backendStatus();
}

void PXReachability::setForcedStatus(int status)
{
    // Clamped, so 5 forces 2 and -3 forces 0; a forced value can never become the -1 that means
    // "not forced".
    m_forced = qBound(0, status, 2);
    emitIfChanged();
}

void PXReachability::clearForcedStatus()
{
    // Returning to the backend emits only if the backend's status differs from the forced one.
    m_forced = -1;
    emitIfChanged();
}

void PXReachability::emitIfChanged()
{
    const int now = status();
    if (now == m_lastReported)
        return;
    m_lastReported = now;
    emit changed(now);
}
