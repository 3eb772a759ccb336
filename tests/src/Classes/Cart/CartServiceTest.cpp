// The cart service: the item text of an addition, the request of every operation, the parse of
// every answer kind, and the answers of the local mall.

#include "CartTestSupport.h"
#include "Classes/Cart/NewCart/Common/PXCartService.h"
#include "MallAccountActions.h"
#include "MallCartActions.h"
#include "PXEngine/OldService/PXCartService/AddYuanbuyResult.h"
#include "PXEngine/OldService/PXCartService/Cart.h"
#include "PXEngine/OldService/PXCartService/PXCartInfo.h"
#include "PXEngine/OldService/PXCartService/PromoProductList.h"
#include "PXEngine/OldService/PXCartService/PromotionType.h"
#include "PXEngine/OldService/PXCartService/PromoCollectV2.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Model/PXModelList.h"

#include <QUrlQuery>

namespace {

// Checks PXCartService in two ways: its static helpers turn inline JSON into the item text of an
// addition and into cart models, and its request methods run against the local mall served by the
// CartTest fixture. A service built by the fixture hands every parsed answer, as a PXModelPtr, to
// the receiver's take, which keeps them in arrival order. The fixture's next<M>() waits for the
// next unread model, casts it to the expected kind and advances its cursor, so the server tests
// read answers in the order they asked for them. Requests are then checked through the server's
// record of the last call to each action.
class CartServiceReceiver : public QObject
{
public:
    // Every delivered model in arrival order; nothing is removed, so next() reads by index and a
    // test may still look back at the last one.
    QList<PXModelPtr> models;
    // The slot each service is built with; it only appends.
    void take(const PXModelPtr &m) { models.append(m); }
};

// Parses a raw JSON literal so promotions and answers can be written inline and passed straight to
// the service.
PXJson cartServiceJson(const char *text)
{
    return PXJson::parse(QByteArray(text));
}

} // namespace

// The text is the product id, a dot and the count, so "1234" with count 2 gives "1234.2", and a
// gift adds "-" and its id. A type 3 promotion with exactly one gift uses that gift over the one
// passed in (77 over 99), with two gifts the passed one (99), and with none passed no suffix; an
// empty list or a type 30 promotion drops the passed gift.
TEST(CartServiceItemText, FirstGiftOrExchangePromotionDecides)
{
    // One row per case: the promotions JSON, the gift id handed in beside it, and the text
    // expected back.
    struct Case {
        const char *promotions;
        const char *gift;
        const char *expected;
    } cases[] = {
        {R"([{"promotion_type":"3","gift_list":[{"gift_id":"77"}]}])", "99", "1234.2-77"},
        {R"([{"promotion_type":"3","gift_list":[{"gift_id":"77"},{"gift_id":"78"}]}])", "99", "1234.2-99"},
        {R"([{"promotion_type":"3","gift_list":[{"gift_id":"77"},{"gift_id":"78"}]}])", "", "1234.2"},
        {R"([{"promotion_type":"5"},{"promotion_type":"28","gift_list":[{"gift_id":"77"}]},{"promotion_type":"3","gift_list":[{"gift_id":"1"}]}])", "", "1234.2"},
        {R"([{"promotion_type":28},{"promotion_type":"3"}])", "55", "1234.2-55"},
        {R"([])", "99", "1234.2"},
        {R"([{"promotion_type":"30","gift_list":[{"gift_id":"77"}]}])", "99", "1234.2"},
    };
    // A failure prints the case's promotions and gift so its row can be found.
    for (const Case &c : cases)
        EXPECT_EQ(PXCartService::cartItemText(QStringLiteral("1234"), cartServiceJson(c.promotions), QString::fromLatin1(c.gift), 2),
                  QString::fromLatin1(c.expected))
            << c.promotions << " gift " << c.gift;
}

