/*
 * Models the cart-changing answers as four registered text fields (totals, change count and status
 * code) plus the shop blocks in cartinfo.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXCartService/Cartinfo.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The answer of "cart_append_products" and "multi_update_cart": totals and one block per shop.
class Cart : public PXModel
{
    PX_TEXT_FIELD(total_product_count, setTotal_product_count)
    PX_TEXT_FIELD(total_product_price, setTotal_product_price)
    PX_TEXT_FIELD(change_num, setChange_num)
    PX_TEXT_FIELD(statusCode, setStatusCode)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Cart"); }

    // Not registered, so it starts empty and is filled only by code that appends Cartinfo blocks.
    QList<std::shared_ptr<Cartinfo>> cartinfo;
};
