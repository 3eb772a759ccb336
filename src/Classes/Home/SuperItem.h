/*
 * Declares a points product entry, whose prices, discount and sold-out mark are all kept as text,
 * and the component for ids 106 and 108, which is both a Compo and a list of those entries; each
 * class hands out its own registry and class name.
 */
#pragma once

#include "Classes/Home/Compo.h"

class SuperItemInfo : public PXModel
{
    PX_TEXT_FIELD(is_soldout, setIs_soldout)
    PX_TEXT_FIELD(benefits_price, setBenefits_price)
    PX_TEXT_FIELD(consume_yb, setConsume_yb)
    PX_TEXT_FIELD(discount, setDiscount)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(page_id, setPage_id)
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(product_name, setProduct_name)
    PX_TEXT_FIELD(sale_price, setSale_price)
    PX_TEXT_FIELD(apply_id, setApply_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("SuperItemInfo"); }
    // An entry describes itself by its page_id alone.
    QString description() override { return QStringLiteral("CMS host search keys:") + page_id(); }
};

// Components 106 and 108: points products.
class SuperItem : public Compo, public PXCmsListOf<SuperItemInfo>
{
    PX_TEXT_FIELD(page_count, setPage_count)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("SuperItem"); }
    QString description() override;
};
