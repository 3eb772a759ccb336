#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The form of a lottery order submission. Every field that is set (not null) becomes one
// request parameter of the same name, in the order of fields().
class LotterySubmitOrder
{
public:
    QString cust_name;
    QString user_new;
    QString id_card;
    QString win_tel;
    QString email;
    QString cust_credit_used;
    QString lotid;
    QString clisolutionMoney;
    QString hidOwnerBuy;
    QString hidPublicDegree;
    QString MultiNum;
    QString hidBuyType;
    QString hidAgreement;
    QString hidBuyPercent;
    QString playid;
    QString LotteryNo;
    QString WagerStore;
    QString sign;
    QString hidAppend;
    QString showmessage;

    // The set fields as (parameter name, value) pairs, in the form's order.
    QList<QPair<QString, QString>> fields() const;
};
