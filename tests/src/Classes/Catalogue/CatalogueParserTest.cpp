// The catalogue parsers on small answers: absent and empty lists kept apart, mistyped keys,
// facet synonyms through the model field registry.

#include "Classes/Category/PXCategoryService.h"
#include "Classes/Filter/Model/CommonCategory.h"
#include "Classes/Filter/PXFilterService.h"
#include "Classes/Search/PXSearchService.h"
#include "Classes/Shopstore/Model/PXFavoriteShopListModel.h"
#include "Classes/Shopstore/PXFavoriteShopADService.h"
#include "Classes/Shopstore/PXFavoriteShopListService.h"
#include "Classes/Shopstore/PXShopService.h"
#include "PXEngine/Utilities/Utilities.h"
#include "src/PXEngine/EngineTestSupport.h"

namespace {

// Parses a canned answer and flags text that is no JSON object with EXPECT rather than ASSERT, so
// the current test goes on with whatever PXJson::parse returned.
PXJson catalogueAnswer(const char *text)
{
    const PXJson json = PXJson::parse(text);
    EXPECT_TRUE(json.isObject()) << text;
    return json;
}

} // namespace

TEST(CatalogueParser, FacetSynonymsLandInTheirFields)
{
    // A null pointer in a row stands for an expected QString(); since QString compares null and
    // empty as equal, these rows cannot tell an empty field from one never set.
    const struct {
        const char *element;
        const char *name;
        const char *id;
        const char *count;
    } cases[] = {
        {R"({"catname":"毛衣","cnt":"3"})", "毛衣", nullptr, "3"},
        {R"({"Name":"毛衣","category_id":"2101","Count":12})", "毛衣", "2101", "12"},
        {R"({"catid":"7","ID":"8"})", nullptr, "8", nullptr},   // "ID" is an id: px_id, after catid
        {R"({"Name":"","Count":null})", nullptr, nullptr, nullptr},
    };
    // Each element is filled into a fresh CommonCategory, so nothing from an earlier row carries
    // over.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.element);
        CommonCategory category;
        Utilities::setValueForModel(&category, PXJson::parse(c.element));
        EXPECT_EQ(category.Name(), c.name ? QString::fromUtf8(c.name) : QString());
        EXPECT_EQ(category.px_id(), c.id ? QString::fromUtf8(c.id) : QString());
        EXPECT_EQ(category.cnt(), c.count ? QString::fromUtf8(c.count) : QString());
    }
    // PXbrands takes category_id as its id while CommonBrand's registry has no such key, so the
    // same synonym is mapped per class, not for all models.
    PXbrands brand;
    Utilities::setValueForModel(&brand, PXJson::parse(R"({"category_id":"b02"})"));
    EXPECT_EQ(brand.px_id(), QStringLiteral("b02"));
    EXPECT_TRUE(CommonCategory().fieldRegistry().has("catname"));
    EXPECT_FALSE(CommonBrand().fieldRegistry().has("category_id"));
    // Unlike the rows above, isNull here really checks that "ID" went to px_id and left the ID
    // field unset.
    CommonParrentCat parent;
    Utilities::setValueForModel(&parent, PXJson::parse(R"({"ID":"5"})"));
    EXPECT_TRUE(parent.ID().isNull());
    EXPECT_EQ(parent.px_id(), QStringLiteral("5"));
}

