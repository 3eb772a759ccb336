/*
 * Serves a signed-in shopper's order list and the actions on one order by merging two sources:
 * per-shopper lists kept in MallOrderListStore, seeded with the sample file on first access, and
 * the orders the checkout store holds, converted by orderFromCheckout on every read. bigOrders
 * merges both, newest first, and the list answer, the order lookup and every action read through
 * it, so a checkout order shows whatever status MallOrderStore holds at that moment. Status
 * changes and removals try the stored lists first, then fall back to the checkout store, mapping
 * list codes back to its status words. registerOrderActions creates the store as a named child of
 * the server, which `of` finds later, and also registers the detail actions.
 */
#include "MallOrderActions.h"

#include "MallAccountActions.h"
#include "MallCartActions.h"
#include "MallCheckoutActions.h"
#include "MallJsonText.h"
#include "MallOrderDetailActions.h"
#include "MallServer.h"

#include <QDateTime>
#include <QMutexLocker>

#include <algorithm>
#include <variant>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// The object name registerOrderActions gives the store; `of` looks for a direct child of the
// server with this name, so the two must agree.
const char *const kMallOrderListStoreName = "mallOrderListStore";
const QString kOrderSamplesFile = QStringLiteral("orders/sample_orders.json");
// Used when page_size is missing, zero or negative.
constexpr int kOrderDefaultPageSize = 10;
// One day, 86400 seconds; the samples' days_ago and both rolling periods below are multiples of
// it.
constexpr qint64 kOrderDaySeconds = 24 * 3600;
// Periods of condition_time 1 and 2.
constexpr qint64 kOrderMonthSeconds = 30 * kOrderDaySeconds;
// Fixed lengths, not calendar ones: condition_time 1 reaches back 2,592,000 seconds from the
// server clock whatever the month's length.
constexpr qint64 kOrderYearSeconds = 365 * kOrderDaySeconds;

// Code 0 covers both awaiting payment and in review, so status filters 1 and 2 tell them apart
// only by these titles; express_submit also accepts any order carrying the pick-up title, whatever
// its code.
const QString kOrderToPayTitle = QStringLiteral("等待到款");
const QString kOrderInReviewTitle = QStringLiteral("等待审核");
const QString kOrderPreparingTitle = QStringLiteral("正在配货");
const QString kOrderPickUpTitle = QStringLiteral("等待自提");
const QString kOrderCancelledTitle = QStringLiteral("取消");
const QString kOrderDoneTitle = QStringLiteral("交易成功");

// The refusal body of the order actions: errorCode as a JSON number, errorMsg as text.
json::object orderError(int code, const QString &message)
{
    return json::object{{"errorCode", code}, {"errorMsg", jstr(message)}};
}

// The shopper of a signed request, or the refusal to send (96, the order area's code).
std::optional<json::object> orderRequireSignIn(const MallServer &server, const MallRequest &r, QString *custid)
{
    // Whatever refusal the shared check produces is replaced by code 96, so every order action
    // refuses a missing sign-in the same way.
    if (mallRequireSignIn(server, r, custid))
        return orderError(kMallOrderSignInCode, QStringLiteral("请先登录"));
    return std::nullopt;
}

// Maps condition_status to codes as the header lists them; any other value, including 0 or a
// non-number (toInt gives 0), matches every order.
bool orderMatchesStatus(const MallSmallOrder &o, int condition)
{
    switch (condition) {
    case 1:
        return o.statusCode == 0 && o.statusTitle == kOrderToPayTitle;
    case 2:
        return o.statusCode == 0 && o.statusTitle == kOrderInReviewTitle;
    case 3:
        return o.statusCode == 100;
    case 4:
        return o.statusCode == -100;
    case 5:
        return o.statusCode == 200 || o.statusCode == 300 || o.statusCode == 400 || o.statusCode == 500;
    case 6:
        return o.statusCode == 1000;
    default:
        return true;
    }
}

int orderYear(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).date().year();
}

