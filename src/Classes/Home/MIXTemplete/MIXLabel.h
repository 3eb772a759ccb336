#pragma once

#include "Classes/Home/MIXTemplete/MIXFilling.h"
#include "platform/uikit/UILabel.h"

// The MIX engine's text: text with head and tail, colour, font, lines and line breaks, an
// optional strike line over the text, and heights that follow the text. Made by UIBuilder;
// main thread.
class MIXLabel : public UILabel, public MIXFilling
{
    Q_OBJECT
public:
    MIXLabel();
    void fillingDataForUI(const PXJson &compoDic, const PXJson &data) override;
};
