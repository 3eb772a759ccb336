/*
 * Models one exchange-purchase offer of a cart line as eleven text fields, each one listed in the
 * source's registry.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// One offer of an exchange-purchase promotion (type 28) of a "list_cart" line.
class ExchangeProduct : public PXModel
{
    // Prices, stock and counts are text, so arithmetic on them needs a conversion first.
    PX_TEXT_FIELD(gift_original_price, setGift_original_price)
    PX_TEXT_FIELD(gift_sale_price, setGift_sale_price)
    PX_TEXT_FIELD(gift_name, setGift_name)
    PX_TEXT_FIELD(gift_id, setGift_id)
    PX_TEXT_FIELD(selected, setSelected)
    PX_TEXT_FIELD(gift_exchange_price, setGift_exchange_price)
    PX_TEXT_FIELD(image_url, setImage_url)
    PX_TEXT_FIELD(order, setOrder)
    PX_TEXT_FIELD(gift_stock, setGift_stock)
    PX_TEXT_FIELD(gift_count, setGift_count)
    PX_TEXT_FIELD(mp_id, setMp_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ExchangeProduct"); }
    // Returns the same fixed label as GiftProduct, so the description cannot tell the two apart.
    QString description() override { return QStringLiteral("This is gift product^_^"); }
};