TEST(CartServiceParse, ListCartGroupsCheckableLinesByShop)
{
    // Product 3 is an e-book and becomes uncheckable; the other five are checkable, all in shop 0
    // except product 6, which names the unlisted shop 44.
    const PXJson answer = cartServiceJson(R"({"total_product_count":"5","total_product_price":"1.00","cartinfo":{
        "promo":{"collect":[{"promotion_id":"P1","promo_msg":"满100减10"}]},
        "shop":[{"shop_id":"0","shop_name":"自营"},{"shop_id":"9","shop_name":"空店"}],
        "products":[
          {"product_id":"1","shop_id":"0","product_count":"2","checkable":"1","is_ebook":"0","sale_price":"10.00","vip_price":"9.00",
           "mobile_exclusive_price":"8.00","cart_change":"x","product_points":"3","promotion_type":"0"},
          {"product_id":"2","shop_id":"0","product_count":"1","checkable":"1","sale_price":"10.00","vip_price":"9.50",
           "mobile_exclusive_price":"10.00","promotion_type":"7","promotion_id":"P1"},
          {"product_id":"3","shop_id":"0","product_count":"1","checkable":"1","is_ebook":"1"},
          {"product_id":"4","shop_id":"0","product_count":"1","checkable":"1","vip_price":"5.00","promotion_type":"3","promotion_id":"G3",
           "gift_list":[{"g_p_id":"a","selected":"0"},{"g_p_id":"b","selected":"0"}]},
          {"product_id":"5","shop_id":"0","product_count":"3","checkable":"1","vip_price":"1.00","promotion_type":"28","promotion_id":"E1",
           "gift_list":[{"gift_id":"c","selected":"1","gift_count":"9"}],
           "prod_sale_attrib":[{"attr_name":"颜色","self_attr_value_name":"红"},{"attr_name":"尺码","self_attr_value_name":"L"}]},
          {"product_id":"6","shop_id":"44","product_count":"1","checkable":"1","vip_price":"2.00","promotion_type":"3","promotion_id":"G6",
           "gift_list":[{"g_p_id":"d","selected":"0"}]}]}})");
    const auto info = PXCartService::assembleCartInfo(answer);
    EXPECT_EQ(info->total_product_count(), QStringLiteral("5"));
    EXPECT_EQ(info->uncheckableProDict.keys(), QStringList{"3"});
    EXPECT_EQ(info->productDict.size(), 5);
    // Shop 9 holds no checkable line; shop 44 is not listed, so its line joins no shop.
    EXPECT_EQ(info->shopDict.keys(), QStringList{"0"});
    ASSERT_TRUE(info->promationDict.has_value());
    EXPECT_EQ(info->promationDict->value(QStringLiteral("P1"))->promo_msg(), QStringLiteral("满100减10"));
    const auto shop = info->shopDict.value(QStringLiteral("0"));
    // Inside shop 0 the collect groups are keyed by kind: the plain lines under "0" as type 0, the
    // cart-level promotion P1 as type 1, and the gift line under its product id "4" as type 2.
    EXPECT_EQ(shop->collectDict.value(QStringLiteral("0"))->collectType, 0);
    EXPECT_EQ(shop->collectDict.value(QStringLiteral("P1"))->collectType, 1);
    EXPECT_EQ(shop->collectDict.value(QStringLiteral("4"))->collectType, 2);
    // The exchange line is keyed by its product id too; its exchange product carries that id as
    // mp_id and a gift count of "1", not the "9" of the answer's gift.
    const auto exchange = shop->collectDict.value(QStringLiteral("5"));
    ASSERT_TRUE(exchange && exchange->promotionType && exchange->promotionType->exch_product);
    EXPECT_EQ(exchange->promotionType->exch_product->gift_count(), QStringLiteral("1"));
    EXPECT_EQ(exchange->promotionType->exch_product->mp_id(), QStringLiteral("5"));
    EXPECT_EQ(exchange->promotionType->description(), QStringLiteral("PromoType:28,1"));
    // The gift lines without a chosen gift, whatever their shop; the exchange line never lands
    // there.
    EXPECT_EQ(info->unselectGiftProDict.keys(), (QStringList{"G3", "G6"}));
    // 2 x 8.00 (mobile below sale) + 9.50 (mobile equal to sale: member price) + 5.00 + 3 x 1.00 + 2.00
    EXPECT_DOUBLE_EQ(info->checkableTotalPrice, 16.0 + 9.5 + 5.0 + 3.0 + 2.0);
    // 2 + 1 + 1 + 3 + 1 pieces over the five checkable lines.
    EXPECT_EQ(info->checkableCount, 8);
    // Only product 1 has points: 3 per piece times 2 pieces.
    EXPECT_EQ(info->checkablePoint, 6);
    EXPECT_EQ(info->productDict.value(QStringLiteral("1"))->real_price(), QStringLiteral("8.00"));
    // The answer's "x" for cart_change reads back empty.
    EXPECT_EQ(info->productDict.value(QStringLiteral("1"))->cart_change(), QString());
    // Sale attributes join their values with " / "; the named form writes each name, a full-width
    // colon, the value and four spaces, the last attribute included.
    EXPECT_EQ(info->productDict.value(QStringLiteral("5"))->prod_sale_attrib_string(), QStringLiteral("红 / L"));
    EXPECT_EQ(info->productDict.value(QStringLiteral("5"))->hasName_prod_sale_attrib_string(),
              QStringLiteral("颜色：红    尺码：L    "));

    // An answer without cartinfo gives no shops, no promotion map at all rather than an empty one,
    // and zero counts.
    const auto bare = PXCartService::assembleCartInfo(cartServiceJson(R"({"total_product_count":"0"})"));
    EXPECT_TRUE(bare->shopDict.isEmpty());
    EXPECT_FALSE(bare->promationDict.has_value());
    EXPECT_EQ(bare->checkableCount, 0);
}

