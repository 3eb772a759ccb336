#pragma once

// The order list of a signed-in shopper and what the shopper does with an order: "order_list"
// (keyword, time and status conditions, pages), "cancel_order", "delete_order",
// "express_submit" (confirm receipt), "get_order_cancel_reason" and
// "submit_order_cancel_reason".
//
// A sample shopper's list (data/accounts.json) starts with the samples of
// data/orders/sample_orders.json (their dates placed before the server clock); an account
// registered on the running server starts with none. Every list also shows the orders the web
// checkout created for the shopper (MallOrderStore), which start as awaiting payment. Changes
// live in memory for the run.
//
// Status conditions of order_list ("condition_status"), shared with the client's filter panel:
// 0 all, 1 awaiting payment (0 "等待到款"), 2 in review (0 "等待审核"), 3 being prepared (100),
// 4 cancelled (-100), 5 to receive (200, 300, 400, 500), 6 to review (1000).
// -601 answers a status the shopper has no order of at all (a keyword or a period that matches
// nothing gives an empty page).
// Time conditions ("condition_time"): 1 the last 30 days, 2 the last 365 days, 3 this calendar
// year, 4 the year before (server clock, local time); 0 or absent: no limit.

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>

#include <optional>

class MallServer;

// Not signed in: the order actions' refusal.
inline constexpr int kMallOrderSignInCode = 96;
// order_list found no order of the asked kind.
inline constexpr int kMallOrderNoneCode = -601;

struct MallOrderProduct {
    QString productId;
    QString name;
    QString image;          // full URL
    QString price;          // "12.50"
    QString quantity;
    bool ebook = false;
};

struct MallSmallOrder {
    QString orderId;
    int statusCode = 0;
    QString statusTitle;
    QList<MallOrderProduct> products;
    // A checkout order keeps the shipment chosen there: its fee is the order's freight and its
    // name the delivery way. A sample order has none and pays the own store's freight rule.
    std::optional<qint64> shipmentCents;
    QString shipType;
};

struct MallBigOrder {
    QString shopId;         // "0": the own store
    QString shopName;
    qint64 createdAt = 0;   // server seconds
    QList<MallSmallOrder> orders;
};

class MallOrderListStore : public QObject
{
public:
    static MallOrderListStore *of(const MallServer *server);

    // The shopper's big orders, newest first (samples and checkout orders).
    QList<MallBigOrder> bigOrders(const QString &custid);
    std::optional<MallSmallOrder> order(const QString &custid, const QString &orderId);
    // Changes one order's status (false when the shopper has no such order).
    bool setStatus(const QString &custid, const QString &orderId, int code, const QString &title);
    bool remove(const QString &custid, const QString &orderId);
    // Adds a big order to the shopper's list (tests that need more pages than the samples give).
    void add(const QString &custid, const MallBigOrder &big);
    // Submitted cancel reasons, in arrival order: (order id, reason).
    QList<QPair<QString, QString>> cancelReasons() const;
    void addCancelReason(const QString &orderId, const QString &reason);
    void reset();

private:
    explicit MallOrderListStore(MallServer *server);
    friend void registerOrderActions(MallServer &server);
    QList<MallBigOrder> &listOf(const QString &custid);   // under the lock

    MallServer *m_server;
    mutable QMutex m_mutex;
    QMap<QString, QList<MallBigOrder>> m_lists;   // custid -> samples as changed
    QList<QPair<QString, QString>> m_reasons;
};

// Exact cents of a price text ("12.5" -> 1250).
qint64 mallOrderCentsOf(const QString &price);

// What an order costs, as its list row, its detail and the pay host show it: its goods plus its
// freight, which is the fee of the shipment chosen at the checkout for a checkout order, else the
// freight the own store charges below 99.00 when it sends goods (e-books alone are not sent);
// `freight` receives that part.
qint64 mallOrderAmountCents(const QString &shopId, const MallSmallOrder &order, qint64 *freight = nullptr);

// The delivery way an order names: the checkout's chosen shipment, else the mall's usual one.
QString mallOrderShipType(const MallSmallOrder &order);

// Also registers the order detail actions (MallOrderDetailActions.h).
void registerOrderActions(MallServer &server);
