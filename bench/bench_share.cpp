// The compose screen's counter: the weighted length of a full 130-character post text must stay
// within 3x of encoding the same text as UTF-8 (compare BM_ShareWeightedLength with
// BM_ShareUtf8Encode). The screen counts on every keystroke, so the GB 18030 lengths come from a
// table the converter filled once.

#include "Common/PXShareCenter/PXShareContentVC.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

// 130 characters: Chinese, Latin letters, digits, spaces and punctuation, as a post mixes them.
const QString &shareBenchText()
{
    static const QString text = [] {
        const QString piece = QStringLiteral("送给爸妈的好茶具 Tea set 10件套，¥268! ");
        QString t;
        while (t.size() < 130)
            t += piece;
        return t.left(130);
    }();
    return text;
}

void BM_ShareWeightedLength(benchmark::State &state)
{
    const QString &text = shareBenchText();
    for (auto _ : state)
        benchmark::DoNotOptimize(PXShareContentVC::textCount(text, false));
}
BENCHMARK(BM_ShareWeightedLength);

void BM_ShareUtf8Encode(benchmark::State &state)
{
    const QString &text = shareBenchText();
    for (auto _ : state) {
        QByteArray bytes = text.toUtf8();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ShareUtf8Encode);

}  // namespace

BENCHMARK_MAIN();