TEST(CartServiceParse, OfferListsAndOtherAnswers)
{
    // The answer's gift count "7" is replaced by the last argument, "4".
    const auto gifts = PXCartService::assembleGiftLift(cartServiceJson(R"([{"g_p_id":"1","gift_count":"7"}])"),
                                                       QStringLiteral("9"), QStringLiteral("3"), QStringLiteral("4"));
    ASSERT_EQ(gifts.size(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<GiftProduct>(gifts.first())->gift_count(), QStringLiteral("4"));
    // An entry with no fields, under other arguments, yields no offer.
    EXPECT_TRUE(PXCartService::assembleGiftLift(cartServiceJson("[{}]"), "9", "5", "1").isEmpty());

    // Entries that are not objects, the number 5 and the string "x", are dropped at both levels.
    const auto cart = PXCartService::assembleOldCart(cartServiceJson(
        R"({"total_product_count":"3","cartinfo":[{"shop_id":"0","products":[{"product_id":"1"},5]},"x"]})"));
    ASSERT_EQ(cart->cartinfo.size(), 1);
    EXPECT_EQ(cart->cartinfo.first()->products.size(), 1);
    EXPECT_EQ(cart->total_product_count(), QStringLiteral("3"));

    // Without a products key the page has no products array at all, while its detail still parses.
    const auto promo = PXCartService::assemblePromoProductList(cartServiceJson(R"({"detail":{"promotion_name":"P"}})"));
    EXPECT_FALSE(promo->productsArray.has_value());
    EXPECT_EQ(promo->promoDetail->promotion_name(), QStringLiteral("P"));
    const auto yb = PXCartService::assembleYuanbuyPress(cartServiceJson(R"({"multi_coupon":"1","coupon_list":[{"apply_id":"a"}]})"));
    ASSERT_EQ(yb->coupon_list.size(), 1);
    EXPECT_EQ(yb->coupon_list.first()->apply_id(), QStringLiteral("a"));
}

TEST(CartServiceParse, OlderCartRowsPerShopWithOfferRowsAndPromotionHeaders)
{
    // Shop 0 holds a gift line (1) and two lines of type 225 (2 under id 88, 4 under id 99); shop
    // 7 holds the other line of 88.
    const PXJson cartinfo = cartServiceJson(R"({
        "shop": [{"shop_id": "0", "shop_name": "self"}, {"shop_id": "7", "shop_name": "seven"}],
        "products": [
            {"product_id": "1", "shop_id": "0", "promotion_type": "3", "promotion_id": "31", "product_count": "2",
             "gift_list": [{"g_p_id": "a", "selected": "0"}, {"g_p_id": "b", "selected": "1"}]},
            {"product_id": "2", "shop_id": "0", "promotion_type": "225", "promotion_id": "88"},
            {"product_id": "3", "shop_id": "7", "promotion_type": "225", "promotion_id": "88"},
            {"product_id": "4", "shop_id": "0", "promotion_type": "225", "promotion_id": "99"}]})");
    // The only cart-level promotion handed to the assembler is 88; 99 is not among them.
    auto promo = pxFilledModel<PromoCollectV2>(cartServiceJson(R"({"promotion_id": "88", "shop_id": "0", "promo_msg": "满2件减20"})"));
    const QVariantMap shops = PXCartService::assembleCartInfoDictV2(cartinfo, {promo});
    // Both listed shops hold lines, so both get an entry.
    ASSERT_EQ(shops.size(), 2);
    // Reduces a shop's rows to labels by model type; rows of any other type add nothing.
    const auto rowsOf = [&](const char *shop) {
        QStringList kinds;
        for (const QVariant &row : shops.value(QString::fromLatin1(shop)).toMap().value(QStringLiteral("products")).toList()) {
            const PXModelPtr m = row.value<PXModelPtr>();
            if (auto line = std::dynamic_pointer_cast<CommonProduct>(m))
                kinds << QStringLiteral("line ") + line->product_id();
            else if (auto offers = std::dynamic_pointer_cast<PromotionType>(m))
                kinds << QStringLiteral("offers %1 %2").arg(offers->cellHeight).arg(offers->gift_product ? offers->gift_product->g_p_id() : QString());
            else if (auto header = std::dynamic_pointer_cast<PromoCollectV2>(m))
                kinds << QStringLiteral("promotion ") + header->promotion_id();
        }
        return kinds;
    };
    // Line 4's promotion is not among the cart-level ones: it stays a plain line of its shop.
    EXPECT_EQ(rowsOf("0"), (QStringList{"line 1", "offers 60 b", "line 4", "promotion 88", "line 2"}));
    // Shop 7 gets its own header for 88, so a promotion spanning shops is headed once in each of
    // them.
    EXPECT_EQ(rowsOf("7"), (QStringList{"promotion 88", "line 3"}));
    // Each shop's entry keeps that shop's JSON from the answer under shop_info.
    EXPECT_EQ(shops.value(QStringLiteral("7")).toMap().value(QStringLiteral("shop_info")).value<PXJson>()["shop_name"].toString(),
              QStringLiteral("seven"));
    // The assembler writes the header's row kind and height onto the very promotion object it was
    // given.
    EXPECT_EQ(promo->cellType, PXCartService::CartPromotionHeaderRow);
    EXPECT_GT(promo->cellHeight, 20.f);
    EXPECT_LE(promo->cellHeight, 120.f);
}

