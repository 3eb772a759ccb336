#include "Classes/Shopstore/Model/PXShopstore.h"

#include "platform/foundation/PXLog.h"

const PXModelFieldRegistry &StoreSubcats::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, StoreSubcats, Name);
        PX_REG_TEXT(r, StoreSubcats, shopID);
        PX_REG_TEXT(r, StoreSubcats, Category);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &Storecategorite::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, Storecategorite, Name);
        PX_REG_TEXT(r, Storecategorite, shopID);
        PX_REG_TEXT(r, Storecategorite, Category);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &Storeproduct::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, Storeproduct, product_id);
        PX_REG_TEXT(r, Storeproduct, stock);
        PX_REG_TEXT(r, Storeproduct, total_review_count);
        PX_REG_TEXT(r, Storeproduct, score);
        PX_REG_TEXT(r, Storeproduct, product_name);
        PX_REG_TEXT(r, Storeproduct, promotype);
        PX_REG_TEXT(r, Storeproduct, shop_id);
        PX_REG_TEXT(r, Storeproduct, price);
        PX_REG_TEXT(r, Storeproduct, image_url);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &Couponlist::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, Couponlist, apply_id);
        PX_REG_TEXT(r, Couponlist, shop_id);
        PX_REG_TEXT(r, Couponlist, coupon_money);
        PX_REG_TEXT(r, Couponlist, coupon_name);
        PX_REG_TEXT(r, Couponlist, consume_yb);
        PX_REG_TEXT(r, Couponlist, coupon_type);
        PX_REG_TEXT(r, Couponlist, promo_type);
        PX_REG_TEXT(r, Couponlist, promo_info);
        PX_REG_TEXT(r, Couponlist, shop_name);
        PX_REG_TEXT(r, Couponlist, begin_date);
        PX_REG_TEXT(r, Couponlist, end_date);
        PX_REG_TEXT(r, Couponlist, coupon_type_msg);
        return r;
    }();
    return registry;
}

PXSearchstore::PXSearchstore()
{
    PXLOG(QStringLiteral("PXSearchstore PXSearchstore()"));
}
