/*
 * Sends the order requests of PXOrderService and turns their JSON answers into records. Each
 * request method records a parse kind with setType, then sends a GET, or for the cancel reason a
 * POST, to a URL from assembledUrl with values joined by param; the tablet forms also append an
 * image-size query. When the answer arrives, assembledModel switches on the recorded kind to pick
 * a parse routine, and getModelTypeForKind names the record class for the same kind. The four
 * parent-and-package lists share orderNormalList and differ only in the OrderNormalListForm each
 * one passes.
 */
#include "PXEngine/OldService/PXOrderService/PXOrderService.h"

#include "PXEngine/Common/PXMoney.h"
#include "PXEngine/Model/PXModelList.h"
#include "PXEngine/OldService/PXOrderService/CancelOrderResult.h"
#include "PXEngine/OldService/PXOrderService/CancelReasonResult.h"
#include "PXEngine/OldService/PXOrderService/OrderCancelReason.h"
#include "PXEngine/OldService/PXOrderService/OrderDetailInfo.h"
#include "PXEngine/OldService/PXOrderService/PaymentOrderResult.h"
#include "PXEngine/OldService/PXOrderService/ReceivedResult.h"
#include "PXEngine/OldService/PXOrderService/ReceiverOrder.h"
#include "PXEngine/OldService/PXOrderService/TypeOrder.h"
#include "PXEngine/Utilities/Utilities.h"

