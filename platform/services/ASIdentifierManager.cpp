/*
 * Returns one process-wide manager, and renders a null identifier as empty text.
 */
#include "platform/services/ASIdentifierManager.h"

ASIdentifierManager *ASIdentifierManager::sharedManager()
{
    static ASIdentifierManager manager;
    return &manager;
}

QString ASIdentifierManager::advertisingIdentifierText() const
{
    const QUuid id = advertisingIdentifier();
    // A non-null identifier would read upper-case, without braces.
    return id.isNull() ? QString(QLatin1String("")) : id.toString(QUuid::WithoutBraces).toUpper();
}
