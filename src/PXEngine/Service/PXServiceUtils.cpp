/*
 * Builds the signed common query part of an API URL from values stored in the standard user
 * defaults and returns it escaped. Token_id and the caller's own parameters are left for the
 * caller to append.
 */
#include "PXEngine/Service/PXServiceUtils.h"

#include "PXEngine/OldService/PXService/PXOldService.h"
#include "platform/foundation/NSUserDefaults.h"

QString PXServiceUtils::assembleUrlCommonPartWithActionName(const QString &action)
{
    // A null action returns "" before any stored value is read. An empty but non-null action still
    // builds a full URL, with an empty action value.
    if (action.isNull())
        return QStringLiteral("");
    NSUserDefaults *d = NSUserDefaults::standardUserDefaults();
    const QString userClient = d->stringForKey(QStringLiteral("user_client"));
    QString url = d->stringForKey(QStringLiteral("API_PREFIX"));
    url += QStringLiteral("?user_client=") + userClient;
    url += QStringLiteral("&client_version=") + d->stringForKey(QStringLiteral("client_version"));
    url += QStringLiteral("&action=") + action;
    // "udid=...&time_code=...&timestamp=...", signed as every request of the engine is.
    url += QLatin1Char('&') + PXOldService::signaturePart(action, userClient);
    url += QStringLiteral("&union_id=") + d->stringForKey(QStringLiteral("client_union"));
    // getPermanentID's text is appended as it stands, with no separator, so any leading "&" has to
    // come from it.
    url += PXOldService::getPermanentID();
    // Escaping runs last, over the whole string including the signature part.
    return PXOldService::escapeEnvelope(url);
}
