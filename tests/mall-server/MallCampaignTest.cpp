// The mall server's campaign actions refuse what a strict mall would, asked in-process through
// MallServer::handle with requests signed here.

#include "MallAccountActions.h"
#include "MallCampaignActions.h"
#include "MallInProcessSupport.h"

#include <gtest/gtest.h>

namespace json = boost::json;

namespace {

constexpr qint64 kCampaignNow = 1800000000;
const QString kCampaignUdid = QStringLiteral("C0000000000000000000000000000003");

// Each test gets a fresh server that reads settings written into its own temporary directory and
// answers in-process, so no case sees another test's orders, posts or sessions.
class MallCampaignTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings file is written into this directory, so the test stops here if it could not
        // be created.
        ASSERT_TRUE(dir.isValid());
        server = std::make_unique<MallServer>();
        server->setSettingsFile(mallWriteTestSettings(dir));
        // The clock is pinned before start, so every request in the test is answered at the same
        // server moment.
        server->setFixedClock(kCampaignNow);
        ASSERT_TRUE(server->start());
    }

    // The method defaults to GET, so each case that must reach an action's real work passes "POST"
    // explicitly, and the GET cases check the refusal of the wrong method.
    MallRequest request(const QString &action, const QMap<QString, QString> &params, const QByteArray &method = "GET")
    {
        MallRequest r = mallSignedRequest(*server, action, kCampaignUdid, method);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            r.params.insert(it.key(), it.value());
        return r;
    }
    json::object call(const MallRequest &r) { return mallAnswerOf(*server, r); }
    static std::string text(const json::object &answer, const char *key)
    {
        const json::value *v = answer.if_contains(key);
        return v && v->is_string() ? std::string(v->as_string().c_str()) : std::string("<none>");
    }
    // Yields -1 when errorCode is absent or not an int64, a value that matches none of the
    // expected codes.
    static qint64 code(const json::object &answer)
    {
        const json::value *c = answer.if_contains("errorCode");
        return c && c->is_int64() ? c->as_int64() : -1;
    }
    // A topic post with one file part.
    MallRequest topicPost(const QByteArray &partName, const QByteArray &contentType, const QByteArray &bytes)
    {
        MallRequest r = request(QStringLiteral("iwant_add_original"), {{QStringLiteral("topic_id"), QStringLiteral("88")}}, "POST");
        const QByteArray boundary = "b0undary";
        r.headers.append({"Content-Type", "multipart/form-data; boundary=" + boundary});
        // The body holds a single multipart part whose field name and bytes the caller picks, so
        // one case can send a valid JPEG under the name "image" instead of "image_file[0]" and
        // expect it refused.
        r.body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + partName +
                 "\"; filename=\"image.jpg\"\r\nContent-Type: " + contentType + "\r\n\r\n" + bytes + "\r\n--" + boundary + "--\r\n";
        return r;
    }

    // Declared before server, so the server is destroyed first and the settings directory outlives
    // it.
    QTemporaryDir dir;
    std::unique_ptr<MallServer> server;
};

} // namespace

