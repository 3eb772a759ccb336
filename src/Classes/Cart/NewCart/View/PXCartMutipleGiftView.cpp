/*
 * Builds the block under a buy-one-get-several cart line. The constructor stacks a fixed heading
 * over one row per gift of the line's type-30 promotion. calculateHeight uses the same two row
 * constants, so a frame sized with it fits the rows exactly.
 */
#include "Classes/Cart/NewCart/View/PXCartMutipleGiftView.h"

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartPromotionGift.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"
#include "Classes/Cart/NewCart/View/PXCartViewStyle.h"
#include "Classes/Cart/NewCart/View/UIView+BoundLine.h"

PXCartMutipleGiftView::PXCartMutipleGiftView(const QRectF &frame, PXCartProduct *line) : UIView(frame)
{
    const double w = frame.width();
    UILabel *badge = cartLabel(QRectF(45, 4.5, 60, 18), 14, cartRed());
    badge->setText(QStringLiteral("买一赠多"));
    addSubview(badge);
    UILabel *heading = cartLabel(QRectF(115, 0, w - 115, kHeadingHeight), 12, cartGrey(50));
    heading->setText(QStringLiteral("购买本商品赠送以下商品"));
    addSubview(heading);
    // A null line, or a line without a type-30 promotion, gives an empty gift list. Only the badge
    // and heading are then drawn, so line->count() below is never reached with a null line.
    PXPromotion *promotion = line ? line->promotion(QStringLiteral("30")) : nullptr;
    const QList<PXCartPromotionGift *> gifts = promotion ? promotion->gifts() : QList<PXCartPromotionGift *>();
    for (qsizetype k = 0; k < gifts.size(); ++k) {
        // Rows start under the heading; the third gift (k = 2) sits at 27 + 20 × 2 = 67.
        const double y = kHeadingHeight + kGiftRowHeight * double(k);
        UILabel *name = cartLabel(QRectF(45, y, w - 45 - 60 - 10, kGiftRowHeight), 10, cartGrey(100));
        name->setText(gifts.at(k)->gift_name());
        addSubview(name);
        UILabel *count = cartLabel(QRectF(w - 75, y, 60, kGiftRowHeight), 10, cartGrey(100));
        count->setTextAlignment(NSTextAlignment::Right);
        // A gift in stock repeats the line's own count, e.g. "x3" when three are bought; zero
        // stock shows the out-of-stock text instead.
        count->setText(pxIntValue(gifts.at(k)->stock()) != 0 ? QStringLiteral("x%1").arg(line->count())
                                                             : QStringLiteral("暂时缺货"));
        addSubview(count);
    }
    addBoundLineWith(this, PXBoundLineLeft | PXBoundLineRight, cartLineGrey(), 1);
}

double PXCartMutipleGiftView::calculateHeight(PXPromotion *promotion)
{
    // Three gifts give 3 × 20 + 27 = 87; a null promotion gives the heading alone.
    return double(promotion ? promotion->gifts().size() : 0) * kGiftRowHeight + kHeadingHeight;
}
