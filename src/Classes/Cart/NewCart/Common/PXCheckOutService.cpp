/*
 * Builds and sends the checkout requests of the cart's order flow (pay-centre pages, invoices,
 * freight, shipping dates, payments and shop messages) and turns their JSON answers into model
 * objects. Each request is sent right after setType records a request kind, as a GET built by
 * assembledUrl or as a POST with a form body. That kind decides how the answer is read:
 * assembledModel switches on it to pick a dedicated parser and otherwise falls back to an empty
 * model of the class that getModelTypeForKind names. Several actions share one kind, so one parser
 * serves them all; for instance, every call whose answer is a whole order list uses
 * OrderFlowListKind. The bodies posted by getPayInfo and paySuccessInfo are also kept in the user
 * defaults. The helpers in the anonymous namespace decide whether a null value is left out or
 * written as "(null)".
 */
#include "Classes/Cart/NewCart/Common/PXCheckOutService.h"

#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXCheckOutService/AlixPayVerifyResult.h"
#include "PXEngine/OldService/PXCheckOutService/CancelInvoiceResult.h"
#include "PXEngine/OldService/PXCheckOutService/GetPayResult.h"
#include "PXEngine/OldService/PXCheckOutService/InvoiceType.h"
#include "PXEngine/OldService/PXCheckOutService/OrderFlow.h"
#include "PXEngine/OldService/PXCheckOutService/OrderFlowN.h"
#include "PXEngine/OldService/PXCheckOutService/PXInvoiceAddResult.h"
#include "PXEngine/OldService/PXCheckOutService/PXInvoiceDelResult.h"
#include "PXEngine/OldService/PXCheckOutService/PXInvoiceList.h"
#include "PXEngine/OldService/PXCheckOutService/PayTypeList.h"
#include "PXEngine/OldService/PXCheckOutService/SavePayment.h"
#include "PXEngine/OldService/PXCheckOutService/ShipDateType.h"
#include "PXEngine/OldService/PXCheckOutService/ShipmentOptions.h"
#include "PXEngine/OldService/PXCheckOutService/ShopMessageResult.h"
#include "PXEngine/OldService/PXCheckOutService/SubmitInvoiceResult.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/services/PXOutsideServices.h"

// User-defaults key for the latest pay body; each getPayInfo or paySuccessInfo call overwrites it
// through storeLastPayBody.
const QString PXCheckOutService::kLastPayOrderParamsKey = QStringLiteral("the key for last paycenter order params");
// Action handed to the URL builder for pay-centre requests; payCenterUrl then cuts "?action=" plus
// this text out of the built URL, so the replace only takes effect when the builder wrote exactly
// that text.
const QString PXCheckOutService::kPayCenterAction = QStringLiteral("paycenter");

