#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

// The account's request service. What the shell uses of it: signing out, and the unread counts
// of the CMS messages.
class PXUserService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind { SignOutKind = 1, CmsMessageCountKind = 2 };

    // "logout_user"; the answer (a PXModel, hasError on failure) reaches the callback.
    void signOutUser();
    // "get_cms_message_count" with "&pageid=0"; the answer is a PXCMSmessage.
    void getCmsMessagecount();

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
};