class CartServiceServerTest : public CartTest
{
protected:
    // Each call builds a fresh service bound to the shared receiver, so answers from every service
    // of one test land in one list.
    std::shared_ptr<PXCartService> service() { return std::make_shared<PXCartService>(&receiver, &CartServiceReceiver::take); }
    template <class M>
    std::shared_ptr<M> next()
    {
        // Waits up to 8000 ms for one model beyond those already read.
        const qsizetype want = taken + 1;
        EXPECT_TRUE(pxRunLoopUntil([&] { return receiver.models.size() >= want; }, 8000));
        // On timeout the expectation above has already failed; null lets the caller's ASSERT stop
        // the test.
        if (receiver.models.size() < want)
            return nullptr;
        // The cursor advances even when the cast fails, so a wrong kind does not shift the reads
        // after it.
        auto typed = std::dynamic_pointer_cast<M>(receiver.models.at(taken++));
        EXPECT_TRUE(typed);
        return typed;
    }
    void signIn()
    {
        // Opens a local mall session for customer 100001 on kUdid and hands only the token to the
        // user info.
        const QString token = MallAccountStore::of(server.get())->openSession(kUdid, QStringLiteral("100001"));
        PXUserInfo::sharedUserInfo()->setTokenId(token);
    }
    CartServiceReceiver receiver;
    // How many entries of receiver.models next() has consumed.
    qsizetype taken = 0;
};

