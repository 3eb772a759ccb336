#include "platform/foundation/PXDispatch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <pthread.h>
#include <sched.h>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Main queue, delayed calls, global pool

namespace {

// Registered once an application object exists (the first main-queue post or pool use) and run
// when it is destroyed: parked waits are released, the pool's running work may end (what has
// not started is dropped), then every call still posted to the main thread is dropped here.
// Qt would otherwise delete those calls itself while it holds the main thread's event-list
// lock; a call holding the last reference to an object that has posted events of its own (a
// service handed back by a pool thread, with its operation queue) would delete that object
// under the lock, the object's removal of its events would take the same lock again, and the
// process would never end. Dropped here, they run their destructors with the lock free.
void dispatchRegisterShutdown()
{
    static std::once_flag registered;
    if (!QCoreApplication::instance())
        return;
    std::call_once(registered, [] {
        qAddPostRoutine([] {
            PXParkedWait::releaseAllForShutdown();
            globalHighPriorityPool()->clear();
            globalHighPriorityPool()->waitForDone(3000);
            QCoreApplication::removePostedEvents(nullptr);
        });
    });
}

} // namespace

void dispatch_main_async(std::function<void()> fn)
{
    if (!fn)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        // The application has already gone (a worker thread finishing while the process ends):
        // the main thread will never run this, and running it here, off the main thread and
        // without the GUI objects it may build, would take the process down.
        if (QCoreApplication::closingDown())
            return;
        // No application was ever made: no event loop will run, so run it now rather than lose it.
        fn();
        return;
    }
    dispatchRegisterShutdown();
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void dispatch_main_async(const QObject* context, std::function<void()> fn)
{
    if (!fn)
        return;
    if (!context) {
        dispatch_main_async(std::move(fn));
        return;
    }
    QPointer<const QObject> guard(context);
    dispatch_main_async([guard, fn = std::move(fn)] {
        if (guard)
            fn();
    });
}

void dispatch_after(int ms, const QObject* context, std::function<void()> fn)
{
    if (!fn)
        return;
    const QObject* target = context ? context : QCoreApplication::instance();
    if (!target) {
        return;  // no event loop: nothing could ever fire it
    }
    ms = std::max(ms, 0);
    if (QThread::currentThread() == target->thread()) {
        QTimer::singleShot(ms, target, std::move(fn));
        return;
    }
    // Start the timer on the context's own thread; the queued call is dropped with the context.
    QPointer<const QObject> guard(target);
    QMetaObject::invokeMethod(const_cast<QObject*>(target), [guard, ms, fn = std::move(fn)]() mutable {
        if (guard)
            QTimer::singleShot(ms, guard.data(), std::move(fn));
    }, Qt::QueuedConnection);
}

QThreadPool* globalHighPriorityPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;  // lives for the whole process
        p->setMaxThreadCount(std::max(4, QThread::idealThreadCount()));
        p->setThreadPriority(QThread::HighPriority);
        p->setExpiryTimeout(30000);
        return p;
    }();
    // Running work ends before the application object (and what it owns) goes away.
    dispatchRegisterShutdown();
    return pool;
}

namespace {

// One condition for every parked wait: signals and shutdown are rare, so waking all waiters
// to re-check their own flag costs nothing worth a variable per wait.
struct PXParkedWaits {
    std::mutex mutex;
    std::condition_variable changed;
    bool shuttingDown = false;
};

PXParkedWaits& parkedWaits()
{
    static PXParkedWaits* waits = new PXParkedWaits;  // outlives every pool thread
    return *waits;
}

} // namespace

bool PXParkedWait::wait(int timeoutMs)
{
    PXParkedWaits& all = parkedWaits();
    std::unique_lock<std::mutex> lock(all.mutex);
    all.changed.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)), [&] {
        std::lock_guard<std::mutex> own(m_mutex);
        return m_signalled || all.shuttingDown;
    });
    std::lock_guard<std::mutex> own(m_mutex);
    return m_signalled;
}

void PXParkedWait::signal()
{
    PXParkedWaits& all = parkedWaits();
    {
        std::lock_guard<std::mutex> lock(all.mutex);
        std::lock_guard<std::mutex> own(m_mutex);
        m_signalled = true;
    }
    all.changed.notify_all();
}

void PXParkedWait::releaseAllForShutdown()
{
    PXParkedWaits& all = parkedWaits();
    {
        std::lock_guard<std::mutex> lock(all.mutex);
        all.shuttingDown = true;
    }
    all.changed.notify_all();
}

