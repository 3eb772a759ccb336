// The wire text of the catalogue requests: the one list-parameter builder for the four list
// actions, the filter-record forms, the ports of the actions served elsewhere, and the shop and
// favourite-shop forms. No network.

#include "Classes/Category/PXCategoryService.h"
#include "Classes/Filter/Merchandise.h"
#include "Classes/Filter/PXFilterService.h"
#include "Classes/Filter/PXProductFilter.h"
#include "Classes/Search/PXSearchService.h"
#include "Classes/Shopstore/PXFavoriteShopADService.h"
#include "Classes/Shopstore/PXShopService.h"
#include "src/PXEngine/EngineTestSupport.h"

#include <QUrlQuery>

namespace {

// Turns literal key/value pairs into a PXListQuery, inserting each pair in order with its key read
// as Latin-1, so every case below can spell its query inline.
PXListQuery catalogueQuery(std::initializer_list<std::pair<const char *, QVariant>> entries)
{
    PXListQuery q;
    for (const auto &[key, value] : entries)
        q.insert(QString::fromLatin1(key), value);
    return q;
}

// The service's own part of a signed URL: what stands between the client version and udid.
QString catalogueOwnParams(const QString &url)
{
    // The marker "&client_version=3.4.5" is 21 characters long, so adding 21 puts start just past
    // the version value. The slice then runs up to "&udid=": for
    // "...&client_version=3.4.5&cid=2100&udid=..." it yields "&cid=2100". This depends on the
    // signed URL carrying exactly that version text before udid.
    const qsizetype start = url.indexOf(QStringLiteral("&client_version=3.4.5")) + 21;
    const qsizetype end = url.indexOf(QStringLiteral("&udid="));
    return url.mid(start, end - start);
}

// Builds service S with a null QObject and a default PXServiceAction. The tests in this file only
// call URL builders and accessors on it and never send anything.
template <class S>
std::shared_ptr<S> newCatalogueService()
{
    return std::make_shared<S>(static_cast<QObject *>(nullptr), PXServiceAction());
}

} // namespace

// Adds nothing to EngineTest. The defaults() store it provides is where API_PREFIX is set in the
// port test.
class CatalogueRequestTest : public EngineTest
{
};