namespace {

// The invoice title the invoice list never shows.
const QString kCheckOutPersonalTitle = QStringLiteral("个人");
// Page name that takes the action's place in pay-centre URLs; verifyAlixpayResult also puts it in
// place of "index.php".
const QString kCheckOutPayPage = QStringLiteral("paycenter.php");

// "&key=value" only when the value is set (not nil).
QString checkoutIfSet(const QString &key, const QString &value)
{
    // The test is for null, not empty: checkoutIfSet("shop_id", QString()) gives an empty text and
    // the key is left out, while an empty but non-null value is still passed to param.
    return value.isNull() ? QString() : PXOldService::param(key, value);
}

// "&key=value" always; a nil value is written as "(null)".
QString checkoutAlways(const QString &key, const QString &value)
{
    // The server always receives the key; a null value goes out as the literal text "(null)".
    return PXOldService::param(key, value.isNull() ? QStringLiteral("(null)") : value);
}

// One form-body field "key=value", the value percent-encoded by the shared builder.
QString checkoutField(const QString &key, const QString &value)
{
    // Unlike the two helpers above, this writes no leading '&', so callers join form fields with
    // '&' themselves; null values go out as "(null)", as in checkoutAlways.
    return key + QLatin1Char('=') + PXOldService::percentEncoded(value.isNull() ? QStringLiteral("(null)") : value);
}

// The shared filler sets the scalar fields. promo_model is copied as raw JSON only when the answer
// holds an array there; otherwise it keeps whatever the filler left.
std::shared_ptr<CartItem> checkoutCartItem(const PXJson &dic)
{
    auto item = pxFilledModel<CartItem>(dic);
    if (dic["promo_model"].isArray())
        item->promo_model = dic["promo_model"];
    return item;
}

// Fills the part order and then its three nested lists, each looked up by its own wire key; the
// keys are matched literally.
std::shared_ptr<PartOrderItem> checkoutPartOrderItem(const PXJson &dic)
{
    auto part = pxFilledModel<PartOrderItem>(dic);
    part->collectionDeductInfo = pxFilledList<CollectionDeductinfo>(dic, "collection_deduct_info");
    part->collectionPromoInfo = pxFilledList<CollectionPromoInfo>(dic, "colletion_promo_info");
    part->orderPartCartItems = pxFilledList<OrderPartCartItem>(dic, "order_part_cart_items");
    return part;
}

// Builds each element with checkoutPartOrderItem rather than the plain filler, so the nested lists
// of every part get filled too.
PXModelList<PartOrderItem> checkoutPartOrderItems(const PXJson &dic, std::string_view key)
{
    return pxModelListOf<PartOrderItem>(dic, key, checkoutPartOrderItem);
}

// Builds each element with checkoutCartItem so that promo_model is carried over.
PXModelList<CartItem> checkoutCartItems(const PXJson &dic, std::string_view key)
{
    return pxModelListOf<CartItem>(dic, key, checkoutCartItem);
}

// coupon_money is read only when it is an object: the coupon money is the description text of
// pxmoney.payable, and the coupons are kept as they come. Any other value sets neither.
std::shared_ptr<OrderFlowDetail> checkoutOrderFlowDetail(const PXJson &dic)
{
    auto detail = pxFilledModel<OrderFlowDetail>(dic);
    detail->cartItems = checkoutCartItems(dic, "cart_items");
    detail->collectionDeductInfo = pxFilledList<CollectionDeductinfo>(dic, "collection_deduct_info");
    detail->colletionPromoInfo = pxFilledList<CollectionPromoInfo>(dic, "colletion_promo_info");
    detail->partOrderItems = checkoutPartOrderItems(dic, "part_order_items");
    detail->prodsLack = pxFilledList<ProdsLack>(dic, "prods_lack");
    const PXJson money = dic["coupon_money"];
    if (money.isObject()) {
        detail->setCoupon_money(money["pxmoney"]["payable"].description());
        detail->coupons = pxArrayAsItComes(money, "coupons");
    }
    return detail;
}

// The order-list variant reads package_list with the same part-order builder that the single flow
// uses for part_order_items.
std::shared_ptr<OrderFlowDetailN> checkoutOrderFlowDetailN(const PXJson &dic)
{
    auto detail = pxFilledModel<OrderFlowDetailN>(dic);
    detail->package_list = checkoutPartOrderItems(dic, "package_list");
    detail->cart_items = checkoutCartItems(dic, "cart_items");
    return detail;
}

// Every stored checkout value goes through the standard user defaults.
NSUserDefaults *checkoutDefaults()
{
    return NSUserDefaults::standardUserDefaults();
}

} // namespace

// ---- texts ----

QString PXCheckOutService::orderInfoOf(const QVariantMap &orders)
{
    // An "order_info" entry, when present, is used on its own. Otherwise the entries become
    // "key,value" pairs joined by ';' in the map's key order, and an invalid value is written as
    // "(null)"; {"a":"1","b":invalid} gives "a,1;b,(null)".
    if (orders.contains(QStringLiteral("order_info")))
        return orders.value(QStringLiteral("order_info")).toString();
    QStringList pairs;
    for (auto it = orders.cbegin(); it != orders.cend(); ++it)
        pairs.append(it.key() + QLatin1Char(',') + (it.value().isValid() ? it.value().toString() : QStringLiteral("(null)")));
    return pairs.join(QLatin1Char(';'));
}

QString PXCheckOutService::payPrefix()
{
    // The pay-centre base address is the text stored under "HTTS_PREFIX"; paySdkWithUrl and
    // payCenterUrl both build on it.
    return checkoutDefaults()->stringForKey(QStringLiteral("HTTS_PREFIX"));
}

QString PXCheckOutService::hasWeixin()
{
    PXChatClient *chat = PXOutsideServices::chat();
    // "1" only when the chat app is installed and also supports the API; either check failing
    // gives "0".
    return chat->isAppInstalled() && chat->isAppSupportedApi() ? QStringLiteral("1") : QStringLiteral("0");
}

