/*
 * Holds one shop coupon as read from its JSON entry: its amount, validity window, name, date text,
 * apply id and whether it was received. All of these are fixed at construction except the received
 * flag, which setIsReceived can change later.
 */
#pragma once

#include "platform/foundation/PXJson.h"

#include <QDateTime>
#include <QString>

// One coupon a shop offers (an item of "itemList" in "get_coupon_list_by_shopid").
class PXShopCouponItem
{
public:
    explicit PXShopCouponItem(const PXJson &info);

    qint64 money() const { return money_; }
    const QDateTime &startDate() const { return startDate_; }
    const QDateTime &endDate() const { return endDate_; }
    const QString &name() const { return name_; }
    const QString &date() const { return date_; }
    const QString &applyId() const { return applyId_; }
    bool isReceived() const { return isReceived_; }
    void setIsReceived(bool v) { isReceived_ = v; }

private:
    qint64 money_ = 0;
    QDateTime startDate_;
    QDateTime endDate_;
    QString name_;
    QString date_;
    QString applyId_;
    bool isReceived_ = false;
};
