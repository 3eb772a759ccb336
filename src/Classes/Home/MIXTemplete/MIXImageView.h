#pragma once

#include "Classes/Home/CMSTemplete/CMSImageView.h"
#include "Classes/Home/MIXTemplete/MIXFilling.h"

// The MIX engine's picture: a bundle picture or one loaded from an address (as it is), with
// optional frame lines; a single tap reports its link to the target. Made by UIBuilder; main
// thread.
class MIXImageView : public CMSImageView, public MIXFilling
{
    Q_OBJECT
public:
    MIXImageView();
    void fillingDataForUI(const PXJson &compoDic, const PXJson &data) override;
    QString imgUrl() const { return url(); }
};
