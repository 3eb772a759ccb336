// Envelope cost: a request escapes and joins its ten parameters and then builds and signs the URL;
// that whole job must take at most four times one MD5 of the same text. Compare BM_Envelope with
// BM_Md5OfEnvelopeText. BM_EnvelopeOfReadyParams signs an already joined parameter text (the figure
// this bench used to report), kept beside it to show what the parameter building costs.

#include "Classes/Main/PXMessageCenter.h"
#include "PXEngine/OldService/PXService/PXOldService.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/NSUserDefaults.h"
#include "support/PXTestSupport.h"

#include <QCryptographicHash>

#include <benchmark/benchmark.h>

namespace {

// The static lambda runs once: it prepares the process and stores the defaults before making the
// service, so all three benchmarks share one service made after those settings.
std::shared_ptr<PXOldService> service()
{
    static std::shared_ptr<PXOldService> s = [] {
        pxInitTestProcess();
        NSUserDefaults *d = NSUserDefaults::standardUserDefaults();
        d->setObject(QStringLiteral("https://mapi.vantrel.com/index.php"), QStringLiteral("API_PREFIX"));
        d->setObject(QStringLiteral("3.4.5"), QStringLiteral("client_version"));
        d->setObject(QStringLiteral("P-299880m"), QStringLiteral("client_union"));
        d->setObject(QStringLiteral("ipad"), QStringLiteral("user_client"));
        d->setObject(QStringLiteral("PX0123456789"), QStringLiteral("PermanentID"));
        PXMessageCenter::sharedCenter()->setVariableUDID(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
        // The service gets a null parent and a default action.
        return std::make_shared<PXOldService>(static_cast<QObject *>(nullptr), PXServiceAction());
    }();
    return s;
}

// Builds the ten pairs anew on each call; the values include a space, Chinese characters, colons
// and a comma, so the escaping has work to do.
QString tenParams()
{
    return PXOldService::params({{QStringLiteral("cid"), QStringLiteral("01.03.05")},
                                                   {QStringLiteral("page"), QStringLiteral("2")},
                                                   {QStringLiteral("pagesize"), QStringLiteral("40")},
                                                   {QStringLiteral("sort_type"), QStringLiteral("price_desc")},
                                                   {QStringLiteral("keyword"), QStringLiteral("红色 连衣裙")},
                                                   {QStringLiteral("shop_id"), QStringLiteral("10086")},
                                                   {QStringLiteral("min_price"), QStringLiteral("9.90")},
                                                   {QStringLiteral("max_price"), QStringLiteral("199")},
                                                   {QStringLiteral("filter"), QStringLiteral("stock:1,ebook:0")},
                                                   {QStringLiteral("img_size"), QStringLiteral("e")}});
}

void BM_Envelope(benchmark::State &state)
{
    auto s = service();
    for (auto _ : state) {
        // The parameters are built inside the loop, so escaping and joining are timed along with
        // the URL building and signing.
        QString url = s->assembledUrl(QStringLiteral("list_product"), tenParams());
        benchmark::DoNotOptimize(url);
    }
}
BENCHMARK(BM_Envelope);

void BM_EnvelopeOfReadyParams(benchmark::State &state)
{
    auto s = service();
    // The parameter text is built once here, so only the URL building and signing are timed; the
    // gap to BM_Envelope is the cost of building the parameters.
    const QString params = tenParams();
    for (auto _ : state) {
        QString url = s->assembledUrl(QStringLiteral("list_product"), params);
        benchmark::DoNotOptimize(url);
    }
}
BENCHMARK(BM_EnvelopeOfReadyParams);

void BM_Md5OfEnvelopeText(benchmark::State &state)
{
    // The MD5 input is the UTF-8 of a finished URL, built once, so the baseline hashes text as
    // long as the text the envelope produces.
    const QByteArray text = service()->assembledUrl(QStringLiteral("list_product"), tenParams()).toUtf8();
    for (auto _ : state) {
        QByteArray digest = QCryptographicHash::hash(text, QCryptographicHash::Md5);
        benchmark::DoNotOptimize(digest);
    }
}
BENCHMARK(BM_Md5OfEnvelopeText);

} // namespace

// The macro supplies main for the three benchmarks.
BENCHMARK_MAIN();
