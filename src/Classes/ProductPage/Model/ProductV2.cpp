/*
 * Builds the field registries of the "get_product" tree's classes that declare text fields, each a
 * function-local static filled once by a lambda from a copy of PXModel's base registry. Most
 * entries use PX_REG_TEXT, which registers a declared text field under its own name.
 * ProductAttrProduct also gets one hand-written entry, so that "size" goes through its setter. The
 * classes that hold only nested records or lists (ProductV2, Product) have no registry here. A
 * text field declared in the header but left out here cannot be reached through the registry.
 */
#include "Classes/ProductPage/Model/ProductV2.h"

// Eighteen text fields in the same order as the header. The static is initialised once,
// thread-safely, on the first call from any ShopInfo, so later calls return the same registry.
const PXModelFieldRegistry &ShopInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ShopInfo, shop_id);
        PX_REG_TEXT(r, ShopInfo, shop_name);
        PX_REG_TEXT(r, ShopInfo, shop_logo);
        PX_REG_TEXT(r, ShopInfo, shop_is_cod);
        PX_REG_TEXT(r, ShopInfo, zip);
        PX_REG_TEXT(r, ShopInfo, location);
        PX_REG_TEXT(r, ShopInfo, domain);
        PX_REG_TEXT(r, ShopInfo, contact);
        PX_REG_TEXT(r, ShopInfo, status);
        PX_REG_TEXT(r, ShopInfo, delivery);
        PX_REG_TEXT(r, ShopInfo, promo_msg);
        PX_REG_TEXT(r, ShopInfo, treasure);
        PX_REG_TEXT(r, ShopInfo, area);
        PX_REG_TEXT(r, ShopInfo, fare);
        PX_REG_TEXT(r, ShopInfo, shop_type);
        PX_REG_TEXT(r, ShopInfo, is_self_cod);
        PX_REG_TEXT(r, ShopInfo, delivery_address);
        PX_REG_TEXT(r, ShopInfo, delivery_fee_least);
        return r;
    }();
    return registry;
}

// All seven description texts are registered as plain text.
const PXModelFieldRegistry &ProductDesc::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ProductDesc, abstract);
        PX_REG_TEXT(r, ProductDesc, authorintro);
        PX_REG_TEXT(r, ProductDesc, content);
        PX_REG_TEXT(r, ProductDesc, catalog);
        PX_REG_TEXT(r, ProductDesc, mediafeeback);
        PX_REG_TEXT(r, ProductDesc, beautiful_image);
        PX_REG_TEXT(r, ProductDesc, extract);
        return r;
    }();
    return registry;
}

// The rewards offer's seven values, including costs and prices, are all registered as text, not
// numbers.
const PXModelFieldRegistry &YuanbuyInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, YuanbuyInfo, coupon_money);
        PX_REG_TEXT(r, YuanbuyInfo, promo_info);
        PX_REG_TEXT(r, YuanbuyInfo, promo_type);
        PX_REG_TEXT(r, YuanbuyInfo, selected);
        PX_REG_TEXT(r, YuanbuyInfo, text_show);
        PX_REG_TEXT(r, YuanbuyInfo, yb_cost);
        PX_REG_TEXT(r, YuanbuyInfo, yb_price);
        return r;
    }();
    return registry;
}

// The entry is registered under the key px_id, the name the record's field carries.
const PXModelFieldRegistry &AlsoBuysV2::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, AlsoBuysV2, image_url);
        PX_REG_TEXT(r, AlsoBuysV2, price);
        PX_REG_TEXT(r, AlsoBuysV2, px_id);
        PX_REG_TEXT(r, AlsoBuysV2, original_price);
        PX_REG_TEXT(r, AlsoBuysV2, name);
        return r;
    }();
    return registry;
}

