// The delivery-region picker of the product page: choosing a province (its cities and the
// districts of its first city fill the other two columns) with a 3,500-row region table must
// stay within 2 times the same choice with a 40-row table. Compare BM_RegionPickerChooseProvince
// at 40 and 3500: the chosen provinces have the same children in both tables, the bigger
// table only has more regions elsewhere.

#include "PXBenchMain.h"
#include "Classes/MyPelora/Address/PXAddressManager.h"
#include "Classes/ProductPage/ProductRegionPicker.h"
#include "support/PXRegionTable.h"
#include "support/PXTestSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

void regionBenchRow(QList<DBManger::UpdateRow> &table, const QString &id, const QString &name, const QString &parent)
{
    table.append(pxRegionRow(id, name, parent));
}

// Two provinces that the picker switches between, each with 3 cities (10, 2 and 2 districts),
// then filler provinces of 3 cities with 30 districts each, then districts of a city outside the
// tree, until the table has `rows` rows.
QList<DBManger::UpdateRow> regionBenchTable(int rows)
{
    QList<DBManger::UpdateRow> table;
    int next = 100000;
    const auto id = [&next] { return QString::number(next++); };
    const auto province = [&](int citySizes0, int citySizes1, int citySizes2) {
        const QString p = id();
        regionBenchRow(table, p, QStringLiteral("省%1").arg(p), QString::fromLatin1(PXAddressManager::kRootRegionId));
        for (int districts : {citySizes0, citySizes1, citySizes2}) {
            const QString c = id();
            regionBenchRow(table, c, QStringLiteral("市%1").arg(c), p);
            for (int d = 0; d < districts; ++d) {
                const QString t = id();
                regionBenchRow(table, t, QStringLiteral("区%1").arg(t), c);
            }
        }
    };
    province(10, 2, 2);
    province(10, 2, 2);
    while (table.size() + 94 <= rows)
        province(30, 30, 30);
    // The rest: districts of a city of no shown province.
    while (table.size() < rows) {
        const QString t = id();
        regionBenchRow(table, t, QStringLiteral("区%1").arg(t), QStringLiteral("999999"));
    }
    return table;
}

void BM_RegionPickerChooseProvince(benchmark::State &state)
{
    PXTestEnvironment env;
    const QList<DBManger::UpdateRow> table = regionBenchTable(int(state.range(0)));
    if (!pxReplaceRegionTable(table)) {
        state.SkipWithError("region table not written");
        return;
    }
    auto picker = std::make_unique<ProductRegionPicker>(708);
    picker->loadLists();
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        picker->addressPickerView()->selectRow(row, 0, false);
        picker->pickerViewDidSelectRow(picker->addressPickerView(), row, 0);
        benchmark::DoNotOptimize(picker->townArray().size());
    }
    state.counters["rows"] = double(table.size());
    picker.reset();
}
BENCHMARK(BM_RegionPickerChooseProvince)->Arg(40)->Arg(3500)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pxInitTestProcess();
    return pxRunBenchmarks(argc, argv);
}
