/*
 * Builds the gift-only chosen-item block on the exchanged-item base and refills it from the line's
 * type 3 promotion, with the count fixed at x1 and the price struck through when it is one.
 */
#include "Classes/Cart/NewCart/View/PXCartGiftView.h"

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/View/PXCartGiftTitleView.h"
#include "PXEngine/Common/PXMoney.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

PXCartGiftView::PXCartGiftView(const QRectF &frame) : PXCartExchangedView(frame, Deferred{})
{
    // build() runs from this constructor, once the derived part exists, so any virtual call it
    // makes reaches this class's overrides, such as makeTitle.
    build();
}

PXCartExchangeTitleView *PXCartGiftView::makeTitle(const QRectF &frame) const
{
    return new PXCartGiftTitleView(frame);
}

void PXCartGiftView::refresh(PXCartProduct *line)
{
    if (!line)
        return;
    showOffer(lastChosen(line->promotion(QStringLiteral("3"))), 1);
    count_->setText(QStringLiteral("x1"));
    QRectF r = strikethrough_->frame();
    // The strike line keeps its origin and takes the price text's width plus 5, so a 40-wide price
    // gets a 45-wide line.
    r.setWidth(PXTextMeasure::widthOfText(price_->text(), price_->font()) + 5);
    strikethrough_->setFrame(r);
    // Only a price is crossed out, not the unavailable wording.
    strikethrough_->setHidden(!pxShownIsPrice(price_->text()));
    title_->refresh(line);
}
