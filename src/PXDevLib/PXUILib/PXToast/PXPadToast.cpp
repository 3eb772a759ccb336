/*
 * Shows and removes MBProgressHUD toasts on a given view, or on the application's key window when
 * the view is null. Every show goes through showToastForView. It finds the host, removes that
 * host's HUDs, and builds one new HUD with the text, the touch mask and a face chosen from the
 * type. It then shows the HUD and schedules the hide when a delay is given. The public overloads
 * differ only in the host, the mask flag, and a delay of 0, which leaves the toast up until it is
 * closed.
 */
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"

#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIWindow.h"

namespace {
UIView *hostOrKeyWindow(UIView *view)
{
    // The result is still null when there is no key window; callers return without doing anything
    // in that case.
    return view ? view : static_cast<UIView *>(UIApplication::sharedApplication()->keyWindow());
}

// Every HUD of the view goes now, faded or not: hidden ones stay as transparent subviews
// until the next toast or close on the view.
void removeAllHUDs(UIView *view)
{
    for (MBProgressHUD *hud : MBProgressHUD::allHUDsForView(view)) {
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(true);
    }
}
} // namespace

UIImage PXPadToast::toastImageForType(PXToastType type)
{
    switch (type) {
    case PXToastTypeWarning:
        return UIImage::imageNamed(QStringLiteral("toast_warning.png"));
    case PXToastTypeSuccess:
        return UIImage::imageNamed(QStringLiteral("toast_success.png"));
    case PXToastTypeFail:
        return UIImage::imageNamed(QStringLiteral("toast_fail.png"));
    default:
        // Text, spinner and any unknown type get a null image.
        return UIImage();
    }
}

void PXPadToast::showToastForView(UIView *view, PXToastType type, const QString &text, bool mask, double delay)
{
    view = hostOrKeyWindow(view);
    if (!view)
        return;
    // The old HUDs are cleared first so the new HUD is the only one on the host.
    removeAllHUDs(view);
    auto *hud = new MBProgressHUD(view);
    view->addSubview(hud);
    hud->setOpacity(0.5);
    hud->setLabelText(text);
    // With mask set, the HUD takes touches and blocks the view below it; without it, touches reach
    // the views underneath.
    hud->setUserInteractionEnabled(mask);
    // A spinner keeps the HUD's default mode. Every other type gets a custom view: text gets no
    // picture at all, and an unknown type gets an image view holding a null image, so only its
    // text shows.
    if (type != PXToastTypeSpinner) {
        hud->setMode(MBProgressHUDMode::CustomView);
        if (type != PXToastTypeText)
            hud->setCustomView(new UIImageView(toastImageForType(type)));
    }
    hud->show(true);
    // A delay of zero or less keeps the toast until closeToast or the next show on the same host.
    if (delay > 0)
        hud->hide(true, delay);
}

void PXPadToast::showToastFromView(UIView *view, PXToastType type, const QString &text, double delay)
{
    showToastForView(view, type, text, false, delay);
}

void PXPadToast::showToastFromView(UIView *view, PXToastType type, const QString &text)
{
    showToastForView(view, type, text, false, 0);
}

void PXPadToast::showMaskToastFromView(UIView *view, PXToastType type, const QString &text, double delay)
{
    showToastForView(view, type, text, true, delay);
}

void PXPadToast::showMaskToastFromView(UIView *view, PXToastType type, const QString &text)
{
    showToastForView(view, type, text, true, 0);
}

void PXPadToast::showToast(PXToastType type, const QString &text, double delay)
{
    showToastForView(nullptr, type, text, false, delay);
}

void PXPadToast::showToast(PXToastType type, const QString &text)
{
    showToastForView(nullptr, type, text, false, 0);
}

void PXPadToast::showMaskToast(PXToastType type, const QString &text, double delay)
{
    showToastForView(nullptr, type, text, true, delay);
}

void PXPadToast::showMaskToast(PXToastType type, const QString &text)
{
    showToastForView(nullptr, type, text, true, 0);
}

void PXPadToast::closeToastForView(UIView *view)
{
    view = hostOrKeyWindow(view);
    // Unlike removeAllHUDs, this does not ask for removal on hide; the next show on the host
    // clears the hidden HUDs.
    if (view)
        MBProgressHUD::hideAllHUDsForView(view, true);
}

void PXPadToast::closeToastFromView(UIView *view)
{
    closeToastForView(view);
}

void PXPadToast::closeToast()
{
    closeToastForView(nullptr);
}
