#pragma once

#include "PXEngine/Model/PXModel.h"

// The lowest and highest sale price of a product.
class RangePrice : public PXModel
{
    PX_TEXT_FIELD(minSalePrice, setMinSalePrice)
    PX_TEXT_FIELD(maxSalePrice, setMaxSalePrice)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("RangePrice"); }
};
