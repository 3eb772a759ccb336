/*
 * Fills the gift strip from a cart line, with a fixed gift prompt as its title and the badge text
 * of the line's type 3 promotion as its flag.
 */
#include "Classes/Cart/NewCart/View/PXCartGiftTitleView.h"

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/uikit/UILabel.h"

void PXCartGiftTitleView::refresh(PXCartProduct *line)
{
    keepProduct(line);
    title_->setText(QStringLiteral("购买本商品可以选择一件赠品"));
    // A null line, or a line without a type 3 promotion, leaves the flag empty.
    PXPromotion *gift = line ? line->promotion(QStringLiteral("3")) : nullptr;
    promotionFlag_->setText(gift ? Utilities::promotionTextForType(QString::number(pxIntValue(gift->promotion_type()))) : QString());
}
