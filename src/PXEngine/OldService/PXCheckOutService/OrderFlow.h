#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXCheckOutService/OrderFlowDetail.h"
#include "PXEngine/OldService/PXCheckOutService/PartOrderItem.h"
#include "PXEngine/OldService/PXCheckOutService/ShipType.h"

#include <memory>

// The order flow of the cart (older and newer answer forms): its detail, the offered ship types
// and the part orders. The eight texts are read one by one, so a missing key gives "".
class OrderFlow : public PXModel
{
    PX_TEXT_FIELD(order_id, setOrder_id)
    PX_TEXT_FIELD(payable, setPayable)
    PX_TEXT_FIELD(send_time, setSend_time)
    PX_TEXT_FIELD(total, setTotal)
    PX_TEXT_FIELD(payment_id, setPayment_id)
    PX_TEXT_FIELD(payment_server_address, setPayment_server_address)
    PX_TEXT_FIELD(control_pxmoney, setControl_pxmoney)
    PX_TEXT_FIELD(control_coupon, setControl_coupon)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("OrderFlow"); }

    PXModelList<ShipType> ship_types;
    PXModelList<PartOrderItem> part_order_items;
    std::shared_ptr<OrderFlowDetail> orderFlow;
};
