/*
 * Builds once the order product's field table: seven text fields and one integer field.
 */
#include "PXEngine/OldService/PXOrderService/OrderProduct.h"

const PXModelFieldRegistry &OrderProduct::fieldRegistry() const
{
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, OrderProduct, product_id);
        PX_REG_TEXT(r, OrderProduct, product_name);
        PX_REG_TEXT(r, OrderProduct, product_image);
        PX_REG_TEXT(r, OrderProduct, bargin_price);
        PX_REG_TEXT(r, OrderProduct, order_quantity);
        PX_REG_TEXT(r, OrderProduct, product_status);
        PX_REG_TEXT(r, OrderProduct, order_id);
        // is_ebook is registered by hand as an integer: the setter parses the text with pxIntValue
        // and the getter prints it with QString::number, so "1" reads back as "1"; the third slot
        // is null.
        r.add("is_ebook", PXModelField{[](PXModel &m, const QString &v) { static_cast<OrderProduct &>(m).setIs_ebook(pxIntValue(v)); },
                                       [](const PXModel &m) { return QString::number(static_cast<const OrderProduct &>(m).is_ebook()); },
                                       nullptr});
        return r;
    }();
    return registry;
}
