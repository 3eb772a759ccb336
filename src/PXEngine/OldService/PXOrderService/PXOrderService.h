#pragma once

#include "PXEngine/Common/CommonPageInfo.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/OldService/PXOrderService/ListRow.h"
#include "PXEngine/OldService/PXOrderService/OrderList.h"
#include "PXEngine/OldService/PXOrderService/PXNormalOrderInfos.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QByteArray>
#include <QStringList>

class ReceiverOrder;

// Every order request of the mall's API: the shop-grouped order list with its search and
// filter, the parent-and-package lists, one order's detail, cancel, delete, confirm receipt,
// the cancel reasons, the order counts and the receiver or invoice change.
//
// A screen makes its own instance (itself as delegate, one callback), calls an operation and
// gets one record through the callback on the main thread; the parse kind each operation sets
// travels with its request. Screens keep one instance per kind of request and release it with
// releaseService() when they go away.
//
// Parameter values go through the shared parameter builder (percent-encoded one by one), also
// the cancel reason's form body, so a keyword or a reason holding "&" or "=" arrives whole.
//
// Threads: operations on the main thread; the parse routines on the engine's parsing pool.
class PXOrderService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // Parse kinds (the `type` each operation records).
    enum Kind {
        NoKind = 0,              // nothing sent yet: errors become TypeOrder
        PaymentOrdersKind = 1,   // get_type_orders expand 1: PXNormalOrderInfos from "payment_orders"
        ConfirmOrdersKind = 2,   // get_type_orders expand 2: PXNormalOrderInfos from "confirm_orders"
        OrderDetailKind = 3,     // get_order: OrderDetailInfo
        PaywayKind = 4,          // get_order_payway: no model
        CancelKind = 5,          // cancel_order: CancelOrderResult
        DeleteKind = 6,          // delete_order: PXModel
        ReceivedKind = 7,        // express_submit: ReceivedResult
        OrderTaskKind = 8,       // order_task: PaymentOrderResult
        CancelReasonsKind = 9,   // get_order_cancel_reason: OrderCancelReason
        SubmitReasonKind = 10,   // submit_order_cancel_reason: CancelReasonResult
        PhoneListKind = 11,      // list_order, phone form: PXNormalOrderInfos
        TabletListKind = 12,     // list_order, tablet form: PXNormalOrderInfos
        TypeCountKind = 13,      // get_orders_type_count: PXModel
        ReceiverUpdateKind = 14, // update_invoice_receiver: PXModel
        OrderListKind = 15       // order_list: OrderList
    };

    // The page size that asks for every order awaiting payment in one page.
    static constexpr int kAllToPayPageSize = 999;
    // Status conditions of order_list: what the list's tabs send.
    static constexpr unsigned kStatusAll = 0;
    static constexpr unsigned kStatusToPay = 1;
    static constexpr unsigned kStatusToReceive = 5;
    static constexpr unsigned kStatusToReview = 6;

    // ---- requests ----
    void getOrderListByKeyword(const QString &keyword, unsigned time, unsigned status, unsigned page);
    void listTypeOrder(const QString &expand);
    void getTypeOrder(const QString &orderId);
    void isSupportCashOnDelivery(const QString &orderId);
    void cancelOrder(const QString &orderId);
    void deleteOrder(const QString &orderId);
    void commitReceived(const QString &orderId);
    void checkOrderTask(const QString &orderId);
    void getCancelOrderReasons();
    void submitOrderCancelReasonForID(const QString &orderId, const QString &content);
    void listOrderForIPhonePage(const QString &page, const QString &pagesize);
    void listOrderForIPadPage(const QString &page, const QString &pagesize);
    void Getorderstypecount();
    void receiverupdateOrder(const ReceiverOrder &order, bool needChangePaymentType, bool needInvoice);

    // The form body of submit_order_cancel_reason: "order_id=..&content=.." with both values
    // percent-encoded, as UTF-8.
    static QByteArray cancelReasonBody(const QString &orderId, const QString &content);

    // ---- parsing (engine hooks) ----
    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override;
    PXModelClass getModelTypeForKind(int type) const override;

    // ---- parse routines ----
    static std::shared_ptr<OrderList> assembleOrderList(const PXJson &dic);
    static std::shared_ptr<PXNormalOrderInfos> assembledPXNormalOrderInfosForIPhone(const PXJson &dic);
    static std::shared_ptr<PXNormalOrderInfos> assembledPXNormalOrderInfosForIPad(const PXJson &dic);
    static std::shared_ptr<PXNormalOrderInfos> assembledListTypePaymentModel(const PXJson &dic);
    static std::shared_ptr<PXNormalOrderInfos> assembledListTypeConfirmModel(const PXJson &dic);
    static QList<std::shared_ptr<CommonProduct>> assembleProducts(const PXJson &dic, std::string_view key);
    static std::shared_ptr<CommonProduct> assembledCommonProduct(const PXJson &dic);
    static QStringList assemblePromoInfo(const PXJson &dic, std::string_view key);
    static PXJson assemblePromoModelV2(const PXJson &array);
    static std::shared_ptr<CommonPageInfo> assemblePageInfo(const PXJson &dic);
    static QList<std::shared_ptr<ListRow>> assembleList(const PXJson &dic, std::string_view key);
    static std::shared_ptr<ListRow> assembleListRow(const PXJson &dic);

    // ---- money ----
    // "30.50" for 3050.
    static QString priceTextOfCents(qint64 cents);

private:
    void getAction(Kind kind, const QString &action, const QString &params);
};
