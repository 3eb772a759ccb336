// The recommendation side services: what each request puts on the wire (against the local
// mall, which answers them), and how their answers are read.

#include "Classes/ProductPage/PXFirenzeService.h"
#include "Classes/ProductPage/PXRecommendService.h"
#include "Classes/ProductPage/PXSeeAndSeeService.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QUrlQuery>

namespace {

// Collects every model the services deliver, in the order they arrive. The test's fixture reads
// them by index, so one receiver serves several services within one test.
class RecommendReceiver : public QObject
{
public:
    QList<PXModelPtr> models;
    // Appends and never replaces, so an answer that comes in before the test asks for it is kept
    // until next() reaches it.
    void take(const PXModelPtr &m) { models.append(m); }
};

// The parameters of a request's query that follow "action", in order, without the envelope's
// client parameters.
QStringList recommendParamOrder(const QString &query, const QStringList &keys)
{
    // Each key is searched as "&key=", so it only matches a whole parameter name that follows
    // another parameter; a key at the very start of the query is never found, and absent keys are
    // left out. Example: query "action=a&img_size=b&product_id=1" with keys {product_id, img_size}
    // finds both and yields {img_size, product_id}.
    QList<QPair<qsizetype, QString>> at;
    for (const QString &key : keys) {
        const qsizetype i = query.indexOf(QStringLiteral("&") + key + QStringLiteral("="));
        if (i >= 0)
            at.append({i, key});
    }
    // Pairs sort on position first, so the result is wire order whatever order the keys were
    // passed in.
    std::sort(at.begin(), at.end());
    QStringList order;
    for (const auto &p : at)
        order << p.second;
    return order;
}

} // namespace

// Services made here all deliver into the one receiver. next() walks its models in order, and
// lastQuery reads what the local mall saw for an action.
class RecommendServicesTest : public MallEngineTest
{
protected:
    template <class S>
    std::shared_ptr<S> service()
    {
        // Binds the new service to this fixture's receiver through take, so its answers land in
        // receiver.models.
        return std::make_shared<S>(&receiver, &RecommendReceiver::take);
    }
    PXModelPtr next()
    {
        // Waits up to 8000 ms for one model more than already consumed. With taken at 2, it waits
        // for three models and returns models[2].
        const qsizetype want = taken + 1;
        EXPECT_TRUE(pxRunLoopUntil([&] { return receiver.models.size() >= want; }, 8000));
        // On a timeout the EXPECT has already failed; nullptr is returned so the caller's ASSERT
        // stops the test instead of reading past the list.
        return receiver.models.size() >= want ? receiver.models.at(taken++) : nullptr;
    }
    QString lastQuery(const char *action)
    {
        const auto r = server->lastRequest(QString::fromLatin1(action));
        // Gives an empty query when the server saw no request for the action.
        return r ? r->query : QString();
    }

    RecommendReceiver receiver;
    // Counts the models next() has handed out, and so indexes the next one to return.
    qsizetype taken = 0;
};

