#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

class QMetaObject;
class QObject;

// Operations of a class that can be replaced at run time: the stand-in for the object runtime's
// method lists. Each class (identified by its QMetaObject, so subclasses inherit through
// superClass()) keeps a table of named operations; lookups climb to the base classes. The
// application shell's categories use it to install their own view-controller behaviour once,
// when they load.
//
// Instance operations receive the object; class operations receive nullptr. Main thread only.
class PXMethodTable
{
public:
    using Imp = std::function<QVariant(QObject *self, const QVariantList &args)>;

    // Adds an operation to the class itself; false (and nothing changes) when the class already
    // has its own operation of that name.
    static bool addMethod(const QMetaObject *cls, const QString &name, Imp imp);
    // Adds the operation or replaces the class's own one.
    static void replaceMethod(const QMetaObject *cls, const QString &name, Imp imp);
    // The class's operation, its own or inherited; empty when none.
    static Imp lookup(const QMetaObject *cls, const QString &name);
    static bool respondsTo(const QMetaObject *cls, const QString &name);
    // Calls the operation of the object's class; an invalid QVariant when there is none.
    static QVariant invoke(QObject *self, const QString &name, const QVariantList &args = {});

    // The same for class operations.
    static bool addClassMethod(const QMetaObject *cls, const QString &name, Imp imp);
    static Imp lookupClassMethod(const QMetaObject *cls, const QString &name);
    static QVariant invokeClassMethod(const QMetaObject *cls, const QString &name, const QVariantList &args = {});

    // Exchanges the behaviour of `original` and `alternative` for the class and its subclasses:
    // when the class only inherits `original`, it gets its own `original` running the
    // alternative, and `alternative` runs the inherited original; otherwise the two
    // implementations (where they are found) swap. Nothing happens when either is missing.
    static void exchangeInstanceMethods(const QMetaObject *cls, const QString &original, const QString &alternative);
    static void exchangeClassMethods(const QMetaObject *cls, const QString &original, const QString &alternative);

    // Tests: forget every table.
    static void reset();
};
