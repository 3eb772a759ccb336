/*
 * Runs services by looking up a handler for their type text in a process-wide table guarded by a
 * mutex, either on the calling thread or on the global pool. A failure or cancel is thrown as a
 * PXServiceStop by tryStartService or failedWithMsg, unwinds through every child start, and is
 * turned into a stop kind by serviceRunRoot at the root. After any outcome the service goes to
 * PXServiceCenter for subscribers and, for an asynchronous start with a target, to the target's
 * selector on the main thread. A PXServiceRunner attached to the target decides, when destroyed,
 * whether the root's wantCancel is set.
 */
#include "PXEngine/Service/PXService.h"

#include "PXEngine/Service/PXServiceAttachments.h"
#include "PXEngine/Service/PXServiceCenter.h"
#include "PXEngine/Service/PXServiceRunner.h"
#include "PXEngine/Service/PXURLService.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXLog.h"

#include <QHash>
#include <QMetaMethod>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

#include <exception>

namespace {

// The names of the two ways work stops early.
const QString kServiceStopCancel = QStringLiteral("cancel");
const QString kServiceStopFailed = QStringLiteral("failed");

// Thrown to stop the work of a service tree; caught only by the start of its root.
struct PXServiceStop {
    // Either kServiceStopCancel or kServiceStopFailed; serviceRunRoot treats any name but the
    // cancel one as Failed.
    QString name;
    QString reason;
};

struct ServiceHandlerTable {
    QMutex mutex;
    QHash<QString, PXServiceHandler> handlers;  // by type text
};

ServiceHandlerTable &serviceHandlerTable()
{
    // Built once on first call, thread-safely under the static-local rule, and never deleted; the
    // two URL handlers are in place before any registerHandler call can add more.
    static auto *table = [] {
        auto *t = new ServiceHandlerTable;
        t->handlers.insert(QStringLiteral("PXURLService.sendRequest:"), &PXURLService::sendRequest);
        t->handlers.insert(QStringLiteral("PXURLService.sendMultiPartFormRequest:"), &PXURLService::sendMultiPartFormRequest);
        return t;
    }();
    return *table;
}

PXServiceHandler serviceHandlerFor(const QString &type)
{
    ServiceHandlerTable &t = serviceHandlerTable();
    QMutexLocker lock(&t.mutex);
    // An unregistered type gives a null handler, which callers test before calling.
    return t.handlers.value(type);
}

// A selector's method name: "serviceDidFinish:" -> "serviceDidFinish".
QByteArray serviceSelectorMethod(const QString &selector)
{
    QString name = selector;
    // Strips every trailing colon, so "a::" and "a:" both give "a".
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.toLatin1();
}

QMetaMethod serviceSelectorMetaMethod(const QObject *target, const QString &selector)
{
    if (!target || selector.isEmpty())
        return {};
    // For "serviceDidFinish:" this asks for "serviceDidFinish(PXServicePtr)"; normalising puts the
    // text in the form moc records, so indexOfMethod can find it.
    const QByteArray signature =
        QMetaObject::normalizedSignature((serviceSelectorMethod(selector) + "(PXServicePtr)").constData());
    const int index = target->metaObject()->indexOfMethod(signature.constData());
    // A missing method gives an invalid QMetaMethod, which targetAnswersSelector reports as false
    // and invokeSelector skips.
    return index < 0 ? QMetaMethod() : target->metaObject()->method(index);
}

// Other means a handler threw something that is not a PXServiceStop.
enum class ServiceStopKind { None, Cancel, Failed, Other };

// Runs a root service and catches whatever stops its work early; nothing thrown by a handler
// leaves this function.
ServiceStopKind serviceRunRoot(const PXServicePtr &service, QString *description)
{
    try {
        PXService::tryStartService(service);
        return ServiceStopKind::None;
    } catch (const PXServiceStop &stop) {
        *description = stop.name + QStringLiteral(": ") + stop.reason;
        // A failedWithMsg("timeout") stop leaves "failed: timeout" in the description and returns
        // Failed.
        return stop.name == kServiceStopCancel ? ServiceStopKind::Cancel : ServiceStopKind::Failed;
    } catch (const std::exception &e) {
        *description = QStringLiteral("exception: ") + QString::fromLocal8Bit(e.what());
    } catch (...) {
        *description = QStringLiteral("exception");
    }
    // Reached only from the two generic catch blocks, whose description says only that an
    // exception stopped the work.
    return ServiceStopKind::Other;
}

} // namespace