TEST_F(RecommendServicesTest, SeeAndSeeRequestsAndTheirAnswers)
{
    auto s = service<PXSeeAndSeeService>();
    // Empty values send nothing.
    s->requestForSeeAndSeeWithProductID(QString());
    s->requestForAlsoBuyWithProductID(QStringLiteral("1001"), QString());
    s->requestForShopHotSaleWithProductID(QString());
    // The predicate is never true, so this just runs the loop for 200 ms, giving any stray request
    // time to reach the server before the count is checked.
    pxRunLoopUntil([] { return false; }, 200);
    EXPECT_EQ(server->requestCount(QStringLiteral("get_see_and_see_or_sale_ranking_of_shop")), 0);

    const QStringList keys{QStringLiteral("product_id"), QStringLiteral("pagesize"), QStringLiteral("act_v"), QStringLiteral("img_size")};
    s->requestForSeeAndSeeWithProductID(QStringLiteral("1001"));
    auto seen = std::dynamic_pointer_cast<SPSeeAndSee>(next());
    ASSERT_TRUE(seen);
    QString q = lastQuery("get_see_and_see_or_sale_ranking_of_shop");
    // The see-and-see request sends no pagesize.
    EXPECT_EQ(recommendParamOrder(q, keys), (QStringList{QStringLiteral("product_id"), QStringLiteral("act_v"), QStringLiteral("img_size")}));
    EXPECT_EQ(QUrlQuery(q).queryItemValue(QStringLiteral("act_v")), QStringLiteral("v2"));
    ASSERT_TRUE(seen->adList && seen->alsoBuyList);
    EXPECT_EQ(seen->adList->size(), 2);
    EXPECT_FALSE(seen->alsoBuyList->isEmpty());
    EXPECT_NE(seen->alsoBuyList->first()->product_id(), QStringLiteral("1001"));

    // The also-buy request with pagesize "3" sends all four keys, in the order of keys, and gets
    // three rows back.
    s->requestForAlsoBuyWithProductID(QStringLiteral("1002"), QStringLiteral("3"));
    seen = std::dynamic_pointer_cast<SPSeeAndSee>(next());
    ASSERT_TRUE(seen && seen->alsoBuyList);
    EXPECT_EQ(seen->alsoBuyList->size(), 3);
    q = lastQuery("get_see_and_see_or_sale_ranking_of_shop");
    EXPECT_EQ(recommendParamOrder(q, keys), keys);

    s->requestForShopHotSaleWithProductID(QStringLiteral("1003"));
    seen = std::dynamic_pointer_cast<SPSeeAndSee>(next());
    ASSERT_TRUE(seen && seen->alsoBuyList);
    // The hot-sale answer is read with no ad list, and afterwards the service reports type 2, the
    // type the answer-reading test treats as best sellers.
    EXPECT_FALSE(seen->adList);
    EXPECT_EQ(seen->alsoBuyList->size(), 5);
    EXPECT_EQ(s->serviceType(), 2u);
    q = lastQuery("get_see_and_see_or_sale_ranking_of_shop");
    EXPECT_EQ(recommendParamOrder(q, keys), (QStringList{QStringLiteral("product_id"), QStringLiteral("img_size")}));
}

TEST_F(RecommendServicesTest, RecommendationWeatherAndFirenzeRequests)
{
    auto r = service<PXRecommendService>();
    r->getRecommendMainListWithBrowsing_pids(QStringLiteral("1004,1005"), QStringLiteral("1"), QStringLiteral("3"));
    auto reco = std::dynamic_pointer_cast<PXRecommendModel>(next());
    ASSERT_TRUE(reco);
    const QString q = lastQuery("browsing_history_shopping_cart_recommend");
    // The wire order here is page, page_size, img_size, browsing_pids, which differs from the
    // alphabetical key list passed in.
    EXPECT_EQ(recommendParamOrder(q, {QStringLiteral("browsing_pids"), QStringLiteral("img_size"), QStringLiteral("page"),
                                      QStringLiteral("page_size")}),
              (QStringList{QStringLiteral("page"), QStringLiteral("page_size"), QStringLiteral("img_size"), QStringLiteral("browsing_pids")}));
    // The value is read fully decoded, so the comma-joined ids compare as they were given,
    // whatever encoding the wire used.
    EXPECT_EQ(QUrlQuery(q).queryItemValue(QStringLiteral("browsing_pids"), QUrl::FullyDecoded), QStringLiteral("1004,1005"));
    ASSERT_TRUE(reco->browseArr.isArray() && reco->cartArr.isArray());
    EXPECT_EQ(reco->browseArr.count(), 3);
    EXPECT_EQ(reco->browseArr.elements().front()["product_id"].stringValue(), QStringLiteral("1004"));

    r->getMobileProductRecommendActionWithProductId(QStringLiteral("1001"), QStringLiteral("2"), QStringLiteral("4"));
    ASSERT_TRUE(std::dynamic_pointer_cast<PXRecommendModel>(next()));
    EXPECT_EQ(QUrlQuery(lastQuery("mobile_prodoct_recommend")).queryItemValue(QStringLiteral("page_no")), QStringLiteral("2"));

    r->getWeatherWithAddress(QStringLiteral("北京 朝阳"));
    ASSERT_TRUE(std::dynamic_pointer_cast<PXRecommendModel>(next()));
    EXPECT_EQ(server->lastRequest(QStringLiteral("weather"))->param(QStringLiteral("address")), QStringLiteral("北京 朝阳"));

    // Error answers take the class of the kind set last: the weather request keeps kind 0.
    MallFault fault = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("weather"));
    fault.errorCode = 7;
    fault.errorMsg = QStringLiteral("城市不存在");
    server->armFault(fault);
    r->getWeatherWithAddress(QStringLiteral("x"));
    PXModelPtr failed = next();
    ASSERT_TRUE(failed && failed->hasError());
    EXPECT_EQ(failed->className(), QStringLiteral("PXRecommendModel"));
    // After the kind is set to WeatherKind, kind 1 makes a PXRecommendWeather, while an unlisted
    // kind such as 5 falls back to a plain PXModel.
    r->setType(PXRecommendService::WeatherKind);
    EXPECT_EQ(r->getModelTypeForKind(1)()->className(), QStringLiteral("PXRecommendWeather"));
    EXPECT_EQ(r->getModelTypeForKind(5)()->className(), QStringLiteral("PXModel"));

    auto f = service<PXFirenzeService>();
    f->getFirenzeAppTips();
    PXModelPtr tips = next();
    ASSERT_TRUE(tips);
    EXPECT_TRUE(tips->dictOriginalData()["tips"].isArray());
    f->firenze_purchase(QStringLiteral("1001"));
    PXModelPtr bought = next();
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->dictOriginalData()["link"].stringValue(), QStringLiteral("product://pid=1001"));
    // The url's own "&" and "=" must come back whole as the single url parameter, not split into
    // further parameters.
    f->firenze_submit_product_url(QStringLiteral("https://127.0.0.1/p?id=1&x=y"));
    ASSERT_TRUE(next());
    EXPECT_EQ(server->lastRequest(QStringLiteral("firenze_submit_product_url"))->param(QStringLiteral("url")),
              QStringLiteral("https://127.0.0.1/p?id=1&x=y"));
}