namespace {

// The status wording of an order awaiting payment; a parent takes it from any package.
const QString kOrderAwaitingPaymentStatus = QStringLiteral("等待到款");
// The marker of a trade-up item's name; names without it get the prefix.
const QString kOrderTradeUpMarker = QStringLiteral("换购");
const QString kOrderTradeUpPrefix = QStringLiteral("【换购】");
// A trade-up id shorter than this is no trade-up.
constexpr qsizetype kOrderTradeUpIdMinLength = 2;
// Appended raw after assembledUrl's result when checkIsIPad is true; it carries its own leading
// "&".
const QString kOrderTabletImageSize = QStringLiteral("&img_size=l");

// Which part of the normal-order answers a routine reads and what it adds.
struct OrderNormalListForm {
    // The answer key holding the array of parent orders: "order_list", "payment_orders" or
    // "confirm_orders".
    std::string_view sourceKey;
    bool fillRecord;       // the record itself is filled from the whole answer
    bool sumParentPrice;   // the parent's price is the sum of its packages'
    // Empty leaves an empty payableDict, Filled also maps each parent awaiting payment to its
    // total_payable, and Absent leaves payableDict unset.
    enum class Payable { Empty, Filled, Absent } payable;
};

// Reads dic[key] as text through Utilities::stringFromJsonValue, for the fields set by hand rather
// than by model filling.
QString orderText(const PXJson &dic, std::string_view key)
{
    return Utilities::stringFromJsonValue(dic[key]);
}

// Each element of dic[sourceKey] with a non-empty order_info array becomes one group in orderList:
// a parent item, then one child per package. For example, an element with two packages gives a
// group of three items, the children numbered 1 and 2 by index while the parent keeps 0.
std::shared_ptr<PXNormalOrderInfos> orderNormalList(const PXJson &dic, const OrderNormalListForm &form)
{
    auto infos = std::make_shared<PXNormalOrderInfos>();
    if (form.fillRecord)
        Utilities::setValueForModel(infos.get(), dic);
    // The map is made before the loop so the Filled form's insert below always has one; the Empty
    // form never inserts, so its map stays empty.
    if (form.payable != OrderNormalListForm::Payable::Absent)
        infos->payableDict = QMap<QString, QString>();
    const PXJson list = dic[form.sourceKey];
    // A missing or non-array source gives a record with no groups, still holding any fields that
    // fillRecord copied.
    if (!list.isArray())
        return infos;
    for (const PXJson &element : list.elements()) {
        const PXJson packages = element["order_info"];
        // An element without packages makes no group: its parent would have no date and no sum.
        if (!packages.isArray() || packages.isEmpty())
            continue;
        QList<std::shared_ptr<PXNormalOrderItem>> group;
        // The parent is filled from the whole element, so its total_payable and its other fields
        // come from the element's keys.
        auto parent = pxFilledModel<PXNormalOrderItem>(element);
        // Its order_id is replaced by parent_id, which is also the payableDict key below.
        parent->setOrder_id(orderText(element, "parent_id"));
        // packages is known to be non-empty here, so element 0 is a real package; the first
        // package's date stands for the parent.
        parent->setOrderdate(orderText(packages.at(0), "orderdate"));
        group.append(parent);
        // Exact below a cent until the sum is printed: "20.509" + "10.00" is 30.51.
        PXMoneySum sum;
        qint64 k = 0;
        for (const PXJson &package : packages.elements()) {
            // Every package's price goes into the sum; only sumParentPrice decides whether the
            // total is used.
            sum.addPrice(orderText(package, "price"));
            // Each child is filled from the element first, like the parent, and then the package's
            // own keys are applied on top.
            auto child = pxFilledModel<PXNormalOrderItem>(element);
            Utilities::setValueForModel(child.get(), package);
            const PXJson items = package["order_items"];
            // Three products give 3; a missing or non-array order_items gives 0.
            child->setProductCount(items.isArray() ? items.count() : 0);
            child->setProduct_img(orderText(items.at(0), "product_img"));
            // Pre-increment numbers the children from 1, leaving 0 to the parent.
            child->setIndex(++k);
            // order_items stays unset without an array; an empty array gives an empty list, not an
            // unset one.
            if (items.isArray()) {
                QList<std::shared_ptr<PXOrderProductItem>> products;
                for (const PXJson &item : items.elements())
                    products.append(pxFilledModel<PXOrderProductItem>(item));
                child->order_items = products;
            }
            // Any one package awaiting payment marks its whole parent so; with two such packages
            // the same key and value are inserted twice, which still leaves one entry.
            if (child->status() == kOrderAwaitingPaymentStatus) {
                parent->setStatus(kOrderAwaitingPaymentStatus);
                // Only the Filled form records amounts, and a parent with a null order_id or
                // total_payable is skipped.
                if (form.payable == OrderNormalListForm::Payable::Filled && !parent->order_id().isNull()
                    && !parent->total_payable().isNull())
                    infos->payableDict->insert(parent->order_id(), parent->total_payable());
            }
            group.append(child);
        }
        if (form.sumParentPrice) {
            // A sum over a package price that is no price is no amount either: the rows say so.
            const std::optional<qint64> cents = sum.cents();
            // With sumParentPrice off, as on the phone list, the parent keeps the price its
            // element gave it.
            parent->setPrice(cents ? PXOrderService::priceTextOfCents(*cents) : pxPriceUnavailableText());
        }
        // orderList holds whole groups, so a parent and its packages stay together as one entry.
        infos->orderList.append(group);
    }
    return infos;
}

} // namespace

// ---- requests -----------------------------------------------------------------------------------

void PXOrderService::getAction(Kind kind, const QString &action, const QString &params)
{
    // The kind is recorded before the request goes out, so the answer is parsed by the kind this
    // call chose.
    setType(kind);
    asynGet(assembledUrl(action, params));
}

// Example: an empty keyword, time 0, status 1 and page 2 give condition_status 1, page_size 999
// and page 2, in that order; keyword and condition_time are left out.
void PXOrderService::getOrderListByKeyword(const QString &keyword, unsigned time, unsigned status, unsigned page)
{
    QString params;
    if (!keyword.isEmpty())
        params += param(QStringLiteral("keyword"), keyword);
    if (time != 0)
        params += param(QStringLiteral("condition_time"), QString::number(time));
    // condition_status is always sent, kStatusAll's 0 included, while time and page are dropped
    // when they are 0.
    params += param(QStringLiteral("condition_status"), QString::number(status));
    if (status == kStatusToPay)
        params += param(QStringLiteral("page_size"), QString::number(kAllToPayPageSize));
    if (page != 0)
        params += param(QStringLiteral("page"), QString::number(page));
    getAction(OrderListKind, QStringLiteral("order_list"), params);
}

