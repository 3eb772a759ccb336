#pragma once

#include "PXEngine/Model/PXModel.h"
#include <QVariantMap>

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// A cart model of the checkable lines by shop; only the unreached parsers fill it.
class CartV2 : public PXModel
{
    PX_TEXT_FIELD(total_product_count, setTotal_product_count)
    PX_TEXT_FIELD(total_product_price, setTotal_product_price)
    PX_TEXT_FIELD(change_num, setChange_num)
    PX_TEXT_FIELD(statusCode, setStatusCode)
    PX_TEXT_FIELD(inew_cart_id, setInew_cart_id)
    PX_TEXT_FIELD(yb_order, setYb_order)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("CartV2"); }
    QString description() override { return QStringLiteral("CartV2"); }

    PXJson products;
    PXJson shop;
    PXJson promotion;
    QVariantMap cartInfoDict;
    QVariantMap cartRelationDict;
    // shop id -> product ids of its checkable lines.
    QMap<QString, QStringList> checkableDict;
    qint64 checkableCount = 0;
    float checkableTotalPrice = 0;
    // product id -> {"count", "price"}.
    QVariantMap checkableProDict;
    QStringList tavoProductArray;
};
