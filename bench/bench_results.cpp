// Speed of the show results window on the benchmark installation.
#include "BenchMain.h"

#include "results/ShowResults.h"
#include "store/DataMod.h"
#include "ui/Hooks.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Next Show in the open window, back to the first date after the last: the classes and the
// show follow the date, and the window shows the title, the date, the ribbon and the text.
void BM_ResultsWindowNextDate(benchmark::State &state) {
    TDataModule1 data(benchInstallationFolder());
    data.DataModule1Create();
    data.UserTable->moveToRecord(data.UserTable->recordCount() / 2);
    const Hooks hooks;
    TShowResultsForm window(data, hooks);
    window.openOnFirstDate();
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (window.CurrentMark == window.LastMark)
            data.UserShowTable->first();
        else
            window.PrevNextBtnClick(1);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ResultsWindowNextDate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    return runWindowBenchmarks<QApplication>(argc, argv);
}
