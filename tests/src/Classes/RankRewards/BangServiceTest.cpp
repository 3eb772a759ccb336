// What each rank-list request sends, and which model each kind of answer becomes.

#include "PXEngine/OldService/PXBangService/PXBangService.h"
#include "PXEngine/Utilities/Utilities.h"
#include "RankRewardsTestSupport.h"

#include <functional>

namespace {

class BangServiceTest : public RankRewardsTest
{
protected:
    QObject owner;
};

PXJson bangJson(const char *text)
{
    return PXJson::parse(QByteArray(text));
}

} // namespace

// Each case builds a fresh service, makes one request call, checks the Stype code the service
// records, waits for exactly one more request on that action, and compares the exact parameter
// string the mall received, so both the order of the pairs and which of them are left out are
// fixed.
TEST_F(BangServiceTest, RequestTable)
{
    // `action` is the mall action counted and inspected, `params` is the full extra query in
    // sending order ("" means nothing beyond the fixed part), and `type` is the Stype code the
    // call records.
    struct Case {
        const char *name;
        const char *action;
        std::function<void(PXBangService &)> op;
        QString params;
        int type;
    };
    // The expectations use the same Utilities calls as the service, so they follow the device: on
    // a high-screen pad the recommendation size is "e", otherwise "h".
    const QString img = Utilities::chooseImageSize();
    const QString reco = Utilities::checkIsHighScreenPad() ? QStringLiteral("e") : QStringLiteral("h");
    // The rows show several rules. A null QString sends no pair, but an empty one still sends
    // "key=" (listTopsearch("", "2") gives "&pagesize=&page=2"). listPromo drops -1 but sends 0.
    // listBang_Books sends to bang_tongshu only for bang_name "tongshu" and to bang_tushu
    // otherwise, even with no name. It renames "path" to cat_path and "price" to price_region.
    const Case cases[] = {
        {"nil page size and page", "list_topsearch", [](PXBangService &s) { s.listTopsearch(QString(), QString()); }, "", 0},
        {"empty page size is given", "list_topsearch", [](PXBangService &s) { s.listTopsearch("", "2"); }, "&pagesize=&page=2", 0},
        {"best sellers with the device size", "list_bastsell", [](PXBangService &s) { s.listBestsell("20", "1"); },
         "&pagesize=20&page=1&img_size=" + img, 1},
        {"five stars", "list_5s", [](PXBangService &s) { s.getList5s("10", QString()); }, "&pagesize=10", 2},
        {"new and hot, own size", "list_newhot", [](PXBangService &s) { s.listNewhot("10", "3", "b"); }, "&pagesize=10&page=3&img_size=b", 3},
        {"five yuan", "list_5rmb", [](PXBangService &s) { s.GetListFiveYuan("10", "1", "2", QString()); }, "&pagesize=10&page=1&sort_type=2", 4},
        {"rising", "list_rise", [](PXBangService &s) { s.listRise(QString(), "1", "h"); }, "&page=1&img_size=h", 5},
        {"tab list", "list_bang_1st", [](PXBangService &s) { s.listBangOnest(); }, "", 6},
        {"new tab list", "list_bang_new_1st", [](PXBangService &s) { s.listBangNew1st(); }, "&img_size=b", 7},
        {"new list: empty type, page 0", "list_bang_new", [](PXBangService &s) { s.listBangNew2ndWithType("", 0); }, "&img_size=b", 8},
        {"new list with type and page", "list_bang_new", [](PXBangService &s) { s.listBangNew2ndWithType("7", 2); },
         "&img_size=b&type=7&page=2", 8},
        {"promotions: -1 left out", "list_promo", [](PXBangService &s) { s.listPromo("5", "2", -1, -1, -1); }, "&cid=5&pm_type=2", 9},
        {"promotions: page 0 is sent", "list_promo", [](PXBangService &s) { s.listPromo(QString(), QString(), 0, 1, 20); },
         "&page=0&sort_type=1&pagesize=20", 9},
        {"recommendations", "list_reco", [](PXBangService &s) { s.listReco("1", "100"); }, "&page=1&pagesize=100&img_size=" + reco, 10},
        {"best-seller list", "list_product_bestsell", [](PXBangService &s) { s.listProductBestsell(); },
         "&page=1&page_size=100&img_size=" + img, 11},
        {"best-seller page", "list_product_bestsell", [](PXBangService &s) { s.listProductBestsellpage("2", "10"); },
         "&page=2&page_size=10&img_size=" + img, 11},
        {"book tabs", "bang_tab", [](PXBangService &s) { s.listBangBooksTab(); }, "", 12},
        {"books by name", "bang_tushu",
         [](PXBangService &s) { s.listBang_Books(QVariantMap{{"bang_name", "xinshu"}, {"path", "01.41"}}, 2, "20"); },
         "&img_size=b&page=2&pagesize=20&cat_path=01.41&bang_name=xinshu", 14},
        {"children's books with a price", "bang_tongshu",
         [](PXBangService &s) {
             // Here the empty page size is dropped, unlike listTopsearch. time_region keeps its
             // own name and comes before price_region.
             s.listBang_Books(QVariantMap{{"bang_name", "tongshu"}, {"time_region", "7"}, {"price", "0-20"}}, 1, "");
         },
         "&img_size=b&page=1&time_region=7&price_region=0-20", 14},
        {"books without a list name", "bang_tushu", [](PXBangService &s) { s.listBang_Books(QVariantMap{}, 1, ""); },
         "&img_size=b&page=1", 14},
        {"books with an empty list name", "bang_tushu",
         [](PXBangService &s) { s.listBang_Books(QVariantMap{{"bang_name", ""}}, 1, ""); }, "&img_size=b&page=1&bang_name=", 14},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Several rows share an action (list_bang_new, list_promo, list_product_bestsell,
        // bang_tushu), so each row counts from its own starting point, not from zero.
        const int before = requests(c.action);
        // A new service per row keeps an earlier row's Stype from being read by the next one.
        auto service = std::make_shared<PXBangService>(&owner, PXServiceAction());
        c.op(*service);
        // Stype is read right after the call, before any answer arrives, so it must be set when
        // the request goes out.
        EXPECT_EQ(service->Stype(), c.type);
        ASSERT_TRUE(waitForRequests(c.action, before + 1));
        // sentParams reads the latest request for the action; comparing as std::string makes a
        // failure print both strings.
        EXPECT_EQ(sentParams(QString::fromLatin1(c.action)).toStdString(), c.params.toStdString());
        service->releaseService();
    }
}

TEST_F(BangServiceTest, TabContentsAskTheirPictureSizeAfterTheSignature)
{
    auto service = std::make_shared<PXBangService>(&owner, PXServiceAction());
    // Type "3" must travel as its own "type" pair, while img_size=h is appended after time_code,
    // at the very end of the query.
    service->listBangTwond(QStringLiteral("3"));
    ASSERT_TRUE(waitForRequests("list_bang_2nd", 1));
    const QString query = server->lastRequest(QStringLiteral("list_bang_2nd"))->query;
    EXPECT_TRUE(query.endsWith(QStringLiteral("&img_size=h"))) << query.toStdString();
    // indexOf gives -1 for a missing time_code, which would also pass this check; the endsWith
    // check above is the stronger one.
    EXPECT_LT(query.indexOf(QStringLiteral("time_code=")), query.indexOf(QStringLiteral("img_size=h")));
    EXPECT_EQ(lastParam("list_bang_2nd", "type"), QStringLiteral("3"));

    // Without a type no pair is sent; a books request without a filter sends nothing at all.
    service->listBangTwond(QString());
    ASSERT_TRUE(waitForRequests("list_bang_2nd", 2));
    // A null type leaves the "type" pair out, but the request is still sent.
    EXPECT_FALSE(server->lastRequest(QStringLiteral("list_bang_2nd"))->hasParam(QStringLiteral("type")));
    // With no filter map, listBang_Books sends nothing; the short wait gives a stray request time
    // to reach the mall.
    service->listBang_Books(std::nullopt, 1, QStringLiteral("10"));
    pxui::runFor(100);
    // The kind is still recorded as BangSecondKind even though no request went out.
    EXPECT_EQ(service->Stype(), PXBangService::BangSecondKind);
    // Both actions are summed because listBang_Books picks between them by bang_name.
    EXPECT_EQ(requests("bang_tushu") + requests("bang_tongshu"), 0);
    service->releaseService();
}

TEST_F(BangServiceTest, AssemblyByCode)
{
    // A plain stack service is enough here: assembledModel only turns JSON into models and sends
    // nothing.
    PXBangService service(&owner, PXServiceAction());
    // Codes 0 to 5: the ranking's own container and items; elements that are no objects give
    // empty items; "row_num" as text.
    struct Top {
        int code;
        const char *container;
        const char *item;
    };
    for (const Top &t : {Top{0, "SearchTop", "ListSearch"}, Top{1, "SearchListBestsell", "ListBestSell"},
                         Top{2, "Search5s", "List5s"}, Top{3, "SearchNewhot", "ListNewhot"}, Top{4, "Search5rmb", "List5rmb"},
                         Top{5, "SearchRise", "ListRise"}}) {
        SCOPED_TRACE(t.container);
        // The list holds one object and the string "x". row_num is a JSON number.
        const auto top = std::dynamic_pointer_cast<BangTop>(
            service.assembledModel(bangJson(R"({"pageinfo":{"page":"2"},"list":[{"pid":"9"},"x"],"row_num":12})"), t.code));
        ASSERT_TRUE(top);
        EXPECT_EQ(top->className(), QString::fromLatin1(t.container));
        // The numeric 12 must come back as the text "12".
        EXPECT_EQ(top->row_num(), QStringLiteral("12"));
        EXPECT_EQ(top->pageInfo->page(), QStringLiteral("2"));
        // The non-object "x" still takes a slot, so two items come back, not one.
        ASSERT_EQ(top->list->size(), 2);
        EXPECT_EQ(top->list->at(0)->className(), QString::fromLatin1(t.item));
    }
    // When "list" is an object instead of an array, the list stays absent. A missing pageinfo
    // leaves pageInfo null and a missing row_num reads as empty text.
    const auto bare = std::dynamic_pointer_cast<BangTop>(service.assembledModel(bangJson(R"({"list":{}})"), 0));
    EXPECT_TRUE(bare->row_num().isEmpty());
    EXPECT_FALSE(bare->list.has_value());
    EXPECT_FALSE(bare->pageInfo);
    // Only the newhot item (code 3) is checked for range_price, which it turns into a nested
    // rangePrice model.
    const auto newhot = std::dynamic_pointer_cast<BangTop>(
        service.assembledModel(bangJson(R"({"list":[{"pid":"1","range_price":{"minSalePrice":"3"}}]})"), 3));
    EXPECT_EQ(std::dynamic_pointer_cast<ListNewhot>(newhot->list->at(0))->rangePrice->minSalePrice(), QStringLiteral("3"));

    // Codes 6 and 7: an empty model, also for a dictionary tab list.
    for (int code : {6, 7}) {
        const PXModelPtr empty = service.assembledModel(bangJson(R"({"k":"1"})"), code);
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->className(), QStringLiteral("PXModel"));
        EXPECT_FALSE(empty->arrayOriginalData().isArray());
    }

    // Code 8: raw "uptime" and "bang_title"; only the dictionaries of "tab_data".
    const auto bang = std::dynamic_pointer_cast<Bang2nd>(service.assembledModel(
        bangJson(R"({"uptime":20261213,"bang_title":"畅销","list":[{"product_id":"7","product_name":"茶"}],"tab_data":["a",{"k":"1"},2,{"k":"2"}]})"),
        8));
    ASSERT_TRUE(bang && bang->list && bang->tabArr);
    // uptime and bangTitle keep the raw JSON values, so the number stays an integer rather than
    // becoming text.
    EXPECT_TRUE(bang->uptime.isInteger());
    EXPECT_EQ(bang->bangTitle.toString(), QStringLiteral("畅销"));
    EXPECT_EQ(bang->list->at(0)->product_id(), QStringLiteral("7"));
    // Of the four tab_data elements, only the two dictionaries are kept, so index 1 is {"k":"2"},
    // not the number 2.
    ASSERT_EQ(bang->tabArr->size(), 2);
    EXPECT_EQ(bang->tabArr->at(1)["k"].toString(), QStringLiteral("2"));
    // Without tab_data, tabArr stays absent rather than empty.
    EXPECT_FALSE(std::dynamic_pointer_cast<Bang2nd>(service.assembledModel(bangJson(R"({"list":[]})"), 8))->tabArr.has_value());

    // Code 9: only dictionary products, each with its "word".
    const auto promo = std::dynamic_pointer_cast<Promo>(service.assembledModel(
        bangJson(R"({"page_info":{"page":"1"},"all_promo_type":[{"name":"直降"}],"categories":[{}],
                    "product_list_info":[{"product_id":"1","image_url":"u","red":[1],"word":{"price":"9"}},"skip",{"name":"b"}]})"),
        9));
    ASSERT_TRUE(promo && promo->productListInfo);
    // Three product_list_info elements give two products, because "skip" is not a dictionary.
    ASSERT_EQ(promo->productListInfo->size(), 2);
    EXPECT_EQ(promo->productListInfo->at(0)->img_url(), QStringLiteral("u"));
    // The array given for "red" leaves that field absent.
    EXPECT_TRUE(promo->productListInfo->at(0)->red.isAbsent());
    EXPECT_EQ(promo->productListInfo->at(0)->word->price(), QStringLiteral("9"));
    // A product without "word" has a null word model.
    EXPECT_FALSE(promo->productListInfo->at(1)->word);
    EXPECT_EQ(promo->allPromoType->size(), 1);
    EXPECT_EQ(promo->categories->size(), 1);

    // Code 10: stars only where the product has them.
    const auto reco = std::dynamic_pointer_cast<Reco>(
        service.assembledModel(bangJson(R"({"page":{"page":"1"},"products":[{"product_id":"1","stars":{"full_star":"4"}},{"product_id":"2"}]})"), 10));
    // Both products are kept; only the first has a stars model, since only it sends "stars".
    ASSERT_EQ(reco->products.size(), 2);
    EXPECT_TRUE(reco->products.at(0)->stars());
    EXPECT_FALSE(reco->products.at(1)->stars());

    // Code 11: the price range; totalnum never filled.
    const auto best = std::dynamic_pointer_cast<ProductBestsell>(service.assembledModel(
        bangJson(R"({"totalnum":"5","product_list":[{"product_id":"1","range_price":{"maxSalePrice":"8"}},{"product_id":"2"}]})"), 11));
    ASSERT_EQ(best->productList.size(), 2);
    EXPECT_EQ(best->productList.at(0)->rangePrice->maxSalePrice(), QStringLiteral("8"));
    EXPECT_FALSE(best->productList.at(1)->rangePrice);
    // totalnum stays null even though the answer carries "5".
    EXPECT_TRUE(best->totalnum.isNull());

    // Codes 12, 13 and 14 all build PXBangBooks, even from an empty object; 15 is outside the
    // known codes and gives nullptr.
    for (int code : {12, 13, 14})
        EXPECT_EQ(service.assembledModel(bangJson("{}"), code)->className(), QStringLiteral("PXBangBooks"));
    EXPECT_EQ(service.assembledModel(bangJson("{}"), 15), nullptr);
}

