/*
 * Builds the top-up requests and turns their answers into models. Each public operation first
 * stores its Kind with setType, then sends a GET, or for the order a POST with a form body.
 * assembledModel and getModelTypeForKind each map a Kind to a model class, so the two switches
 * must agree. Most kinds go straight through pxFilledModel; the price list and the order list get
 * extra steps for the fields no registry covers.
 */
#include "PXEngine/OldService/PXChargeService/PXChargeService.h"

#include "PXEngine/OldService/PXService/PXOptionalParams.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXLog.h"

namespace {

// Used by both urlForChargePriceList and urlForPriceRange, which differ only in their parameters.
const QString kChargePriceAction = QStringLiteral("recharge_price");
const QString kChargeLocationAction = QStringLiteral("recharge_phone_location");
const QString kChargeCashAction = QStringLiteral("recharge_cust_cash");
const QString kChargeMakeOrderAction = QStringLiteral("recharge_make_order");
const QString kChargeOrderListAction = QStringLiteral("recharge_order_list");

// The parameter string of requests that send none: the price list and the order POST, whose data
// goes in the body.
QString chargeNoParams()
{
    return QString(QLatin1String(""));
}

} // namespace

QString PXChargeService::urlForChargePriceList()
{
    return assembledUrl(kChargePriceAction, chargeNoParams());
}

QString PXChargeService::urlForPhoneLocation(const QString &phoneNumber)
{
    return assembledUrl(kChargeLocationAction, param(QStringLiteral("phone_number"), phoneNumber));
}

QString PXChargeService::urlForPriceRange(const QString &supplierId, const QString &areaID, const QString &chargeAmount)
{
    // Each key is left out when its value is empty: supplier "1", area "" and amount "50" give
    // "&supplier_id=1&charge_amount=50".
    return assembledUrl(kChargePriceAction, pxParamIfNotEmpty("supplier_id", supplierId) +
                                                pxParamIfNotEmpty("area_id", areaID) +
                                                pxParamIfNotEmpty("charge_amount", chargeAmount));
}

QString PXChargeService::urlForBalance(const QString &salePrice, const QString &phoneNumber)
{
    // Both keys are sent even when empty.
    return assembledUrl(kChargeCashAction, param(QStringLiteral("sale_price"), salePrice) +
                                               param(QStringLiteral("phone_number"), phoneNumber));
}

QString PXChargeService::urlForMakeOrder()
{
    return assembledUrl(kChargeMakeOrderAction, chargeNoParams());
}

QString PXChargeService::urlForChargeOrderList(const QString &page, const QString &size)
{
    return assembledUrl(kChargeOrderListAction,
                        param(QStringLiteral("page"), page) + param(QStringLiteral("page_size"), size));
}

QByteArray PXChargeService::makeOrderBody(const QString &supplierId, const QString &atArea, const QString &chargeAmount,
                                          const QString &forNumber, const QString &forPrice,
                                          const QString &willUseBalance, const QString &useBalance,
                                          const QString &productID)
{
    // params joins the eight pairs in this order into one string of "&key=value" parts.
    const QString pairs = params({{QStringLiteral("supplier_id"), supplierId},
                                  {QStringLiteral("area_id"), atArea},
                                  {QStringLiteral("charge_amount"), chargeAmount},
                                  {QStringLiteral("phone_number"), forNumber},
                                  {QStringLiteral("sale_price"), forPrice},
                                  {QStringLiteral("if_used_cust_cash"), willUseBalance},
                                  {QStringLiteral("used_cust_cash_amount"), useBalance},
                                  {QStringLiteral("product_id"), productID}});
    // "&supplier_id=1&area_id=2…" becomes "supplier_id=1&area_id=2…".
    return pairs.mid(1).toUtf8();   // without the leading "&"
}

QString PXChargeService::orderBodyForLog(const QByteArray &body)
{
    // The added '?' gives the body the shape of a URL query before redactedForLog masks it; mid(1)
    // then drops that first character again.
    return redactedForLog(QLatin1Char('?') + QString::fromUtf8(body)).mid(1);
}

void PXChargeService::getChargePriceList()
{
    // The kind is stored before sending so it is in place when the answer is assembled; a second
    // call before the answer arrives replaces it.
    setType(PriceListKind);
    asynGet(urlForChargePriceList());
}

void PXChargeService::getPhoneLocationByNum(const QString &phoneNumber)
{
    setType(PhoneLocationKind);
    asynGet(urlForPhoneLocation(phoneNumber));
}

