#pragma once

#include "BenchInstall.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

// Runs the benchmarks of windows on the offscreen platform, inside an application of the given
// kind, with the benchmark installation made beforehand so that no timing includes it.
template <class Application> int runWindowBenchmarks(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    Application app(argc, argv);
    benchInstallationFolder();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
