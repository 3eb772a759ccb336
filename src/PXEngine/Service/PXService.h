#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <memory>

class PXService;
using PXServicePtr = std::shared_ptr<PXService>;
Q_DECLARE_METATYPE(PXServicePtr)

// A handler: a class operation that reads the service's parameters, writes its result and
// reports failure with failedWithMsg(). It runs on the thread that starts the service.
using PXServiceHandler = void (*)(const PXServicePtr &service);

// One piece of work of the newer service layer. A service names its handler by its type, the
// handler's class name, "." and the handler's selector name ("PXURLService.sendRequest:"),
// carries parameters in and a result out, and ends with a status: 0 done, 1 failed, 2
// cancelled (asynchronous starts only).
//
// Types resolve through a fixed table of handlers registered by code (the URL runner's two are
// built in); a type nobody registered fails the service. A failure or cancel stops the work by
// unwinding through every handler and child start of the tree up to the start of the root,
// which catches it: nothing thrown inside the layer leaves it.
//
// Callers start services from any thread. A synchronous start runs the handler on the calling
// thread and returns the finished service; an asynchronous start runs it on the global
// high-priority pool and hands the finished service to the target's selector on the main
// thread. Subscribers (addResponder) get every finished service of a type on the main thread,
// through PXServiceCenter.
//
// Selectors are named like the handlers' ("serviceDidFinish:"): the target is a QObject with a
// slot or Q_INVOKABLE method of that name, without the colon, taking one PXServicePtr.
class PXService : public std::enable_shared_from_this<PXService>
{
public:
    enum Status { StatusSucceeded = 0, StatusFailed = 1, StatusCancelled = 2 };

    PXService(const QString &type, const QVariantMap &parameters);

    // ---- class operations ----
    // "Class.selector:" (colons kept). Naming a handler nobody registered is a programming
    // error: the text is still given, with a debug line, and starting it fails the service.
    static QString typeForClass(const QString &className, const QString &selectorName);
    // The text before the first "." and after the last ".".
    static QString classFromServiceType(const QString &type);
    static QString selectorFromServiceType(const QString &type);
    // Adds a handler to the table (code only, never names read from outside text).
    static void registerHandler(const QString &className, const QString &selectorName, PXServiceHandler handler);
    // Runs the service's handler on the calling thread; stops the work with "cancel" when its
    // root is no longer wanted.
    static void tryStartService(const PXServicePtr &service);
    static PXServicePtr startSyncService(const QString &type, const QVariantMap &parameters);
    // `target` and `selector` may both be empty: nobody waits for the result then.
    static void startAsyncService(const QString &type, const QVariantMap &parameters, QObject *target,
                                  const QString &selector);
    // Subscribes `target` to every finished service of `type` (see PXServiceCenter).
    static void addResponder(QObject *target, const QString &selector, const QString &type);

    // Whether `target` has the selector's method (a slot or invokable taking a PXServicePtr).
    static bool targetAnswersSelector(const QObject *target, const QString &selector);
    // Calls the selector's method of `target` with the service on the calling thread.
    static void invokeSelector(QObject *target, const QString &selector, const PXServicePtr &service);

    // ---- operations for handlers ----
    PXServicePtr startChildService(const QString &type, const QVariantMap &parameters);
    // Fails the whole tree: the root's statusMsg, status 1 and this service's result go to the
    // root, then the work stops. Does not return.
    [[noreturn]] void failedWithMsg(const QString &message);
    PXServicePtr rootService();

    // ---- fields ----
    bool wantCancel() const { return m_wantCancel.load(); }
    void setWantCancel(bool v) { m_wantCancel.store(v); }
    QString type() const { return m_type; }
    QVariantMap parameters() const { return m_parameters; }
    void setParameters(const QVariantMap &v) { m_parameters = v; }
    QVariantMap result() const { return m_result; }
    void setResult(const QVariantMap &v) { m_result = v; }
    int status() const { return m_status.load(); }
    void setStatus(int v) { m_status.store(v); }
    QString statusMsg() const { return m_statusMsg; }
    void setStatusMsg(const QString &v) { m_statusMsg = v; }
    PXServicePtr parentService() const { return m_parentService; }
    void setParentService(const PXServicePtr &v) { m_parentService = v; }

private:
    std::atomic<bool> m_wantCancel{false};
    QString m_type;
    QVariantMap m_parameters;
    QVariantMap m_result;
    std::atomic<int> m_status{StatusSucceeded};
    QString m_statusMsg;
    PXServicePtr m_parentService;
};
