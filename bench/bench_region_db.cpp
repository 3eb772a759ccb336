// The region database and the shopper's coupons, against their bare baselines, in one run:
// - BM_RegionLookups (the picker's three lookups through the manager, inside the lookup session
//   a region panel holds while it exists) within 2x of BM_RegionLookupsPrepared (the same three
//   SELECTs prepared once on an open connection), on a 3,500-row table; BM_RegionLookupsNoSession
//   shows what the same lookups cost when each opens and closes the database;
// - BM_RegionApplyUpdate (1,000 update rows through the manager: checks, inserts, one
//   transaction, the time file) within 1.5x of BM_RegionBareInsert (the same rows inserted in one
//   bare transaction); BM_RegionUpdateRatio runs the two by turns and gives the ratio itself;
// - BM_CouponsArrange (200 coupons parsed into their records, then each tab's rows split into
//   usable and other coupons and the usable ones sorted by end date, as the coupon screen does)
//   within 2x of BM_CouponsParse (the service's parse alone: answer text to coupon records);
//   BM_CouponsJson shows the bare JSON parse beside it.

#include "PXBenchMain.h"
#include "Classes/MyPelora/Address/DBManger.h"
#include "Classes/MyPelora/Address/PXAddressManager.h"
#include "Classes/MyPelora/GiftCard/GiftCardViewController.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"
#include "support/PXRegionTable.h"
#include "support/PXTestSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <optional>

#include <sqlite3.h>
#include <time.h>

namespace {

constexpr int kRegionBenchRows = 3500;
constexpr int kRegionBenchUpdateRows = 1000;
constexpr int kCouponBenchCount = 200;

// 35 provinces of 10 cities of 9 districts: 3,500 rows.
QList<DBManger::UpdateRow> regionDbTable()
{
    QList<DBManger::UpdateRow> rows;
    for (int p = 0; p < 35; ++p) {
        const QString pid = QString::number(100000 + p * 1000);
        rows.append(pxRegionRow(pid, QStringLiteral("省%1").arg(p), QStringLiteral("9000")));
        for (int c = 0; c < 10; ++c) {
            const QString cid = QString::number(100000 + p * 1000 + (c + 1) * 10);
            rows.append(pxRegionRow(cid, QStringLiteral("市%1").arg(c), pid));
            for (int d = 0; d < 8; ++d)
                rows.append(pxRegionRow(QString::number(100000 + p * 1000 + (c + 1) * 10 + d + 1), QStringLiteral("区%1").arg(d), cid));
        }
    }
    while (rows.size() < kRegionBenchRows)
        rows.append(pxRegionRow(QString::number(900000 + rows.size()), QStringLiteral("x"), QStringLiteral("999999")));
    return rows;
}

PXJson regionDbUpdateRows()
{
    boost::json::array rows;
    for (int i = 0; i < kRegionBenchUpdateRows; ++i)
        rows.push_back(boost::json::object{{"action", "add"}, {"id", std::to_string(500000 + i)}, {"parent_id", "100010"},
                                           {"name", "新区"}, {"is_cod", 1}, {"is_to_door", 1}});
    return PXJson::fromValue(rows);
}

sqlite3 *regionDbOpen()
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(DBManger::databasePath()).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    return db;
}

