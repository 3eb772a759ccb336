#pragma once

// Screens of other subsystems are made by class name through this registry, so the root screen
// and the link router never include (or depend on the existence of) the classes they open.
//
// A maker builds the controller; the entry values are then applied through the controller's
// setters: every key names a Qt property (Q_PROPERTY with a WRITE setter) of the made class.
// A key the class does not declare is not stored as a dynamic property: it is reported in the
// debug log and skipped, so a typo in a link can never smuggle state into a screen.
//
// All registrations live in one function, PXScreenCatalog::registerAll() (PXScreenCatalog.cpp);
// static registration objects would be dropped by the static-library linker. make() and has()
// run registerAll() once on first use.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <type_traits>

class QObject;
class UIViewController;

class PXScreenFactory
{
public:
    // Builds the controller. It receives the entry values too, for classes whose constructor
    // needs one of them; the factory applies them through setters afterwards in any case.
    using Maker = std::function<UIViewController *(const QVariantMap &entryValues)>;

    // A new controller of the class, without a parent, the entry values applied; null when the
    // class is not registered (the caller logs and does nothing) or the maker gave nothing.
    static UIViewController *make(const QString &className, const QVariantMap &entryValues = {});
    static bool has(const QString &className);
    static QStringList registeredClassNames();

    // Registers (or replaces) the maker of a class.
    static void registerScreen(const QString &className, Maker maker);
    // Registers a class made with its parentless default constructor.
    template <class T>
    static void registerScreen(const QString &className)
    {
        static_assert(std::is_base_of_v<UIViewController, T>, "screens are view controllers");
        registerScreen(className, [](const QVariantMap &) -> UIViewController * { return new T(); });
    }
    // Removes a class (tests).
    static void unregisterScreen(const QString &className);

    // Whether the object is a screen of the class: made by this factory under that name, or of
    // a C++ class of that name (or derived from one).
    static bool isKindOf(const QObject *object, const QString &className);
    // The registered class name a controller was made under ("" for controllers made directly).
    static QString madeClassName(const QObject *object);

    // Sets each entry value through the property of that name; returns the keys that were not
    // properties of the controller's class (and so were skipped).
    static QStringList applyEntryValues(UIViewController *controller, const QVariantMap &entryValues);
};

// The one list of registrations; owners of screens add their line in PXScreenCatalog.cpp.
namespace PXScreenCatalog {
void registerAll();
}
