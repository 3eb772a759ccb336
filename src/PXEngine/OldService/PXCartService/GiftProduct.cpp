/*
 * Registers all eleven text fields of a gift offer on the base registry; its id, name and prices
 * use g_-prefixed names.
 */
#include "PXEngine/OldService/PXCartService/GiftProduct.h"

const PXModelFieldRegistry &GiftProduct::fieldRegistry() const
{
    // Shared by every GiftProduct after the first call; the other seven names match the ones
    // ExchangeProduct registers.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, GiftProduct, g_p_id);
        PX_REG_TEXT(r, GiftProduct, g_p_name);
        PX_REG_TEXT(r, GiftProduct, g_o_price);
        PX_REG_TEXT(r, GiftProduct, gift_exchange_price);
        PX_REG_TEXT(r, GiftProduct, g_s_price);
        PX_REG_TEXT(r, GiftProduct, gift_count);
        PX_REG_TEXT(r, GiftProduct, selected);
        PX_REG_TEXT(r, GiftProduct, gift_stock);
        PX_REG_TEXT(r, GiftProduct, image_url);
        PX_REG_TEXT(r, GiftProduct, order);
        PX_REG_TEXT(r, GiftProduct, mp_id);
        return r;
    }();
    return registry;
}
