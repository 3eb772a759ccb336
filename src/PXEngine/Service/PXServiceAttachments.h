#pragma once

#include <QObject>
#include <QString>

#include <memory>

// Objects kept on behalf of a QObject under a key and destroyed with it: the service layer's
// runners and responders live exactly as long as their target. Putting a value under a key
// that holds one replaces (and so destroys) the earlier value.
//
// Any thread: the slot of an owner is taken on a thread where the owner is certainly alive;
// values may be attached from other threads later, and attaching to an owner that has gone
// meanwhile keeps nothing. Values are destroyed outside the lock, on the thread that replaced
// them or that destroyed the owner.
class PXServiceAttachments
{
public:
    struct Slot;
    using SlotPtr = std::shared_ptr<Slot>;

    // The owner's slot, made on first use.
    static SlotPtr slotFor(QObject *owner);
    // False, keeping nothing, when the slot's owner has been destroyed.
    static bool attach(const SlotPtr &slot, const QString &key, std::shared_ptr<void> value);
    // Whether a value is kept under the key (tests).
    static bool has(QObject *owner, const QString &key);
};
