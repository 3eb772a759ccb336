#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QString>

// Coupons and account money at checkout: the gift-money total, the coupons valid for an order,
// using and cancelling gift money, cash and coupons, and activating a coupon or gift card. Only
// the activation is sent by a screen (the personal centre's activation screen); checkout runs
// in the web checkout page, so the others are kept with their answer models.
//
// Owners create it with themselves as delegate and release it before letting it go. Requests on
// the main thread; answers parsed on the global pool by the kind of their request and delivered
// on the main thread.
class PXCouponAndMoneyService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind {
        MoneyTotalKind = 0,     // PXmoneyTotal
        CouponExistsKind = 1,   // plain model
        ValidCouponKind = 2,    // PXValidCoupon
        ActivateKind = 3,       // plain model
        UseMoneyKind = 4,       // plain model
        UseCouponKind = 5,      // plain model
        CancelKind = 6          // plain model
    };

    // POST "activate_coupon_pxmoney": "number" when set, "pwd" (empty for nil) in the body, so
    // the password is in no URL or log line.
    void activateCouponMoney(const QString &number, const QString &pwd);
    void getMoneyTotal();
    void checkCouponExists(const QString &shopId);
    void getValidCoupon(const QString &shopId);
    void useMoney(const QString &total, const QString &use, const QString &orderId);   // use_pxmoney
    void useMoney(const QString &money, const QString &orderId);                        // use_cash_money
    void useCoupon(const QString &couponNumber, const QString &barginTotal, const QString &barginTotalPub,
                   const QString &shopId);
    void useCoupon(const QString &couponNumber, const QString &shopId);
    void cancelPXMoney(const QString &orderId);
    void cancelCouponMoney(const QString &orderId);
    void cancel_cash_money(const QString &orderId);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelTypeForKind(int type) const override;
};
