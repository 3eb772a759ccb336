// The product service's parsers, its request parameters, the price comparisons and the
// browsing-history store.

#include "Classes/MyPelora/PXObject.h"
#include "Classes/ProductPage/Model/ProductSideModels.h"
#include "Classes/ProductPage/Model/ProductV2.h"
#include "Classes/ProductPage/PXProductService.h"
#include "Classes/ProductPage/ProductPriceText.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "PXEngine/Common/CommonProduct.h"
#include "ProductPageTestSupport.h"
#include "platform/foundation/PXReachability.h"
#include "src/PXEngine/EngineTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

// Tests for the product service's JSON parsers, the parameters each request sends, the
// exact-decimal price comparisons and the browsing-history store. Parser tests feed sample or
// inline answers to PXProductService's static assemble functions and check typed fields; numbers
// on the wire come back as decimal text and shapes that don't fit leave fields empty or null.
// Request tests go through MallEngineTest's local server with a fixed clock: send creates a
// service whose callback stores the parsed model in last, waits for it, then returns the
// parameters the server recorded for that action. History tests save CommonProduct entries through
// PXObject and read them back.
TEST(ProductPriceTextTest, ComparesExactDecimals)
{
    struct Case {
        const char *a;
        const char *b;
        bool differ;
    };
    const Case cases[] = {
        {"39.00", "39.0", false}, {"39.00", "59.00", true}, {"0.10", "0.1", false}, {"1299.00", "1299", false},
        {"0.1", "0.10000000001", true}, {"007.50", "7.5", false}, {"12元", "12", false}, {"abc", "0", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(productPricesDiffer(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.differ) << c.a << " vs " << c.b;
    EXPECT_FALSE(productPriceAboveZero(QStringLiteral("0")));
    EXPECT_FALSE(productPriceAboveZero(QStringLiteral("0.00")));
    EXPECT_FALSE(productPriceAboveZero(QStringLiteral("-5")));
    EXPECT_FALSE(productPriceAboveZero(QString()));
    EXPECT_TRUE(productPriceAboveZero(QStringLiteral("0.001")));
    EXPECT_TRUE(productPriceAboveZero(QStringLiteral("59.50")));
}

TEST(ProductParseTest, WholeAnswerFillsTheTypedTree)
{
    auto product = PXProductService::assembledProductV2Model(productSample(QStringLiteral("2003")));
    ASSERT_TRUE(product->productInfoNew);
    const auto &info = *product->productInfoNew;
    EXPECT_EQ(info.product_id(), QStringLiteral("2003"));
    EXPECT_EQ(info.bd_promo_price(), QStringLiteral("499.00"));
    // A number on the wire is kept as its decimal text.
    EXPECT_EQ(info.is_support_mobile_buying(), QStringLiteral("1"));
    EXPECT_EQ(info.images_big.count(), 8);
    ASSERT_TRUE(info.categoryInfo);
    // The category path is kept as given, and here it yields one full category.
    EXPECT_EQ(info.categoryInfo->category_path(), QStringLiteral("58.63.02.00.00.00"));
    EXPECT_EQ(info.categoryInfo->fullCategorys().size(), 1);
    ASSERT_TRUE(info.comm_info);
    EXPECT_EQ(info.comm_info->total_review_count(), QStringLiteral("3"));
    ASSERT_EQ(info.promo_models.size(), 4);
    EXPECT_EQ(info.promo_models.at(0)->promotion_type(), QStringLiteral("3"));
    ASSERT_EQ(info.promo_models.at(0)->gift_list.size(), 3);
    EXPECT_EQ(info.promo_models.at(0)->gift_list.at(1)->gift_name(), QStringLiteral("竹制杯垫"));
    // The stock of a gift is an untyped map; its status is read by key as the text "0".
    EXPECT_EQ(info.promo_models.at(2)->gift_list.at(1)->stock["stock_status"].toString(), QStringLiteral("0"));
    // An entry whose offer list is empty has no offers, and "red" is always a list.
    EXPECT_TRUE(info.promo_models.at(3)->gift_list.isEmpty());
    EXPECT_TRUE(info.promo_models.at(3)->red.isArray());
    // This promotion entry has an empty offer list, yet its min_buy_n still parses.
    EXPECT_EQ(info.promo_models.at(3)->min_buy_n(), QStringLiteral("1"));
    ASSERT_TRUE(product->productAttr);
    ASSERT_EQ(product->productAttr->product.size(), 3);
    EXPECT_EQ(product->productAttr->product.at(1)->size(), QStringLiteral("六件套"));
    // size and itemSize return the same value for a variant.
    EXPECT_EQ(product->productAttr->product.at(1)->itemSize(), QStringLiteral("六件套"));
    EXPECT_EQ(product->productAttr->attr_count(), QStringLiteral("2"));
    EXPECT_EQ(product->productAttr->mainproduct["max_show_price"].toString(), QStringLiteral("598.00"));
    // "also_buys" as an object fills no typed list; the page reads its products from the answer.
    EXPECT_TRUE(product->alsoBuys.isEmpty());
    // Sample 2003 has no shop promotion, so shopPromo stays null.
    EXPECT_FALSE(info.shopPromo);
}

TEST(ProductParseTest, ShopPromotionAndListsFollowTheirShapes)
{
    auto shop = PXProductService::assembledProductV2Model(productSample(QStringLiteral("2006")));
    ASSERT_TRUE(shop->productInfoNew && shop->productInfoNew->shopPromo);
    EXPECT_EQ(shop->productInfoNew->shopPromo->promotion_type(), QStringLiteral("35"));
    EXPECT_EQ(shop->shopInfo->shop_name(), QStringLiteral("匠人皮具店"));

    // An answer without product_info_new leaves productInfoNew null while the top-level lists
    // still parse. The numeric id 7 becomes "7", and an also-viewed item without stars gets null
    // stars.
    auto loose = PXProductService::assembledProductV2Model(productAnswer(R"({
        "shop_promo": {"promotion_name": "x"},
        "also_buys": [{"id": 7, "name": "a", "price": "1.00"}],
        "also_views": [{"id": "8", "stars": {"full_star": "4"}}, {"id": "9"}],
        "yb_buy_info": {"yb_price": "10"}})"));
    EXPECT_FALSE(loose->productInfoNew);
    ASSERT_EQ(loose->alsoBuys.size(), 1);
    EXPECT_EQ(loose->alsoBuys.at(0)->px_id(), QStringLiteral("7"));
    ASSERT_EQ(loose->alsoViews.size(), 2);
    ASSERT_TRUE(loose->alsoViews.at(0)->stars);
    EXPECT_EQ(loose->alsoViews.at(0)->stars->full_star(), QStringLiteral("4"));
    EXPECT_FALSE(loose->alsoViews.at(1)->stars);
    EXPECT_EQ(loose->ybuyInfo->yb_price(), QStringLiteral("10"));

    // Parses the product_info_new level directly. A promo_model that is not a list yields no
    // promotions, product_id 5 becomes "5", and an empty discount becomes a null string.
    auto arrive = PXProductService::assembledProductInfoNewV2(productAnswer(
        R"({"is_show_arrive": {"on": 1}, "promo_model": {"not": "a list"}, "alt_book_info": {"product_id": 5, "discount": ""}})"));
    EXPECT_TRUE(arrive->is_show_arrive_object.isObject());
    EXPECT_TRUE(arrive->promo_models.isEmpty());
    ASSERT_TRUE(arrive->altInfo);
    EXPECT_EQ(arrive->altInfo->product_id, QStringLiteral("5"));
    EXPECT_TRUE(arrive->altInfo->discount.isNull());
}

TEST(ProductParseTest, SmallerAnswers)
{
    // An empty answer still yields a model whose html is an empty string.
    auto html = std::dynamic_pointer_cast<ProductContenthtml>(PXProductService::assembledProductContenthtmlModel(productAnswer("{}")));
    ASSERT_TRUE(html);
    EXPECT_EQ(html->html(), QString(""));

    // dsrdata given as "" leaves the ratings empty; a numeric 4.8 comes back as "4.8".
    auto dsr = std::dynamic_pointer_cast<ShopDSR>(PXProductService::assembleShopDSR(productAnswer(R"({"dsrdata": ""})")));
    ASSERT_TRUE(dsr);
    EXPECT_TRUE(dsr->shopRating().isEmpty());
    dsr = std::dynamic_pointer_cast<ShopDSR>(PXProductService::assembleShopDSR(productAnswer(R"({"dsrdata": {"serviceRating": 4.8}})")));
    EXPECT_EQ(dsr->serviceRating(), QStringLiteral("4.8"));

    auto list = std::dynamic_pointer_cast<ProductRecommendList>(PXProductService::assembleProductRecommendList(productAnswer("{}")));
    ASSERT_TRUE(list);
    // A missing list leaves the optional unset rather than empty.
    EXPECT_FALSE(list->productList.has_value());

    auto time = std::dynamic_pointer_cast<SendProductTime>(PXProductService::assembledSendProductTime(productAnswer(R"({"shipping_fee": 6})")));
    ASSERT_TRUE(time);
    EXPECT_FALSE(time->arriverInfos.has_value());
    EXPECT_EQ(time->stock_info, QString(""));
    // A numeric shipping fee is kept as an integer JSON value, not turned into text.
    EXPECT_TRUE(time->shipping_fee.isInteger());

    auto together = std::dynamic_pointer_cast<buytogetherProduct>(PXProductService::assembledbuytogetherProduct(
        productAnswer(R"({"products": [{"id": "1", "stars": {"full_star": "3"}}, {"id": "2"}]})")));
    ASSERT_EQ(together->togetherList.size(), 2);
    EXPECT_EQ(together->togetherList.at(0)->stars->full_star(), QStringLiteral("3"));
    // Unlike also-viewed items, a buy-together item without stars still gets a stars object.
    ASSERT_TRUE(together->togetherList.at(1)->stars);

    auto others = std::dynamic_pointer_cast<ProductMoreBusinessList>(PXProductService::assembleProductMoreBusinessList(productAnswer(R"({
        "name": "同款", "list": [{"pxprice": "9.90", "shop_info": {"id": 12, "name": "甲店"}, "totalreview": 31, "full_star": 4},
                                 {"pxprice": "8.80", "shop_info": "none"}]})")));
    ASSERT_EQ(others->dataArray.size(), 2);
    EXPECT_EQ(others->productName, QStringLiteral("同款"));
    EXPECT_EQ(others->dataArray.at(0)->shop_id(), QStringLiteral("12"));
    EXPECT_EQ(others->dataArray.at(0)->totalreview(), QStringLiteral("31"));
    EXPECT_EQ(others->dataArray.at(0)->full_star, 4);
    // A shop_info that is not an object ("none") is stored as an object, and shop_id is then
    // empty. Numeric id 12 and review count 31 come back as text, while full_star stays an int.
    EXPECT_TRUE(others->dataArray.at(1)->shop_info.isObject());
    EXPECT_TRUE(others->dataArray.at(1)->shop_id().isEmpty());

    PXProductService service(nullptr, PXServiceAction());
    // A model kind the service does not know (9) yields a null model.
    EXPECT_EQ(service.assembledModel(productAnswer("{}"), 9), nullptr);
}

class ProductServiceRequestTest : public MallEngineTest
{
protected:
    // A fixed clock keeps the server's answers the same on every run.
    ProductServiceRequestTest() : MallEngineTest(MallClock::Fixed) {}
    // Sends one request and waits for its answer; the parameters the server saw.
    QMap<QString, QString> send(const QString &action, const std::function<void(PXProductService &)> &request)
    {
        PXModelPtr answer;
        // The callback writes into the local answer captured by reference; both the service and
        // answer live only for this call.
        auto service = std::make_shared<PXProductService>(nullptr, [&answer](const PXModelPtr &m) { answer = m; });
        QObject owner;
        service->setDelegate(&owner);
        request(*service);
        EXPECT_TRUE(pxRunLoopUntil([&] { return answer != nullptr; }, 8000)) << action.toStdString();
        last = answer;
        // lastRequest may be null when the server saw no such action; the test then gets an empty
        // map.
        const auto seen = server->lastRequest(action);
        return seen ? seen->params : QMap<QString, QString>();
    }
    PXModelPtr last;
};

TEST_F(ProductServiceRequestTest, ParametersOfEachRequest)
{
    // With an empty id the test expects neither pid nor expand, even though an expand list was
    // given; both picture sizes are "e".
    auto p = send(QStringLiteral("get_product"), [](PXProductService &s) { s.getProductV2(QString(), QStringLiteral("1,2")); });
    EXPECT_FALSE(p.contains(QStringLiteral("pid")));
    EXPECT_FALSE(p.contains(QStringLiteral("expand")));
    EXPECT_EQ(p.value(QStringLiteral("img_size")), QStringLiteral("e"));
    EXPECT_EQ(p.value(QStringLiteral("lunbo_img_size")), QStringLiteral("e"));

    // kExpand sends every part of the product, "1,2,3,4,5,6,7".
    p = send(QStringLiteral("get_product"), [](PXProductService &s) { s.getProductV2(QStringLiteral("2003"), ProductViewCtrlor::kExpand); });
    EXPECT_EQ(p.value(QStringLiteral("expand")), QStringLiteral("1,2,3,4,5,6,7"));
    ASSERT_TRUE(std::dynamic_pointer_cast<ProductV2>(last));
    EXPECT_EQ(std::dynamic_pointer_cast<ProductV2>(last)->productInfoNew->product_name(), QStringLiteral("景德镇手绘青花瓷茶具十件套 礼盒装"));

    p = send(QStringLiteral("get_product_contenthtml"),
             [](PXProductService &s) { s.getProductContenthtml(QStringLiteral("2003"), QStringLiteral("58")); });
    EXPECT_EQ(p.value(QStringLiteral("pid")), QStringLiteral("2003"));
    EXPECT_EQ(p.value(QStringLiteral("category_path")), QStringLiteral("58"));
    EXPECT_EQ(p.value(QStringLiteral("has_guess")), QStringLiteral("0"));
    auto html = std::dynamic_pointer_cast<ProductContenthtml>(last);
    ASSERT_TRUE(html);
    EXPECT_TRUE(html->html().contains(QStringLiteral("商品编号: 2003")));

    p = send(QStringLiteral("get_send_time"),
             [](PXProductService &s) { s.getSendTime(QStringLiteral("1"), QString(), QStringLiteral("110"), QString(), QString()); });
    // Empty shop and template ids reach the server as the text "(null)", and no is_presale key is
    // sent.
    EXPECT_EQ(p.value(QStringLiteral("shop_id")), QStringLiteral("(null)"));
    EXPECT_EQ(p.value(QStringLiteral("template_id")), QStringLiteral("(null)"));
    EXPECT_EQ(p.value(QStringLiteral("city_id")), QStringLiteral("110"));
    EXPECT_FALSE(p.contains(QStringLiteral("is_presale")));

    // With an empty id neither pid nor img_size is sent.
    p = send(QStringLiteral("list_buytogether"), [](PXProductService &s) { s.getList_buytogether(QString()); });
    EXPECT_FALSE(p.contains(QStringLiteral("pid")));
    EXPECT_FALSE(p.contains(QStringLiteral("img_size")));

    p = send(QStringLiteral("list_bastsell"), [](PXProductService &s) {
        s.getBangList(QStringLiteral("01.02"), QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("price=10-20"));
    });
    // The filter "price=10-20" becomes a price parameter of "10-20", and the page size is fixed at
    // 20.
    EXPECT_EQ(p.value(QStringLiteral("catPath")), QStringLiteral("01.02"));
    EXPECT_EQ(p.value(QStringLiteral("price")), QStringLiteral("10-20"));
    EXPECT_EQ(p.value(QStringLiteral("pagesize")), QStringLiteral("20"));
}

// The detail page of a product asks the mall only for pictures it serves.
TEST_F(ProductServiceRequestTest, DetailPagePicturesAreServed)
{
    QNetworkAccessManager network;
    // Takes the first img address from each detail page and fetches it from the mall.
    static const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
    for (const char *pid : {"1001", "1010", "2001", "2006", "2014"}) {
        SCOPED_TRACE(pid);
        send(QStringLiteral("get_product_contenthtml"),
             [pid](PXProductService &s) { s.getProductContenthtml(QString::fromLatin1(pid), QStringLiteral("58")); });
        auto html = std::dynamic_pointer_cast<ProductContenthtml>(last);
        ASSERT_TRUE(html);
        const QRegularExpressionMatch m = picture.match(html->html());
        ASSERT_TRUE(m.hasMatch()) << html->html().toStdString();
        // The reply is owned here and deleted when the iteration ends.
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(m.captured(1)))));
        ASSERT_TRUE(pxRunLoopUntil([&] { return reply->isFinished(); }, 8000));
        // Each picture must answer 200 with an image content type.
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << m.captured(1).toStdString();
        EXPECT_TRUE(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QLatin1String("image/")));
    }
}

