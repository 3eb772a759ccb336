/*
 * Builds the field registry of PXNormalOrderItem once: PXModel's static registry extended with
 * each of the item's seventeen text fields through PX_REG_TEXT, then handed back as that one
 * object on every call.
 */
#include "PXEngine/OldService/PXOrderService/PXNormalOrderItem.h"

const PXModelFieldRegistry &PXNormalOrderItem::fieldRegistry() const
{
    // index, productCount and order_items are not registered here; orderNormalList sets them by
    // hand after the item is filled.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXNormalOrderItem, order_id);
        PX_REG_TEXT(r, PXNormalOrderItem, order_ids);
        PX_REG_TEXT(r, PXNormalOrderItem, parent_id);
        PX_REG_TEXT(r, PXNormalOrderItem, total_payable);
        PX_REG_TEXT(r, PXNormalOrderItem, orderdate);
        PX_REG_TEXT(r, PXNormalOrderItem, status);
        PX_REG_TEXT(r, PXNormalOrderItem, price);
        PX_REG_TEXT(r, PXNormalOrderItem, product_img);
        PX_REG_TEXT(r, PXNormalOrderItem, is_unread);
        PX_REG_TEXT(r, PXNormalOrderItem, message_type_id);
        PX_REG_TEXT(r, PXNormalOrderItem, msg_id);
        PX_REG_TEXT(r, PXNormalOrderItem, payableprice);
        PX_REG_TEXT(r, PXNormalOrderItem, order_status);
        PX_REG_TEXT(r, PXNormalOrderItem, shopid);
        PX_REG_TEXT(r, PXNormalOrderItem, shopname);
        PX_REG_TEXT(r, PXNormalOrderItem, payid);
        PX_REG_TEXT(r, PXNormalOrderItem, ordertype);
        return r;
    }();
    return registry;
}
