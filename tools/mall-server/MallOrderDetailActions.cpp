/*
 * Builds the detail and carrier-tracking answers for one order and records a shopper's receiver
 * and invoice edits. Each action finds the order through MallOrderListStore::bigOrders, so it sees
 * the same merged samples and checkout orders as the list. orderDetailAnswer layers fixed
 * defaults, the sample file's product extras, a checkout order's chosen receiver, the sample's
 * other keys and finally the stored edits, each later layer overriding the ones before. Dates are
 * derived from the big order's createdAt at fixed offsets. registerOrderDetailActions creates
 * MallOrderDetailStore as a named child of the server, and its update handler writes the store's
 * maps directly under the store's mutex.
 */
#include "MallOrderDetailActions.h"

#include "MallAccountActions.h"
#include "MallCartActions.h"
#include "MallCheckoutActions.h"
#include "MallJsonText.h"
#include "MallOrderActions.h"
#include "MallServer.h"

#include <QDateTime>
#include <QMutexLocker>

#include <optional>
#include <variant>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// The object name `of` searches for among the server's direct children; registerOrderDetailActions
// sets it.
const char *const kMallOrderDetailStoreName = "mallOrderDetailStore";
const QString kOrderDetailSamplesFile = QStringLiteral("orders/sample_orders.json");
constexpr qint64 kOrderDetailHourSeconds = 3600;
// Payment of an order without a recorded one is shown this many minutes after it was placed.
constexpr qint64 kOrderDetailPayMinutes = 10;

// The delivery route: the steps every order goes through, and how many of them each status has
// reached (a cancelled or failed order has no route).
const QStringList kOrderDetailRouteSteps = {QStringLiteral("提交订单"), QStringLiteral("付款成功"),
                                            QStringLiteral("商品出库"), QStringLiteral("等待收货"),
                                            QStringLiteral("完成")};

// Route steps reached per status: 300, 400 and 500 reach four, 1000 all five; -100 or any unlisted
// code gives 0 and so no route.
int orderDetailReachedSteps(int code)
{
    switch (code) {
    case 0:
        return 1;
    case 100:
        return 2;
    case 200:
        return 3;
    case 300:
    case 400:
    case 500:
        return 4;
    case 1000:
        return 5;
    default:
        return 0;
    }
}

// The same refusal shape as the order list actions.
json::object orderDetailError(int code, const QString &message)
{
    return json::object{{"errorCode", code}, {"errorMsg", jstr(message)}};
}

