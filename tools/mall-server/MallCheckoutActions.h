#pragma once

// The mall's web checkout page "/h5_checkout.php" and the orders it creates.
//
// The page is opened by the client's checkout panel with the client parameters, the sign-in
// token and time_code = MD5("get_order_flow,<timestamp>,<ipad salt>,<token>"). A good request
// opens a checkout session kept in the cookie "mall_checkout_sid"; the page's script fills the
// address and shipment choices from "/h5_checkout.php?op=data" (each shipment with its fee and
// the order's total with it: the page's 应付总额 follows the shipment picked), and its form posts
// to "/h5_checkout.php?op=submit". "提交订单" turns the checked lines of the cart (all shops for
// shop "0", else that shop's) into one order, removes them from the cart and offers
// "paycenter://<order id>,<amount>" and "cart://" (back to the cart). A token without a
// session offers "login://"; a wrong time_code offers the result link with errorCode 94.
//
// Orders live in memory for the server's run (MallOrderStore); the orders pages read them, with
// the shipment and its fee as chosen here.

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <optional>

class MallServer;

struct MallOrderLine {
    QString productId;
    QString name;
    QString shopId;
    qint64 count = 0;
    qint64 unitCents = 0;
    QString image;              // the cart line's picture URL; the order list shows it
};

struct MallOrder {
    QString orderId;            // "8" followed by digits, unique per run
    QString custid;
    qint64 createdAt = 0;       // server clock, seconds since 1970
    QString status;             // "unpaid" when created
    QString address;            // the chosen address as one text
    QString addressId;          // the chosen address's id ("a1", "a2")
    qint64 paidAt = 0;          // server clock when it became "paid", 0 before
    QString shipment;           // the chosen shipment's name
    qint64 shipmentCents = 0;
    qint64 goodsCents = 0;
    qint64 amountCents = 0;     // goods + shipment
    QList<MallOrderLine> lines;
};

// The receiver of a checkout address: the order detail shows who the shopper chose.
struct MallCheckoutReceiver {
    QString name;
    QString address;
    QString mobile;
};
std::optional<MallCheckoutReceiver> mallCheckoutReceiver(const QString &addressId);

class MallOrderStore : public QObject
{
public:
    static MallOrderStore *of(const MallServer *server);

    QList<MallOrder> orders(const QString &custid) const;   // newest first
    std::optional<MallOrder> order(const QString &orderId) const;
    void add(const MallOrder &order);
    void setStatus(const QString &orderId, const QString &status);
    QString nextOrderId();
    void reset();

    // Checkout sessions of the page (cookie value -> who checks out which shop).
    struct Checkout {
        QString custid;
        QString udid;
        QString shopId;
    };
    QString openCheckout(const Checkout &checkout);
    std::optional<Checkout> checkout(const QString &sid) const;

private:
    explicit MallOrderStore(MallServer *server);
    friend void registerCheckoutActions(MallServer &server);

    mutable QMutex m_mutex;
    QList<MallOrder> m_orders;
    QMap<QString, Checkout> m_checkouts;
    qint64 m_next = 1;
};

void registerCheckoutActions(MallServer &server);
