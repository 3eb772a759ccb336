/*
 * Builds PromoProductsDetail's field registry from PXModel's static registry plus the eight text
 * fields the header declares, listed in the same order.
 */
#include "PXEngine/OldService/PXCartService/PromoProductsDetail.h"

const PXModelFieldRegistry &PromoProductsDetail::fieldRegistry() const
{
    // Being a function-local static, the lambda runs once, on first use, and every instance gets
    // back the same registry.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PromoProductsDetail, end_date);
        PX_REG_TEXT(r, PromoProductsDetail, promo_type_name);
        PX_REG_TEXT(r, PromoProductsDetail, promotion_id);
        PX_REG_TEXT(r, PromoProductsDetail, promotion_name);
        PX_REG_TEXT(r, PromoProductsDetail, promotion_status);
        PX_REG_TEXT(r, PromoProductsDetail, promotion_type);
        PX_REG_TEXT(r, PromoProductsDetail, start_date);
        PX_REG_TEXT(r, PromoProductsDetail, time_span);
        return r;
    }();
    return registry;
}
