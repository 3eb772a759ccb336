// The book look-up's XML reader: reading a 1,000-book answer into records must cost at most 3x
// libxml2's own parse of the same bytes (the document built and freed, nothing read). Compare
// BM_BookXmlRecords with BM_LibXml2Parse.

#include "Classes/Search/CGIXMLParser.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

namespace {

const QByteArray &bookAnswer()
{
    // The answer is built once, on the first call, and shared by both benchmarks, so both read
    // identical bytes.
    static const QByteArray text = [] {
        QByteArray s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><answer><res>0</res><reason>ok</reason><books>";
        for (int i = 0; i < 1000; ++i) {
            const QByteArray n = QByteArray::number(i);
            // The number n goes into the id, title, barcode and picture link, so the 1000 records
            // differ.
            s += "<item><cid>" + n + "</cid><title>青花瓷图录 第" + n + "卷</title><author>林梧</author>"
                 "<publisher>北方美术出版社</publisher><pubdate>2024-03-01</pubdate><barcode>97870000" + n +
                 "</barcode><page>320</page><price>58.00</price><img_url>http://127.0.0.1/images/b" + n +
                 ".jpg</img_url><abstract>景德镇青花瓷的器型、纹样与款识，附图三百余幅。</abstract>"
                 "<content>第一章 源流；第二章 器型；第三章 纹样；第四章 款识。</content></item>";
        }
        s += "</books></answer>";
        return s;
    }();
    return text;
}

void BM_LibXml2Parse(benchmark::State &state)
{
    const QByteArray &text = bookAnswer();
    for (auto _ : state) {
        // XML_PARSE_NONET stops libxml2 from fetching anything over the network; the tree is built
        // and freed without being read.
        xmlDoc *doc = xmlReadMemory(text.constData(), int(text.size()), nullptr, nullptr, XML_PARSE_NONET);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    // Both benchmarks report bytes as iterations times the answer's size, so their throughputs
    // compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_BookXmlRecords(benchmark::State &state)
{
    const QByteArray &text = bookAnswer();
    for (auto _ : state) {
        CGIXMLParser parser;
        const int result = parser.startParse(text);
        benchmark::DoNotOptimize(result);
        // An iteration that read fewer than 1000 books marks the run as failed instead of timing
        // less work.
        if (parser.itemArray().size() != 1000)
            state.SkipWithError("not every book was read");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

} // namespace

BENCHMARK(BM_LibXml2Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BookXmlRecords)->Unit(benchmark::kMicrosecond);
// Google Benchmark's own main(): neither benchmark creates an application object.
BENCHMARK_MAIN();