// Local time of the server.
QString orderDetailTime(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Copies of the shopper, the big order (for shop and date) and the small order.
struct OrderDetailFound {
    QString custid;
    MallBigOrder big;
    MallSmallOrder order;
};

// The order a request names with its big order, or the refusal to send.
std::variant<json::object, OrderDetailFound> orderDetailOfRequest(const MallServer &server, const MallRequest &r)
{
    // The same refusals as the list actions: 96 without sign-in, 1002 without order_id, 2 when the
    // id is not among this shopper's orders.
    OrderDetailFound found;
    if (auto refused = mallRequireSignIn(server, r, &found.custid))
        return orderDetailError(kMallOrderSignInCode, QStringLiteral("请先登录"));
    const QString orderId = r.param(QStringLiteral("order_id"));
    if (orderId.isEmpty())
        return orderDetailError(1002, QStringLiteral("缺少参数: order_id"));
    MallOrderListStore *list = MallOrderListStore::of(&server);
    // Without a list store the loop sees an empty list, so the answer is error 2.
    for (const MallBigOrder &big : list ? list->bigOrders(found.custid) : QList<MallBigOrder>()) {
        for (const MallSmallOrder &o : big.orders) {
            if (o.orderId == orderId) {
                found.big = big;
                found.order = o;
                return found;
            }
        }
    }
    return orderDetailError(2, QStringLiteral("订单不存在"));
}

// The sample file's own detail keys of an order ("order_details"), or an empty object.
json::object orderDetailSample(const MallServer &server, const QString &orderId)
{
    // The entry keyed by order id under order_details; a missing file or key, or an entry that is
    // not an object, gives an empty object.
    const json::value doc = server.dataFile(kOrderDetailSamplesFile);
    const json::object *root = doc.if_object();
    const json::value *details = root ? root->if_contains("order_details") : nullptr;
    const json::value *entry = details && details->is_object() ? details->as_object().if_contains(orderId.toStdString())
                                                                : nullptr;
    if (!entry || !entry->is_object())
        return {};
    // Picture addresses name the server as "{{base}}".
    const QString text = QString::fromStdString(json::serialize(*entry)).replace(QStringLiteral("{{base}}"), server.baseUrl());
    return json::parse(text.toStdString()).as_object();
}

// When the order was paid: a checkout order's recorded payment, a sample order's a few minutes
// after it was placed (not the six hours that separate the later steps).
qint64 orderDetailPaidAt(const MallServer &server, const OrderDetailFound &f)
{
    // Uses the checkout store's paidAt when positive, otherwise createdAt + 600 seconds.
    const MallOrderStore *placed = MallOrderStore::of(&server);
    const auto order = placed ? placed->order(f.order.orderId) : std::nullopt;
    if (order && order->paidAt > 0)
        return order->paidAt;
    return f.big.createdAt + kOrderDetailPayMinutes * 60;
}

// Once a status has reached any step, all five are listed, and only the reached ones carry a time.
// Every step but payment lies i * 6 hours after creation: step 2 at +12 h, step 4 at +24 h.
json::array orderDetailRoute(const MallServer &server, const OrderDetailFound &f)
{
    json::array route;
    const int reached = orderDetailReachedSteps(f.order.statusCode);
    if (reached == 0)
        return route;
    for (int i = 0; i < kOrderDetailRouteSteps.size(); ++i) {
        const qint64 at = i == 1 ? orderDetailPaidAt(server, f) : f.big.createdAt + i * 6 * kOrderDetailHourSeconds;
        const QString time = i < reached ? orderDetailTime(at) : QString();
        route.push_back(json::object{{"desc", jstr(kOrderDetailRouteSteps.at(i))}, {"time_point", jstr(time)}});
    }
    return route;
}

// ProductTotal and points count goods only; payable adds freight through mallOrderAmountCents.
// Example: an own-store paper book at 50.00 shows ProductTotal 50.00, ShippingFee 10.00, payable
// 60.00. Points are whole units: 5099 cents give 50.
json::object orderDetailAnswer(const MallServer &server, const OrderDetailFound &f)
{
    json::array products;
    qint64 cents = 0;
    for (const MallOrderProduct &p : f.order.products) {
        cents += mallOrderCentsOf(p.price) * p.quantity.toLongLong();
        products.push_back(json::object{{"product_id", jstr(p.productId)},
                                        {"product_name", jstr(p.name)},
                                        {"img_url", jstr(p.image)},
                                        {"bargin_price", jstr(p.price)},
                                        {"Quantity", jstr(p.quantity)},
                                        {"is_ebook", p.ebook ? "1" : "0"}});
    }
    qint64 freight = 0;
    const qint64 amount = mallOrderAmountCents(f.big.shopId, f.order, &freight);
    // Only code 0 counts as unpaid; every other code, cancelled included, reports PayOrNot "1".
    const bool toPay = f.order.statusCode == 0;
    const QString total = mallMoneyText(cents);
    json::object d{
        {"OrderId", jstr(f.order.orderId)},
        {"OrderStatus", jstr(f.order.statusTitle)},
        {"OrderStatusCode", jstr(QString::number(f.order.statusCode))},
        {"OrderCreationDate", jstr(orderDetailTime(f.big.createdAt))},
        {"OrderSendDate", jstr(f.order.statusCode >= 200 ? orderDetailTime(f.big.createdAt + 12 * kOrderDetailHourSeconds) : QString())},
        {"ArrivalDate", ""},
        {"shop_id", jstr(f.big.shopId)},
        {"ShopName", jstr(f.big.shopName)},
        {"products", std::move(products)},
        {"ProductTotal", jstr(total)},
        {"TotalBarginPrice", jstr(total)},
        {"ShippingFee", jstr(mallMoneyText(freight))},
        {"CouponAmount", "0.00"},
        {"CustCreditUsed", "0.00"},
        {"PointDeductionAmount", "0.00"},
        {"TotalActivityFee", "0.00"},
        // The order's amount, paid or not: the detail's totals show it as the list does.
        {"payable", jstr(mallMoneyText(amount))},
        {"ObtainTotalPoints", jstr(QString::number(cents / 100))},
        {"ReceiverName", "张晓明"},
        {"ReceiverAddress", "北京市朝阳区建国路88号SOHO现代城2号楼1201室"},
        {"ReceiverMobilePhone", "13800138000"},
        {"ReceiverTel", ""},
        {"ReceiverFixTel", "010-85801234"},
        {"rcv_zip", "100022"},
        {"SendCompany", "顺丰速运"},
        {"SendCompanyTel", "95338"},
        {"ShipType", jstr(mallOrderShipType(f.order))},
        {"PayTypeName", "网上支付"},
        {"Warehouse", "北京仓"},
        {"InvoiceTitle", "(null)"},
        {"InvoiceContent", ""},
        {"isConfirm", f.order.statusCode == 1000 ? "1" : "0"},
        {"payment_id", "1"},
        {"payment_server_address", ""},
        {"PayOrNot", toPay ? "0" : "1"},
        {"collect_promotion_type", json::array{}},
        {"shop_promotion_type", ""},
        {"promo_model", json::array{}},
        {"route_info", orderDetailRoute(server, f)},
        {"order_type", "0"},
        {"isOverSeaOrder", "0"},
        {"overSeaorderTax", "0.00"},
        {"return_order_status", "0"},
        {"return_order_status_name", ""},
    };
    // The sample's own keys; "product_extras" lays keys over the products one by one.
    json::object sample = orderDetailSample(server, f.order.orderId);
    // Extras apply by index, and extras beyond the product count are ignored. The key is then
    // erased so the whole-object merge below does not copy it into the answer.
    if (const json::value *extras = sample.if_contains("product_extras"); extras && extras->is_array()) {
        json::array &list = d["products"].as_array();
        for (size_t i = 0; i < extras->as_array().size() && i < list.size(); ++i) {
            if (const json::object *extra = extras->as_array()[i].if_object()) {
                for (const auto &kv : *extra)
                    list[i].as_object()[kv.key()] = kv.value();
            }
        }
        sample.erase("product_extras");
    }
    // A checkout order goes to the receiver the shopper chose there.
    const MallOrderStore *placed = MallOrderStore::of(&server);
    const auto order = placed ? placed->order(f.order.orderId) : std::nullopt;
    // The receiver comes from the address id chosen at checkout; the fixed phone is emptied
    // because only name, address and mobile are taken from it.
    if (const auto receiver = order ? mallCheckoutReceiver(order->addressId) : std::nullopt) {
        d["ReceiverName"] = jstr(receiver->name);
        d["ReceiverAddress"] = jstr(receiver->address);
        d["ReceiverMobilePhone"] = jstr(receiver->mobile);
        d["ReceiverFixTel"] = "";
    }
    // Sample keys override everything above, the checkout receiver included; stored edits then
    // override the sample.
    for (const auto &kv : sample)
        d[kv.key()] = kv.value();
    if (MallOrderDetailStore *store = MallOrderDetailStore::of(&server)) {
        for (const auto &kv : store->changesOf(f.order.orderId))
            d[kv.key()] = kv.value();
    }
    return d;
}

// The carrier's steps of an order: one per hour after dispatch, oldest first, as far as the
// status has come; some places are unknown ("<null>").
json::object orderExpressAnswer(const OrderDetailFound &f)
{
    // Carrier steps as description and place, shown in this order.
    static const char *const steps[][2] = {
        {"快件已被揽收", "北京朝阳区三里屯营业点"},
        {"快件已到达转运中心", "<null>"},
        {"快件离开转运中心，发往北京朝阳区分部", "北京转运中心"},
        {"快件正在派送途中，派件员：王师傅，电话：13900001111，请保持电话畅通", "北京朝阳区建国路分部"},
        {"已签收，签收人：本人", "(null)"},
    };
    json::array express;
    // Only codes 200 to 1000 get tracking; any other code shows no steps and no carrier.
    const int reached = f.order.statusCode >= 200 && f.order.statusCode <= 1000 ? orderDetailReachedSteps(f.order.statusCode) : 0;
    // Steps shown by route progress: 200 (three reached) shows 2, 300 to 500 show 4, 1000 shows
    // all 5. Step i is timed at createdAt + (12 + 5i) hours, e.g. the third at +22 h.
    const int count = reached >= 5 ? 5 : reached >= 4 ? 4 : reached >= 3 ? 2 : 0;
    for (int i = 0; i < count; ++i) {
        express.push_back(json::object{{"time", jstr(orderDetailTime(f.big.createdAt + (12 + i * 5) * kOrderDetailHourSeconds))},
                                       {"desc", steps[i][0]},
                                       {"warehouse", steps[i][1]}});
    }
    // The carrier's name and phone appear only when at least one step is shown.
    json::object answer{{"order_info", json::object{{"OrderId", jstr(f.order.orderId)},
                                                    {"OrderStatus", jstr(f.order.statusTitle)},
                                                    {"SendCompany", count > 0 ? "顺丰速运" : ""},
                                                    {"SendCompanyTel", count > 0 ? "95338" : ""}}},
                        {"express", std::move(express)}};
    // The rewards task of a receipt: offered once the order is done, none yet on delivery.
    if (f.order.statusCode == 1000)
        answer["task_result"] = json::object{{"task_id", "7"}, {"task_name", "确认收货得积分"}, {"points", "5"}};
    else if (f.order.statusCode == 400)
        answer["task_result"] = json::object{};
    return answer;
}

// The parameters an update records; absent ones are left out, so lastUpdate shows exactly what the
// last request sent.
const QStringList kOrderUpdateKeys = {
    QStringLiteral("order_id"),           QStringLiteral("receiver_name"),        QStringLiteral("old_receiver_name"),
    QStringLiteral("receiver_address"),   QStringLiteral("old_receiver_address"), QStringLiteral("receiver_tel"),
    QStringLiteral("old_receiver_tel"),   QStringLiteral("receiver_mobile_tel"),  QStringLiteral("old_receiver_mobile_tel"),
    QStringLiteral("invoice_title"),      QStringLiteral("old_invoice_title"),    QStringLiteral("invoice_content"),
    QStringLiteral("old_invoice_content")};

// Detail keys changed by an update's values.
const QList<QPair<QString, const char *>> kOrderUpdateDetailKeys = {
    {QStringLiteral("receiver_name"), "ReceiverName"},
    {QStringLiteral("receiver_address"), "ReceiverAddress"},
    {QStringLiteral("receiver_tel"), "ReceiverTel"},
    {QStringLiteral("receiver_mobile_tel"), "ReceiverMobilePhone"},
    {QStringLiteral("invoice_title"), "InvoiceTitle"},
    {QStringLiteral("invoice_content"), "InvoiceContent"}};

} // namespace

