/*
 * Serves the pay host's pages (/paycenter.php, /payok.php, /cashier.php) and the invoice actions.
 * A signed POST to the pay page lists the shopper's unpaid orders and opens a pay_sid session that
 * names the shopper in every pay link. The submit, bank and bank-pay steps then find the shopper
 * through that session alone. Submitting with the Alipay id opens a trade whose number the cashier
 * page accepts, and both the cashier's pay step and the bank pay step mark the orders paid in the
 * order stores. Orders are looked up first in the checkout store and then among the sample orders.
 * MallTradeStore keeps trades and sessions under one mutex and is found as a named child of the
 * server.
 */
#include "MallPayCenterActions.h"

#include "MallAccountActions.h"
#include "MallCartActions.h"
#include "MallCheckoutActions.h"
#include "MallJsonText.h"
#include "MallOrderActions.h"
#include "MallOrderPanelActions.h"
#include "MallServer.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace json = boost::json;
using malljson::jstr;

namespace {

// The object name under which the trade store is registered and looked up by MallTradeStore::of().
const char *const kMallTradeStoreName = "mallTradeStore";
// The pay_id values used in the page links. paySubmit accepts only the first two.
const QString kPayAliPayId = QStringLiteral("79");
const QString kPayWeChatId = QStringLiteral("82");
const QString kPayBankId = QStringLiteral("152");
const QString kPayPersonalTitle = QStringLiteral("个人");

// The title is escaped here, but the body is inserted as given, so callers escape the values they
// put into it.
MallHttpResponse payHtml(const QString &title, const QString &body)
{
    MallHttpResponse r;
    r.contentType = "text/html; charset=utf-8";
    r.body = QStringLiteral(
                 "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                 "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title>"
                 "<style>body{font-family:sans-serif;margin:0;color:#333;background:#f4f4f4}"
                 "h1{font-size:20px;background:#fff;margin:0;padding:16px;border-bottom:1px solid #ddd;text-align:center}"
                 ".box{background:#fff;margin:12px;padding:14px;border-radius:4px}"
                 ".line{display:flex;justify-content:space-between;padding:8px 0;border-bottom:1px solid #eee}"
                 ".total{color:#ff463c;font-size:20px}.ok{color:#2a9d3a}.no{color:#ff463c}"
                 "a.way{display:block;margin:10px 12px;padding:14px;background:#fff;border:1px solid #ddd;border-radius:4px;"
                 "color:#333;text-decoration:none;font-size:17px}"
                 "a.btn{display:block;width:88%;margin:14px auto;padding:13px;border-radius:4px;background:#ff463c;color:#fff;"
                 "font-size:17px;text-align:center;text-decoration:none}"
                 "a.plain{display:block;text-align:center;color:#666;margin:12px}</style></head>"
                 "<body>%2</body></html>")
                 .arg(title.toHtmlEscaped(), body)
                 .toUtf8();
    return r;
}

QString payEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The orders named by an order_info text ("id,amount;id,amount"): their ids in order.
QStringList payOrderIds(const QString &orderInfo)
{
    // Example: "A,1.00;B,2.00;A,3.00;" gives ["A","B"]. Amounts are ignored, duplicates keep their
    // first position, and empty segments are skipped.
    QStringList ids;
    for (const QString &pair : orderInfo.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString id = pair.section(QLatin1Char(','), 0, 0).trimmed();
        if (!id.isEmpty() && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

// One order the pay host takes payment for: a checkout order (MallOrderStore) or a sample
// order of the shopper's list (MallOrderListStore).
struct PayableOrder {
    QString orderId;
    qint64 cents = 0;
    bool paid = false;
};

std::optional<PayableOrder> payableOrder(MallServer &server, const QString &custid, const QString &id)
{
    // A checkout order takes precedence. If it exists but belongs to another shopper, the answer
    // is nullopt with no fallback to the sample orders.
    if (const MallOrderStore *store = MallOrderStore::of(&server)) {
        if (const auto o = store->order(id)) {
            if (o->custid != custid)
                return std::nullopt;
            return PayableOrder{o->orderId, o->amountCents, o->status != QLatin1String("unpaid")};
        }
    }
    MallOrderListStore *samples = MallOrderListStore::of(&server);
    if (!samples)
        return std::nullopt;
    for (const MallBigOrder &big : samples->bigOrders(custid)) {
        for (const MallSmallOrder &o : big.orders) {
            if (o.orderId == id)
                return PayableOrder{o.orderId, mallOrderAmountCents(big.shopId, o) - mallOrderCouponCents(server, o.orderId),
                                    !(o.statusCode == 0 && o.statusTitle == QStringLiteral("等待到款"))};
        }
    }
    return std::nullopt;
}

void payMarkPaid(MallServer &server, const QString &custid, const QString &id)
{
    MallOrderStore *store = MallOrderStore::of(&server);
    // Only an unpaid checkout order of this shopper changes to paid. A checkout order that is
    // found returns here either way, so it never reaches the sample store.
    if (const auto o = store ? store->order(id) : std::nullopt) {
        if (o->custid == custid && o->status == QLatin1String("unpaid"))
            store->setStatus(id, QStringLiteral("paid"));
        return;
    }
    if (MallOrderListStore *samples = MallOrderListStore::of(&server))
        samples->setStatus(custid, id, 100, QStringLiteral("正在配货"));
}

// The shopper's orders of the ids; nullopt when one is unknown or not the shopper's.
std::optional<QList<PayableOrder>> payOrdersOf(MallServer &server, const QString &custid, const QStringList &ids)
{
    QList<PayableOrder> orders;
    for (const QString &id : ids) {
        const auto order = payableOrder(server, custid, id);
        if (!order)
            return std::nullopt;
        orders.append(*order);
    }
    // An empty id list counts as unknown, so a request without order_info shows the missing-order
    // page.
    if (orders.isEmpty())
        return std::nullopt;
    return orders;
}

bool payAllPaid(const QList<PayableOrder> &orders)
{
    // True only if every order is paid; for an empty list all_of would be true, but payOrdersOf
    // never returns one.
    return std::all_of(orders.cbegin(), orders.cend(), [](const PayableOrder &o) { return o.paid; });
}

QString payOrderInfoText(const QList<PayableOrder> &orders)
{
    QStringList pairs;
    // Rebuilds order_info from the stored amounts, not from the amounts the request sent.
    for (const PayableOrder &o : orders)
        pairs.append(o.orderId + QLatin1Char(',') + mallMoneyText(o.cents));
    return pairs.join(QLatin1Char(';'));
}

QString payOrderLines(const QList<PayableOrder> &orders, qint64 *total)
{
    QString lines;
    for (const PayableOrder &o : orders) {
        *total += o.cents;
        lines += QStringLiteral("<div class=\"line\"><span>订单号 %1</span><span>¥%2 <b class=\"%3\">%4</b></span></div>")
                     .arg(payEscaped(o.orderId), mallMoneyText(o.cents), o.paid ? QStringLiteral("ok") : QStringLiteral("no"),
                          o.paid ? QStringLiteral("已支付") : QStringLiteral("待支付"));
    }
    return lines;
}

const QString kPayLeaveLinks = QStringLiteral("<a class=\"plain\" id=\"myorder\" href=\"myorder://\">查看我的订单</a>"
                                              "<a class=\"plain\" id=\"index\" href=\"index://\">继续购物</a>");

MallHttpResponse payNotice(const QString &title, const QString &message)
{
    // Both title and message are escaped. Every notice ends with the links back to the order list
    // and the shop.
    return payHtml(title, QStringLiteral("<h1>%1</h1><div class=\"box\" id=\"message\">%2</div>").arg(payEscaped(title), payEscaped(message)) +
                              kPayLeaveLinks);
}

// The signed pay-host request of a signed-in shopper; the refusal page otherwise.
std::optional<MallHttpResponse> payRefused(MallServer &server, const MallRequest &r, QString *custid)
{
    // The copy is checked as the "paycenter" action, so the pay host gets the same signature and
    // sign-in checks as an API request.
    MallRequest signedAs = r;
    signedAs.action = QStringLiteral("paycenter");
    // Only a POST passes; a set result from checkSignature counts as a refusal.
    if (r.method != "POST" || server.checkSignature(signedAs))
        return payNotice(QStringLiteral("支付中心"), QStringLiteral("非法操作"));
    if (mallRequireSignIn(server, signedAs, custid))
        return payNotice(QStringLiteral("支付中心"), QStringLiteral("登录已失效，请重新登录"));
    return std::nullopt;
}

MallHttpResponse payPage(MallServer &server, MallTradeStore &trades, const MallRequest &r)
{
    QString custid;
    if (auto refused = payRefused(server, r, &custid))
        return *refused;
    const auto orders = payOrdersOf(server, custid, payOrderIds(r.param(QStringLiteral("order_info"))));
    if (!orders)
        return payNotice(QStringLiteral("支付中心"), QStringLiteral("订单不存在"));
    qint64 total = 0;
    const QString lines = payOrderLines(*orders, &total);
    const bool allPaid = payAllPaid(*orders);
    // The page's pay links carry the page's session, which names the shopper to the pay host.
    const QString query = QStringLiteral("order_info=%1&amp;pay_sid=%2")
                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(payOrderInfoText(*orders))), trades.openSession(custid));
    QString ways;
    // A fully paid list gets no pay links, only the paid heading and the leave links.
    if (!allPaid) {
        ways = QStringLiteral("<a class=\"way\" id=\"alipay\" href=\"paycenter://sdk?pay_id=79&amp;%1\">支付宝支付</a>"
                              "<a class=\"way\" id=\"wechat\" href=\"paycenter://sdk?pay_id=82&amp;%1\">微信支付</a>"
                              "<a class=\"way\" id=\"bank\" href=\"/paycenter.php?op=bank&amp;pay_id=152&amp;%1\">网银支付</a>")
                   .arg(query);
    }
    return payHtml(QStringLiteral("支付中心"),
                   QStringLiteral("<h1>%1</h1><div class=\"box\">%2<div class=\"line\"><span>应付总额</span>"
                                  "<span class=\"total\" id=\"total\">¥%3</span></div></div>%4")
                       .arg(allPaid ? QStringLiteral("订单已支付") : QStringLiteral("选择支付方式"), lines, mallMoneyText(total), ways) +
                       kPayLeaveLinks);
}

// The orders of a pay link (order_info and the page's session), all waiting for payment.
std::optional<QList<PayableOrder>> payLinkOrders(MallServer &server, MallTradeStore &trades, const MallRequest &r, QString *custid)
{
    *custid = trades.custidOf(r.param(QStringLiteral("pay_sid")));
    // An unknown or missing pay_sid gives an empty shopper and no orders.
    if (custid->isEmpty())
        return std::nullopt;
    const auto orders = payOrdersOf(server, *custid, payOrderIds(r.param(QStringLiteral("order_info"))));
    // A link is refused once any of its orders is paid, so links from an old page stop working
    // after payment.
    if (!orders || std::any_of(orders->cbegin(), orders->cend(), [](const PayableOrder &o) { return o.paid; }))
        return std::nullopt;
    return orders;
}

MallHttpResponse paySubmit(MallServer &server, MallTradeStore &trades, const MallRequest &r)
{
    const QString payId = r.param(QStringLiteral("pay_id"));
    QString custid;
    const auto orders = payLinkOrders(server, trades, r, &custid);
    // Orders are checked before the method and pay id, so a stale link reports the orders even on
    // a wrong method.
    if (!orders)
        return MallServer::jsonResponse(MallServer::errorAnswer(1, QStringLiteral("订单不存在或已支付")));
    if (r.method != "POST" || (payId != kPayAliPayId && payId != kPayWeChatId))
        return MallServer::jsonResponse(MallServer::errorAnswer(1, QStringLiteral("支付方式不可用")));
    json::object answer{{"errorCode", 0}, {"errorMsg", ""}, {"pay_id", jstr(payId)}, {"order_info", jstr(payOrderInfoText(*orders))}};
    // Only the Alipay id opens a trade and gets a request string. WeChat gets the common answer
    // alone.
    if (payId == kPayAliPayId) {
        qint64 total = 0;
        QStringList ids;
        for (const PayableOrder &o : *orders) {
            total += o.cents;
            ids.append(o.orderId);
        }
        // The trade records the summed cents and order ids, and the cashier page later looks it up
        // by number.
        const QString tradeNo = trades.open(custid, ids, total);
        answer["alipay_request"] = jstr(QStringLiteral("partner=2088000000000000&seller_id=pay@vantrel.com&out_trade_no=%1"
                                                       "&subject=%2&total_fee=%3&service=mobile.securitypay.pay&_input_charset=utf-8")
                                            .arg(tradeNo, QStringLiteral("朗阅订单"), mallMoneyText(total)));
    }
    return MallServer::jsonResponse(answer);
}

MallHttpResponse payFailPage(MallServer &server, const MallRequest &r)
{
    QString custid;
    if (auto refused = payRefused(server, r, &custid))
        return *refused;
    return payHtml(QStringLiteral("支付未完成"),
                   QStringLiteral("<h1>支付未完成</h1><div class=\"box\" id=\"message\">订单尚未支付，您可以重新支付。</div>"
                                  "<a class=\"btn\" id=\"repay\" href=\"paycenter://repay\">重新支付</a>"
                                  "<a class=\"plain\" id=\"restart\" href=\"restart://\">重新选择支付方式</a>") +
                       kPayLeaveLinks);
}

// The result page from the pay host's own record: paid only when every order is.
MallHttpResponse payResultPage(const QList<PayableOrder> &orders)
{
    qint64 total = 0;
    const QString lines = payOrderLines(orders, &total);
    if (payAllPaid(orders))
        return payHtml(QStringLiteral("支付成功"), QStringLiteral("<h1 id=\"result\">支付成功</h1><div class=\"box\">%1</div>").arg(lines) +
                                                       kPayLeaveLinks);
    return payHtml(QStringLiteral("未支付"),
                   QStringLiteral("<h1 id=\"result\">未支付</h1><div class=\"box\">%1<div id=\"message\">尚未收到付款。</div></div>"
                                  "<a class=\"btn\" id=\"repay\" href=\"paycenter://repay\">重新支付</a>")
                           .arg(lines) +
                       kPayLeaveLinks);
}

MallHttpResponse payOk(MallServer &server, MallTradeStore &trades, const MallRequest &r)
{
    QString custid;
    // The bank flow arrives by redirect with only the session in its query. Every other result
    // request must be a signed POST.
    if (r.param(QStringLiteral("op")) == QLatin1String("bank"))
        custid = trades.custidOf(r.param(QStringLiteral("pay_sid")));
    else if (auto refused = payRefused(server, r, &custid))
        return *refused;
    // An empty shopper skips the lookup and shows the missing-order page.
    const auto orders = custid.isEmpty() ? std::nullopt : payOrdersOf(server, custid, payOrderIds(r.param(QStringLiteral("order_info"))));
    if (!orders)
        return payNotice(QStringLiteral("支付中心"), QStringLiteral("订单不存在"));
    // The page shows the stored state, so the bank flow's result depends on whether payBankPay
    // actually marked the orders.
    return payResultPage(*orders);
}

MallHttpResponse payBankPage(MallServer &server, MallTradeStore &trades, const MallRequest &r)
{
    QString custid;
    const auto orders = payLinkOrders(server, trades, r, &custid);
    if (!orders)
        return payNotice(QStringLiteral("网上银行"), QStringLiteral("订单不存在或已支付"));
    qint64 total = 0;
    for (const PayableOrder &o : *orders)
        total += o.cents;
    // The confirm link passes the request's own order_info and pay_sid on, percent-encoded, to the
    // bankpay step.
    const QString query = QStringLiteral("order_info=%1&amp;pay_sid=%2")
                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(r.param(QStringLiteral("order_info")))),
                                   QString::fromLatin1(QUrl::toPercentEncoding(r.param(QStringLiteral("pay_sid")))));
    return payHtml(QStringLiteral("网上银行"),
                   QStringLiteral("<h1>网上银行</h1><div class=\"box\">支付金额：<span class=\"total\" id=\"amount\">¥%1</span></div>"
                                  "<a class=\"btn\" id=\"pay\" href=\"/paycenter.php?op=bankpay&amp;%2\">确认支付</a>"
                                  "<a class=\"plain\" id=\"repay\" href=\"paycenter://repay\">选择其他支付方式</a>")
                       .arg(mallMoneyText(total), query));
}