// Every listed value has the wrong type for its key (a string for a list, an object or empty array
// for a model), and each is expected to end up absent rather than empty; a number for waterfall is
// kept as the string "2".
TEST(CatalogueParser, CategoryListKeepsAbsentAndEmptyListsApart)
{
    auto absent = PXCategoryService::assembledPXCategoryModel(catalogueAnswer(
        R"({"categories":"毛衣","brands":{},"current_cat":[],"page":"1","showcase":[1],"waterfall":2})"));
    EXPECT_FALSE(absent->products.has_value());
    EXPECT_FALSE(absent->categories.has_value());
    EXPECT_FALSE(absent->brands.has_value());
    EXPECT_EQ(absent->currentCat, nullptr);
    EXPECT_EQ(absent->pageInfo, nullptr);
    EXPECT_TRUE(absent->showcase.isNull());
    EXPECT_EQ(absent->waterfall, QStringLiteral("2"));
    // A missing is_filter yields a non-null empty string, while a missing sort_type stays absent:
    // the two kinds of field report a missing key differently.
    EXPECT_EQ(absent->is_filter, QStringLiteral(""));
    EXPECT_FALSE(absent->is_filter.isNull());
    EXPECT_TRUE(absent->sortType.isAbsent());

    // An empty "products" array must still give a present list, which is what keeps it apart from
    // the absent case above; a string where the range price object belongs gives nullptr, and a
    // numeric is_filter becomes "1".
    auto full = PXCategoryService::assembledPXCategoryModel(catalogueAnswer(
        R"({"products":[],"cms_products":[{"product_id":"1","stars":{"full_star":"4"},"range_price":"x"}],
            "parrent_cat":[{"Name":"图书"},{"Name":"文学"}],"sort_type":[{"value":"sales_1"}],"is_filter":1})"));
    ASSERT_TRUE(full->products.has_value());
    EXPECT_TRUE(full->products->isEmpty());
    ASSERT_EQ(full->cms_products->size(), 1);
    EXPECT_EQ(full->cms_products->first()->stars()->full_star(), QStringLiteral("4"));
    EXPECT_EQ(full->cms_products->first()->rangePrice(), nullptr);
    EXPECT_EQ(full->parrentCat->first()->Name(), QStringLiteral("图书"));
    EXPECT_EQ(full->sortType.count(), 1);
    EXPECT_EQ(full->is_filter, QStringLiteral("1"));
}

// An empty banner object gives no banner and a string in place of the group list gives no list,
// while an empty group name is kept as a non-null empty string.
TEST(CatalogueParser, CategoryTreeBannersGroupsAndTheEbookTab)
{
    const PXJson answer = catalogueAnswer(R"({"show_1st":[
        {"key":"01","title":"图书","banner":{},"group":[{"name":"","sub_category":[{"cid":"1101","link":"category://cid=1101"}]},
                                                       {"name":"无子类","style_type":2}],
         "ebook":{"name":"电子书","desc":"d","url":"u","icon_path":"i"}},
        {"key":"20","title":"服装","banner":{"img":"b.jpg"},"group":"x","ebook":{}}]})");
    auto tree = PXCategoryService::assembledCategory1stModel(answer);
    ASSERT_EQ(tree->show1st()->size(), 2);
    const auto books = tree->show1st()->at(0);
    EXPECT_EQ(books->banner(), nullptr);
    ASSERT_EQ(books->group()->size(), 2);
    EXPECT_FALSE(books->group()->at(0)->name().isNull());   // taken as it comes: empty stays empty
    EXPECT_EQ(books->group()->at(0)->subCategory()->first()->link(), QStringLiteral("category://cid=1101"));
    EXPECT_FALSE(books->group()->at(1)->subCategory().has_value());
    EXPECT_EQ(books->group()->at(1)->style_type(), QStringLiteral("2"));
    EXPECT_EQ(tree->show1st()->at(1)->banner()->img(), QStringLiteral("b.jpg"));
    EXPECT_FALSE(tree->show1st()->at(1)->group().has_value());
    // The copy's second entry must compare equal to the original's.
    EXPECT_EQ(tree->copy()->show1st()->at(1), tree->show1st()->at(1));

    // The ebook variant of the same answer has three entries: an extra entry at index 1 with key
    // "98", whose row text comes from the first entry's "ebook" name.
    auto ebook = PXCategoryService::assembledCategory1stEbookModel(answer);
    ASSERT_EQ(ebook->show1st()->size(), 3);
    EXPECT_EQ(ebook->show1st()->at(1)->key(), QStringLiteral("98"));
    EXPECT_EQ(ebook->show1st()->at(1)->row(), QStringLiteral("电子书"));
    EXPECT_EQ(ebook->show1st()->at(0)->banner(), nullptr);

    // An object where the list belongs gives an absent list, and an empty array a present, empty
    // one.
    EXPECT_FALSE(PXCategoryService::assembledCategory1stModel(catalogueAnswer(R"({"show_1st":{}})"))->show1st().has_value());
    EXPECT_TRUE(PXCategoryService::assembledCategory1stModel(catalogueAnswer(R"({"show_1st":[]})"))->show1st()->isEmpty());
    // The third-level model uses plain lists, so an object for "categories" and an empty
    // "hot_brands" both come out as empty lists with no absent state.
    auto third = PXCategoryService::assembledCategory3stModel(catalogueAnswer(
        R"({"advertisement":{"value":[{"img_url":"a"}]},"categories":{},"hot_brands":[],"products":[{"product_id":"1"}]})"));
    EXPECT_EQ(third->adArray.size(), 1);
    EXPECT_TRUE(third->catArray.isEmpty());
    EXPECT_TRUE(third->brandArray.isEmpty());
    EXPECT_EQ(third->productArray.size(), 1);
}

