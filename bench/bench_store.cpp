// Speed of the record store on the benchmark installation.
#include "BenchInstall.h"

#include "store/DataMod.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.value(1).toDouble() * 4096 / (1024 * 1024);
}

std::unique_ptr<TDataModule1> openInstallation() {
    auto data = std::make_unique<TDataModule1>(benchInstallationFolder());
    data->DataModule1Create();
    return data;
}

void BM_OpenTables(benchmark::State &state) {
    benchInstallationFolder();
    double resident = 0;
    for (auto _ : state) {
        auto data = openInstallation();
        state.PauseTiming();
        resident = std::max(resident, residentMegabytes());
        data.reset();
        state.ResumeTiming();
    }
    state.counters["resident_MB"] = resident;
}
BENCHMARK(BM_OpenTables)->Unit(benchmark::kMillisecond);

// Opening after a program on the folder did not end: its lock file, naming a process that is
// gone, is still there, so the whole file is checked first.
void BM_OpenTablesAfterUncleanEnd(benchmark::State &state) {
    const QString lockPath =
        QDir(TDataModule1::dataFolder(benchInstallationFolder())).filePath("Haltrin.lock");
    for (auto _ : state) {
        state.PauseTiming();
        QFile lock(lockPath);
        if (lock.open(QIODevice::WriteOnly))
            lock.write("999999\nhaltrin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        state.ResumeTiming();
        auto data = openInstallation();
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTablesAfterUncleanEnd)->Unit(benchmark::kMillisecond);

// Moves a table's cursor on by one row per iteration, back to the first after the last; every
// move applies the ranges that follow that table.
void walkRows(benchmark::State &state, Table *TDataModule1::*table) {
    auto data = openInstallation();
    Table *rows = (*data).*table;
    for (auto _ : state) {
        rows->next();
        if (rows->eof())
            rows->first();
    }
}

void BM_ChangeUser(benchmark::State &state) {
    walkRows(state, &TDataModule1::UserTable);
}
BENCHMARK(BM_ChangeUser)->Unit(benchmark::kMicrosecond);

void BM_NextShowDate(benchmark::State &state) {
    walkRows(state, &TDataModule1::UserShowTable);
}
BENCHMARK(BM_NextShowDate)->Unit(benchmark::kMicrosecond);

// The show and date of the current user's first show date whose point system counts points
// (the query leaves out system 1, "Points are Not Used"), so that the query returns rows.
struct ShowAndDate {
    int showNum;
    QDate date;
    int userNum;
};

ShowAndDate firstShowDateWithPoints(TDataModule1 &data) {
    Table *dates = data.UserShowTable;
    for (dates->first(); !dates->eof() && dates->asInt("PointSystemNum") <= 1; dates->next()) {
    }
    return {dates->asInt("ShowNum"), dates->asDate("Date"), data.UserTable->asInt("UserNum")};
}

void BM_PointQuery(benchmark::State &state) {
    auto data = openInstallation();
    const ShowAndDate show = firstShowDateWithPoints(*data);
    for (auto _ : state) {
        data->OpenPointQuery(show.showNum, show.date);
        data->TotalPoints();
        benchmark::DoNotOptimize(data->PointTotal);
    }
    state.counters["rows"] = data->PointQuery->recordCount();
}
BENCHMARK(BM_PointQuery)->Unit(benchmark::kMicrosecond);

// The same query and total straight on SQLite, as the baseline for the one above.
void BM_PointQueryRawSqlite(benchmark::State &state) {
    ShowAndDate show;
    {
        auto data = openInstallation();
        show = firstShowDateWithPoints(*data);
    }
    sqlite3 *db = nullptr;
    sqlite3_open_v2(TDataModule1::databasePath(benchInstallationFolder()).toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, PointsQuery::sql().toUtf8().constData(), -1, &stmt, nullptr);
    const QByteArray from = QDate(show.date.year(), 1, 1).toString(Qt::ISODate).toUtf8();
    const QByteArray to = QDate(show.date.year(), 12, 31).toString(Qt::ISODate).toUtf8();
    int rows = 0;
    for (auto _ : state) {
        sqlite3_bind_int(stmt, 1, show.userNum);
        sqlite3_bind_int(stmt, 2, show.showNum);
        sqlite3_bind_text(stmt, 3, from.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 4, to.constData(), -1, SQLITE_STATIC);
        int total = 0;
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            const int place = sqlite3_column_int(stmt, 3);
            if (sqlite3_column_type(stmt, 6) != SQLITE_NULL && place >= 1 && place <= 8)
                total += sqlite3_column_int(stmt, 6 + place);
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(total);
    }
    state.counters["rows"] = rows;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_PointQueryRawSqlite)->Unit(benchmark::kMicrosecond);

void BM_RepairTables(benchmark::State &state) {
    auto data = openInstallation();
    for (auto _ : state)
        data->RepairTables();
}
BENCHMARK(BM_RepairTables)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