MallHttpResponse payBankPay(MallServer &server, MallTradeStore &trades, const MallRequest &r)
{
    QString custid;
    // Orders are marked only when the link is still valid. The redirect below is sent either way,
    // and the result page then tells paid from unpaid.
    if (const auto orders = payLinkOrders(server, trades, r, &custid)) {
        for (const PayableOrder &o : *orders)
            payMarkPaid(server, custid, o.orderId);
    }
    MallHttpResponse redirect;
    redirect.status = 302;
    redirect.contentType = "text/html; charset=utf-8";
    redirect.headers.append(qMakePair(QByteArray("Location"),
                                      "/payok.php?op=bank&order_info=" + QUrl::toPercentEncoding(r.param(QStringLiteral("order_info"))) +
                                          "&pay_sid=" + QUrl::toPercentEncoding(r.param(QStringLiteral("pay_sid")))));
    return redirect;
}

// The gateway's cashier page of a trade; the scheme is the client's, kept to letters and digits.
MallHttpResponse cashierPage(MallServer &server, MallTradeStore &trades, const MallRequest &r)
{
    // The scheme must start with a lower-case letter and have at most 31 lower-case letters and
    // digits in all.
    static const QRegularExpression schemeForm(QStringLiteral("^[a-z][a-z0-9]{0,30}$"));
    const QString scheme = r.param(QStringLiteral("scheme"));
    const QString orderString = r.param(QStringLiteral("order_string"));
    QString tradeNo = r.param(QStringLiteral("out_trade_no"));
    // When out_trade_no is not given directly, it is read from the order_string, parsed as a
    // query.
    if (tradeNo.isEmpty())
        tradeNo = QUrlQuery(orderString).queryItemValue(QStringLiteral("out_trade_no"));
    const auto trade = trades.trade(tradeNo);
    if (!trade || !schemeForm.match(scheme).hasMatch())
        return payHtml(QStringLiteral("收银台"), QStringLiteral("<h1>收银台</h1><div class=\"box\" id=\"message\">交易不存在</div>"));
    const QString back = QStringLiteral("%1://safepay/?resultStatus=%2&out_trade_no=%3");
    if (r.param(QStringLiteral("op")) == QLatin1String("pay")) {
        // The trade and every order in it are marked paid on each pay request. A repeat leaves
        // checkout orders as they are and sets sample orders to the same status again.
        trades.markPaid(tradeNo);
        for (const QString &id : trade->orderIds)
            payMarkPaid(server, trade->custid, id);
        const QString link = back.arg(scheme, QStringLiteral("9000"), tradeNo);
        // The success page follows its return link on its own after 1200 ms.
        return payHtml(QStringLiteral("付款成功"),
                       QStringLiteral("<h1>付款成功</h1><div class=\"box\">已付款 <span class=\"total\">¥%1</span></div>"
                                      "<a class=\"btn\" id=\"return\" href=\"%2\">返回商户</a>"
                                      "<script>setTimeout(function(){location.href=document.getElementById('return').href;},1200);</script>")
                           .arg(mallMoneyText(trade->amountCents), payEscaped(link)));
    }
    // The pay link keeps the same trade number and scheme, so the op=pay request passes the same
    // checks.
    const QString payLink = QStringLiteral("/cashier.php?op=pay&out_trade_no=%1&scheme=%2").arg(tradeNo, scheme);
    const QString cancel = back.arg(scheme, QStringLiteral("6001"), tradeNo);
    return payHtml(QStringLiteral("收银台"),
                   QStringLiteral("<h1>付款信息</h1><div class=\"box\"><div class=\"line\"><span>商品</span><span>朗阅订单</span></div>"
                                  "<div class=\"line\"><span>交易号</span><span id=\"trade\">%1</span></div>"
                                  "<div class=\"line\"><span>付款金额</span><span class=\"total\" id=\"amount\">¥%2</span></div></div>"
                                  "<a class=\"btn\" id=\"confirm\" href=\"%3\">确认付款</a>"
                                  "<a class=\"plain\" id=\"cancel\" href=\"%4\">取消</a>")
                       .arg(payEscaped(tradeNo), mallMoneyText(trade->amountCents), payEscaped(payLink), payEscaped(cancel)));
}

