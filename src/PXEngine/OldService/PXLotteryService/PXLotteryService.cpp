/*
 * Builds the lottery requests' URLs and sends them, recording the request kind with setType before
 * each GET so the answer is parsed by the matching case of assembledModel and typed by
 * getModelTypeForKind. Only the order list gets a model of its own; the other four kinds yield an
 * empty PXModel. The status, submission and detail URLs also pass through rewritePort with the
 * lottery port after the envelope is assembled.
 */
#include "PXEngine/OldService/PXLotteryService/PXLotteryService.h"

#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXService/PXOptionalParams.h"
#include "PXEngine/Utilities/Utilities.h"

namespace {

const QString kLotteryOrderListAction = QStringLiteral("lottery_get_order_list");
const QString kLotteryHtml5Action = QStringLiteral("lottery_redirect_to_html5");
const QString kLotteryUserStatusAction = QStringLiteral("lottery_get_user_status");
const QString kLotterySubmitAction = QStringLiteral("lottery_submit_order");
const QString kLotteryDetailAction = QStringLiteral("lottery_get_order_detail");

} // namespace

QString PXLotteryService::urlForLotteryOrderList(const QString &page, const QString &pageSize)
{
    // Each part is added only when given; for example page "2" with no page size adds just the
    // page parameter, and with neither the envelope carries no paging at all.
    return assembledUrl(kLotteryOrderListAction, pxParamIfGiven("page", page) + pxParamIfGiven("pagesize", pageSize));
}

QString PXLotteryService::urlForLotteryhtml5()
{
    return assembledUrl(kLotteryHtml5Action, QString(QLatin1String("")));
}

QString PXLotteryService::urlForLotteryuserStatus()
{
    return rewritePort(assembledUrl(kLotteryUserStatusAction, QString(QLatin1String(""))), kLotteryPort);
}

QString PXLotteryService::urlForLotterySubmitOrder(const QString &extraParams, const LotterySubmitOrder &LoSubOrder)
{
    // The form's set fields become the action's parameters inside the envelope; the extra pairs
    // are appended afterwards, outside what assembledUrl builds.
    QString url = rewritePort(assembledUrl(kLotterySubmitAction, params(LoSubOrder.fields())), kLotteryPort);
    // The extra pairs come ready for a URL; only characters that may not stand in one are
    // escaped, so the caller's own escapes and delimiters stay as they are.
    if (!extraParams.isEmpty())
        url += QLatin1Char('&') + escapeEnvelope(extraParams);
    return url;
}

QString PXLotteryService::urlForLotteryDetail(const QString &orderId)
{
    return rewritePort(assembledUrl(kLotteryDetailAction, pxParamIfGiven("order_id", orderId)), kLotteryPort);
}

void PXLotteryService::getLotteryOrderList(const QString &page, const QString &pageSize)
{
    // The kind must be set before sending: the answer is later matched against type() to choose
    // the model.
    setType(OrderListKind);
    asynGet(urlForLotteryOrderList(page, pageSize));
}

void PXLotteryService::getlotteryhtml5()
{
    setType(Html5Kind);
    asynGet(urlForLotteryhtml5());
}

void PXLotteryService::getLotteryuserStatus()
{
    setType(UserStatusKind);
    asynGet(urlForLotteryuserStatus());
}

void PXLotteryService::getLotterySubmitOrder(const QString &extraParams, const LotterySubmitOrder &LoSubOrder)
{
    setType(SubmitOrderKind);
    asynGet(urlForLotterySubmitOrder(extraParams, LoSubOrder));
}

void PXLotteryService::getLotteryDetail(const QString &orderId)
{
    setType(DetailKind);
    asynGet(urlForLotteryDetail(orderId));
}

// Both switches must list the same kinds; an unknown kind gives null here as it does in
// getModelTypeForKind.
PXModelPtr PXLotteryService::assembledModel(const PXJson &dic, int kind)
{
    switch (kind) {
    case OrderListKind: return assembledLotteryOrderList(dic);
    case Html5Kind:
    case UserStatusKind:
    case SubmitOrderKind:
    case DetailKind: return std::make_shared<PXModel>();
    default: return nullptr;
    }
}

PXModelClass PXLotteryService::getModelTypeForKind(int kind) const
{
    switch (kind) {
    case OrderListKind: return &pxModelClass<PXLotteryOrderInfo>;
    case Html5Kind:
    case UserStatusKind:
    case SubmitOrderKind:
    case DetailKind: return &pxModelClass<PXModel>;
    default: return nullptr;
    }
}

std::shared_ptr<PXLotteryOrderInfo> PXLotteryService::assembledLotteryOrderList(const PXJson &dic)
{
    auto info = std::make_shared<PXLotteryOrderInfo>();
    // total stays a null QString unless Utilities::checkDictionary accepts "pageinfo".
    if (Utilities::checkDictionary(dic, "pageinfo"))
        info->setTotal(Utilities::stringFromJsonValue(dic["pageinfo"]["total"]));
    // When pxFilledList yields nothing, the order list stays empty and the rest of the answer is
    // still returned.
    if (auto orders = pxFilledList<PXLotteryOrderItem>(dic, "order_list"))
        info->lotteryOrderList() = std::move(*orders);
    return info;
}
