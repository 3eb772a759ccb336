// The newer service layer: starts, child services, failures, cancels and the centre's
// deliveries to subscribers and targets.

#include "PXEngine/Service/PXService.h"
#include "PXEngine/Service/PXServiceCenter.h"
#include "platform/foundation/PXDispatch.h"
#include "support/PXTestSupport.h"

#include <QApplication>
#include <QSemaphore>
#include <QThread>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// ---- handlers of the test types ----

const QString kEcho = QStringLiteral("PXTestWork.echo:");
const QString kChild = QStringLiteral("PXTestWork.child:");
const QString kGrandchild = QStringLiteral("PXTestWork.grandchild:");
const QString kFails = QStringLiteral("PXTestWork.fails:");
const QString kThrows = QStringLiteral("PXTestWork.throws:");
const QString kWaits = QStringLiteral("PXTestWork.waits:");

// What the waiting handler shares with its test.
struct ServiceLayerGate {
    QSemaphore started;
    QSemaphore go;
    std::mutex mutex;
    QList<PXServicePtr> begun;       // services whose handler began
    QList<PXServicePtr> reachedEnd;  // services whose handler ran past its child start

    void reset()
    {
        started.tryAcquire(started.available());
        go.tryAcquire(go.available());
        std::lock_guard<std::mutex> lock(mutex);
        begun.clear();
        reachedEnd.clear();
    }
};
// Lives for the whole program: a handler may still be leaving it as a test ends.
ServiceLayerGate &serviceGate()
{
    static auto *gate = new ServiceLayerGate;
    return *gate;
}

void serviceTestEcho(const PXServicePtr &s)
{
    s->setResult({{QStringLiteral("echo"), s->parameters().value(QStringLiteral("v"))}});
}
void serviceTestChild(const PXServicePtr &s)
{
    s->setResult({{QStringLiteral("stage"), QStringLiteral("child")}});
    s->startChildService(kGrandchild, {});
    s->setResult({{QStringLiteral("stage"), QStringLiteral("after grandchild")}});
}
void serviceTestGrandchild(const PXServicePtr &s)
{
    s->startChildService(kFails, {});
    s->rootService()->setResult({{QStringLiteral("stage"), QStringLiteral("never")}});
}
void serviceTestFails(const PXServicePtr &s)
{
    s->setResult({{QStringLiteral("why"), QStringLiteral("deep")}});
    s->failedWithMsg(QStringLiteral("库存不足"));
}
void serviceTestThrows(const PXServicePtr &)
{
    throw std::runtime_error("handler bug");
}
// Tells the test it runs, waits for the go, then starts a child (where a cancel shows).
void serviceTestWaits(const PXServicePtr &s)
{
    ServiceLayerGate &gate = serviceGate();
    {
        std::lock_guard<std::mutex> lock(gate.mutex);
        gate.begun.append(s);
    }
    gate.started.release();
    gate.go.acquire();
    s->startChildService(kEcho, {{QStringLiteral("v"), 7}});
    std::lock_guard<std::mutex> lock(gate.mutex);
    gate.reachedEnd.append(s);
}

void registerServiceTestHandlers()
{
    PX_ONCE({
        PXService::registerHandler(QStringLiteral("PXTestWork"), QStringLiteral("echo:"), &serviceTestEcho);
        PXService::registerHandler(QStringLiteral("PXTestWork"), QStringLiteral("child:"), &serviceTestChild);
        PXService::registerHandler(QStringLiteral("PXTestWork"), QStringLiteral("grandchild:"), &serviceTestGrandchild);
        PXService::registerHandler(QStringLiteral("PXTestWork"), QStringLiteral("fails:"), &serviceTestFails);
        PXService::registerHandler(QStringLiteral("PXTestWork"), QStringLiteral("throws:"), &serviceTestThrows);
        PXService::registerHandler(QStringLiteral("PXTestWork"), QStringLiteral("waits:"), &serviceTestWaits);
    });
}

} // namespace

