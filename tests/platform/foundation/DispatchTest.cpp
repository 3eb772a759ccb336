/*
 * Tests PXDispatch: helpers that post work to the main thread, delay it, run it once, or run it on
 * a global thread pool, and PXOperationQueue. Calls tied to a QObject context are dropped if that
 * object is destroyed before they run. The queue tests cover the concurrency limit, strict order
 * at a limit of one, cancellation that stays within one queue, asynchronous operations that end
 * only through finish(), and a destroyed queue cancelling work it has not started. Posted and
 * delayed calls run only while the test spins the event loop with pxRunLoopUntil or pxRunLoopFor.
 */
#include "platform/foundation/PXDispatch.h"

#include "support/PXTestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>

namespace {

TEST(DispatchTest, MainAsyncRunsLaterOnTheMainThread)
{
    std::atomic<QThread*> ranOn{nullptr};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // The call is posted from the worker thread but has to run on the main thread, after the
        // worker has already ended.
        dispatch_main_async([&] { ranOn = QThread::currentThread(); });
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    ASSERT_TRUE(pxRunLoopUntil([&] { return ranOn.load() != nullptr; }));
    EXPECT_EQ(ranOn.load(), QThread::currentThread());

    bool ran = false;
    dispatch_main_async([&] { ran = true; });
    EXPECT_FALSE(ran);  // never inline
    ASSERT_TRUE(pxRunLoopUntil([&] { return ran; }));
}

TEST(DispatchTest, GuardedCallsOnADestroyedContextDoNothing)
{
    bool afterRan = false, asyncRan = false, fromThreadRan = false, control = false;
    auto screen = std::make_unique<QObject>();
    // Three calls are tied to `screen`: one delayed, one posted, and one delayed from another
    // thread.
    dispatch_after(20, screen.get(), [&] { afterRan = true; });
    dispatch_main_async(screen.get(), [&] { asyncRan = true; });
    std::unique_ptr<QThread> worker(QThread::create([&, ctx = screen.get()] {
        dispatch_after(10, ctx, [&] { fromThreadRan = true; });
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    // The context is destroyed before the event loop has had a chance to run any of them.
    screen.reset();
    // The control call has no context and a longer delay than the others, so by the time it runs
    // the guarded calls would have fired had they not been dropped.
    dispatch_after(30, nullptr, [&] { control = true; });
    ASSERT_TRUE(pxRunLoopUntil([&] { return control; }));
    // The extra 30 ms of event processing gives any late guarded call one more chance to show up.
    pxRunLoopFor(30);
    EXPECT_FALSE(afterRan);
    EXPECT_FALSE(asyncRan);
    EXPECT_FALSE(fromThreadRan);
}

TEST(DispatchTest, DelayedCallFiresOnItsContextThread)
{
    QObject context;
    bool fired = false;
    dispatch_after(5, &context, [&] {
        fired = true;
        EXPECT_EQ(QThread::currentThread(), context.thread());
    });
    EXPECT_TRUE(pxRunLoopUntil([&] { return fired; }));
}

TEST(DispatchTest, OnceRunsOnceAcrossThreads)
{
    std::once_flag flag;
    std::atomic<int> runs{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 8; ++i) {
        // All eight threads share one flag, so the body must run exactly once however the threads
        // interleave.
        threads.emplace_back(QThread::create([&] { dispatch_once(flag, [&] { ++runs; }); }));
        threads.back()->start();
    }
    for (auto& t : threads)
        ASSERT_TRUE(t->wait(5000));
    static int macroRuns = 0;  // the macro's flag lives for the process
    for (int i = 0; i < 3; ++i)
        PX_ONCE({ ++macroRuns; });
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(macroRuns, 1);
}

TEST(DispatchTest, GlobalPoolRunsOffTheMainThread)
{
    std::atomic<QThread*> ranOn{nullptr};
    dispatch_global_async([&] { ranOn = QThread::currentThread(); });
    ASSERT_TRUE(pxRunLoopUntil([&] { return ranOn.load() != nullptr; }));
    EXPECT_NE(ranOn.load(), QThread::currentThread());
    // The global high-priority pool allows at least four threads.
    EXPECT_GE(globalHighPriorityPool()->maxThreadCount(), 4);
}

// The program ends although, when it does, a call posted to the main thread still holds the last
// reference to an object that has posted events of its own (as a pool thread hands a service
// and its operation queue back to the main thread for release). The test runs itself as a
// child program that leaves exactly that behind and returns.
TEST(DispatchTest, ProgramEndsWithAPostedCallOwningAnObjectWithPostedEvents)
{
    const char *childMark = "PX_DISPATCH_EXIT_CHILD";
    if (qEnvironmentVariableIsSet(childMark)) {
        // In the child run, the posted call's capture is the last reference to `owner` once this
        // branch returns.
        auto owner = std::make_shared<QObject>();
        auto *queue = new QObject(owner.get());
        dispatch_main_async([owner] {});
        // The owner's child object still has a queued call pending when the program ends.
        QMetaObject::invokeMethod(queue, [] {}, Qt::QueuedConnection);
        return;
    }
    QProcess child;
    // The child gets 120000 ms to end; running out of time means it hung at exit.
    ASSERT_TRUE(pxRunCurrentTestAsChild(child, childMark, 120000)) << "the program did not end";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    // On failure, the child's stderr is printed.
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
}

// A gate the tests open when they want blocked operations to go on (bounded waits only).
struct Gate
{
    std::atomic<bool> open{false};
    void wait() const
    {
        // At most about 5000 one-millisecond sleeps, so a gate that never opens cannot hang a
        // test.
        for (int i = 0; i < 5000 && !open.load(); ++i)
            QThread::msleep(1);
    }
};

TEST(OperationQueueTest, CancelAllOnlyAffectsItsOwnQueue)
{
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    // Both queues share a four-thread pool; `first` runs one operation at a time, so queued1 and
    // queued2 wait behind `running`.
    PXOperationQueue first(nullptr, &pool), second(nullptr, &pool);
    first.setMaxConcurrentOperationCount(1);
    Gate gate;
    std::atomic<int> firstBodies{0}, secondBodies{0};
    std::atomic<bool> sawCancel{false};
    PXOperationPtr running = first.addOperation([&](PXOperation& op) {
        ++firstBodies;
        gate.wait();
        sawCancel = op.isCancelled();
    });
    PXOperationPtr queued1 = first.addOperation([&](PXOperation&) { ++firstBodies; });
    PXOperationPtr queued2 = first.addOperation([&](PXOperation&) { ++firstBodies; });
    PXOperationPtr other = second.addOperation([&](PXOperation&) { gate.wait(); ++secondBodies; });
    // Cancelling only makes sense once `running` is inside its body and `other` is executing on
    // the second queue.
    ASSERT_TRUE(pxRunLoopUntil([&] { return firstBodies.load() == 1 && other->isExecuting(); }));
    EXPECT_EQ(first.operationCount(), 3);
    EXPECT_EQ(first.runningCount(), 1);

    // The running operation is marked cancelled but keeps its slot until its body returns, while
    // the waiting ones are taken off the queue.
    first.cancelAllOperations();
    EXPECT_TRUE(running->isCancelled());
    EXPECT_TRUE(queued1->isCancelled());
    EXPECT_TRUE(queued2->isFinished());  // dropped without running
    EXPECT_FALSE(other->isCancelled());
    EXPECT_EQ(first.operationCount(), 1);  // only the running one is left
    gate.open = true;
    ASSERT_TRUE(first.waitUntilAllOperationsAreFinished(5000));
    ASSERT_TRUE(second.waitUntilAllOperationsAreFinished(5000));
    // The count stays at 1 because the queued operations never ran.
    EXPECT_EQ(firstBodies.load(), 1);
    // The running body sees the cancellation only by asking its operation after the gate opens.
    EXPECT_TRUE(sawCancel.load());
    EXPECT_EQ(secondBodies.load(), 1);
    EXPECT_FALSE(other->isCancelled());
}

TEST(OperationQueueTest, MaxConcurrencyAndOrder)
{
    QThreadPool pool;
    pool.setMaxThreadCount(8);
    PXOperationQueue queue(nullptr, &pool);
    queue.setMaxConcurrentOperationCount(2);
    std::atomic<int> now{0}, peak{0}, done{0};
    for (int i = 0; i < 12; ++i) {
        queue.addOperation([&](PXOperation&) {
            const int n = ++now;
            int p = peak.load();
            // The peak is raised by compare-and-swap, and a failed exchange reloads `p`, so
            // concurrent bodies never lower it.
            while (n > p && !peak.compare_exchange_weak(p, n)) {}
            // The sleep widens the overlap so that a broken limit would show up in the peak.
            QThread::msleep(2);
            --now;
            ++done;
        });
    }
    bool emptied = false;
    QObject::connect(&queue, &PXOperationQueue::allOperationsFinished, [&] { emptied = true; });
    ASSERT_TRUE(queue.waitUntilAllOperationsAreFinished(10000));
    EXPECT_LE(peak.load(), 2);
    EXPECT_EQ(done.load(), 12);
    // The signal is delivered through the event loop, so the loop is spun until it arrives.
    EXPECT_TRUE(pxRunLoopUntil([&] { return emptied; }));

    // One at a time: strictly in the order added.
    queue.setMaxConcurrentOperationCount(1);
    std::mutex m;
    std::vector<int> order;
    for (int i = 0; i < 12; ++i) {
        queue.addOperation([&, i](PXOperation&) {
            // The operations run on pool threads, so the shared vector is still written under the
            // lock.
            std::lock_guard lock(m);
            order.push_back(i);
        });
    }
    ASSERT_TRUE(queue.waitUntilAllOperationsAreFinished(10000));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(OperationQueueTest, AsynchronousOperationsFinishExplicitly)
{
    PXOperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    PXOperationPtr pendingReply;
    bool aborted = false;
    std::vector<QThread*> startThreads;
    PXOperationPtr a = queue.addAsyncOperation([&](PXOperationPtr op) {
        startThreads.push_back(QThread::currentThread());
        // The start handler keeps its operation so the test can cancel and finish it later.
        pendingReply = op;
        op->setCancelHandler([&] { aborted = true; });
    });
    bool secondStarted = false;
    PXOperationPtr b = queue.addAsyncOperation([&](PXOperationPtr op) {
        secondStarted = true;
        startThreads.push_back(QThread::currentThread());
        // `b` finishes itself 5 ms later through a delayed call with no context.
        dispatch_after(5, nullptr, [op] { op->finish(); });
    });
    EXPECT_TRUE(startThreads.empty());  // never started inside addAsyncOperation
    ASSERT_TRUE(pxRunLoopUntil([&] { return pendingReply != nullptr; }));
    pxRunLoopFor(20);
    EXPECT_FALSE(secondStarted);  // the first is still executing
    EXPECT_TRUE(a->isExecuting());
    a->cancel();
    EXPECT_TRUE(aborted);  // on the queue's thread, right away
    EXPECT_TRUE(a->isExecuting());  // still needs its finish
    a->finish();
    a->finish();  // a second finish does nothing
    // Finishing `a` frees the single slot, which lets `b` start and then finish.
    ASSERT_TRUE(queue.waitUntilAllOperationsAreFinished(5000));
    EXPECT_TRUE(b->isFinished());
    EXPECT_FALSE(b->isCancelled());
    // Both start handlers ran on the test's main thread.
    for (QThread* t : startThreads)
        EXPECT_EQ(t, QThread::currentThread());
}

TEST(OperationQueueTest, CancelBeforeStartAndQueueDestroyed)
{
    bool started = false;
    PXOperationPtr op;
    {
        PXOperationQueue queue;
        // The queue is destroyed before the event loop could start the operation.
        op = queue.addAsyncOperation([&](PXOperationPtr) { started = true; });
        // Destroyed before the start could run: the operation is cancelled and never started.
    }
    // Spinning the loop shows that the start never fires later either.
    pxRunLoopFor(20);
    EXPECT_FALSE(started);
    EXPECT_TRUE(op->isCancelled());
    EXPECT_TRUE(op->isFinished());

    PXOperationQueue queue;
    bool late = false;
    PXOperationPtr p = queue.addAsyncOperation([&](PXOperationPtr o) {
        o->cancel();  // cancelled by the time the handler is set
        o->setCancelHandler([&] { late = true; });
        o->finish();
    });
    ASSERT_TRUE(queue.waitUntilAllOperationsAreFinished(5000));
    // A handler set after cancellation still runs, as `late` shows.
    EXPECT_TRUE(late);
}

} // namespace
