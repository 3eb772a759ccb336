#pragma once

#include "PXEngine/Model/PXModel.h"

// The answer of the mixed channel's "channel" request: no fields of its own; the answer stays
// in dictOriginalData.
class PXMixInfo : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXMixInfo"); }
};