QString PXCheckOutService::payCenterUrl(const QString &params, const QString &cut, const QString &page)
{
    // The action part "?action=paycenter" followed by cut is swapped for page. With cut "&" and
    // page "paycenter.php?", a URL containing "?action=paycenter&hasweixin=1" ends up containing
    // "paycenter.php?hasweixin=1".
    QString url = assembledUrlByApiPredix(kPayCenterAction, params, payPrefix());
    url.replace(QStringLiteral("?action=") + kPayCenterAction + cut, page);
    return url;
}

QString PXCheckOutService::payBody(const QVariantMap &orders, const QString &orderType, const QString &shopId,
                                   const QString &kmerger)
{
    // The fields go in a fixed order: order_info, order_type, then kmerger and shop_id. The two
    // optional fields use different tests, so a null kmerger is left out while an empty non-null
    // one is still sent, and shop_id is left out when it is empty.
    QString body = checkoutField(QStringLiteral("order_info"), orderInfoOf(orders)) + QLatin1Char('&') +
                   checkoutField(QStringLiteral("order_type"), orderType);
    if (!kmerger.isNull())
        body += QLatin1Char('&') + checkoutField(QStringLiteral("kmerger"), kmerger);
    if (!shopId.isEmpty())
        body += QLatin1Char('&') + checkoutField(QStringLiteral("shop_id"), shopId);
    return body;
}

void PXCheckOutService::storeLastPayBody(const QString &body)
{
    // Synchronized straight away so the stored body is written to the defaults before the request
    // goes out.
    checkoutDefaults()->setObject(body, kLastPayOrderParamsKey);
    checkoutDefaults()->synchronize();
}

// ---- the pay centre ----

void PXCheckOutService::getPayInfo(const QVariantMap &orders, const QString &shopId, const QString &orderType, bool kmerger)
{
    // kmerger true becomes "1" and false becomes a null text, so payBody leaves the field out.
    // hasweixin travels in the URL, not in the body, and the body is stored exactly as it is
    // posted.
    setType(PayPageKind);
    const QString body = payBody(orders, orderType, shopId, kmerger ? QStringLiteral("1") : QString());
    storeLastPayBody(body);
    const QString url = payCenterUrl(param(QStringLiteral("hasweixin"), hasWeixin()), QStringLiteral("&"),
                                     kCheckOutPayPage + QLatin1Char('?'));
    asynPost(url, body.toUtf8());
}

void PXCheckOutService::paySdkWithUrl(const QString &link)
{
    setType(PayPlainKind);
    const QString sdk = QStringLiteral("paycenter://sdk?");
    QString rest = link.startsWith(sdk) ? link.mid(sdk.size()) : QString();
    // The link's own parameters follow "op=submit" as parameters of their own.
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('&')))
        rest.prepend(QLatin1Char('&'));
    QString url = link;
    if (link.startsWith(sdk))
        url = payPrefix() + kCheckOutPayPage + QStringLiteral("?op=submit") + rest;
    asynPost(url, QByteArray());
}

void PXCheckOutService::paySuccessInfo(const QVariantMap &orders, const QString &shopId, const QString &orderType)
{
    // The body is stored before kmerger and hasweixin are appended, so the stored copy holds
    // neither field while the posted one holds both. The answer is read as a pay page result.
    setType(PayPageKind);
    QString body = payBody(orders, orderType, shopId, QString());
    storeLastPayBody(body);
    body += QLatin1Char('&') + checkoutField(QStringLiteral("kmerger"), QStringLiteral("1")) + QLatin1Char('&') +
            checkoutField(QStringLiteral("hasweixin"), hasWeixin());
    asynPost(payCenterUrl(QString(), QStringLiteral("&"), QStringLiteral("payok.php?")), body.toUtf8());
}

void PXCheckOutService::payFailInfo(const QVariantMap &orders, const QString &shopId, const QString &orderType)
{
    // The fail body is not stored. With an empty cut, only "?action=paycenter" is replaced, by
    // "paycenter.php?op=fail", and no URL parameters are given.
    setType(PayPlainKind);
    const QString body = payBody(orders, orderType, shopId, QString()) + QLatin1Char('&') +
                         checkoutField(QStringLiteral("kmerger"), QStringLiteral("1")) + QLatin1Char('&') +
                         checkoutField(QStringLiteral("type"), QStringLiteral("sdk"));
    asynPost(payCenterUrl(QString(), QString(), kCheckOutPayPage + QStringLiteral("?op=fail")), body.toUtf8());
}

