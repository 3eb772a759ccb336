#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// The payment types of an order, as they come (always a list).
class PayTypeList : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PayTypeList"); }

    PXJson payTypeList = PXJson::array({});   // the entries as they come; always a list
};
