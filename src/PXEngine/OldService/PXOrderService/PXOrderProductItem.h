/*
 * Declares PXOrderProductItem with five text fields, registered in the matching .cpp.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// One product of a package in the list_order / get_type_orders answers.
class PXOrderProductItem : public PXModel
{
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(product_name, setProduct_name)
    PX_TEXT_FIELD(product_img, setProduct_img)
    PX_TEXT_FIELD(bargin_price, setBargin_price)
    PX_TEXT_FIELD(order_quantity, setOrder_quantity)

public:
    // Returns the registry built once in PXOrderProductItem.cpp.
    const PXModelFieldRegistry &fieldRegistry() const override;
    // The class name as a string literal, equal to the C++ name.
    QString className() const override { return QStringLiteral("PXOrderProductItem"); }
};
