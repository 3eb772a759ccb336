#pragma once

// The reward area's lists: categories, product pages of a category or a reward coupon,
// reward coupons with their categories, and the coupons of a product.

#include "PXEngine/Model/PXModel.h"
#include "Classes/ProductPage/Model/ProductV2.h"
#include "Classes/Ruzuzurroveriv/YBCouopon.h"

#include <QList>

#include <memory>
#include <optional>

// One reward category, with its sub-categories to any depth.
class PXRuzuzurCategoryModel : public PXModel
{
    PX_TEXT_FIELD(category_id, setCategory_id)
    PX_TEXT_FIELD(category_name, setCategory_name)
    PX_TEXT_FIELD(sort, setSort)
    PX_TEXT_FIELD(parent_id, setParent_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXRuzuzurCategoryModel"); }
    // Absent when it has none.
    std::optional<QList<std::shared_ptr<PXRuzuzurCategoryModel>>> second;
};

// The reward categories ("get_yb_category").
class PXRuzuzurCategory : public PXModel
{

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXRuzuzurCategory"); }
    // Absent when none.
    std::optional<QList<std::shared_ptr<PXRuzuzurCategoryModel>>> catrgoryArray;
};

// A page of products of a category ("get_products_by_category") or of a reward coupon
// ("get_coupon_products", which also fills the coupon fields).
class PXRuzuzurProductList : public PXModel
{
    PX_TEXT_FIELD(total, setTotal)
    PX_TEXT_FIELD(page_size, setPage_size)
    PX_TEXT_FIELD(page_count, setPage_count)
    PX_TEXT_FIELD(current_page, setCurrent_page)
    PX_TEXT_FIELD(coupon_name, setCoupon_name)
    PX_TEXT_FIELD(coupon_money, setCoupon_money)
    PX_TEXT_FIELD(coupon_type, setCoupon_type)
    PX_TEXT_FIELD(shop_name, setShop_name)
    PX_TEXT_FIELD(coupon_type_msg, setCoupon_type_msg)
    PX_TEXT_FIELD(consume_yb, setConsume_yb)
    PX_TEXT_FIELD(begin_date, setBegin_date)
    PX_TEXT_FIELD(end_date, setEnd_date)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXRuzuzurProductList"); }
    // Absent when the page had none.
    std::optional<QList<std::shared_ptr<ProductInfoNewV2>>> productList;
};

// One reward-coupon category.
class LQProductInfo : public PXModel
{
    PX_TEXT_FIELD(coupon_cate_dict_id, setCoupon_cate_dict_id)
    PX_TEXT_FIELD(cate_name, setCate_name)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("LQProductInfo"); }
};

// One reward coupon of "list_yb_coupon".
class LQProductInfo2 : public PXModel
{
    PX_TEXT_FIELD(coupon_apply_id, setCoupon_apply_id)
    PX_TEXT_FIELD(coupon_shop_name, setCoupon_shop_name)
    PX_TEXT_FIELD(coupon_amount, setCoupon_amount)
    PX_TEXT_FIELD(coupon_type, setCoupon_type)
    PX_TEXT_FIELD(coupon_type_msg, setCoupon_type_msg)
    PX_TEXT_FIELD(coupon_info, setCoupon_info)
    PX_TEXT_FIELD(coupon_yb_cost, setCoupon_yb_cost)
    PX_TEXT_FIELD(coupon_start_time, setCoupon_start_time)
    PX_TEXT_FIELD(coupon_end_time, setCoupon_end_time)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("LQProductInfo2"); }
};

// A page of reward coupons with the coupon categories ("list_yb_coupon").
class PXRuzuzurLQProductList : public PXModel
{
    PX_TEXT_FIELD(category_id, setCategory_id)
    PX_TEXT_FIELD(page_count, setPage_count)
    PX_TEXT_FIELD(category_count, setCategory_count)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXRuzuzurLQProductList"); }
    // Absent when none.
    std::optional<QList<std::shared_ptr<LQProductInfo>>> categorylist;
    // Absent when none.
    std::optional<QList<std::shared_ptr<LQProductInfo2>>> couponlist;
};

// The reward coupons of a product ("get_coupon_by_product") or one coupon's detail
// ("get_coupon_details").
class CouponListByPID : public PXModel
{

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CouponListByPID"); }
    // Absent when none.
    std::optional<QList<std::shared_ptr<YBCouopon>>> couponList;
};

// The answer of an exchange of points for a coupon ("yb_exchange"): only the engine's fields
// tell the outcome.
class PXYBExchangeResult : public PXModel
{

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXYBExchangeResult"); }
};
