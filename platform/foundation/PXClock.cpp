/*
 * Keeps one process-wide clock state under a mutex: either frozen at a fixed time or the system
 * clock plus an offset, and every reader goes through nowMSecs.
 */
#include "platform/foundation/PXClock.h"

#include <QMutex>

namespace {

struct ClockState
{
    QMutex mutex;
    bool fixed = false;
    qint64 fixedMSecs = 0;
    qint64 offset = 0;
};

ClockState& clockState()
{
    static ClockState s;
    return s;
}

} // namespace

qint64 PXClock::nowMSecs()
{
    ClockState& s = clockState();
    QMutexLocker lock(&s.mutex);
    if (s.fixed)
        return s.fixedMSecs;
    return QDateTime::currentMSecsSinceEpoch() + s.offset;
}

qint64 PXClock::nowSecs()
{
    const qint64 ms = nowMSecs();
    // Floor, also before 1970.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

QDateTime PXClock::now()
{
    return QDateTime::fromMSecsSinceEpoch(nowMSecs(), Qt::UTC);
}

void PXClock::setFixed(qint64 msecs)
{
    ClockState& s = clockState();
    QMutexLocker lock(&s.mutex);
    s.fixed = true;
    s.fixedMSecs = msecs;
}

void PXClock::advance(qint64 ms)
{
    ClockState& s = clockState();
    QMutexLocker lock(&s.mutex);
    // A frozen clock moves its fixed time; only an unfrozen one accumulates offset.
    if (s.fixed)
        s.fixedMSecs += ms;
    else
        s.offset += ms;
}

// Leaves fixedMSecs as it was; it is unused until the next setFixed overwrites it.
void PXClock::useSystemClock()
{
    ClockState& s = clockState();
    QMutexLocker lock(&s.mutex);
    s.fixed = false;
    s.offset = 0;
}

bool PXClock::isFixed()
{
    ClockState& s = clockState();
    QMutexLocker lock(&s.mutex);
    return s.fixed;
}