// The same Merchandise is rendered once per action. The cases pin down which keys each action
// sends, their exact order, and how values are encoded.
TEST_F(CatalogueRequestTest, ListParametersPerActionFromAListQuery)
{
    // colour feeds superIds and picks feeds arrIds. They pair by position, so fullCommon expects
    // att[]=12:301 and att[]=15:402.
    const QStringList colour = {QStringLiteral("12"), QStringLiteral("15")};
    const QStringList picks = {QStringLiteral("301"), QStringLiteral("402")};
    // basic asks for img_size "l", yet every expected text that has an image size carries
    // img_size=e. The query's own image size therefore never reaches the wire.
    const PXListQuery basic = catalogueQuery({{"cid", "1101"}, {"page", "1"}, {"pagesize", "40"},
                                              {"sort_type", "default_0"}, {"img_size", "l"}});
    // full sets is_stock to "0" and is_new to "yes". Neither appears in fullCommon, because a flag
    // is sent only when its value is exactly "1" (see the last case).
    const PXListQuery full = catalogueQuery({{"cid", "1101"}, {"page", "2"}, {"pagesize", "40"}, {"sort_type", "price_0"},
                                             {"brandid", "b02"}, {"lowp", "0"}, {"highp", "300"},
                                             {"superIds", colour}, {"arrIds", picks}, {"is_promo", "1"},
                                             {"is_stock", "0"}, {"is_bestsell", "1"}, {"is_new", "yes"},
                                             {"is_outlets", "1"}, {"shop_type", "2"}});
    // The middle part shared by the three full cases. The actions differ only in the head
    // (keyword, pagesize, page_size) and in the tail (shop_type/is_outlets order and img_size).
    const QString fullCommon = QStringLiteral("&page=2&sort_type=price_0&brandid=b02&lowp=0&highp=300"
                                              "&att[]=12:301&att[]=15:402&is_promo=1&is_bestsell=1");
    // name labels the failure trace, action and keyword go straight to listParameters, and wire is
    // the exact expected string with its leading '&'.
    struct Case {
        const char *name;
        QString action;
        QString keyword;
        PXListQuery query;
        QString wire;
    };
    // Reading across the table: category drops the keyword and sends pagesize and page_size plus
    // img_size=e. Search filter sends the keyword and pagesize once, with no image size. Filter
    // sends pagesize twice and no keyword. All-search sends everything. A null keyword (QString())
    // omits "keyword=", while an empty one ("") still sends it. Page always follows page_size
    // whatever the query order, so the order is the builder's own.
    const Case cases[] = {
        {"category: only cid, page, pagesize, sort", kListActionListCategory, QString(), basic,
         QStringLiteral("&cid=1101&pagesize=40&page_size=40&page=1&sort_type=default_0&img_size=e")},
        {"category list ignores a keyword", kListActionListCategory, QStringLiteral("x"), basic,
         QStringLiteral("&cid=1101&pagesize=40&page_size=40&page=1&sort_type=default_0&img_size=e")},
        {"search filter: keyword first, pagesize once, no image size", kListActionListSearchFilter,
         QStringLiteral("毛衣"), basic,
         QStringLiteral("&keyword=%E6%AF%9B%E8%A1%A3&cid=1101&pagesize=40&page=1&sort_type=default_0")},
        {"filter: pagesize twice, no keyword, no image size", kListActionListFilter, QStringLiteral("x"), basic,
         QStringLiteral("&cid=1101&pagesize=40&page_size=40&page=1&sort_type=default_0")},
        {"search: everything, shop_type before is_outlets", kListActionAllSearch, QStringLiteral("围巾"), full,
         QStringLiteral("&keyword=%E5%9B%B4%E5%B7%BE&cid=1101&pagesize=40&page_size=40") + fullCommon +
             QStringLiteral("&shop_type=2&is_outlets=1&img_size=e")},
        {"filter: everything, is_outlets before shop_type", kListActionListFilter, QString(), full,
         QStringLiteral("&cid=1101&pagesize=40&page_size=40") + fullCommon + QStringLiteral("&is_outlets=1&shop_type=2")},
        {"search filter: shop_type before is_outlets", kListActionListSearchFilter, QString(), full,
         QStringLiteral("&cid=1101&pagesize=40") + fullCommon + QStringLiteral("&shop_type=2&is_outlets=1")},
        {"no keyword: search by category alone", kListActionAllSearch, QString(), catalogueQuery({{"cid", "2101"}}),
         QStringLiteral("&cid=2101&img_size=e")},
        {"empty keyword and empty cid are still sent", kListActionAllSearch, QStringLiteral(""),
         catalogueQuery({{"cid", ""}, {"brandid", ""}}), QStringLiteral("&keyword=&cid=&brandid=&img_size=e")},
        {"a keyword carrying a parameter stays one keyword", kListActionAllSearch, QStringLiteral("毛衣&cid=9"),
         catalogueQuery({{"cid", "1 2"}}), QStringLiteral("&keyword=%E6%AF%9B%E8%A1%A3%26cid%3D9&cid=1%202&img_size=e")},
        {"superIds without arrIds: no pair", kListActionListCategory, QString(),
         catalogueQuery({{"superIds", colour}}), QStringLiteral("&img_size=e")},
        {"arrIds without superIds: no pair", kListActionListCategory, QString(),
         catalogueQuery({{"arrIds", picks}}), QStringLiteral("&img_size=e")},
        {"empty arrIds: no pair", kListActionListCategory, QString(),
         catalogueQuery({{"superIds", colour}, {"arrIds", QStringList()}}), QStringLiteral("&img_size=e")},
        {"unequal lists: complete pairs only", kListActionListFilter, QString(),
         catalogueQuery({{"superIds", QStringList{"12", "15", "18"}}, {"arrIds", QStringList{"301"}}}),
         QStringLiteral("&att[]=12:301")},
        {"pair parts are encoded one by one", kListActionListFilter, QString(),
         catalogueQuery({{"superIds", QStringList{"1&x=2"}}, {"arrIds", QStringList{"3:4"}}}),
         QStringLiteral("&att[]=1%26x%3D2:3%3A4")},
        {"flags: only exactly \"1\" sends the key", kListActionListSearchFilter, QString(),
         catalogueQuery({{"is_promo", "0"}, {"is_stock", "true"}, {"is_bestsell", " 1"}, {"is_new", "1"},
                         {"is_outlets", ""}}),
         QStringLiteral("&is_new=1")},
    };
    // Each case builds a fresh Merchandise and compares the whole string, so reordering or
    // re-encoding any parameter fails the case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Merchandise::fromListQuery(c.query).listParameters(c.action, c.keyword), c.wire);
    }
}

