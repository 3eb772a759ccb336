/*
 * Declares a model made only of eight text fields, each read and set through the accessor pair its
 * PX_TEXT_FIELD line names. fieldRegistry, defined in the .cpp, registers the same eight.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The promotion of a "get_promo_by_id" answer.
class PromoProductsDetail : public PXModel
{
    // Dates, span, status and type are all kept as text; nothing here parses them.
    PX_TEXT_FIELD(end_date, setEnd_date)
    PX_TEXT_FIELD(promo_type_name, setPromo_type_name)
    PX_TEXT_FIELD(promotion_id, setPromotion_id)
    PX_TEXT_FIELD(promotion_name, setPromotion_name)
    PX_TEXT_FIELD(promotion_status, setPromotion_status)
    PX_TEXT_FIELD(promotion_type, setPromotion_type)
    PX_TEXT_FIELD(start_date, setStart_date)
    PX_TEXT_FIELD(time_span, setTime_span)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PromoProductsDetail"); }
};
