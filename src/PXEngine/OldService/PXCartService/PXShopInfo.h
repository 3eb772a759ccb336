/*
 * Models one shop of the list_cart answer: five registered text fields, its collect groups and its
 * checkable lines, each map keyed by string.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/OldService/PXCartService/PXCollectInfo.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// A shop of a "list_cart" answer holding checkable lines, grouped by collect key.
class PXShopInfo : public PXModel
{
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(shop_name, setShop_name)
    PX_TEXT_FIELD(shop_type, setShop_type)
    PX_TEXT_FIELD(shop_url, setShop_url)
    PX_TEXT_FIELD(status, setStatus)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXShopInfo"); }

    // Maps each collect key to its group; QMap keeps keys sorted, so iteration follows key order,
    // not answer order.
    QMap<QString, std::shared_ptr<PXCollectInfo>> collectDict;
    QMap<QString, std::shared_ptr<CommonProduct>> productDict;
};