// A target or subscriber: records which selector got which service, and on which thread.
class ServiceTestTarget : public QObject
{
    Q_OBJECT
public:
    struct Call {
        QString selector;
        PXServicePtr service;
        bool onMainThread = false;
    };
    QList<Call> calls;
    QString name;
    QStringList *log = nullptr;  // shared by several targets: who heard first
    int count(const QString &selector) const
    {
        int n = 0;
        for (const Call &c : calls)
            n += c.selector == selector ? 1 : 0;
        return n;
    }

public slots:
    void done(PXServicePtr s) { record(QStringLiteral("done:"), s); }
    void other(PXServicePtr s) { record(QStringLiteral("other:"), s); }

private:
    void record(const QString &selector, const PXServicePtr &s)
    {
        calls.append({selector, s, QThread::currentThread() == qApp->thread()});
        if (log)
            log->append(name);
    }
};

namespace {

class ServiceLayerTest : public PXTestCase
{
protected:
    void SetUp() override
    {
        PXTestCase::SetUp();
        registerServiceTestHandlers();
        gate.reset();
    }
    void TearDown() override
    {
        // No handler may stay parked on the gate.
        gate.go.release(8);
        targets.clear();
        settle();
        PXTestCase::TearDown();
    }

    ServiceTestTarget *newTarget()
    {
        targets.push_back(std::make_unique<ServiceTestTarget>());
        return targets.back().get();
    }
    void subscribe(ServiceTestTarget *t, const QString &selector, const QString &type)
    {
        PXService::addResponder(t, selector, type);
        ASSERT_TRUE(pxRunLoopUntil(
            [&] { return PXServiceCenter::defaultCenter()->existComplectionForServiceWithType(type, t, selector); }));
    }
    // Everything the centre has been asked so far has reached the main thread.
    static void settle()
    {
        auto done = std::make_shared<bool>(false);
        PXServiceCenter::defaultCenter()->performOnMyThreadWithBlock([done] { dispatch_main_async([done] { *done = true; }); });
        EXPECT_TRUE(pxRunLoopUntil([done] { return *done; }));
    }