// Conditions 1 and 2 are rolling windows back from now; 3 and 4 compare local calendar years, so
// an order made on the last day of the previous year matches 4 but not 3 even one second into the
// new year. Any other condition matches everything.
bool orderMatchesTime(qint64 createdAt, int condition, qint64 now)
{
    switch (condition) {
    case 1:
        return createdAt >= now - kOrderMonthSeconds;
    case 2:
        return createdAt >= now - kOrderYearSeconds;
    case 3:
        return orderYear(createdAt) == orderYear(now);
    case 4:
        return orderYear(createdAt) == orderYear(now) - 1;
    default:
        return true;
    }
}

// An empty keyword matches; otherwise a case-insensitive substring of the order id or of any
// product name matches, e.g. "ab12" matches order id "AB1234".
bool orderMatchesKeyword(const MallSmallOrder &o, const QString &keyword)
{
    if (keyword.isEmpty() || o.orderId.contains(keyword, Qt::CaseInsensitive))
        return true;
    return std::any_of(o.products.cbegin(), o.products.cend(),
                       [&](const MallOrderProduct &p) { return p.name.contains(keyword, Qt::CaseInsensitive); });
}

// One small order as a list row. order_price comes from mallOrderAmountCents, so freight is
// included; create_date and time both come from the big order's createdAt because small orders
// carry no date.
json::object orderSmallJson(const MallSmallOrder &o, const QString &shopId, qint64 createdAt)
{
    json::array products;
    for (const MallOrderProduct &p : o.products) {
        products.push_back(json::object{{"product_id", jstr(p.productId)},
                                        {"product_name", jstr(p.name)},
                                        {"product_image", jstr(p.image)},
                                        {"bargin_price", jstr(p.price)},
                                        {"order_quantity", jstr(p.quantity)},
                                        {"is_ebook", p.ebook ? "1" : "0"}});
    }
    // Local time of the server, the same basis the year conditions use.
    const QString date = QDateTime::fromSecsSinceEpoch(createdAt).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return json::object{{"order_id", jstr(o.orderId)},
                        {"order_price", jstr(mallMoneyText(mallOrderAmountCents(shopId, o)))},
                        {"status_code", jstr(QString::number(o.statusCode))},
                        {"status_title", jstr(o.statusTitle)},
                        {"create_date", jstr(date)},
                        {"time", jstr(QString::number(createdAt))},
                        {"desc", ""},
                        {"product_list", std::move(products)}};
}

// Builds a fresh copy of the samples from the data file on each call. Missing or mistyped parts
// are skipped rather than reported: no big_orders array gives an empty list, and entries that are
// not objects are dropped.
QList<MallBigOrder> orderSamples(const MallServer &server)
{
    QList<MallBigOrder> out;
    const json::value doc = server.dataFile(kOrderSamplesFile);
    const json::array *bigs = doc.is_object() && doc.as_object().if_contains("big_orders")
                                  ? doc.as_object().at("big_orders").if_array()
                                  : nullptr;
    if (!bigs)
        return out;
    const qint64 now = server.now();
    int position = 0;
    for (const json::value &b : *bigs) {
        const json::object *big = b.if_object();
        if (!big)
            continue;
        MallBigOrder order;
        order.shopId = qstr(big->if_contains("shop_id"));
        order.shopName = qstr(big->if_contains("shop_name"));
        // Spread the orders of one day over its hours so that the newest-first order is stable.
        order.createdAt = now - qstr(big->if_contains("days_ago")).toLongLong() * kOrderDaySeconds - 3600 - position++ * 60;
        const json::array *smalls = big->if_contains("small_orders") ? big->at("small_orders").if_array() : nullptr;
        // A missing or non-array small_orders iterates an empty temporary array, leaving the big
        // order with no small orders.
        for (const json::value &s : smalls ? *smalls : json::array()) {
            const json::object *small = s.if_object();
            if (!small)
                continue;
            MallSmallOrder o;
            o.orderId = qstr(small->if_contains("order_id"));
            // Codes are numeric text in the file; a missing status_code reads as 0.
            o.statusCode = qstr(small->if_contains("status_code")).toInt();
            o.statusTitle = qstr(small->if_contains("status_title"));
            const json::array *products = small->if_contains("products") ? small->at("products").if_array() : nullptr;
            for (const json::value &pv : products ? *products : json::array()) {
                const json::object *p = pv.if_object();
                if (!p)
                    continue;
                // Fields in MallOrderProduct order: id, name, image, price, quantity, ebook.
                // "{{base}}" in the image becomes the server's base URL, and only the text "1"
                // marks an e-book.
                o.products.append({qstr(p->if_contains("product_id")), qstr(p->if_contains("product_name")),
                                   qstr(p->if_contains("product_image")).replace(QStringLiteral("{{base}}"), server.baseUrl()),
                                   qstr(p->if_contains("bargin_price")), qstr(p->if_contains("order_quantity")),
                                   qstr(p->if_contains("is_ebook")) == QLatin1String("1")});
            }
            order.orders.append(o);
        }
        out.append(order);
    }
    return out;
}

