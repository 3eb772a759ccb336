// A checkout on the mall server as the app makes it, from the cart and by buy-now: the checkout
// page's amounts for the shipment picked, the order its submit places, what the pay page and the
// cashier charge for it, and the totals, freight and delivery way the order answers carry, before
// and after the payment. Asked in-process through MallServer::handle with requests signed here.

#include "MallAccountActions.h"
#include "MallCartActions.h"
#include "MallCheckoutActions.h"
#include "MallHttpUtil.h"
#include "MallInProcessSupport.h"
#include "MallServer.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace json = boost::json;

namespace {

constexpr qint64 kCheckoutTestNow = 1800000000;
const QString kCheckoutTestUdid = QStringLiteral("C0000000000000000000000000000003");
const QString kCheckoutTestShopper = QStringLiteral("10001");

// What one page or API answer says.
struct CheckoutTestAnswer {
    MallHttpResponse response;
    QString html() const { return QString::fromUtf8(response.body); }
    json::object json() const
    {
        boost::system::error_code ec;
        json::value v = json::parse(json::string_view(response.body.constData(), size_t(response.body.size())), ec);
        return !ec && v.is_object() ? v.as_object() : json::object{};
    }
};

QString checkoutTestText(const json::value *v)
{
    return v && v->is_string() ? QString::fromUtf8(v->as_string().c_str()) : QString();
}

QString checkoutTestText(const json::object &o, const char *key)
{
    return checkoutTestText(o.if_contains(key));
}

// The text inside the element of `id` in a page ("¥764.00" of <span id="total">¥764.00</span>).
QString checkoutTestElementText(const QString &html, const QString &id)
{
    const QRegularExpression element(QStringLiteral("id=\"%1\"[^>]*>([^<]*)<").arg(id));
    return element.match(html).captured(1);
}

// The link of the element of `id` in a page, its "&amp;" read back as "&".
QString checkoutTestLink(const QString &html, const QString &id)
{
    const QRegularExpression element(QStringLiteral("id=\"%1\"[^>]*href=\"([^\"]*)\"").arg(id));
    return element.match(html).captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

class MallCheckoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        server = std::make_unique<MallServer>();
        server->setSettingsFile(mallWriteTestSettings(dir));
        server->setFixedClock(kCheckoutTestNow);
        ASSERT_TRUE(server->start());
        token = MallAccountStore::of(server.get())->openSession(kCheckoutTestUdid, kCheckoutTestShopper);
    }

