// Parsing of CMS page answers into typed component models.

#include "Classes/Home/Component104Info.h"
#include "Classes/Home/Component46Info.h"
#include "Classes/Home/Component48info.h"
#include "Classes/Home/Component50info.h"
#include "Classes/Home/Component63Info.h"
#include "Classes/Home/Component65info.h"
#include "Classes/Home/Component87Info.h"
#include "Classes/Home/Component91Info.h"
#include "Classes/Home/Component93Info.h"
#include "Classes/Home/HomePageIconsList.h"
#include "Classes/Home/Outlets.h"
#include "Classes/Home/PXCmsPageData.h"
#include "Classes/Home/PXCmsService.h"
#include "Classes/Home/RoverivProductList.h"
#include "Classes/Home/SuperItem.h"
#include "Classes/ProductPage/Model/ProductInfoNew.h"
#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Utilities/Utilities.h"
#include "support/PXTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Passed as the recorded request URL to every component assembly and put into the page answer's
// originalURL. PageLevelRules shows that a page answer with an empty URL gets no typed models, so
// a non-empty URL is what lets the page-level checks see models at all.
const QString kUrl = QStringLiteral("http://127.0.0.1:9/index.php?action=list_cms_info&pageid=7");

// Parses fixture text that must be valid JSON. A parse error fails the test without stopping it,
// and the value is still returned so later expectations can report more. Tests that check parsing
// themselves call PXJson::parse directly.
PXJson json(const char *text)
{
    QString error;
    PXJson v = PXJson::parse(text, &error);
    // The test treats an empty error string as a clean parse, so any message the parser leaves is
    // reported here.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return v;
}

// One component of the given id with two value entries that carry the keys of most item kinds.
QByteArray componentText(const QByteArray &idJson)
{
    // The id is spliced in as raw JSON text, so one template covers quoted ids, bare numbers, null
    // and arrays. page_name carries a "|#ff0000" suffix for the title and colour readers, and
    // errorMsg is an answer-level key used to check that it is not taken as a component field. The
    // template has two value entries, so a model that keeps every entry reports 2 items.
    return R"({"component_id":)" + idJson + R"(,"page_id":"7","page_name":"标题|#ff0000","sort":"2","status":"1",
        "page_count":"3","errorMsg":"not a field",
        "content":{"conf":{"model_name":"m1","page_size":"5","title_name":"头"},
                   "value":[{"img_url":"a.jpg","link_url":"l1","show_word":"w1","product_id":"11","btn_word":"b1",
                             "hot_word":"h1","link_word":"s1","query_str":"q1","shop_id":"s1"},
                            {"img_url":"b.jpg","link_url":"l2","show_word":"w2","product_id":"12","btn_word":"b2",
                             "hot_word":"h2","link_word":"s2","query_str":"q2","shop_id":"s2"}]}})";
}

// The number of item models a typed model holds (-1 for models without items).
int itemCount(const PXModelPtr &m)
{
    // The casts are tried in order and the first match wins, so a class deriving from one listed
    // earlier would be counted by the earlier branch. The item container differs by model: imgs,
    // values, sectionArray, sections, keyArray or component63ItemsArray.
    if (auto c = std::dynamic_pointer_cast<LoadingCompo>(m)) return int(c->imgs().size());
    if (auto c = std::dynamic_pointer_cast<FlowCompo>(m)) return int(c->values().size());
    if (auto c = std::dynamic_pointer_cast<BtnCompo>(m)) return int(c->values().size());
    if (auto c = std::dynamic_pointer_cast<BtnCompo2>(m)) return int(c->values().size());
    if (auto c = std::dynamic_pointer_cast<StringCompo>(m)) return int(c->values().size());
    if (auto c = std::dynamic_pointer_cast<StringCompo2>(m)) return int(c->values().size());
    if (auto c = std::dynamic_pointer_cast<ProductListCompo>(m)) return int(c->values().size());
    if (auto c = std::dynamic_pointer_cast<PromListCompo>(m)) return int(c->values().size());
    if (auto c = std::dynamic_pointer_cast<Component46Info>(m)) return int(c->values().size());
    if (auto c = std::dynamic_pointer_cast<Component65info>(m)) return int(c->values().size());
    if (auto c = std::dynamic_pointer_cast<Component48info>(m)) return int(c->values().size());
    if (auto c = std::dynamic_pointer_cast<Component50info>(m)) return int(c->values().size());
    if (auto c = std::dynamic_pointer_cast<Component87Info>(m)) return int(c->sectionArray().size());
    if (auto c = std::dynamic_pointer_cast<Component93Info>(m)) return int(c->sections.size());
    if (auto c = std::dynamic_pointer_cast<Component91Info>(m)) return int(c->keyArray.size());
    if (auto c = std::dynamic_pointer_cast<SuperItem>(m)) return int(c->values().size());
    if (auto c = std::dynamic_pointer_cast<RoverivProductList>(m)) return int(c->values().size());
    if (auto c = std::dynamic_pointer_cast<Component63Info>(m)) return int(c->component63ItemsArray.size());
    if (auto c = std::dynamic_pointer_cast<HomePageIconsList>(m)) return int(c->values().size());
    // Models with none of these containers, such as HtmlCompo, Outlets, Component104Info and plain
    // Compo in the table, report -1.
    return -1;
}

