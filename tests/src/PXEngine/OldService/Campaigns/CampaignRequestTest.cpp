// What the campaign services send: the action, their own parameters in order, the port of the
// host, what goes after the signature part, and what a debug line of them shows.

#include "PXEngine/OldService/PXChargeService/PXChargeService.h"
#include "PXEngine/OldService/PXFlashService/PXFlashService.h"
#include "PXEngine/OldService/PXIWantService/PXIWantService.h"
#include "PXEngine/OldService/PXLotteryService/PXLotteryService.h"
#include "PXEngine/OldService/PXMagazineService/PXMagazineService.h"
#include "PXEngine/OldService/PXSeckillService/PXSeckillService.h"
#include "PXEngine/OldService/PXShakeService/PXShakeService.h"
#include "PXEngine/Utilities/Utilities.h"
#include "src/PXEngine/EngineTestSupport.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

// Fixture that builds request URLs and slices them into the service's own parameters and whatever
// follows the signed envelope, so each part can be compared exactly.
class CampaignRequestTest : public EngineTest
{
protected:
    // Stored under API_PREFIX by the first test; port 82 is the one some services replace (flash
    // to 8282; lottery status, detail and submit to 8283, per the cases).
    static constexpr const char *kPort82Prefix = "http://mall.example.test:82/index.php";

    // Returns the text strictly between the end of "client_version=3.4.5" and "&udid=". For
    // example, "...client_version=3.4.5&page=2&udid=..." gives "&page=2", and a service with no
    // parameters of its own gives "". Both markers must be present in the URL.
    static QString ownParams(const QString &url)
    {
        const QString from = QStringLiteral("client_version=3.4.5");
        const qsizetype start = url.indexOf(from) + from.size();
        return url.mid(start, url.indexOf(QStringLiteral("&udid=")) - start);
    }
    // What follows the signed envelope (its last parameter is union_id).
    static QString afterSignature(const QString &url)
    {
        // Finds union_id, then the first '&' after it. For "...&union_id=u&ps=10&pn=1" this
        // returns "&ps=10&pn=1"; when union_id is the last parameter there is no later '&', so the
        // result is empty.
        const qsizetype unionAt = url.indexOf(QStringLiteral("&union_id="));
        const qsizetype next = url.indexOf(QLatin1Char('&'), unionAt + 1);
        return next < 0 ? QString() : url.mid(next);
    }
    // Builds a service with no parent and a default PXServiceAction; these tests only build URLs
    // and never send them.
    template <class S>
    static std::shared_ptr<S> make()
    {
        return std::make_shared<S>(nullptr, PXServiceAction());
    }
};

} // namespace

