/*
 * Models one product of the promotion-by-id answer: seven registered text fields and a price range
 * held beside them.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Common/RangePrice.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// One product of a "get_promo_by_id" answer.
class PromoProduct : public PXModel
{
    PX_TEXT_FIELD(image_url, setImage_url)
    PX_TEXT_FIELD(is_catalog_product, setIs_catalog_product)
    PX_TEXT_FIELD(original_price, setOriginal_price)
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(product_name, setProduct_name)
    PX_TEXT_FIELD(sale_price, setSale_price)
    PX_TEXT_FIELD(sale_price2, setSale_price2)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PromoProduct"); }
    // Appends product_id to a fixed prefix; an id of 123 gives PromoProduct:123.
    QString description() override { return QStringLiteral("PromoProduct:") + product_id(); }

    // Outside the registry, so it stays null until code sets it.
    std::shared_ptr<RangePrice> rangePrice;
};
