/*
 * Serves the mall's web checkout at one path and keeps the orders it creates in memory.
 * registerCheckoutActions makes a MallOrderStore as a named child of the server and routes the
 * path by the "op" parameter. With no op, the page is opened after the signature and sign-in
 * session are checked, and a cookie naming a new checkout session is set. With op=data, that
 * session and the cart are read to answer with the choices and amounts as JSON. With op=submit,
 * the session's cart lines become one order and leave the cart. The store's mutex guards the
 * orders, the checkout sessions and the id counter.
 */
#include "MallCheckoutActions.h"

#include "MallAccountActions.h"
#include "MallCartActions.h"
#include "MallJsonText.h"
#include "MallServer.h"

#include <QRandomGenerator>
#include <QUrl>

namespace json = boost::json;
using malljson::jstr;

namespace {

// registerCheckoutActions gives the store this object name and MallOrderStore::of finds it by the
// same name, so both must use this text.
const char *const kMallOrderStoreName = "mallOrderStore";
const QString kCheckoutPath = QStringLiteral("/h5_checkout.php");
const QByteArray kCheckoutCookie = "mall_checkout_sid";

// One choice the page offers: the id the form posts back, the text shown in the select, and a fee
// in cents added to the order's amount (0 for every address).
struct CheckoutChoice {
    const char *id;
    const char *text;
    qint64 feeCents;
};
// The sample shopper's addresses and the mall's shipments.
const CheckoutChoice kCheckoutAddresses[] = {
    {"a1", "北京市朝阳区望京街道阜通东大街 6 号 张晓 138****8000", 0},
    {"a2", "上海市徐汇区漕溪北路 88 号 张晓 138****8000", 0},
};
// Who receives at each address above: name, street and the full mobile number.
const struct {
    const char *id;
    const char *name;
    const char *address;
    const char *mobile;
} kCheckoutReceivers[] = {
    {"a1", "张晓", "北京市朝阳区望京街道阜通东大街 6 号", "13800138000"},
    {"a2", "张晓", "上海市徐汇区漕溪北路 88 号", "13800138000"},
};
// Fees are in cents, so s2 adds 1000 cents to the order. The first entry is the one the page's
// select starts on, and checkoutData's top-level "total" assumes it.
const CheckoutChoice kCheckoutShipments[] = {
    {"s1", "普通快递（免运费）", 0},
    {"s2", "次日达", 1000},
};

// The title is HTML-escaped, but the body goes into the page as is, so a caller must escape any
// text it places in the body, as checkoutResultPage does.
MallHttpResponse checkoutHtml(const QString &title, const QString &body, int status = 200)
{
    MallHttpResponse r;
    r.status = status;
    r.contentType = "text/html; charset=utf-8";
    r.body = QStringLiteral(
                 "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                 "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title>"
                 "<style>body{font-family:sans-serif;margin:0;color:#333;background:#f4f4f4}"
                 "h1{font-size:18px;background:#fff;margin:0;padding:14px;border-bottom:1px solid #ddd;text-align:center}"
                 ".box{background:#fff;margin:10px;padding:12px;border-radius:4px}"
                 ".line{display:flex;justify-content:space-between;padding:6px 0;border-bottom:1px solid #eee}"
                 "select{width:100%;font-size:15px;padding:6px}"
                 ".total{color:#ff463c;font-size:18px}"
                 "button,a.btn{display:block;width:90%;margin:14px auto;padding:12px;border:0;border-radius:4px;"
                 "background:#ff463c;color:#fff;font-size:17px;text-align:center;text-decoration:none}"
                 "a.plain{display:block;text-align:center;color:#666;margin:10px}</style></head>"
                 "<body>%2</body></html>")
                 .arg(title.toHtmlEscaped(), body)
                 .toUtf8();
    return r;
}

// Splits the Cookie header on ';' and returns the value after "mall_checkout_sid=". Without that
// cookie it returns an empty string, which MallOrderStore::checkout turns into no session.
QString checkoutCookie(const MallRequest &r)
{
    for (const QByteArray &part : r.header("Cookie").split(';')) {
        const QByteArray p = part.trimmed();
        if (p.startsWith(kCheckoutCookie + '='))
            return QString::fromLatin1(p.mid(kCheckoutCookie.size() + 1));
    }
    return QString();
}

// The lines a checkout of `shopId` takes: checked lines that can go into an order (every shop
// for "0").
QList<MallCartLine> checkoutLines(const QList<MallCartLine> &cart, const QString &shopId)
{
    QList<MallCartLine> taken;
    for (const MallCartLine &l : cart) {
        // Unchecked or non-orderable lines never reach an order and stay in the cart. An empty
        // shop id takes every shop, like "0".
        if (l.checked && l.orderable() && (shopId == QLatin1String("0") || shopId.isEmpty() || l.shopId == shopId))
            taken.append(l);
    }
    return taken;
}

// Carts are keyed by customer, so a checkout reads the signed-in custid's cart, not one tied to
// the device that opened the page.
QString checkoutCartKey(const MallOrderStore::Checkout &c)
{
    return QStringLiteral("cust:") + c.custid;
}

// The message and the link are escaped as well, so they may hold any text.
MallHttpResponse checkoutResultPage(const QString &title, const QString &message, const QString &link)
{
    return checkoutHtml(title, QStringLiteral("<h1>%1</h1><div class=\"box\" id=\"message\">%2</div>"
                                              "<a class=\"btn\" id=\"result\" href=\"%3\">返回</a>")
                                   .arg(title.toHtmlEscaped(), message.toHtmlEscaped(), link.toHtmlEscaped()));
}

MallHttpResponse checkoutOpen(MallServer &server, MallOrderStore &orders, const MallRequest &r)
{
    const QString token = r.param(QStringLiteral("token"));
    // The page signs with the token in the device id's place and always with the tablet salt.
    MallRequest signedAs = r;
    signedAs.action = QStringLiteral("get_order_flow");
    signedAs.params.insert(QStringLiteral("udid"), token);
    signedAs.params.insert(QStringLiteral("user_client"), QStringLiteral("ipad"));
    // The page is refused with errorCode 94 and the percent-encoded message when the action
    // parameter is not get_order_flow, or when checkSignature on the rewritten copy returns true.
    if (r.param(QStringLiteral("action")) != QLatin1String("get_order_flow") || server.checkSignature(signedAs))
        return checkoutResultPage(QStringLiteral("订单结算"), QStringLiteral("非法操作"),
                                  QStringLiteral("pelora://htmlCheckout?errorCode=94&errorMsg=%1")
                                      .arg(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("非法操作")))));
    // A server without an account store is handled like a device without a session. The session is
    // found by udid, and its token must equal the non-empty token the page was given.
    const MallAccountStore *accounts = MallAccountStore::of(&server);
    const auto session = accounts ? accounts->sessionOf(r.param(QStringLiteral("udid"))) : std::nullopt;
    if (!session || token.isEmpty() || session->token != token)
        return checkoutHtml(QStringLiteral("订单结算"),
                            QStringLiteral("<h1>订单结算</h1><div class=\"box\">登录已失效，请重新登录</div>"
                                           "<a class=\"btn\" id=\"login\" href=\"login://\">登录</a>"));
    // The session records custid, udid and shop_id now. The data and submit requests use only
    // these, looked up by cookie, and not their own parameters.
    const QString sid = orders.openCheckout({session->custid, r.param(QStringLiteral("udid")),
                                             r.param(QStringLiteral("shop_id"))});
    MallHttpResponse page = checkoutHtml(
        QStringLiteral("订单结算"),
        QStringLiteral(
            "<h1>订单结算</h1>"
            "<form id=\"order\" method=\"post\" action=\"/h5_checkout.php?op=submit\">"
            "<div class=\"box\"><b>收货地址</b><select id=\"address\" name=\"address_id\"></select></div>"
            "<div class=\"box\"><b>配送方式</b><select id=\"shipment\" name=\"shipment_id\"></select></div>"
            "<div class=\"box\" id=\"lines\">正在加载…</div>"
            "<div class=\"box\"><div class=\"line\"><span>商品金额</span><span id=\"goods\"></span></div>"
            "<div class=\"line\"><span>运费</span><span id=\"fee\"></span></div>"
            "应付总额：<span class=\"total\" id=\"total\"></span></div>"
            "<button id=\"submit\" type=\"submit\" disabled>提交订单</button></form>"
            "<a class=\"plain\" id=\"back\" href=\"cart://\">返回购物车</a>"
            "<script>"
            "function fill(sel,items){items.forEach(function(i){var o=document.createElement('option');"
            "o.value=i.id;o.textContent=i.text;sel.appendChild(o);});}"
            "var req=new XMLHttpRequest();req.open('GET','/h5_checkout.php?op=data');"
            "req.onload=function(){var d=JSON.parse(req.responseText);"
            "fill(document.getElementById('address'),d.addresses);fill(document.getElementById('shipment'),d.shipments);"
            "var h='';d.lines.forEach(function(l){h+='<div class=\"line\"><span>'+l.name+' × '+l.count+'</span><span>¥'+l.price+'</span></div>';});"
            "document.getElementById('lines').innerHTML=h||'没有可结算的商品';"
            "document.getElementById('goods').textContent='¥'+d.goods;"
            // What the cashier will charge: the goods and the fee of the shipment picked now.
            "var ship=document.getElementById('shipment');"
            "function sum(){var s=d.shipments[ship.selectedIndex]||{fee:'0.00',total:d.total};"
            "document.getElementById('fee').textContent='¥'+s.fee;"
            "document.getElementById('total').textContent='¥'+s.total;}"
            "ship.addEventListener('change',sum);sum();"
            "document.getElementById('submit').disabled=d.lines.length==0;document.title='订单结算';};"
            "req.send();</script>"));
    // Path=/ makes the browser send the cookie with the later op=data and op=submit requests to
    // the same path.
    page.headers.append(qMakePair(QByteArray("Set-Cookie"), kCheckoutCookie + '=' + sid.toLatin1() + "; Path=/; HttpOnly"));
    return page;
}

