// JSON layer cost: PXJson must add at most 10% over plain Boost.JSON on a 200 KB CMS-like
// answer, for parsing alone and for parsing plus reading every component the way a page does.
// Compare BM_Boost* with BM_PXJson* of the same name.

#include "platform/foundation/PXJson.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <string>

namespace {

// A CMS page answer: a list of components, each with nested "content", "conf" and "value"
// dictionaries, texts, integers and picture URLs; about 200 KB.
const std::string& cmsAnswer()
{
    // Built once by an immediately invoked lambda held in a function-local static, so every
    // benchmark reads the same bytes and building them is never timed.
    static const std::string text = [] {
        // The prefix opens the root, "data" and the "components" array, and the closing text after
        // the loop shuts all three again.
        std::string s = R"({"result":"0","msg":"ok","server_time":1765530000,"data":{"page_id":"home","components":[)";
        int i = 0;
        // Components are appended until the text reaches 200 KB, so the last one pushes it
        // slightly past that size. The number of components follows from the size of each one and
        // is not fixed.
        while (s.size() < 200 * 1024) {
            // A comma goes before every component but the first, so the array stays valid JSON.
            if (i)
                s += ',';
            const std::string n = std::to_string(i);
            // "type" cycles through 0 to 6 and "height" is 200 + i % 50. For example, component 57
            // gets type 1 and height 207.
            s += R"({"component_id":")" + n + R"(","type":)" + std::to_string(i % 7) +
                 R"(,"name":"楼层 )" + n + R"( floor","sort":)" + n +
                 R"(,"conf":{"height":)" + std::to_string(200 + i % 50) +
                 R"(,"margin_top":10,"bg_color":"#ff463c","show_title":true,"ratio":1.5},"content":{"title":"精选 )" + n +
                 R"(","items":[)";
            // Each component holds four items.
            for (int k = 0; k < 4; ++k) {
                if (k)
                    s += ',';
                // The id is written unquoted as an integer in "product_id" and quoted in
                // "link"."value"."id". The reads below take it both as an int64 and as a string.
                const std::string id = std::to_string(9007199254740000LL + i * 10 + k);
                s += R"({"product_id":)" + id + R"(,"price":")" + std::to_string(19 + k) +
                     R"(.90","market_price":39.5,"pic":"https://img.vantrel.com/goods/)" + id +
                     R"(_640x640.jpg","link":{"type":"product","value":{"id":")" + id + R"(","from":"cms"}}})";
            }
            // Closes "items" and "content", then adds the "value" block with two integers and a
            // null.
            s += R"(]},"value":{"start":1765500000,"end":1765600000,"url":"https://m.vantrel.com/topic/)" + n +
                 R"(.html","extra":null}})";
            ++i;
        }
        s += "]}}";
        return s;
    }();
    return text;
}

// Baseline for the parse-only pair. DoNotOptimize keeps the parsed tree from being optimised away.
void BM_BoostParse(benchmark::State& state)
{
    const std::string& text = cmsAnswer();
    for (auto _ : state) {
        boost::json::value v = boost::json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    // The byte count lets the report show throughput on the same scale as BM_PXJsonParse.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_PXJsonParse(benchmark::State& state)
{
    const std::string& text = cmsAnswer();
    for (auto _ : state) {
        // Gets the same cached bytes as the Boost side, passed as a std::string_view.
        PXJson j = PXJson::parse(std::string_view(text));
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Parse and read what a page reads of every component.
void BM_BoostParseAndRead(benchmark::State& state)
{
    const std::string& text = cmsAnswer();
    for (auto _ : state) {
        boost::json::value v = boost::json::parse(text);
        // Every value read is added into sum, and DoNotOptimize on sum stops the reads from being
        // dropped.
        int64_t sum = 0;
        // at() and as_array() throw if a key is missing or has the wrong kind, so a malformed
        // answer stops the run.
        const auto& comps = v.at("data").at("components").as_array();
        for (const auto& c : comps) {
            const auto& o = c.as_object();
            sum += o.at("type").as_int64();
            sum += o.at("conf").at("height").as_int64();
            sum += int64_t(o.at("name").as_string().size());
            for (const auto& item : o.at("content").at("items").as_array()) {
                sum += item.at("product_id").as_int64();
                sum += int64_t(item.at("pic").as_string().size());
                sum += int64_t(item.at("link").at("value").at("id").as_string().size());
            }
            sum += o.at("value").at("start").as_int64();
        }
        // Neither read benchmark sets a byte count, so this pair is compared by time alone.
        benchmark::DoNotOptimize(sum);
    }
}

void BM_PXJsonParseAndRead(benchmark::State& state)
{
    const std::string& text = cmsAnswer();
    for (auto _ : state) {
        const PXJson j = PXJson::parse(std::string_view(text));
        int64_t sum = 0;
        const PXJson comps = j["data"]["components"];
        // The count is taken once and the components are then read by index.
        const qsizetype n = comps.count();
        for (qsizetype i = 0; i < n; ++i) {
            const PXJson c = comps[i];
            sum += c["type"].integerValue();
            sum += c["conf"]["height"].integerValue();
            // Text lengths go through raw() and as_string(), so each string read matches
            // BM_BoostParseAndRead field for field.
            sum += int64_t(c["name"].raw()->as_string().size());
            const PXJson items = c["content"]["items"];
            const qsizetype m = items.count();
            for (qsizetype k = 0; k < m; ++k) {
                const PXJson item = items[k];
                sum += item["product_id"].toInt64();
                sum += int64_t(item["pic"].raw()->as_string().size());
                sum += int64_t(item["link"]["value"]["id"].raw()->as_string().size());
            }
            sum += c["value"]["start"].integerValue();
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_BoostParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PXJsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoostParseAndRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PXJsonParseAndRead)->Unit(benchmark::kMicrosecond);

} // namespace

// Supplies main, which runs the four registered benchmarks.
BENCHMARK_MAIN();
