// Catalogue answer reading: a "list_category" answer of 40 products with full facets read into
// its models (parse and model building) must take at most three times the plain Boost.JSON
// parse of the same bytes; the same for an "all_search" answer. Compare BM_ReadListCategory and
// BM_ReadAllSearch with BM_ParseCatalogueAnswer.

#include "Classes/Category/PXCategoryService.h"
#include "Classes/Search/PXSearchService.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <string>

namespace {

// Builds product i; e.g. i = 3 gives id "20004", stock 3, shop "9001" (3 % 3 == 0) and a non-empty
// author (3 is odd).
boost::json::object catalogueBenchProduct(int i)
{
    boost::json::object p;
    const std::string n = std::to_string(i);
    p["product_id"] = std::to_string(20001 + i);
    p["product_name"] = "北极绒 经典款毛衣 " + n;
    p["price"] = "129.00";
    p["original_price"] = "199.00";
    p["img_url"] = "http://127.0.0.1:9000/images/c" + std::to_string(20001 + i) + ".jpg";
    p["category_id"] = "2101";
    p["category_path"] = "20.10.01";
    // Stock cycles 0 to 4, so every fifth product has none; stock, review count and score are JSON
    // numbers while the other fields are strings.
    p["stock"] = i % 5;
    p["total_review_count"] = 100 + i;
    p["score"] = 4.5;
    p["shop_id"] = i % 3 == 0 ? "9001" : "0";
    p["author"] = i % 2 ? "余华" : "";
    p["publisher"] = "人民文学出版社";
    p["isbn"] = "9787500000" + n;
    p["brand_id"] = "b02";
    p["discount"] = "6.5";
    p["promotype"] = "1";
    p["is_promo"] = "1";
    p["is_ebook"] = "0";
    p["product_type"] = "0";
    p["stars"] = boost::json::object{{"full_star", "4"}, {"has_half_star", "1"}};
    p["range_price"] = boost::json::object{{"minSalePrice", "129.00"}, {"maxSalePrice", "149.00"}};
    return p;
}

// The flag picks between the two answer shapes: it changes the category entries and adds the
// search-only keys, while the products, brands and page data stay the same.
std::string catalogueBenchAnswer(bool search)
{
    boost::json::object root;
    root["errorCode"] = 0;
    root["errorMsg"] = "";
    root["page"] = boost::json::object{{"total_num", "400"}, {"page_total", "10"}, {"current_page", "1"}, {"pagesize", "40"}};
    boost::json::array categories, brands, hot, parents, products, sorts;
    // Twelve entries each for categories, brands and hot keywords, with ids 2101 to 2112.
    for (int i = 0; i < 12; ++i) {
        const std::string id = std::to_string(2101 + i);
        // Search categories carry "category_id", "ID" and numeric counts, while list categories
        // carry "id", a string "Count" and "CatPath", so each reader gets the shape it parses.
        if (search)
            categories.push_back(boost::json::object{{"Name", "毛衣" + id}, {"category_id", id}, {"ID", id},
                                                     {"Count", 10 + i}, {"CountEx", 10 + i}, {"Weight", "1"}});
        else
            categories.push_back(boost::json::object{{"Name", "毛衣" + id}, {"id", id}, {"Count", std::to_string(10 + i)},
                                                     {"CatPath", "20.10." + id}});
        brands.push_back(boost::json::object{{"Name", "品牌" + id}, {"id", "b" + id}, {"Count", 3 + i}, {"Priority", i}});
        hot.push_back(boost::json::object{{"keywords", "热词" + id}, {"count", "1"}});
    }
    // Two identical parent entries are written under "parrent_cat".
    for (int i = 0; i < 2; ++i)
        parents.push_back(boost::json::object{{"ClassName", "服装"}, {"Name", "服装"}, {"category_id", "2000"},
                                              {"CatID", "2000"}, {"CatPath", "20"}, {"id", "2000"}});
    // The 40 products match the "pagesize" of 40 written in "page".
    for (int i = 0; i < 40; ++i)
        products.push_back(catalogueBenchProduct(i));
    // Five sort entries share one name and differ only in their value.
    for (const char *key : {"default_0", "sales_1", "score_1", "price_0", "time_1"})
        sorts.push_back(boost::json::object{{"name", "排序"}, {"value", key}});
    root["categories"] = std::move(categories);
    root["brands"] = std::move(brands);
    root["category_hot_keywords"] = std::move(hot);
    root["current_cat"] = boost::json::object{{"ClassName", "毛衣"}, {"Name", "毛衣"}, {"category_id", "2101"},
                                              {"CatPath", "20.10.01"}, {"id", "2101"}};
    root["parrent_cat"] = std::move(parents);
    root["products"] = std::move(products);
    root["sort_type"] = std::move(sorts);
    root["is_filter"] = "1";
    root["show_quickfilter"] = "0";
    // Only the search answer carries related keywords and a shop block.
    if (search) {
        root["search_relate_keywords"] = boost::json::array{"毛衣", "毛线"};
        root["shop"] = boost::json::object{{"shop_id", "9001"}, {"shop_name", "暖冬针织旗舰店"}, {"img_url", "x"}};
    }
    return boost::json::serialize(root);
}

// Both statics are built on the first call, whichever flag it passes, and later calls only choose
// one of them.
const std::string &catalogueBenchText(bool search)
{
    static const std::string list = catalogueBenchAnswer(false);
    static const std::string all = catalogueBenchAnswer(true);
    return search ? all : list;
}

// Arg 0 parses the list answer and Arg 1 the search answer, giving one baseline for each reader
// below.
void BM_ParseCatalogueAnswer(benchmark::State &state)
{
    const std::string &text = catalogueBenchText(state.range(0) != 0);
    for (auto _ : state) {
        boost::json::value v = boost::json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
// The two arguments register the baseline twice, once for each answer shape, so each reader has a
// parse figure on its own bytes.
BENCHMARK(BM_ParseCatalogueAnswer)->Arg(0)->Arg(1);

void BM_ReadListCategory(benchmark::State &state)
{
    const std::string &text = catalogueBenchText(false);
    for (auto _ : state) {
        // The timed work is the engine parse plus the model assembly, which is the side held to
        // three times the list baseline.
        auto model = PXCategoryService::assembledPXCategoryModel(PXJson::parse(text));
        benchmark::DoNotOptimize(model);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadListCategory);

void BM_ReadAllSearch(benchmark::State &state)
{
    const std::string &text = catalogueBenchText(true);
    for (auto _ : state) {
        // The same for the search model, compared with the Arg 1 baseline.
        auto model = PXSearchService::assembledPXNewSearchModel(PXJson::parse(text));
        benchmark::DoNotOptimize(model);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadAllSearch);

} // namespace

// The macro supplies main for the benchmarks registered above.
BENCHMARK_MAIN();
