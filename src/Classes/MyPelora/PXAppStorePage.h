#pragma once

#include "platform/services/PXOutsideServices.h"
#include "platform/uikit/UIApplication.h"

#include <QUrl>

// Opens the application's page in the platform's application store (the setting
// "app_store_url"), when the platform can open it. The rating rows and the about panel's
// upgrade button share it. False when nothing could open it (no store, no browser here).
inline bool pxOpenAppStorePage()
{
    const QUrl url(PXOutsideServices::appStoreURL());
    UIApplication *app = UIApplication::sharedApplication();
    return url.isValid() && app->canOpenURL(url) && app->openURL(url);
}
