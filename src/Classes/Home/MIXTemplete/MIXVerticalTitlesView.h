#pragma once

#include "Classes/Home/CMSTemplete/CMSTempleteTarget.h"
#include "Classes/Home/MIXTemplete/MIXFilling.h"
#include "platform/uikit/UIView.h"

// The MIX engine's flow: one view per item of its "data_source", made from its
// "compo_templete", in rows that wrap at its width; it takes the height of its rows. Made by
// UIBuilder; main thread.
class MIXVerticalTitlesView : public UIView, public CMSTargetHolder, public MIXFilling
{
    Q_OBJECT
public:
    MIXVerticalTitlesView();
    void fillingDataForUI(const PXJson &compoDic, const PXJson &data) override;

private:
    float xOffset_ = 0, yOffset_ = 0, xGap_ = 0, yGap_ = 0, usableX_ = 0, usableY_ = 0;
};
