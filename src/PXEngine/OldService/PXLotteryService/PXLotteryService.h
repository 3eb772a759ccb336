#pragma once

#include "PXEngine/OldService/PXLotteryService/LotterySubmitOrder.h"
#include "PXEngine/OldService/PXLotteryService/PXLotteryOrderInfo.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// The requests of the mall's lottery-ticket business: the shopper's lottery orders (list and
// detail), the shopper's lottery status, the submission of an order described by a
// LotterySubmitOrder form, and the address of the lottery's web pages. The status, submission
// and detail requests are served on port 8283 of the API host when the API prefix names port 82.
//
// The kind of the request sent last (type) picks the model: the order list becomes a
// PXLotteryOrderInfo, every other answer a plain PXModel read through dictOriginalData(). One
// instance serves one request at a time. Nothing in the application calls it. Requests on the
// main thread; answers parsed on the engine's pool and delivered on the main thread.
class PXLotteryService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind { OrderListKind = 0, Html5Kind = 1, UserStatusKind = 2, SubmitOrderKind = 3, DetailKind = 4 };
    static inline const QString kLotteryPort = QStringLiteral("8283");

    // "lottery_get_order_list": "&page=", "&pagesize=", each when given.
    void getLotteryOrderList(const QString &page, const QString &pageSize);
    // "lottery_redirect_to_html5".
    void getlotteryhtml5();
    // "lottery_get_user_status", on the lottery port.
    void getLotteryuserStatus();
    // "lottery_submit_order", on the lottery port: the form's set fields in the form's order,
    // then the caller's extra parameters (ready "key=value" pairs joined by "&") after one "&"
    // at the very end, after the signature part.
    void getLotterySubmitOrder(const QString &extraParams, const LotterySubmitOrder &LoSubOrder);
    // "lottery_get_order_detail", on the lottery port: "&order_id=" when given.
    void getLotteryDetail(const QString &orderId);

    // The finished URLs of the requests.
    QString urlForLotteryOrderList(const QString &page, const QString &pageSize);
    QString urlForLotteryhtml5();
    QString urlForLotteryuserStatus();
    QString urlForLotterySubmitOrder(const QString &extraParams, const LotterySubmitOrder &LoSubOrder);
    QString urlForLotteryDetail(const QString &orderId);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return getModelTypeForKind(type()); }
    PXModelClass getModelTypeForKind(int type) const override;

    static std::shared_ptr<PXLotteryOrderInfo> assembledLotteryOrderList(const PXJson &dic);
};

using PXLotteryServicePtr = std::shared_ptr<PXLotteryService>;
