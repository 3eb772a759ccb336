#pragma once

#include "PXEngine/OldService/PXChargeService/PXChargeModels.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

// The requests of the mall's mobile-phone top-up: the amounts on offer, the carrier and area of
// a number, the price of an amount there, the part of the shopper's balance that may pay, the
// order (a POST whose form body carries everything the other answers named) and the shopper's
// top-up orders. The answers feed each other by field name: supplier_id and location_area_id
// of the location, sale_price and product_id of the price, cust_cash_amount of the balance.
//
// The kind of the request sent last (type) picks the model, so one instance serves one request
// at a time; "recharge_price" gives a PXChargeList or a PXChargePriceRange depending only on
// which operation sent it. Nothing in the application calls it. Requests on the main thread;
// answers parsed on the engine's pool and delivered on the main thread.
class PXChargeService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    enum Kind {
        PriceListKind = 0,       // recharge_price -> PXChargeList
        PhoneLocationKind = 1,   // recharge_phone_location -> PXChargePhoneLocation
        PriceRangeKind = 2,      // recharge_price with carrier, area, amount -> PXChargePriceRange
        BalanceKind = 3,         // recharge_cust_cash -> PXChargeBalance
        MakeOrderKind = 4,       // recharge_make_order (POST) -> PXChargeMakeOrderResult
        OrderListKind = 5        // recharge_order_list -> PXChargeOrderList
    };
    // The separator of the amounts in "charge_amount_list".
    static inline const QString kChargeAmountSeparator = QStringLiteral("|");

    void getChargePriceList();
    // "&phone_number=" always, empty when the number is.
    void getPhoneLocationByNum(const QString &phoneNumber);
    // "&supplier_id=", "&area_id=", "&charge_amount=", each only when not empty.
    void getPriceRangeBySupplierID(const QString &supplierId, const QString &areaID, const QString &chargeAmount);
    void getBalanceBySalePrice(const QString &salePrice, const QString &andPhoneNum);
    void makeOrderOnSupplier(const QString &supplierId, const QString &atArea, const QString &chargeAmount,
                             const QString &forNumber, const QString &forPrice, const QString &willUseBalance,
                             const QString &useBalance, const QString &productID);
    void getChargeOrderListAtPage(const QString &page, const QString &bySize);

    // The URLs and the order's form body, as the operations send them.
    QString urlForChargePriceList();
    QString urlForPhoneLocation(const QString &phoneNumber);
    QString urlForPriceRange(const QString &supplierId, const QString &areaID, const QString &chargeAmount);
    QString urlForBalance(const QString &salePrice, const QString &phoneNumber);
    QString urlForMakeOrder();
    QString urlForChargeOrderList(const QString &page, const QString &size);
    static QByteArray makeOrderBody(const QString &supplierId, const QString &atArea, const QString &chargeAmount,
                                    const QString &forNumber, const QString &forPrice, const QString &willUseBalance,
                                    const QString &useBalance, const QString &productID);

    // The order's body as its debug line shows it: the phone number masked.
    static QString orderBodyForLog(const QByteArray &body);

    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelClass getModelType() const override { return getModelTypeForKind(type()); }
    PXModelClass getModelTypeForKind(int type) const override;

    static std::shared_ptr<PXChargeList> assembleChargePriveList(const PXJson &dic);
    static std::shared_ptr<PXChargeOrderList> assembleOrderList(const PXJson &dic);
};

using PXChargeServicePtr = std::shared_ptr<PXChargeService>;
