#pragma once

#include "PXEngine/Model/PXModel.h"

// The message centre's switches; both on until the answer says otherwise.
class PXSetMsg : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXSetMsg"); }

    bool person = true;
    bool system = true;
};
