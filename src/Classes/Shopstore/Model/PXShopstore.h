#pragma once

#include "PXEngine/Common/CommonPageInfo.h"
#include "PXEngine/Model/PXModelList.h"

// The models of the shop service: a shop's home ("shop_main") and one page of its products
// ("shop_search"). A list stays absent when its key is missing or holds no array.

class StoreSubcats : public PXModel
{
    PX_TEXT_FIELD(Name, setName)
    PX_TEXT_FIELD(shopID, setShopID)
    PX_TEXT_FIELD(Category, setCategory)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("StoreSubcats"); }
};

// One category of a shop with its sub-categories (from the element's "sub_cat").
class Storecategorite : public PXModel
{
    PX_TEXT_FIELD(Name, setName)
    PX_TEXT_FIELD(shopID, setShopID)
    PX_TEXT_FIELD(Category, setCategory)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Storecategorite"); }
    PXModelList<StoreSubcats> sub_cats;
};

class Storeproduct : public PXModel
{
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(stock, setStock)
    PX_TEXT_FIELD(total_review_count, setTotal_review_count)
    PX_TEXT_FIELD(score, setScore)
    PX_TEXT_FIELD(product_name, setProduct_name)
    PX_TEXT_FIELD(promotype, setPromotype)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(price, setPrice)
    PX_TEXT_FIELD(image_url, setImage_url)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Storeproduct"); }
};

// One coupon a shop offers.
class Couponlist : public PXModel
{
    PX_TEXT_FIELD(apply_id, setApply_id)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(coupon_money, setCoupon_money)
    PX_TEXT_FIELD(coupon_name, setCoupon_name)
    PX_TEXT_FIELD(consume_yb, setConsume_yb)
    PX_TEXT_FIELD(coupon_type, setCoupon_type)
    PX_TEXT_FIELD(promo_type, setPromo_type)
    PX_TEXT_FIELD(promo_info, setPromo_info)
    PX_TEXT_FIELD(shop_name, setShop_name)
    PX_TEXT_FIELD(begin_date, setBegin_date)
    PX_TEXT_FIELD(end_date, setEnd_date)
    PX_TEXT_FIELD(coupon_type_msg, setCoupon_type_msg)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Couponlist"); }
};

class StoreCoupon : public PXModel
{
public:
    QString className() const override { return QStringLiteral("StoreCoupon"); }
    PXModelList<Couponlist> coupon_list;
};

// The answer of "shop_main"; the shop page reads shop_info's "shop_logo".
class PXShopstore : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXShopstore"); }
    std::shared_ptr<CommonPageInfo> compage;
    QString shop_name;
    PXModelList<Storecategorite> categories;
    std::shared_ptr<StoreCoupon> coupon;
    PXModelList<Storeproduct> products;
    PXJson shop_info;
};

// The answer of "shop_search"; the grids read compage's pagecount, pagesize and pageindex.
class PXSearchstore : public PXModel
{
public:
    PXSearchstore();
    QString className() const override { return QStringLiteral("PXSearchstore"); }
    std::shared_ptr<CommonPageInfo> compage;
    PXModelList<Storeproduct> products;
    PXJson current_category;
};
