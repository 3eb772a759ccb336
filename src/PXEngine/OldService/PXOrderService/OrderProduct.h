#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// One product of an order in the order_list answer. The list screens write
// `product_status` and `order_id` from its order when they build their rows.
class OrderProduct : public PXModel
{
    PX_TEXT_FIELD(product_id, setProduct_id)
    PX_TEXT_FIELD(product_name, setProduct_name)
    PX_TEXT_FIELD(product_image, setProduct_image)
    PX_TEXT_FIELD(bargin_price, setBargin_price)
    PX_TEXT_FIELD(order_quantity, setOrder_quantity)
    PX_TEXT_FIELD(product_status, setProduct_status)
    PX_TEXT_FIELD(order_id, setOrder_id)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("OrderProduct"); }

    // Non-zero marks an e-book; read from the text of "is_ebook" (missing: 0).
    qint32 is_ebook() const { return m_is_ebook; }
    void setIs_ebook(qint32 v) { m_is_ebook = v; }

private:
    qint32 m_is_ebook = 0;
};