    ServiceLayerGate &gate = serviceGate();
    std::vector<std::unique_ptr<ServiceTestTarget>> targets;
};

TEST_F(ServiceLayerTest, SynchronousStartsEndWithTheStatusOfTheirTree)
{
    struct Case {
        QString type;
        int status;
        QString statusMsg;
        QVariantMap result;
    };
    const QList<Case> cases = {
        {kEcho, 0, QString(), {{QStringLiteral("echo"), 5}}},
        // The grandchild's failure reaches the root: its message and its result; nothing after
        // the failing start ran in the child or the grandchild.
        {kChild, 1, QStringLiteral("库存不足"), {{QStringLiteral("why"), QStringLiteral("deep")}}},
        {QStringLiteral("PXNoSuchClass.run:"), 1, QStringLiteral("unknown service type: PXNoSuchClass.run:"), {}},
        {QStringLiteral("PXTestWork.echo"), 1, QStringLiteral("unknown service type: PXTestWork.echo"), {}},
        {kThrows, 1, QString(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        const PXServicePtr s = PXService::startSyncService(c.type, {{QStringLiteral("v"), 5}});
        ASSERT_TRUE(s);
        EXPECT_EQ(s->status(), c.status);
        EXPECT_EQ(s->statusMsg(), c.statusMsg);
        EXPECT_EQ(s->result(), c.result);
    }
}

TEST_F(ServiceLayerTest, TypeTextsAndPatterns)
{
    EXPECT_EQ(PXService::typeForClass(QStringLiteral("PXURLService"), QStringLiteral("sendRequest:")),
              QStringLiteral("PXURLService.sendRequest:"));
    EXPECT_EQ(PXService::classFromServiceType(QStringLiteral("A.b.c:")), QStringLiteral("A"));
    EXPECT_EQ(PXService::selectorFromServiceType(QStringLiteral("A.b.c:")), QStringLiteral("c:"));

    struct Case {
        const char *text;
        const char *pattern;
        bool matches;
    };
    const Case cases[] = {
        {"PXTestWork.echo:", "PXTestWork.echo:", true},  {"PXTestWork.echo:", "pxtestwork.echo:", false},
        {"PXTestWork.echo:", "PXTestWork.*", true},      {"PXTestWork.echo:", "*.echo:", true},
        {"PXTestWork.echo:", "PXTestWork.ech?:", true},  {"PXTestWork.echo:", "PXTestWork.echo", false},
        {"PXTestWork.echo:", "*", true},                 {"", "*", true},
        {"PXTestWork.echo:", "PX*Work*o:", true},        {"PXTestWork.echo:", "PX*Wark*", false},
        {"PXTestWork.echo:", "PXTestWork.echo:?", false}, {"abcabd", "*abd", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PXServiceCenter::typeMatches(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.matches)
            << c.text << " LIKE " << c.pattern;
}

// A runner that goes while its handler runs cancels the work when nobody subscribed to the
// type: the next child start stops it and the status is 2. A subscriber keeps the work wanted.
TEST_F(ServiceLayerTest, ARunnerThatGoesCancelsUnwantedWork)
{
    for (const bool subscribed : {false, true}) {
        SCOPED_TRACE(subscribed ? "subscribed" : "nobody subscribed");
        ServiceTestTarget *watcher = newTarget();
        if (subscribed)
            subscribe(watcher, QStringLiteral("done:"), kWaits);
        ServiceTestTarget *target = newTarget();
        PXService::startAsyncService(kWaits, {}, target, QStringLiteral("done:"));
        ASSERT_TRUE(gate.started.tryAcquire(1, 5000));
        targets.pop_back();  // the target goes, and its runner with it
        gate.go.release();
        PXServicePtr service;
        {
            std::lock_guard<std::mutex> lock(gate.mutex);
            service = gate.begun.last();
        }
        if (subscribed) {
            ASSERT_TRUE(pxRunLoopUntil([&] { return watcher->count(QStringLiteral("done:")) == 1; }));
            EXPECT_EQ(watcher->calls.last().service, service);
            EXPECT_EQ(service->status(), 0);
        } else {
            ASSERT_TRUE(pxRunLoopUntil([&] { return service->status() == 2; }));
        }
        {
            std::lock_guard<std::mutex> lock(gate.mutex);
            EXPECT_EQ(gate.reachedEnd.contains(service), subscribed);
        }
        targets.clear();
        settle();
        gate.reset();
    }
}

// A newer start for the same target and handler replaces the earlier runner: the earlier
// work is cancelled at its next child start (status 2) and both finished services reach the
// target, each once.
TEST_F(ServiceLayerTest, ANewerStartForTheSameTargetCancelsTheEarlierOne)
{
    ServiceTestTarget *target = newTarget();
    PXService::startAsyncService(kWaits, {{QStringLiteral("n"), 1}}, target, QStringLiteral("done:"));
    ASSERT_TRUE(gate.started.tryAcquire(1, 5000));
    PXService::startAsyncService(kWaits, {{QStringLiteral("n"), 2}}, target, QStringLiteral("done:"));
    ASSERT_TRUE(gate.started.tryAcquire(1, 5000));
    gate.go.release(2);

    ASSERT_TRUE(pxRunLoopUntil([&] { return target->count(QStringLiteral("done:")) == 2; }));
    settle();
    ASSERT_EQ(target->calls.size(), 2);
    QMap<int, PXServicePtr> byN;
    for (const ServiceTestTarget::Call &c : target->calls) {
        EXPECT_TRUE(c.onMainThread);
        byN.insert(c.service->parameters().value(QStringLiteral("n")).toInt(), c.service);
    }
    ASSERT_EQ(byN.size(), 2);
    EXPECT_EQ(byN[1]->status(), 2);
    EXPECT_EQ(byN[2]->status(), 0);
    std::lock_guard<std::mutex> lock(gate.mutex);
    EXPECT_EQ(gate.reachedEnd, QList<PXServicePtr>{byN[2]});
}

// The status an asynchronous start ends with reaches its target on the main thread; a target
// that also subscribed to the type with that selector hears of the service once.
TEST_F(ServiceLayerTest, AnAsynchronousStartReachesEachTargetOnce)
{
    struct Case {
        QString type;
        int status;
    };
    const QList<Case> cases = {{kEcho, 0}, {kChild, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        ServiceTestTarget *target = newTarget();
        ServiceTestTarget *observer = newTarget();
        subscribe(target, QStringLiteral("done:"), c.type);
        subscribe(observer, QStringLiteral("other:"), c.type);  // after the target: hears last
        PXService::startAsyncService(c.type, {{QStringLiteral("v"), 3}}, target, QStringLiteral("done:"));

        ASSERT_TRUE(pxRunLoopUntil([&] { return observer->count(QStringLiteral("other:")) == 1; }));
        settle();
        ASSERT_EQ(target->calls.size(), 1);
        EXPECT_TRUE(target->calls.first().onMainThread);
        EXPECT_EQ(target->calls.first().service, observer->calls.first().service);
        EXPECT_EQ(target->calls.first().service->status(), c.status);
        targets.clear();
        settle();
    }
}

// Work started without a target is wanted only by the type's subscribers: it runs for them.
TEST_F(ServiceLayerTest, AStartWithoutATargetReachesTheSubscribers)
{
    ServiceTestTarget *subscriber = newTarget();
    subscribe(subscriber, QStringLiteral("done:"), kEcho);
    PXService::startAsyncService(kEcho, {{QStringLiteral("v"), 11}}, nullptr, QString());
    ASSERT_TRUE(pxRunLoopUntil([&] { return subscriber->count(QStringLiteral("done:")) == 1; }));
    const PXServicePtr s = subscriber->calls.first().service;
    EXPECT_EQ(s->status(), 0);
    EXPECT_EQ(s->result().value(QStringLiteral("echo")), 11);
}

// A second subscription of one target to one type replaces the first; a target that goes
// takes its subscription with it; a type nobody subscribed to reaches nobody.
TEST_F(ServiceLayerTest, SubscriptionsFollowTheirTargets)
{
    PXServiceCenter *centre = PXServiceCenter::defaultCenter();
    ServiceTestTarget *target = newTarget();
    ServiceTestTarget *leaving = newTarget();
    subscribe(target, QStringLiteral("done:"), kEcho);
    subscribe(target, QStringLiteral("other:"), kEcho);
    // The centre's thread adds the new completion and then drops the one it replaces: a reader
    // on another thread can see both for a moment, never neither.
    EXPECT_TRUE(pxRunLoopUntil(
        [&] { return !centre->existComplectionForServiceWithType(kEcho, target, QStringLiteral("done:")); }));
    EXPECT_TRUE(centre->existComplectionForServiceWithType(kEcho, target, QStringLiteral("other:")));
    subscribe(leaving, QStringLiteral("done:"), kFails);
    // A selector the target lacks subscribes nothing.
    PXService::addResponder(target, QStringLiteral("missing:"), kThrows);

    targets.erase(targets.begin() + 1);  // `leaving` goes
    ASSERT_TRUE(pxRunLoopUntil([&] { return !centre->existComplectionForServiceWithType(kFails, nullptr, {}); }));

    PXService::startSyncService(kEcho, {{QStringLiteral("v"), 1}});
    PXService::startSyncService(kFails, {});
    PXService::startSyncService(kThrows, {});
    settle();
    ASSERT_EQ(target->calls.size(), 1);
    EXPECT_EQ(target->calls.first().selector, QStringLiteral("other:"));
    EXPECT_EQ(target->calls.first().service->result().value(QStringLiteral("echo")), 1);
    EXPECT_FALSE(centre->existComplectionForServiceWithType(kThrows, nullptr, {}));
}

// A looked-up type with wildcards reaches every completion whose type it fits, in the order
// they subscribed.
TEST_F(ServiceLayerTest, APatternTypeReachesMatchingCompletionsInRegistryOrder)
{
    QStringList heard;
    const QList<QPair<QString, QString>> subscriptions = {
        {QStringLiteral("first"), kFails}, {QStringLiteral("second"), kEcho},
        {QStringLiteral("elsewhere"), QStringLiteral("PXOther.echo:")}, {QStringLiteral("third"), kFails}};
    for (const auto &[name, type] : subscriptions) {
        ServiceTestTarget *t = newTarget();
        t->name = name;
        t->log = &heard;
        subscribe(t, QStringLiteral("done:"), type);
    }
    PXServiceCenter::defaultCenter()->responseForService(
        std::make_shared<PXService>(QStringLiteral("PXTest?ork.*"), QVariantMap()));
    settle();
    EXPECT_EQ(heard, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
}

} // namespace

#include "ServiceLayerTest.moc"
