/*
 * Describes the flash-price product record to the model layer. It provides a field registry that
 * names each of its sixteen text fields, and a factory that fills a fresh record from one item
 * dictionary through Utilities::setValueForModel.
 */
#include "Classes/Ruzuzurroveriv/FlashSale/Priceproduct.h"

#include "PXEngine/Utilities/Utilities.h"

const PXModelFieldRegistry &Priceproduct::fieldRegistry() const
{
    // Built once on first use and shared by every instance; it starts from PXModel's own registry,
    // so the base fields stay known alongside these.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, Priceproduct, item_content);
        PX_REG_TEXT(r, Priceproduct, link_url);
        PX_REG_TEXT(r, Priceproduct, original_price);
        PX_REG_TEXT(r, Priceproduct, product_show_img);
        PX_REG_TEXT(r, Priceproduct, product_show_title);
        PX_REG_TEXT(r, Priceproduct, promo_price);
        PX_REG_TEXT(r, Priceproduct, product_id);
        PX_REG_TEXT(r, Priceproduct, img_url);
        PX_REG_TEXT(r, Priceproduct, show_price_name);
        PX_REG_TEXT(r, Priceproduct, pxprice);
        PX_REG_TEXT(r, Priceproduct, sale_price);
        PX_REG_TEXT(r, Priceproduct, product_name);
        PX_REG_TEXT(r, Priceproduct, name);
        PX_REG_TEXT(r, Priceproduct, stock);
        PX_REG_TEXT(r, Priceproduct, total_revice_count);
        PX_REG_TEXT(r, Priceproduct, discount);
        return r;
    }();
    return registry;
}

std::shared_ptr<Priceproduct> Priceproduct::fromItem(const PXJson &item)
{
    // Each call allocates a new record, then fills it from the item.
    auto record = std::make_shared<Priceproduct>();
    Utilities::setValueForModel(record.get(), item);
    return record;
}
