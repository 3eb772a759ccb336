#pragma once

#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXCouponAndMoneyService/PXCoupon.h"

// The coupons valid for an order, in answer order; absent when the answer has no "coupons" list.
class PXValidCoupon : public PXModel
{
public:
    QString className() const override { return QStringLiteral("PXValidCoupon"); }
    PXModelList<PXCoupon> coupons;
};