TEST_F(MallCampaignTest, RefusesWhatAStrictMallWould)
{
    // Opening the session for shopper 10001 lets the shopper's actions pass the sign-in check; the
    // recharge orders are later counted under the same shopper.
    MallAccountStore::of(server.get())->openSession(kCampaignUdid, QStringLiteral("10001"));
    const QMap<QString, QString> order{{QStringLiteral("supplier_id"), QStringLiteral("1")},
                                       {QStringLiteral("area_id"), QStringLiteral("11")},
                                       {QStringLiteral("charge_amount"), QStringLiteral("50")},
                                       {QStringLiteral("phone_number"), QStringLiteral("13800138000")},
                                       {QStringLiteral("sale_price"), QStringLiteral("49.75")},
                                       {QStringLiteral("if_used_cust_cash"), QStringLiteral("0")},
                                       {QStringLiteral("used_cust_cash_amount"), QStringLiteral("0")},
                                       {QStringLiteral("product_id"), QStringLiteral("R1110050")}};
    // Copies the base order and overwrites only the listed keys, since QMap::insert replaces an
    // existing value; for example {{"product_id", "R1110100"}} gives an order that differs from
    // the good one in its product alone.
    const auto changed = [&](std::initializer_list<std::pair<const char *, const char *>> changes) {
        QMap<QString, QString> o = order;
        for (const auto &[k, v] : changes)
            o.insert(QLatin1String(k), QLatin1String(v));
        return o;
    };
    // Four JPEG start bytes followed by 100 filler bytes, 104 bytes in all; the limit cases pad it
    // so the at-limit file is exactly kMallTopicPictureMaxBytes and the over-limit file is 104
    // bytes past it.
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(100, 'j');
    struct Case {
        const char *what;
        MallRequest request;
        qint64 code;
    };
    const Case cases[] = {
        {"an order by GET", request(QStringLiteral("recharge_make_order"), order), 1002},
        {"the number of another carrier", request(QStringLiteral("recharge_make_order"), changed({{"supplier_id", "2"}, {"product_id", "R2110050"}, {"sale_price", "49.50"}}), "POST"), 4006},
        {"an amount out of stock",
         request(QStringLiteral("recharge_make_order"),
                 changed({{"supplier_id", "3"}, {"phone_number", "13300000000"}, {"charge_amount", "300"}, {"sale_price", "295.50"}, {"product_id", "R3110300"}}), "POST"),
         4007},
        {"another product", request(QStringLiteral("recharge_make_order"), changed({{"product_id", "R1110100"}}), "POST"), 4008},
        {"more balance than there is", request(QStringLiteral("recharge_make_order"), changed({{"if_used_cust_cash", "1"}, {"used_cust_cash_amount", "12.01"}}), "POST"), 4010},
        {"a good order", request(QStringLiteral("recharge_make_order"), order, "POST"), 0},
        {"a short number", request(QStringLiteral("recharge_phone_location"), {{QStringLiteral("phone_number"), QStringLiteral("12345")}}), 4001},
        {"an unknown segment", request(QStringLiteral("recharge_phone_location"), {{QStringLiteral("phone_number"), QStringLiteral("10000000000")}}), 4005},
        {"a price without area", request(QStringLiteral("recharge_price"), {{QStringLiteral("supplier_id"), QStringLiteral("1")}}), 1002},
        {"an unknown area", request(QStringLiteral("recharge_price"), changed({{"area_id", "99"}})), 4003},
        {"an amount not offered", request(QStringLiteral("recharge_price"), changed({{"charge_amount", "15"}})), 4004},
        {"a price that is no money", request(QStringLiteral("recharge_cust_cash"), changed({{"sale_price", "abc"}})), 1002},
        {"an unknown lottery order", request(QStringLiteral("lottery_get_order_detail"), {{QStringLiteral("order_id"), QStringLiteral("L0")}}), 3106},
        {"a prize never won", request(QStringLiteral("waggle_bind_coupon"), {{QStringLiteral("apply_id"), QStringLiteral("A1")}, {QStringLiteral("captcha"), QStringLiteral("1")}}), 3202},
        {"an empty flash page", request(QStringLiteral("get_daily_flash_price"), {{QStringLiteral("ps"), QStringLiteral("0")}}), 1002},
        {"a picture that is no JPEG", topicPost("image_file[0]", "image/jpeg", "GIF89a"), 5003},
        {"a picture under another name", topicPost("image", "image/jpeg", jpeg), 5003},
        {"a picture over the limit", topicPost("image_file[0]", "image/jpeg", jpeg + QByteArray(kMallTopicPictureMaxBytes, 'x')), 5001},
        {"a picture at the limit", topicPost("image_file[0]", "image/jpeg", jpeg + QByteArray(kMallTopicPictureMaxBytes - jpeg.size(), 'x')), 0},
        {"a post by GET", request(QStringLiteral("iwant_add_original"), {{QStringLiteral("topic_id"), QStringLiteral("88")}}), 1002},
    };
    // The cases run in array order against one server, and a failure names its case through
    // `what`.
    for (const Case &c : cases)
        EXPECT_EQ(code(call(c.request)), c.code) << c.what;

    // The out-of-stock amount is still priced, and flagged.
    const json::object stock = call(request(QStringLiteral("recharge_price"),
                                            {{QStringLiteral("supplier_id"), QStringLiteral("3")},
                                             {QStringLiteral("area_id"), QStringLiteral("44")},
                                             {QStringLiteral("charge_amount"), QStringLiteral("300")}}));
    // The out-of-stock flag and the sale price come in the same answer, so a refused order can
    // still show its price.
    EXPECT_EQ(text(stock, "is_outofstock"), "1");
    EXPECT_EQ(text(stock, "sale_price"), "295.50");
    // Kept: the good order and the post at the limit, with its part.
    EXPECT_EQ(MallCampaignStore::of(server.get())->rechargeOrders(QStringLiteral("10001")).size(), 2);
    const auto posts = MallCampaignStore::of(server.get())->topicPosts();
    ASSERT_EQ(posts.size(), 1);
    // The stored part keeps every byte of the at-limit file, so its size equals the limit exactly.
    EXPECT_EQ(posts.first().parts.first().data.size(), kMallTopicPictureMaxBytes);

    // Signed out, the shopper's actions are refused; the settings and the magazine are not.
    MallAccountStore::of(server.get())->closeSession(kCampaignUdid);
    // After closeSession the same device's shopper actions answer kMallNotSignedInCode, while the
    // shake configuration still reports its three tries and the magazine list answers 0.
    EXPECT_EQ(code(call(request(QStringLiteral("lottery_get_order_list"), {}))), kMallNotSignedInCode);
    EXPECT_EQ(code(call(request(QStringLiteral("waggle_draw"), {}))), kMallNotSignedInCode);
    EXPECT_EQ(text(call(request(QStringLiteral("waggle_get_config"), {})), "left_times"), "3");
    EXPECT_EQ(code(call(request(QStringLiteral("list_maz"), {}))), 0);
}