MallHttpResponse checkoutData(MallServer &server, MallOrderStore &orders, const MallRequest &r)
{
    // A missing or unknown cookie gets a JSON error with the not-signed-in code instead of an HTML
    // page, because the page's script is the caller.
    const auto checkout = orders.checkout(checkoutCookie(r));
    if (!checkout)
        return MallServer::jsonResponse(MallServer::errorAnswer(kMallNotSignedInCode, QStringLiteral("请先登录")));
    json::array addresses, shipments, lines;
    for (const CheckoutChoice &a : kCheckoutAddresses)
        addresses.push_back(json::object{{"id", a.id}, {"text", a.text}});
    qint64 goods = 0;
    const MallCartStore *carts = MallCartStore::of(&server);
    for (const MallCartLine &l : checkoutLines(carts->lines(checkoutCartKey(*checkout)), checkout->shopId)) {
        lines.push_back(json::object{{"name", jstr(l.name)}, {"count", l.count}, {"price", jstr(mallMoneyText(l.unitCents()))}});
        // Goods are summed in cents. For example, 2 × 1999 plus 1 × 500 gives 4498, and with s2
        // each shipment's "total" is 4498 + 1000 = 5498 cents.
        goods += l.count * l.unitCents();
    }
    // Each shipment with its fee and the total the order will have with it, worked out as the
    // submit works out the order's amount, so the page shows what the cashier charges.
    for (const CheckoutChoice &s : kCheckoutShipments)
        shipments.push_back(json::object{{"id", s.id},
                                          {"text", s.text},
                                          {"fee", jstr(mallMoneyText(s.feeCents))},
                                          {"total", jstr(mallMoneyText(goods + s.feeCents))}});
    // "total" is the amount with the first shipment, the one the page starts with.
    return MallServer::jsonResponse(json::object{{"errorCode", 0},
                                                 {"addresses", addresses},
                                                 {"shipments", shipments},
                                                 {"lines", lines},
                                                 {"goods", jstr(mallMoneyText(goods))},
                                                 {"total", jstr(mallMoneyText(goods + kCheckoutShipments[0].feeCents))}});
}