// ---- invoices and coupons (API actions) ----

struct PayInvoiceTitles {
    // Guards the added titles, since the list and submit handlers share them.
    QMutex mutex;
    QMap<QString, QList<std::pair<QString, QString>>> added;   // custid -> (title, content)
};

json::value invoiceList(MallServer &server, PayInvoiceTitles &titles, const MallRequest &r)
{
    QString custid;
    if (auto refused = mallRequireSignIn(server, r, &custid))
        return *refused;
    // Every shopper sees the two fixed titles with ids 1 and 2 first.
    json::array list{json::object{{"id", "1"}, {"cust_id", jstr(custid)}, {"invoice_title", jstr(kPayPersonalTitle)}, {"invoice_content", "明细"}},
                     json::object{{"id", "2"}, {"cust_id", jstr(custid)}, {"invoice_title", "朗阅文化传播有限公司"}, {"invoice_content", "图书"}}};
    QMutexLocker lock(&titles.mutex);
    // Added titles are numbered from 3 in the order they were submitted, so ids depend on their
    // position, not on a stored key.
    int id = 3;
    for (const auto &[title, content] : titles.added.value(custid))
        list.push_back(json::object{{"id", jstr(QString::number(id++))}, {"cust_id", jstr(custid)}, {"invoice_title", jstr(title)},
                                    {"invoice_content", jstr(content)}});
    return json::object{{"invoice", list}};
}

