#include "PXDevLib/PXFuncLib/PXTimer/PXTimer.h"

#include <QPointer>

#include <utility>

PXTimer::PXTimer(QObject *parent)
    : QObject(parent)
{
}

PXTimer::~PXTimer()
{
    stopTimer();
    m_timer.reset();
}

void PXTimer::startTimer()
{
    stopTimer();
    // The platform timer reaches back through a guarded pointer, so a PXTimer destroyed without
    // stopTimer is not called (and not kept alive) by it.
    QPointer<PXTimer> self(this);
    m_timer = NSTimer::scheduledTimerWithTimeInterval(
        m_timeInterval,
        [self](NSTimer &) {
            if (self)
                self->timerFired();
        },
        m_bRepeat);
}

void PXTimer::stopTimer()
{
    cancelWake();
    if (m_timer && m_timer->isValid())
        m_timer->invalidate();
}

void PXTimer::fireTimer()
{
    if (m_timer)
        m_timer->fire();
}

void PXTimer::fireTimer(double seconds)
{
    if (m_timer)
        m_timer->setFireDate(QDateTime::currentDateTimeUtc().addMSecs(qint64(seconds * 1000.0)));
}

bool PXTimer::stopWhileOutOfSight(UIView *view, std::function<void()> refresh)
{
    if (!UIViewVisibility::isOutOfSight(view))
        return false;
    stopTimer();
    QPointer<PXTimer> self(this);
    m_wakeId = UIViewVisibility::wakeWhenSeen(view, [self, refresh = std::move(refresh)] {
        if (!self)
            return;
        self->m_wakeId = 0;
        if (refresh)
            refresh();
        if (self)
            self->startTimer();
    });
    return true;
}

void PXTimer::cancelWake()
{
    if (m_wakeId != 0)
        UIViewVisibility::cancelWake(std::exchange(m_wakeId, 0));
}

PXTimerDelegate *PXTimer::delegate() const
{
    return m_delegateAlive.expired() ? nullptr : m_delegate;
}

void PXTimer::setDelegate(PXTimerDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateAlive = delegate ? std::weak_ptr<char>(delegate->m_pxTimerDelegateAlive) : std::weak_ptr<char>();
}

void PXTimer::timerFired()
{
    if (PXTimerDelegate *d = delegate())
        d->pxTimerDidFired(this);
}

std::shared_ptr<NSTimer> NSTimerBlockSupport::scheduledTimerWithTimeInterval(double seconds,
                                                                              std::function<void()> block,
                                                                              bool repeats)
{
    std::shared_ptr<NSTimer> timer =
        NSTimer::scheduledTimerWithTimeInterval(seconds, [](NSTimer &t) { blockInvoke(t); }, repeats);
    timer->setUserBlock(std::move(block));
    return timer;
}

void NSTimerBlockSupport::blockInvoke(NSTimer &timer)
{
    const std::function<void()> block = timer.userBlock();
    if (block)
        block();
}