TEST_F(CatalogueRequestTest, MerchandiseFromQueryKeepsAbsentApartFromEmpty)
{
    // An empty query leaves every optional field null or unset and is_out false, so nothing is
    // sent for it.
    const Merchandise none = Merchandise::fromListQuery({});
    EXPECT_TRUE(none.cid.isNull());
    EXPECT_TRUE(none.sorttype.isNull());
    EXPECT_FALSE(none.superIds.has_value());
    EXPECT_FALSE(none.is_out);
    // Keys present with empty values must stay distinct from absent ones. This is what lets the
    // empty-keyword case above still send "&cid=&brandid=".
    const Merchandise set = Merchandise::fromListQuery(
        catalogueQuery({{"cid", ""}, {"sort_type", "sales_1"}, {"is_outlets", "1"}, {"superIds", QStringList{"12"}},
                        {"arrIds", QStringList{"301"}}, {"img_size", "l"}}));
    // cid holds "" here: not null, yet empty, which is exactly the state that makes the builder
    // emit "cid=".
    EXPECT_FALSE(set.cid.isNull());
    EXPECT_TRUE(set.cid.isEmpty());
    EXPECT_EQ(set.sorttype, QStringLiteral("sales_1"));
    // is_out is a bool filled from the "is_outlets" key being "1".
    EXPECT_TRUE(set.is_out);
    EXPECT_EQ(set.superIds.value(), QStringList{QStringLiteral("12")});
    // img_size "l" was supplied, yet imgsize stays null. fromListQuery does not read the image
    // size, which matches the fixed img_size=e seen on the wire.
    EXPECT_TRUE(set.imgsize.isNull());
}

