// Start-up time of the desktop program on the benchmark installation: from process start to the
// main window shown and idle, and the start-up sequence alone inside a running application.

#include "BenchMain.h"
#include "app/HaltrinApplication.h"
#include "app/Main.h"
#include "app/Startup.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// Runs the program until it is idle and quits; returns its exit status.
int runProgramOnce(const QByteArray &folder) {
    const char *args[] = {HALTRIN_EXE, "--folder", folder.constData(), "--quit-when-idle", nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, HALTRIN_EXE, nullptr, nullptr, const_cast<char **>(args), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_ProcessStartToIdle(benchmark::State &state) {
    const QByteArray folder = benchInstallationFolder().toLocal8Bit();
    for (auto _ : state)
        if (runProgramOnce(folder) != 0)
            state.SkipWithError("the program did not start");
}
BENCHMARK(BM_ProcessStartToIdle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartHaltrin(benchmark::State &state) {
    const QString folder = benchInstallationFolder();
    for (auto _ : state) {
        const std::unique_ptr<TMainForm> form(startHaltrin(*qApp, folder));
        QCoreApplication::processEvents(); // the start-up message
        if (!form)
            state.SkipWithError("the start-up failed");
    }
}
BENCHMARK(BM_StartHaltrin)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    return runWindowBenchmarks<HaltrinApplication>(argc, argv);
}