// Owned by the server as its child.
MallOrderDetailStore::MallOrderDetailStore(MallServer *server) : QObject(server) {}

MallOrderDetailStore *MallOrderDetailStore::of(const MallServer *server)
{
    return server ? server->findChild<MallOrderDetailStore *>(QString::fromLatin1(kMallOrderDetailStoreName),
                                                                Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// An order never updated gives an empty object.
json::object MallOrderDetailStore::changesOf(const QString &orderId) const
{
    QMutexLocker lock(&m_mutex);
    return m_changes.value(orderId);
}

QMap<QString, QString> MallOrderDetailStore::lastUpdate(const QString &orderId) const
{
    QMutexLocker lock(&m_mutex);
    return m_updates.value(orderId);
}

void MallOrderDetailStore::reset()
{
    QMutexLocker lock(&m_mutex);
    m_changes.clear();
    m_updates.clear();
}

void registerOrderDetailActions(MallServer &server)
{
    auto *store = new MallOrderDetailStore(&server);
    store->setObjectName(QString::fromLatin1(kMallOrderDetailStoreName));
    MallServer *s = &server;
    server.registerAction(QStringLiteral("get_order"), true, [s](const MallRequest &r) -> json::value {
        auto found = orderDetailOfRequest(*s, r);
        if (auto *refused = std::get_if<json::object>(&found))
            return *refused;
        return orderDetailAnswer(*s, std::get<OrderDetailFound>(found));
    });
    server.registerAction(QStringLiteral("get_order_express"), true, [s](const MallRequest &r) -> json::value {
        auto found = orderDetailOfRequest(*s, r);
        if (auto *refused = std::get_if<json::object>(&found))
            return *refused;
        return orderExpressAnswer(std::get<OrderDetailFound>(found));
    });
    server.registerAction(QStringLiteral("update_invoice_receiver"), true, [s, store](const MallRequest &r) -> json::value {
        auto found = orderDetailOfRequest(*s, r);
        if (auto *refused = std::get_if<json::object>(&found))
            return *refused;
        const QString orderId = std::get<OrderDetailFound>(found).order.orderId;
        QMap<QString, QString> values;
        // Only parameters present in the request are kept; one sent with an empty value still
        // counts and empties its detail key.
        for (const QString &key : kOrderUpdateKeys) {
            if (r.hasParam(key))
                values.insert(key, r.param(key));
        }
        QMutexLocker lock(&store->m_mutex);
        // The record is replaced whole, while changes accumulate: a later update without
        // receiver_name keeps an earlier name change.
        store->m_updates.insert(orderId, values);
        // operator[] creates the order's change object on its first update.
        json::object &changes = store->m_changes[orderId];
        for (const auto &[param, detailKey] : kOrderUpdateDetailKeys) {
            if (values.contains(param))
                changes[detailKey] = jstr(values.value(param));
        }
        return json::object{};
    });
}