void regionDbRemoveUpdate()
{
    sqlite3 *db = regionDbOpen();
    sqlite3_exec(db, "DELETE FROM address WHERE id >= '500000' AND id < '600000'", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void regionDbLookups(benchmark::State &state, bool session)
{
    PXTestEnvironment env;
    if (!pxReplaceRegionTable(regionDbTable())) {
        state.SkipWithError("no table");
        return;
    }
    PXAddressManager *regions = PXAddressManager::sharedManger();
    std::optional<DBManger::LookupSession> panel;
    if (session)
        panel.emplace();
    for (auto _ : state) {
        const auto provinces = regions->getAllProvinceAddressItem();
        const auto cities = regions->filterAddressItemByParentId(provinces.at(17).addressId);
        const auto towns = regions->filterAddressItemByParentId(cities.at(5).addressId);
        benchmark::DoNotOptimize(towns.size());
    }
}

void BM_RegionLookups(benchmark::State &state)
{
    regionDbLookups(state, true);
}
BENCHMARK(BM_RegionLookups)->Unit(benchmark::kMicrosecond);

void BM_RegionLookupsNoSession(benchmark::State &state)
{
    regionDbLookups(state, false);
}
BENCHMARK(BM_RegionLookupsNoSession)->Unit(benchmark::kMicrosecond);

QList<QString> regionDbStep(sqlite3_stmt *stmt, const QString &parent)
{
    const QByteArray text = parent.toUtf8();
    sqlite3_bind_text(stmt, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    QList<QString> ids;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ids.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
    sqlite3_reset(stmt);
    return ids;
}

void BM_RegionLookupsPrepared(benchmark::State &state)
{
    PXTestEnvironment env;
    if (!pxReplaceRegionTable(regionDbTable())) {
        state.SkipWithError("no table");
        return;
    }
    sqlite3 *db = regionDbOpen();
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM address WHERE parent_id = ?", -1, &stmt, nullptr);
    for (auto _ : state) {
        const auto provinces = regionDbStep(stmt, QStringLiteral("9000"));
        const auto cities = regionDbStep(stmt, provinces.at(17));
        const auto towns = regionDbStep(stmt, cities.at(5));
        benchmark::DoNotOptimize(towns.size());
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_RegionLookupsPrepared)->Unit(benchmark::kMicrosecond);

void BM_RegionApplyUpdate(benchmark::State &state)
{
    PXTestEnvironment env;
    if (!pxReplaceRegionTable(regionDbTable())) {
        state.SkipWithError("no table");
        return;
    }
    const PXJson rows = regionDbUpdateRows();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PXAddressManager::sharedManger()->updateAddressFileWith(rows, QStringLiteral("1700000000")));
        state.PauseTiming();
        regionDbRemoveUpdate();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegionApplyUpdate)->Unit(benchmark::kMillisecond);

// The same rows inserted in one bare transaction on a fresh connection.
void regionDbBareInsert()
{
    sqlite3 *db = regionDbOpen();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO address (parent_id, name, id, is_cod, is_to_door) VALUES (?, ?, ?, ?, ?)", -1, &stmt,
                       nullptr);
    for (int i = 0; i < kRegionBenchUpdateRows; ++i) {
        const std::string id = std::to_string(500000 + i);
        sqlite3_bind_text(stmt, 1, "100010", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, "新区", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 4, "1", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 5, "1", -1, SQLITE_STATIC);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void BM_RegionBareInsert(benchmark::State &state)
{
    PXTestEnvironment env;
    if (!pxReplaceRegionTable(regionDbTable())) {
        state.SkipWithError("no table");
        return;
    }
    for (auto _ : state) {
        regionDbBareInsert();
        state.PauseTiming();
        regionDbRemoveUpdate();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegionBareInsert)->Unit(benchmark::kMillisecond);

// Process CPU time (user and system, every thread) in nanoseconds.
double regionDbCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// The update against the bare insert, taking turns in one loop, so that both meet the same load
// of a shared machine (run apart, the disk's flush times drift between them): "ratio" is the
// update's wall time over the bare insert's, "cpu_ratio" the same for CPU time.
void BM_RegionUpdateRatio(benchmark::State &state)
{
    PXTestEnvironment env;
    if (!pxReplaceRegionTable(regionDbTable())) {
        state.SkipWithError("no table");
        return;
    }
    const PXJson rows = regionDbUpdateRows();
    double applyNs = 0, bareNs = 0, applyCpuNs = 0, bareCpuNs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        double cpu = regionDbCpuNs();
        t.start();
        benchmark::DoNotOptimize(PXAddressManager::sharedManger()->updateAddressFileWith(rows, QStringLiteral("1700000000")));
        applyNs += double(t.nsecsElapsed());
        applyCpuNs += regionDbCpuNs() - cpu;
        regionDbRemoveUpdate();
        cpu = regionDbCpuNs();
        t.start();
        regionDbBareInsert();
        bareNs += double(t.nsecsElapsed());
        bareCpuNs += regionDbCpuNs() - cpu;
        regionDbRemoveUpdate();
    }
    const double n = double(state.iterations());
    state.counters["update_ms"] = applyNs / 1e6 / n;
    state.counters["bare_ms"] = bareNs / 1e6 / n;
    state.counters["ratio"] = applyNs / bareNs;
    state.counters["cpu_ratio"] = applyCpuNs / bareCpuNs;
}
BENCHMARK(BM_RegionUpdateRatio)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

// The shopper's coupons as the mall answers them: every field, the state texts the screen
// shows, "start至end" validity; every third name is a shop coupon's (40 or more characters).
QByteArray couponBenchAnswer()
{
    static const char *const kStates[] = {"可用", "即将到期", "已使用", "已过期", "已冻结"};
    boost::json::array list;
    for (int i = 0; i < kCouponBenchCount; ++i) {
        const std::string name =
            i % 3 ? "全场满100减10元" : "【店铺】全场家居用品满299元减50元优惠券（限本店铺部分商品使用，特价商品除外）";
        const std::string start = "2024-01-" + std::to_string(10 + i % 20);
        const std::string end = "2024-" + std::to_string(10 + i % 3) + "-" + std::to_string(10 + (i * 7) % 20);
        list.push_back(boost::json::object{
            {"apply_id", std::to_string(7000 + i)}, {"cust_id", "10001"}, {"name", name}, {"simple_name", "满100减10"},
            {"face_value", "10.00"}, {"money", "10.00"}, {"minprice", "100.00"}, {"flag", kStates[i % 5]},
            {"start_date", start}, {"end_date", end}, {"valid_date", start + "至" + end}, {"shop_id", std::to_string(i % 3 ? 0 : 300 + i)},
            {"shop_name", i % 3 ? "" : "家居旗舰店"}, {"type", "1"}, {"source", "活动领取"}, {"use_platform", "全平台"},
            {"memo", "不与其他优惠同享"}, {"remark", ""}, {"order_id", ""}, {"produced_order_id", ""},
            {"medium_scope_id", "1"}, {"simple_shop_name", i % 3 ? "" : "家居"}});
    }
    return QByteArray::fromStdString(boost::json::serialize(boost::json::object{{"errorCode", 0}, {"coupon_list", list}}));
}

// The service's parse of the answer: JSON text to coupon records (the mall's and the shops').
std::shared_ptr<PXYBCouponList> couponBenchParse(const QByteArray &answer)
{
    return PXRuzuzurService::assembleMyCouponList(PXJson::parse(answer));
}

// For information: the JSON text parsed into a document only.
void BM_CouponsJson(benchmark::State &state)
{
    const QByteArray answer = couponBenchAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(PXJson::parse(answer).count());
}
BENCHMARK(BM_CouponsJson)->Unit(benchmark::kMicrosecond);

void BM_CouponsParse(benchmark::State &state)
{
    const QByteArray answer = couponBenchAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(couponBenchParse(answer)->couponList->size());
}
BENCHMARK(BM_CouponsParse)->Unit(benchmark::kMicrosecond);

// The parse, then what the coupon screen does with each tab's rows: usable ones split off and
// sorted by their end date, the others after them.
void BM_CouponsArrange(benchmark::State &state)
{
    const QByteArray answer = couponBenchAnswer();
    for (auto _ : state) {
        const auto list = couponBenchParse(answer);
        GiftCardViewController::CouponRows usable, others;
        GiftCardViewController::splitRows(*list->couponList, usable, others);
        const auto mall = GiftCardViewController::arrangedRows(usable, others);
        GiftCardViewController::splitRows(*list->outsiderCouponList, usable, others);
        const auto shops = GiftCardViewController::arrangedRows(usable, others);
        benchmark::DoNotOptimize(mall.size() + shops.size());
    }
}
BENCHMARK(BM_CouponsArrange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pxInitTestProcess();
    return pxRunBenchmarks(argc, argv);
}
