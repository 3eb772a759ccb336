/*
 * Models one gift offer of a cart line as eleven text fields, the same shape as ExchangeProduct
 * but with differently named id, name and prices.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// One offer of a gift promotion (type 3) of a "list_cart" line.
class GiftProduct : public PXModel
{
    // Each macro pairs a field with its setter; a field added here also needs a PX_REG_TEXT line
    // in the source for the registry to include it.
    PX_TEXT_FIELD(g_p_id, setG_p_id)
    PX_TEXT_FIELD(g_p_name, setG_p_name)
    PX_TEXT_FIELD(g_o_price, setG_o_price)
    PX_TEXT_FIELD(gift_exchange_price, setGift_exchange_price)
    PX_TEXT_FIELD(g_s_price, setG_s_price)
    PX_TEXT_FIELD(gift_count, setGift_count)
    PX_TEXT_FIELD(selected, setSelected)
    PX_TEXT_FIELD(gift_stock, setGift_stock)
    PX_TEXT_FIELD(image_url, setImage_url)
    PX_TEXT_FIELD(order, setOrder)
    PX_TEXT_FIELD(mp_id, setMp_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("GiftProduct"); }
    QString description() override { return QStringLiteral("This is gift product^_^"); }
};