// ---- invoices and freight ----

void PXCheckOutService::sendGet(int kind, const QString &action, const QString &params)
{
    // The kind is set before the GET goes out, so the answer is parsed by the kind of this
    // request.
    setType(kind);
    asynGet(assembledUrl(action, params));
}

void PXCheckOutService::listInvoiceType(const QString &orderId)
{
    // Here the order id is left out when null, while listInvoiceByShop and cancelInvoice below
    // always send it and write "(null)" for a null id.
    sendGet(InvoiceTypeKind, QStringLiteral("list_invoice_type"), checkoutIfSet(QStringLiteral("order_sequence_id"), orderId));
}

void PXCheckOutService::listInvoiceByShop(const QString &orderId)
{
    sendGet(InvoiceListKind, QStringLiteral("list_invoice"), checkoutAlways(QStringLiteral("order_sequence_id"), orderId));
}

void PXCheckOutService::cancelInvoice(const QString &orderId)
{
    sendGet(CancelInvoiceKind, QStringLiteral("cancel_invoice"), checkoutAlways(QStringLiteral("order_sequence_id"), orderId));
}

void PXCheckOutService::addInvoiceTitle(const QString &title, const QString &content, const QString &orderId)
{
    // Posted as a form body to submit_invoice, unlike submitInvoice and submitInvoice2, which use
    // GET parameters; null fields go out as "(null)".
    setType(InvoiceAddKind);
    const QString body = checkoutField(QStringLiteral("invoice_title"), title) + QLatin1Char('&') +
                         checkoutField(QStringLiteral("invoice_content"), content) + QLatin1Char('&') +
                         checkoutField(QStringLiteral("order_sequence_id"), orderId);
    asynPost(assembledUrl(QStringLiteral("submit_invoice"), QString()), body.toUtf8());
}

void PXCheckOutService::listShopFare(const QString &shopId, const QString &cityId, const QString &templeteId)
{
    // Each of the three ids is left out when null. The third goes out under the wire key
    // "template_id".
    sendGet(ShopFareKind, QStringLiteral("list_shop_fare"),
            checkoutIfSet(QStringLiteral("shop_id"), shopId) + checkoutIfSet(QStringLiteral("city_id"), cityId) +
                checkoutIfSet(QStringLiteral("template_id"), templeteId));
}

// ---- the native order flow ----

void PXCheckOutService::getOrderFlow(const QString &shopId)
{
    // OrderFlowNewKind makes assembledModel read the answer as a single OrderFlow.
    sendGet(OrderFlowNewKind, QStringLiteral("get_order_flow"), checkoutIfSet(QStringLiteral("shop_id"), shopId));
}

void PXCheckOutService::getOrderFlowV2(const QString &shopId, const QString &payWord)
{
    // The payment password is added only when it is non-empty. The answer is read as an order list
    // (OrderFlowN), not as a single flow.
    sendGet(OrderFlowListKind, QStringLiteral("get_order_flow"),
            checkoutIfSet(QStringLiteral("shop_id"), shopId) +
                (payWord.isEmpty() ? QString() : param(QStringLiteral("payment_psd"), payWord)));
}

void PXCheckOutService::saveAddress(const QString &addressId, const QString &orderId, const QString &itemsType)
{
    // Every id is optional; the answer is read as the refreshed order list.
    sendGet(OrderFlowListKind, QStringLiteral("save_address"),
            checkoutIfSet(QStringLiteral("address_id"), addressId) + checkoutIfSet(QStringLiteral("order_sequence_id"), orderId) +
                checkoutIfSet(QStringLiteral("order_items_type"), itemsType));
}

void PXCheckOutService::submitInvoice2(const QString &shopId, const QString &title, const QString &content)
{
    // Same action as submitInvoice below but keyed by shop; SubmitInvoiceKind has no dedicated
    // parser, so the answer becomes an empty SubmitInvoiceResult model.
    sendGet(SubmitInvoiceKind, QStringLiteral("submit_invoice"),
            checkoutIfSet(QStringLiteral("shop_id"), shopId) + checkoutIfSet(QStringLiteral("invoice_title"), title) +
                checkoutIfSet(QStringLiteral("invoice_content"), content));
}

