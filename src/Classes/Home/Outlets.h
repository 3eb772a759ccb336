/*
 * A model for one outlet tile of a CMS page. It declares six text fields through PX_TEXT_FIELD,
 * lets keyed dictionary fills reach them through fieldRegistry, and reports "Outlets" from
 * className.
 */
#pragma once

#include "Classes/Home/Compo.h"

// Component 142: one outlet entry; later value entries overwrite earlier ones.
class Outlets : public PXModel
{
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(active_id, setActive_id)
    PX_TEXT_FIELD(brand_id, setBrand_id)
    PX_TEXT_FIELD(outlets_title, setOutlets_title)
    PX_TEXT_FIELD(outlets_link_url, setOutlets_link_url)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Outlets"); }
};
