#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXOrderService/OrderProduct.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// One order placed with one shop (an element of "small_order_list"); `status_code` is an
// integer text (-100 cancelled, 0 to pay or in review, 100 preparing, 300/400 shipped, 1000 done,
// 1100 failed).
class SmallOrder : public PXModel
{
    PX_TEXT_FIELD(order_id, setOrder_id)
    PX_TEXT_FIELD(order_price, setOrder_price)
    PX_TEXT_FIELD(status_code, setStatus_code)
    PX_TEXT_FIELD(status_title, setStatus_title)
    PX_TEXT_FIELD(create_date, setCreate_date)
    PX_TEXT_FIELD(time, setTime)
    PX_TEXT_FIELD(desc, setDesc)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("SmallOrder"); }

    QList<std::shared_ptr<OrderProduct>> product_list;
};
