#pragma once

#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Model/PXModelList.h"

// The see-and-see answer of a product: its promoted products and its recommended ones (or a
// shop's best sellers). A list stays absent when the answer holds no array for it.
class SPSeeAndSee : public PXModel
{
public:
    QString className() const override { return QStringLiteral("SPSeeAndSee"); }

    PXModelList<CommonProduct> adList;
    PXModelList<CommonProduct> alsoBuyList;
};
