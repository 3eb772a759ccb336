#pragma once

#include "PXEngine/OldService/PXExpressService/PXExpressOrder.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// Request service of the logistics (delivery tracking): the shopper's orders with logistics
// and the carrier and delivery steps of one order. One instance per kind of request, since an
// answer is read by the kind current when it arrives. Owners (the logistics screens) create it
// with themselves as delegate and release it when they go, so late answers are dropped.
// Requests on the main thread; answers parsed on the pool and delivered on the main thread.
class PXExpressService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind {
        ExpressListKind = 0,    // list_express: ExpressList
        ExpressKind = 1,        // get_express: PXExpressOrder without order_info
        OrderExpressKind = 2,   // get_order_express: PXExpressOrder with order_info
    };

    void getExpressList();
    // "&order_id=" when the id is given.
    void getExpress(const QString &orderId);
    void GetOrderExpress(const QString &orderId);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override;
    PXModelClass getModelTypeForKind(int type) const override;

    static std::shared_ptr<ListRow> assembleListRow(const PXJson &dic);
    static std::shared_ptr<PXExpressDetail> assembleDetail(const PXJson &dic);
    static std::shared_ptr<PXExpressOrder> assembleExpressOrder(const PXJson &dic, bool withOrderInfo);
};
