#pragma once

// The mall's pay host on the same server (the client's "HTTS_PREFIX" is baseUrl() + "/"):
//   POST /paycenter.php            signed for "paycenter": the pay page of the orders in
//                                  order_info ("id,amount;..."): total and pay ways as links
//                                  ("paycenter://sdk?pay_id=79&...", pay_id 82, the pay_id 152
//                                  bank page, "myorder://", "index://")
//   POST /paycenter.php?op=submit  JSON {pay_id, order_info, alipay_request with out_trade_no}
//                                  (the pay page's links carry pay_sid, the page's session)
//   POST /paycenter.php?op=fail    the failure page ("paycenter://repay", "restart://")
//   GET  /paycenter.php?op=bank    the bank's page (pay_id 152), paying leads to payok.php
//   GET  /cashier.php              the payment gateway's cashier page of a trade: "确认付款"
//                                  marks the trade and its orders paid here, on the server;
//                                  both ways end in "<scheme>://safepay/?resultStatus=..."
//   POST /payok.php                signed: each order checked against the order store:
//                                  "支付成功" only when all are paid, else "未支付"
// and the invoice, coupon-and-money and native order-flow actions of the checkout service.
//
// The orders are the checkout's (MallOrderStore) and the shopper's sample orders
// (MallOrderListStore); paying marks them paid there. Trades and pay sessions live in memory
// for the server's run (MallTradeStore).

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class MallServer;

class MallTradeStore : public QObject
{
public:
    struct Trade {
        QString tradeNo;
        QString custid;
        QStringList orderIds;
        qint64 amountCents = 0;
        bool paid = false;
    };
    static MallTradeStore *of(const MallServer *server);

    QString open(const QString &custid, const QStringList &orderIds, qint64 amountCents);
    std::optional<Trade> trade(const QString &tradeNo) const;
    void markPaid(const QString &tradeNo);
    // A pay page's session: the pay links of the page name the shopper by it.
    QString openSession(const QString &custid);
    QString custidOf(const QString &sid) const;   // "" when unknown

private:
    explicit MallTradeStore(MallServer *server);
    friend void registerPayCenterActions(MallServer &server);

    mutable QMutex m_mutex;
    QMap<QString, Trade> m_trades;
    QMap<QString, QString> m_sessions;   // pay session -> custid
    qint64 m_next = 1;
};

void registerPayCenterActions(MallServer &server);
