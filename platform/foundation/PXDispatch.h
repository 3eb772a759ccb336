#pragma once

// Dispatch: main-queue posts, delayed calls guarded by a context object, once-only init, the
// global high-priority pool, and per-service operation queues with cancel-all.

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// Runs fn on the main (GUI) thread from the event loop, after the caller returns. Callable from
// any thread.
void dispatch_main_async(std::function<void()> fn);
// Same, but does nothing if `context` is destroyed before fn would run.
void dispatch_main_async(const QObject* context, std::function<void()> fn);
// Runs fn after `ms` milliseconds on the thread of `context` (the main thread when context is
// nullptr). Does nothing if context is destroyed before it fires. Callable from any thread.
void dispatch_after(int ms, const QObject* context, std::function<void()> fn);
// The global high-priority pool used for parsing and other background work.
QThreadPool* globalHighPriorityPool();
void dispatch_global_async(std::function<void()> fn);

// Makes the calling thread a background thread for the scheduler (Linux SCHED_BATCH): it keeps
// its fair share of the processor, but waking it never takes the processor from the thread that
// woke it. Without it, the main thread handing a worker a picture (a queued call, a pool start)
// lets the scheduler put the worker on the main thread's own processor and run it there first,
// and the main thread's frame waits, runnable, for the worker's whole decode. Called by worker
// threads on themselves, any number of times (only the first call asks the kernel).
void dispatch_mark_background_thread();

// A one-shot wait of a pool thread for an answer that the main thread brings (the engine's
// synchronous time synchronisation). Shutdown releases every parked wait at once, so that
// quitting does not wait for a network time-out and leave pool threads running.
// Any thread; one signal per wait object.
class PXParkedWait
{
public:
    // Blocks until signal(), the time-out or shutdown. True only when signalled.
    bool wait(int timeoutMs);
    void signal();
    // Releases every wait parked now or later (waits return false at once); called at
    // shutdown, before the pool is waited for.
    static void releaseAllForShutdown();
    // Tests: let waits park again after releaseAllForShutdown.
    static void resetShutdownForTesting();

private:
    std::mutex m_mutex;
    bool m_signalled = false;
};

// Once-only initialisation: `static std::once_flag once; dispatch_once(once, [] { ... });`
// or `PX_ONCE({ ... });` inside a function body.
using px_once_t = std::once_flag;
template <typename F>
inline void dispatch_once(std::once_flag& flag, F&& fn)
{
    std::call_once(flag, std::forward<F>(fn));
}
#define PX_ONCE_CAT2(a, b) a##b
#define PX_ONCE_CAT(a, b) PX_ONCE_CAT2(a, b)
#define PX_ONCE(...)                                                          \
    do {                                                                      \
        static std::once_flag PX_ONCE_CAT(px_once_flag_, __LINE__);           \
        std::call_once(PX_ONCE_CAT(px_once_flag_, __LINE__), [&] __VA_ARGS__); \
    } while (0)

class PXOperationQueue;

// One unit of work on a PXOperationQueue. A *plain* operation runs a function on the queue's
// pool and is finished when it returns. An *asynchronous* operation is started on the queue's
// own thread (normally the main thread) and stays executing until finish() is called, e.g.
// when its network reply ends.
class PXOperation : public std::enable_shared_from_this<PXOperation>
{
public:
    enum class State { Pending, Executing, Finished };

    bool isCancelled() const { return m_cancelled.load(); }
    bool isExecuting() const { return m_state.load() == State::Executing; }
    bool isFinished() const { return m_state.load() == State::Finished; }
    bool isAsynchronous() const { return m_async; }

    // Marks the operation cancelled (the body checks isCancelled()). A pending operation is
    // dropped without running; an executing asynchronous one gets its cancel handler called on
    // the queue's thread and must still call finish().
    void cancel();
    // Ends an asynchronous operation (any thread; later calls do nothing). For plain
    // operations the queue calls it when the function returns.
    void finish();
    // Called once, on the queue's thread, when an executing operation is cancelled (e.g. to
    // abort a network reply). Set it from the start function.
    void setCancelHandler(std::function<void()> handler);

    struct Shared;  // queue bookkeeping (internal)
    PXOperation(bool async, std::shared_ptr<Shared> queue);

private:
    friend class PXOperationQueue;
    std::atomic<bool> m_cancelled{false};
    std::atomic<State> m_state{State::Pending};
    bool m_async = false;
    std::function<void(PXOperation&)> m_body;                      // plain
    std::function<void(std::shared_ptr<PXOperation>)> m_start;     // asynchronous
    std::function<void()> m_cancelHandler;
    std::mutex m_mutex;
    std::weak_ptr<Shared> m_queue;
};
using PXOperationPtr = std::shared_ptr<PXOperation>;

// A per-service queue. Operations start in the order added, at most
// maxConcurrentOperationCount at a time (-1: no limit of its own, only the pool's).
class PXOperationQueue : public QObject
{
    Q_OBJECT
public:
    // Plain operations run on `pool` (the global high-priority pool when nullptr).
    explicit PXOperationQueue(QObject* parent = nullptr, QThreadPool* pool = nullptr);
    // Cancels everything still pending or running; running plain bodies finish on their own.
    ~PXOperationQueue() override;

    // A plain operation: body runs on the pool with its operation (check isCancelled()).
    PXOperationPtr addOperation(std::function<void(PXOperation&)> body);
    // An asynchronous operation: start runs on this queue's thread and must lead to
    // op->finish() eventually.
    PXOperationPtr addAsyncOperation(std::function<void(PXOperationPtr op)> start);

    // Marks every pending and running operation of this queue cancelled and drops the pending
    // ones. Other queues are untouched.
    void cancelAllOperations();

    int operationCount() const;  // pending + executing
    int runningCount() const;    // executing
    void setMaxConcurrentOperationCount(int count);
    int maxConcurrentOperationCount() const;

    // Spins the event loop until the queue is empty; false on timeout. For tests.
    bool waitUntilAllOperationsAreFinished(int timeoutMs = 10000);

signals:
    // Emitted on the queue's thread whenever the queue becomes empty.
    void allOperationsFinished();

private:
    std::shared_ptr<PXOperation::Shared> d;
};
