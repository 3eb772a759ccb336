#pragma once

#include "PXEngine/Model/PXModel.h"

// The shopper's gift-money total and the part of it payable on the order.
class PXmoneyTotal : public PXModel
{
    PX_TEXT_FIELD(pxmoney_total, setPxmoney_total)
    PX_TEXT_FIELD(pxmoney_payable, setPxmoney_payable)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXmoneyTotal"); }
};
