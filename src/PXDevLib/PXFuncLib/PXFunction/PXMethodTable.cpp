/*
 * Keeps named operations in per-class tables keyed by QMetaObject, with one table set for instance
 * operations and one for class operations. A name is resolved by walking the class's superClass
 * chain, so subclasses inherit entries. Each name maps to a shared Slot, so swapping what two
 * slots hold changes the result for every class that resolves to them. Both table sets are
 * function-local statics that reset empties, and class operations are invoked with a null object.
 */
#include "PXMethodTable.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>

#include <map>
#include <memory>

namespace {
// One slot per operation; exchanging swaps what two slots hold, wherever they live, like the
// runtime's method records.
struct Slot {
    PXMethodTable::Imp imp;
};
using Table = std::map<QString, std::shared_ptr<Slot>>;

std::map<const QMetaObject *, Table> &instanceTables()
{
    static std::map<const QMetaObject *, Table> t;
    return t;
}
std::map<const QMetaObject *, Table> &classTables()
{
    static std::map<const QMetaObject *, Table> t;
    return t;
}

std::shared_ptr<Slot> findSlot(std::map<const QMetaObject *, Table> &tables, const QMetaObject *cls,
                               const QString &name)
{
    // The first class on the chain whose table has the name wins, so a subclass entry hides its
    // base's entry.
    for (const QMetaObject *m = cls; m; m = m->superClass()) {
        auto t = tables.find(m);
        if (t == tables.end())
            continue;
        auto s = t->second.find(name);
        if (s != t->second.end())
            return s->second;
    }
    return nullptr;
}

bool addTo(std::map<const QMetaObject *, Table> &tables, const QMetaObject *cls, const QString &name,
           PXMethodTable::Imp imp)
{
    if (!cls)
        return false;
    Table &t = tables[cls];
    // An existing name is never overwritten here; replaceMethod is the call that overwrites.
    if (t.count(name))
        return false;
    t[name] = std::make_shared<Slot>(Slot{std::move(imp)});
    return true;
}

void exchange(std::map<const QMetaObject *, Table> &tables, const QMetaObject *cls, const QString &original,
              const QString &alternative)
{
    if (!cls)
        return;
    std::shared_ptr<Slot> orig = findSlot(tables, cls, original);
    std::shared_ptr<Slot> alt = findSlot(tables, cls, alternative);
    // Both names must resolve to a callable that is set, otherwise nothing changes.
    if (!orig || !alt || !orig->imp || !alt->imp)
        return;
    // When cls only inherits the original, it gets its own entry holding the alternative's
    // callable, and the alternative name gets a new slot holding the original's callable. The
    // inherited base slots stay as they are for other classes.
    if (addTo(tables, cls, original, alt->imp)) {
        // The class only inherited the original: the alternative name now reaches it.
        tables[cls][alternative] = std::make_shared<Slot>(Slot{orig->imp});
    } else {
        // When cls already has its own original, the two shared slots swap contents, which also
        // affects every class that resolves to them.
        std::swap(orig->imp, alt->imp);
    }
}
} // namespace

bool PXMethodTable::addMethod(const QMetaObject *cls, const QString &name, Imp imp)
{
    return addTo(instanceTables(), cls, name, std::move(imp));
}

void PXMethodTable::replaceMethod(const QMetaObject *cls, const QString &name, Imp imp)
{
    if (!cls)
        return;
    Table &t = instanceTables()[cls];
    auto it = t.find(name);
    if (it != t.end())
        it->second->imp = std::move(imp);
    else
        t[name] = std::make_shared<Slot>(Slot{std::move(imp)});
}

PXMethodTable::Imp PXMethodTable::lookup(const QMetaObject *cls, const QString &name)
{
    auto s = findSlot(instanceTables(), cls, name);
    return s ? s->imp : Imp();
}

bool PXMethodTable::respondsTo(const QMetaObject *cls, const QString &name)
{
    return bool(lookup(cls, name));
}

QVariant PXMethodTable::invoke(QObject *self, const QString &name, const QVariantList &args)
{
    if (!self)
        return QVariant();
    // Lookup starts from the object's dynamic class, so entries in its subclass tables take
    // precedence.
    Imp imp = lookup(self->metaObject(), name);
    return imp ? imp(self, args) : QVariant();
}

bool PXMethodTable::addClassMethod(const QMetaObject *cls, const QString &name, Imp imp)
{
    return addTo(classTables(), cls, name, std::move(imp));
}

PXMethodTable::Imp PXMethodTable::lookupClassMethod(const QMetaObject *cls, const QString &name)
{
    auto s = findSlot(classTables(), cls, name);
    return s ? s->imp : Imp();
}

QVariant PXMethodTable::invokeClassMethod(const QMetaObject *cls, const QString &name, const QVariantList &args)
{
    Imp imp = lookupClassMethod(cls, name);
    // Class operations receive a null object.
    return imp ? imp(nullptr, args) : QVariant();
}

void PXMethodTable::exchangeInstanceMethods(const QMetaObject *cls, const QString &original, const QString &alternative)
{
    exchange(instanceTables(), cls, original, alternative);
}

void PXMethodTable::exchangeClassMethods(const QMetaObject *cls, const QString &original, const QString &alternative)
{
    exchange(classTables(), cls, original, alternative);
}

void PXMethodTable::reset()
{
    // Drops every slot, including inherited and exchanged ones, so tables start empty again.
    instanceTables().clear();
    classTables().clear();
}
