/*
 * Declares TypeOrder, a model of twenty-six text fields, each with a setter, plus three members
 * kept outside the registry: a page block, a raw JSON value and a product list. The text fields
 * can be set by name through fieldRegistry(), which TypeOrder.cpp builds once.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Common/CommonPageInfo.h"
#include "PXEngine/Common/CommonProduct.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The error record of an order service that has sent no typed request.
class TypeOrder : public PXModel
{
    // Every field holds text, numbers included; a field added here but not to the registry in
    // TypeOrder.cpp cannot be set by name.
    PX_TEXT_FIELD(InvoiceContent, setInvoiceContent)
    PX_TEXT_FIELD(InvoiceTitle, setInvoiceTitle)
    PX_TEXT_FIELD(ObtainTotalPoints, setObtainTotalPoints)
    PX_TEXT_FIELD(OrderCreationDate, setOrderCreationDate)
    PX_TEXT_FIELD(OrderId, setOrderId)
    PX_TEXT_FIELD(OrderSendDate, setOrderSendDate)
    PX_TEXT_FIELD(OrderStatus, setOrderStatus)
    PX_TEXT_FIELD(PayTypeName, setPayTypeName)
    PX_TEXT_FIELD(ProductTotal, setProductTotal)
    PX_TEXT_FIELD(ReceiverAddress, setReceiverAddress)
    PX_TEXT_FIELD(ReceiverMobilePhone, setReceiverMobilePhone)
    PX_TEXT_FIELD(ReceiverName, setReceiverName)
    PX_TEXT_FIELD(ReceiverTel, setReceiverTel)
    PX_TEXT_FIELD(SendCompany, setSendCompany)
    PX_TEXT_FIELD(SendCompanyTel, setSendCompanyTel)
    PX_TEXT_FIELD(ShippingFee, setShippingFee)
    PX_TEXT_FIELD(ShipType, setShipType)
    PX_TEXT_FIELD(ShopName, setShopName)
    PX_TEXT_FIELD(rcv_zip, setRcv_zip)
    PX_TEXT_FIELD(Warehouse, setWarehouse)
    PX_TEXT_FIELD(payable, setPayable)
    PX_TEXT_FIELD(OrderStatusCode, setOrderStatusCode)
    PX_TEXT_FIELD(isConfirm, setIsConfirm)
    PX_TEXT_FIELD(payment_id, setPayment_id)
    PX_TEXT_FIELD(payment_server_address, setPayment_server_address)
    PX_TEXT_FIELD(PayOrNot, setPayOrNot)

public:
    // Returns the shared registry built once in TypeOrder.cpp.
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("TypeOrder"); }

    // pageInfo, list and products are not in fieldRegistry(), so setting by name never fills them;
    // whoever builds the model sets them directly.
    std::shared_ptr<CommonPageInfo> pageInfo;
    // Held as raw JSON, not parsed into models.
    PXJson list;
    QList<std::shared_ptr<CommonProduct>> products;
};
