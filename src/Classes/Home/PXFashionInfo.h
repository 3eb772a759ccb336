#pragma once

#include "PXEngine/Model/PXModel.h"

// The answer of the fashion channel's "list_cms" request: no fields of its own; the answer
// stays in dictOriginalData.
class PXFashionInfo : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXFashionInfo"); }
};
