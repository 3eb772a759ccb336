#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// A gift of an ordered product; no answer is parsed into it.
class PXOrderGiftItem : public PXModel
{
    PX_TEXT_FIELD(gift_product_id, setGift_product_id)
    PX_TEXT_FIELD(gift_product_name, setGift_product_name)
    PX_TEXT_FIELD(gift_quantity, setGift_quantity)
    PX_TEXT_FIELD(gift_sale_price, setGift_sale_price)
    PX_TEXT_FIELD(gift_img_path, setGift_img_path)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXOrderGiftItem"); }
};
