#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// A parent order with its orders; no answer is parsed into it.
class PXOrderListinfo : public PXModel
{
    PX_TEXT_FIELD(order_ids, setOrder_ids)
    PX_TEXT_FIELD(parent_id, setParent_id)
    PX_TEXT_FIELD(total_payable, setTotal_payable)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXOrderListinfo"); }

    PXJson order_info;
};
