#pragma once

#include "PXEngine/Model/PXModel.h"

// One product of a clearance sale ("id" on the wire is px_id; stock "0" = sold out).
class PXWeiProductInfo : public PXModel
{
    PX_TEXT_FIELD(px_id, setPx_id)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(price, setPrice)
    PX_TEXT_FIELD(original_price, setOriginal_price)
    PX_TEXT_FIELD(stock, setStock)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(discount, setDiscount)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXWeiProductInfo"); }
};
