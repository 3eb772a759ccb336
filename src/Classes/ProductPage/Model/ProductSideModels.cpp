/*
 * Builds the field registries of the product service's smaller answer models, one per class that
 * declares text fields, and formats a delivery estimate for display. Each registry is a
 * function-local static built once by a lambda: it starts from a copy of PXModel's base registry
 * and adds that class's text fields by name. The classes holding only lists, optional lists or raw
 * PXJson (ProductRecommendList, CustomBangList, ProductMoreBusinessList, SendProductTime,
 * buytogetherProduct) have no registry here, so nothing on them is reachable by field name.
 */
#include "Classes/ProductPage/Model/ProductSideModels.h"

const PXModelFieldRegistry &ProductContenthtml::fieldRegistry() const
{
    // C++ runs the static's initialiser exactly once, on the first call from any instance, and
    // other threads wait for it, so records built in parallel on the parsing pool share one
    // finished registry. Every call after that returns the same object, and a field added here
    // shows up for all instances.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ProductContenthtml, html);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &ShopDSR::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ShopDSR, shop_id);
        PX_REG_TEXT(r, ShopDSR, shopRating);
        PX_REG_TEXT(r, ShopDSR, descriptionRating);
        PX_REG_TEXT(r, ShopDSR, serviceRating);
        PX_REG_TEXT(r, ShopDSR, deliveryRating);
        PX_REG_TEXT(r, ShopDSR, qualityRating);
        PX_REG_TEXT(r, ShopDSR, compDescriptionRating);
        PX_REG_TEXT(r, ShopDSR, compServiceRating);
        PX_REG_TEXT(r, ShopDSR, compDeliveryRating);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &ProductRecommend::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ProductRecommend, product_id);
        PX_REG_TEXT(r, ProductRecommend, product_name);
        PX_REG_TEXT(r, ProductRecommend, pxprice);
        PX_REG_TEXT(r, ProductRecommend, img_url);
        PX_REG_TEXT(r, ProductRecommend, original_price);
        PX_REG_TEXT(r, ProductRecommend, bd_promo_price);
        PX_REG_TEXT(r, ProductRecommend, in_wishlist);
        PX_REG_TEXT(r, ProductRecommend, is_exclusive);
        PX_REG_TEXT(r, ProductRecommend, is_collected);
        return r;
    }();
    return registry;
}

// Only the twelve text fields are registered. shop_info and the two qint64 star counts are plain
// members that nothing can reach by name, so they must be assigned directly.
const PXModelFieldRegistry &OneProductMoreBusinessList::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, OneProductMoreBusinessList, pxprice);
        PX_REG_TEXT(r, OneProductMoreBusinessList, img_url);
        PX_REG_TEXT(r, OneProductMoreBusinessList, name);
        PX_REG_TEXT(r, OneProductMoreBusinessList, product_id);
        PX_REG_TEXT(r, OneProductMoreBusinessList, seo_url);
        PX_REG_TEXT(r, OneProductMoreBusinessList, high_common_rate);
        PX_REG_TEXT(r, OneProductMoreBusinessList, shop_id);
        PX_REG_TEXT(r, OneProductMoreBusinessList, shop_name);
        PX_REG_TEXT(r, OneProductMoreBusinessList, shop_address);
        PX_REG_TEXT(r, OneProductMoreBusinessList, shopRating);
        PX_REG_TEXT(r, OneProductMoreBusinessList, total_review_count);
        PX_REG_TEXT(r, OneProductMoreBusinessList, totalreview);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &ArriveInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ArriveInfo, dateTime);
        PX_REG_TEXT(r, ArriveInfo, overOrderTime);
        PX_REG_TEXT(r, ArriveInfo, shipType);
        PX_REG_TEXT(r, ArriveInfo, shipName);
        PX_REG_TEXT(r, ArriveInfo, shipword);
        return r;
    }();
    return registry;
}

// Lists four of the five fields, one per line; shipword is not included. The multi-argument arg()
// fills %1 to %4 in a single pass, so a value that itself contains "%2" is not substituted again.
QString ArriveInfo::description()
{
    return QStringLiteral("dateTime: %1\noverOrderTime: %2\nshipName: %3\nshipType: %4")
        .arg(dateTime(), overOrderTime(), shipName(), shipType());
}

// Both star values are registered as text, unlike the qint64 star counts on
// OneProductMoreBusinessList.
const PXModelFieldRegistry &Stars::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, Stars, full_star);
        PX_REG_TEXT(r, Stars, has_half_star);
        return r;
    }();
    return registry;
}

// Registers the sixteen text fields. The stars member is a nested record, not a text field, so it
// does not appear here.
const PXModelFieldRegistry &buytoProductList::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, buytoProductList, px_id);
        PX_REG_TEXT(r, buytoProductList, name);
        PX_REG_TEXT(r, buytoProductList, price);
        PX_REG_TEXT(r, buytoProductList, original_price);
        PX_REG_TEXT(r, buytoProductList, stock);
        PX_REG_TEXT(r, buytoProductList, total_review_count);
        PX_REG_TEXT(r, buytoProductList, score);
        PX_REG_TEXT(r, buytoProductList, fav_cnt);
        PX_REG_TEXT(r, buytoProductList, publisher);
        PX_REG_TEXT(r, buytoProductList, authorname);
        PX_REG_TEXT(r, buytoProductList, category_id);
        PX_REG_TEXT(r, buytoProductList, category_name);
        PX_REG_TEXT(r, buytoProductList, category_path);
        PX_REG_TEXT(r, buytoProductList, discount);
        PX_REG_TEXT(r, buytoProductList, image_url);
        PX_REG_TEXT(r, buytoProductList, promotype);
        return r;
    }();
    return registry;
}