// Only expand "1" and "2" set a kind; any other value leaves the kind of the previous request in
// place, and a null expand sends no expand parameter.
void PXOrderService::listTypeOrder(const QString &expand)
{
    if (expand == QLatin1String("1"))
        setType(PaymentOrdersKind);
    else if (expand == QLatin1String("2"))
        setType(ConfirmOrdersKind);
    // isNull, not isEmpty, is tested, so an empty but non-null string still sends an empty expand
    // parameter; most order-id requests below test their id the same way.
    QString url = assembledUrl(QStringLiteral("get_type_orders"),
                               expand.isNull() ? QString() : param(QStringLiteral("expand"), expand));
    if (Utilities::checkIsIPad())
        url += kOrderTabletImageSize;
    asynGet(url);
}

void PXOrderService::getTypeOrder(const QString &orderId)
{
    setType(OrderDetailKind);
    QString url = assembledUrl(QStringLiteral("get_order"),
                               orderId.isNull() ? QString() : param(QStringLiteral("order_id"), orderId));
    if (Utilities::checkIsIPad())
        url += kOrderTabletImageSize;
    asynGet(url);
}

void PXOrderService::isSupportCashOnDelivery(const QString &orderId)
{
    getAction(PaywayKind, QStringLiteral("get_order_payway"),
              orderId.isNull() ? QString() : param(QStringLiteral("order_id"), orderId));
}

void PXOrderService::cancelOrder(const QString &orderId)
{
    getAction(CancelKind, QStringLiteral("cancel_order"),
              orderId.isNull() ? QString() : param(QStringLiteral("order_id"), orderId));
}

void PXOrderService::deleteOrder(const QString &orderId)
{
    // A null id sends no parameters at all, deleteStatus=1 included.
    getAction(DeleteKind, QStringLiteral("delete_order"),
              orderId.isNull() ? QString()
                               : param(QStringLiteral("order_id"), orderId) + QStringLiteral("&deleteStatus=1"));
}

void PXOrderService::commitReceived(const QString &orderId)
{
    getAction(ReceivedKind, QStringLiteral("express_submit"),
              orderId.isNull() ? QString() : param(QStringLiteral("order_id"), orderId));
}

void PXOrderService::checkOrderTask(const QString &orderId)
{
    // Unlike the requests above, order_id is sent even when orderId is null.
    getAction(OrderTaskKind, QStringLiteral("order_task"), param(QStringLiteral("order_id"), orderId));
}

void PXOrderService::getCancelOrderReasons()
{
    getAction(CancelReasonsKind, QStringLiteral("get_order_cancel_reason"), QString());
}

// For orderId "12" and content "a&b" the body is "order_id=12&content=a%26b", so the "&" stays
// inside the reason.
QByteArray PXOrderService::cancelReasonBody(const QString &orderId, const QString &content)
{
    return (QStringLiteral("order_id=") + percentEncoded(orderId) + QStringLiteral("&content=")
            + percentEncoded(content))
        .toUtf8();
}

void PXOrderService::submitOrderCancelReasonForID(const QString &orderId, const QString &content)
{
    setType(SubmitReasonKind);
    // The URL carries no parameters of its own; both values travel in the body.
    asynPost(assembledUrl(QStringLiteral("submit_order_cancel_reason"), QString()), cancelReasonBody(orderId, content));
}

void PXOrderService::listOrderForIPhonePage(const QString &page, const QString &pagesize)
{
    QString params;
    if (!page.isNull())
        params += param(QStringLiteral("page"), page);
    if (!pagesize.isNull())
        params += param(QStringLiteral("pagesize"), pagesize);
    getAction(PhoneListKind, QStringLiteral("list_order"), params);
}

