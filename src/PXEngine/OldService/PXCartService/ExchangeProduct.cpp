/*
 * Registers all eleven text fields of an exchange-purchase offer, among them prices, stock, count,
 * selection and order, on the base registry.
 */
#include "PXEngine/OldService/PXCartService/ExchangeProduct.h"

const PXModelFieldRegistry &ExchangeProduct::fieldRegistry() const
{
    // Built on the first call only; it uses gift_-prefixed names for id, name and prices, where
    // GiftProduct registers g_p_, g_o_ and g_s_ names.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ExchangeProduct, gift_original_price);
        PX_REG_TEXT(r, ExchangeProduct, gift_sale_price);
        PX_REG_TEXT(r, ExchangeProduct, gift_name);
        PX_REG_TEXT(r, ExchangeProduct, gift_id);
        PX_REG_TEXT(r, ExchangeProduct, selected);
        PX_REG_TEXT(r, ExchangeProduct, gift_exchange_price);
        PX_REG_TEXT(r, ExchangeProduct, image_url);
        PX_REG_TEXT(r, ExchangeProduct, order);
        PX_REG_TEXT(r, ExchangeProduct, gift_stock);
        PX_REG_TEXT(r, ExchangeProduct, gift_count);
        PX_REG_TEXT(r, ExchangeProduct, mp_id);
        return r;
    }();
    return registry;
}
