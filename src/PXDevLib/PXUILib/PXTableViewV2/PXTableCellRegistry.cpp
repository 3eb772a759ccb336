/*
 * Keeps one process-wide map from cell names to factories. Registering stores a factory, and
 * create calls it to build a new cell that the caller then owns. Lookups never add entries.
 */
#include "PXDevLib/PXUILib/PXTableViewV2/PXTableCellRegistry.h"

#include <QHash>

namespace {
// A function-local static is built on first use, so registrations made during other static
// initialisation find the map ready.
QHash<QString, PXTableCellRegistry::Factory> &table()
{
    static QHash<QString, PXTableCellRegistry::Factory> t;
    return t;
}
} // namespace

void PXTableCellRegistry::registerCellClass(const QString &name, Factory factory)
{
    // Empty names and empty factories are ignored. Registering a name a second time replaces the
    // earlier factory.
    if (!name.isEmpty() && factory)
        table().insert(name, std::move(factory));
}

bool PXTableCellRegistry::isRegistered(const QString &name)
{
    return table().contains(name);
}

UITableViewCell *PXTableCellRegistry::create(const QString &name, UITableViewCellStyle style,
                                             const QString &reuseIdentifier)
{
    const auto it = table().constFind(name);
    if (it == table().constEnd())
        return nullptr;
    return (*it)(style, reuseIdentifier);
}