void PXOrderService::listOrderForIPadPage(const QString &page, const QString &pagesize)
{
    // Sets the kind itself rather than through getAction, because the image-size suffix has to be
    // appended before the GET is sent.
    setType(TabletListKind);
    QString params;
    if (!page.isNull())
        params += param(QStringLiteral("page"), page);
    if (!pagesize.isNull())
        params += param(QStringLiteral("pagesize"), pagesize);
    QString url = assembledUrl(QStringLiteral("list_order"), params);
    if (Utilities::checkIsIPad())
        url += kOrderTabletImageSize;
    asynGet(url);
}

void PXOrderService::Getorderstypecount()
{
    getAction(TypeCountKind, QStringLiteral("get_orders_type_count"), QString());
}

void PXOrderService::receiverupdateOrder(const ReceiverOrder &order, bool needChangePaymentType, bool needInvoice)
{
    // Pointers into order, read in the loop below while order is still in scope; a null field is
    // skipped, but an empty one is sent.
    const QList<QPair<QString, const QString *>> fields = {
        {QStringLiteral("order_id"), &order.order_id},
        {QStringLiteral("receiver_name"), &order.receiver_name},
        {QStringLiteral("old_receiver_name"), &order.old_receiver_name},
        {QStringLiteral("receiver_address"), &order.receiver_address},
        {QStringLiteral("old_receiver_address"), &order.old_receiver_address},
        {QStringLiteral("receiver_tel"), &order.receiver_tel},
        {QStringLiteral("old_receiver_tel"), &order.old_receiver_tel},
        {QStringLiteral("receiver_mobile_tel"), &order.receiver_mobile_tel},
        {QStringLiteral("old_receiver_mobile_tel"), &order.old_receiver_mobile_tel},
        {QStringLiteral("invoice_title"), &order.invoice_title},
        {QStringLiteral("old_invoice_title"), &order.old_invoice_title},
        {QStringLiteral("invoice_content"), &order.invoice_content},
        {QStringLiteral("old_invoice_content"), &order.old_invoice_content},
    };
    QString params;
    for (const auto &[key, value] : fields) {
        if (!value->isNull())
            params += param(key, *value);
    }
    // The flags follow the fields in a fixed order: invoice, then payment type, then
    // select=newexcute, always last.
    if (needInvoice)
        params += QStringLiteral("&is_invoice_need=1");
    if (needChangePaymentType)
        params += QStringLiteral("&payment_type=1");
    params += QStringLiteral("&select=newexcute");
    getAction(ReceiverUpdateKind, QStringLiteral("update_invoice_receiver"), params);
}

// ---- parsing --------------------------------------------------------------------------------------

PXModelPtr PXOrderService::assembledModel(const PXJson &dic, int type)
{
    switch (type) {
    case PaymentOrdersKind:
        return assembledListTypePaymentModel(dic);
    case ConfirmOrdersKind:
        return assembledListTypeConfirmModel(dic);
    // Each optional part is assigned only when its key holds an array; otherwise the record keeps
    // its default.
    case OrderDetailKind: {
        auto detail = pxFilledModel<OrderDetailInfo>(dic);
        // assembleProducts may add a trade-up row after a product, so products can outnumber the
        // answer's elements.
        if (dic["products"].isArray())
            detail->products = assembleProducts(dic, "products");
        if (dic["collect_promotion_type"].isArray())
            detail->collect_promotion_type = assemblePromoInfo(dic, "collect_promotion_type");
        if (const PXJson promo = dic["promo_model"]; promo.isArray())
            detail->promo_model = assemblePromoModelV2(promo);
        if (const PXJson route = dic["route_info"]; route.isArray())
            detail->route_info = route.elements();
        return detail;
    }
    // The result kinds give a fresh record and read nothing from the answer.
    case CancelKind:
        return std::make_shared<CancelOrderResult>();
    case ReceivedKind:
        return std::make_shared<ReceivedResult>();
    case OrderTaskKind:
        return std::make_shared<PaymentOrderResult>();
    case CancelReasonsKind: {
        auto reasons = std::make_shared<OrderCancelReason>();
        const PXJson list = dic["order_cancel_reason"];
        // An empty or missing reason array leaves reasons at its default.
        if (list.isArray() && !list.isEmpty()) {
            QStringList texts;
            for (const PXJson &reason : list.elements())
                texts.append(reason.stringValue());
            reasons->reasons = texts;
        }
        return reasons;
    }
    case SubmitReasonKind:
        return std::make_shared<CancelReasonResult>();
    case PhoneListKind:
        return assembledPXNormalOrderInfosForIPhone(dic);
    case TabletListKind:
        return assembledPXNormalOrderInfosForIPad(dic);
    case OrderListKind:
        return assembleOrderList(dic);
    default:
        // Kinds 4, 6, 13 and 14 have no record: callers read the raw answer.
        return PXOldService::assembledModel(dic, type);
    }
}