// ---- browsing history ----

class ProductHistoryTest : public PXTestCase
{
};

TEST_F(ProductHistoryTest, KeepsFortyNewestFirstAndReplacesTheSameId)
{
    // 41 saves into a 40-entry store; P40 is saved with an empty name.
    for (int i = 0; i < 41; ++i) {
        CommonProduct p;
        p.setPx_id(QStringLiteral("P%1").arg(i));
        p.setName(i == 40 ? QString() : QStringLiteral("n%1").arg(i));
        ASSERT_TRUE(PXObject::pxProductBrowseHistorySave(&p));
    }
    auto list = PXObject::pxProductBrowseHistoryRead();
    ASSERT_TRUE(list);
    // The oldest entry, P0, is dropped; the newest (P40) comes first and P1 last, and an empty
    // name is kept as empty.
    ASSERT_EQ(list->size(), 40);
    EXPECT_EQ(list->first()->px_id(), QStringLiteral("P40"));
    EXPECT_TRUE(list->first()->name().isEmpty());
    EXPECT_EQ(list->last()->px_id(), QStringLiteral("P1"));

    CommonProduct again;
    again.setPx_id(QStringLiteral("p5"));
    again.setPrice(QStringLiteral("9.90"));
    // A later save goes to the front with its new price while the list stays at 40 entries.
    ASSERT_TRUE(PXObject::pxProductBrowseHistorySave(&again));
    list = PXObject::pxProductBrowseHistoryRead();
    ASSERT_EQ(list->size(), 40);
    EXPECT_EQ(list->first()->px_id(), QStringLiteral("p5"));
    EXPECT_EQ(list->first()->price(), QStringLiteral("9.90"));

    CommonProduct noId;
    // An entry without an id is refused.
    EXPECT_FALSE(PXObject::pxProductBrowseHistorySave(&noId));
}