void PXCheckOutService::submitInvoice(const QString &orderId, const QString &title, const QString &content)
{
    // Keyed by order sequence id; the answer is read as the refreshed order list.
    sendGet(OrderFlowListKind, QStringLiteral("submit_invoice"),
            checkoutIfSet(QStringLiteral("order_sequence_id"), orderId) + checkoutIfSet(QStringLiteral("invoice_title"), title) +
                checkoutIfSet(QStringLiteral("invoice_content"), content));
}

void PXCheckOutService::listShipDateType()
{
    // No parameters; the answer becomes a ShipDateType model.
    sendGet(ShipDateListKind, QStringLiteral("list_ship_date_type_new"), QString());
}

void PXCheckOutService::submitShipDateType(const QString &dateType, const QString &shopId)
{
    sendGet(ShipDateSubmitKind, QStringLiteral("submit_ship_date_type"),
            checkoutIfSet(QStringLiteral("ship_date_type"), dateType) + checkoutIfSet(QStringLiteral("shop_id"), shopId));
}

namespace {
QString checkoutShipDateParams(const QString &dateType, const QString &idKey, const QString &id, const QString &shipType,
                               const QString &townId, const QString &pickUpId)
{
    // town_id and pick_up_id go out together, and only when townId is non-null. Once they do, a
    // null pickUpId is written as "(null)"; an empty but non-null townId still sends both.
    QString params = checkoutIfSet(QStringLiteral("ship_date_type"), dateType) + checkoutIfSet(idKey, id) +
                     checkoutIfSet(QStringLiteral("ship_type"), shipType);
    if (!townId.isNull())
        params += checkoutAlways(QStringLiteral("town_id"), townId) + checkoutAlways(QStringLiteral("pick_up_id"), pickUpId);
    return params;
}
} // namespace

void PXCheckOutService::submitShipDateType(const QString &dateType, const QString &orderId, const QString &shipType,
                                           const QString &townId, const QString &pickUpId)
{
    // Keyed by order; the answer is read as an order list.
    sendGet(OrderFlowListKind, QStringLiteral("submit_ship_date_type"),
            checkoutShipDateParams(dateType, QStringLiteral("order_sequence_id"), orderId, shipType, townId, pickUpId));
}

void PXCheckOutService::submitShipDateType2(const QString &dateType, const QString &shopId, const QString &shipType,
                                            const QString &townId, const QString &pickUpId)
{
    // Same parameters as the order version but keyed by shop, with the answer read under
    // ShipDateSubmitKind.
    sendGet(ShipDateSubmitKind, QStringLiteral("submit_ship_date_type"),
            checkoutShipDateParams(dateType, QStringLiteral("shop_id"), shopId, shipType, townId, pickUpId));
}

void PXCheckOutService::submitOrderFlow(const QString &shopId, const QString &payWord)
{
    // The password is added only when it is non-empty; the answer is read as an order list.
    sendGet(OrderFlowListKind, QStringLiteral("submit_order_flow"),
            checkoutIfSet(QStringLiteral("shop_id"), shopId) +
                (payWord.isEmpty() ? QString() : param(QStringLiteral("payment_psd"), payWord)));
}

void PXCheckOutService::submitOrderFlow2(const QString &shopId, const QString &payWord)
{
    // Same request as submitOrderFlow, but OrderFlowSubmitKind makes the answer parse as a single
    // OrderFlow.
    sendGet(OrderFlowSubmitKind, QStringLiteral("submit_order_flow"),
            checkoutIfSet(QStringLiteral("shop_id"), shopId) +
                (payWord.isEmpty() ? QString() : param(QStringLiteral("payment_psd"), payWord)));
}

void PXCheckOutService::getpayTypeList(const QString &orderId)
{
    // The order id is always sent, as "(null)" when it is null; the getpayTypeList2 variant does
    // the same with the shop id.
    sendGet(PayTypeListKind, QStringLiteral("list_payment_type"), checkoutAlways(QStringLiteral("order_sequence_id"), orderId));
}

void PXCheckOutService::getpayTypeList2(const QString &shopId)
{
    sendGet(PayTypeListKind, QStringLiteral("list_payment_type"), checkoutAlways(QStringLiteral("shop_id"), shopId));
}

void PXCheckOutService::savePayment(const QString &payType, const QString &shopId)
{
    // Both values are always sent; the answer becomes a SavePayment model.
    sendGet(SavePaymentKind, QStringLiteral("save_payment"),
            checkoutAlways(QStringLiteral("pay_type"), payType) + checkoutAlways(QStringLiteral("shop_id"), shopId));
}