TEST_F(CartServiceServerTest, AddToCartAndBuyNowChangeTheServersCart)
{
    auto s = service();
    // The single gift 501 of the type 3 promotion wins over gift 9, so the request names
    // "1001.2-501".
    s->addCartWithitemId(QStringLiteral("1001"), cartServiceJson(R"([{"promotion_type":"3","gift_list":[{"gift_id":"501"}]}])"),
                         QStringLiteral("9"), 2);
    const auto cart = next<Cart>();
    ASSERT_TRUE(cart);
    EXPECT_EQ(lastParam("cart_append_products", "product_ids"), QStringLiteral("1001.2-501"));
    EXPECT_EQ(cart->total_product_count(), QStringLiteral("14"));
    EXPECT_FALSE(cart->hasError());

    // Buy now needs a signed-in shopper; it answers a plain model.
    s->instantBuyWithitemId(QStringLiteral("1003"), QString(), 1);
    auto refused = next<PXModel>();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->hasError());
    // An empty gift id leaves the gift_id parameter out entirely.
    EXPECT_FALSE(server->lastRequest(QStringLiteral("one_click_buying_new"))->hasParam(QStringLiteral("gift_id")));
    signIn();
    s->instantBuyWithitemId(QStringLiteral("1003"), QString(), 2);
    auto bought = next<PXModel>();
    ASSERT_TRUE(bought);
    EXPECT_FALSE(bought->hasError());
    EXPECT_TRUE(bought->dictOriginalData().isObject());
    // After signing in, the customer's server cart holds exactly one checked line: the product
    // just bought, at the count asked.
    int checked = 0;
    for (const MallCartLine &l : MallCartStore::of(server.get())->linesOfCustomer(QStringLiteral("100001"))) {
        if (l.checked) {
            ++checked;
            EXPECT_EQ(l.productId, QStringLiteral("1003"));
            EXPECT_EQ(l.count, 2);
        }
    }
    EXPECT_EQ(checked, 1);

    // A product id the mall does not know still answers a model, marked as an error.
    s->addCart(QStringLiteral("424242.1"));
    auto unknown = next<PXModel>();
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(unknown->hasError());
}

TEST_F(CartServiceServerTest, ListCartAndPromotionPagesParseByTheirOwnKind)
{
    auto s = service();
    // Two requests of different kinds on one service: each answer by its own request's kind.
    s->listCart();
    s->getPromoProductListByPromoID(QStringLiteral("8812"), QStringLiteral("1"), QStringLiteral("10"));
    ASSERT_TRUE(pxRunLoopUntil([&] { return receiver.models.size() == 2; }, 8000));
    std::shared_ptr<PXCartInfo> info;
    std::shared_ptr<PromoProductList> promo;
    // The two answers may arrive in either order, so each kind is taken from whichever model casts
    // to it.
    for (const auto &m : receiver.models) {
        if (!info)
            info = std::dynamic_pointer_cast<PXCartInfo>(m);
        if (!promo)
            promo = std::dynamic_pointer_cast<PromoProductList>(m);
    }
    ASSERT_TRUE(info && promo);
    EXPECT_EQ(info->productDict.size(), 9);         // checkable (the line at count 0 too), no e-book
    EXPECT_EQ(info->uncheckableProDict.size(), 3);
    EXPECT_EQ(lastParam("list_cart", "img_size"), QStringLiteral("l"));
    ASSERT_TRUE(promo->productsArray.has_value());
    EXPECT_EQ(promo->productsArray->size(), 10);
    EXPECT_EQ(lastParam("get_promo_by_id", "pm_id"), QStringLiteral("8812"));
    EXPECT_EQ(lastParam("get_promo_by_id", "pagesize"), QStringLiteral("10"));
}

TEST_F(CartServiceServerTest, OlderActionsBuildTheirParameters)
{
    auto s = service();
    // The lists run in parallel: position i of the first and last lists becomes product_id[i] and
    // count[i].
    s->multi_update_cart({QStringLiteral("1001"), QStringLiteral("1002")}, {QStringLiteral("0"), QStringLiteral("0")},
                         {QStringLiteral("3"), QStringLiteral("1")});
    ASSERT_TRUE(next<Cart>());
    const auto r = server->lastRequest(QStringLiteral("multi_update_cart"));
    EXPECT_EQ(r->param(QStringLiteral("product_id[1]")), QStringLiteral("1002"));
    EXPECT_EQ(r->param(QStringLiteral("count[0]")), QStringLiteral("3"));
    // addGift takes the gift first and the product second; the product reaches the server as
    // product_id.
    s->addGift(QStringLiteral("77"), QStringLiteral("1001"));
    // The answer is only consumed, so the following next() reads the uncheck answer.
    next<PXModel>();
    EXPECT_EQ(lastParam("add_gift_cart", "product_id"), QStringLiteral("1001"));
    s->cartUncheckItems(QStringLiteral("1001"));
    ASSERT_TRUE(next<PXModel>());
    // The answer to unchecking one line is the latest model and carries no error.
    EXPECT_FALSE(receiver.models.last()->hasError());
}
