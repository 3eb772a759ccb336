#pragma once

#include "PXEngine/Model/PXModel.h"

#include <memory>

// One product item of a flash-price list, filled from the raw item dictionary by
// Utilities::setValueForModel (every field a text named like its wire key). The tiles show
// img_url, product_name and sale_price; a tap opens product_id.
class Priceproduct : public PXModel
{
    PX_TEXT_FIELD(item_content, setItem_content)
    PX_TEXT_FIELD(link_url, setLink_url)
    PX_TEXT_FIELD(original_price, setOriginal_price)
    PX_TEXT_FIELD(product_show_img, setProduct_show_img)
    PX_TEXT_FIELD(product_show_title, setProduct_show_title)
    PX_TEXT_FIELD(promo_price, setPromo_price)
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(show_price_name, setShow_price_name)
    PX_TEXT_FIELD(pxprice, setPxprice)
    PX_TEXT_FIELD(sale_price, setSale_price)
    PX_TEXT_FIELD(product_name, setProduct_name)
    PX_TEXT_FIELD(name, setName)
    PX_TEXT_FIELD(stock, setStock)
    PX_TEXT_FIELD(total_revice_count, setTotal_revice_count)
    PX_TEXT_FIELD(discount, setDiscount)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Priceproduct"); }

    // A record filled from one item dictionary.
    static std::shared_ptr<Priceproduct> fromItem(const PXJson &item);
};