// The new search model, given no search_relate_keywords, still yields an empty array, and it keeps
// mixed-type "screening" elements as they came.
TEST(CatalogueParser, SearchAnswersSuggestionsAndLookups)
{
    auto search = PXSearchService::assembledPXNewSearchModel(catalogueAnswer(
        R"({"is_filter":"1","showcase":0,"categories":[{"Name":"","category_id":"2101","Count":4,"Weight":"1"}],
            "shop":{"shop_id":"9001","shop_name":"暖冬"},"screening":[1,"a"]})"));
    EXPECT_EQ(search->is_filter(), QStringLiteral("1"));
    EXPECT_EQ(search->showcase(), QStringLiteral("0"));
    ASSERT_EQ(search->categories->size(), 1);
    const auto cat = search->categories->first();
    EXPECT_EQ(cat->Name(), QStringLiteral(""));
    EXPECT_FALSE(cat->Name().isNull());
    EXPECT_TRUE(cat->px_id().isNull());   // no "ID": the id taken from category_id is replaced by nothing
    EXPECT_EQ(cat->Count(), QStringLiteral("4"));
    ASSERT_TRUE(search->search_relate_keywords.isArray());
    EXPECT_EQ(search->search_relate_keywords.count(), 0);
    EXPECT_FALSE(search->products.has_value());
    EXPECT_EQ(search->shopInfo["shop_name"].toString(), QStringLiteral("暖冬"));
    EXPECT_EQ(search->screening.count(), 2);
    // The older search model ignores is_filter even when present and turns an empty brands array
    // into an absent list, and a missing keyword list stays absent here.
    auto older = PXSearchService::assembledPXSearchModel(catalogueAnswer(R"({"is_filter":"1","brands":[]})"));
    EXPECT_TRUE(older->is_filter().isNull());
    EXPECT_FALSE(older->brands.has_value());
    EXPECT_TRUE(older->search_relate_keywords.isAbsent());

    // The bare string "围巾" is not a word object, so of three elements only two words are kept; a
    // string for the whole "word" key gives no list.
    auto suggest = PXSearchService::assembledPXSuggestModel(catalogueAnswer(
        R"({"word":[{"key":"毛衣","count":"3"},"围巾",{"key":"毛线"}],"category":[["女装","2100","3"]]})"));
    ASSERT_EQ(suggest->word->size(), 2);
    EXPECT_EQ(suggest->word->at(1)->key(), QStringLiteral("毛线"));
    EXPECT_EQ(suggest->category.count(), 1);
    EXPECT_FALSE(PXSearchService::assembledPXSuggestModel(catalogueAnswer(R"({"word":"x"})"))->word.has_value());

    // The number 3 among the products is dropped, leaving one.
    auto isbn = PXSearchService::assembledListIsbnModel(catalogueAnswer(R"({"product":[{"product_id":"1"},3]})"));
    EXPECT_EQ(isbn->product->size(), 1);
    // pageInfo must come from "pageinfo" (total 1), not from "page" (total 9); a string "voice" is
    // not taken.
    auto voice = PXSearchService::assembledVoiceSearchhModel(catalogueAnswer(
        R"({"products":[{"product_id":"1","name":"n"}],"pageinfo":{"total_num":"1"},"page":{"total_num":"9"},"voice":"x"})"));
    EXPECT_EQ(voice->pageInfo->total_num(), QStringLiteral("1"));
    EXPECT_EQ(voice->products->first()->name(), QStringLiteral("n"));
    EXPECT_TRUE(voice->voice.isAbsent());
}