void PXChargeService::getPriceRangeBySupplierID(const QString &supplierId, const QString &areaID,
                                                const QString &chargeAmount)
{
    setType(PriceRangeKind);
    asynGet(urlForPriceRange(supplierId, areaID, chargeAmount));
}

void PXChargeService::getBalanceBySalePrice(const QString &salePrice, const QString &andPhoneNum)
{
    setType(BalanceKind);
    asynGet(urlForBalance(salePrice, andPhoneNum));
}

void PXChargeService::makeOrderOnSupplier(const QString &supplierId, const QString &atArea,
                                          const QString &chargeAmount, const QString &forNumber,
                                          const QString &forPrice, const QString &willUseBalance,
                                          const QString &useBalance, const QString &productID)
{
    // One body serves both the masked log line and the POST, so the log matches what is sent.
    setType(MakeOrderKind);
    const QByteArray body = makeOrderBody(supplierId, atArea, chargeAmount, forNumber, forPrice, willUseBalance,
                                          useBalance, productID);
    PXLOG(QStringLiteral("Top-up order body: %1").arg(orderBodyForLog(body)));
    asynPost(urlForMakeOrder(), body);
}

void PXChargeService::getChargeOrderListAtPage(const QString &page, const QString &bySize)
{
    setType(OrderListKind);
    asynGet(urlForChargeOrderList(page, bySize));
}

PXModelPtr PXChargeService::assembledModel(const PXJson &dic, int kind)
{
    // Price list and order list have their own assembly; the other four kinds go through
    // pxFilledModel with their class. Any other kind gives nullptr.
    switch (kind) {
    case PriceListKind: return assembleChargePriveList(dic);
    case PhoneLocationKind: return pxFilledModel<PXChargePhoneLocation>(dic);
    case PriceRangeKind: return pxFilledModel<PXChargePriceRange>(dic);
    case BalanceKind: return pxFilledModel<PXChargeBalance>(dic);
    case MakeOrderKind: return pxFilledModel<PXChargeMakeOrderResult>(dic);
    case OrderListKind: return assembleOrderList(dic);
    default: return nullptr;
    }
}

PXModelClass PXChargeService::getModelTypeForKind(int kind) const
{
    // Must name the class that assembledModel builds for the same kind.
    switch (kind) {
    case PriceListKind: return &pxModelClass<PXChargeList>;
    case PhoneLocationKind: return &pxModelClass<PXChargePhoneLocation>;
    case PriceRangeKind: return &pxModelClass<PXChargePriceRange>;
    case BalanceKind: return &pxModelClass<PXChargeBalance>;
    case MakeOrderKind: return &pxModelClass<PXChargeMakeOrderResult>;
    case OrderListKind: return &pxModelClass<PXChargeOrderList>;
    default: return nullptr;
    }
}

std::shared_ptr<PXChargeList> PXChargeService::assembleChargePriveList(const PXJson &dic)
{
    // pxFilledModel covers the registered text fields; the amount list is not registered, so it is
    // split here.
    auto list = pxFilledModel<PXChargeList>(dic);
    const PXJson amounts = dic["charge_amount_list"];
    // A missing key, a non-string value or empty text leave the list absent, so description prints
    // "(null)". "30|50|100" gives three entries, and since QString::split keeps empty parts by
    // default, "30||50" gives three with an empty middle one.
    if (amounts.isString() && !amounts.toString().isEmpty())
        list->setCharge_amount_list(amounts.toString().split(kChargeAmountSeparator));
    return list;
}

std::shared_ptr<PXChargeOrderList> PXChargeService::assembleOrderList(const PXJson &dic)
{
    // Created empty, not through pxFilledModel: PXChargeOrderList has no fieldRegistry of its own,
    // and each field is set below.
    auto list = std::make_shared<PXChargeOrderList>();
    // An absent, non-array or empty order_list leaves orderList at its default.
    if (dic["order_list"].isArray() && !dic["order_list"].isEmpty())
        list->setOrderList(pxFilledList<PXChargeOrder>(dic, "order_list"));
    list->setOrders_count(Utilities::stringFromJsonValue(dic["orders_count"]));
    // The paging is read from the nested page_data object; its key "page" feeds current_page.
    const PXJson page = dic["page_data"];
    list->setPage_count(Utilities::stringFromJsonValue(page["page_count"]));
    list->setCurrent_page(Utilities::stringFromJsonValue(page["page"]));
    list->setPagesize(Utilities::stringFromJsonValue(page["pagesize"]));
    return list;
}
