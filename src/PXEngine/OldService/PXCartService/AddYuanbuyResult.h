/*
 * Models the reward-point purchase answer: one registered text field, multi_coupon, next to a list
 * of coupon models.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"
#include "Classes/Ruzuzurroveriv/YBCouopon.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// A reward-point purchase answer: its coupons.
class AddYuanbuyResult : public PXModel
{
    PX_TEXT_FIELD(multi_coupon, setMulti_coupon)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("AddYuanbuyResult"); }

    // Not in the registry, so it stays empty until other code appends to it.
    QList<std::shared_ptr<YBCouopon>> coupon_list;
};