// An attribute without "Values" and one with "Values": null both end with no value list, and a
// null "brands" gives an absent list rather than an empty one.
TEST(CatalogueParser, FilterAnswersAttributesWithAndWithoutValues)
{
    const PXJson answer = catalogueAnswer(R"({"categories":[{"Name":"毛衣","category_id":"2101","ID":"2101","Count":3}],
        "att":[{"Name":"颜色","id":"12","Values":[{"Name":"红色","id":"301","Count":2}]},{"Name":"尺码","id":"15"},
               {"Name":"材质","id":"16","Values":null}],
        "brands":null,"checkbox":[],"priceint":[{"Min":"0","Max":"50","Count":1}]})");
    auto filter = PXFilterService::assembledSearchFilterModel(answer);
    ASSERT_EQ(filter->att->size(), 3);
    EXPECT_EQ(filter->att->at(0)->values()->first()->px_id(), QStringLiteral("301"));
    EXPECT_FALSE(filter->att->at(1)->values().has_value());
    EXPECT_FALSE(filter->att->at(2)->values().has_value());
    EXPECT_FALSE(filter->brands.has_value());
    ASSERT_TRUE(filter->checkbox.isArray());
    EXPECT_EQ(filter->checkbox.count(), 0);
    EXPECT_TRUE(filter->shop_type.isAbsent());
    // Both category_id and ID are "2101" here, so this only checks that catid gets that value, not
    // which key it came from.
    EXPECT_EQ(filter->categories->first()->catid(), QStringLiteral("2101"));
    EXPECT_EQ(filter->priceint->first()->Max(), QStringLiteral("50"));
    // The older list filter parser reads the same answer and keeps the numeric Count as "3".
    auto older = PXFilterService::assembledListFilterModel(answer);
    EXPECT_EQ(older->categories->first()->Count(), QStringLiteral("3"));
    EXPECT_FALSE(PXFilterService::assembledSearchFilterModel(catalogueAnswer("{}"))->att.has_value());
}

// The categories list of four elements, one a bare string, yields two categories; an object in
// place of the products list and a string in place of coupon_list both give absent lists.
TEST(CatalogueParser, ShopAnswersAndFavouriteLists)
{
    auto home = PXShopService::assembledShopstoreUpdateInfoModel(catalogueAnswer(
        R"({"shop_name":"暖冬","categories":[{"Name":"毛衣","sub_cat":[{"Name":"热卖"}]},{"Name":"外套"},"坏",{"Name":"x"}],
            "coupon":{"coupon_list":"none"},"products":{},"shop_info":{"shop_logo":"l.jpg"}})"));
    EXPECT_EQ(home->shop_name, QStringLiteral("暖冬"));
    ASSERT_EQ(home->categories->size(), 2);
    EXPECT_EQ(home->categories->at(0)->sub_cats->first()->Name(), QStringLiteral("热卖"));
    EXPECT_FALSE(home->categories->at(1)->sub_cats.has_value());
    ASSERT_NE(home->coupon, nullptr);
    EXPECT_FALSE(home->coupon->coupon_list.has_value());
    EXPECT_FALSE(home->products.has_value());
    EXPECT_EQ(home->shop_info["shop_logo"].toString(), QStringLiteral("l.jpg"));
    // An array for shop_name leaves it null instead of being turned into text.
    EXPECT_TRUE(PXShopService::assembledShopstoreUpdateInfoModel(catalogueAnswer(R"({"shop_name":["x"]})"))->shop_name.isNull());
    auto page = PXShopService::assembledSearchShopstoreModel(catalogueAnswer(
        R"({"page":{"pagecount":"3","pageindex":"1"},"products":[{"product_id":"5"}],"current_category":{"Name":"毛衣"}})"));
    EXPECT_EQ(page->compage->pagecount(), QStringLiteral("3"));
    EXPECT_EQ(page->products->first()->product_id(), QStringLiteral("5"));

    // The service is built with no parent and a default action only so assembledModel can be
    // called on canned JSON; an empty answer must still give a model with an empty shop list, and
    // the numeric shop_grade comes out as "5".
    auto service = std::make_shared<PXFavoriteShopListService>(static_cast<QObject *>(nullptr), PXServiceAction());
    auto none = std::dynamic_pointer_cast<PXFavoriteShopListModel>(service->assembledModel(catalogueAnswer("{}"), 0));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->shopList.isEmpty());
    auto listed = std::dynamic_pointer_cast<PXFavoriteShopListModel>(
        service->assembledModel(catalogueAnswer(R"({"data":[{"shop_id":"9001","shop_name":"暖冬","shop_grade":5}]})"), 0));
    EXPECT_EQ(listed->shopList.first()->shop_grade(), QStringLiteral("5"));
    // With a string errorCode the add/delete service still keeps the answer's message as its
    // stored error message.
    auto op = std::make_shared<PXFavoriteShopADService>(static_cast<QObject *>(nullptr), PXServiceAction());
    auto result = op->assembledModel(catalogueAnswer(R"({"errorCode":"0","errorMessage":"操作成功"})"), 0);
    EXPECT_EQ(result->storedErrorMsg(), QStringLiteral("操作成功"));
}
