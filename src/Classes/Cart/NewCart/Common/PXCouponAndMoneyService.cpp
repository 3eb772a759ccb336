/*
 * Sends the coupon and gift-money requests and parses their answers. Each request method first
 * records its kind with setType, then sends a GET (or a POST for activation) to an action URL
 * built by assembledUrl. The answer is later parsed by assembledModel under that same kind, and
 * getModelTypeForKind names the model class for it, so the two switches must list the same kinds.
 */
#include "Classes/Cart/NewCart/Common/PXCouponAndMoneyService.h"

#include "PXEngine/OldService/PXCouponAndMoneyService/PXValidCoupon.h"
#include "PXEngine/OldService/PXCouponAndMoneyService/PXmoneyTotal.h"
#include "PXEngine/Utilities/Utilities.h"

namespace {
// "&key=value" only when the value is set (not nil).
QString couponIfSet(const QString &key, const QString &value)
{
    // A null string drops the pair, but an empty non-null string still sends the key with an empty
    // value.
    return value.isNull() ? QString() : PXOldService::param(key, value);
}
} // namespace

void PXCouponAndMoneyService::activateCouponMoney(const QString &number, const QString &pwd)
{
    setType(ActivateKind);
    QString body;
    // With a null number the body is just "pwd=<encoded>"; with both set it reads
    // "number=<encoded>&pwd=<encoded>", the '&' coming only after a number.
    if (!number.isNull())
        body = QStringLiteral("number=") + percentEncoded(number) + QLatin1Char('&');
    body += QStringLiteral("pwd=") + percentEncoded(pwd.isNull() ? QStringLiteral("") : pwd);
    // The body is sent as UTF-8, and the URL carries no parameters.
    asynPost(assembledUrl(QStringLiteral("activate_coupon_pxmoney"), QString()), body.toUtf8());
}

void PXCouponAndMoneyService::getMoneyTotal()
{
    setType(MoneyTotalKind);
    asynGet(assembledUrl(QStringLiteral("get_pxmoney_total"), QString()));
}

void PXCouponAndMoneyService::checkCouponExists(const QString &shopId)
{
    setType(CouponExistsKind);
    asynGet(assembledUrl(QStringLiteral("check_coupon_exists"), couponIfSet(QStringLiteral("shop_id"), shopId)));
}

void PXCouponAndMoneyService::getValidCoupon(const QString &shopId)
{
    setType(ValidCouponKind);
    asynGet(assembledUrl(QStringLiteral("get_valid_coupon"), couponIfSet(QStringLiteral("shop_id"), shopId)));
}

void PXCouponAndMoneyService::useMoney(const QString &total, const QString &use, const QString &orderId)
{
    setType(UseMoneyKind);
    // Pairs are appended in a fixed order and each null value is left out, so a null total, use
    // "5" and order "9" give "&order_sequence_id=9&pxmoney_use=5".
    asynGet(assembledUrl(QStringLiteral("use_pxmoney"), couponIfSet(QStringLiteral("order_sequence_id"), orderId) +
                                                            couponIfSet(QStringLiteral("pxmoney_total"), total) +
                                                            couponIfSet(QStringLiteral("pxmoney_use"), use)));
}

void PXCouponAndMoneyService::useMoney(const QString &money, const QString &orderId)
{
    setType(UseMoneyKind);
    asynGet(assembledUrl(QStringLiteral("use_cash_money"), couponIfSet(QStringLiteral("order_sequence_id"), orderId) +
                                                               couponIfSet(QStringLiteral("money"), money)));
}

void PXCouponAndMoneyService::useCoupon(const QString &couponNumber, const QString &barginTotal,
                                        const QString &barginTotalPub, const QString &shopId)
{
    setType(UseCouponKind);
    asynGet(assembledUrl(QStringLiteral("use_coupon"), couponIfSet(QStringLiteral("shop_id"), shopId) +
                                                           couponIfSet(QStringLiteral("coupon_number"), couponNumber) +
                                                           couponIfSet(QStringLiteral("bargin_total"), barginTotal) +
                                                           couponIfSet(QStringLiteral("bargin_total_pub"), barginTotalPub)));
}

// Sends the same action as the four-argument form, only without the bargain totals.
void PXCouponAndMoneyService::useCoupon(const QString &couponNumber, const QString &shopId)
{
    setType(UseCouponKind);
    asynGet(assembledUrl(QStringLiteral("use_coupon"), couponIfSet(QStringLiteral("shop_id"), shopId) +
                                                           couponIfSet(QStringLiteral("coupon_number"), couponNumber)));
}

void PXCouponAndMoneyService::cancelPXMoney(const QString &orderId)
{
    // All three cancel requests share CancelKind, so their answers cannot be told apart by kind
    // and all parse to the same plain model.
    setType(CancelKind);
    asynGet(assembledUrl(QStringLiteral("cancel_pelora_money"), couponIfSet(QStringLiteral("order_sequence_id"), orderId)));
}

void PXCouponAndMoneyService::cancelCouponMoney(const QString &orderId)
{
    setType(CancelKind);
    asynGet(assembledUrl(QStringLiteral("cancel_coupon_money"), couponIfSet(QStringLiteral("order_sequence_id"), orderId)));
}

void PXCouponAndMoneyService::cancel_cash_money(const QString &orderId)
{
    setType(CancelKind);
    asynGet(assembledUrl(QStringLiteral("cancel_cash_money"), couponIfSet(QStringLiteral("order_sequence_id"), orderId)));
}

PXModelPtr PXCouponAndMoneyService::assembledModel(const PXJson &dic, int type)
{
    switch (type) {
    case MoneyTotalKind:
        return pxFilledModel<PXmoneyTotal>(dic);
    // Only the answer's "coupons" list is filled into the new model.
    case ValidCouponKind: {
        auto valid = std::make_shared<PXValidCoupon>();
        valid->coupons = pxFilledList<PXCoupon>(dic, "coupons");
        return valid;
    }
    case CouponExistsKind:
    case ActivateKind:
    case UseMoneyKind:
    case UseCouponKind:
    case CancelKind:
        return pxFilledModel<PXModel>(dic);
    // Kinds outside the enum give no model.
    default:
        return nullptr;
    }
}

PXModelClass PXCouponAndMoneyService::getModelTypeForKind(int type) const
{
    // Must agree case by case with assembledModel, including the plain PXModel for the five kinds
    // whose answers have no model of their own.
    switch (type) {
    case MoneyTotalKind:
        return pxModelClass<PXmoneyTotal>;
    case ValidCouponKind:
        return pxModelClass<PXValidCoupon>;
    case CouponExistsKind:
    case ActivateKind:
    case UseMoneyKind:
    case UseCouponKind:
    case CancelKind:
        return pxModelClass<PXModel>;
    default:
        return nullptr;
    }
}
