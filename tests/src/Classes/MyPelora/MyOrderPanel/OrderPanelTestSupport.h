#pragma once

// The order panels' world: the order screens' world (a window with a root screen, the local mall
// with the sample shopper signed in), a recorder of what the link router asks of the shell, and
// makers of list answers of our own.

#include "MallCheckoutActions.h"
#include "src/Classes/MyPelora/OrderLinkRecorder.h"
#include "src/Classes/MyPelora/OrderScreenTestSupport.h"

#include <QJsonDocument>
#include <QStringList>
#include <QVariantMap>

#include <memory>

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
