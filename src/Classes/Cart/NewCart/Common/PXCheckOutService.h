#pragma once

#include "PXEngine/OldService/PXService/PXOldService.h"
#include "PXEngine/OldService/PXCheckOutService/ShopFare.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class OrderFlow;
class OrderFlowN;
class ShipmentOptions;
class PayTypeList;
class InvoiceType;
class PXInvoiceList;
class GetPayResult;

// The checkout's request service: the pay centre's four requests to the pay host (pay request,
// payment-request submission, success and failure reports), an order's invoice requests (the
// order screens' invoice change), a shop's freight words (the product page's freight screen),
// and the native order flow with the payment verification, which no screen sends since checkout
// runs in the web checkout page.
//
// One instance serves one caller and one kind of request at a time: the pay centre keeps three.
// Owners create it with themselves as delegate, cancel it before reusing it and release it
// before letting it go. Requests on the main thread; answers parsed on the global pool by the
// kind of their request and delivered on the main thread.
class PXCheckOutService : public PXOldService
{
public:
    using PXOldService::PXOldService;

    // The parser kinds (type); each names the model class of its answers, also of error answers.
    enum Kind {
        OrderFlowOldKind = 0,        // OrderFlow (older form)
        InvoiceTypeKind = 1,         // InvoiceType (also from a bare array)
        SubmitInvoiceKind = 2,       // SubmitInvoiceResult
        CancelInvoiceKind = 3,       // CancelInvoiceResult
        ShipDateListKind = 4,        // ShipDateType
        ShipDateSubmitKind = 5,      // ShipDateType
        OrderFlowSubmitKind = 6,     // OrderFlow (older form)
        ShopFareKind = 7,            // ShopFare
        PayTypeListKind = 8,         // PayTypeList
        SavePaymentKind = 9,         // SavePayment
        ShipmentOptionsKind = 10,    // ShipmentOptions
        OrderFlowListKind = 11,      // OrderFlowN
        InvoiceListKind = 12,        // PXInvoiceList
        InvoiceDelKind = 13,         // PXInvoiceDelResult
        InvoiceAddKind = 14,         // PXInvoiceAddResult
        ShopMessageKind = 15,        // ShopMessageResult
        PayPageKind = 16,            // GetPayResult; the pay page itself comes as HTML (8964)
        AlixPayVerifyKind = 17,      // AlixPayVerifyResult
        OrderFlowNewKind = 18,       // OrderFlow (newer form)
        PackageKind = 19,            // OrderFlowN
        PayPlainKind = 20            // a plain model: the submission's JSON, the failure page
    };

    // The preferences key of the last pay body (without kmerger and hasweixin).
    static const QString kLastPayOrderParamsKey;
    // The action every pay-centre request is signed for.
    static const QString kPayCenterAction;

    // ---- invoices (order screens) ----
    void listInvoiceType(const QString &orderId);
    void listInvoiceByShop(const QString &orderId);
    void cancelInvoice(const QString &orderId);
    // POST "submit_invoice": invoice_title, invoice_content, order_sequence_id in the body.
    void addInvoiceTitle(const QString &title, const QString &content, const QString &orderId);

    // ---- freight (product page) ----
    // "list_shop_fare" with "&shop_id=", "&city_id=" and "&template_id=".
    void listShopFare(const QString &shopId, const QString &cityId, const QString &templeteId);

    // ---- the pay centre (pay host, POST) ----
    void getPayInfo(const QVariantMap &orders, const QString &shopId, const QString &orderType, bool kmerger);
    void paySdkWithUrl(const QString &link);
    void paySuccessInfo(const QVariantMap &orders, const QString &shopId, const QString &orderType);
    void payFailInfo(const QVariantMap &orders, const QString &shopId, const QString &orderType);

    // ---- the native order flow (no screen sends these) ----
    void getOrderFlow(const QString &shopId);
    void getOrderFlowV2(const QString &shopId, const QString &payWord);
    void saveAddress(const QString &addressId, const QString &orderId, const QString &itemsType);
    void submitInvoice2(const QString &shopId, const QString &title, const QString &content);
    void submitInvoice(const QString &orderId, const QString &title, const QString &content);
    void listShipDateType();
    void submitShipDateType(const QString &dateType, const QString &shopId);
    void submitShipDateType(const QString &dateType, const QString &orderId, const QString &shipType,
                            const QString &townId, const QString &pickUpId);
    void submitShipDateType2(const QString &dateType, const QString &shopId, const QString &shipType,
                             const QString &townId, const QString &pickUpId);
    void submitOrderFlow(const QString &shopId, const QString &payWord);
    void submitOrderFlow2(const QString &shopId, const QString &payWord);
    void getpayTypeList(const QString &orderId);
    void getpayTypeList2(const QString &shopId);
    void savePayment(const QString &payType, const QString &shopId);
    void savePaymentType(const QString &payType, const QString &payId, const QString &orderId);
    void savePaymentType2(const QString &payType, const QString &payId, const QString &shopId);
    void getShipmentOptionsForShopID(const QString &orderId, const QString &shopId);
    void delInvoiceByID(const QString &invoiceId, const QString &orderId);
    void leaveMessage2(const QString &message, const QString &shopId);
    void leaveMessage(const QString &message, const QString &orderId);
    void submit_package_type(const QString &orderId, const QString &shipType, const QString &packageType);
    void verifyAlixpayResult(const QString &signData, const QString &orderParams);

    // ---- texts (tests, pay centre) ----
    // The "order_info" of an order dictionary: its "order_info" entry, else "id,amount" pairs
    // joined by ";" in key order (a missing value reads "(null)").
    static QString orderInfoOf(const QVariantMap &orders);
    // The pay prefix ("HTTS_PREFIX").
    static QString payPrefix();
    // "1" when the chat application is installed and takes the chat library's calls, else "0".
    static QString hasWeixin();

    // ---- parsers (global pool) ----
    PXModelPtr assembledModel(const PXJson &dic, int type) override;
    PXModelPtr assembledArrayModel(const PXJson &array, int type) override;
    PXModelClass getModelTypeForKind(int type) const override;
    static std::shared_ptr<ShopFare> assembleShopFare(const PXJson &dic);
    static std::shared_ptr<OrderFlow> assembleOrderFlow(const PXJson &dic);
    static std::shared_ptr<OrderFlowN> assembleOrderFlowN(const PXJson &dic);
    static std::shared_ptr<ShipmentOptions> assembleShipmentOptions(const PXJson &dic);
    static std::shared_ptr<PayTypeList> assemblePayTypeList(const PXJson &dic);
    static std::shared_ptr<InvoiceType> assembleInvoiceType(const PXJson &array);
    static std::shared_ptr<PXInvoiceList> assembleInvoiceList(const PXJson &dic);
    static std::shared_ptr<GetPayResult> assembleGetPayResult(const PXJson &dic);

private:
    // The envelope signed for "paycenter" on the pay prefix, "?action=paycenter" + `cut`
    // replaced by `page`.
    QString payCenterUrl(const QString &params, const QString &cut, const QString &page);
    // "order_info=..&order_type=.." and "&shop_id=" for a non-empty shop.
    static QString payBody(const QVariantMap &orders, const QString &orderType, const QString &shopId,
                           const QString &kmerger);
    static void storeLastPayBody(const QString &body);
    void sendGet(int kind, const QString &action, const QString &params);
};