// One row of the id table. A null model means assembly must return no model, and then items is not
// checked.
struct IdCase {
    const char *id;       // as JSON: "\"22\"" or "22"
    const char *model;    // expected class; nullptr: dropped
    int items;            // expected item count (-1: no items)
};

// The rows show the id rules. A leading space (" 8") still maps to FlowCompo, and the bare number
// 22 maps the same as "22". "0", "abc", null and [22] get nothing. Several ids share one class,
// for example 87, 116, 118 and 97 for Component87Info. The counts also differ from the template's
// two entries: 65 keeps 0 items, while 48 and 50 keep 1.
const IdCase kIdCases[] = {
    {R"("6")", "LoadingCompo", 2},        {R"("19")", "LoadingCompo", 2},
    {R"("8")", "FlowCompo", 2},           {R"(" 8")", "FlowCompo", 2},
    {R"("20")", "FlowCompo", 2},          {R"("112")", "FlowCompo", 2},
    {R"("130")", "FlowCompo", 2},         {R"("89")", "BtnCompo2", 2},
    {R"("114")", "StringCompo2", 2},      {R"("12")", "ProductListCompo", 2},
    {R"("22")", "ProductListCompo", 2},   {R"(22)", "ProductListCompo", 2},
    {R"("14")", "PromListCompo", 2},      {R"("23")", "PromListCompo", 2},
    {R"("10")", "BtnCompo", 2},           {R"("21")", "BtnCompo", 2},
    {R"("4")", "HtmlCompo", -1},          {R"("18")", "HtmlCompo", -1},
    {R"("16")", "StringCompo", 2},        {R"("24")", "StringCompo", 2},
    {R"("142")", "Outlets", -1},          {R"("46")", "Component46Info", 2},
    {R"("65")", "Component65info", 0},    {R"("48")", "Component48info", 1},
    {R"("50")", "Component50info", 1},    {R"("87")", "Component87Info", 2},
    {R"("116")", "Component87Info", 2},   {R"("118")", "Component87Info", 2},
    {R"("97")", "Component87Info", 2},    {R"("93")", "Component93Info", 2},
    {R"("91")", "Component91Info", 2},    {R"("106")", "SuperItem", 2},
    {R"("108")", "SuperItem", 2},         {R"("110")", "RoverivProductList", 2},
    {R"("63")", "Component63Info", 2},    {R"("308")", "Component63Info", 2},
    {R"("310")", "Component63Info", 2},   {R"("312")", "Component63Info", 2},
    {R"("104")", "Component104Info", -1}, {R"("198")", "Compo", -1},
    {R"("230")", "HomePageIconsList", 2}, {R"("314")", "HomePageIconsList", 2},
    // Native floors and template components have no typed model; neither have junk ids.
    {R"("98")", nullptr, 0},  {R"("155")", nullptr, 0}, {R"("156")", nullptr, 0}, {R"("157")", nullptr, 0},
    {R"("158")", nullptr, 0}, {R"("159")", nullptr, 0}, {R"("160")", nullptr, 0}, {R"("161")", nullptr, 0},
    {R"("169")", nullptr, 0}, {R"("189")", nullptr, 0}, {R"("0")", nullptr, 0},   {R"("abc")", nullptr, 0},
    {R"(null)", nullptr, 0},  {R"([22])", nullptr, 0},
};

} // namespace

