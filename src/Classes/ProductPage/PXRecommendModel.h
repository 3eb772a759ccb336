#pragma once

#include "PXEngine/Model/PXModel.h"

// The recommendations from the shopper's browsing history and cart
// ("browsing_history_shopping_cart_recommend"): each list holds the answer's item dictionaries
// as they come, and stays absent when the answer has none.
class PXRecommendModel : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXRecommendModel"); }

    PXJson browseArr;
    PXJson cartArr;
};