    CheckoutTestAnswer ask(MallRequest r, const QString &path, const QMap<QString, QString> &params,
                           const QByteArray &cookie = {})
    {
        r.path = path;
        for (auto it = params.cbegin(); it != params.cend(); ++it) {
            r.params.insert(it.key(), it.value());
            r.query += QLatin1Char('&') + it.key() + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(it.value()));
        }
        if (!cookie.isEmpty())
            r.headers.append(qMakePair(QByteArray("Cookie"), cookie));
        return CheckoutTestAnswer{server->handle(r).response};
    }
    CheckoutTestAnswer page(const QString &path, const QMap<QString, QString> &params, const QByteArray &method = "GET",
                            const QByteArray &cookie = {})
    {
        MallRequest r;
        r.method = method;
        return ask(r, path, params, cookie);
    }
    // A signed API action of the signed-in shopper.
    json::object api(const QString &action, QMap<QString, QString> params = {})
    {
        params.insert(QStringLiteral("token_id"), token);
        return ask(mallSignedRequest(*server, action, kCheckoutTestUdid), QStringLiteral("/index.php"), params).json();
    }

    // Opens the checkout page of `shopId` as the app's checkout panel does; its session cookie.
    QByteArray openCheckout(const QString &shopId)
    {
        const qint64 now = server->now();
        const CheckoutTestAnswer opened = page(
            QStringLiteral("/h5_checkout.php"),
            {{QStringLiteral("action"), QStringLiteral("get_order_flow")},
             {QStringLiteral("shop_id"), shopId},
             {QStringLiteral("token"), token},
             {QStringLiteral("udid"), kCheckoutTestUdid},
             {QStringLiteral("user_client"), QStringLiteral("ipad")},
             {QStringLiteral("client_version"), QStringLiteral("3.4.5")},
             {QStringLiteral("union_id"), QStringLiteral("P-1")},
             {QStringLiteral("timestamp"), QString::number(now)},
             {QStringLiteral("time_code"), mallhttp::md5Upper(QStringLiteral("get_order_flow,%1,salt,%2").arg(now).arg(token))}});
        for (const auto &[name, value] : opened.response.headers) {
            if (name == "Set-Cookie")
                return value.left(value.indexOf(';'));
        }
        return {};
    }

    // The mall's pay page of an order ("paycenter://<id>,<amount>" handed to the pay centre).
    QString payPage(const QString &orderId, const QString &amount)
    {
        MallRequest r = mallSignedRequest(*server, QStringLiteral("paycenter"), kCheckoutTestUdid, "POST");
        return ask(r, QStringLiteral("/paycenter.php"),
                   {{QStringLiteral("token_id"), token}, {QStringLiteral("order_info"), orderId + QLatin1Char(',') + amount}})
            .html();
    }

    // Pays by the pay page's first way: the amount the pay host opened the trade with and the one
    // the cashier page shows; the cashier's confirmation marks the order paid.
    QPair<QString, QString> payAtTheCashier(const QString &payPageHtml)
    {
        const QUrlQuery link(QUrl(checkoutTestLink(payPageHtml, QStringLiteral("alipay"))));
        const json::object submitted = page(QStringLiteral("/paycenter.php"),
                                            {{QStringLiteral("op"), QStringLiteral("submit")},
                                             {QStringLiteral("pay_id"), link.queryItemValue(QStringLiteral("pay_id"))},
                                             {QStringLiteral("order_info"), link.queryItemValue(QStringLiteral("order_info"), QUrl::FullyDecoded)},
                                             {QStringLiteral("pay_sid"), link.queryItemValue(QStringLiteral("pay_sid"))}},
                                            "POST")
                                           .json();
        const QUrlQuery trade(checkoutTestText(submitted, "alipay_request"));
        const QString tradeNo = trade.queryItemValue(QStringLiteral("out_trade_no"));
        const QString cashier = page(QStringLiteral("/cashier.php"),
                                     {{QStringLiteral("out_trade_no"), tradeNo}, {QStringLiteral("scheme"), QStringLiteral("mallapp")}})
                                    .html();
        page(QStringLiteral("/cashier.php"), {{QStringLiteral("op"), QStringLiteral("pay")},
                                              {QStringLiteral("out_trade_no"), tradeNo},
                                              {QStringLiteral("scheme"), QStringLiteral("mallapp")}});
        return qMakePair(trade.queryItemValue(QStringLiteral("total_fee")), checkoutTestElementText(cashier, QStringLiteral("amount")));
    }

    // The order's row of order_list: its order_price.
    QString listedPrice(const QString &orderId)
    {
        const json::object list = api(QStringLiteral("order_list"), {{QStringLiteral("page_size"), QStringLiteral("100")}});
        const json::array *bigs = list.contains("big_order_list") ? list.at("big_order_list").if_array() : nullptr;
        for (const json::value &big : bigs ? *bigs : json::array()) {
            for (const json::value &small : big.at("small_order_list").as_array()) {
                if (checkoutTestText(small.as_object(), "order_id") == orderId)
                    return checkoutTestText(small.as_object(), "order_price");
            }
        }
        return QStringLiteral("<not listed>");
    }

    // The order's package in the personal centre's panel: its price and its parent's payable.
    QPair<QString, QString> panelPrices(const QString &orderId)
    {
        const json::object list = api(QStringLiteral("list_order"), {{QStringLiteral("pagesize"), QStringLiteral("100")}});
        const json::array *parents = list.contains("order_list") ? list.at("order_list").if_array() : nullptr;
        for (const json::value &parent : parents ? *parents : json::array()) {
            for (const json::value &package : parent.at("order_info").as_array()) {
                if (checkoutTestText(package.as_object(), "order_id") == orderId)
                    return qMakePair(checkoutTestText(package.as_object(), "price"),
                                     checkoutTestText(parent.as_object(), "total_payable"));
            }
        }
        return {};
    }

    QTemporaryDir dir;
    std::unique_ptr<MallServer> server;
    QString token;
};

} // namespace

