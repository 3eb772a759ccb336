/*
 * Builds TypeOrder's field registry: PXModel's base registry plus all twenty-six text fields the
 * header declares, each registered by its own name.
 */
#include "PXEngine/OldService/PXOrderService/TypeOrder.h"

const PXModelFieldRegistry &TypeOrder::fieldRegistry() const
{
    // Function-local static, so the lambda runs once, on the first call, and every later call
    // returns the same registry; C++ makes that first construction thread-safe.
    static const PXModelFieldRegistry registry = [] {
        // Starting from the base registry keeps PXModel's own fields settable by name alongside
        // these.
        PXModelFieldRegistry r(PXModel::staticRegistry());
        PX_REG_TEXT(r, TypeOrder, InvoiceContent);
        PX_REG_TEXT(r, TypeOrder, InvoiceTitle);
        PX_REG_TEXT(r, TypeOrder, ObtainTotalPoints);
        PX_REG_TEXT(r, TypeOrder, OrderCreationDate);
        PX_REG_TEXT(r, TypeOrder, OrderId);
        PX_REG_TEXT(r, TypeOrder, OrderSendDate);
        PX_REG_TEXT(r, TypeOrder, OrderStatus);
        PX_REG_TEXT(r, TypeOrder, PayTypeName);
        PX_REG_TEXT(r, TypeOrder, ProductTotal);
        PX_REG_TEXT(r, TypeOrder, ReceiverAddress);
        PX_REG_TEXT(r, TypeOrder, ReceiverMobilePhone);
        PX_REG_TEXT(r, TypeOrder, ReceiverName);
        PX_REG_TEXT(r, TypeOrder, ReceiverTel);
        PX_REG_TEXT(r, TypeOrder, SendCompany);
        PX_REG_TEXT(r, TypeOrder, SendCompanyTel);
        PX_REG_TEXT(r, TypeOrder, ShippingFee);
        PX_REG_TEXT(r, TypeOrder, ShipType);
        PX_REG_TEXT(r, TypeOrder, ShopName);
        PX_REG_TEXT(r, TypeOrder, rcv_zip);
        PX_REG_TEXT(r, TypeOrder, Warehouse);
        PX_REG_TEXT(r, TypeOrder, payable);
        PX_REG_TEXT(r, TypeOrder, OrderStatusCode);
        PX_REG_TEXT(r, TypeOrder, isConfirm);
        PX_REG_TEXT(r, TypeOrder, payment_id);
        PX_REG_TEXT(r, TypeOrder, payment_server_address);
        PX_REG_TEXT(r, TypeOrder, PayOrNot);
        return r;
    }();
    return registry;
}
