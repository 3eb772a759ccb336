/*
 * Builds the order detail's field table on the first call and returns the same instance
 * afterwards: the base model's fields plus forty-one text fields. Amounts, dates, codes and flags
 * alike are registered as text, so the registry itself does no number conversion. The list and
 * JSON members of OrderDetailInfo are not in the table and are set apart from it.
 */
#include "PXEngine/OldService/PXOrderService/OrderDetailInfo.h"

const PXModelFieldRegistry &OrderDetailInfo::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, OrderDetailInfo, InvoiceContent);
        PX_REG_TEXT(r, OrderDetailInfo, InvoiceTitle);
        PX_REG_TEXT(r, OrderDetailInfo, ObtainTotalPoints);
        PX_REG_TEXT(r, OrderDetailInfo, OrderCreationDate);
        PX_REG_TEXT(r, OrderDetailInfo, OrderId);
        PX_REG_TEXT(r, OrderDetailInfo, OrderSendDate);
        // OrderStatus and OrderStatusCode are separate fields; one does not derive the other here.
        PX_REG_TEXT(r, OrderDetailInfo, OrderStatus);
        PX_REG_TEXT(r, OrderDetailInfo, PayTypeName);
        PX_REG_TEXT(r, OrderDetailInfo, ProductTotal);
        PX_REG_TEXT(r, OrderDetailInfo, ReceiverAddress);
        PX_REG_TEXT(r, OrderDetailInfo, ReceiverMobilePhone);
        PX_REG_TEXT(r, OrderDetailInfo, ReceiverName);
        PX_REG_TEXT(r, OrderDetailInfo, ReceiverTel);
        PX_REG_TEXT(r, OrderDetailInfo, SendCompany);
        PX_REG_TEXT(r, OrderDetailInfo, SendCompanyTel);
        PX_REG_TEXT(r, OrderDetailInfo, ShippingFee);
        PX_REG_TEXT(r, OrderDetailInfo, ShipType);
        PX_REG_TEXT(r, OrderDetailInfo, ShopName);
        PX_REG_TEXT(r, OrderDetailInfo, rcv_zip);
        PX_REG_TEXT(r, OrderDetailInfo, Warehouse);
        PX_REG_TEXT(r, OrderDetailInfo, payable);
        PX_REG_TEXT(r, OrderDetailInfo, OrderStatusCode);
        PX_REG_TEXT(r, OrderDetailInfo, isConfirm);
        PX_REG_TEXT(r, OrderDetailInfo, payment_id);
        PX_REG_TEXT(r, OrderDetailInfo, payment_server_address);
        PX_REG_TEXT(r, OrderDetailInfo, PayOrNot);
        PX_REG_TEXT(r, OrderDetailInfo, shop_promotion_type);
        // CouponAmount, CustCreditUsed and the other amounts stay text; sums over them need
        // conversion first.
        PX_REG_TEXT(r, OrderDetailInfo, CouponAmount);
        PX_REG_TEXT(r, OrderDetailInfo, CouponId);
        PX_REG_TEXT(r, OrderDetailInfo, CustCreditUsed);
        PX_REG_TEXT(r, OrderDetailInfo, shop_id);
        PX_REG_TEXT(r, OrderDetailInfo, ReceiverFixTel);
        PX_REG_TEXT(r, OrderDetailInfo, TotalActivityFee);
        // TotalBarginPrice keeps its spelling; each line names the field directly, so renaming it
        // means changing both files.
        PX_REG_TEXT(r, OrderDetailInfo, TotalBarginPrice);
        PX_REG_TEXT(r, OrderDetailInfo, PointDeductionAmount);
        PX_REG_TEXT(r, OrderDetailInfo, order_type);
        PX_REG_TEXT(r, OrderDetailInfo, isOverSeaOrder);
        PX_REG_TEXT(r, OrderDetailInfo, overSeaorderTax);
        PX_REG_TEXT(r, OrderDetailInfo, ArrivalDate);
        PX_REG_TEXT(r, OrderDetailInfo, return_order_status);
        PX_REG_TEXT(r, OrderDetailInfo, return_order_status_name);
        // Returned by value into the static, so later calls skip the lambda.
        return r;
    }();
    return registry;
}