MallHttpResponse checkoutSubmit(MallServer &server, MallOrderStore &orders, const MallRequest &r)
{
    const auto checkout = orders.checkout(checkoutCookie(r));
    // Only a POST with a known checkout session may create an order. Anything else gets the
    // sign-in page.
    if (!checkout || r.method != "POST")
        return checkoutHtml(QStringLiteral("订单结算"), QStringLiteral("<h1>订单结算</h1><div class=\"box\">请先登录</div>"
                                                                       "<a class=\"btn\" id=\"login\" href=\"login://\">登录</a>"));
    const CheckoutChoice *address = nullptr;
    const CheckoutChoice *shipment = nullptr;
    // Each loop keeps the entry whose id equals the posted one. An unknown or missing id leaves
    // the pointer null and ends in the errorCode 1 page.
    for (const CheckoutChoice &a : kCheckoutAddresses)
        address = r.param(QStringLiteral("address_id")) == QLatin1String(a.id) ? &a : address;
    for (const CheckoutChoice &s : kCheckoutShipments)
        shipment = r.param(QStringLiteral("shipment_id")) == QLatin1String(s.id) ? &s : shipment;
    if (!address || !shipment)
        return checkoutResultPage(QStringLiteral("订单结算"), QStringLiteral("请选择收货地址和配送方式"),
                                  QStringLiteral("pelora://htmlCheckout?errorCode=1"));
    MallCartStore *carts = MallCartStore::of(&server);
    MallOrder order;
    // Order lines are copied and the same lines are removed from the cart inside one update call,
    // so the cart and the order change together. Lines are removed by itemId, so a checked line of
    // another shop stays when a single shop is checked out.
    carts->update(checkoutCartKey(*checkout), [&](QList<MallCartLine> &cart, qint64 &) {
        for (const MallCartLine &l : checkoutLines(cart, checkout->shopId)) {
            order.lines.append({l.productId, l.name, l.shopId, l.count, l.unitCents(), l.image});
            order.goodsCents += l.count * l.unitCents();
        }
        const QList<MallCartLine> taken = checkoutLines(cart, checkout->shopId);
        cart.removeIf([&](const MallCartLine &l) {
            return std::any_of(taken.cbegin(), taken.cend(), [&](const MallCartLine &t) { return t.itemId == l.itemId; });
        });
    });
    // When nothing was taken, the cart was left unchanged and no order id has been used yet.
    if (order.lines.isEmpty())
        return checkoutResultPage(QStringLiteral("订单结算"), QStringLiteral("没有可结算的商品"),
                                  QStringLiteral("pelora://htmlCheckout?errorCode=1&errorMsg=%1")
                                      .arg(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("没有可结算的商品")))));
    // The id is taken only once there is something to order, so refused submits leave no gaps in
    // the numbering.
    order.orderId = orders.nextOrderId();
    order.custid = checkout->custid;
    order.createdAt = server.now();
    order.status = QStringLiteral("unpaid");
    order.address = QString::fromUtf8(address->text);
    order.addressId = QString::fromLatin1(address->id);
    order.shipment = QString::fromUtf8(shipment->text);
    order.shipmentCents = shipment->feeCents;
    // The amount is the goods plus the chosen fee, worked out the same way as the data answer's
    // "total", for example 4498 + 1000 = 5498 cents.
    order.amountCents = order.goodsCents + order.shipmentCents;
    orders.add(order);
    const QString amount = mallMoneyText(order.amountCents);
    // The pay link carries the order id and the amount text, separated by a comma.
    return checkoutHtml(QStringLiteral("订单已提交"),
                        QStringLiteral("<h1>订单已提交</h1><div class=\"box\">订单号：<span id=\"order_id\">%1</span><br>"
                                       "应付金额：<span class=\"total\" id=\"amount\">¥%2</span></div>"
                                       "<a class=\"btn\" id=\"pay\" href=\"paycenter://%1,%2\">去支付</a>"
                                       "<a class=\"plain\" id=\"back\" href=\"cart://\">返回购物车</a>")
                            .arg(order.orderId, amount));
}

} // namespace