// A checkout order as the list shows it: one big order of its first line's shop.
std::optional<MallBigOrder> orderFromCheckout(const MallServer &server, const MallOrder &placed)
{
    // A deleted checkout order, or one without lines, does not appear; marking deleted is how
    // remove hides checkout orders.
    if (placed.status == QLatin1String("deleted") || placed.lines.isEmpty())
        return std::nullopt;
    MallSmallOrder o;
    o.orderId = placed.orderId;
    // Checkout words to list code and title: unpaid keeps code 0 with the to-pay title (filter 1),
    // cancelled becomes -100, received 1000, and any other word, such as paid, becomes 100 being
    // prepared.
    if (placed.status == QLatin1String("unpaid")) {
        o.statusTitle = kOrderToPayTitle;
    } else if (placed.status == QLatin1String("cancelled")) {
        o.statusCode = -100;
        o.statusTitle = kOrderCancelledTitle;
    } else if (placed.status == QLatin1String("received")) {
        o.statusCode = 1000;
        o.statusTitle = kOrderDoneTitle;
    } else {
        o.statusCode = 100;
        o.statusTitle = kOrderPreparingTitle;
    }
    for (const MallOrderLine &l : placed.lines) {
        // A line without an image gets an address built from its product id, e.g. product 42 gives
        // base + "/images/p42_160.jpg".
        const QString picture = l.image.isEmpty() ? server.baseUrl() + QStringLiteral("/images/p%1_160.jpg").arg(l.productId) : l.image;
        // Price text comes from the unit cents and quantity from the count; checkout lines are
        // marked as not e-books, so they count as shipped goods.
        o.products.append({l.productId, l.name, picture,
                           mallMoneyText(l.unitCents), QString::number(l.count), false});
    }
    // Keeping the chosen shipment makes mallOrderAmountCents charge its fee instead of the own
    // store's freight rule.
    o.shipmentCents = placed.shipmentCents;
    o.shipType = placed.shipment;
    MallBigOrder big;
    // The whole order goes under its first line's shop; an empty shop id becomes "0", the own
    // store, which lets orderCanCancel cancel it while it is being prepared.
    big.shopId = placed.lines.first().shopId.isEmpty() ? QStringLiteral("0") : placed.lines.first().shopId;
    big.createdAt = placed.createdAt;
    big.orders.append(o);
    return big;
}

// The reverse of the mapping in orderFromCheckout, used when setStatus reaches a checkout order:
// only -100 and 1000 have their own words, every other code becomes paid.
QString orderCheckoutStatus(int code)
{
    switch (code) {
    case -100:
        return QStringLiteral("cancelled");
    case 1000:
        return QStringLiteral("received");
    default:
        return QStringLiteral("paid");
    }
}

