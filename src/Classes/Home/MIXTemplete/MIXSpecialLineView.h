#pragma once

#include "Classes/Home/CMSTemplete/CMSSpecialLineView.h"
#include "Classes/Home/MIXTemplete/MIXFilling.h"

// The MIX engine's line: dashed in light grey for style 1, else its background colour. Made by
// UIBuilder; main thread.
class MIXSpecialLineView : public CMSSpecialLineView, public MIXFilling
{
    Q_OBJECT
public:
    MIXSpecialLineView();
    void fillingDataForUI(const PXJson &compoDic, const PXJson &data) override;
};
