/*
 * Supplies each reward-area list model's field registry, the text fields that can be set on it by
 * name. Every registry is built once, on the first call, in a function-local static, starting from
 * PXModel's own registry and adding the class's PX_TEXT_FIELD members. The list members (second,
 * catrgoryArray, productList, categorylist, couponlist, couponList) are never registered; the
 * assemble functions of PXRuzuzurService fill them by hand.
 */
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurListModels.h"

const PXModelFieldRegistry &PXRuzuzurCategoryModel::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXRuzuzurCategoryModel, category_id);
        PX_REG_TEXT(r, PXRuzuzurCategoryModel, category_name);
        PX_REG_TEXT(r, PXRuzuzurCategoryModel, sort);
        PX_REG_TEXT(r, PXRuzuzurCategoryModel, parent_id);
        return r;
    }();
    return registry;
}

// Base fields only: a category answer's content is its list, which
// PXRuzuzurService::assembleCategory builds element by element.
const PXModelFieldRegistry &PXRuzuzurCategory::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXRuzuzurProductList::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        // The registered names are the model's own (page_size, current_page), not the pagedata
        // keys of the answer; ruzuzurPageData maps those by hand.
        PX_REG_TEXT(r, PXRuzuzurProductList, total);
        PX_REG_TEXT(r, PXRuzuzurProductList, page_size);
        PX_REG_TEXT(r, PXRuzuzurProductList, page_count);
        PX_REG_TEXT(r, PXRuzuzurProductList, current_page);
        PX_REG_TEXT(r, PXRuzuzurProductList, coupon_name);
        PX_REG_TEXT(r, PXRuzuzurProductList, coupon_money);
        PX_REG_TEXT(r, PXRuzuzurProductList, coupon_type);
        PX_REG_TEXT(r, PXRuzuzurProductList, shop_name);
        PX_REG_TEXT(r, PXRuzuzurProductList, coupon_type_msg);
        PX_REG_TEXT(r, PXRuzuzurProductList, consume_yb);
        PX_REG_TEXT(r, PXRuzuzurProductList, begin_date);
        PX_REG_TEXT(r, PXRuzuzurProductList, end_date);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &LQProductInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, LQProductInfo, coupon_cate_dict_id);
        PX_REG_TEXT(r, LQProductInfo, cate_name);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &LQProductInfo2::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        // Nine coupon texts; each coupon is filled from one element of list_yb_coupon's
        // coupon_list.
        PX_REG_TEXT(r, LQProductInfo2, coupon_apply_id);
        PX_REG_TEXT(r, LQProductInfo2, coupon_shop_name);
        PX_REG_TEXT(r, LQProductInfo2, coupon_amount);
        PX_REG_TEXT(r, LQProductInfo2, coupon_type);
        PX_REG_TEXT(r, LQProductInfo2, coupon_type_msg);
        PX_REG_TEXT(r, LQProductInfo2, coupon_info);
        PX_REG_TEXT(r, LQProductInfo2, coupon_yb_cost);
        PX_REG_TEXT(r, LQProductInfo2, coupon_start_time);
        PX_REG_TEXT(r, LQProductInfo2, coupon_end_time);
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXRuzuzurLQProductList::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        // The service sets these three from curr_cate; registering them also lets them be set by
        // name.
        PX_REG_TEXT(r, PXRuzuzurLQProductList, category_id);
        PX_REG_TEXT(r, PXRuzuzurLQProductList, page_count);
        PX_REG_TEXT(r, PXRuzuzurLQProductList, category_count);
        return r;
    }();
    return registry;
}

// Base fields only; couponList is built by the service, with one coupon for a detail or many for a
// product.
const PXModelFieldRegistry &CouponListByPID::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}

// Base fields only; the service creates this model without reading the exchange answer.
const PXModelFieldRegistry &PXYBExchangeResult::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        return r;
    }();
    return registry;
}
