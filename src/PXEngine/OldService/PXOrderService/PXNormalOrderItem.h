#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXOrderService/PXOrderProductItem.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// A parent order or one of its packages in the list_order / get_type_orders answers (the same
// record serves both levels).
class PXNormalOrderItem : public PXModel
{
    PX_TEXT_FIELD(order_id, setOrder_id)
    PX_TEXT_FIELD(order_ids, setOrder_ids)
    PX_TEXT_FIELD(parent_id, setParent_id)
    PX_TEXT_FIELD(total_payable, setTotal_payable)
    PX_TEXT_FIELD(orderdate, setOrderdate)
    PX_TEXT_FIELD(status, setStatus)
    PX_TEXT_FIELD(price, setPrice)
    PX_TEXT_FIELD(product_img, setProduct_img)
    PX_TEXT_FIELD(is_unread, setIs_unread)
    PX_TEXT_FIELD(message_type_id, setMessage_type_id)
    PX_TEXT_FIELD(msg_id, setMsg_id)
    PX_TEXT_FIELD(payableprice, setPayableprice)
    PX_TEXT_FIELD(order_status, setOrder_status)
    PX_TEXT_FIELD(shopid, setShopid)
    PX_TEXT_FIELD(shopname, setShopname)
    PX_TEXT_FIELD(payid, setPayid)
    PX_TEXT_FIELD(ordertype, setOrdertype)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXNormalOrderItem"); }

    // Package number within its parent, from 1 (0 on the parent).
    qint64 index() const { return m_index; }
    void setIndex(qint64 v) { m_index = v; }
    // Number of products in the package.
    qint64 productCount() const { return m_productCount; }
    void setProductCount(qint64 v) { m_productCount = v; }
    // Absent when the package's answer had no "order_items" array.
    std::optional<QList<std::shared_ptr<PXOrderProductItem>>> order_items;

private:
    qint64 m_index = 0;
    qint64 m_productCount = 0;
};
