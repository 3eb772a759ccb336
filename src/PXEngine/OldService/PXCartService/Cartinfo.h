/*
 * Models one shop block of a cart answer: seven registered text fields describing the shop and its
 * promotion message, plus its lines.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Common/CommonProduct.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// One shop block of a Cart answer with its lines.
class Cartinfo : public PXModel
{
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(shop_name, setShop_name)
    PX_TEXT_FIELD(shop_type, setShop_type)
    PX_TEXT_FIELD(shop_url, setShop_url)
    PX_TEXT_FIELD(status, setStatus)
    PX_TEXT_FIELD(promo_msg, setPromo_msg)
    PX_TEXT_FIELD(show_shop_id, setShow_shop_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Cartinfo"); }

    // The product lines of this shop; outside the registry, so empty until appended.
    QList<std::shared_ptr<CommonProduct>> products;
};
