/*
 * Backs each timer with a single-shot QTimer that is re-armed for every repeat, while a
 * process-wide set of shared pointers plays the run loop's strong references. Scheduling inserts
 * into the set and arms; invalidate stops the QTimer, drops the callback and user block and erases
 * the set's reference, so outside holders then decide when the timer is freed. A post routine
 * invalidates whatever is still scheduled when the application object goes away.
 */
#include "platform/foundation/NSTimer.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

// The run loop's strong references.
std::unordered_set<std::shared_ptr<NSTimer>> &scheduled()
{
    static std::unordered_set<std::shared_ptr<NSTimer>> s;
    return s;
}

// Timers still scheduled when the application object goes away are stopped while their event
// dispatcher still exists.
void invalidateAll()
{
    // Iterates a copy because each invalidate erases from the set.
    auto copy = scheduled();
    for (const auto &t : copy)
        t->invalidate();
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

std::shared_ptr<NSTimer> NSTimer::scheduledTimerWithTimeInterval(double seconds, Callback callback, bool repeats)
{
    // Registered once, by the first timer ever scheduled.
    static const bool cleanupRegistered = [] {
        qAddPostRoutine(invalidateAll);
        return true;
    }();
    Q_UNUSED(cleanupRegistered);
    std::shared_ptr<NSTimer> timer(new NSTimer(seconds, std::move(callback), repeats));
    scheduled().insert(timer);
    // Example: 0.25 seconds arms 250 ms; the 0.0001-second floor rounds to 0 ms, firing on the
    // next event-loop pass.
    timer->arm(qint64(std::llround(timer->m_interval * 1000.0)));
    return timer;
}

// Non-finite, zero or negative intervals become 0.0001 seconds.
NSTimer::NSTimer(double seconds, Callback callback, bool repeats)
    : m_callback(std::move(callback))
    , m_interval(std::isfinite(seconds) ? std::max(seconds, 0.0001) : 0.0001)
    , m_repeats(repeats)
{
    m_qtimer.setTimerType(Qt::PreciseTimer);
    // Single-shot so each repeat is re-armed from onTimeout, which keeps m_nextFireMs current and
    // lets setFireDate move one firing.
    m_qtimer.setSingleShot(true);
    QObject::connect(&m_qtimer, &QTimer::timeout, [this] { onTimeout(); });
}

NSTimer::~NSTimer() = default;

int NSTimer::scheduledCount()
{
    return int(scheduled().size());
}

void NSTimer::arm(qint64 delayMs)
{
    // A past date gives 0 ms; a delay above the int maximum (about 24.8 days) is capped for
    // QTimer, while m_nextFireMs keeps the full delay.
    delayMs = std::max<qint64>(0, delayMs);
    m_nextFireMs = nowMs() + delayMs;
    m_qtimer.start(int(std::min<qint64>(delayMs, std::numeric_limits<int>::max())));
}

void NSTimer::onTimeout()
{
    if (!m_valid)
        return;
    std::shared_ptr<NSTimer> self = shared_from_this();  // survives an invalidation inside the callback
    // Re-arming before the callback lets a setFireDate or invalidate inside the callback override
    // the regular schedule.
    if (m_repeats)
        arm(qint64(std::llround(m_interval * 1000.0)));
    Callback callback = m_callback;
    if (callback)
        callback(*this);
    // If the callback already invalidated the timer, invalidate returns at once.
    if (!m_repeats)
        invalidate();
}

// Does not re-arm, so a repeating timer's pending firing stays where it was.
void NSTimer::fire()
{
    if (!m_valid)
        return;
    std::shared_ptr<NSTimer> self = shared_from_this();
    Callback callback = m_callback;
    if (callback)
        callback(*this);
    if (!m_repeats)
        invalidate();
}

void NSTimer::invalidate()
{
    if (!m_valid)
        return;
    m_valid = false;
    m_qtimer.stop();
    m_callback = nullptr;
    m_userBlock = nullptr;
    std::shared_ptr<NSTimer> self = shared_from_this();  // the set's reference may be the last one
    scheduled().erase(self);
}

QDateTime NSTimer::fireDate() const
{
    if (!m_valid)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(m_nextFireMs);
}

void NSTimer::setFireDate(const QDateTime &date)
{
    if (!m_valid || !date.isValid())
        return;
    arm(date.toMSecsSinceEpoch() - nowMs());
}