json::value invoiceSubmit(MallServer &server, PayInvoiceTitles &titles, const MallRequest &r)
{
    QString custid;
    if (auto refused = mallRequireSignIn(server, r, &custid))
        return *refused;
    // A request that is not a POST gets the sample order-flow file instead of adding a title.
    if (r.method != "POST")
        return server.dataFile(QStringLiteral("paycenter/order_flow_list.json"));
    const QString title = r.param(QStringLiteral("invoice_title")).trimmed();
    // The title is trimmed first, so a title of blanks counts as missing. An order_sequence_id is
    // also required.
    if (title.isEmpty() || r.param(QStringLiteral("order_sequence_id")).isEmpty())
        return MallServer::errorAnswer(1, QStringLiteral("请填写发票抬头"));
    QMutexLocker lock(&titles.mutex);
    titles.added[custid].append({title, r.param(QStringLiteral("invoice_content"))});
    return json::object{};
}

} // namespace

MallTradeStore::MallTradeStore(MallServer *server) : QObject(server) {}

MallTradeStore *MallTradeStore::of(const MallServer *server)
{
    return server ? server->findChild<MallTradeStore *>(QString::fromLatin1(kMallTradeStoreName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QString MallTradeStore::open(const QString &custid, const QStringList &orderIds, qint64 amountCents)
{
    QMutexLocker lock(&m_mutex);
    // The number is "T" followed by the counter padded to 9 digits; a counter value of 7 gives
    // "T000000007".
    const QString no = QStringLiteral("T%1").arg(m_next++, 9, 10, QLatin1Char('0'));
    m_trades.insert(no, Trade{no, custid, orderIds, amountCents, false});
    return no;
}

QString MallTradeStore::openSession(const QString &custid)
{
    // The session id is a random 64-bit value in hex, up to 16 characters. It is generated before
    // the lock is taken.
    const QString sid = QString::number(QRandomGenerator::global()->generate64(), 16);
    QMutexLocker lock(&m_mutex);
    m_sessions.insert(sid, custid);
    return sid;
}

QString MallTradeStore::custidOf(const QString &sid) const
{
    QMutexLocker lock(&m_mutex);
    // An unknown sid gives an empty shopper, which the pay-link steps take as a refusal.
    return m_sessions.value(sid);
}

std::optional<MallTradeStore::Trade> MallTradeStore::trade(const QString &tradeNo) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_trades.constFind(tradeNo);
    if (it == m_trades.constEnd())
        return std::nullopt;
    // Returns a copy, so the caller can use it after the lock is released.
    return it.value();
}

void MallTradeStore::markPaid(const QString &tradeNo)
{
    QMutexLocker lock(&m_mutex);
    // Unknown trade numbers are ignored.
    if (m_trades.contains(tradeNo))
        m_trades[tradeNo].paid = true;
}

void registerPayCenterActions(MallServer &server)
{
    auto *trades = new MallTradeStore(&server);
    // The name must be set before of() can find the store.
    trades->setObjectName(QString::fromLatin1(kMallTradeStoreName));
    MallServer *s = &server;
    // Dispatches on op. Any op that is not listed, or none at all, shows the pay page.
    server.registerPath(QStringLiteral("/paycenter.php"), [s, trades](const MallRequest &r) -> MallHttpResponse {
        const QString op = r.param(QStringLiteral("op"));
        if (op == QLatin1String("submit"))
            return paySubmit(*s, *trades, r);
        if (op == QLatin1String("fail"))
            return payFailPage(*s, r);
        if (op == QLatin1String("bank"))
            return payBankPage(*s, *trades, r);
        if (op == QLatin1String("bankpay"))
            return payBankPay(*s, *trades, r);
        return payPage(*s, *trades, r);
    });
    server.registerPath(QStringLiteral("/payok.php"), [s, trades](const MallRequest &r) { return payOk(*s, *trades, r); });
    server.registerPath(QStringLiteral("/cashier.php"), [s, trades](const MallRequest &r) { return cashierPage(*s, *trades, r); });

    // The shared pointer keeps the titles alive for as long as either invoice handler holds it.
    auto titles = std::make_shared<PayInvoiceTitles>();
    server.registerAction(QStringLiteral("list_invoice"), true, [s, titles](const MallRequest &r) { return invoiceList(*s, *titles, r); });
    server.registerAction(QStringLiteral("submit_invoice"), true, [s, titles](const MallRequest &r) { return invoiceSubmit(*s, *titles, r); });
    server.registerAction(QStringLiteral("list_invoice_type"), true, [s](const MallRequest &r) -> json::value {
        if (auto refused = mallRequireSignIn(*s, r))
            return *refused;
        const json::array types{"明细", "图书", "办公用品"};
        // Without an order the server answers the bare list, as its older form did.
        if (!r.hasParam(QStringLiteral("order_sequence_id")))
            return types;
        return json::object{{"invoices", types}};
    });
    server.registerAction(QStringLiteral("cancel_invoice"), true, [s](const MallRequest &r) -> json::value {
        if (auto refused = mallRequireSignIn(*s, r))
            return *refused;
        // Cancelling only checks sign-in and that an order was named; nothing is stored or
        // removed.
        if (r.param(QStringLiteral("order_sequence_id")).isEmpty())
            return MallServer::errorAnswer(1, QStringLiteral("订单不存在"));
        return json::object{};
    });

    // The coupon-and-money and native order-flow actions no screen sends: sample answers.
    const struct {
        const char *action;
        const char *file;
    } files[] = {
        {"get_pxmoney_total", "paycenter/pxmoney_total.json"},   {"check_coupon_exists", "paycenter/plain.json"},
        {"get_valid_coupon", "paycenter/valid_coupon.json"},     {"use_pxmoney", "paycenter/plain.json"},
        {"use_cash_money", "paycenter/plain.json"},              {"use_coupon", "paycenter/plain.json"},
        {"cancel_pelora_money", "paycenter/plain.json"},         {"cancel_coupon_money", "paycenter/plain.json"},
        {"cancel_cash_money", "paycenter/plain.json"},           {"get_order_flow", "paycenter/order_flow.json"},
        {"save_address", "paycenter/order_flow_list.json"},      {"list_ship_date_type_new", "paycenter/plain.json"},
        {"submit_ship_date_type", "paycenter/order_flow_list.json"}, {"submit_order_flow", "paycenter/order_flow_list.json"},
        {"list_payment_type", "paycenter/payment_types.json"},  {"save_payment", "paycenter/order_flow_list.json"},
        {"get_shipment_options", "paycenter/shipment_options.json"}, {"del_invoice", "paycenter/plain.json"},
        {"submit_ship_msg", "paycenter/order_flow_list.json"},  {"submit_package_type", "paycenter/order_flow_list.json"},
    };
    for (const auto &f : files) {
        // Only actions not already registered get a sample file, so a handler registered elsewhere
        // is kept.
        if (!server.hasAction(QString::fromLatin1(f.action)))
            server.registerFileAction(QString::fromLatin1(f.action), true, QString::fromLatin1(f.file));
    }
}
