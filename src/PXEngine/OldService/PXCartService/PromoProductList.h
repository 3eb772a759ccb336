#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Common/CommonPageInfo.h"
#include "PXEngine/OldService/PXCartService/PromoProduct.h"
#include "PXEngine/OldService/PXCartService/PromoProductsDetail.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The answer of "get_promo_by_id": the promotion, the page and its products.
class PromoProductList : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PromoProductList"); }

    std::shared_ptr<PromoProductsDetail> promoDetail;
    std::shared_ptr<CommonPageInfo> pageInfo;
    // Absent when the answer has no products.
    std::optional<QList<std::shared_ptr<PromoProduct>>> productsArray;
};
