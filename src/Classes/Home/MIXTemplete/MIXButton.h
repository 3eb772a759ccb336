#pragma once

#include "Classes/Home/CMSTemplete/CMSButton.h"
#include "Classes/Home/MIXTemplete/MIXFilling.h"

// The MIX engine's button: title, colours and a picture loaded from an address (as it is, with
// 6-point corners); a tap reports its link to the target. Made by UIBuilder; main thread.
class MIXButton : public CMSButton, public MIXFilling
{
    Q_OBJECT
public:
    MIXButton();
    void fillingDataForUI(const PXJson &compoDic, const PXJson &data) override;
    // The address last loaded.
    QString imUrl() const { return url(); }
};
