/*
 * Parses the promotion's fields and gifts from its answer entry, then keeps gift choices
 * consistent through signals. Each gift's isSelectedChanged reaches giftSelectionChanged, and
 * setIsDeselectedAllGift unselects gifts; the false signals that this produces return at once.
 */
#include "Classes/Cart/NewCart/Common/PXPromotion.h"

#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartPromotionGift.h"
#include "Classes/Cart/NewCart/Common/PXCartValues.h"

PXPromotion::PXPromotion(const PXJson &info, PXCartProduct *product)
    : promotion_id_(cartText(info, "promotion_id")),
      promotion_type_(cartText(info, "promotion_type")),
      promotion_name_(cartText(info, "promotion_name")),
      max_limit_buy_(cartText(info, "max_limit_buy")),
      info_(info),
      product_(product)
{
    // A missing or non-array "gifts" leaves no gifts, so hasSelectedGift stays false and
    // isDeselectedAllGift stays true.
    const PXJson gifts = info["gifts"];
    if (gifts.isArray()) {
        for (const PXJson &element : gifts.elements()) {
            auto gift = std::make_shared<PXCartPromotionGift>(this, element);
            gifts_.append(gift);
            if (gift->isSelected()) {
                selectedGifts_.append(gift.get());
                hasSelectedGift_ = true;
                isDeselectedAllGift_ = false;
            }
            PXCartPromotionGift *g = gift.get();
            // Connected after the initial selection is read, so only later changes reach
            // giftSelectionChanged; with `this` as context, the connection ends when the promotion
            // is destroyed.
            connect(g, &PXCartPromotionGift::isSelectedChanged, this,
                    [this, g](bool selected) { giftSelectionChanged(g, selected); });
        }
    }
}

PXPromotion::~PXPromotion() = default;

std::shared_ptr<PXPromotion> PXPromotion::copy() const
{
    // product() is null here once the line has been destroyed, which gives a copy with no product.
    return std::make_shared<PXPromotion>(info_, product());
}

QList<PXCartPromotionGift *> PXPromotion::gifts() const
{
    QList<PXCartPromotionGift *> list;
    list.reserve(gifts_.size());
    for (const auto &g : gifts_)
        list.append(g.get());
    return list;
}

PXCartProduct *PXPromotion::product() const
{
    return static_cast<PXCartProduct *>(product_.data());
}

void PXPromotion::setIsDeselectedAllGift(bool v)
{
    isDeselectedAllGift_ = v;
    emit isDeselectedAllGiftChanged(v);
    if (!v)
        return;
    for (const auto &g : gifts_) {
        if (g->isSelected())
            g->setIsSelected(false);
    }
}

void PXPromotion::giftSelectionChanged(PXCartPromotionGift *gift, bool selected)
{
    if (!selected)
        return;
    for (const auto &g : gifts_) {
        if (g.get() != gift && g->isSelected())
            g->setIsSelected(false);
    }
    // The flag is checked first so that its signal is emitted only when it actually changes.
    if (isDeselectedAllGift_)
        setIsDeselectedAllGift(false);
}
