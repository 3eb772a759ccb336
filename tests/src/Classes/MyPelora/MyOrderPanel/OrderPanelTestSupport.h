#pragma once

// The order panels' world: the order screens' world (a window with a root screen, the local mall
// with the sample shopper signed in), a recorder of what the link router asks of the shell, and
// makers of list answers of our own.

#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXScreenFactory.h"
#include "MallCheckoutActions.h"
#include "src/Classes/MyPelora/OrderScreenTestSupport.h"

#include <QJsonDocument>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// Records the screens the router makes for the shell, with the pay centre's order dictionary.
class OrderPanelLinkRecorder : public PXLinkPresenter
{
public:
    QStringList calls;
    QVariantMap payOrders;
    UIViewController *canvasVisibleViewController() const override { return nullptr; }
    UIViewController *canvasRootViewController() const override { return nullptr; }
    UIViewController *homeRootViewController() const override { return nullptr; }
    QObject *visiblePanelScreen() const override { return nullptr; }
    bool hasPanelStack() const override { return false; }
    QSizeF rootViewSize() const override { return QSizeF(1024, 748); }
    void pushOnCanvas(UIViewController *vc, bool) override { take(QStringLiteral("push"), vc); }
    void popCanvas(bool) override { calls << QStringLiteral("pop"); }
    void pushWithAction(UIViewController *vc, int action, bool) override { take(QStringLiteral("push %1").arg(action), vc); }
    void selectToolBarAction(int action) override { calls << QStringLiteral("tab %1").arg(action); }
    void pushOnPanel(UIViewController *vc, bool) override { take(QStringLiteral("panel push"), vc); }
    void openPanel(UIViewController *vc, bool) override { take(QStringLiteral("open panel"), vc); }
    void closePanel(std::function<void()> then) override
    {
        calls << QStringLiteral("close panel");
        if (then)
            then();
    }
    void showLogin() override { calls << QStringLiteral("login"); }
    void showWebPage(const QString &link) override { calls << QStringLiteral("web ") + link; }
    bool canOpenURL(const QString &) const override { return false; }
    void openURL(const QString &url) override { calls << QStringLiteral("open ") + url; }
    void showCmsPage(const QString &link, const QVariant &, qint64) override { calls << QStringLiteral("cms ") + link; }
    void keepSilentController(UIViewController *vc) override { take(QStringLiteral("silent"), vc); }
    void confirmActingLink(const QString &link, std::function<void()>) override { calls << QStringLiteral("confirm ") + link; }

private:
    void take(const QString &what, UIViewController *vc)
    {
        calls << what + QLatin1Char(' ') + PXScreenFactory::madeClassName(vc);
        if (vc && vc->property("partOrderItemsDict").isValid())
            payOrders = vc->property("partOrderItemsDict").toMap();
        delete vc;
    }
};

class OrderPanelTest : public OrderScreenTest
{
protected:
    void TearDown() override
    {
        if (recorder)
            PXLinkRouter::setPresenter(std::move(previousPresenter));
        OrderScreenTest::TearDown();
    }

    OrderPanelLinkRecorder *recordLinks()
    {
        recorder = std::make_shared<OrderPanelLinkRecorder>();
        previousPresenter = PXLinkRouter::setPresenter(recorder);
        return recorder.get();
    }

    // `count` more orders of the shopper, each a checkout order waiting for payment.
    void addCheckoutOrders(int count)
    {
        MallOrderStore *placed = MallOrderStore::of(server.get());
        for (int i = 0; i < count; ++i) {
            MallOrder o;
            o.orderId = placed->nextOrderId();
            o.custid = kShopper;
            o.createdAt = server->now() - 100000000 - i;   // after every sample
            o.status = QStringLiteral("unpaid");
            o.lines.append(MallOrderLine{QStringLiteral("1001"), QStringLiteral("青花瓷茶具六件套"), QStringLiteral("0"), 1, 26800, QString()});
            placed->add(o);
        }
    }

    // An answer of our own for `action` (every request until cleared).
    void answerWith(const QString &action, const QString &json)
    {
        server->armFault(MallFault::answer(action, json.toUtf8()));
    }

    std::shared_ptr<OrderPanelLinkRecorder> recorder;
    std::shared_ptr<PXLinkPresenter> previousPresenter;
};

// A get_type_orders / list_order parent of one package: id, price, total payable, status.
inline QString orderPanelParentJson(const QString &id, const QString &price, const QString &payable,
                                    const QString &status = QStringLiteral("等待到款"))
{
    return QStringLiteral(R"({"parent_id":"%1","order_ids":"%1","total_payable":"%3","order_info":[)"
                          R"({"order_id":"%1","parent_id":"%1","orderdate":"2023-11-01 10:00:00","status":"%4","price":"%2",)"
                          R"("order_items":[{"product_id":"1001","product_img":"","order_quantity":"1"}]}]})")
        .arg(id, price, payable, status);
}
