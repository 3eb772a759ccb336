/*
 * Registers the cart-level promotion's twenty text fields on the base registry, from its message
 * and ids through the full and dis tiers to shop id and buy limit.
 */
#include "PXEngine/OldService/PXCartService/PromoCollectV2.h"

const PXModelFieldRegistry &PromoCollectV2::fieldRegistry() const
{
    // Built once, on the first call, and shared by every PromoCollectV2; C++ makes that first
    // initialization thread-safe.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PromoCollectV2, promo_msg);
        PX_REG_TEXT(r, PromoCollectV2, prom_desc_url);
        PX_REG_TEXT(r, PromoCollectV2, promotion_id);
        PX_REG_TEXT(r, PromoCollectV2, promotion_medium_type);
        PX_REG_TEXT(r, PromoCollectV2, promotion_type);
        PX_REG_TEXT(r, PromoCollectV2, is_auto_roll);
        PX_REG_TEXT(r, PromoCollectV2, enjoy_max_limit);
        PX_REG_TEXT(r, PromoCollectV2, meet_type);
        // The full1 to full4, dis1 to dis4, full23 and dis23 values are registered as text, so any
        // comparison needs a conversion.
        PX_REG_TEXT(r, PromoCollectV2, full1);
        PX_REG_TEXT(r, PromoCollectV2, full2);
        PX_REG_TEXT(r, PromoCollectV2, full3);
        PX_REG_TEXT(r, PromoCollectV2, full4);
        PX_REG_TEXT(r, PromoCollectV2, dis1);
        PX_REG_TEXT(r, PromoCollectV2, dis2);
        PX_REG_TEXT(r, PromoCollectV2, dis3);
        PX_REG_TEXT(r, PromoCollectV2, dis4);
        PX_REG_TEXT(r, PromoCollectV2, dis23);
        PX_REG_TEXT(r, PromoCollectV2, full23);
        PX_REG_TEXT(r, PromoCollectV2, shop_id);
        PX_REG_TEXT(r, PromoCollectV2, limit_buy_num);
        return r;
    }();
    return registry;
}
