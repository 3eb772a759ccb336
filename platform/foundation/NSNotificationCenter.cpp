/*
 * Keeps a registration-ordered list of observers under one mutex and delivers named notifications
 * to them synchronously. A post copies the matching observers while locked, then calls them
 * unlocked, so handlers may add or remove observers. Removal sets each observer's atomic flag,
 * which the post's copy still sees, so a removed observer is skipped for the rest of that post.
 * Each distinct owner gets one direct connection to its destroyed signal that drops its observers;
 * the connection lives in ownerWatch and is released once the owner has no observers left.
 */
#include "platform/foundation/NSNotificationCenter.h"

#include "platform/foundation/PXDispatch.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>

#include <atomic>
#include <vector>

namespace {

// One registration, held by shared pointer so a post's snapshot keeps it alive after it leaves the
// list.
struct Observer
{
    NSNotificationCenter::Token token = 0;
    const QObject* owner = nullptr;  // identity only; never dereferenced after destruction
    QString name;
    NSNotificationCenter::Handler handler;
    // Tells "no filter given" apart from a filter destroyed since, because senderFilter reads null
    // in both cases.
    bool hasSenderFilter = false;
    QPointer<const QObject> senderFilter;
    const QObject* senderIdentity = nullptr;
    // Atomic because a post reads it outside the mutex while another thread may set it under the
    // mutex.
    std::atomic<bool> removed{false};
};

} // namespace

struct NSNotificationCenter::Private
{
    mutable QMutex mutex;
    std::vector<std::shared_ptr<Observer>> observers;  // registration order
    // One destroyed-signal connection per owner, however many observers that owner has.
    QHash<const QObject*, QMetaObject::Connection> ownerWatch;
    // Starts at 1 so that 0 stays free as the token addObserver returns for an empty handler.
    Token nextToken = 1;

    // Removes matching observers (with the mutex held) and marks them so a delivery already in
    // progress skips them.
    template <typename Pred>
    void removeIf(Pred pred)
    {
        // Survivors keep their order; matched observers stay in the old vector, freed when it goes
        // out of scope unless a post's snapshot still holds them.
        std::vector<std::shared_ptr<Observer>> kept;
        kept.reserve(observers.size());
        for (auto& o : observers) {
            if (pred(*o))
                o->removed.store(true);
            else
                kept.push_back(std::move(o));
        }
        observers.swap(kept);
    }

    // A null owner (observers registered without one) never has a watch; otherwise the watch goes
    // only when no observer of that owner remains.
    void forgetOwnerIfUnused(const QObject* owner)
    {
        if (!owner)
            return;
        for (const auto& o : observers)
            if (o->owner == owner)
                return;
        auto it = ownerWatch.find(owner);
        if (it != ownerWatch.end()) {
            QObject::disconnect(*it);
            ownerWatch.erase(it);
        }
    }
};

NSNotificationCenter* NSNotificationCenter::defaultCenter()
{
    static NSNotificationCenter* center = new NSNotificationCenter;  // lives for the whole process
    return center;
}

