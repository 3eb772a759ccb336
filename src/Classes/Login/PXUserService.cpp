#include "Classes/Login/PXUserService.h"

void PXUserService::signOutUser()
{
    setType(SignOutKind);
    asynGet(assembledUrl(QStringLiteral("logout_user"), QString()));
}
