/*
 * Runs one receipt confirmation. ask stores the order id and shows a two-button alert whose
 * confirm action calls send. send creates the service on first use, posts commitReceived and shows
 * a spinner toast. The answer reaches confirmReceiveDateDidLoad, which closes the spinner and
 * shows a failure toast, or a success toast followed by the confirmed callback. Toasts are skipped
 * once the view is gone.
 */
#include "Classes/MyPelora/MyOrderList/PXReceiptConfirmation.h"

#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"

PXReceiptConfirmation::PXReceiptConfirmation(UIView *view, const QString &successText, std::function<void()> confirmed,
                                             QObject *parent)
    : QObject(parent), view_(view), successText_(successText), confirmed_(std::move(confirmed))
{
}

PXReceiptConfirmation::~PXReceiptConfirmation()
{
    if (service_)
        service_->releaseService();
}

void PXReceiptConfirmation::ask(const QString &orderId)
{
    orderId_ = orderId;
    // The alert action holds only a QPointer, so a tap after this object is destroyed does
    // nothing.
    QPointer<PXReceiptConfirmation> self(this);
    PXAlertView::callAlert(QString(), kQuestion, this, QStringLiteral("确认收货"),
                           [self] {
                               if (self)
                                   self->send();
                           },
                           QStringLiteral("取消"), PXAlertAction());
}

void PXReceiptConfirmation::send()
{
    // The service is made once and reused for later sends.
    if (!service_)
        service_ = std::make_shared<PXOrderService>(this, &PXReceiptConfirmation::confirmReceiveDateDidLoad);
    service_->commitReceived(orderId_);
    if (view_)
        PXPadToast::showToastFromView(view_, PXToastTypeSpinner, QStringLiteral("加载中..."));
}

void PXReceiptConfirmation::confirmReceiveDateDidLoad(const PXModelPtr &model)
{
    PXPadToast::closeToast();
    if (view_)
        PXPadToast::closeToastFromView(view_);
    // A null model counts as a failure and shows an empty message.
    if (!model || model->hasError()) {
        if (view_)
            PXPadToast::showToastFromView(view_, PXToastTypeFail, model ? model->getErrorMsg() : QString(), kToastSeconds);
        return;
    }
    if (view_)
        PXPadToast::showToastFromView(view_, PXToastTypeSuccess, successText_, kToastSeconds);
    if (confirmed_)
        confirmed_();
}