// Every id of the table, alone and all together in one page: the right model, in server order,
// with its items, and nothing for ids without a model.
TEST(CmsParse, EveryComponentIdGetsItsModel)
{
    // Collects every case into one page answer, so the same ids are checked again through
    // whole-page assembly.
    QByteArray all = "[";
    QStringList expectedOrder;
    for (const IdCase &c : kIdCases) {
        SCOPED_TRACE(c.id);
        const PXJson component = PXJson::parse(componentText(c.id));
        ASSERT_TRUE(component.isObject());
        // Each component is assembled alone first. A null result is expected exactly for the rows
        // with no model.
        const PXModelPtr model = PXCmsService::assembleComponent(component, kUrl);
        if (!c.model) {
            EXPECT_EQ(model, nullptr);
            continue;
        }
        ASSERT_NE(model, nullptr);
        // The class name is compared as a string, so the exact class must match, not just a base
        // class that a cast would accept.
        EXPECT_EQ(model->className(), QString::fromLatin1(c.model));
        EXPECT_EQ(itemCount(model), c.items);
        // Dropped ids never reach expectedOrder, so the page result must skip them without leaving
        // gaps.
        expectedOrder << QString::fromLatin1(c.model);
    }
    for (const IdCase &c : kIdCases)
        all += componentText(c.id) + ",";
    // The trailing string and number are not objects, so page assembly must skip them without
    // failing. They also close the array after the last comma.
    all += R"("not a component", 5])";

    // Shaped like a server answer: errorCode 0, the components under "ret", and the request URL
    // that typed assembly requires.
    const PXJson answer = PXJson::object({{"errorCode", PXJson::fromInt(0)},
                                          {"ret", PXJson::parse(all)},
                                          {"originalURL", PXJson::fromString(kUrl)}});
    const PXCmsInfoPtr info = PXCmsService::assembledCmsInfo(answer);
    QStringList order;
    for (const PXModelPtr &m : info->compoAry())
        order << m->className();
    // The page keeps the server's order and leaves out both the unmodelled ids and the non-object
    // entries.
    EXPECT_EQ(order, expectedOrder);
}

TEST(CmsParse, CommonFieldsAndReaders)
{
    const PXJson component = PXJson::parse(componentText(R"("22")"));
    auto list = std::dynamic_pointer_cast<ProductListCompo>(PXCmsService::assembleComponent(component, kUrl));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->component_id(), QStringLiteral("22"));
    EXPECT_EQ(list->page_id(), QStringLiteral("7"));
    EXPECT_EQ(list->page_name(), QStringLiteral("标题|#ff0000"));
    EXPECT_EQ(list->sort(), QStringLiteral("2"));
    EXPECT_EQ(list->page_count(), QStringLiteral("3"));
    // Answer fields of the engine's base model are not component fields.
    EXPECT_TRUE(list->storedErrorMsg().isEmpty());
    ASSERT_EQ(list->values().size(), 2);
    EXPECT_EQ(list->values().at(1)->product_id(), QStringLiteral("12"));
    EXPECT_EQ(list->values().at(0)->image_url(), QStringLiteral("a.jpg"));

    // The reader works on the raw JSON without building a model. In this example, "22" reads as
    // the integer 22. page_name "标题|#ff0000" splits at '|' into the title before it and the
    // background colour after it, (255,0,0). A name without '|' gives white.
    const PXCmsComponent reader(component);
    EXPECT_EQ(reader.componentIdValue(), 22);
    EXPECT_EQ(reader.title(), QStringLiteral("标题"));
    EXPECT_EQ(reader.backgroundColor(), QColor(255, 0, 0));
    EXPECT_EQ(PXCmsComponent::colorOfPageName(QStringLiteral("plain")), QColor(Qt::white));
    EXPECT_EQ(reader.modelName(), QStringLiteral("m1"));
    EXPECT_EQ(reader.items().size(), 2);
    // A floor_title of "-1" reads as a null string, while the link is kept as given. A value that
    // is a string and not an array yields no items.
    const PXCmsComponent none(json(R"({"content":{"conf":{"floor_title":"-1","floor_link_url":"x"},"value":"text"}})"));
    EXPECT_EQ(none.floorTitle(), QString());
    EXPECT_EQ(none.floorLinkUrl(), QStringLiteral("x"));
    EXPECT_TRUE(none.items().isEmpty());
}