TEST(RecommendAnswers, ReadersKeepAbsentListsApart)
{
    struct Case {
        const char *name;
        const char *json;
        int type;
        // -1 in ads and alsoBuys means the model's list pointer is expected to be null, not merely
        // empty.
        int ads;       // -1: absent
        int alsoBuys;  // -1: absent
    };
    const Case cases[] = {
        {"both lists, a non-dictionary element skipped",
         R"({"products":{"ad_list":[{"product_id":"1"},"x"],"reco_list":[{"product_id":"2"},{"product_id":"3"}]}})", 1, 1, 2},
        {"products an array for a see-and-see answer", R"({"products":[{"product_id":"1"}]})", 1, -1, -1},
        {"one list not an array", R"({"products":{"ad_list":{},"reco_list":[]}})", 1, -1, 0},
        {"best sellers", R"({"products":[{"product_id":"1"},[1],{"product_id":"2"}]})", 2, -1, 2},
        {"best sellers without an array", R"({"products":{"ad_list":[]}})", 2, -1, -1},
    };
    // Built with no receiver and an empty action, because only assembledModel is called, directly
    // and without any request.
    PXSeeAndSeeService service(nullptr, PXServiceAction());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The type argument picks the reading: type 1 expects a products dictionary of ad_list and
        // reco_list, and type 2 a products array.
        auto model = std::dynamic_pointer_cast<SPSeeAndSee>(service.assembledModel(PXJson::parse(c.json), c.type));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->adList ? int(model->adList->size()) : -1, c.ads);
        EXPECT_EQ(model->alsoBuyList ? int(model->alsoBuyList->size()) : -1, c.alsoBuys);
    }
    // A top-level array gives no model at all, and type 3 gives none even for a well-formed
    // products array.
    EXPECT_FALSE(service.assembledModel(PXJson::parse("[1]"), 1));
    EXPECT_FALSE(service.assembledModel(PXJson::parse(R"({"products":[]})"), 3));

    PXRecommendService recommend(nullptr, PXServiceAction());
    // The browsing history's items is a dictionary, not an array, so browseArr stays a non-array
    // while cartArr holds the one cart item.
    auto onlyCart = std::dynamic_pointer_cast<PXRecommendModel>(
        recommend.assembledModel(PXJson::parse(R"({"shopping_cart":{"items":[{"a":1}]},"browsing_history":{"items":{}}})"), 0));
    ASSERT_TRUE(onlyCart);
    EXPECT_FALSE(onlyCart->browseArr.isArray());
    ASSERT_TRUE(onlyCart->cartArr.isArray());
    EXPECT_EQ(onlyCart->cartArr.count(), 1);
}