void PXParkedWait::resetShutdownForTesting()
{
    std::lock_guard<std::mutex> lock(parkedWaits().mutex);
    parkedWaits().shuttingDown = false;
}

void dispatch_mark_background_thread()
{
#ifdef SCHED_BATCH
    thread_local bool marked = false;
    if (marked)
        return;
    marked = true;
    const sched_param param{};   // SCHED_BATCH takes priority 0 only
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
#endif
}

void dispatch_global_async(std::function<void()> fn)
{
    if (fn)
        globalHighPriorityPool()->start(std::move(fn));
}

// ---------------------------------------------------------------------------------------------
// Operations

struct PXOperation::Shared
{
    std::mutex mutex;
    std::deque<PXOperationPtr> pending;
    std::vector<PXOperationPtr> running;
    int maxConcurrent = -1;
    QThreadPool* pool = nullptr;
    QPointer<PXOperationQueue> queue;  // cleared when the queue object is destroyed
    QThread* thread = nullptr;  // the queue object's thread, fixed at creation

    void pump(const std::shared_ptr<Shared>& self);
    void operationEnded(const std::shared_ptr<Shared>& self, PXOperation* op);
    void notifyIfEmpty();
    QPointer<PXOperationQueue> queueObject()
    {
        std::lock_guard lock(mutex);
        return queue;
    }
    // Posts fn to the queue object's thread; false when the queue object is gone. The post
    // happens under the lock that the queue's destructor takes before it lets go of the
    // object, so a pool thread never posts to a queue that is being destroyed.
    template <typename F>
    bool postToQueue(F&& fn)
    {
        std::lock_guard lock(mutex);
        if (!queue)
            return false;
        QMetaObject::invokeMethod(queue.data(), std::forward<F>(fn), Qt::QueuedConnection);
        return true;
    }
};

void PXOperation::Shared::pump(const std::shared_ptr<Shared>& self)
{
    std::vector<PXOperationPtr> toStart;
    {
        std::lock_guard lock(mutex);
        while (!pending.empty() && (maxConcurrent < 0 || int(running.size()) < maxConcurrent)) {
            PXOperationPtr op = pending.front();
            pending.pop_front();
            if (op->isCancelled()) {
                op->m_state.store(State::Finished);
                continue;
            }
            op->m_state.store(State::Executing);
            running.push_back(op);
            toStart.push_back(op);
        }
    }
    for (const PXOperationPtr& op : toStart) {
        if (!op->m_async) {
            pool->start([self, op] {
                if (!op->isCancelled() && op->m_body)
                    op->m_body(*op);
                op->m_body = nullptr;  // release what the body captured, on this thread
                op->finish();
            });
            continue;
        }
        const bool posted = postToQueue([op] {
            if (op->isCancelled()) {
                op->finish();
                return;
            }
            auto start = std::move(op->m_start);
            op->m_start = nullptr;
            if (start)
                start(op);
            else
                op->finish();
        });
        if (!posted)
            op->finish();
    }
    if (toStart.empty())
        notifyIfEmpty();
}

void PXOperation::Shared::operationEnded(const std::shared_ptr<Shared>& self, PXOperation* op)
{
    {
        std::lock_guard lock(mutex);
        running.erase(std::remove_if(running.begin(), running.end(),
                                     [op](const PXOperationPtr& p) { return p.get() == op; }),
                      running.end());
    }
    pump(self);
}

void PXOperation::Shared::notifyIfEmpty()
{
    // Checked and posted under one lock (see postToQueue).
    std::lock_guard lock(mutex);
    if (!pending.empty() || !running.empty() || !queue)
        return;
    QMetaObject::invokeMethod(queue.data(), [q = queue] {
        if (q && q->operationCount() == 0)
            emit q->allOperationsFinished();
    }, Qt::QueuedConnection);
}

PXOperation::PXOperation(bool async, std::shared_ptr<Shared> queue) : m_async(async), m_queue(queue) {}