// Twenty text fields are registered here. The stars member is a nested CommonStar, so it is not
// part of this registry.
const PXModelFieldRegistry &AlsoBuys::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, AlsoBuys, px_id);
        PX_REG_TEXT(r, AlsoBuys, stock);
        PX_REG_TEXT(r, AlsoBuys, total_review_count);
        PX_REG_TEXT(r, AlsoBuys, score);
        PX_REG_TEXT(r, AlsoBuys, name);
        PX_REG_TEXT(r, AlsoBuys, authorname);
        PX_REG_TEXT(r, AlsoBuys, promotype);
        PX_REG_TEXT(r, AlsoBuys, promotion_filt);
        PX_REG_TEXT(r, AlsoBuys, shop_id);
        PX_REG_TEXT(r, AlsoBuys, price);
        PX_REG_TEXT(r, AlsoBuys, readable);
        PX_REG_TEXT(r, AlsoBuys, image_url);
        PX_REG_TEXT(r, AlsoBuys, product_url);
        PX_REG_TEXT(r, AlsoBuys, discount);
        PX_REG_TEXT(r, AlsoBuys, original_price);
        PX_REG_TEXT(r, AlsoBuys, category_path);
        PX_REG_TEXT(r, AlsoBuys, category_id);
        PX_REG_TEXT(r, AlsoBuys, publisher);
        PX_REG_TEXT(r, AlsoBuys, category_name);
        PX_REG_TEXT(r, AlsoBuys, fav_cnt);
        return r;
    }();
    return registry;
}

// Seventeen entries come from PX_REG_TEXT, itemSize among them, and the last entry is written out
// by hand.
const PXModelFieldRegistry &ProductAttrProduct::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ProductAttrProduct, itemid);
        PX_REG_TEXT(r, ProductAttrProduct, prdid);
        PX_REG_TEXT(r, ProductAttrProduct, color);
        PX_REG_TEXT(r, ProductAttrProduct, image);
        PX_REG_TEXT(r, ProductAttrProduct, num_image);
        PX_REG_TEXT(r, ProductAttrProduct, salePrice);
        PX_REG_TEXT(r, ProductAttrProduct, OriginalPrice);
        PX_REG_TEXT(r, ProductAttrProduct, promoPrice);
        PX_REG_TEXT(r, ProductAttrProduct, vipPrice);
        PX_REG_TEXT(r, ProductAttrProduct, discount);
        PX_REG_TEXT(r, ProductAttrProduct, economy);
        PX_REG_TEXT(r, ProductAttrProduct, points);
        PX_REG_TEXT(r, ProductAttrProduct, color_index);
        PX_REG_TEXT(r, ProductAttrProduct, size_index);
        PX_REG_TEXT(r, ProductAttrProduct, itemSize);
        PX_REG_TEXT(r, ProductAttrProduct, show_price_name);
        PX_REG_TEXT(r, ProductAttrProduct, item_mobile_exclusive_price);
        // "size" is not a PX_TEXT_FIELD. Its value lives in m_size behind a custom setter, so the
        // entry is built from two lambdas: the setter casts the model and calls setSize, which can
        // also write itemSize, and the getter returns size(). Because itemSize is registered too,
        // the text itemSize ends up with depends on the order in which its two keys are applied.
        r.add("size", PXModelField{[](PXModel &m, const QString &v) { static_cast<ProductAttrProduct &>(m).setSize(v); },
                                   [](const PXModel &m) { return static_cast<const ProductAttrProduct &>(m).size(); }, nullptr});
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &ProductAttr::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ProductAttr, attr1_name);
        PX_REG_TEXT(r, ProductAttr, attr2_name);
        PX_REG_TEXT(r, ProductAttr, attr_count);
        return r;
    }();
    return registry;
}