TEST(CmsParse, PageLevelRules)
{
    // No recorded request URL: no typed models, even with a good "ret".
    const PXJson noUrl = json(R"({"ret":[{"component_id":"22"}],"originalURL":""})");
    EXPECT_TRUE(PXCmsService::assembledCmsInfo(noUrl)->compoAry().isEmpty());
    // Arrays are kept; other kinds are left out.
    const PXJson withTemplate = json(R"({"ret":"x","templetInfo":[{"content":"{\"a\":1}"}],"screenInfo":{"a":1},
        "originalURL":"http://h/?pageid=1"})");
    const PXCmsInfoPtr info = PXCmsService::assembledCmsInfo(withTemplate);
    EXPECT_TRUE(info->compoAry().isEmpty());
    EXPECT_EQ(info->templetInfo().count(), 1);
    EXPECT_TRUE(info->screenInfo().isAbsent());
    // templateContent returns the template's content still as JSON text, not parsed.
    EXPECT_EQ(PXCmsPageData(withTemplate).templateContent(), QStringLiteral("{\"a\":1}"));
    // Not a dictionary at all: the empty page.
    EXPECT_TRUE(PXCmsService::assembledCmsInfo(json("[1,2]"))->compoAry().isEmpty());
    EXPECT_TRUE(PXCmsService::assembledCmsInfo(PXJson())->templetInfo().isAbsent());
}