void PXCheckOutService::savePaymentType(const QString &payType, const QString &payId, const QString &orderId)
{
    // Adds pay_id and keys by order; the answer is read as an order list.
    sendGet(OrderFlowListKind, QStringLiteral("save_payment"),
            checkoutAlways(QStringLiteral("pay_type"), payType) + checkoutAlways(QStringLiteral("pay_id"), payId) +
                checkoutAlways(QStringLiteral("order_sequence_id"), orderId));
}

void PXCheckOutService::savePaymentType2(const QString &payType, const QString &payId, const QString &shopId)
{
    // Same fields keyed by shop, with the answer read as SavePayment.
    sendGet(SavePaymentKind, QStringLiteral("save_payment"),
            checkoutAlways(QStringLiteral("pay_type"), payType) + checkoutAlways(QStringLiteral("pay_id"), payId) +
                checkoutAlways(QStringLiteral("shop_id"), shopId));
}

void PXCheckOutService::getShipmentOptionsForShopID(const QString &orderId, const QString &shopId)
{
    // Both ids are optional; the answer is parsed by assembleShipmentOptions.
    sendGet(ShipmentOptionsKind, QStringLiteral("get_shipment_options"),
            checkoutIfSet(QStringLiteral("shop_id"), shopId) + checkoutIfSet(QStringLiteral("order_sequence_id"), orderId));
}

void PXCheckOutService::delInvoiceByID(const QString &invoiceId, const QString &orderId)
{
    // Both ids are always sent; the answer becomes a PXInvoiceDelResult model.
    sendGet(InvoiceDelKind, QStringLiteral("del_invoice"),
            checkoutAlways(QStringLiteral("invoice_id"), invoiceId) + checkoutAlways(QStringLiteral("order_sequence_id"), orderId));
}

void PXCheckOutService::leaveMessage2(const QString &message, const QString &shopId)
{
    setType(ShopMessageKind);
    // isEmpty is also true for a null message, so a missing message goes out as an empty ship_msg
    // rather than "(null)". The shop id gets no such treatment.
    const QString body = checkoutField(QStringLiteral("ship_msg"), message.isEmpty() ? QStringLiteral("") : message) +
                         QLatin1Char('&') + checkoutField(QStringLiteral("shop_id"), shopId);
    asynPost(assembledUrl(QStringLiteral("submit_ship_msg"), QString()), body.toUtf8());
}

void PXCheckOutService::leaveMessage(const QString &message, const QString &orderId)
{
    // Same body keyed by order sequence id; the answer is read as an order list.
    setType(OrderFlowListKind);
    const QString body = checkoutField(QStringLiteral("ship_msg"), message.isEmpty() ? QStringLiteral("") : message) +
                         QLatin1Char('&') + checkoutField(QStringLiteral("order_sequence_id"), orderId);
    asynPost(assembledUrl(QStringLiteral("submit_ship_msg"), QString()), body.toUtf8());
}

void PXCheckOutService::submit_package_type(const QString &orderId, const QString &shipType, const QString &packageType)
{
    // Every field is optional; PackageKind shares the order-list parser.
    sendGet(PackageKind, QStringLiteral("submit_package_type"),
            checkoutIfSet(QStringLiteral("order_sequence_id"), orderId) + checkoutIfSet(QStringLiteral("ship_type"), shipType) +
                checkoutIfSet(QStringLiteral("package_type"), packageType));
}

void PXCheckOutService::verifyAlixpayResult(const QString &signData, const QString &orderParams)
{
    // A null signData sends nothing and leaves the current kind untouched.
    if (signData.isNull())
        return;
    setType(AlixPayVerifyKind);
    // orderParams is appended as given, without percent-encoding, so it is posted exactly as the
    // caller built it.
    QString body = QStringLiteral("op=verify&type=sdk&pay_id=79&") + checkoutField(QStringLiteral("sign_data"), signData);
    if (!orderParams.isNull())
        body += QLatin1Char('&') + orderParams;
    // The pay-centre URL gets kCheckOutPayPage in place of "index.php", and rewritePort then moves
    // it to port 8282.
    QString url = assembledUrl(kPayCenterAction, QString());
    url.replace(QStringLiteral("index.php"), kCheckOutPayPage);
    asynPost(rewritePort(url, QStringLiteral("8282")), body.toUtf8());
}

