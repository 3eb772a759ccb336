#pragma once

#include "PXEngine/Model/PXModel.h"

// How many new messages wait (the sum over the answer's kinds).
class PXHaveMsg : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXHaveMsg"); }

    qint64 hasNew = 0;
};