// Filters per big order: the period on the big order's date, then status and keyword on each of
// its small orders, dropping big orders left empty. Pages count big orders, not small ones.
json::value orderListAnswer(MallServer &server, MallOrderListStore &store, const MallRequest &r)
{
    QString custid;
    if (auto refused = orderRequireSignIn(server, r, &custid))
        return *refused;
    const QString keyword = r.param(QStringLiteral("keyword")).trimmed();
    const int time = r.param(QStringLiteral("condition_time")).toInt();
    const int status = r.param(QStringLiteral("condition_status")).toInt();
    int pageSize = r.param(QStringLiteral("page_size")).toInt();
    if (pageSize <= 0)
        pageSize = kOrderDefaultPageSize;
    // A missing page or one below 1 becomes 1; a page past the end gives an empty list with the
    // usual pageinfo.
    const int page = std::max(1, r.param(QStringLiteral("page")).toInt());
    const qint64 now = server.now();
    QList<MallBigOrder> found;
    bool anyOfKind = false;
    // Taken by value, so the removeIf below trims a copy and the store is not touched.
    for (MallBigOrder big : store.bigOrders(custid)) {
        // Status is checked on every order before the period and keyword filters, so the -601
        // decision ignores those two.
        anyOfKind = anyOfKind || std::any_of(big.orders.cbegin(), big.orders.cend(), [&](const MallSmallOrder &o) {
            return orderMatchesStatus(o, status);
        });
        if (!orderMatchesTime(big.createdAt, time, now))
            continue;
        big.orders.removeIf([&](const MallSmallOrder &o) {
            return !orderMatchesStatus(o, status) || !orderMatchesKeyword(o, keyword);
        });
        if (!big.orders.isEmpty())
            found.append(big);
    }
    // -601 means the shopper has no order of the asked status at all; a keyword or a period
    // that matches nothing gives an empty page.
    if (!anyOfKind)
        return orderError(kMallOrderNoneCode, QStringLiteral("暂无订单"));
    json::array list;
    // Example: page 3 with size 10 takes found[20] to found[29], stopping early at the end of
    // found.
    for (qsizetype i = qsizetype(page - 1) * pageSize; i < found.size() && i < qsizetype(page) * pageSize; ++i) {
        const MallBigOrder &big = found.at(i);
        json::array smalls;
        for (const MallSmallOrder &o : big.orders)
            smalls.push_back(orderSmallJson(o, big.shopId, big.createdAt));
        list.push_back(json::object{{"shop_id", jstr(big.shopId)},
                                    {"shop_name", jstr(big.shopName)},
                                    {"small_order_list", std::move(smalls)}});
    }
    // page_total rounds up: 21 big orders at size 10 give 3, none gives 0.
    const qsizetype total = found.size();
    return json::object{{"big_order_list", std::move(list)},
                        {"pageinfo", json::object{{"total_num", jstr(QString::number(total))},
                                                  {"page", jstr(QString::number(page))},
                                                  {"page_size", jstr(QString::number(pageSize))},
                                                  {"page_total", jstr(QString::number((total + pageSize - 1) / pageSize))}}}};
}

// The order a request names, with the shopper; or the refusal to send.
std::variant<json::object, QPair<QString, MallSmallOrder>> orderOfRequest(MallServer &server,
                                                                          MallOrderListStore &store,
                                                                          const MallRequest &r)
{
    QString custid;
    if (auto refused = orderRequireSignIn(server, r, &custid))
        return *refused;
    const QString orderId = r.param(QStringLiteral("order_id"));
    if (orderId.isEmpty())
        return orderError(1002, QStringLiteral("缺少参数: order_id"));
    // Searches only this shopper's merged list, so another shopper's order id answers error 2.
    const auto order = store.order(custid, orderId);
    if (!order)
        return orderError(2, QStringLiteral("订单不存在"));
    return qMakePair(custid, *order);
}