// ---- parsers ----

std::shared_ptr<ShopFare> PXCheckOutService::assembleShopFare(const PXJson &dic)
{
    // Only an array under word_arr is read. String and number elements go through stringValue, any
    // other element becomes a null text so positions stay aligned, and with no array word_arr
    // keeps its default.
    auto fare = std::make_shared<ShopFare>();
    const PXJson lines = dic["word_arr"];
    if (lines.isArray()) {
        QStringList words;
        for (const PXJson &line : lines.elements())
            words.append(line.isString() || line.isNumber() ? line.stringValue() : QString());
        fare->word_arr = words;
    }
    return fare;
}

std::shared_ptr<OrderFlow> PXCheckOutService::assembleOrderFlow(const PXJson &dic)
{
    // The nested detail is built only when order_flow is an object. The scalar fields are each
    // read through Utilities::checkString under their own key.
    auto flow = std::make_shared<OrderFlow>();
    flow->ship_types = pxFilledList<ShipType>(dic, "ship_types");
    if (dic["order_flow"].isObject())
        flow->orderFlow = checkoutOrderFlowDetail(dic["order_flow"]);
    flow->setSend_time(Utilities::checkString(dic, "send_time"));
    flow->setTotal(Utilities::checkString(dic, "total"));
    flow->setOrder_id(Utilities::checkString(dic, "order_id"));
    flow->setPayable(Utilities::checkString(dic, "payable"));
    flow->setPayment_id(Utilities::checkString(dic, "payment_id"));
    flow->setPayment_server_address(Utilities::checkString(dic, "payment_server_address"));
    flow->setControl_pxmoney(Utilities::checkString(dic, "control_pxmoney"));
    flow->setControl_coupon(Utilities::checkString(dic, "control_coupon"));
    flow->part_order_items = checkoutPartOrderItems(dic, "part_order_items");
    return flow;
}

std::shared_ptr<OrderFlowN> PXCheckOutService::assembleOrderFlowN(const PXJson &dic)
{
    // Unlike the single detail, pxmoney here is the description of the whole pxmoney value, not of
    // its payable field.
    auto flow = pxFilledModel<OrderFlowN>(dic);
    flow->order_list = pxModelListOf<OrderFlowDetailN>(dic, "order_list", checkoutOrderFlowDetailN);
    const PXJson money = dic["coupon_money"];
    if (money.isObject()) {
        flow->setPxmoney(money["pxmoney"].description());
        flow->coupons = pxArrayAsItComes(money, "coupons");
    }
    return flow;
}

std::shared_ptr<ShipmentOptions> PXCheckOutService::assembleShipmentOptions(const PXJson &dic)
{
    // Anything but an array under ship_types gives an empty options model. Each option collects
    // its ship dates in order, and pick_up is kept as raw JSON only when it is an array.
    auto options = std::make_shared<ShipmentOptions>();
    const PXJson types = dic["ship_types"];
    if (!types.isArray())
        return options;
    for (const PXJson &element : types.elements()) {
        auto option = pxFilledModel<PXShipOption>(element);
        const PXJson dates = element["ship_date"];
        if (dates.isArray()) {
            for (const PXJson &date : dates.elements())
                option->ship_date.append(pxFilledModel<PXShip_Date>(date));
        }
        if (element["pick_up"].isArray())
            option->pick_up = element["pick_up"];
        options->ship_types.append(option);
    }
    return options;
}

std::shared_ptr<PayTypeList> PXCheckOutService::assemblePayTypeList(const PXJson &dic)
{
    // The result array is kept as raw JSON; anything else leaves payTypeList at its default.
    auto list = std::make_shared<PayTypeList>();
    if (dic["result"].isArray())
        list->payTypeList = dic["result"];
    return list;
}

std::shared_ptr<InvoiceType> PXCheckOutService::assembleInvoiceType(const PXJson &array)
{
    // A missing, non-array or empty list leaves typeArray at its default; otherwise each element's
    // stringValue is kept in order.
    auto types = std::make_shared<InvoiceType>();
    if (!array.isArray() || array.count() == 0)
        return types;
    QStringList texts;
    for (const PXJson &item : array.elements())
        texts.append(item.stringValue());
    types->typeArray = texts;
    return types;
}

