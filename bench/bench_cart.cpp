// Cart reload: a "cart_list_product" answer of 300 lines read into cart lines, collect, shop and
// unavailable groups with their shop subgroups, sorted and with their checked states, must take
// at most three times the plain parse of the same bytes. Compare BM_ReadCartAnswer with
// BM_ParseCartAnswer.

#include "Classes/Cart/NewCart/Common/PXCartStorage.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <cstdio>
#include <string>

namespace {

// Builds cart line i so that each field varies with i; e.g. i = 12 gives shop "0", unchecked (12
// is even), checkable, a single promotion (12 % 4 == 0), a catalog (12 % 3 == 0) and a collect
// promotion with id 8802 (8800 + 12 % 5) and type 206 (12 % 12 == 0).
boost::json::object cartBenchLine(int i)
{
    // The formatted text is 19 characters, so 32 bytes leave room for the terminator; the day is 1
    // + i % 28, so it stays between 1 and 28.
    char date[32];
    std::snprintf(date, sizeof date, "2026-12-%02d %02d:%02d:00", 1 + i % 28, i % 24, i % 60);
    const std::string n = std::to_string(i);
    boost::json::object l;
    l["cart_product_item_id"] = std::to_string(100000 + i);
    l["product_id"] = std::to_string(20000 + i);
    l["main_product_id"] = std::to_string(20000 + i);
    l["product_name"] = "示例商品 " + n;
    l["product_image"] = "http://127.0.0.1:9000/images/c" + n + ".jpg";
    l["product_count"] = std::to_string(1 + i % 3);
    l["product_total_money"] = "59.00";
    // Spreading lines over i % 12 gives 12 shops with 25 of the 300 lines each, which gives the
    // shop groups their subgroups.
    l["shop_id"] = std::to_string(i % 12);
    l["shop_name"] = "店铺 " + std::to_string(i % 12);
    l["is_checked"] = i % 2 ? "1" : "0";
    l["allow_check"] = i % 17 == 0 ? "0" : "1";
    l["is_presale"] = "0";
    l["is_ebook"] = i % 23 == 0 ? "1" : "0";
    l["stock"] = 50;
    l["add_cart_date"] = date;
    l["low_price"] = "59.00";
    l["have_mobile_price"] = i % 5 == 0 ? 1 : 0;
    l["price"] = boost::json::object{{"original_price", "79.00"}, {"pelora_price", "59.00"}, {"promotion_price", ""},
                                     {"mobile_exclusive_price", "55.00"}, {"vip_price", ""}};
    // Every fourth line carries one promotion whose two gifts have only the first selected.
    if (i % 4 == 0)
        l["single_promotions"] = boost::json::array{boost::json::object{
            {"promotion_id", "3" + n}, {"promotion_type", 3}, {"promotion_name", "买就送"}, {"max_limit_buy", "0"},
            {"gifts", boost::json::array{boost::json::object{{"gift_id", "g1"}, {"is_selected", "1"}, {"allow_select", "1"}},
                                         boost::json::object{{"gift_id", "g2"}, {"is_selected", "0"}, {"allow_select", "1"}}}}}};
    if (i % 3 == 0)
        l["catalog"] = boost::json::array{boost::json::object{{"attribute_value", "红色"}}, boost::json::object{{"attribute_value", "L"}}};
    // Every sixth line (50 in all) joins a collect promotion; ids cycle over 8800 to 8804, and
    // type 206 falls on multiples of 12 (25 lines) while the other 25 get 225.
    if (i % 6 == 0)
        l["collect_promotion"] = boost::json::object{{"promotion_id", std::to_string(8800 + i % 5)},
                                                     {"promotion_type", i % 12 == 0 ? 206 : 225},
                                                     {"promotion_name", "套装"}, {"max_limit_buy", "3"}};
    return l;
}

const std::string &cartBenchText()
{
    // The static lambda serializes the answer once, on the first call, so every benchmark reads
    // the same bytes and none of them times the building.
    static const std::string text = [] {
        boost::json::array lines;
        for (int i = 0; i < 300; ++i)
            lines.push_back(cartBenchLine(i));
        boost::json::object root{{"errorCode", 0}, {"errorMsg", ""}, {"price", boost::json::object{{"total", "1234.00"}}},
                                 {"page_head", boost::json::object{}}, {"page_tail", boost::json::object{}},
                                 {"show_head_tail", false}, {"products", lines}};
        return boost::json::serialize(root);
    }();
    return text;
}

void BM_ParseCartAnswer(benchmark::State &state)
{
    const std::string &text = cartBenchText();
    // Each iteration parses the whole text anew, and this is the baseline the cart reading is
    // measured against.
    for (auto _ : state) {
        boost::json::value v = boost::json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    // Reporting the bytes gives each benchmark a throughput figure on the same text size, so the
    // two rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseCartAnswer);

void BM_ReadCartAnswer(benchmark::State &state)
{
    const std::string &text = cartBenchText();
    // One storage object is made outside the loop, so each rebuild starts from what the previous
    // iteration left behind.
    PXCartStorage storage;
    for (auto _ : state) {
        // Both the engine parse and the rebuild sit inside the timed loop, which makes this the
        // side checked against three times BM_ParseCartAnswer.
        storage.rebuild(PXJson::parse(text));
        // Taking the size keeps the rebuilt data observable, so the rebuild cannot be dropped as
        // unused.
        benchmark::DoNotOptimize(storage.data().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadCartAnswer);

// The two halves of BM_ReadCartAnswer: the engine's own parse (one arena per document) and the
// rebuild of an answer already parsed.
void BM_ParseCartAnswerIntoEngineJson(benchmark::State &state)
{
    const std::string &text = cartBenchText();
    for (auto _ : state) {
        PXJson answer = PXJson::parse(text);
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseCartAnswerIntoEngineJson);

void BM_RebuildParsedCartAnswer(benchmark::State &state)
{
    // The answer is parsed once before the loop, so only the rebuild is timed; this run reports no
    // byte rate.
    const PXJson answer = PXJson::parse(cartBenchText());
    PXCartStorage storage;
    for (auto _ : state) {
        storage.rebuild(answer);
        benchmark::DoNotOptimize(storage.data().size());
    }
}
BENCHMARK(BM_RebuildParsedCartAnswer);

} // namespace

// The macro supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
