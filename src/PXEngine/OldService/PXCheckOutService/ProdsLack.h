/*
 * Declares the model of one product of a native-flow order that lacks stock. It holds twelve text
 * fields, including the stock flags, counts and ids. Each is listed in the registry that
 * fieldRegistry() returns.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// A product of an order of the native order flow that lacks stock.
class ProdsLack : public PXModel
{
    // These fields come before public:, so they sit in the class's default private section. Each
    // one needs a matching PX_REG_TEXT in ProdsLack.cpp.
    PX_TEXT_FIELD(is_exchange_product, setIs_exchange_product)
    PX_TEXT_FIELD(is_gift_product, setIs_gift_product)
    PX_TEXT_FIELD(is_parent_product_no_stock, setIs_parent_product_no_stock)
    PX_TEXT_FIELD(parent_product_name, setParent_product_name)
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(product_name, setProduct_name)
    PX_TEXT_FIELD(promotion_id, setPromotion_id)
    PX_TEXT_FIELD(real_product_id, setReal_product_id)
    PX_TEXT_FIELD(stock_status, setStock_status)
    PX_TEXT_FIELD(parent_product_id, setParent_product_id)
    PX_TEXT_FIELD(lack_type, setLack_type)
    PX_TEXT_FIELD(stock_count, setStock_count)

public:
    // Returns the one static registry built in ProdsLack.cpp.
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ProdsLack"); }
};
