#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXCartService/ExchangeProduct.h"
#include "PXEngine/OldService/PXCartService/GiftProduct.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The gift or exchange state of one "list_cart" line: its promotion type and the chosen offers
// (shared with the line's offer list).
class PromotionType : public PXModel
{
    PX_TEXT_FIELD(promoType, setPromoType)
    PX_TEXT_FIELD(promoQuantity, setPromoQuantity)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PromotionType"); }
    QString description() override { return QStringLiteral("PromoType:%1,%2").arg(promoType(), promoQuantity()); }

    float cellHeight = 0;
    qint64 cellType = 0;
    qint64 cellColor = 0;
    std::shared_ptr<GiftProduct> gift_product;
    std::shared_ptr<ExchangeProduct> exch_product;
};