// Every URL below is built from this prefix, so each request's host starts at port 82 and the
// services that rewrite it show their own port in the cases.
TEST_F(CampaignRequestTest, EachRequestSendsItsActionParametersAndPort)
{
    defaults()->setObject(QString::fromLatin1(kPort82Prefix), QStringLiteral("API_PREFIX"));
    // The expected img_size comes from the same utility the seckill list uses, so the case holds
    // whatever size it picks.
    const QString img = Utilities::chooseImageSize();
    auto seckill = make<PXSeckillService>();
    auto flash = make<PXFlashService>();
    auto lottery = make<PXLotteryService>();
    auto magazine = make<PXMagazineService>();
    auto charge = make<PXChargeService>();
    auto iwant = make<PXIWantService>();
    // The shake service takes a parent and a delegate rather than an action, hence the two nulls.
    auto shake = std::make_shared<PXShakeService>(nullptr, nullptr);
    // Only four fields are set. The lottery submit case expects them as cust_name, id_card, lotid,
    // MultiNum: that is the service's order, not the order they are set here, and unset fields are
    // absent.
    LotterySubmitOrder form;
    form.cust_name = QStringLiteral("鹿小姐");
    form.MultiNum = QStringLiteral("2");
    form.id_card = QStringLiteral("110101199001011234");
    form.lotid = QString(QLatin1String(""));   // set, though empty: still sent

    // params is what ownParams must return, and tail is what afterSignature must return; an empty
    // tail means union_id ends the URL.
    struct Case {
        const char *what;
        std::function<QString()> url;
        const char *action;
        QString params;
        const char *port;       // the host's port as sent
        QString tail;           // what follows the signature part
    };
    // Notable rules in this table: an empty seckill page id drops pageid; flash sends nothing in
    // its own slot and puts ps, pn and img_size after the signature, dropping an empty ps; a phone
    // location always sends phone_number=, even when the number is empty or null; a price range
    // drops empty and null ids; and the submit's extra query is appended after the signature, with
    // spaces encoded as %20 and existing escapes kept.
    const Case cases[] = {
        {"seckill, page id", [&] { return seckill->urlForSeckillList(QStringLiteral("2801"), 3); }, "list_cms",
         "&pageid=2801&page_no=3&img_size=" + img, ":82/", {}},
        {"seckill, empty page id", [&] { return seckill->urlForSeckillList(QString(), 1); }, "list_cms",
         "&page_no=1&img_size=" + img, ":82/", {}},
        {"flash, both", [&] { return flash->urlForFlashPriceList(QStringLiteral("10"), QStringLiteral("1")); },
         "get_daily_flash_price", "", ":8282/", "&ps=10&pn=1&img_size=e"},
        {"flash, empty size", [&] { return flash->urlForFlashPriceList(QString(QLatin1String("")), QStringLiteral("2")); },
         "get_daily_flash_price", "", ":8282/", "&pn=2&img_size=e"},
        {"lottery list", [&] { return lottery->urlForLotteryOrderList(QStringLiteral("2"), QString()); },
         "lottery_get_order_list", "&page=2", ":82/", {}},
        {"lottery list, none", [&] { return lottery->urlForLotteryOrderList(QString(), QString()); },
         "lottery_get_order_list", "", ":82/", {}},
        {"lottery pages", [&] { return lottery->urlForLotteryhtml5(); }, "lottery_redirect_to_html5", "", ":82/", {}},
        {"lottery status", [&] { return lottery->urlForLotteryuserStatus(); }, "lottery_get_user_status", "", ":8283/", {}},
        {"lottery detail", [&] { return lottery->urlForLotteryDetail(QStringLiteral("L1")); }, "lottery_get_order_detail",
         "&order_id=L1", ":8283/", {}},
        {"lottery detail, no id", [&] { return lottery->urlForLotteryDetail(QString()); }, "lottery_get_order_detail", "",
         ":8283/", {}},
        {"lottery submit, empty form", [&] { return lottery->urlForLotterySubmitOrder(QString(), LotterySubmitOrder()); },
         "lottery_submit_order", "", ":8283/", {}},
        {"lottery submit", [&] { return lottery->urlForLotterySubmitOrder(QStringLiteral("channel=app&src=pad%20x y"), form); },
         "lottery_submit_order",
         "&cust_name=%E9%B9%BF%E5%B0%8F%E5%A7%90&id_card=110101199001011234&lotid=&MultiNum=2", ":8283/",
         "&channel=app&src=pad%20x%20y"},
        {"magazine", [&] { return magazine->urlForMagazineList(); }, "list_maz", "", ":82/", {}},
        {"shake settings", [&] { return shake->urlForShakeConfig(); }, "waggle_get_config", "", ":82/", {}},
        {"shake draw", [&] { return shake->urlForShakeRequest(); }, "waggle_draw", "&img_size=h", ":82/", {}},
        {"shake bind", [&] { return shake->urlForBindGift(QStringLiteral("A1"), QStringLiteral("12 34")); },
         "waggle_bind_coupon", "&apply_id=A1&captcha=12%2034", ":82/", {}},
        {"top-up amounts", [&] { return charge->urlForChargePriceList(); }, "recharge_price", "", ":82/", {}},
        {"top-up location", [&] { return charge->urlForPhoneLocation(QStringLiteral("13800138000")); },
         "recharge_phone_location", "&phone_number=13800138000", ":82/", {}},
        {"top-up location, empty", [&] { return charge->urlForPhoneLocation(QString(QLatin1String(""))); },
         "recharge_phone_location", "&phone_number=", ":82/", {}},
        {"top-up location, nil", [&] { return charge->urlForPhoneLocation(QString()); }, "recharge_phone_location",
         "&phone_number=", ":82/", {}},
        {"top-up price, amount only",
         [&] { return charge->urlForPriceRange(QString(QLatin1String("")), QString(), QStringLiteral("50")); },
         "recharge_price", "&charge_amount=50", ":82/", {}},
        {"top-up price",
         [&] { return charge->urlForPriceRange(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("50")); },
         "recharge_price", "&supplier_id=1&area_id=11&charge_amount=50", ":82/", {}},
        {"top-up balance", [&] { return charge->urlForBalance(QStringLiteral("49.75"), QStringLiteral("13800138000")); },
         "recharge_cust_cash", "&sale_price=49.75&phone_number=13800138000", ":82/", {}},
        {"top-up order", [&] { return charge->urlForMakeOrder(); }, "recharge_make_order", "", ":82/", {}},
        {"top-up orders", [&] { return charge->urlForChargeOrderList(QStringLiteral("1"), QStringLiteral("10")); },
         "recharge_order_list", "&page=1&page_size=10", ":82/", {}},
        {"topic post", [&] { return iwant->urlForUpload(); }, "iwant_add_original", "", ":82/", {}},
    };
    // Each case is checked four ways: host and port, action placement, own parameters, and tail.
    for (const Case &c : cases) {
        const QString url = c.url();
        EXPECT_TRUE(url.startsWith(QStringLiteral("http://mall.example.test") + QLatin1String(c.port))) << c.what << " " << url.toStdString();
        // The action must come right after index.php? and be followed by '&', so a longer action
        // name sharing this one as a prefix cannot match.
        EXPECT_TRUE(url.contains(QStringLiteral("index.php?action=") + QLatin1String(c.action) + QLatin1Char('&'))) << c.what;
        EXPECT_EQ(ownParams(url), c.params) << c.what;
        EXPECT_EQ(afterSignature(url), c.tail) << c.what;
        // The signature covers the action as sent.
        const QUrlQuery query(QUrl(url).query());
        const qint64 stamp = query.queryItemValue(QStringLiteral("timestamp")).toLongLong();
        EXPECT_EQ(query.queryItemValue(QStringLiteral("time_code")), sign(QLatin1String(c.action), stamp, QStringLiteral("Qm7rTz4k"), kUdid))
            << c.what;
    }
}

