/*
 * Declares a model of seven text fields, amounts, counts and available included, each with the
 * accessor pair its PX_TEXT_FIELD line names. fieldRegistry lists the same seven, so nothing here
 * is parsed as a number or a flag.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// A collect promotion's deduction for an order of the native order flow.
class CollectionDeductinfo : public PXModel
{
    PX_TEXT_FIELD(available, setAvailable)
    PX_TEXT_FIELD(collection_promotion_desc, setCollection_promotion_desc)
    PX_TEXT_FIELD(order_direct_discount_amount, setOrder_direct_discount_amount)
    PX_TEXT_FIELD(promotion_medium, setPromotion_medium)
    PX_TEXT_FIELD(promotion_type, setPromotion_type)
    PX_TEXT_FIELD(total_bargin_price, setTotal_bargin_price)
    PX_TEXT_FIELD(total_item_count, setTotal_item_count)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CollectionDeductinfo"); }
};
