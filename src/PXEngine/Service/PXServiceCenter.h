#pragma once

#include "PXEngine/Service/PXService.h"
#include "PXEngine/Service/PXServiceAttachments.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QThread;

// One registry entry: every finished service whose type matches `serviceType` is handed to
// `completionBlock` on the main thread. The target is held weakly; the block does nothing once
// it has gone.
class PXServiceCompletion
{
public:
    using Block = std::function<void(const PXServicePtr &)>;

    PXServiceCompletion(const QString &serviceType, const QPointer<QObject> &target, const QString &selectorString,
                        Block block);
    ~PXServiceCompletion();

    QString serviceType() const { return m_serviceType; }
    QObject *target() const { return m_target.data(); }
    QString selectorString() const { return m_selectorString; }
    const Block &completionBlock() const { return m_completionBlock; }

private:
    QString m_serviceType;
    QPointer<QObject> m_target;
    QString m_selectorString;
    Block m_completionBlock;
};
using PXServiceCompletionPtr = std::shared_ptr<PXServiceCompletion>;

// Kept on the subscribing target (one per type) and destroyed with it, or when the target
// subscribes to the type again: its destruction takes its completion out of the registry.
class PXServiceResponder
{
public:
    explicit PXServiceResponder(PXServiceCompletionPtr completion);
    ~PXServiceResponder();

    PXServiceCompletionPtr completion() const { return m_completion; }

private:
    PXServiceCompletionPtr m_completion;
};

// The service centre: the registry of completions (subscriptions to finished services by type)
// and the delivery of finished services to them. One instance, created on first use, lives for
// the whole process with its own thread, which runs from the constructor to the end.
//
// Threads: every registry change (subscribing, unsubscribing) and the selection step of a
// delivery run on the centre's thread, so they are serialised; the calls return at once.
// Completion blocks run on the main thread, in registry order. The existence query runs on the
// caller's thread under the registry's lock, so it sees each change whole.
//
// Matching: a completion matches a looked-up type when its serviceType fits the type taken as
// a LIKE pattern ("*" any run of characters, "?" one character, case counted); it matches a
// (type, target, selector) triple when in addition its target is that object and its selector
// that name. Entries are also indexed by their exact type, so a type without wildcards finds
// its completions without looking at the others.
class PXServiceCenter : public QObject
{
public:
    static PXServiceCenter *defaultCenter();

    // Subscribes (see PXService::addResponder). Nothing happens when the target lacks the
    // selector's method or already has this subscription.
    void addResponder(QObject *target, const QString &selector, const QString &type);
    void removeComplection(const PXServiceCompletionPtr &completion);
    // Hands the finished service to every completion of its type.
    void responseForService(const PXServicePtr &service);
    // With target and selector: a completion matches the triple; with either missing: one
    // matches the type.
    bool existComplectionForServiceWithType(const QString &type, const QObject *target, const QString &selector) const;
    // Runs the block at once on the centre's thread, else queues it there without waiting.
    void performOnMyThreadWithBlock(std::function<void()> block);

    // A copy of the registry, in order of registration.
    QList<PXServiceCompletionPtr> completionsArray() const;
    QThread *myThread() const { return m_myThread; }

    // The LIKE comparison of the registry's filters.
    static bool typeMatches(const QString &serviceType, const QString &pattern);

private:
    PXServiceCenter();
    // Registry access under m_mutex.
    QList<PXServiceCompletionPtr> selectLocked(const QString &type) const;
    bool containsTripleLocked(const QString &type, const QObject *target, const QString &selector) const;
    void registerOnMyThread(const QPointer<QObject> &target, const PXServiceAttachments::SlotPtr &slot, const QString &selector,
                            const QString &type);

    QThread *m_myThread = nullptr;
    mutable QMutex m_mutex;
    QList<PXServiceCompletionPtr> m_completionsArray;
    QHash<QString, QList<PXServiceCompletionPtr>> m_byType;
};
