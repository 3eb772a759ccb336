#pragma once

#include "Classes/Home/MIXTemplete/MIXFilling.h"
#include "platform/uikit/UIView.h"

// The MIX engine's separator block: a height of half its "height" and optional lines at the
// top and bottom. Made by UIBuilder; main thread.
class MIXSpecialView : public UIView, public MIXFilling
{
    Q_OBJECT
public:
    MIXSpecialView();
    void fillingDataForUI(const PXJson &compoDic, const PXJson &data) override;
};
