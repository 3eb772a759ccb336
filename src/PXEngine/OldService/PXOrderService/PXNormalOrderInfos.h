#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXOrderService/PXNormalOrderItem.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The answer of list_order and get_type_orders: one group per parent order (the parent item
// first, then its packages) and, for the orders to pay, the parent id -> total payable map.
class PXNormalOrderInfos : public PXModel
{
    PX_TEXT_FIELD(record_count, setRecord_count)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXNormalOrderInfos"); }

    QList<QList<std::shared_ptr<PXNormalOrderItem>>> orderList;
    // Empty for list_order, filled for the orders to pay, absent for the orders to confirm.
    std::optional<QMap<QString, QString>> payableDict;
};
