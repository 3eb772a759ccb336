#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

// The account's request service. What the shell uses of it: signing out.
class PXUserService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind { SignOutKind = 1 };

    // "logout_user"; the answer (a PXModel, hasError on failure) reaches the callback.
    void signOutUser();
};
