/*
 * Builds, on first use, OrderFlow's field registry: the base PXModel entries plus its eight text
 * fields. ship_types, part_order_items and orderFlow get no entry here.
 */
#include "PXEngine/OldService/PXCheckOutService/OrderFlow.h"

const PXModelFieldRegistry &OrderFlow::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, OrderFlow, order_id);
        PX_REG_TEXT(r, OrderFlow, payable);
        PX_REG_TEXT(r, OrderFlow, send_time);
        PX_REG_TEXT(r, OrderFlow, total);
        PX_REG_TEXT(r, OrderFlow, payment_id);
        PX_REG_TEXT(r, OrderFlow, payment_server_address);
        PX_REG_TEXT(r, OrderFlow, control_pxmoney);
        PX_REG_TEXT(r, OrderFlow, control_coupon);
        return r;
    }();
    return registry;
}
