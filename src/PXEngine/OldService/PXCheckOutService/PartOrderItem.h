/*
 * Declares one part order of the native order flow. Its data is a long run of text fields plus
 * three typed lists: the product lines as OrderPartCartItem models, and the collection deduction
 * and promotion entries. fieldRegistry overrides PXModel's hook to give this class's registry, and
 * className reports a fixed name. The stage texts come in pairs, a _desc and a _time_bucket for
 * each of submit, check, web pay, pay reply, send and presale arrival, while receive has only a
 * description.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXCheckOutService/CollectionDeductinfo.h"
#include "PXEngine/OldService/PXCheckOutService/CollectionPromoInfo.h"
#include "PXEngine/OldService/PXCheckOutService/OrderPartCartItem.h"

#include <memory>

// One parcel or order of a checkout in the native order flow, with its product lines and the
// texts and time ranges of its stages.
class PartOrderItem : public PXModel
{
    // Every field is text, including money such as payable, subtotal and the collection discount
    // amounts, and flags such as is_presale_order, so code that sums or tests them converts first.
    // Collection promotions come as two numbered slots, collection_promo_id1, type1 and
    // direct_discount_amount1 and the same with 2, beside a separate total, and nothing in this
    // class ties the total to the two slots.
    PX_TEXT_FIELD(payable, setPayable)
    PX_TEXT_FIELD(shipping_fee, setShipping_fee)
    PX_TEXT_FIELD(bargin_total, setBargin_total)
    PX_TEXT_FIELD(send_time, setSend_time)
    PX_TEXT_FIELD(order_id, setOrder_id)
    PX_TEXT_FIELD(send_time_after_checkorder, setSend_time_after_checkorder)
    PX_TEXT_FIELD(payment_id, setPayment_id)
    PX_TEXT_FIELD(payment_server_address, setPayment_server_address)
    PX_TEXT_FIELD(ship_type, setShip_type)
    PX_TEXT_FIELD(max_single_product_count, setMax_single_product_count)
    PX_TEXT_FIELD(city_desc, setCity_desc)
    PX_TEXT_FIELD(move_store_flag, setMove_store_flag)
    PX_TEXT_FIELD(is_move_store, setIs_move_store)
    PX_TEXT_FIELD(order_items_type, setOrder_items_type)
    PX_TEXT_FIELD(is_limit_small_warehouse, setIs_limit_small_warehouse)
    PX_TEXT_FIELD(is_exchange_product, setIs_exchange_product)
    PX_TEXT_FIELD(jit_supplier_id, setJit_supplier_id)
    PX_TEXT_FIELD(subtotal, setSubtotal)
    PX_TEXT_FIELD(package_id, setPackage_id)
    PX_TEXT_FIELD(original_total, setOriginal_total)
    PX_TEXT_FIELD(move_from_warehouse_id, setMove_from_warehouse_id)
    PX_TEXT_FIELD(original_prem, setOriginal_prem)
    PX_TEXT_FIELD(ship_forecast, setShip_forecast)
    PX_TEXT_FIELD(store_name, setStore_name)
    PX_TEXT_FIELD(total, setTotal)
    PX_TEXT_FIELD(is_small_store_bh, setIs_small_store_bh)
    PX_TEXT_FIELD(is_move_store_bh, setIs_move_store_bh)
    PX_TEXT_FIELD(store_id, setStore_id)
    PX_TEXT_FIELD(subtotal_prem, setSubtotal_prem)
    PX_TEXT_FIELD(payment_provider_id_desc, setPayment_provider_id_desc)
    PX_TEXT_FIELD(has_free_shipping_fee_product, setHas_free_shipping_fee_product)
    PX_TEXT_FIELD(have_gm, setHave_gm)
    PX_TEXT_FIELD(need_send_order_sms, setNeed_send_order_sms)
    PX_TEXT_FIELD(cust_cash_used, setCust_cash_used)
    PX_TEXT_FIELD(is_cust_cash_used_succeed, setIs_cust_cash_used_succeed)
    PX_TEXT_FIELD(bargin_total_pub, setBargin_total_pub)
    PX_TEXT_FIELD(have_publication, setHave_publication)
    PX_TEXT_FIELD(cart_item_count, setCart_item_count)
    PX_TEXT_FIELD(web_pay_time_bucket, setWeb_pay_time_bucket)
    PX_TEXT_FIELD(check_order_time_bucket, setCheck_order_time_bucket)
    PX_TEXT_FIELD(receive_order_desc, setReceive_order_desc)
    PX_TEXT_FIELD(send_order_time_bucket, setSend_order_time_bucket)
    PX_TEXT_FIELD(pay_reply_time_bucket, setPay_reply_time_bucket)
    PX_TEXT_FIELD(web_pay_desc, setWeb_pay_desc)
    PX_TEXT_FIELD(send_order_desc, setSend_order_desc)
    PX_TEXT_FIELD(pay_reply_desc, setPay_reply_desc)
    PX_TEXT_FIELD(check_order_desc, setCheck_order_desc)
    PX_TEXT_FIELD(submit_order_desc, setSubmit_order_desc)
    PX_TEXT_FIELD(coupon_amount, setCoupon_amount)
    PX_TEXT_FIELD(coupon_number, setCoupon_number)
    PX_TEXT_FIELD(submit_order_time_bucket, setSubmit_order_time_bucket)
    PX_TEXT_FIELD(collection_promo_id1, setCollection_promo_id1)
    PX_TEXT_FIELD(product_medium, setProduct_medium)
    PX_TEXT_FIELD(collection_promo_type2, setCollection_promo_type2)
    PX_TEXT_FIELD(limit_small_warehouse_id, setLimit_small_warehouse_id)
    PX_TEXT_FIELD(move_from_store_name, setMove_from_store_name)
    PX_TEXT_FIELD(collection_direct_discount_amount, setCollection_direct_discount_amount)
    PX_TEXT_FIELD(collection_promo_id2, setCollection_promo_id2)
    PX_TEXT_FIELD(collection_direct_discount_amount2, setCollection_direct_discount_amount2)
    PX_TEXT_FIELD(collection_promo_type1, setCollection_promo_type1)
    PX_TEXT_FIELD(collection_direct_discount_amount_total, setCollection_direct_discount_amount_total)
    PX_TEXT_FIELD(collection_direct_discount_amount1, setCollection_direct_discount_amount1)
    PX_TEXT_FIELD(is_presale_order, setIs_presale_order)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(part_pxmoney_exception_category_total, setPart_pxmoney_exception_category_total)
    PX_TEXT_FIELD(has_collection_gift_product, setHas_collection_gift_product)
    PX_TEXT_FIELD(presale_product_arrive_desc, setPresale_product_arrive_desc)
    PX_TEXT_FIELD(presale_product_arrive_time_bucket, setPresale_product_arrive_time_bucket)
    PX_TEXT_FIELD(product_id, setProduct_id)

public:
    // Gives PXModel this class's registry in place of the base one; the three lists below are
    // plain members.
    const PXModelFieldRegistry &fieldRegistry() const override;
    // A fixed literal returned as the class name; it does not follow a rename of the class.
    QString className() const override { return QStringLiteral("PartOrderItem"); }

    // Product lines of this part order, each an OrderPartCartItem made only of text fields.
    PXModelList<OrderPartCartItem> orderPartCartItems;
    // Deduction entries at part-order level, of the same CollectionDeductinfo type that
    // OrderFlowDetail keeps at detail level.
    PXModelList<CollectionDeductinfo> collectionDeductInfo;
    // Promotion entries at part-order level, of the CollectionPromoInfo type also used by
    // OrderFlowDetail's colletionPromoInfo.
    PXModelList<CollectionPromoInfo> collectionPromoInfo;
};
