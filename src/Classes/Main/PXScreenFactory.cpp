/*
 * Keeps a process-wide, mutex-guarded table from registered class name to maker function, and
 * builds view controllers from it. Every public entry first calls ensureCatalogued, which sets a
 * flag under the lock and then runs PXScreenCatalog::registerAll outside it, so the catalogue's
 * own registerScreen calls can take the lock again. make copies the maker out under the lock,
 * calls it unlocked, tags the result with its registered name and then writes the entry values
 * through Qt properties. isKindOf checks that tag before walking the meta-object chain.
 */
#include "Classes/Main/PXScreenFactory.h"

#include "platform/foundation/PXLog.h"
#include "platform/uikit/UIViewController.h"

#include <QHash>
#include <QMetaProperty>
#include <QMutex>
#include <QMutexLocker>

namespace {

// Marks a made controller with the name it was registered under.
constexpr const char *kMadeClassProperty = "_px_screen_class";

struct Registry
{
    QMutex mutex;
    QHash<QString, PXScreenFactory::Maker> makers;
    bool catalogued = false;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// Runs the catalogue once, outside the lock (its entries call registerScreen).
void ensureCatalogued()
{
    Registry &r = registry();
    {
        QMutexLocker lock(&r.mutex);
        if (r.catalogued)
            return;
        // The flag is set before registerAll runs, so the registerScreen calls made by the
        // catalogue see it already set and return at once instead of running the catalogue again.
        r.catalogued = true;
    }
    // Runs without the lock, because QMutex is not recursive and each catalogue entry locks it
    // again in registerScreen.
    PXScreenCatalog::registerAll();
}

} // namespace

void PXScreenFactory::registerScreen(const QString &className, Maker maker)
{
    if (className.isEmpty() || !maker)
        return;
    // The catalogue runs first, so a registration made before first use is not overwritten.
    ensureCatalogued();
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    // insert replaces an earlier maker of the same name, so the last registration wins.
    r.makers.insert(className, std::move(maker));
}

void PXScreenFactory::unregisterScreen(const QString &className)
{
    ensureCatalogued();
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.makers.remove(className);
}

bool PXScreenFactory::has(const QString &className)
{
    ensureCatalogued();
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.makers.contains(className);
}

QStringList PXScreenFactory::registeredClassNames()
{
    ensureCatalogued();
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    // Hash keys come in no defined order; sorting gives callers a stable list.
    QStringList names = r.makers.keys();
    names.sort();
    return names;
}

UIViewController *PXScreenFactory::make(const QString &className, const QVariantMap &entryValues)
{
    ensureCatalogued();
    Maker maker;
    {
        Registry &r = registry();
        QMutexLocker lock(&r.mutex);
        // value() gives an empty Maker for an unknown name. Copying it lets the maker run after
        // the lock is released, so a maker may itself call the factory.
        maker = r.makers.value(className);
    }
    if (!maker) {
        PXLOG(QStringLiteral("no screen registered for class %1").arg(className));
        return nullptr;
    }
    UIViewController *controller = maker(entryValues);
    if (!controller) {
        PXLOG(QStringLiteral("the maker of %1 made nothing").arg(className));
        return nullptr;
    }
    // Records the registered name, which can differ from the C++ class name; madeClassName and
    // isKindOf read it back.
    controller->setProperty(kMadeClassProperty, className);
    applyEntryValues(controller, entryValues);
    return controller;
}

QString PXScreenFactory::madeClassName(const QObject *object)
{
    return object ? object->property(kMadeClassProperty).toString() : QString();
}

bool PXScreenFactory::isKindOf(const QObject *object, const QString &className)
{
    if (!object || className.isEmpty())
        return false;
    // A controller made under "ProductViewCtrlor" matches here even if its maker returned an
    // object of some other C++ class.
    if (madeClassName(object) == className)
        return true;
    const QByteArray name = className.toUtf8();
    // Walks from the most derived class up through every base, so the name of a base class matches
    // too.
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (name == meta->className())
            return true;
    }
    return false;
}

QStringList PXScreenFactory::applyEntryValues(UIViewController *controller, const QVariantMap &entryValues)
{
    QStringList skipped;
    if (!controller)
        return entryValues.keys();
    const QMetaObject *meta = controller->metaObject();
    for (auto it = entryValues.cbegin(); it != entryValues.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        const int index = meta->indexOfProperty(name.constData());
        // A missing or read-only property is logged and skipped; nothing is stored as a dynamic
        // property.
        if (index < 0 || !meta->property(index).isWritable()) {
            PXLOG(QStringLiteral("%1 has no settable entry value %2").arg(QLatin1String(meta->className()), it.key()));
            skipped << it.key();
            continue;
        }
        // write fails when the value cannot be converted to the property's type.
        if (!meta->property(index).write(controller, it.value())) {
            PXLOG(QStringLiteral("%1 did not take entry value %2").arg(QLatin1String(meta->className()), it.key()));
            skipped << it.key();
        }
    }
    return skipped;
}
