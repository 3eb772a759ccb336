// The build bar's stamp: the date and time as the compiler writes them. A file of its own, kept
// out of the unity batches, so the changing stamp keeps no other file from the compiler cache.

#include "PXEngine/Utilities/ActionMenu/ActionMenu.h"

QString ActionMenu::buildStamp()
{
    return QStringLiteral("build: %1 / %2").arg(QLatin1String(__DATE__), QLatin1String(__TIME__));
}
