#pragma once

// The mall's pay host on the same server (the client's "HTTS_PREFIX" is baseUrl() + "/"):
//   POST /paycenter.php            signed for "paycenter": the pay page of the orders in
//                                  order_info ("id,amount;..."): total and pay ways as links
//                                  ("paycenter://sdk?pay_id=79&...", pay_id 82, the pay_id 152
//                                  bank page, "myorder://", "index://")
//   POST /paycenter.php?op=submit  JSON {pay_id, order_info, alipay_request with out_trade_no}
//   POST /paycenter.php?op=fail    the failure page ("paycenter://repay", "restart://")
//   GET  /paycenter.php?op=bank    the bank's page (pay_id 152), paying leads to payok.php
//   GET  /cashier.php              the payment gateway's cashier page of a trade: "确认付款"
//                                  marks the trade and its orders paid here, on the server;
//                                  both ways end in "<scheme>://safepay/?resultStatus=..."
//   POST /payok.php                signed: each order checked against the order store:
//                                  "支付成功" only when all are paid, else "未支付"
// and the invoice, coupon-and-money and native order-flow actions of the checkout service.
//
// Trades live in memory for the server's run (MallTradeStore).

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
        QStringList orderIds;
        qint64 amountCents = 0;
        bool paid = false;
    };
    static MallTradeStore *of(const MallServer *server);

    QString open(const QStringList &orderIds, qint64 amountCents);
    std::optional<Trade> trade(const QString &tradeNo) const;
    void markPaid(const QString &tradeNo);

private:
    explicit MallTradeStore(MallServer *server);
    friend void registerPayCenterActions(MallServer &server);

    mutable QMutex m_mutex;
    QMap<QString, Trade> m_trades;
    qint64 m_next = 1;
};

void registerPayCenterActions(MallServer &server);