TEST_F(CatalogueRequestTest, ServicesSendTheBuilderTextOnTheirPorts)
{
    // The prefix sits on port 82. The cases show some actions moved to 8286, 8283 or 9091 while
    // the others stay on 82, keeping the host and the /index.php path.
    defaults()->setObject(QStringLiteral("http://mall.example:82/index.php"), QStringLiteral("API_PREFIX"));
    // With only cid and page set, each service's own part shows just those two plus whatever fixed
    // extras the action adds (img_size, isbn, key).
    const Merchandise m = Merchandise::fromListQuery(catalogueQuery({{"cid", "1101"}, {"page", "1"}}));
    auto category = newCatalogueService<PXCategoryService>();
    auto search = newCatalogueService<PXSearchService>();
    auto filter = newCatalogueService<PXFilterService>();
    auto shop = newCatalogueService<PXShopService>();
    struct Case {
        const char *name;
        QString url;
        // Compared as a prefix, together with the action name that must follow it.
        const char *origin;   // scheme, host and port the request goes to
        QString own;          // the service's own parameters
    };
    // Expected origins: all_search, suggest and shop_main on 8286; the 2nd- and 3rd-level category
    // lists on 8283; show type on 9091; the rest on 82. The suggest key "82" comes through
    // unchanged, so only the port is touched. Image sizes differ per action: e for lists, b for
    // ISBN, h for the shop home.
    const Case cases[] = {
        {"all_search", search->urlForAllNewSearch(QStringLiteral("书"), m), "http://mall.example:8286",
         QStringLiteral("&keyword=%E4%B9%A6&cid=1101&page=1&img_size=e")},
        {"suggest", search->urlForSuggest(QStringLiteral("82")), "http://mall.example:8286", QStringLiteral("&key=82")},
        {"list_isbn_product", search->urlForListIsbnProduct(QStringLiteral("9787")), "http://mall.example:82",
         QStringLiteral("&isbn=9787&img_size=b")},
        {"list_category", category->urlForListCategoryByMerchandise(m), "http://mall.example:82",
         QStringLiteral("&cid=1101&page=1&img_size=e")},
        {"list_category_2st", category->urlForListCategory2st(QStringLiteral("2100")), "http://mall.example:8283",
         QStringLiteral("&cid=2100")},
        {"list_category_3st", category->urlForListCategory3st(QStringLiteral("2101")), "http://mall.example:8283",
         QStringLiteral("&cid=2101")},
        {"list_filter", filter->urlForListFilter(m), "http://mall.example:82", QStringLiteral("&cid=1101&page=1")},
        {"list_search_filter", filter->urlForListSearchFilter(QStringLiteral("a"), m), "http://mall.example:82",
         QStringLiteral("&keyword=a&cid=1101&page=1")},
        {"shop_main", shop->urlForShopHome(QStringLiteral("9001")), "http://mall.example:8286",
         QStringLiteral("&shop_id=9001&img_size=h")},
        {"shop_search", shop->urlForSearchInShop(QStringLiteral("9001"), QString(), QString(), QString(), QString(), QString()),
         "http://mall.example:82", QStringLiteral("&shop_id=9001")},
        {"get_mixshop_show_type", shop->urlForShopShowtype(QStringLiteral("9001"), QStringLiteral("2")),
         "http://mall.example:9091", QStringLiteral("&shop_id=9001&type=2")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The action must be the very first query parameter, right after "/index.php?action=", and
        // be followed by '&'.
        EXPECT_TRUE(c.url.startsWith(QString::fromLatin1(c.origin) + QStringLiteral("/index.php?action=") +
                                     QString::fromLatin1(c.name) + QLatin1Char('&')))
            << c.url.toStdString();
        EXPECT_EQ(catalogueOwnParams(c.url), c.own);
    }
    // A value holding ":82" is never rewritten: only the port moves.
    const Merchandise att = Merchandise::fromListQuery(
        catalogueQuery({{"superIds", QStringList{"12"}}, {"arrIds", QStringList{":8201"}}}));
    // In the finished URL the brackets appear as att%5B%5D, unlike listParameters' raw "att[]",
    // while the pair separator ':' stays literal.
    EXPECT_TRUE(search->urlForAllNewSearch(QString(), att).contains(QStringLiteral("&att%5B%5D=12:%3A8201&")));
    // Another API port is left alone.
    defaults()->setObject(QStringLiteral("http://mall.example:8200/index.php"), QStringLiteral("API_PREFIX"));
    // With the prefix on port 82, suggest went to 8286. On 8200 it stays put, so the remapping
    // applies only to port 82 exactly.
    EXPECT_TRUE(search->urlForSuggest(QStringLiteral("x")).startsWith(QStringLiteral("http://mall.example:8200/")));
}

TEST_F(CatalogueRequestTest, TreeRequestsImageSizeAfterTheSignedPartAndTheCacheKey)
{
    auto category = newCatalogueService<PXCategoryService>();
    // No API_PREFIX is set here; only the tail of the URL and the service state are checked.
    const QString url = category->urlForListCategory1st();
    // img_size=h is appended after the union_id tail rather than among the service's own
    // parameters, so catalogueOwnParams would not include it.
    EXPECT_TRUE(url.endsWith(QStringLiteral("&union_id=P-299880m&img_size=h"))) << url.toStdString();
    // The tree is cached under the file name "list_category_1st". The server test relies on that
    // copy when the request fails.
    EXPECT_TRUE(category->needCache());
    EXPECT_EQ(category->filePath(), QStringLiteral("list_category_1st"));
    // type() reflects the last URL builder called, not the construction: calling the ebook builder
    // below switches it to Category1stEbookKind.
    EXPECT_EQ(category->type(), PXCategoryService::Category1stKind);
    // The ebook tree ends at union_id with no image size.
    EXPECT_TRUE(category->urlForListCategory1stWithEbook().endsWith(QStringLiteral("&union_id=P-299880m")));
    EXPECT_EQ(category->type(), PXCategoryService::Category1stEbookKind);
}

TEST_F(CatalogueRequestTest, FilterRecordFormsNeedAPageAndAPageSize)
{
    PXProductFilter filter;
    // Sort 6 maps to "price_1" (see the sort table in the next test).
    filter.setSortType(6);
    filter.categoryId = QStringLiteral("-1");
    filter.keyWord = QStringLiteral("围巾");
    filter.lowestPrice = QStringLiteral("10");
    // openHighestPrice() leaves highp out of both expected texts, while lowp=10 is sent.
    filter.highestPrice = PXProductFilter::openHighestPrice();
    filter.brand = std::make_shared<QVariantMap>(QVariantMap{{QStringLiteral("brandId"), QStringLiteral("b02")}});
    filter.shopType = QStringLiteral("1");
    // Each attribute entry's attId and attValueId become one pair, rendered as att%5B%5D=12:301.
    filter.attributeDict = std::make_shared<QVariantMap>(QVariantMap{
        {QStringLiteral("a"), QVariantMap{{QStringLiteral("attId"), QStringLiteral("12")}, {QStringLiteral("attValueId"), QStringLiteral("301")}}}});
    filter.isPromo = QStringLiteral("1");
    filter.cityId = QStringLiteral("2");

    auto category = newCatalogueService<PXCategoryService>();
    // A null page, or an empty page size on the next line, yields a null QString instead of a URL,
    // so callers must check isNull before sending.
    EXPECT_TRUE(category->urlForProductList(&filter, QString(), QStringLiteral("20")).isNull());
    EXPECT_TRUE(category->urlForProductList(&filter, QStringLiteral("1"), QStringLiteral("")).isNull());
    // The category form sends page, page_size, sort_type, cid, lowp, keyword, brandid, att,
    // is_promo, city and then img_size=e. shopType "1" is set but not sent by this form.
    EXPECT_EQ(catalogueOwnParams(category->urlForProductList(&filter, QStringLiteral("1"), QStringLiteral("20"))),
              QStringLiteral("&page=1&page_size=20&sort_type=price_1&cid=-1&lowp=10&keyword=%E5%9B%B4%E5%B7%BE"
                             "&brandid=b02&att%5B%5D=12:301&is_promo=1&city=2&img_size=e"));
    // A null filter is accepted and sends only paging plus the image size.
    EXPECT_EQ(catalogueOwnParams(category->urlForProductList(nullptr, QStringLiteral("3"), QStringLiteral("20"))),
              QStringLiteral("&page=3&page_size=20&img_size=e"));

    auto search = newCatalogueService<PXSearchService>();
    // An empty page is refused by the search form too.
    EXPECT_TRUE(search->urlForSearchProductList(&filter, QStringLiteral(""), QStringLiteral("20")).isNull());
    // The fourth argument is percent-encoded as a whole, so its "&x=1" stays inside the publisher
    // value.
    const QString own = catalogueOwnParams(search->urlForSearchProductList(&filter, QStringLiteral("1"), QStringLiteral("20"),
                                                                  QStringLiteral("中华书局&x=1")));
    // The search form orders things differently: publisher follows page, keyword comes before cid,
    // shop_type=1 is sent, and cid is "0" although the filter held "-1".
    EXPECT_EQ(own, QStringLiteral("&page=1&publisher=%E4%B8%AD%E5%8D%8E%E4%B9%A6%E5%B1%80%26x%3D1&page_size=20"
                                  "&sort_type=price_1&keyword=%E5%9B%B4%E5%B7%BE&cid=0&lowp=10&brandid=b02"
                                  "&shop_type=1&att%5B%5D=12:301&is_promo=1&city=2&img_size=e"));
    // Because the "-1" was rewritten in place, reusing this filter with the category form
    // afterwards would send cid=0.
    EXPECT_EQ(filter.categoryId, QStringLiteral("0"));   // the filter itself was changed
}

TEST_F(CatalogueRequestTest, ProductFilterSortKeysShopTypeAndCopies)
{
    // Sorts 4 and 8 both give "time_1", and anything outside 0–8 (9, -1) gives a null string.
    const struct {
        int sort;
        const char *key;   // nullptr: absent
    } sorts[] = {{0, "default_0"}, {1, "sales_1"}, {2, "sales_0"}, {3, "score_1"}, {4, "time_1"},
                 {5, "time_0"},    {6, "price_1"}, {7, "price_0"}, {8, "time_1"},  {9, nullptr}, {-1, nullptr}};
    PXProductFilter filter;
    for (const auto &s : sorts) {
        filter.setSortType(s.sort);
        EXPECT_EQ(filter.sortTypeStr(), s.key ? QString::fromLatin1(s.key) : QString()) << s.sort;
        // Checked apart from the value because QString compares a null string equal to an empty
        // one, so EXPECT_EQ alone could not tell them apart.
        EXPECT_EQ(filter.sortTypeStr().isNull(), s.key == nullptr) << s.sort;
    }
    // A null shopType gets the same label as "0".
    const std::pair<const char *, const char *> shops[] = {
        {"1", "朗阅自营"}, {"2", "入驻商家"}, {"0", "全部商品"}, {nullptr, "全部商品"}};
    for (const auto &[type, text] : shops) {
        // The same filter is reused across iterations, so each case overwrites shopType.
        filter.shopType = type ? QString::fromLatin1(type) : QString();
        EXPECT_EQ(filter.getShopTypeString(), QString::fromUtf8(text));
    }
    filter.setSortType(4);
    filter.cityId = QStringLiteral("2");
    filter.preSale = QStringLiteral("1");
    filter.keyWord = QStringLiteral("k");
    filter.categories->insert(QStringLiteral("c"), 1);
    // copy() keeps the sort and keyword but leaves cityId and preSale null, and it shares the
    // categories pointer instead of duplicating the map.
    const PXProductFilter copy = filter.copy();
    EXPECT_EQ(copy.sortTypeStr(), QStringLiteral("time_1"));
    EXPECT_EQ(copy.keyWord, QStringLiteral("k"));
    EXPECT_TRUE(copy.cityId.isNull());
    EXPECT_TRUE(copy.preSale.isNull());
    // This compares pointers, so equality means an edit to either filter's categories shows in
    // both.
    EXPECT_EQ(copy.categories, filter.categories);   // shared, not duplicated
    PXProductFilter all;
    // setAllValuesWithFilter carries over the cityId and preSale that copy() drops.
    all.setAllValuesWithFilter(filter);
    EXPECT_EQ(all.cityId, QStringLiteral("2"));
    EXPECT_EQ(all.preSale, QStringLiteral("1"));
}

TEST_F(CatalogueRequestTest, ShopAndFavouriteFormsSendNothingWithoutAShop)
{
    auto shop = newCatalogueService<PXShopService>();
    // A null and an empty shop id are both refused with a null URL, as are the scroll, show-type
    // and in-shop search forms below.
    EXPECT_TRUE(shop->urlForShopHome(QString()).isNull());
    EXPECT_TRUE(shop->urlForShopHome(QStringLiteral("")).isNull());
    EXPECT_TRUE(shop->urlForShopScroll(QStringLiteral("")).isNull());
    EXPECT_TRUE(shop->urlForShopShowtype(QStringLiteral(""), QStringLiteral("2")).isNull());
    EXPECT_TRUE(shop->urlForSearchInShop(QString(), QStringLiteral("1"), {}, {}, {}, {}).isNull());
    // An empty category id is still sent as "category_id=". The space in the keyword is encoded as
    // %20, not '+'.
    const QString search = shop->urlForSearchInShop(QStringLiteral("9001"), QStringLiteral("2"), QStringLiteral("20"),
                                                    QStringLiteral(""), QStringLiteral("暖 冬"), QStringLiteral("price_0"));
    EXPECT_EQ(catalogueOwnParams(search), QStringLiteral("&shop_id=9001&page_no=2&page_size=20&category_id=&keyword=%E6%9A%96%20%E5%86%AC"
                                                "&sort_type=price_0"));
    // img_size=e again sits after union_id, outside the own-parameter slice.
    EXPECT_TRUE(search.endsWith(QStringLiteral("&union_id=P-299880m&img_size=e")));

    auto favourite = newCatalogueService<PXFavoriteShopADService>();
    // Unlike the shop forms, the favourite form still builds a URL without a shop id; it merely
    // leaves shop_id out. The server test shows the refusal then comes from the server as 1002.
    EXPECT_EQ(catalogueOwnParams(favourite->urlForFavoriteShopOperation(QString(), 1)), QStringLiteral("&operation=1"));
    EXPECT_EQ(catalogueOwnParams(favourite->urlForFavoriteShopOperation(QStringLiteral("9001"), 0)),
              QStringLiteral("&shop_id=9001&operation=0"));

    auto search2 = newCatalogueService<PXSearchService>();
    // The POST body starts with '&' and encodes both the space and '&', so the text stays one
    // value.
    EXPECT_EQ(PXSearchService::voiceSearchBody(QStringLiteral("红色 毛衣&x")),
              QByteArray("&voice_content=%E7%BA%A2%E8%89%B2%20%E6%AF%9B%E8%A1%A3%26x"));
    // pagesize and img_size=l both land after union_id. The empty second argument adds nothing
    // visible in that tail.
    EXPECT_TRUE(search2->urlForVoiceSearch(QStringLiteral("20"), QStringLiteral(""), true)
                    .endsWith(QStringLiteral("&union_id=P-299880m&pagesize=20&img_size=l")));
}