PXModelClass PXOrderService::getModelType() const
{
    return getModelTypeForKind(type());
}

PXModelClass PXOrderService::getModelTypeForKind(int type) const
{
    // Unlisted kinds, and any number outside the enum, give nullptr.
    switch (type) {
    case NoKind:
        return &pxModelClass<TypeOrder>;
    case PaymentOrdersKind:
    case ConfirmOrdersKind:
    case PhoneListKind:
    case TabletListKind:
        return &pxModelClass<PXNormalOrderInfos>;
    case OrderDetailKind:
        return &pxModelClass<OrderDetailInfo>;
    case CancelKind:
        return &pxModelClass<CancelOrderResult>;
    case ReceivedKind:
        return &pxModelClass<ReceivedResult>;
    case OrderTaskKind:
        return &pxModelClass<PaymentOrderResult>;
    case CancelReasonsKind:
        return &pxModelClass<OrderCancelReason>;
    case SubmitReasonKind:
        return &pxModelClass<CancelReasonResult>;
    case TypeCountKind:
    case ReceiverUpdateKind:
        // These two get a plain PXModel, while assembledModel leaves their parsing to the base
        // service.
        return &pxModelClass<PXModel>;
    case OrderListKind:
        return &pxModelClass<OrderList>;
    default:
        return nullptr;
    }
}

std::shared_ptr<OrderList> PXOrderService::assembleOrderList(const PXJson &dic)
{
    // Three levels: big orders hold small orders, which hold products; a non-object element at any
    // level is skipped and the loop goes on.
    auto list = pxFilledModel<OrderList>(dic);
    for (const PXJson &bigElement : dic["big_order_list"].elements()) {
        if (!bigElement.isObject())
            continue;
        auto big = pxFilledModel<BigOrder>(bigElement);
        for (const PXJson &smallElement : bigElement["small_order_list"].elements()) {
            if (!smallElement.isObject())
                continue;
            auto small = pxFilledModel<SmallOrder>(smallElement);
            for (const PXJson &productElement : smallElement["product_list"].elements()) {
                if (productElement.isObject())
                    small->product_list.append(pxFilledModel<OrderProduct>(productElement));
            }
            big->small_order_list.append(small);
        }
        list->big_order_list.append(big);
    }
    list->pageinfo = pxFilledModel<CommonPageInfo>(dic["pageinfo"]);
    return list;
}

std::shared_ptr<PXNormalOrderInfos> PXOrderService::assembledPXNormalOrderInfosForIPhone(const PXJson &dic)
{
    // Phone form: the record's own fields are filled and parent prices are not summed.
    return orderNormalList(dic, {"order_list", true, false, OrderNormalListForm::Payable::Empty});
}

std::shared_ptr<PXNormalOrderInfos> PXOrderService::assembledPXNormalOrderInfosForIPad(const PXJson &dic)
{
    // Tablet form: like the phone one, but each parent's price becomes the sum of its packages'
    // prices.
    return orderNormalList(dic, {"order_list", true, true, OrderNormalListForm::Payable::Empty});
}

std::shared_ptr<PXNormalOrderInfos> PXOrderService::assembledListTypePaymentModel(const PXJson &dic)
{
    // Only parents awaiting payment get payableDict entries; the record's own fields are not
    // filled.
    return orderNormalList(dic, {"payment_orders", false, true, OrderNormalListForm::Payable::Filled});
}

