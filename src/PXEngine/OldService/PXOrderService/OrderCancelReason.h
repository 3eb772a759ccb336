#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The answer of get_order_cancel_reason: the offered reasons in server order.
class OrderCancelReason : public PXModel
{

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("OrderCancelReason"); }

    // Absent when the answer offered none.
    std::optional<QStringList> reasons;
};
