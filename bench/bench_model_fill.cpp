// Model filling cost: filling CommonProduct records from a 40-product list answer must take at
// most three times the plain Boost.JSON parse of the same bytes. Compare BM_FillProducts with
// BM_BoostParseProducts.

#include "PXEngine/Common/CommonProduct.h"
#include "PXEngine/Utilities/Utilities.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <string>
#include <vector>

namespace {

// A list answer of 40 products, each object carrying every wire field of the record (about
// 120 keys: texts, integers, decimals, flags) plus a star block, as the search action answers.
const std::string &listAnswer()
{
    // Built once by a lambda held in a function-local static, so serialising the answer is never
    // timed.
    static const std::string text = [] {
        CommonProduct probe;
        std::vector<std::string> keys;
        // Each name becomes a key of every product. The position of the name in this list decides
        // the kind of value it gets.
        const char *names[] = {
            "promotion_type", "book_id", "promotion_id", "authorname", "product_url", "promotion_filt", "product_id",
            "stock", "total_review_count", "score", "product_type", "name", "img_url", "price", "productpoints",
            "stock_quantity", "shop_id", "bargin_price", "is_vip_discount", "vip_price", "original_price", "is_buyable",
            "readable", "promotype", "vip_economy", "medium_scope_id", "alsobuy", "product_count", "product_medium",
            "show_discount", "discount", "is_direct_buy", "max_limit_buy", "pre_sale", "is_stock_alarm", "pelora_price",
            "Quantity", "prod_limit_buy", "category_path", "publisher", "author", "fav_cnt", "main_product_id",
            "exchange_id", "gift_product_ids", "gift_product_quantities", "gift_product_sale_prices",
            "gift_product_names", "g_p_id", "g_s_price", "g_p_name", "g_o_price", "gift_quantity",
            "exchange_product_name", "exchange_product_quantity", "gift_product_id", "exchange_product_id",
            "exchange_product_sale_price", "gift_sale_price", "gift_product_name", "gift_img_path", "exchange_img_path",
            "return_exchange_goods_status", "return_exchange_goods_status_name", "is_ebook", "ebook_discount",
            "ebook_price", "ebook_px_price", "iap_price", "meal_id", "show_pelorasale", "is_overseas", "subname",
            "is_yb_product", "is_has_subsidy", "common_limit_buy_num", "coupon_id", "coupon_num", "coupon_amt", "c1",
            "c2", "c3", "cp1", "cp2", "cp3", "vip_price_multi", "min_buy_count", "is_has_ebook", "is_support_client",
            "ebook_product_id", "discount_icon_title", "category_id", "category_name", "show_ebook_flag",
            "comments_count", "high_common_rate", "cart_change", "checkable", "prod_sale_attrib_string",
            "hasName_prod_sale_attrib_string", "mobile_exclusive_price", "show_price_name",
            "item_mobile_exclusive_price", "real_price", "is_wished", "is_ads", "ad_id", "label_recommend",
            "callback_url", "is_phone_price", "market_price", "activity_type", "sale_price", "image_url",
            "product_name", "unknown_key_1", "unknown_key_2"};
        // The 40 products form the "products" array of the root.
        boost::json::array products;
        for (int i = 0; i < 40; ++i) {
            boost::json::object p;
            int k = 0;
            for (const char *name : names) {
                // Cycles text, integer, decimal, flag. The switch uses k before the increment, but
                // the value expressions use k after it. So the second name (case 1, k now 2) of
                // product 1 gets 1000000 + 131 + 2 = 1000133.
                switch (k++ % 4) {
                case 0: p[name] = std::string("文本 ") + name + " " + std::to_string(i); break;
                case 1: p[name] = 1000000 + i * 131 + k; break;
                // Decimals differ by product only: product 3 gets 22.9 for every decimal key.
                case 2: p[name] = 19.9 + i; break;
                // The flag depends on the product and the key position. For product 0 the fourth
                // name (k now 4) gets true.
                default: p[name] = (i + k) % 2 == 0; break;
                }
            }
            // Every product carries a "stars" object, so the star branch of BM_FillProducts has a
            // nested object to read in each product.
            p["stars"] = boost::json::object{{"full_star", "4"}, {"has_half_star", "1"}};
            products.push_back(std::move(p));
        }
        boost::json::object root;
        root["errorCode"] = 0;
        root["errorMsg"] = "";
        root["products"] = std::move(products);
        // "pageinfo" is the last key of the root.
        root["pageinfo"] = boost::json::object{{"total", "400"}, {"page", "1"}, {"pagecount", "10"}};
        return boost::json::serialize(root);
    }();
    return text;
}

// The side of the goal's ratio: the plain parse of the same serialised bytes.
void BM_BoostParseProducts(benchmark::State &state)
{
    const std::string &text = listAnswer();
    for (auto _ : state) {
        boost::json::value v = boost::json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
// Registered without Unit, so it reports in the library's default nanoseconds, as BM_FillProducts
// does.
BENCHMARK(BM_BoostParseProducts);

void BM_FillProducts(benchmark::State &state)
{
    // The answer is parsed once outside the loop, so only filling the records is timed.
    const PXJson answer = PXJson::parse(std::string_view(listAnswer()));
    // The product list is taken once, before timing starts.
    const QList<PXJson> items = answer["products"].elements();
    for (auto _ : state) {
        // A new vector each round, reserved for the 40 items so push_back never reallocates while
        // timed.
        std::vector<std::shared_ptr<CommonProduct>> list;
        list.reserve(std::size_t(items.size()));
        for (const PXJson &item : items) {
            auto product = std::make_shared<CommonProduct>();
            // Each product object is read into a new record, so every round builds all 40 records
            // again.
            Utilities::setValueForModel(product.get(), item);
            // Star records are made and attached only when the product has a "stars" dictionary.
            if (Utilities::checkDictionary(item, "stars")) {
                auto star = std::make_shared<CommonStar>();
                Utilities::setValueForModel(star.get(), item["stars"]);
                product->setStars(star);
            }
            list.push_back(std::move(product));
        }
        // The list is destroyed at the end of each round, so freeing the records is part of the
        // timed cost.
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_FillProducts);

} // namespace

// Supplies main, which runs both registered benchmarks.
BENCHMARK_MAIN();
