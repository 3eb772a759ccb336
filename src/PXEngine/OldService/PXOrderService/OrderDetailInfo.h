/*
 * Declares the order detail model: forty-one text fields made by PX_TEXT_FIELD, each with a
 * setter, and five public members the field registry leaves out. Four of those are optional, so an
 * answer without the array stays distinct from one with an empty array. giftArray is plain PXJson
 * and always holds a value.
 */
#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/Common/CommonProduct.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

// The answer of get_order: one order with its products, amounts, receiver, invoice and route.
class OrderDetailInfo : public PXModel
{
    // Every one of these fields is text, amounts such as ShippingFee and flags such as isConfirm
    // included.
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
    PX_TEXT_FIELD(shop_promotion_type, setShop_promotion_type)
    PX_TEXT_FIELD(CouponAmount, setCouponAmount)
    PX_TEXT_FIELD(CouponId, setCouponId)
    PX_TEXT_FIELD(CustCreditUsed, setCustCreditUsed)
    PX_TEXT_FIELD(shop_id, setShop_id)
    PX_TEXT_FIELD(ReceiverFixTel, setReceiverFixTel)
    PX_TEXT_FIELD(TotalActivityFee, setTotalActivityFee)
    PX_TEXT_FIELD(TotalBarginPrice, setTotalBarginPrice)
    PX_TEXT_FIELD(PointDeductionAmount, setPointDeductionAmount)
    PX_TEXT_FIELD(order_type, setOrder_type)
    PX_TEXT_FIELD(isOverSeaOrder, setIsOverSeaOrder)
    PX_TEXT_FIELD(overSeaorderTax, setOverSeaorderTax)
    PX_TEXT_FIELD(ArrivalDate, setArrivalDate)
    PX_TEXT_FIELD(return_order_status, setReturn_order_status)
    PX_TEXT_FIELD(return_order_status_name, setReturn_order_status_name)

public:
    // Lists these same forty-one names; a field added above needs a matching line there to be
    // registered.
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("OrderDetailInfo"); }

    // Each absent when the answer had no array under its key.
    std::optional<QList<std::shared_ptr<CommonProduct>>> products;
    std::optional<QStringList> collect_promotion_type;
    // Kept as raw JSON, so readers pick its keys themselves.
    std::optional<PXJson> promo_model;
    // Steps of the delivery route: objects with "desc" and "time_point", in answer order.
    std::optional<QList<PXJson>> route_info;
    // Not optional, unlike the four members above: it holds a default-constructed PXJson until
    // assigned.
    PXJson giftArray;
};
