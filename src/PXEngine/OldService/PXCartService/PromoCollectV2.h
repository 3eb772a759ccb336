/*
 * Models one cart-level promotion: twenty registered text fields read from the answer, plus three
 * cell values kept outside the registry.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// A cart-level promotion of a "list_cart" answer (an entry of cartinfo.promo.collect).
class PromoCollectV2 : public PXModel
{
    // Every field here is listed in the source's registry; adding one here without a PX_REG_TEXT
    // line there leaves it out of the registry.
    PX_TEXT_FIELD(promo_msg, setPromo_msg)
    PX_TEXT_FIELD(prom_desc_url, setProm_desc_url)
    PX_TEXT_FIELD(promotion_id, setPromotion_id)
    PX_TEXT_FIELD(promotion_medium_type, setPromotion_medium_type)
    PX_TEXT_FIELD(promotion_type, setPromotion_type)
    PX_TEXT_FIELD(is_auto_roll, setIs_auto_roll)
    PX_TEXT_FIELD(enjoy_max_limit, setEnjoy_max_limit)
    PX_TEXT_FIELD(meet_type, setMeet_type)
    PX_TEXT_FIELD(full1, setFull1)
    PX_TEXT_FIELD(full2, setFull2)
    PX_TEXT_FIELD(full3, setFull3)
    PX_TEXT_FIELD(full4, setFull4)
    PX_TEXT_FIELD(dis1, setDis1)
    PX_TEXT_FIELD(dis2, setDis2)
    PX_TEXT_FIELD(dis3, setDis3)
    PX_TEXT_FIELD(dis4, setDis4)
    PX_TEXT_FIELD(dis23, setDis23)
    PX_TEXT_FIELD(full23, setFull23)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(limit_buy_num, setLimit_buy_num)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PromoCollectV2"); }

    // These three start at 0 and are not registered; the registry does not fill them, so they keep
    // 0 until set directly.
    float cellHeight = 0;
    qint64 cellType = 0;
    qint64 cellColor = 0;
};