// The ports change only when the host itself is on 82: a prefix with no port, with port 8200, or
// with ":82" only inside its path comes back unchanged.
TEST_F(CampaignRequestTest, PortsMoveOnlyFromPort82)
{
    auto flash = make<PXFlashService>();
    auto lottery = make<PXLotteryService>();
    for (const char *prefix : {"http://mall.example.test/index.php", "http://mall.example.test:8200/index.php",
                               "http://mall.example.test:9000/a:82/index.php"}) {
        defaults()->setObject(QString::fromLatin1(prefix), QStringLiteral("API_PREFIX"));
        const QString host = QString::fromLatin1(prefix).section(QStringLiteral("/index.php"), 0, 0);
        EXPECT_TRUE(flash->urlForFlashPriceList(QStringLiteral("10"), QStringLiteral("1")).startsWith(host + QStringLiteral("/index.php?"))) << prefix;
        EXPECT_TRUE(lottery->urlForLotteryuserStatus().startsWith(host + QStringLiteral("/index.php?"))) << prefix;
        EXPECT_TRUE(lottery->urlForLotteryDetail(QStringLiteral("7")).startsWith(host + QStringLiteral("/index.php?"))) << prefix;
    }
}

// makeOrderBody always lays out its eight values as form fields in this fixed order.
TEST_F(CampaignRequestTest, TheTopUpOrderGoesAsAFormBody)
{
    const QByteArray body = PXChargeService::makeOrderBody(
        QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("50"), QStringLiteral("13800138000"),
        QStringLiteral("49.75"), QStringLiteral("1"), QStringLiteral("12.00"), QStringLiteral("R1110050"));
    EXPECT_EQ(body, QByteArray("supplier_id=1&area_id=11&charge_amount=50&phone_number=13800138000&sale_price=49.75"
                               "&if_used_cust_cash=1&used_cust_cash_amount=12.00&product_id=R1110050"));
    // A value cannot add a field of its own.
    EXPECT_EQ(PXChargeService::makeOrderBody(QStringLiteral("1&product_id=0"), {}, {}, {}, {}, {}, {}, {}),
              QByteArray("supplier_id=1%26product_id%3D0&area_id=&charge_amount=&phone_number=&sale_price="
                         "&if_used_cust_cash=&used_cust_cash_amount=&product_id="));
}

TEST_F(CampaignRequestTest, DebugLinesMaskIdentityPhoneAndCaptcha)
{
    auto lottery = make<PXLotteryService>();
    LotterySubmitOrder form;
    form.cust_name = QStringLiteral("lu");
    form.id_card = QStringLiteral("110101199001011234");
    form.win_tel = QStringLiteral("13800138000");
    // The submit URL is masked before logging: the id card and phone values become ***, while
    // their keys stay in place.
    const QString submit = PXOldService::redactedForLog(lottery->urlForLotterySubmitOrder(QString(), form));
    EXPECT_TRUE(submit.contains(QStringLiteral("&id_card=***&win_tel=***"))) << submit.toStdString();
    EXPECT_FALSE(submit.contains(QStringLiteral("110101199001011234")));

    // Only the captcha value up to the next '&' is replaced; the apply_id before it and the x=1
    // after it are kept.
    EXPECT_EQ(PXOldService::redactedForLog(QStringLiteral("http://h/i.php?action=waggle_bind_coupon&apply_id=A1&captcha=654321&x=1")),
              QStringLiteral("http://h/i.php?action=waggle_bind_coupon&apply_id=A1&captcha=***&x=1"));
    // A masked value at the end of the URL is replaced through to the end.
    EXPECT_EQ(PXOldService::redactedForLog(QStringLiteral("http://h/i.php?action=recharge_phone_location&phone_number=13800138000")),
              QStringLiteral("http://h/i.php?action=recharge_phone_location&phone_number=***"));

    const QByteArray body = PXChargeService::makeOrderBody(
        QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("50"), QStringLiteral("13800138000"),
        QStringLiteral("49.75"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("R1110050"));
    // The logged body masks phone_number and keeps the earlier fields as they were.
    const QString logged = PXChargeService::orderBodyForLog(body);
    EXPECT_FALSE(logged.contains(QStringLiteral("13800138000")));
    EXPECT_TRUE(logged.startsWith(QStringLiteral("supplier_id=1&area_id=11&charge_amount=50&phone_number=***&sale_price=49.75")));
}
