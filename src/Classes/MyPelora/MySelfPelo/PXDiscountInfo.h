#pragma once

#include "Classes/MyPelora/MySelfPelo/PXDiscount.h"

#include <QList>

// One page of price-drop notices: the paging numbers of "pagedata" (0 when it is absent) and the
// notices of "discount_list" in answer order.
class PXDiscountInfo : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXDiscountInfo"); }

    qint64 total = 0;
    qint64 pageCount = 0;
    qint64 start = 0;
    qint64 end = 0;
    qint64 page = 0;
    qint64 pagesize = 0;
    QList<PXDiscountPtr> discountList;
};
