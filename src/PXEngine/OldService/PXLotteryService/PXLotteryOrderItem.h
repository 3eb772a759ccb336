/*
 * Declares the model of one lottery order: sixteen text fields, each declared by PX_TEXT_FIELD,
 * and the registry hook that lists them by name for generic filling.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

// One lottery order of the shopper, field for field as an element of "order_list".
class PXLotteryOrderItem : public PXModel
{
    // A field added here is only listed by fieldRegistry() once the .cpp registers it with
    // PX_REG_TEXT as well.
    PX_TEXT_FIELD(order_id, setOrder_id)
    PX_TEXT_FIELD(order_creation_date, setOrder_creation_date)
    PX_TEXT_FIELD(lottery_class_name, setLottery_class_name)
    PX_TEXT_FIELD(lottery_period, setLottery_period)
    PX_TEXT_FIELD(lottery_open_status, setLottery_open_status)
    PX_TEXT_FIELD(order_status_code, setOrder_status_code)
    PX_TEXT_FIELD(order_status_name, setOrder_status_name)
    PX_TEXT_FIELD(order_total, setOrder_total)
    PX_TEXT_FIELD(cust_name, setCust_name)
    PX_TEXT_FIELD(lottery_class_id, setLottery_class_id)
    PX_TEXT_FIELD(id_card, setId_card)
    PX_TEXT_FIELD(win_mobile, setWin_mobile)
    PX_TEXT_FIELD(win_amount, setWin_amount)
    PX_TEXT_FIELD(MultiNum, setMultiNum)
    PX_TEXT_FIELD(lottery_details, setLottery_details)
    PX_TEXT_FIELD(win_lottery_num, setWin_lottery_num)

public:
    // Returns the single static registry built in the .cpp.
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXLotteryOrderItem"); }
};
