#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXOrderService/SmallOrder.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The orders of one checkout grouped by selling shop (an element of "big_order_list");
// `shop_id` "0" is the mall's own store.
class BigOrder : public PXModel
{
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(shop_name, setShop_name)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("BigOrder"); }

    QList<std::shared_ptr<SmallOrder>> small_order_list;
};