NSNotificationCenter::NSNotificationCenter(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {}

// Owner connections are cut so a later owner destruction does not run a lambda that captures this;
// marking every observer removed stops a post already delivering from calling them.
NSNotificationCenter::~NSNotificationCenter()
{
    QMutexLocker lock(&d->mutex);
    for (const auto& c : std::as_const(d->ownerWatch))
        QObject::disconnect(c);
    for (auto& o : d->observers)
        o->removed.store(true);
}

NSNotificationCenter::Token NSNotificationCenter::addObserver(QObject* owner, const QString& name, Handler handler,
                                                              const QObject* senderFilter)
{
    // An empty handler is refused with token 0 and nothing is registered or watched.
    if (!handler)
        return 0;
    auto o = std::make_shared<Observer>();
    o->owner = owner;
    o->name = name;
    o->handler = std::move(handler);
    o->hasSenderFilter = senderFilter != nullptr;
    o->senderFilter = senderFilter;
    o->senderIdentity = senderFilter;
    QMutexLocker lock(&d->mutex);
    o->token = d->nextToken++;
    d->observers.push_back(o);
    // Only the first observer of an owner connects; later ones share that watch, which removes all
    // of the owner's observers at once.
    if (owner && !d->ownerWatch.contains(owner)) {
        // Direct connection: the owner may die on any thread; drop its observers right then.
        d->ownerWatch.insert(owner, QObject::connect(owner, &QObject::destroyed, this, [this, owner] {
            QMutexLocker l(&d->mutex);
            d->removeIf([owner](const Observer& x) { return x.owner == owner; });
            d->ownerWatch.remove(owner);
        }, Qt::DirectConnection));
    }
    return o->token;
}

void NSNotificationCenter::removeObserver(const QObject* owner)
{
    if (!owner)
        return;
    QMutexLocker lock(&d->mutex);
    d->removeIf([owner](const Observer& x) { return x.owner == owner; });
    d->forgetOwnerIfUnused(owner);
}

void NSNotificationCenter::removeObserver(const QObject* owner, const QString& name)
{
    if (!owner)
        return;
    QMutexLocker lock(&d->mutex);
    // An empty name removes all of the owner's observers; a name such as "quit" removes only those
    // registered for "quit", and the watch stays while the owner has others.
    d->removeIf([owner, &name](const Observer& x) { return x.owner == owner && (name.isEmpty() || x.name == name); });
    d->forgetOwnerIfUnused(owner);
}

// Tokens come from an increasing counter, so at most one observer matches; an unknown token
// removes nothing and leaves owner null, which forgetOwnerIfUnused ignores.
void NSNotificationCenter::removeObserver(Token token)
{
    QMutexLocker lock(&d->mutex);
    const QObject* owner = nullptr;
    d->removeIf([token, &owner](const Observer& x) {
        if (x.token != token)
            return false;
        owner = x.owner;
        return true;
    });
    d->forgetOwnerIfUnused(owner);
}

void NSNotificationCenter::postNotification(const NSNotification& notification)
{
    // Observers added during delivery are not in this snapshot, so they first hear the next post.
    std::vector<std::shared_ptr<Observer>> targets;
    {
        QMutexLocker lock(&d->mutex);
        targets.reserve(d->observers.size());
        for (const auto& o : d->observers) {
            // An observer with an empty name receives every post; otherwise the names must match
            // exactly, so an observer of "A" skips a post of "B".
            if (!o->name.isEmpty() && o->name != notification.name())
                continue;
            targets.push_back(o);
        }
    }
    // Null when the poster gave no object or it has been destroyed; a filtered observer then never
    // matches, since its senderIdentity is non-null.
    QObject* sender = notification.object();
    for (const auto& o : targets) {
        if (o->removed.load())
            continue;  // removed by an earlier observer of this same post
        if (o->hasSenderFilter) {
            // A filter that has been destroyed matches nothing, even a new object at its address.
            if (o->senderFilter.isNull() || o->senderIdentity != sender)
                continue;
        }
        // Runs without the mutex, so a handler may post or change observers on this center without
        // deadlocking.
        o->handler(notification);
    }
}

void NSNotificationCenter::postNotificationName(const QString& name, QObject* object, const QVariantMap& userInfo)
{
    postNotification(NSNotification(name, object, userInfo));
}

// The notification is captured by value, and the QPointer drops the queued post if the center is
// destroyed before the main thread runs it.
void NSNotificationCenter::postOnMainQueue(const QString& name, QObject* object, const QVariantMap& userInfo)
{
    NSNotification n(name, object, userInfo);
    QPointer<NSNotificationCenter> self(this);
    dispatch_main_async([self, n] {
        if (self)
            self->postNotification(n);
    });
}

int NSNotificationCenter::observerCount() const
{
    QMutexLocker lock(&d->mutex);
    return int(d->observers.size());
}

// Counts exact name matches only, so observers registered with an empty name are not counted for a
// given name.
int NSNotificationCenter::observerCount(const QString& name) const
{
    QMutexLocker lock(&d->mutex);
    int n = 0;
    for (const auto& o : d->observers)
        if (o->name == name)
            ++n;
    return n;
}
