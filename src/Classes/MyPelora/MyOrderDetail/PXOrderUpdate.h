#pragma once

#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"
#include "PXEngine/OldService/PXOrderService/ReceiverOrder.h"

#include <memory>

// The change of a placed order's invoice and consignee ("update_invoice_receiver"), shared by
// the order detail and the invoice change screen: each keeps its own service and answer.
// Main thread only.

// Sends `order` on `service`, made on first use with `owner` as delegate and `answer` as its
// callback. An invoice change says the invoice is needed; the payment type stays.
template <class Owner>
void pxSendOrderUpdate(std::shared_ptr<PXOrderService> &service, Owner *owner, void (Owner::*answer)(const PXModelPtr &),
                       const ReceiverOrder &order)
{
    if (!service)
        service = std::make_shared<PXOrderService>(owner, answer);
    service->receiverupdateOrder(order, false, !order.invoice_title.isEmpty() || !order.invoice_content.isEmpty());
}

// Whether the change failed: an error answer shows its errorMsg as a warning toast over `view`
// for `seconds`; a missing answer shows nothing (it has no message to show).
inline bool pxOrderUpdateFailed(UIView *view, const PXModelPtr &model, double seconds)
{
    if (!model)
        return true;
    if (!model->hasError())
        return false;
    PXPadToast::showToastFromView(view, PXToastTypeWarning, model->errorMsg(), seconds);
    return true;
}
