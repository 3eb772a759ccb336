#pragma once

#include "PXEngine/Model/PXModel.h"

// The class of the weather look-up's error answers; the answer itself stays in
// dictOriginalData.
class PXRecommendWeather : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXRecommendWeather"); }
};
