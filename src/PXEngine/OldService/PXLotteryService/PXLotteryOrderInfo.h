#pragma once

#include "PXEngine/Model/PXModel.h"
#include "PXEngine/OldService/PXLotteryService/PXLotteryOrderItem.h"

#include <QList>

#include <memory>

// One page of the shopper's lottery orders: the orders in answer order (empty when the answer
// has none) and "pageinfo"."total" as text (null when the answer has no page information).
class PXLotteryOrderInfo : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXLotteryOrderInfo"); }

    const QList<std::shared_ptr<PXLotteryOrderItem>> &lotteryOrderList() const { return m_lotteryOrderList; }
    QList<std::shared_ptr<PXLotteryOrderItem>> &lotteryOrderList() { return m_lotteryOrderList; }
    const QString &total() const { return m_total; }
    void setTotal(const QString &v) { m_total = v; }

private:
    QList<std::shared_ptr<PXLotteryOrderItem>> m_lotteryOrderList;
    QString m_total;
};