// Looks up the receiver of an address id from the receivers table. An id that is not there gives
// no receiver.
std::optional<MallCheckoutReceiver> mallCheckoutReceiver(const QString &addressId)
{
    for (const auto &r : kCheckoutReceivers) {
        if (addressId == QLatin1String(r.id))
            return MallCheckoutReceiver{QString::fromUtf8(r.name), QString::fromUtf8(r.address), QString::fromUtf8(r.mobile)};
    }
    return std::nullopt;
}

// The server is the parent, which lets setStatus reach the server's clock.
MallOrderStore::MallOrderStore(MallServer *server) : QObject(server) {}

MallOrderStore *MallOrderStore::of(const MallServer *server)
{
    // Only direct children named kMallOrderStoreName are searched, so the result is null until
    // registerCheckoutActions has run, and null for a null server.
    return server ? server->findChild<MallOrderStore *>(QString::fromLatin1(kMallOrderStoreName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QList<MallOrder> MallOrderStore::orders(const QString &custid) const
{
    QMutexLocker lock(&m_mutex);
    QList<MallOrder> list;
    // add appends, so walking backwards lists a customer's orders newest first.
    for (auto it = m_orders.crbegin(); it != m_orders.crend(); ++it) {
        if (it->custid == custid)
            list.append(*it);
    }
    return list;
}

std::optional<MallOrder> MallOrderStore::order(const QString &orderId) const
{
    QMutexLocker lock(&m_mutex);
    // Returns a copy of the first order with that id. Changing the copy does not change the store.
    for (const MallOrder &o : m_orders) {
        if (o.orderId == orderId)
            return o;
    }
    return std::nullopt;
}

void MallOrderStore::add(const MallOrder &order)
{
    QMutexLocker lock(&m_mutex);
    m_orders.append(order);
}

void MallOrderStore::setStatus(const QString &orderId, const QString &status)
{
    QMutexLocker lock(&m_mutex);
    const auto *server = qobject_cast<const MallServer *>(parent());
    // An unknown id changes nothing. paidAt is set only on the first move to "paid", so repeating
    // "paid" keeps the original pay time.
    for (MallOrder &o : m_orders) {
        if (o.orderId != orderId)
            continue;
        // The pay time the order detail shows is when the payment came, on the server's clock.
        if (status == QLatin1String("paid") && o.status != status && server)
            o.paidAt = server->now();
        o.status = status;
    }
}

QString MallOrderStore::nextOrderId()
{
    QMutexLocker lock(&m_mutex);
    // "8" followed by the counter padded to seven digits, so the counter value 1 gives "80000001"
    // and 12 gives "80000012". The width is a minimum, so larger counters give longer ids.
    return QStringLiteral("8%1").arg(m_next++, 7, 10, QLatin1Char('0'));
}

void MallOrderStore::reset()
{
    QMutexLocker lock(&m_mutex);
    // The counter is not cleared, so ids issued after a reset do not repeat earlier ones.
    m_orders.clear();
    m_checkouts.clear();
}

QString MallOrderStore::openCheckout(const Checkout &checkout)
{
    // The session id is a random 64-bit number in hex, made before the lock is taken. insert
    // replaces any session that already has the same id.
    const QString sid = QString::number(QRandomGenerator::global()->generate64(), 16);
    QMutexLocker lock(&m_mutex);
    m_checkouts.insert(sid, checkout);
    return sid;
}

std::optional<MallOrderStore::Checkout> MallOrderStore::checkout(const QString &sid) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_checkouts.constFind(sid);
    // An empty cookie value never matches a session, even if one were stored under the empty key.
    if (sid.isEmpty() || it == m_checkouts.constEnd())
        return std::nullopt;
    return it.value();
}

void registerCheckoutActions(MallServer &server)
{
    auto *orders = new MallOrderStore(&server);
    orders->setObjectName(QString::fromLatin1(kMallOrderStoreName));
    MallServer *s = &server;
    // The handler keeps raw pointers to the server and the store. The store is the server's child,
    // so it lives exactly as long as the server does.
    server.registerPath(kCheckoutPath, [s, orders](const MallRequest &r) -> MallHttpResponse {
        const QString op = r.param(QStringLiteral("op"));
        if (op == QLatin1String("data"))
            return checkoutData(*s, *orders, r);
        if (op == QLatin1String("submit"))
            return checkoutSubmit(*s, *orders, r);
        return checkoutOpen(*s, *orders, r);
    });
}