void PXOperation::cancel()
{
    if (m_cancelled.exchange(true))
        return;
    std::shared_ptr<Shared> shared = m_queue.lock();
    if (m_state.load() == State::Pending && shared) {
        bool dropped = false;
        {
            std::lock_guard lock(shared->mutex);
            auto it = std::find_if(shared->pending.begin(), shared->pending.end(),
                                   [this](const PXOperationPtr& p) { return p.get() == this; });
            if (it != shared->pending.end()) {
                shared->pending.erase(it);
                m_state.store(State::Finished);
                dropped = true;
            }
        }
        if (dropped) {
            shared->notifyIfEmpty();
            return;
        }
    }
    if (!m_async || m_state.load() != State::Executing)
        return;
    std::function<void()> handler;
    {
        std::lock_guard lock(m_mutex);
        handler = std::move(m_cancelHandler);
        m_cancelHandler = nullptr;
    }
    if (!handler)
        return;
    if (!shared || QThread::currentThread() == shared->thread) {
        handler();
        return;
    }
    if (!shared->postToQueue(handler))
        handler();   // the queue went away meanwhile
}

void PXOperation::finish()
{
    State expected = State::Executing;
    if (!m_state.compare_exchange_strong(expected, State::Finished)) {
        expected = State::Pending;
        if (!m_state.compare_exchange_strong(expected, State::Finished))
            return;  // already finished
    }
    {
        std::lock_guard lock(m_mutex);
        m_cancelHandler = nullptr;
    }
    if (std::shared_ptr<Shared> shared = m_queue.lock())
        shared->operationEnded(shared, this);
}

void PXOperation::setCancelHandler(std::function<void()> handler)
{
    bool runNow = false;
    {
        std::lock_guard lock(m_mutex);
        if (isCancelled() && m_state.load() == State::Executing)
            runNow = true;  // cancelled before the handler was set: abort right away
        else
            m_cancelHandler = std::move(handler);
    }
    if (runNow && handler)
        handler();
}

PXOperationQueue::PXOperationQueue(QObject* parent, QThreadPool* pool)
    : QObject(parent), d(std::make_shared<PXOperation::Shared>())
{
    d->pool = pool ? pool : globalHighPriorityPool();
    d->queue = this;
    d->thread = thread();   // the thread its asynchronous operations start and cancel on
}

PXOperationQueue::~PXOperationQueue()
{
    {
        std::lock_guard lock(d->mutex);
        d->queue = nullptr;
    }
    cancelAllOperations();
    // Asynchronous operations whose start was still queued to this object will never start:
    // end them here so nobody waits on them.
    std::vector<PXOperationPtr> unstarted;
    {
        std::lock_guard lock(d->mutex);
        for (const PXOperationPtr& op : d->running)
            if (op->m_async && op->m_start)
                unstarted.push_back(op);
    }
    for (const PXOperationPtr& op : unstarted)
        op->finish();
}

PXOperationPtr PXOperationQueue::addOperation(std::function<void(PXOperation&)> body)
{
    auto op = std::make_shared<PXOperation>(false, d);
    op->m_body = std::move(body);
    {
        std::lock_guard lock(d->mutex);
        d->pending.push_back(op);
    }
    d->pump(d);
    return op;
}

PXOperationPtr PXOperationQueue::addAsyncOperation(std::function<void(PXOperationPtr)> start)
{
    auto op = std::make_shared<PXOperation>(true, d);
    op->m_start = std::move(start);
    {
        std::lock_guard lock(d->mutex);
        d->pending.push_back(op);
    }
    d->pump(d);
    return op;
}

void PXOperationQueue::cancelAllOperations()
{
    std::vector<PXOperationPtr> all;
    {
        std::lock_guard lock(d->mutex);
        all.assign(d->pending.begin(), d->pending.end());
        all.insert(all.end(), d->running.begin(), d->running.end());
    }
    for (const PXOperationPtr& op : all)
        op->cancel();
}

int PXOperationQueue::operationCount() const
{
    std::lock_guard lock(d->mutex);
    return int(d->pending.size() + d->running.size());
}

int PXOperationQueue::runningCount() const
{
    std::lock_guard lock(d->mutex);
    return int(d->running.size());
}

void PXOperationQueue::setMaxConcurrentOperationCount(int count)
{
    {
        std::lock_guard lock(d->mutex);
        d->maxConcurrent = count <= 0 ? -1 : count;
    }
    d->pump(d);
}

int PXOperationQueue::maxConcurrentOperationCount() const
{
    std::lock_guard lock(d->mutex);
    return d->maxConcurrent;
}

bool PXOperationQueue::waitUntilAllOperationsAreFinished(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    const bool canSpin = QThread::currentThread() == thread() && QCoreApplication::instance();
    while (operationCount() > 0) {
        if (deadline.hasExpired())
            return false;
        if (canSpin)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}
