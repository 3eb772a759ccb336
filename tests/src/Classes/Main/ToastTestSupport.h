#pragma once

// What the toast over a screen's view says and which picture it carries, for tests that check a
// failed answer's message reaches the shopper.

#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIImageView.h"

// The toast showing over `view` (a hidden one stays a transparent subview until the next): null
// without one.
inline MBProgressHUD *pxToastOver(UIView *view)
{
    MBProgressHUD *hud = view ? MBProgressHUD::HUDForView(view) : nullptr;
    return hud && !hud->isFinished() ? hud : nullptr;
}

// The text of the toast showing over `view`; empty without one.
inline QString pxToastTextOver(UIView *view)
{
    MBProgressHUD *hud = pxToastOver(view);
    return hud ? hud->labelText() : QString();
}

// Whether the toast showing over `view` is of `type`: the HUD's own spinner for a spinner toast,
// else the picture of a warning, success or failure.
inline bool pxToastOverIsOfType(UIView *view, PXToastType type)
{
    MBProgressHUD *hud = pxToastOver(view);
    if (type == PXToastTypeSpinner)
        return hud && hud->mode() == MBProgressHUDMode::Indeterminate;
    auto *picture = hud ? qobject_cast<UIImageView *>(hud->customView()) : nullptr;
    return picture && picture->image() == PXPadToast::toastImageForType(type);
}

// Whether the HUD showing over `view` is the HUD package's own warning form (its drawn warning
// picture) rather than one of the application's toasts.
inline bool pxWarningHUDOver(UIView *view)
{
    MBProgressHUD *hud = pxToastOver(view);
    auto *picture = hud ? qobject_cast<UIImageView *>(hud->customView()) : nullptr;
    return picture && hud->mode() == MBProgressHUDMode::CustomView
           && picture->image().toImage() == UIImage(MBProgressHUD::warningPicture()).toImage();
}
