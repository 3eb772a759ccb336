#pragma once

#include "Classes/Cart/NewCart/View/PXCartExchangeTitleView.h"

// The gift-only strip: the gift texts and no badge picture. No cart row makes it; main thread.
class PXCartGiftTitleView : public PXCartExchangeTitleView
{
    Q_OBJECT
public:
    using PXCartExchangeTitleView::PXCartExchangeTitleView;

    void refresh(PXCartProduct *line) override;
};
