/*
 * Sends the sign-out and CMS-message-count requests. Each sets its kind before sending, so
 * assembledModel turns a count answer into a PXCMSmessage and passes every other answer to
 * PXOldService.
 */
#include "Classes/Login/PXUserService.h"

#include "Classes/Login/PXCMSmessage.h"

void PXUserService::signOutUser()
{
    setType(SignOutKind);
    asynGet(assembledUrl(QStringLiteral("logout_user"), QString()));
}

void PXUserService::getCmsMessagecount()
{
    setType(CmsMessageCountKind);
    asynGet(assembledUrl(QStringLiteral("get_cms_message_count"), param(QStringLiteral("pageid"), QStringLiteral("0"))));
}

PXModelPtr PXUserService::assembledModel(const PXJson &dic, int type)
{
    if (type == CmsMessageCountKind)
        return PXCMSmessage::fromDictionary(dic);
    return PXOldService::assembledModel(dic, type);
}
