/*
 * Keeps keyed values per owner in a slot shared by the global owner table and by callers holding
 * it, so attach can run safely after the owner has gone. slotFor creates the slot and hooks the
 * owner's destroyed signal, which takes the slot out of the table, marks it dead and drops its
 * values. attach and has hold the global lock only to find a slot, then work under that slot's own
 * lock.
 */
#include "PXEngine/Service/PXServiceAttachments.h"

#include <QHash>

#include <mutex>
#include <utility>

struct PXServiceAttachments::Slot {
    std::mutex mutex;
    // Set false only by the detach on the owner's destruction; attach refuses from then on.
    bool alive = true;
    QHash<QString, std::shared_ptr<void>> values;
};

namespace {

struct ServiceAttachmentTable {
    std::mutex mutex;
    QHash<const QObject *, PXServiceAttachments::SlotPtr> owners;
};

// Lives for the whole process: owners may be destroyed during static destruction.
ServiceAttachmentTable &serviceAttachmentTable()
{
    static auto *table = new ServiceAttachmentTable;
    return *table;
}

void serviceAttachmentsDetach(const QObject *owner)
{
    PXServiceAttachments::SlotPtr slot;
    {
        ServiceAttachmentTable &t = serviceAttachmentTable();
        std::lock_guard<std::mutex> lock(t.mutex);
        // take removes the entry, so a new object later created at the same address gets a fresh
        // slot.
        slot = t.owners.take(owner);
    }
    if (!slot)
        return;
    QHash<QString, std::shared_ptr<void>> gone;
    {
        std::lock_guard<std::mutex> lock(slot->mutex);
        slot->alive = false;
        // Swapping empties the slot under its lock while the values themselves are destroyed after
        // it.
        gone.swap(slot->values);
    }
    // `gone` is destroyed here, outside both locks: the values' destructors call back into
    // the layer.
}

} // namespace

PXServiceAttachments::SlotPtr PXServiceAttachments::slotFor(QObject *owner)
{
    if (!owner)
        return {};
    ServiceAttachmentTable &t = serviceAttachmentTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    // operator[] inserts an empty pointer on first lookup, which is filled just below.
    SlotPtr &slot = t.owners[owner];
    if (!slot) {
        slot = std::make_shared<Slot>();
        // Direct: the values go while the owner is being destroyed, on its thread.
        QObject::connect(owner, &QObject::destroyed, [owner] { serviceAttachmentsDetach(owner); });
    }
    return slot;
}

bool PXServiceAttachments::attach(const SlotPtr &slot, const QString &key, std::shared_ptr<void> value)
{
    if (!slot)
        return false;
    std::shared_ptr<void> earlier;
    {
        std::lock_guard<std::mutex> lock(slot->mutex);
        if (!slot->alive)
            return false;
        // The replaced value moves into `earlier` and is destroyed at return, after the slot's
        // lock is released.
        earlier = std::exchange(slot->values[key], std::move(value));
    }
    return true;
}

bool PXServiceAttachments::has(QObject *owner, const QString &key)
{
    SlotPtr slot;
    {
        ServiceAttachmentTable &t = serviceAttachmentTable();
        std::lock_guard<std::mutex> lock(t.mutex);
        slot = t.owners.value(owner);
    }
    if (!slot)
        return false;
    std::lock_guard<std::mutex> lock(slot->mutex);
    // A missing key yields a null pointer here, so it counts as absent.
    return slot->values.value(key) != nullptr;
}
