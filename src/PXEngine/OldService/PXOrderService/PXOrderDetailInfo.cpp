/*
 * Builds PXOrderDetailInfo's field registry once, on the first call, from PXModel's static
 * registry plus twenty-six text fields, and returns the same object on every later call.
 */
#include "PXEngine/OldService/PXOrderService/PXOrderDetailInfo.h"

const PXModelFieldRegistry &PXOrderDetailInfo::fieldRegistry() const
{
    // C++ runs this lambda only once, even when first calls come from several threads at the same
    // time, so the registry is built a single time.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXOrderDetailInfo, assure_type);
        PX_REG_TEXT(r, PXOrderDetailInfo, custid);
        PX_REG_TEXT(r, PXOrderDetailInfo, from_platform);
        PX_REG_TEXT(r, PXOrderDetailInfo, is_can_edit);
        PX_REG_TEXT(r, PXOrderDetailInfo, is_need_assure);
        PX_REG_TEXT(r, PXOrderDetailInfo, is_need_onlinepay);
        PX_REG_TEXT(r, PXOrderDetailInfo, is_shop_reviewed);
        PX_REG_TEXT(r, PXOrderDetailInfo, order_creation_date);
        PX_REG_TEXT(r, PXOrderDetailInfo, order_id);
        PX_REG_TEXT(r, PXOrderDetailInfo, order_status);
        PX_REG_TEXT(r, PXOrderDetailInfo, orderdate);
        PX_REG_TEXT(r, PXOrderDetailInfo, ordertype);
        PX_REG_TEXT(r, PXOrderDetailInfo, payableprice);
        PX_REG_TEXT(r, PXOrderDetailInfo, payid);
        PX_REG_TEXT(r, PXOrderDetailInfo, paymentid);
        PX_REG_TEXT(r, PXOrderDetailInfo, payname);
        PX_REG_TEXT(r, PXOrderDetailInfo, price);
        PX_REG_TEXT(r, PXOrderDetailInfo, receiver_city_id);
        PX_REG_TEXT(r, PXOrderDetailInfo, receiver_date);
        PX_REG_TEXT(r, PXOrderDetailInfo, send_date);
        PX_REG_TEXT(r, PXOrderDetailInfo, shipname);
        // shop_id and shopid are two separate fields, each registered on its own, so a value under
        // one key does not fill the other.
        PX_REG_TEXT(r, PXOrderDetailInfo, shop_id);
        PX_REG_TEXT(r, PXOrderDetailInfo, shopid);
        PX_REG_TEXT(r, PXOrderDetailInfo, shopname);
        PX_REG_TEXT(r, PXOrderDetailInfo, status);
        // order_items, the raw PXJson member, is not registered.
        PX_REG_TEXT(r, PXOrderDetailInfo, is_unread);
        return r;
    }();
    return registry;
}
