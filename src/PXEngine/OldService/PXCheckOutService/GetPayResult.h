#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// An answer of the pay centre read as JSON: its pay address and result data.
class GetPayResult : public PXModel
{
    PX_TEXT_FIELD(pay_url, setPay_url)
    PX_TEXT_FIELD(pay_result, setPay_result)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("GetPayResult"); }
};
