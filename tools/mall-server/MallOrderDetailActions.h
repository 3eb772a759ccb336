#pragma once

// One order of a signed-in shopper in full and what changes it after it was placed:
// "get_order" (products with gifts and trade-up items, amounts, receiver, invoice, the delivery
// route), "get_order_express" (carrier and delivery steps), "update_invoice_receiver" (a new
// receiver or invoice; the thirteen values of the last change are kept for tests).
//
// The order itself comes from the order list (MallOrderListStore); the detail is made from it
// (route steps by status, fixed receiver and carrier), then the "order_details" entry of
// data/orders/sample_orders.json for that order is laid over it, then the changes of this run.
// Changes live in memory for the run.

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <boost/json.hpp>

class MallServer;

class MallOrderDetailStore : public QObject
{
public:
    static MallOrderDetailStore *of(const MallServer *server);

    // The detail keys an update set for an order (receiver and invoice), laid over the detail.
    boost::json::object changesOf(const QString &orderId) const;
    // The parameters of the last update_invoice_receiver of an order, by name.
    QMap<QString, QString> lastUpdate(const QString &orderId) const;
    void reset();

private:
    explicit MallOrderDetailStore(MallServer *server);
    friend void registerOrderDetailActions(MallServer &server);

    mutable QMutex m_mutex;
    QMap<QString, boost::json::object> m_changes;
    QMap<QString, QMap<QString, QString>> m_updates;
};

void registerOrderDetailActions(MallServer &server);
