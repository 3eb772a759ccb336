/*
 * Builds the registry of PXLotteryOrderItem's sixteen text fields on top of the base model's
 * registry.
 */
#include "PXEngine/OldService/PXLotteryService/PXLotteryOrderItem.h"

const PXModelFieldRegistry &PXLotteryOrderItem::fieldRegistry() const
{
    // A function-local static, so the lambda runs on the first call only, with the initialization
    // thread-safe by the language; every item then shares this one registry.
    static const PXModelFieldRegistry registry = [] {
        // Starting from PXModel's registry keeps the base model's fields next to the item's own.
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, PXLotteryOrderItem, order_id);
        PX_REG_TEXT(r, PXLotteryOrderItem, order_creation_date);
        PX_REG_TEXT(r, PXLotteryOrderItem, lottery_class_name);
        PX_REG_TEXT(r, PXLotteryOrderItem, lottery_period);
        PX_REG_TEXT(r, PXLotteryOrderItem, lottery_open_status);
        PX_REG_TEXT(r, PXLotteryOrderItem, order_status_code);
        PX_REG_TEXT(r, PXLotteryOrderItem, order_status_name);
        PX_REG_TEXT(r, PXLotteryOrderItem, order_total);
        PX_REG_TEXT(r, PXLotteryOrderItem, cust_name);
        PX_REG_TEXT(r, PXLotteryOrderItem, lottery_class_id);
        PX_REG_TEXT(r, PXLotteryOrderItem, id_card);
        PX_REG_TEXT(r, PXLotteryOrderItem, win_mobile);
        PX_REG_TEXT(r, PXLotteryOrderItem, win_amount);
        PX_REG_TEXT(r, PXLotteryOrderItem, MultiNum);
        PX_REG_TEXT(r, PXLotteryOrderItem, lottery_details);
        PX_REG_TEXT(r, PXLotteryOrderItem, win_lottery_num);
        return r;
    }();
    return registry;
}