std::shared_ptr<PXNormalOrderInfos> PXOrderService::assembledListTypeConfirmModel(const PXJson &dic)
{
    // No record fields and no payableDict; parent prices are summed.
    return orderNormalList(dic, {"confirm_orders", false, true, OrderNormalListForm::Payable::Absent});
}

QList<std::shared_ptr<CommonProduct>> PXOrderService::assembleProducts(const PXJson &dic, std::string_view key)
{
    QList<std::shared_ptr<CommonProduct>> products;
    // Each element gives its product and then, when exchange_product_id has at least
    // kOrderTradeUpIdMinLength characters, a trade-up row right after it; an id of one character
    // gives none.
    for (const PXJson &element : dic[key].elements()) {
        products.append(assembledCommonProduct(element));
        const QString tradeUpId = orderText(element, "exchange_product_id");
        if (tradeUpId.size() < kOrderTradeUpIdMinLength)
            continue;
        auto tradeUp = std::make_shared<CommonProduct>();
        tradeUp->setProduct_id(tradeUpId);
        QString name = orderText(element, "exchange_product_name");
        // The prefix is added only when the name lacks the marker, so it is never doubled.
        if (!name.contains(kOrderTradeUpMarker))
            name = kOrderTradeUpPrefix + name;
        tradeUp->setName(name);
        // Trade-up rows are marked not buyable, against "1" for regular products in
        // assembledCommonProduct.
        tradeUp->setIs_buyable(QStringLiteral("0"));
        tradeUp->setBargin_price(orderText(element, "exchange_product_sale_price"));
        tradeUp->setQuantity(orderText(element, "exchange_product_quantity"));
        tradeUp->setProduct_points(QStringLiteral(""));
        QString image = orderText(element, "exchange_img_path");
        // exchange_img_path is used first; exchange_product_img is read only when it is empty.
        if (image.isEmpty())
            image = orderText(element, "exchange_product_img");
        tradeUp->setImage_url(image);
        products.append(tradeUp);
    }
    return products;
}

std::shared_ptr<CommonProduct> PXOrderService::assembledCommonProduct(const PXJson &dic)
{
    auto product = std::make_shared<CommonProduct>();
    // Both defaults are set before the answer's keys are applied to the product.
    product->setIs_buyable(QStringLiteral("1"));
    if (const PXJson gifts = dic["gift_list"]; gifts.isArray())
        product->setGift_list(gifts);
    Utilities::setValueForModel(product.get(), dic);
    return product;
}

QStringList PXOrderService::assemblePromoInfo(const PXJson &dic, std::string_view key)
{
    QStringList texts;
    for (const PXJson &element : dic[key].elements()) {
        // Non-string elements are skipped, so the list can be shorter than the array.
        if (element.isString())
            texts.append(element.toString());
    }
    return texts;
}

PXJson PXOrderService::assemblePromoModelV2(const PXJson &array)
{
    // A non-array input gives an empty array, so the caller always gets an array.
    return array.isArray() ? array : PXJson::fromValue(boost::json::array());
}

std::shared_ptr<CommonPageInfo> PXOrderService::assemblePageInfo(const PXJson &dic)
{
    auto info = std::make_shared<CommonPageInfo>();
    // page_count and page are copied first; setValueForModel then applies the rest of the answer
    // over them.
    info->setPage_total(orderText(dic, "page_count"));
    info->setCurrent_page(orderText(dic, "page"));
    Utilities::setValueForModel(info.get(), dic);
    return info;
}

QList<std::shared_ptr<ListRow>> PXOrderService::assembleList(const PXJson &dic, std::string_view key)
{
    QList<std::shared_ptr<ListRow>> rows;
    for (const PXJson &element : dic[key].elements())
        rows.append(assembleListRow(element));
    return rows;
}

std::shared_ptr<ListRow> PXOrderService::assembleListRow(const PXJson &dic)
{
    return pxFilledModel<ListRow>(dic);
}

// ---- money ----------------------------------------------------------------------------------------

QString PXOrderService::priceTextOfCents(qint64 cents)
{
    return pxMoneyText(cents);
}