// A new service has no parent, wantCancel false and status StatusSucceeded, so a handler that
// returns without failing leaves it done.
PXService::PXService(const QString &type, const QVariantMap &parameters) : m_type(type), m_parameters(parameters) {}

// ---------------------------------------------------------------- types and selectors

QString PXService::typeForClass(const QString &className, const QString &selectorName)
{
    // Example: ("PXURLService", "sendRequest:") gives "PXURLService.sendRequest:", one of the two
    // built-in keys.
    const QString type = className + QLatin1Char('.') + selectorName;
    // Only logs: the text is returned anyway, and the missing handler fails the service when it is
    // started.
    if (!serviceHandlerFor(type))
        PXLOG(QStringLiteral("no handler for service type %1").arg(type));
    return type;
}

QString PXService::classFromServiceType(const QString &type)
{
    const qsizetype dot = type.indexOf(QLatin1Char('.'));
    // Without a dot the whole text is taken as the class.
    return dot < 0 ? type : type.left(dot);
}

QString PXService::selectorFromServiceType(const QString &type)
{
    const qsizetype dot = type.lastIndexOf(QLatin1Char('.'));
    // Uses the last dot where classFromServiceType uses the first: for "a.b.c:" the class is "a"
    // and the selector "c:". Without a dot the selector is empty.
    return dot < 0 ? QString() : type.mid(dot + 1);
}

void PXService::registerHandler(const QString &className, const QString &selectorName, PXServiceHandler handler)
{
    ServiceHandlerTable &t = serviceHandlerTable();
    QMutexLocker lock(&t.mutex);
    // Same key form as typeForClass; registering a key again replaces the earlier handler.
    t.handlers.insert(className + QLatin1Char('.') + selectorName, handler);
}

bool PXService::targetAnswersSelector(const QObject *target, const QString &selector)
{
    return serviceSelectorMetaMethod(target, selector).isValid();
}

void PXService::invokeSelector(QObject *target, const QString &selector, const PXServicePtr &service)
{
    const QMetaMethod method = serviceSelectorMetaMethod(target, selector);
    // A target without the method is skipped silently; DirectConnection runs the method on the
    // calling thread, whatever thread the target lives on.
    if (method.isValid())
        method.invoke(target, Qt::DirectConnection, Q_ARG(PXServicePtr, service));
}

// ---------------------------------------------------------------- running

PXServicePtr PXService::rootService()
{
    // Follows parent links up to a service without one; services made by startSyncService or
    // startAsyncService have no parent, so they are their own root.
    PXServicePtr node = shared_from_this();
    while (node->m_parentService)
        node = node->m_parentService;
    return node;
}

void PXService::tryStartService(const PXServicePtr &service)
{
    // Checked before each handler and each child start, so setting wantCancel on the root stops
    // the tree at its next start, not in the middle of a handler.
    if (service->rootService()->wantCancel())
        throw PXServiceStop{kServiceStopCancel, QStringLiteral("nobody waits for %1").arg(service->type())};
    const PXServiceHandler handler = serviceHandlerFor(service->type());
    // failedWithMsg throws, so the call below is never reached with a null handler.
    if (!handler)
        service->failedWithMsg(QStringLiteral("unknown service type: %1").arg(service->type()));
    handler(service);
}

void PXService::failedWithMsg(const QString &message)
{
    const PXServicePtr root = rootService();
    root->setStatusMsg(message);
    root->setStatus(StatusFailed);
    // A root failing itself keeps its own result; a failing child's result is copied over the
    // root's.
    if (root.get() != this)
        root->setResult(m_result);
    // Caught by serviceRunRoot at the root's start; every handler and child start in between
    // unwinds.
    throw PXServiceStop{kServiceStopFailed, message};
}