// Whatever shipment the shopper picks, on either road, the checkout page, the pay page, the
// cashier, the order list, the order detail and the personal centre's panel name one amount,
// and the order keeps the shipment and its fee.
TEST_F(MallCheckoutTest, TheOrderKeepsTheShipmentAndEveryAnswerTheAmountTheCashierCharges)
{
    const struct {
        const char *road;
        const char *buyNow;     // the item bought now; none: the cart's checked lines
        const char *shipment;
        const char *shipName;
        const char *goods;
        const char *fee;
        const char *amount;
    } cases[] = {
        {"cart, next day", "", "s2", "次日达", "754.00", "10.00", "764.00"},
        {"buy now, next day", "200303", "s2", "次日达", "598.00", "10.00", "608.00"},
        // Below the own store's free-freight line, the free shipment stays free.
        {"buy now below 99.00, ordinary", "1004", "s1", "普通快递（免运费）", "79.00", "0.00", "79.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.road);
        MallCartStore::of(server.get())->reset();
        if (*c.buyNow) {
            const json::object bought = api(QStringLiteral("one_click_buying_new"),
                                            {{QStringLiteral("product_id"), QString::fromLatin1(c.buyNow)}, {QStringLiteral("count"), QStringLiteral("1")}});
            ASSERT_EQ(bought.at("errorCode").to_number<qint64>(), 0) << json::serialize(bought);
        }
        const QByteArray cookie = openCheckout(QStringLiteral("0"));
        ASSERT_FALSE(cookie.isEmpty());

        // The page's figures for the shipment the shopper picks.
        const json::object data = page(QStringLiteral("/h5_checkout.php"), {{QStringLiteral("op"), QStringLiteral("data")}}, "GET", cookie).json();
        EXPECT_EQ(checkoutTestText(data, "goods"), QString::fromUtf8(c.goods));
        bool offered = false;
        for (const json::value &s : data.at("shipments").as_array()) {
            if (checkoutTestText(s.as_object(), "id") != QLatin1String(c.shipment))
                continue;
            offered = true;
            EXPECT_EQ(checkoutTestText(s.as_object(), "text"), QString::fromUtf8(c.shipName));
            EXPECT_EQ(checkoutTestText(s.as_object(), "fee"), QString::fromUtf8(c.fee));
            EXPECT_EQ(checkoutTestText(s.as_object(), "total"), QString::fromUtf8(c.amount));
        }
        EXPECT_TRUE(offered);

        const QString placed = page(QStringLiteral("/h5_checkout.php"),
                                    {{QStringLiteral("op"), QStringLiteral("submit")},
                                     {QStringLiteral("address_id"), QStringLiteral("a1")},
                                     {QStringLiteral("shipment_id"), QString::fromLatin1(c.shipment)}},
                                    "POST", cookie)
                                   .html();
        const QString orderId = checkoutTestElementText(placed, QStringLiteral("order_id"));
        ASSERT_FALSE(orderId.isEmpty()) << placed.toStdString();
        EXPECT_EQ(checkoutTestLink(placed, QStringLiteral("pay")), QStringLiteral("paycenter://%1,%2").arg(orderId, QString::fromUtf8(c.amount)));
        const auto order = MallOrderStore::of(server.get())->order(orderId);
        ASSERT_TRUE(order);
        EXPECT_EQ(order->shipment, QString::fromUtf8(c.shipName));

        const auto answersCarry = [&](const QString &amount, const char *when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(listedPrice(orderId), amount);
            const json::object detail = api(QStringLiteral("get_order"), {{QStringLiteral("order_id"), orderId}});
            EXPECT_EQ(checkoutTestText(detail, "payable"), amount);
            EXPECT_EQ(checkoutTestText(detail, "ProductTotal"), QString::fromUtf8(c.goods));
            EXPECT_EQ(checkoutTestText(detail, "ShippingFee"), QString::fromUtf8(c.fee));
            EXPECT_EQ(checkoutTestText(detail, "ShipType"), QString::fromUtf8(c.shipName));
            EXPECT_EQ(panelPrices(orderId), qMakePair(amount, amount));
        };
        answersCarry(QString::fromUtf8(c.amount), "unpaid");

        // The pay centre opens the mall's pay page with the list's amount; the cashier charges it.
        const QString pay = payPage(orderId, listedPrice(orderId));
        EXPECT_EQ(checkoutTestElementText(pay, QStringLiteral("total")), QStringLiteral("¥") + QString::fromUtf8(c.amount));
        EXPECT_EQ(payAtTheCashier(pay), qMakePair(QString::fromUtf8(c.amount), QStringLiteral("¥") + QString::fromUtf8(c.amount)));
        EXPECT_EQ(MallOrderStore::of(server.get())->order(orderId)->status, QStringLiteral("paid"));
        answersCarry(QString::fromUtf8(c.amount), "paid");
    }
}
