#pragma once

#include "PXEngine/Model/PXModel.h"

// The state of a shake campaign's draw: shakes in total and left, the prize and its product.
// The shake service hands its answers on as dictionaries; nothing fills this record yet.
class PXShakeModel : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXShakeModel"); }

    qint64 totalTimes() const { return m_totalTimes; }
    void setTotalTimes(qint64 v) { m_totalTimes = v; }
    qint64 leftTimes() const { return m_leftTimes; }
    void setLeftTimes(qint64 v) { m_leftTimes = v; }
    const QString &prizeType() const { return m_prizeType; }
    void setPrizeType(const QString &v) { m_prizeType = v; }
    qint64 productId() const { return m_productId; }
    void setProductId(qint64 v) { m_productId = v; }
    const QString &productTitle() const { return m_productTitle; }
    void setProductTitle(const QString &v) { m_productTitle = v; }

private:
    qint64 m_totalTimes = 0;
    qint64 m_leftTimes = 0;
    QString m_prizeType;
    qint64 m_productId = 0;
    QString m_productTitle;
};
