/*
 * Builds once, on first call, the flat order row's field table: the base model's fields plus
 * twelve text fields, shared by every instance.
 */
#include "PXEngine/OldService/PXOrderService/ListRow.h"

const PXModelFieldRegistry &ListRow::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, ListRow, orderid);
        PX_REG_TEXT(r, ListRow, orderdate);
        PX_REG_TEXT(r, ListRow, payname);
        PX_REG_TEXT(r, ListRow, price);
        PX_REG_TEXT(r, ListRow, send_date);
        PX_REG_TEXT(r, ListRow, shipname);
        PX_REG_TEXT(r, ListRow, shopname);
        PX_REG_TEXT(r, ListRow, status);
        // order_id is registered apart from orderid, so each keeps its own value.
        PX_REG_TEXT(r, ListRow, order_id);
        PX_REG_TEXT(r, ListRow, is_unread);
        PX_REG_TEXT(r, ListRow, message_type_id);
        PX_REG_TEXT(r, ListRow, msg_id);
        return r;
    }();
    return registry;
}
