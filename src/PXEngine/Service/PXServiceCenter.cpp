#include "PXEngine/Service/PXServiceCenter.h"

#include "platform/foundation/PXDispatch.h"
#include "platform/foundation/PXLog.h"

#include <QMutexLocker>
#include <QThread>

namespace {

// Registry keys of the responders kept on a target: one per service type.
QString serviceCenterResponderKey(const QString &type)
{
    return QStringLiteral("PXServiceResponder:") + type;
}

bool serviceCenterHasWildcard(const QString &pattern)
{
    return pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'));
}

} // namespace

// ---------------------------------------------------------------- completion and responder

PXServiceCompletion::PXServiceCompletion(const QString &serviceType, const QPointer<QObject> &target,
                                         const QString &selectorString, Block block)
    : m_serviceType(serviceType), m_target(target), m_selectorString(selectorString), m_completionBlock(std::move(block))
{
}

PXServiceCompletion::~PXServiceCompletion()
{
    PXLOG(QStringLiteral("PXServiceCompletion dealloc: %1 %2").arg(m_serviceType, m_selectorString));
}

PXServiceResponder::PXServiceResponder(PXServiceCompletionPtr completion) : m_completion(std::move(completion)) {}

PXServiceResponder::~PXServiceResponder()
{
    PXLOG(QStringLiteral("PXServiceResponder dealloc: %1").arg(m_completion ? m_completion->serviceType() : QString()));
    if (m_completion)
        PXServiceCenter::defaultCenter()->removeComplection(m_completion);
}

// ---------------------------------------------------------------- the centre

PXServiceCenter *PXServiceCenter::defaultCenter()
{
    // Created once, lives as long as the process (its thread runs until the end).
    static PXServiceCenter *center = new PXServiceCenter();
    return center;
}

PXServiceCenter::PXServiceCenter()
{
    m_myThread = new QThread();
    m_myThread->setObjectName(QStringLiteral("PXServiceCenter"));
    moveToThread(m_myThread);
    m_myThread->start();
}

void PXServiceCenter::performOnMyThreadWithBlock(std::function<void()> block)
{
    if (QThread::currentThread() == m_myThread)
        block();
    else
        QMetaObject::invokeMethod(this, std::move(block), Qt::QueuedConnection);
}

bool PXServiceCenter::typeMatches(const QString &serviceType, const QString &pattern)
{
    // Greedy glob with one back-track point: the latest "*" and where its run ends so far.
    const qsizetype n = serviceType.size();
    const qsizetype m = pattern.size();
    qsizetype i = 0, j = 0, star = -1, resume = 0;
    while (i < n) {
        if (j < m && (pattern[j] == QLatin1Char('?') || pattern[j] == serviceType[i])) {
            ++i;
            ++j;
        } else if (j < m && pattern[j] == QLatin1Char('*')) {
            star = j++;
            resume = i;
        } else if (star >= 0) {
            j = star + 1;
            i = ++resume;
        } else {
            return false;
        }
    }
    while (j < m && pattern[j] == QLatin1Char('*'))
        ++j;
    return j == m;
}

QList<PXServiceCompletionPtr> PXServiceCenter::selectLocked(const QString &type) const
{
    if (!serviceCenterHasWildcard(type))
        return m_byType.value(type);
    QList<PXServiceCompletionPtr> selected;
    for (const PXServiceCompletionPtr &c : m_completionsArray)
        if (typeMatches(c->serviceType(), type))
            selected.append(c);
    return selected;
}

bool PXServiceCenter::containsTripleLocked(const QString &type, const QObject *target, const QString &selector) const
{
    const QList<PXServiceCompletionPtr> candidates = selectLocked(type);
    for (const PXServiceCompletionPtr &c : candidates)
        if (c->target() == target && c->selectorString() == selector)
            return true;
    return false;
}

bool PXServiceCenter::existComplectionForServiceWithType(const QString &type, const QObject *target,
                                                         const QString &selector) const
{
    QMutexLocker lock(&m_mutex);
    if (!target || selector.isEmpty())
        return !selectLocked(type).isEmpty();
    return containsTripleLocked(type, target, selector);
}

QList<PXServiceCompletionPtr> PXServiceCenter::completionsArray() const
{
    QMutexLocker lock(&m_mutex);
    return m_completionsArray;
}

void PXServiceCenter::addResponder(QObject *target, const QString &selector, const QString &type)
{
    if (!PXService::targetAnswersSelector(target, selector))
        return;
    // The target is alive here (the caller holds it); its slot keeps track of whether it still
    // is when the centre's thread gets to the subscription.
    PXServiceAttachments::SlotPtr slot = PXServiceAttachments::slotFor(target);
    QPointer<QObject> weakTarget(target);
    performOnMyThreadWithBlock([this, weakTarget, slot, selector, type] {
        registerOnMyThread(weakTarget, slot, selector, type);
    });
}

void PXServiceCenter::registerOnMyThread(const QPointer<QObject> &target, const PXServiceAttachments::SlotPtr &slot,
                                         const QString &selector, const QString &type)
{
    QObject *object = target.data();
    if (!object)
        return;
    {
        QMutexLocker lock(&m_mutex);
        if (containsTripleLocked(type, object, selector))
            return;
    }
    // Weak references are copied from the caller's, never made here from a raw pointer: the
    // target lives on another thread and may be going.
    auto completion = std::make_shared<PXServiceCompletion>(
        type, target, selector, [target, selector](const PXServicePtr &service) {
            if (QObject *t = target.data())
                PXService::invokeSelector(t, selector, service);
        });
    {
        QMutexLocker lock(&m_mutex);
        m_completionsArray.append(completion);
        m_byType[type].append(completion);
    }
    // Replacing an earlier responder of this type removes its completion, at once (this is
    // the centre's thread). A target gone meanwhile keeps nothing: the new responder goes at
    // once and takes its completion with it.
    PXServiceAttachments::attach(slot, serviceCenterResponderKey(type), std::make_shared<PXServiceResponder>(completion));
}

void PXServiceCenter::removeComplection(const PXServiceCompletionPtr &completion)
{
    if (!completion)
        return;
    performOnMyThreadWithBlock([this, completion] {
        QMutexLocker lock(&m_mutex);
        m_completionsArray.removeOne(completion);
        auto it = m_byType.find(completion->serviceType());
        if (it == m_byType.end())
            return;
        it->removeOne(completion);
        if (it->isEmpty())
            m_byType.erase(it);
    });
}

void PXServiceCenter::responseForService(const PXServicePtr &service)
{
    if (!service)
        return;
    performOnMyThreadWithBlock([this, service] {
        QList<PXServiceCompletionPtr> selected;
        {
            QMutexLocker lock(&m_mutex);
            selected = selectLocked(service->type());
        }
        if (selected.isEmpty())
            return;
        dispatch_main_async([selected = std::move(selected), service] {
            for (const PXServiceCompletionPtr &c : selected)
                c->completionBlock()(service);
        });
    });
}
