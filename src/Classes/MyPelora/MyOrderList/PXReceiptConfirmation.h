#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class PXOrderService;
class UIView;

// The receipt confirmation of a package as the personal centre's order panels ask it: the
// question with its points note ("确认收货" / "取消"), express_submit with a spinner toast on the
// screen's view, then a failure toast with the answer's message, or a success toast and the
// screen's reload. Owned by the screen (a child object); its service is released with it, so no
// answer reaches a screen that is gone. Main thread only.
class PXReceiptConfirmation : public QObject
{
    Q_OBJECT
public:
    static inline const QString kQuestion = QStringLiteral("您确定已经收到相关商品了吗？确认收货后将获得5个积分奖励。");
    static constexpr double kToastSeconds = 2.5;

    // `view`: where the toasts show; `successText`: the success toast; `confirmed`: the reload.
    PXReceiptConfirmation(UIView *view, const QString &successText, std::function<void()> confirmed, QObject *parent);
    ~PXReceiptConfirmation() override;

    // Asks about the package; nothing is sent unless the shopper confirms.
    void ask(const QString &orderId);
    // Sends the confirmation of the package asked about last.
    void send();
    void confirmReceiveDateDidLoad(const PXModelPtr &model);

    QString orderId() const { return orderId_; }
    PXOrderService *service() const { return service_.get(); }

private:
    QPointer<UIView> view_;
    QString successText_;
    std::function<void()> confirmed_;
    QString orderId_;
    std::shared_ptr<PXOrderService> service_;
};
