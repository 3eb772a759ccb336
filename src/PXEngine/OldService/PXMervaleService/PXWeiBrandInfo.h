#pragma once

#include "PXEngine/Model/PXModel.h"

// One brand sale of the clearance channel: the shop, activity and brand that name it, and its picture.
class PXWeiBrandInfo : public PXModel
{
    PX_TEXT_FIELD(is_display, setIs_display)
    PX_TEXT_FIELD(brand_id, setBrand_id)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(active_id, setActive_id)
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(img_alt, setImg_alt)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXWeiBrandInfo"); }
};
