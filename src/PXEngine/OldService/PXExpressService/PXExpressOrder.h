#pragma once

#include "PXEngine/OldService/PXExpressService/PXExpressDetail.h"
#include "PXEngine/OldService/PXOrderService/ListRow.h"
#include "platform/foundation/PXJson.h"

#include <QList>

#include <memory>

// The answer of get_express / get_order_express: the delivery steps in answer order (oldest
// first) and, for get_order_express, the order's "order_info" object (OrderId, OrderStatus,
// SendCompany, SendCompanyTel); absent otherwise.
class PXExpressOrder : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXExpressOrder"); }
    PXJson order_info;
    QList<std::shared_ptr<PXExpressDetail>> list;
};

// The answer of list_express: the count as the answer gives it, one row per order.
class ExpressList : public PXModel
{
public:
    QString className() const override { return QStringLiteral("ExpressList"); }
    PXJson express_num;
    QList<std::shared_ptr<ListRow>> orderList;
};