std::shared_ptr<PXInvoiceList> PXCheckOutService::assembleInvoiceList(const PXJson &dic)
{
    // Invoices whose title equals kCheckOutPersonalTitle are dropped and the rest keep their
    // order; an empty or missing list leaves invoiceList at its default.
    auto list = std::make_shared<PXInvoiceList>();
    const PXJson invoices = dic["invoice"];
    if (!invoices.isArray() || invoices.count() == 0)
        return list;
    QList<std::shared_ptr<PXInvoice>> kept;
    for (const PXJson &element : invoices.elements()) {
        auto invoice = pxFilledModel<PXInvoice>(element);
        if (invoice->invoice_title() != kCheckOutPersonalTitle)
            kept.append(invoice);
    }
    list->invoiceList = kept;
    return list;
}

std::shared_ptr<GetPayResult> PXCheckOutService::assembleGetPayResult(const PXJson &dic)
{
    // Both values are taken as they come, pay_url from "pay_url" and the result from "data".
    auto result = std::make_shared<GetPayResult>();
    result->setPay_url(pxScalarAsItComes(dic, "pay_url"));
    result->setPay_result(pxScalarAsItComes(dic, "data"));
    return result;
}

PXModelPtr PXCheckOutService::assembledModel(const PXJson &dic, int type)
{
    // The kinds listed here have dedicated parsers. For any other kind, the default builds an
    // empty model of the class getModelTypeForKind names, or a plain PXModel when it names none.
    // Invoice types in an object answer are read from its "invoices" array.
    switch (type) {
    case OrderFlowOldKind:
    case OrderFlowSubmitKind:
    case OrderFlowNewKind:
        return assembleOrderFlow(dic);
    case InvoiceTypeKind:
        return assembleInvoiceType(dic["invoices"]);
    case ShopFareKind:
        return assembleShopFare(dic);
    case PayTypeListKind:
        return assemblePayTypeList(dic);
    case ShipmentOptionsKind:
        return assembleShipmentOptions(dic);
    case OrderFlowListKind:
    case PackageKind:
        return assembleOrderFlowN(dic);
    case InvoiceListKind:
        return assembleInvoiceList(dic);
    case PayPageKind:
        return assembleGetPayResult(dic);
    default:
        return getModelTypeForKind(type) ? getModelTypeForKind(type)() : std::make_shared<PXModel>();
    }
}

PXModelPtr PXCheckOutService::assembledArrayModel(const PXJson &array, int type)
{
    // Only invoice-type answers may come as a top-level array; every other kind gives nullptr
    // here.
    return type == InvoiceTypeKind ? assembleInvoiceType(array) : nullptr;
}

PXModelClass PXCheckOutService::getModelTypeForKind(int type) const
{
    // Kinds that share a parser map to the same class, for instance the three OrderFlow kinds or
    // OrderFlowListKind and PackageKind. An unknown kind gives nullptr, which assembledModel turns
    // into a plain PXModel.
    switch (type) {
    case OrderFlowOldKind:
    case OrderFlowSubmitKind:
    case OrderFlowNewKind:
        return pxModelClass<OrderFlow>;
    case InvoiceTypeKind:
        return pxModelClass<InvoiceType>;
    case SubmitInvoiceKind:
        return pxModelClass<SubmitInvoiceResult>;
    case CancelInvoiceKind:
        return pxModelClass<CancelInvoiceResult>;
    case ShipDateListKind:
    case ShipDateSubmitKind:
        return pxModelClass<ShipDateType>;
    case ShopFareKind:
        return pxModelClass<ShopFare>;
    case PayTypeListKind:
        return pxModelClass<PayTypeList>;
    case SavePaymentKind:
        return pxModelClass<SavePayment>;
    case ShipmentOptionsKind:
        return pxModelClass<ShipmentOptions>;
    case OrderFlowListKind:
    case PackageKind:
        return pxModelClass<OrderFlowN>;
    case InvoiceListKind:
        return pxModelClass<PXInvoiceList>;
    case InvoiceDelKind:
        return pxModelClass<PXInvoiceDelResult>;
    case InvoiceAddKind:
        return pxModelClass<PXInvoiceAddResult>;
    case ShopMessageKind:
        return pxModelClass<ShopMessageResult>;
    case PayPageKind:
        return pxModelClass<GetPayResult>;
    case AlixPayVerifyKind:
        return pxModelClass<AlixPayVerifyResult>;
    default:
        return nullptr;
    }
}
