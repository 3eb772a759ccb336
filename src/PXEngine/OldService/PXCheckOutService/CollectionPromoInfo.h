/*
 * Declares a model of ten text fields, each with the accessor pair its PX_TEXT_FIELD line names.
 * It holds CollectionDeductinfo's seven fields plus promotion_id, medium and product_id.
 * fieldRegistry lists all ten, and every value, amount or flag, stays text.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// A collect promotion of an order or part order of the native order flow.
class CollectionPromoInfo : public PXModel
{
    PX_TEXT_FIELD(available, setAvailable)
    PX_TEXT_FIELD(collection_promotion_desc, setCollection_promotion_desc)
    PX_TEXT_FIELD(order_direct_discount_amount, setOrder_direct_discount_amount)
    PX_TEXT_FIELD(promotion_medium, setPromotion_medium)
    PX_TEXT_FIELD(promotion_type, setPromotion_type)
    PX_TEXT_FIELD(promotion_id, setPromotion_id)
    PX_TEXT_FIELD(total_bargin_price, setTotal_bargin_price)
    PX_TEXT_FIELD(total_item_count, setTotal_item_count)
    PX_TEXT_FIELD(medium, setMedium)
    PX_TEXT_FIELD(product_id, setProduct_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CollectionPromoInfo"); }
};
