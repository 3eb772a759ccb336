#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/OldService/PXCartService/PromotionType.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// A group of lines inside one shop of a "list_cart" answer: 0 plain lines, 1 one cart-level
// promotion, 2 one line with gift or exchange offers, 3 one buy-one-get-several line.
class PXCollectInfo : public PXModel
{
    PX_TEXT_FIELD(promotion_id, setPromotion_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXCollectInfo"); }

    qint64 collectType = 0;
    QMap<QString, std::shared_ptr<CommonProduct>> productDict;
    std::shared_ptr<PromotionType> promotionType;
};