TEST(CmsParse, FlashSalePageNumber)
{
    // For a URL in these cases, a page_no with one or two characters and a parameter after it is
    // read. A three-character value, or a page_no at the end of the URL, gives an empty but
    // non-null string. No page_no at all gives a null string.
    const struct {
        const char *url;
        const char *page;   // nullptr: no page number in the URL
    } cases[] = {
        {"http://h/?action=a&page_no=12&pageid=3", "12"},
        {"http://h/?action=a&page_no=1&pageid=3", "1"},
        {"http://h/?action=a&page_no=123&pageid=3", ""},
        {"http://h/?action=a&page_no=7", ""},          // nothing after it: not read
        {"http://h/?action=a&pageid=3", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const QString page = PXCmsService::currentPageFromURL(QString::fromLatin1(c.url));
        // Null and empty are told apart, so a row with a null page requires isNull, not just
        // isEmpty.
        if (c.page)
            EXPECT_EQ(page, QString::fromLatin1(c.page));
        else
            EXPECT_TRUE(page.isNull());
    }
    // With page_no=12 in the URL, 12 replaces the component's own current_page of "4". A URL
    // without page_no keeps "4".
    const PXJson own = json(R"({"component_id":"87","current_page":"4","page_id":"2005","content":{"value":[]}})");
    EXPECT_EQ(PXCmsService::assembleComponent87(own, QStringLiteral("http://h/?page_no=12&x=1"))->current_page(),
              QStringLiteral("12"));
    EXPECT_EQ(PXCmsService::assembleComponent87(own, QStringLiteral("http://h/?pageid=1"))->current_page(),
              QStringLiteral("4"));
    // Component 97 takes its current page from page_id: the number 2005 becomes the string "2005",
    // and the numeric product_id 1 reads as "1".
    const PXJson k97 = json(R"({"component_id":"97","page_id":2005,"content":{"value":[{"product_id":1}]}})");
    const auto m97 = PXCmsService::assembleComponent97(k97);
    EXPECT_EQ(m97->current_page(), QStringLiteral("2005"));
    ASSERT_EQ(m97->sectionArray().size(), 1);
    EXPECT_EQ(m97->sectionArray().at(0)->product_id(), QStringLiteral("1"));
}

// Missing, empty and mistyped parts give empty models, never a failure.
TEST(CmsParse, ComponentEdgeCases)
{
    // No content means no values, but top-level fields such as page_count are still read.
    const auto list22 = PXCmsService::assembleProductListCompo(json(R"({"component_id":"22","page_count":"4"})"));
    EXPECT_TRUE(list22->values().isEmpty());
    EXPECT_EQ(list22->page_count(), QStringLiteral("4"));

    // Neither value entry has an img_url, and imgs comes out empty while the conf's show_way is
    // still read.
    const auto pictures = PXCmsService::assembleLoadingCompo(
        json(R"({"component_id":"6","content":{"conf":{"show_way":"1"},"value":[{"link_url":"x"},{"a":1}]}})"));
    EXPECT_TRUE(pictures->imgs().isEmpty());
    EXPECT_EQ(pictures->show_way(), QStringLiteral("1"));

    // Component 48 keeps one item no matter how long the array is: two entries in the id table
    // give 1, and an empty array gives one blank item. A value that is an object and not an array
    // gives none.
    const auto empty48 = PXCmsService::assembleComponent48(json(R"({"component_id":"48","content":{"value":[]}})"));
    ASSERT_EQ(empty48->values().size(), 1);
    EXPECT_TRUE(empty48->values().at(0)->query_str().isEmpty());
    EXPECT_TRUE(PXCmsService::assembleComponent48(json(R"({"content":{"value":{"query_str":"q"}}})"))->values().isEmpty());

    // The entries are merged into one model. The later entry's img_url "two" replaces "one", but
    // shop_id "5" survives because the second entry carries no shop_id.
    const auto outlets = PXCmsService::assembleOutlets(json(
        R"({"component_id":"142","content":{"value":[{"img_url":"one","shop_id":"5"},{"img_url":"two"}]}})"));
    EXPECT_EQ(outlets->img_url(), QStringLiteral("two"));
    EXPECT_EQ(outlets->shop_id(), QStringLiteral("5"));

    // head_url comes from conf. model_name stays empty because this conf has none.
    const auto icons = PXCmsService::assembleHomePageIconsList(
        json(R"({"component_id":"230","content":{"conf":{"head_url":"h.png"},"value":[{"key_word":"k"}]}})"));
    EXPECT_EQ(icons->head_url(), QStringLiteral("h.png"));
    EXPECT_TRUE(icons->model_name().isEmpty());
    ASSERT_EQ(icons->values().size(), 1);
    EXPECT_EQ(icons->values().at(0)->key_word(), QStringLiteral("k"));

    // The html comes from the value object. A null content gives an empty string.
    const auto html = PXCmsService::assembleHtmlcompo(json(R"({"component_id":"4","content":{"value":{"html":"<b>x</b>"}}})"));
    EXPECT_EQ(html->html(), QStringLiteral("<b>x</b>"));
    EXPECT_TRUE(PXCmsService::assembleHtmlcompo(json(R"({"content":null})"))->html().isEmpty());

    // page_count and page_size keep their JSON number type, read back with toInt64. There is one
    // section per value entry, and an entry without product_list gets an empty list.
    const auto k93 = PXCmsService::assembleComponent93(json(
        R"({"component_id":"93","page_count":3,"page_name":"券","content":{"conf":{"page_size":10},
            "value":[{"apply_id":"a","product_list":[{"product_id":"p1","coupon_money":"5"}]},{"apply_id":"b"}]}})"));
    EXPECT_EQ(k93->pageCount.toInt64(), 3);   // numbers stay numbers
    EXPECT_EQ(k93->pageSize.toInt64(), 10);
    ASSERT_EQ(k93->sections.size(), 2);
    ASSERT_EQ(k93->sections.at(0)->product_list().size(), 1);
    EXPECT_EQ(k93->sections.at(0)->product_list().at(0)->description(), QStringLiteral("Product:p1"));
    EXPECT_TRUE(k93->sections.at(1)->product_list().isEmpty());
    // Without a value array there are no sections, even though page_name is set.
    EXPECT_TRUE(PXCmsService::assembleComponent93(json(R"({"page_name":"x","content":{}})"))->sections.isEmpty());

    EXPECT_TRUE(PXCmsService::assembleComponent91(json(R"({"content":{"value":[]}})"))->keyArray.isEmpty());
    const auto k91 = PXCmsService::assembleComponent91(
        json(R"({"component_id":"91","content":{"value":[{"hot_word":"h1","link_type":"1"},{"hot_word":"h2"}]}})"));
    // The description lists every hot word, one per indented line, in value order. Other keys such
    // as link_type do not appear.
    EXPECT_EQ(k91->description(), QStringLiteral("CMS host search keys:(\n    h1,\n    h2\n)"));
    const auto k63 = PXCmsService::assembleComponent63(
        json(R"({"component_id":"63","content":{"conf":{"title_name":"头","floor_identification":3},
            "value":[{"unread_count":"2","sub_title":"s"}]}})"));
    // title_name and floor_identification are kept as JSON values taken from conf. Items come from
    // the value entries, and unread_count is read as a string.
    EXPECT_EQ(k63->title_name.toString(), QStringLiteral("头"));
    EXPECT_EQ(k63->floor_identification.toInt64(), 3);
    ASSERT_EQ(k63->component63ItemsArray.size(), 1);
    EXPECT_EQ(k63->component63ItemsArray.at(0)->unread_count(), QStringLiteral("2"));
    // An empty object still gives a model, with an empty component id.
    EXPECT_TRUE(PXCmsService::assembleComponent63(json("{}"))->component_id().isEmpty());

    const auto k104 = PXCmsService::assembleComponent104(json(R"({"component_id":"104","content":{"value":{"promo_word":"满减"}}})"));
    EXPECT_EQ(k104->promo_word.toString(), QStringLiteral("满减"));
    // Component 198 gives a plain Compo that does not read page_id: "9" is given, but the result
    // is a null string.
    EXPECT_EQ(PXCmsService::assembleComponent198(json(R"({"component_id":"198","page_id":"9"})"))->page_id(), QString());
}

