/*
 * Builds the order-panel answers from the big orders MallOrderListStore keeps for a shopper: each
 * big order becomes a parent, and its small orders become packages that a per-action predicate
 * filters. orderPanelParents walks the store, orderPanelParent builds one parent and sums what it
 * owes, and orderPanelPackage shapes each package, so the list, type and count actions share one
 * path and differ only in the filter. Each package's coupon is read from the samples file every
 * time a parent is built. registerOrderPanelActions wraps every handler but "reg2" in a sign-in
 * check that runs before the handler sees the request.
 */
#include "MallOrderPanelActions.h"

#include "MallAccountActions.h"
#include "MallCartActions.h"
#include "MallJsonText.h"
#include "MallOrderActions.h"
#include "MallServer.h"

#include <QDateTime>

#include <functional>

namespace json = boost::json;
using malljson::jstr;
using malljson::qstr;

namespace {

// Read through MallServer::dataFile; its "order_details" object, keyed by package id, supplies the
// coupon amounts.
const QString kOrderPanelSamplesFile = QStringLiteral("orders/sample_orders.json");
constexpr int kOrderPanelDefaultPageSize = 10;
// orderPanelList refuses a pagesize above this, or below 1, with error 1002.
constexpr int kOrderPanelMaxPageSize = 100;
// Used for the twelve-hour gap between an order's creation and its "send_date" in the flat express
// row.
constexpr qint64 kOrderPanelHourSeconds = 3600;
const QString kOrderPanelToPayTitle = QStringLiteral("等待到款");
const QString kOrderPanelPickUpTitle = QStringLiteral("等待自提");
// The kind of message an order notice is ("订单消息").
const QString kOrderPanelMessageType = QStringLiteral("2");

json::object orderPanelError(int code, const QString &message)
{
    return json::object{{"errorCode", code}, {"errorMsg", jstr(message)}};
}

// Formats in the server's local time, because fromSecsSinceEpoch without a zone gives a local
// QDateTime.
QString orderPanelTime(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Both checks must hold, so a status-0 order whose title differs from the to-pay title is not
// counted as waiting for payment.
bool orderPanelToPay(const MallSmallOrder &o)
{
    return o.statusCode == 0 && o.statusTitle == kOrderPanelToPayTitle;
}

// Sent and not yet confirmed: out of the warehouse, shipped, delivered, waiting for pick-up.
bool orderPanelToConfirm(const MallSmallOrder &o)
{
    // The range is inclusive at both ends; codes under 200 and the reviewed code 1000 fall outside
    // it.
    return o.statusCode >= 200 && o.statusCode <= 500;
}

// Every field is a string. "price" is the package amount formatted by mallMoneyText with no coupon
// taken off; the parent id is passed in so all packages of a parent share it.
json::object orderPanelPackage(const MallBigOrder &big, const MallSmallOrder &o, const QString &parentId)
{
    json::array items;
    for (const MallOrderProduct &p : o.products) {
        items.push_back(json::object{{"product_id", jstr(p.productId)},
                                     {"product_name", jstr(p.name)},
                                     {"product_img", jstr(p.image)},
                                     {"bargin_price", jstr(p.price)},
                                     {"order_quantity", jstr(p.quantity)}});
    }
    // "orderdate" comes from the big order, so all packages of a parent show the same time.
    json::object package{{"order_id", jstr(o.orderId)},
                         {"parent_id", jstr(parentId)},
                         {"orderdate", jstr(orderPanelTime(big.createdAt))},
                         {"status", jstr(o.statusTitle)},
                         {"price", jstr(mallMoneyText(mallOrderAmountCents(big.shopId, o)))},
                         {"shopid", jstr(big.shopId)},
                         {"shopname", jstr(big.shopName)},
                         {"order_items", std::move(items)}};
    // A shipped package has an unread notice about it.
    if (o.statusCode == 300) {
        package["is_unread"] = "1";
        package["message_type_id"] = jstr(kOrderPanelMessageType);
        package["msg_id"] = jstr(QStringLiteral("9") + o.orderId);
    } else {
        package["is_unread"] = "0";
    }
    return package;
}

// One parent with the packages `keep` accepts; null when none is kept.
json::value orderPanelParent(const MallServer &server, const MallBigOrder &big,
                             const std::function<bool(const MallSmallOrder &)> &keep)
{
    // All package ids are gathered before any filtering, so the parent id and "order_ids" stay the
    // same whichever packages `keep` accepts.
    QStringList ids;
    for (const MallSmallOrder &o : big.orders)
        ids.append(o.orderId);
    const QString parentId = mallOrderParentId(ids);
    json::array packages;
    // The payable total covers every package, not only the kept ones. For example, amounts of 5000
    // and 3000 cents with a 1000-cent coupon on the first give 7000.
    qint64 payable = 0;
    for (const MallSmallOrder &o : big.orders) {
        payable += mallOrderAmountCents(big.shopId, o) - mallOrderCouponCents(server, o.orderId);
        if (keep(o))
            packages.push_back(orderPanelPackage(big, o, parentId));
    }
    // A null parent is dropped by orderPanelParents, so counts and lists include only parents with
    // at least one matching package.
    if (packages.empty())
        return nullptr;
    return json::object{{"parent_id", jstr(parentId)},
                        {"order_ids", jstr(ids.join(QLatin1Char(',')))},
                        {"total_payable", jstr(mallMoneyText(payable))},
                        {"order_info", std::move(packages)}};
}

json::array orderPanelParents(const MallServer &server, const QString &custid,
                              const std::function<bool(const MallSmallOrder &)> &keep)
{
    json::array parents;
    MallOrderListStore *store = MallOrderListStore::of(&server);
    // When there is no store, the loop runs over an empty list and the answer is an empty array.
    for (const MallBigOrder &big : store ? store->bigOrders(custid) : QList<MallBigOrder>()) {
        json::value parent = orderPanelParent(server, big, keep);
        if (!parent.is_null())
            parents.push_back(std::move(parent));
    }
    return parents;
}

json::value orderPanelList(const MallServer &server, const MallRequest &r, const QString &custid)
{
    QString sizeText = r.param(QStringLiteral("pagesize"));
    // toInt yields 0 for non-numeric text, which the range check below refuses.
    const int pageSize = sizeText.isEmpty() ? kOrderPanelDefaultPageSize : sizeText.toInt();
    const int page = r.param(QStringLiteral("page")).isEmpty() ? 1 : r.param(QStringLiteral("page")).toInt();
    if (pageSize < 1 || pageSize > kOrderPanelMaxPageSize || page < 1)
        return orderPanelError(1002, QStringLiteral("参数错误: page, pagesize"));
    const json::array all = orderPanelParents(server, custid, [](const MallSmallOrder &) { return true; });
    json::array list;
    // With page 2 and pagesize 10, indices 10 to 19 are copied. A page past the end gives an empty
    // list while "record_count" still reports the total.
    for (size_t i = size_t(page - 1) * size_t(pageSize); i < all.size() && i < size_t(page) * size_t(pageSize); ++i)
        list.push_back(all[i]);
    // "record_count" counts parents, not packages.
    return json::object{{"record_count", jstr(QString::number(all.size()))}, {"order_list", std::move(list)}};
}

// The older flat row of an order with parcels.
json::object orderPanelExpressRow(const MallBigOrder &big, const MallSmallOrder &o)
{
    // The row shows the package amount before any coupon, the same value as "price" in the package
    // form.
    const QString price = mallMoneyText(mallOrderAmountCents(big.shopId, o));
    return json::object{{"orderid", jstr(o.orderId)},
                        {"order_id", jstr(o.orderId)},
                        {"orderdate", jstr(orderPanelTime(big.createdAt))},
                        {"payname", "网上支付"},
                        {"price", jstr(price)},
                        {"send_date", jstr(orderPanelTime(big.createdAt + 12 * kOrderPanelHourSeconds))},
                        {"shipname", jstr(mallOrderShipType(o))},
                        {"shopname", jstr(big.shopName.isEmpty() ? QStringLiteral("朗阅自营") : big.shopName)},
                        {"status", jstr(o.statusTitle)}};
}

// Accepts either a code that MallAccountStore confirms for the phone or the fixed sample phone and
// code pair. registertype must be exactly "1". Success answers with an empty object.
json::value orderPanelActivate(const MallServer &server, const MallRequest &r)
{
    const QString mobile = r.param(QStringLiteral("mobile_verify"));
    const QString code = r.param(QStringLiteral("verify"));
    if (mobile.isEmpty() || code.isEmpty() || r.param(QStringLiteral("registertype")) != QLatin1String("1"))
        return orderPanelError(1002, QStringLiteral("缺少参数: mobile_verify, verify, registertype"));
    MallAccountStore *accounts = MallAccountStore::of(&server);
    const bool sent = accounts && accounts->checkCode(mobile, code, true);
    const bool sample = mobile == kMallSampleActivationPhone && code == kMallSampleActivationCode;
    if (!sent && !sample)
        return orderPanelError(3, QStringLiteral("激活码错误或已过期"));
    return json::object{};
}

} // namespace

// The file is read again on each call. If any level is missing or has the wrong type (no object
// root, no "order_details", no entry for the id), the result is 0.
qint64 mallOrderCouponCents(const MallServer &server, const QString &orderId)
{
    const json::value doc = server.dataFile(kOrderPanelSamplesFile);
    const json::object *root = doc.if_object();
    const json::value *details = root ? root->if_contains("order_details") : nullptr;
    const json::object *all = details ? details->if_object() : nullptr;
    const json::value *entry = all ? all->if_contains(orderId.toStdString()) : nullptr;
    const json::object *detail = entry ? entry->if_object() : nullptr;
    return detail ? mallOrderCentsOf(qstr(detail->if_contains("CouponAmount"))) : 0;
}

// Examples: ["123"] gives "123"; ["123","456"] gives "923"; an empty list gives an empty string. A
// single id is returned as it stands, even if it is empty.
QString mallOrderParentId(const QStringList &packageIds)
{
    if (packageIds.size() == 1)
        return packageIds.first();
    if (packageIds.isEmpty() || packageIds.first().isEmpty())
        return QString();
    // mid(1) drops only the first character, so "9" takes its place and the rest of the first
    // package's id is kept.
    return QStringLiteral("9") + packageIds.first().mid(1);
}

void registerOrderPanelActions(MallServer &server)
{
    MallServer *s = &server;
    // Signed-in actions: the shopper, or the order area's refusal.
    const auto signedIn = [s](const std::function<json::value(const MallRequest &, const QString &)> &answer) {
        return [s, answer](const MallRequest &r) -> json::value {
            QString custid;
            if (mallRequireSignIn(*s, r, &custid))
                return orderPanelError(kMallOrderSignInCode, QStringLiteral("请先登录"));
            return answer(r, custid);
        };
    };
    server.registerAction(QStringLiteral("list_order"), true, signedIn([s](const MallRequest &r, const QString &custid) {
        return orderPanelList(*s, r, custid);
    }));
    server.registerAction(QStringLiteral("get_type_orders"), true,
                          signedIn([s](const MallRequest &r, const QString &custid) -> json::value {
        // Any expand other than "1" or "2", including a missing one, gets error 1002.
        const QString expand = r.param(QStringLiteral("expand"));
        if (expand == QLatin1String("1"))
            return json::object{{"payment_orders", orderPanelParents(*s, custid, orderPanelToPay)}};
        if (expand == QLatin1String("2"))
            return json::object{{"confirm_orders", orderPanelParents(*s, custid, orderPanelToConfirm)}};
        return orderPanelError(1002, QStringLiteral("参数错误: expand"));
    }));
    server.registerAction(QStringLiteral("get_orders_type_count"), true,
                          signedIn([s](const MallRequest &, const QString &custid) -> json::value {
        // Status 1000 is what comment_orders_count counts.
        const auto reviewed = [](const MallSmallOrder &o) { return o.statusCode == 1000; };
        const auto count = [&](const std::function<bool(const MallSmallOrder &)> &keep) {
            // Each count builds the full parent list again, coupon lookups included, and counts
            // parents rather than packages.
            return std::int64_t(orderPanelParents(*s, custid, keep).size());
        };
        return json::object{{"counts", json::object{{"onlinepay_orders_count", count(orderPanelToPay)},
                                                     {"confirm_orders_count", count(orderPanelToConfirm)},
                                                     {"comment_orders_count", count(reviewed)}}}};
    }));
    server.registerAction(QStringLiteral("list_express"), true,
                          signedIn([s](const MallRequest &, const QString &custid) -> json::value {
        json::array rows;
        MallOrderListStore *store = MallOrderListStore::of(s);
        for (const MallBigOrder &big : store ? store->bigOrders(custid) : QList<MallBigOrder>()) {
            for (const MallSmallOrder &o : big.orders) {
                // Orders out of the warehouse have a carrier's steps.
                if (o.statusCode >= 200 && o.statusCode <= 1000)
                    rows.push_back(orderPanelExpressRow(big, o));
            }
        }
        // "express_num" counts one row per package that passed the status check.
        const std::int64_t count = std::int64_t(rows.size());
        return json::object{{"express_num", count}, {"results", std::move(rows)}};
    }));
    server.registerAction(QStringLiteral("reg2"), true, [s](const MallRequest &r) { return orderPanelActivate(*s, r); });
}
