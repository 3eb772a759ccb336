#pragma once

#include "PXEngine/Model/PXModel.h"

// The answer of "get_cust_info": the signed-in shopper's points and cash balance.
class PXCustInfo : public PXModel
{
    PX_TEXT_FIELD(changed_points, setChanged_points)
    PX_TEXT_FIELD(cust_cash, setCust_cash)
    PX_TEXT_FIELD(cust_id, setCust_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXCustInfo"); }
    // The points, the customer id and the cash balance, in that order.
    QString description() override;
};