TEST(CmsParse, OlderProductRecord)
{
    // is_show_stock is read from a top-level "conf" here, not from content's conf.
    const auto prom = PXCmsService::assemblePromListCompo(json(R"({"component_id":"23","conf":{"is_show_stock":"1"},
        "content":{"value":[{"product_id":"9","product_name":"书","sale_price":12.5,
            "publish_info":{"author_arr":["甲","乙"],"publisher":"社"},
            "category_info":{"category_id":"01","full_categorys":[{"category_id":"01","path_name":"图书"},{"path_name":"小说"}]},
            "stock_info":{"provincies":{"11":"北京"},"stock_status":"0"},
            "comm_info":{"total_review_count":42,"abstractStr":"x"},
            "images":["i1","i2"],"images_big":"not a list",
            "stars":{"full_star":"4","has_half_star":"1"},
            "promotion_info":{"red":["r1"],"direct_amt":"5"}}]}})"));
    EXPECT_EQ(prom->is_show_stock(), QStringLiteral("1"));
    ASSERT_EQ(prom->values().size(), 1);
    const auto &p = prom->values().at(0);
    EXPECT_EQ(p->product_name(), QStringLiteral("书"));
    // Numbers are read as strings: the sale price 12.5 becomes "12.5" and the review count 42
    // becomes "42".
    EXPECT_EQ(p->sale_price(), QStringLiteral("12.5"));
    ASSERT_TRUE(p->publishInfo && p->categoryInfo && p->stockInfo && p->comm_info && p->stars && p->promotionInfo);
    EXPECT_EQ(p->publishInfo->authorList().count(), 2);
    EXPECT_EQ(p->publishInfo->publisher(), QStringLiteral("社"));
    ASSERT_EQ(p->categoryInfo->fullCategorys().size(), 2);
    EXPECT_EQ(p->categoryInfo->fullCategorys().at(1)->path_name(), QStringLiteral("小说"));
    // provincies stays a JSON object looked up by key, not a typed list.
    EXPECT_EQ(p->stockInfo->provincies()["11"].toString(), QStringLiteral("北京"));
    EXPECT_EQ(p->stockInfo->stock_status(), QStringLiteral("0"));
    EXPECT_EQ(p->comm_info->total_review_count(), QStringLiteral("42"));
    // abstractStr is present in the answer but reads empty.
    EXPECT_TRUE(p->comm_info->abstractStr().isEmpty());
    EXPECT_EQ(p->images.count(), 2);
    // images is a list and is kept with both entries. images_big is a string and is reported as
    // absent.
    EXPECT_TRUE(p->images_big.isAbsent());
    EXPECT_EQ(p->stars->full_star(), QStringLiteral("4"));
    EXPECT_EQ(p->promotionInfo->red().count(), 1);
    EXPECT_EQ(p->promotionInfo->direct_amt(), QStringLiteral("5"));

    // The product list's stars become the product's rating record.
    const auto list = PXCmsService::assembleProductListCompo(
        json(R"({"component_id":"22","content":{"value":[{"product_id":"1","stars":{"full_star":"3"}},{"product_id":"2"}]}})"));
    ASSERT_EQ(list->values().size(), 2);
    // A stars object gives a rating record; a product without stars gets none.
    ASSERT_TRUE(list->values().at(0)->stars());
    EXPECT_EQ(list->values().at(0)->stars()->full_star(), QStringLiteral("3"));
    EXPECT_FALSE(list->values().at(1)->stars());
}

