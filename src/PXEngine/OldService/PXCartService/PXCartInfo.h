#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/OldService/PXCartService/PXShopInfo.h"
#include "PXEngine/OldService/PXCartService/PromoCollectV2.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The answer of "list_cart": the checkable lines by shop and collect group, the uncheckable lines,
// the cart-level promotions and the totals of the checkable lines.
class PXCartInfo : public PXModel
{
    PX_TEXT_FIELD(total_product_count, setTotal_product_count)
    PX_TEXT_FIELD(total_product_price, setTotal_product_price)
    PX_TEXT_FIELD(yb_order, setYb_order)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXCartInfo"); }

    QMap<QString, std::shared_ptr<PXShopInfo>> shopDict;
    QMap<QString, std::shared_ptr<CommonProduct>> uncheckableProDict;
    QMap<QString, std::shared_ptr<CommonProduct>> productDict;
    QStringList tavoProductArray;
    // Absent when the answer has no cart-level promotions.
    std::optional<QMap<QString, std::shared_ptr<PromoCollectV2>>> promationDict;
    qint64 checkableCount = 0;
    double checkableTotalPrice = 0;
    qint64 checkablePoint = 0;
    QMap<QString, std::shared_ptr<CommonProduct>> unselectGiftProDict;
};
