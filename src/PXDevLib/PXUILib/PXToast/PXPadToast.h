#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

#include <QString>

// The face of a toast: 0 text only, 1 spinner, 2 warning, 3 success, 4 failure; any other
// value shows the text alone.
using PXToastType = int;
enum : int { PXToastTypeText = 0, PXToastTypeSpinner = 1, PXToastTypeWarning = 2, PXToastTypeSuccess = 3, PXToastTypeFail = 4 };

// The application's toasts: one progress HUD per view (the key window when the view is nil),
// with a text and a spinner or a status picture, optionally taking every touch on the view,
// optionally hiding itself after a delay. A new toast on a view replaces that view's toasts.
class PXPadToast
{
public:
    PXPadToast() = delete;

    static void showToastForView(UIView *view, PXToastType type, const QString &text, bool mask, double delay);
    static void showToastFromView(UIView *view, PXToastType type, const QString &text, double delay);
    static void showToastFromView(UIView *view, PXToastType type, const QString &text);
    static void showMaskToastFromView(UIView *view, PXToastType type, const QString &text, double delay);
    static void showMaskToastFromView(UIView *view, PXToastType type, const QString &text);
    static void showToast(PXToastType type, const QString &text, double delay);
    static void showToast(PXToastType type, const QString &text);
    static void showMaskToast(PXToastType type, const QString &text, double delay);
    static void showMaskToast(PXToastType type, const QString &text);
    static void closeToastForView(UIView *view);
    static void closeToastFromView(UIView *view);
    static void closeToast();

    // "toast_warning.png", "toast_success.png", "toast_fail.png" for 2, 3, 4; null otherwise.
    static UIImage toastImageForType(PXToastType type);
};