// The page checks of the engine see every typed model's id, flash-sale components included.
TEST(CmsParse, PageChecksSeeTypedModels)
{
    // Components that carry only an id still get models, because the answer has a request URL.
    const PXJson answer = json(R"({"ret":[{"component_id":"142"},{"component_id":"87"},{"component_id":"22"}],
        "originalURL":"http://h/?pageid=1"})");
    const PXCmsInfoPtr info = PXCmsService::assembledCmsInfo(answer);
    ASSERT_EQ(info->compoAry().size(), 3);
    // indexForCompo gives the position in compoAry: 142 is at 0, 87 at 1 and 22 at 2.
    EXPECT_EQ(Utilities::indexForCompo(info.get(), QStringLiteral("87")), 1);
    EXPECT_EQ(Utilities::indexForCompo(info.get(), QStringLiteral("22")), 2);
    EXPECT_TRUE(Utilities::isContainProductListCompo(info.get()));
    EXPECT_FALSE(Utilities::isContainBtnCompo(info.get()));
}

TEST(CmsParse, TrackingTailOnEveryLink)
{
    const PXJson page = json(R"({"ret":[
        {"component_id":"157","content":{"conf":{"model_name":"style2","floor_title":"T","floor_link_url":"cms://page_id=1"},
                                         "value":[{"link_url":"a"},{"link_url":""},{"link_url":"c"}]}},
        {"component_id":"155"},
        {"component_id":"","content":{"conf":{"link_url":"x","floor_link_url":"-1"},
            "value":{"channel":[{"channel_link_url":"ch"}],"shop":[],"products":[{"link_url":"p"}]}}},
        {"component_id":"98","content":{"conf":{"floor_link_url":"m"},"value":[{"link_url":"q"}]}}]})");
    // Each link gets the tail "&floor=<index of the component in ret>-<link number within the
    // component>#comid=<id>", and "+<model name>" when the component has a model name. Link
    // numbers start at 0 and count in order.
    const PXJson out = PXCmsService::modifyForBuried(page);
    const PXJson c0 = out["ret"][0]["content"];
    // Every "y" of the tail is the link number, also inside the model name.
    EXPECT_EQ(c0["conf"]["floor_title_link_url"].toString(), QStringLiteral("cms://page_id=1&floor=0-0#comid=157+st0le2"));
    EXPECT_EQ(c0["conf"]["floor_link_url"].toString(), QStringLiteral("cms://page_id=1&floor=0-1#comid=157+st1le2"));
    EXPECT_EQ(c0["value"][0]["link_url"].toString(), QStringLiteral("a&floor=0-2#comid=157+st2le2"));
    // An empty link stays empty but still uses up a number, 3, so the next link is numbered 4.
    EXPECT_EQ(c0["value"][1]["link_url"].toString(), QString());
    EXPECT_EQ(c0["value"][2]["link_url"].toString(), QStringLiteral("c&floor=0-4#comid=157+st4le2"));
    // A component without content gets none added, yet it still counts as floor 1.
    EXPECT_FALSE(out["ret"][1].contains(std::string_view("content")));
    const PXJson c2 = out["ret"][2]["content"];
    // In the component with an empty id, link_url gives both title_link_url (number 0) and its own
    // tailed link (number 1). Then the channel and product links inside the value object are
    // numbered in turn.
    EXPECT_EQ(c2["conf"]["title_link_url"].toString(), QStringLiteral("x&floor=2-0#comid=w"));
    EXPECT_EQ(c2["conf"]["link_url"].toString(), QStringLiteral("x&floor=2-1#comid=w"));
    EXPECT_EQ(c2["value"]["channel"][0]["channel_link_url"].toString(), QStringLiteral("ch&floor=2-2#comid=w"));
    EXPECT_EQ(c2["value"]["products"][0]["link_url"].toString(), QStringLiteral("p&floor=2-3#comid=w"));
    const PXJson c3 = out["ret"][3]["content"];
    // Component 98 has no model name, so its tail ends at the id.
    EXPECT_EQ(c3["conf"]["floor_link_url"].toString(), QStringLiteral("m&floor=3-0#comid=98"));
    EXPECT_EQ(c3["value"][0]["link_url"].toString(), QStringLiteral("q&floor=3-1#comid=98"));
    // The input answer is untouched.
    EXPECT_EQ(page["ret"][0]["content"]["value"][0]["link_url"].toString(), QStringLiteral("a"));
}
