/*
 * Describes one best-seller product as eight text fields, each listed in the source's registry,
 * plus a price range the registry does not cover.
 */
#pragma once

#include "PXEngine/Common/RangePrice.h"
#include "PXEngine/Model/PXModel.h"

#include <memory>

// One product of the best-seller list ("list_product_bestsell").
class ProductBestsellItem : public PXModel
{
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(product_name, setProduct_name)
    PX_TEXT_FIELD(pxprice, setPxprice)
    PX_TEXT_FIELD(score, setScore)
    PX_TEXT_FIELD(totalreview, setTotalreview)
    PX_TEXT_FIELD(ProductBestsellStock, setProductBestsellStock)
    PX_TEXT_FIELD(img_path, setImg_path)
    PX_TEXT_FIELD(stock, setStock)

public:
    // Returns the static registry built in the source, so a text field added above also needs a
    // line there.
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("ProductBestsellItem"); }
    // From the entry's "range_price" object.
    std::shared_ptr<RangePrice> rangePrice;
};