TEST(ProductHistoryEntryTest, PriceAndPictureOfTheEntry)
{
    struct Case {
        const char *answer;
        const char *price;
    };
    // The promo price wins only when it is above zero ("0" and "0.00" fall back to sale_price).
    // Without a sale_price the entry's price is empty even when a promo price is given.
    const Case cases[] = {
        {R"({"product_info_new": {"product_id": "1", "sale_price": "20.00", "bd_promo_price": "0"}})", "20.00"},
        {R"({"product_info_new": {"product_id": "1", "sale_price": "20.00", "bd_promo_price": "15.50"}})", "15.50"},
        {R"({"product_info_new": {"product_id": "1", "sale_price": "20.00"}})", "20.00"},
        {R"({"product_info_new": {"product_id": "1", "bd_promo_price": "15.50"}})", ""},
        {R"({"product_info_new": {"product_id": "1", "sale_price": "20.00", "bd_promo_price": "0.00"}})", "20.00"},
    };
    for (const Case &c : cases) {
        auto entry = ProductViewCtrlor::historyEntryOf(productAnswer(c.answer));
        EXPECT_EQ(entry->price(), QString::fromLatin1(c.price)) << c.answer;
        EXPECT_EQ(entry->px_id(), QStringLiteral("1"));
    }
    auto entry = ProductViewCtrlor::historyEntryOf(productSample(QStringLiteral("2001")));
    EXPECT_EQ(entry->name(), QStringLiteral("深入理解计算机系统（原书第3版）"));
    // The entry's picture is the sample's first "e"-size image, and its original price is taken
    // from the answer.
    EXPECT_TRUE(entry->image_url().endsWith(QStringLiteral("/images/pp2001_1_e.jpg")));
    EXPECT_EQ(entry->original_price(), QStringLiteral("139.00"));
}

} // namespace
