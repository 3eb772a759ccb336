// The local log files: appending one entry to a log of 90,000 characters (read the file, add
// the entry, replace the file atomically) must cost within 3x of one atomic write of the same
// bytes (BM_AppendToLog against BM_AtomicWriteOfTheSameBytes). Both sides pay the fsync of the
// replacement; the append adds the read of the old text and its decoding.
#include "PXBenchMain.h"
#include "PXEngine/Utilities/PXloger/PXLogger.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr PXLogType kBenchLogType = 4;
constexpr qsizetype kBenchLogLength = 90000;

// A log of whole entries, 90,000 characters long.
QString benchErrorLogText()
{
    const QString entry = QStringLiteral("push ProductViewController pid=1001 from HomeViewController floor 3 tile 2");
    QString text;
    while (text.size() + entry.size() + 1 <= kBenchLogLength)
        text += entry + QLatin1Char('\n');
    text += QString(kBenchLogLength - text.size() - 1, QLatin1Char('x')) + QLatin1Char('\n');
    return text;
}

const QString kBenchLogEntry = QStringLiteral("pop ProductViewController after 12 s");

void BM_AppendToLog(benchmark::State &state)
{
    PXLogger logger;
    const QString path = PXLogger::getFilePathForLogFileWithFileName(PXLogger::getFileNameForLogType(kBenchLogType));
    const QByteArray start = benchErrorLogText().toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        pxWriteFileAtomically(path, start);
        state.ResumeTiming();
        if (!logger.writeLogWithLogType(kBenchLogType, kBenchLogEntry))
            state.SkipWithError("append refused");
    }
    logger.removeLogForLogType(kBenchLogType);
}
BENCHMARK(BM_AppendToLog)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AtomicWriteOfTheSameBytes(benchmark::State &state)
{
    const QString path = PXLogger::getFilePathForLogFileWithFileName(PXLogger::getFileNameForLogType(kBenchLogType));
    const QByteArray bytes = (benchErrorLogText() + kBenchLogEntry + QLatin1Char('\n')).toUtf8();
    for (auto _ : state) {
        if (!pxWriteFileAtomically(path, bytes))
            state.SkipWithError("write failed");
    }
    QFile::remove(path);
}
BENCHMARK(BM_AtomicWriteOfTheSameBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    PXPaths::setDataRoot(root.path());
    return pxRunBenchmarks(argc, argv);
}