TEST_F(BangServiceTest, PictureUrlHasTwoNames)
{
    // image_url and img_url are two names for one value: writing either is read back through the
    // other, and JSON "image_url" fills img_url too.
    ProductListInfo info;
    info.setImage_url(QStringLiteral("a"));
    EXPECT_EQ(info.img_url(), QStringLiteral("a"));
    info.setImg_url(QStringLiteral("b"));
    EXPECT_EQ(info.image_url(), QStringLiteral("b"));
    Utilities::setValueForModel(&info, bangJson(R"({"image_url":"c"})"));
    EXPECT_EQ(info.img_url(), QStringLiteral("c"));
}

// This runs against the local mall with no canned answer. The tab list comes back as a top-level
// JSON array, which arrayOriginalData keeps.
TEST_F(BangServiceTest, TheLocalMallAnswersTheTabListAsAnArray)
{
    PXModelPtr tabs;
    // This constructor takes the callback that receives each answer's model; here it just keeps
    // the model so runUntil can poll for it.
    auto service = std::make_shared<PXBangService>(&owner, [&](const PXModelPtr &m) { tabs = m; });
    service->listBangOnest();
    ASSERT_TRUE(pxui::runUntil([&] { return tabs != nullptr; }, 8000));
    ASSERT_FALSE(tabs->hasError());
    ASSERT_TRUE(tabs->arrayOriginalData().isArray());
    EXPECT_EQ(tabs->arrayOriginalData().at(0)["v"].toString(), QStringLiteral("畅销榜"));

    PXModelPtr promo;
    // setAction swaps the callback on the same service, so the second answer lands in `promo`, not
    // `tabs`.
    service->setAction([&](const PXModelPtr &m) { promo = m; });
    // The arguments are cid (null, so not sent), pm_type "1", page 1, sort_type -1 (dropped) and
    // page size 10.
    service->listPromo(QString(), QStringLiteral("1"), 1, -1, 10);
    ASSERT_TRUE(pxui::runUntil([&] { return promo != nullptr; }, 8000));
    const auto p = std::dynamic_pointer_cast<Promo>(promo);
    ASSERT_TRUE(p && p->productListInfo);
    EXPECT_FALSE(p->productListInfo->isEmpty());
    service->releaseService();
}