PXServicePtr PXService::startChildService(const QString &type, const QVariantMap &parameters)
{
    // The child runs inside this call, on the parent's thread, before it returns.
    auto child = std::make_shared<PXService>(type, parameters);
    child->setParentService(shared_from_this());
    // A stop in the child throws through here into the calling handler and on to the root, so the
    // child is returned only when it finished.
    tryStartService(child);
    return child;
}

PXServicePtr PXService::startSyncService(const QString &type, const QVariantMap &parameters)
{
    auto service = std::make_shared<PXService>(type, parameters);
    QString description;
    // Every stop kind, cancel included, ends as StatusFailed here, unlike in the asynchronous
    // start.
    if (serviceRunRoot(service, &description) != ServiceStopKind::None) {
        service->setStatus(StatusFailed);
        PXLOG(QStringLiteral("service %1 stopped: %2").arg(type, description));
    }
    // The centre queues the delivery to subscribers, so this returns without waiting for them.
    PXServiceCenter::defaultCenter()->responseForService(service);
    return service;
}

void PXService::startAsyncService(const QString &type, const QVariantMap &parameters, QObject *target,
                                  const QString &selector)
{
    auto service = std::make_shared<PXService>(type, parameters);
    auto runner = std::make_shared<PXServiceRunner>(service);
    const bool answerWanted = target && !selector.isEmpty();
    if (answerWanted) {
        // A later start for this target and handler replaces (and so releases) this runner.
        PXServiceAttachments::attach(PXServiceAttachments::slotFor(target),
                                     QStringLiteral("PXServiceRunner:") + selectorFromServiceType(type), runner);
    }
    // Without a target the runner goes now, before the work is queued: unless someone
    // subscribed to the type, nobody wants the work and it ends as cancelled without running.
    runner.reset();

    // The QPointer turns null once the target is destroyed, so the queued work never calls a
    // deleted object.
    QPointer<QObject> weakTarget(target);
    // The service is captured by value and outlives both the runner and the caller.
    dispatch_global_async([service, weakTarget, answerWanted, selector] {
        QString description;
        switch (serviceRunRoot(service, &description)) {
        case ServiceStopKind::None:
            break;
        case ServiceStopKind::Cancel:
            service->setStatus(StatusCancelled);
            break;
        case ServiceStopKind::Failed:
        case ServiceStopKind::Other:
            // A handler that threw something of its own failed too: never report it as done.
            service->setStatus(StatusFailed);
            break;
        }
        // Empty only when the handler returned normally.
        if (!description.isEmpty())
            PXLOG(QStringLiteral("service %1 stopped: %2").arg(service->type(), description));
        if (answerWanted) {
            // The target lives on the main thread: whether it still exists is asked there.
            dispatch_main_async([service, weakTarget, selector] {
                // A target that also subscribed with this selector is reached through its
                // completion only.
                QObject *t = weakTarget.data();
                // Without this check a target that also subscribed to the type with this selector
                // would get the service twice, here and through the centre.
                if (t && !PXServiceCenter::defaultCenter()->existComplectionForServiceWithType(service->type(), t, selector))
                    PXService::invokeSelector(t, selector, service);
            });
        }
        // Subscribers get the service whatever the outcome, cancel and failure included; its
        // status tells them which.
        PXServiceCenter::defaultCenter()->responseForService(service);
    });
}

void PXService::addResponder(QObject *target, const QString &selector, const QString &type)
{
    PXServiceCenter::defaultCenter()->addResponder(target, selector, type);
}

// ---------------------------------------------------------------- runner

PXServiceRunner::PXServiceRunner(PXServicePtr service) : m_service(std::move(service)) {}

PXServiceRunner::~PXServiceRunner()
{
    // Runs when the runner's last owner drops it: a replaced attachment, a destroyed target, or
    // the reset right after creation. If no completion at all is registered for the type, the
    // service is marked unwanted, and tryStartService throws cancel at its next start.
    if (m_service && !PXServiceCenter::defaultCenter()->existComplectionForServiceWithType(m_service->type(), nullptr, {}))
        m_service->setWantCancel(true);
}
