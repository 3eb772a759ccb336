#pragma once

// The shopper's own coupons and gift cards (the personal centre's coupon and gift-card
// screens).

#include "PXEngine/Model/PXModel.h"

#include <QList>

#include <memory>
#include <optional>

// A coupon name this long or longer marks a shop coupon.
inline constexpr qsizetype kPXYBShopCouponNameLength = 40;
// The status text of a gift card not yet activated.
inline constexpr const char *kPXYBCardNotActivated = "未激活";

// One coupon of the shopper.
class PXYBCouponItem : public PXModel
{
    PX_TEXT_FIELD(apply_id, setApply_id)
    PX_TEXT_FIELD(cust_id, setCust_id)
    PX_TEXT_FIELD(end_date, setEnd_date)
    PX_TEXT_FIELD(face_value, setFace_value)
    PX_TEXT_FIELD(flag, setFlag)
    PX_TEXT_FIELD(medium_scope_id, setMedium_scope_id)
    PX_TEXT_FIELD(memo, setMemo)
    PX_TEXT_FIELD(minprice, setMinprice)
    PX_TEXT_FIELD(money, setMoney)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(order_id, setOrder_id)
    PX_TEXT_FIELD(produced_order_id, setProduced_order_id)
    PX_TEXT_FIELD(remark, setRemark)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(shop_name, setShop_name)
    PX_TEXT_FIELD(simple_name, setSimple_name)
    PX_TEXT_FIELD(simple_shop_name, setSimple_shop_name)
    PX_TEXT_FIELD(source, setSource)
    PX_TEXT_FIELD(start_date, setStart_date)
    PX_TEXT_FIELD(type, setType)
    PX_TEXT_FIELD(valid_date, setValid_date)
    PX_TEXT_FIELD(use_platform, setUse_platform)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXYBCouponItem"); }
};

// The shopper's coupons ("get_cust_coupon"), split by the length of their names: the
// mall's coupons (names below kPXYBShopCouponNameLength characters) and shop coupons.
class PXYBCouponList : public PXModel
{

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXYBCouponList"); }
    // The mall's coupons; absent when the answer had no list.
    std::optional<QList<std::shared_ptr<PXYBCouponItem>>> couponList;
    // Shop coupons; absent when the answer had no list.
    std::optional<QList<std::shared_ptr<PXYBCouponItem>>> outsiderCouponList;
};

// One gift card of the shopper. `password` is the card's secret: never shown, never logged
// (the debug description leaves it out).
class PXYBCardGift : public PXModel
{
    PX_TEXT_FIELD(active_date, setActive_date)
    PX_TEXT_FIELD(buyer_cust_id, setBuyer_cust_id)
    PX_TEXT_FIELD(buyer_order_id, setBuyer_order_id)
    PX_TEXT_FIELD(cust_id, setCust_id)
    PX_TEXT_FIELD(deadline, setDeadline)
    PX_TEXT_FIELD(end_date, setEnd_date)
    PX_TEXT_FIELD(face_value, setFace_value)
    PX_TEXT_FIELD(money_id, setMoney_id)
    PX_TEXT_FIELD(password, setPassword)
    PX_TEXT_FIELD(receiver_email, setReceiver_email)
    PX_TEXT_FIELD(remain_value, setRemain_value)
    PX_TEXT_FIELD(send_date, setSend_date)
    PX_TEXT_FIELD(send_status, setSend_status)
    PX_TEXT_FIELD(source, setSource)
    PX_TEXT_FIELD(start_date, setStart_date)
    PX_TEXT_FIELD(status, setStatus)
    PX_TEXT_FIELD(valid_date, setValid_date)
    PX_TEXT_FIELD(flag, setFlag)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXYBCardGift"); }
    // Card number and state only: the password stays out.
    QString description() override;
};

// The shopper's gift cards ("get_cust_pxmoney"). notActi_list holds the same card objects
// as pxmoney_list, those not yet activated.
class PXYBCardGiftList : public PXModel
{
    PX_TEXT_FIELD(cust_id, setCust_id)
    PX_TEXT_FIELD(sum_remain_value, setSum_remain_value)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXYBCardGiftList"); }
    // Counts only: the answer dictionary holds the cards' passwords.
    QString description() override;
    // Every card; absent when none.
    std::optional<QList<std::shared_ptr<PXYBCardGift>>> pxmoney_list;
    // The cards whose status is "未激活", same objects.
    std::optional<QList<std::shared_ptr<PXYBCardGift>>> notActi_list;
};
