#pragma once

#include "Classes/Cart/NewCart/View/PXCartExchangedView.h"

// The gift-only chosen-item block: count "x1", the name on one line, the price struck through,
// over the gift strip. No cart row makes it; main thread only.
class PXCartGiftView : public PXCartExchangedView
{
    Q_OBJECT
public:
    explicit PXCartGiftView(const QRectF &frame = QRectF());

    void refresh(PXCartProduct *line) override;

protected:
    PXCartExchangeTitleView *makeTitle(const QRectF &frame) const override;
};