// Code 0 (to pay or in review) can be cancelled; code 100 only in the own store, shop 0; every
// other code refuses.
bool orderCanCancel(const MallServer &server, MallOrderListStore &store, const QString &custid, const MallSmallOrder &o)
{
    if (o.statusCode == 0)
        return true;
    if (o.statusCode != 100)
        return false;
    // Orders being prepared can still be cancelled in the own store only.
    for (const MallBigOrder &big : store.bigOrders(custid)) {
        // Finds the big order holding this small order to read its shop; a shop id that is not a
        // number also reads as 0 here.
        for (const MallSmallOrder &s : big.orders) {
            if (s.orderId == o.orderId)
                return big.shopId.toInt() == 0;
        }
    }
    Q_UNUSED(server);
    return false;
}

} // namespace

// Goods are price cents times quantity over all products. Example: own store, one paper book at
// 50.00 gives 5000 + 1000 = 6000; goods of 99.00 or more, another shop or only e-books give no
// rule fee. A checkout order's shipmentCents replaces the rule even when it is 0.
qint64 mallOrderAmountCents(const QString &shopId, const MallSmallOrder &order, qint64 *freight)
{
    constexpr qint64 kOwnStoreFreightCents = 1000;
    constexpr qint64 kOwnStoreFreeFreightCents = 9900;
    qint64 goods = 0;
    bool shipped = false;   // e-books are not sent
    for (const MallOrderProduct &p : order.products) {
        // A quantity that is not a number counts as 0.
        goods += mallOrderCentsOf(p.price) * p.quantity.toLongLong();
        shipped = shipped || !p.ebook;
    }
    const qint64 ruleFee = shipped && shopId.toInt() == 0 && goods < kOwnStoreFreeFreightCents ? kOwnStoreFreightCents : 0;
    const qint64 fee = order.shipmentCents.value_or(ruleFee);
    if (freight)
        *freight = fee;
    return goods + fee;
}

QString mallOrderShipType(const MallSmallOrder &order)
{
    return order.shipType.isEmpty() ? QStringLiteral("快递送货上门") : order.shipType;
}

// Splits at the first dot and pads the fraction to two digits: "12.5" gives 1200 + 50, "7" gives
// 700, and "12.505" gives 1250, since digits after the second are cut off, not rounded.
qint64 mallOrderCentsOf(const QString &price)
{
    const qsizetype dot = price.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? price : price.left(dot);
    const QString fraction = dot < 0 ? QString() : (price.mid(dot + 1) + QStringLiteral("00")).left(2);
    return whole.toLongLong() * 100 + fraction.toLongLong();
}

// Parented to the server, which therefore owns and deletes it.
MallOrderListStore::MallOrderListStore(MallServer *server) : QObject(server), m_server(server) {}

