#pragma once

#include "PXEngine/Model/PXModel.h"

// The answer of a seckill list request: the CMS page's list as the mall sends it, read through
// dictOriginalData(); no fields of its own.
class PXNewSeckillInfo : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXNewSeckillInfo"); }
};