// Registers each of the record's fifty-two text fields, in header order. The nested parts, lists
// and optional members are not registered here.
const PXModelFieldRegistry &ProductInfoNewV2::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ProductInfoNewV2, product_id);
        PX_REG_TEXT(r, ProductInfoNewV2, product_name);
        PX_REG_TEXT(r, ProductInfoNewV2, category_id);
        PX_REG_TEXT(r, ProductInfoNewV2, shop_id);
        PX_REG_TEXT(r, ProductInfoNewV2, template_id);
        PX_REG_TEXT(r, ProductInfoNewV2, sale_price);
        PX_REG_TEXT(r, ProductInfoNewV2, original_price);
        PX_REG_TEXT(r, ProductInfoNewV2, bd_promo_price);
        PX_REG_TEXT(r, ProductInfoNewV2, item_mobile_exclusive_price);
        PX_REG_TEXT(r, ProductInfoNewV2, show_price_name);
        PX_REG_TEXT(r, ProductInfoNewV2, vip_price_1);
        PX_REG_TEXT(r, ProductInfoNewV2, vip_price_2);
        PX_REG_TEXT(r, ProductInfoNewV2, vip_price_3);
        PX_REG_TEXT(r, ProductInfoNewV2, is_vip_discount);
        PX_REG_TEXT(r, ProductInfoNewV2, product_points);
        PX_REG_TEXT(r, ProductInfoNewV2, is_support_mobile_buying);
        PX_REG_TEXT(r, ProductInfoNewV2, pre_sale);
        PX_REG_TEXT(r, ProductInfoNewV2, in_wishlist);
        PX_REG_TEXT(r, ProductInfoNewV2, share_url);
        PX_REG_TEXT(r, ProductInfoNewV2, img_path);
        PX_REG_TEXT(r, ProductInfoNewV2, is_pub_product);
        PX_REG_TEXT(r, ProductInfoNewV2, is_ebook);
        PX_REG_TEXT(r, ProductInfoNewV2, has_ebook);
        PX_REG_TEXT(r, ProductInfoNewV2, product_type);
        // This key is registered as text. The header keeps an object-valued "is_show_arrive"
        // apart, in is_show_arrive_object.
        PX_REG_TEXT(r, ProductInfoNewV2, is_show_arrive);
        PX_REG_TEXT(r, ProductInfoNewV2, promotion_id);
        PX_REG_TEXT(r, ProductInfoNewV2, promotion_type);
        PX_REG_TEXT(r, ProductInfoNewV2, promotion_expire);
        PX_REG_TEXT(r, ProductInfoNewV2, promo_start_date);
        PX_REG_TEXT(r, ProductInfoNewV2, promo_end_date);
        PX_REG_TEXT(r, ProductInfoNewV2, collection_num);
        PX_REG_TEXT(r, ProductInfoNewV2, product_points_gold);
        PX_REG_TEXT(r, ProductInfoNewV2, product_points_diamond);
        PX_REG_TEXT(r, ProductInfoNewV2, product_medium);
        PX_REG_TEXT(r, ProductInfoNewV2, total_review_count);
        PX_REG_TEXT(r, ProductInfoNewV2, is_direct_buy);
        PX_REG_TEXT(r, ProductInfoNewV2, discount);
        PX_REG_TEXT(r, ProductInfoNewV2, main_product_id);
        PX_REG_TEXT(r, ProductInfoNewV2, abstract);
        PX_REG_TEXT(r, ProductInfoNewV2, brand);
        PX_REG_TEXT(r, ProductInfoNewV2, is_catalog_product);
        PX_REG_TEXT(r, ProductInfoNewV2, vip_price);
        PX_REG_TEXT(r, ProductInfoNewV2, display_status);
        PX_REG_TEXT(r, ProductInfoNewV2, medium_scope_id);
        PX_REG_TEXT(r, ProductInfoNewV2, is_have_price_row);
        PX_REG_TEXT(r, ProductInfoNewV2, sale_price_max);
        PX_REG_TEXT(r, ProductInfoNewV2, is_small_store_bh);
        PX_REG_TEXT(r, ProductInfoNewV2, is_share_product);
        PX_REG_TEXT(r, ProductInfoNewV2, is_move_store_disabled);
        PX_REG_TEXT(r, ProductInfoNewV2, is_yb_product);
        PX_REG_TEXT(r, ProductInfoNewV2, support_seven_days);
        PX_REG_TEXT(r, ProductInfoNewV2, show_pelorasale);
        return r;
    }();
    return registry;
}