MallOrderListStore *MallOrderListStore::of(const MallServer *server)
{
    return server ? server->findChild<MallOrderListStore *>(QString::fromLatin1(kMallOrderListStoreName),
                                                              Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Call only with m_mutex held. On a shopper's first access the list is seeded: a registered
// account starts empty, while any other id, including one the account store does not know or when
// no account store exists, gets the samples. The reference points into m_lists, so changes through
// it persist.
QList<MallBigOrder> &MallOrderListStore::listOf(const QString &custid)
{
    auto it = m_lists.find(custid);
    if (it == m_lists.end()) {
        const MallAccountStore *accounts = MallAccountStore::of(m_server);
        const auto account = accounts ? accounts->accountById(custid) : std::nullopt;
        const bool registered = account && account->registered;
        it = m_lists.insert(custid, registered ? QList<MallBigOrder>() : orderSamples(*m_server));
    }
    return it.value();
}

// Copies the stored list under the lock and releases it before asking the checkout store, whose
// orders are rebuilt on every call. stable_sort by createdAt descending keeps the merge order
// among equal times.
QList<MallBigOrder> MallOrderListStore::bigOrders(const QString &custid)
{
    QList<MallBigOrder> out;
    {
        QMutexLocker lock(&m_mutex);
        out = listOf(custid);
    }
    if (MallOrderStore *placed = MallOrderStore::of(m_server)) {
        for (const MallOrder &o : placed->orders(custid)) {
            if (auto big = orderFromCheckout(*m_server, o))
                out.append(*big);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const MallBigOrder &a, const MallBigOrder &b) { return a.createdAt > b.createdAt; });
    return out;
}

// Linear search of a freshly merged list; if an id repeats, the newest order holding it wins.
std::optional<MallSmallOrder> MallOrderListStore::order(const QString &custid, const QString &orderId)
{
    for (const MallBigOrder &big : bigOrders(custid)) {
        for (const MallSmallOrder &o : big.orders) {
            if (o.orderId == orderId)
                return o;
        }
    }
    return std::nullopt;
}

// A stored order changes in place. Otherwise only a checkout order of this same shopper changes,
// with the code mapped to a word; the title is dropped there because orderFromCheckout derives it
// from the word.
bool MallOrderListStore::setStatus(const QString &custid, const QString &orderId, int code, const QString &title)
{
    {
        QMutexLocker lock(&m_mutex);
        for (MallBigOrder &big : listOf(custid)) {
            for (MallSmallOrder &o : big.orders) {
                if (o.orderId == orderId) {
                    o.statusCode = code;
                    o.statusTitle = title;
                    return true;
                }
            }
        }
    }
    MallOrderStore *placed = MallOrderStore::of(m_server);
    const auto o = placed ? placed->order(orderId) : std::nullopt;
    if (!o || o->custid != custid)
        return false;
    placed->setStatus(orderId, orderCheckoutStatus(code));
    return true;
}

// Removing from a stored list also drops the big order it emptied. A checkout order is not erased
// but marked deleted, which orderFromCheckout then hides.
bool MallOrderListStore::remove(const QString &custid, const QString &orderId)
{
    {
        QMutexLocker lock(&m_mutex);
        QList<MallBigOrder> &list = listOf(custid);
        for (MallBigOrder &big : list) {
            if (big.orders.removeIf([&](const MallSmallOrder &o) { return o.orderId == orderId; }) > 0) {
                list.removeIf([](const MallBigOrder &b) { return b.orders.isEmpty(); });
                return true;
            }
        }
    }
    MallOrderStore *placed = MallOrderStore::of(m_server);
    const auto o = placed ? placed->order(orderId) : std::nullopt;
    if (!o || o->custid != custid)
        return false;
    placed->setStatus(orderId, QStringLiteral("deleted"));
    return true;
}

// No check for repeated order ids; bigOrders sorts the new entry by its date.
void MallOrderListStore::add(const QString &custid, const MallBigOrder &big)
{
    QMutexLocker lock(&m_mutex);
    listOf(custid).append(big);
}

QList<QPair<QString, QString>> MallOrderListStore::cancelReasons() const
{
    QMutexLocker lock(&m_mutex);
    return m_reasons;
}

// Reasons are not tied to a shopper, and one order can collect several.
void MallOrderListStore::addCancelReason(const QString &orderId, const QString &reason)
{
    QMutexLocker lock(&m_mutex);
    m_reasons.append(qMakePair(orderId, reason));
}

// The next access reseeds each shopper from the samples; checkout orders live in MallOrderStore
// and are not affected.
void MallOrderListStore::reset()
{
    QMutexLocker lock(&m_mutex);
    m_lists.clear();
    m_reasons.clear();
}

// The store is created once here and captured, with the server pointer, by every handler; as the
// server's child it lives as long as the server.
void registerOrderActions(MallServer &server)
{
    auto *store = new MallOrderListStore(&server);
    store->setObjectName(QString::fromLatin1(kMallOrderListStoreName));
    MallServer *s = &server;
    server.registerAction(QStringLiteral("order_list"), true,
                          [s, store](const MallRequest &r) -> json::value { return orderListAnswer(*s, *store, r); });
    server.registerAction(QStringLiteral("cancel_order"), true, [s, store](const MallRequest &r) -> json::value {
        auto found = orderOfRequest(*s, *store, r);
        if (auto *refused = std::get_if<json::object>(&found))
            return *refused;
        // Binds the pair from orderOfRequest: first the shopper, then a copy of the order.
        const auto &[custid, order] = std::get<1>(found);
        if (!orderCanCancel(*s, *store, custid, order))
            return orderError(1, QStringLiteral("该订单不能取消"));
        // The result is not checked because the order was just found among this shopper's orders.
        store->setStatus(custid, order.orderId, -100, kOrderCancelledTitle);
        return json::object{};
    });
    server.registerAction(QStringLiteral("delete_order"), true, [s, store](const MallRequest &r) -> json::value {
        auto found = orderOfRequest(*s, *store, r);
        if (auto *refused = std::get_if<json::object>(&found))
            return *refused;
        const auto &[custid, order] = std::get<1>(found);
        // deleteStatus must be exactly "1"; anything else, or its absence, refuses with 1002.
        if (r.param(QStringLiteral("deleteStatus")) != QLatin1String("1"))
            return orderError(1002, QStringLiteral("缺少参数: deleteStatus"));
        // Only cancelled (-100), done (1000) or 1100 orders may be deleted.
        if (order.statusCode != -100 && order.statusCode != 1000 && order.statusCode != 1100)
            return orderError(1, QStringLiteral("该订单不能删除"));
        store->remove(custid, order.orderId);
        return json::object{};
    });
    server.registerAction(QStringLiteral("express_submit"), true, [s, store](const MallRequest &r) -> json::value {
        auto found = orderOfRequest(*s, *store, r);
        if (auto *refused = std::get_if<json::object>(&found))
            return *refused;
        const auto &[custid, order] = std::get<1>(found);
        // Receipt may be confirmed for codes 300 and 400 or for any order with the pick-up title;
        // other codes, including 200 and 500, refuse.
        if (order.statusCode != 300 && order.statusCode != 400 && order.statusTitle != kOrderPickUpTitle)
            return orderError(1, QStringLiteral("该订单不能确认收货"));
        store->setStatus(custid, order.orderId, 1000, kOrderDoneTitle);
        return json::object{};
    });
    server.registerAction(QStringLiteral("get_order_cancel_reason"), true, [s](const MallRequest &r) -> json::value {
        QString custid;
        if (auto refused = orderRequireSignIn(*s, r, &custid))
            return *refused;
        // The reasons come from the data file as they stand; a missing or non-array value answers
        // an empty list.
        const json::value doc = s->dataFile(kOrderSamplesFile);
        const json::value *reasons = doc.is_object() ? doc.as_object().if_contains("cancel_reasons") : nullptr;
        return json::object{{"order_cancel_reason", reasons && reasons->is_array() ? *reasons : json::array()}};
    });
    server.registerAction(QStringLiteral("submit_order_cancel_reason"), true,
                          [s, store](const MallRequest &r) -> json::value {
        // The method is checked before sign-in, so a GET refuses with 1002 even without a
        // signed-in shopper.
        if (r.method != "POST")
            return orderError(1002, QStringLiteral("请用表单提交"));
        auto found = orderOfRequest(*s, *store, r);
        if (auto *refused = std::get_if<json::object>(&found))
            return *refused;
        const auto &order = std::get<1>(found).second;
        const QString content = r.param(QStringLiteral("content"));
        if (content.trimmed().isEmpty())
            return orderError(1002, QStringLiteral("缺少参数: content"));
        // A reason is only accepted for an order already cancelled; it is stored untrimmed.
        if (order.statusCode != -100)
            return orderError(1, QStringLiteral("订单未取消"));
        store->addCancelReason(order.orderId, content);
        return json::object{};
    });
    // Registering the detail actions here means one call sets up both stores.
    registerOrderDetailActions(server);
}
