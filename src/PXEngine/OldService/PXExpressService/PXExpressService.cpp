/*
 * Sends the three logistics requests and turns their JSON answers into models. Each request method
 * calls setType before asynGet, so the kind is set when the answer is parsed. List answers become
 * an ExpressList with one ListRow per object in "results". Both express kinds share
 * assembleExpressOrder and differ only in whether "order_info" is kept.
 */
#include "PXEngine/OldService/PXExpressService/PXExpressService.h"

#include "PXEngine/Model/PXModelList.h"

void PXExpressService::getExpressList()
{
    setType(ExpressListKind);
    asynGet(assembledUrl(QStringLiteral("list_express"), QString()));
}

void PXExpressService::getExpress(const QString &orderId)
{
    setType(ExpressKind);
    // A null id adds no parameter, but an empty non-null id still adds order_id with an empty
    // value.
    asynGet(assembledUrl(QStringLiteral("get_express"), orderId.isNull() ? QString() : param(QStringLiteral("order_id"), orderId)));
}

void PXExpressService::GetOrderExpress(const QString &orderId)
{
    setType(OrderExpressKind);
    asynGet(assembledUrl(QStringLiteral("get_order_express"),
                         orderId.isNull() ? QString() : param(QStringLiteral("order_id"), orderId)));
}

std::shared_ptr<ListRow> PXExpressService::assembleListRow(const PXJson &dic)
{
    return pxFilledModel<ListRow>(dic);
}

std::shared_ptr<PXExpressDetail> PXExpressService::assembleDetail(const PXJson &dic)
{
    return pxFilledModel<PXExpressDetail>(dic);
}

std::shared_ptr<PXExpressOrder> PXExpressService::assembleExpressOrder(const PXJson &dic, bool withOrderInfo)
{
    auto order = std::make_shared<PXExpressOrder>();
    const PXJson steps = dic["express"];
    // A missing or non-array "express" gives no steps, and non-object entries are skipped. The
    // kept steps stay in answer order.
    for (const PXJson &step : steps.isArray() ? steps.elements() : QList<PXJson>()) {
        if (step.isObject())
            order->list.append(assembleDetail(step));
    }
    // Otherwise order_info stays a default PXJson.
    if (withOrderInfo && dic["order_info"].isObject())
        order->order_info = dic["order_info"];
    return order;
}

PXModelPtr PXExpressService::assembledModel(const PXJson &dic, int type)
{
    switch (type) {
    case ExpressListKind: {
        auto list = std::make_shared<ExpressList>();
        // Copied as the answer gives it, with no type check and no comparison with the number of
        // rows.
        list->express_num = dic["express_num"];
        const PXJson rows = dic["results"];
        for (const PXJson &row : rows.isArray() ? rows.elements() : QList<PXJson>()) {
            if (row.isObject())
                list->orderList.append(assembleListRow(row));
        }
        return list;
    }
    case ExpressKind:
        return assembleExpressOrder(dic, false);
    case OrderExpressKind:
        return assembleExpressOrder(dic, true);
    default:
        // Unknown kinds fall back to the base service's parsing.
        return PXOldService::assembledModel(dic, type);
    }
}

PXModelClass PXExpressService::getModelType() const
{
    // Reads the kind current at the moment of the call.
    return getModelTypeForKind(type());
}

// Kinds without a case here map to nullptr.
PXModelClass PXExpressService::getModelTypeForKind(int type) const
{
    switch (type) {
    case ExpressListKind:
        return &pxModelClass<ExpressList>;
    case ExpressKind:
        return &pxModelClass<PXExpressOrder>;
    default:
        return nullptr;
    }
}
