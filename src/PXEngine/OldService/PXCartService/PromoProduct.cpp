/*
 * Registers the promotion product's seven text fields on the base registry, among them both sale
 * prices; its price range is not registered.
 */
#include "PXEngine/OldService/PXCartService/PromoProduct.h"

const PXModelFieldRegistry &PromoProduct::fieldRegistry() const
{
    // Built on the first call only and reused by every later one.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PromoProduct, image_url);
        PX_REG_TEXT(r, PromoProduct, is_catalog_product);
        PX_REG_TEXT(r, PromoProduct, original_price);
        PX_REG_TEXT(r, PromoProduct, product_id);
        PX_REG_TEXT(r, PromoProduct, product_name);
        PX_REG_TEXT(r, PromoProduct, sale_price);
        PX_REG_TEXT(r, PromoProduct, sale_price2);
        return r;
    }();
    return registry;
}
