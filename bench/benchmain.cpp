/*
 * Common main() for the benchmark programs: it creates the kind of Qt application chosen by a
 * macro, then runs the registered benchmarks between optional hooks. A hooks object declared at
 * namespace scope registers itself in its constructor, before main() starts.
 */
#include "bench/benchmain.h"

#if defined(AXW_BENCH_WIDGETS)
#include <QApplication>
using BenchApplication = QApplication;
#elif defined(AXW_BENCH_GUI)
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#else
#include <QCoreApplication>
using BenchApplication = QCoreApplication;
#endif
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {
const AxwBenchHooks *g_hooks = nullptr;
}

AxwBenchHooks::AxwBenchHooks(bool (*setUpFn)(), void (*tearDownFn)())
    : setUp(setUpFn)
    , tearDown(tearDownFn)
{
    if (g_hooks) {
        std::fprintf(stderr, "a benchmark program declares its hooks once\n");
        std::abort();
    }
    g_hooks = this;
}

int main(int argc, char **argv)
{
#if defined(AXW_BENCH_WIDGETS) || defined(AXW_BENCH_GUI)
    // Has to happen before the application is built, because Qt picks its platform plugin then. A
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Settings and standard paths of a throw-away user, never the real ones.
    QStandardPaths::setTestModeEnabled(true);
    BenchApplication app(argc, argv);
    // The application took its own options (-platform, …); the rest is Google Benchmark's.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // A set-up that returns false ends the program with code 1, and tearDown is not called.
    if (g_hooks && g_hooks->setUp && !g_hooks->setUp())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_hooks && g_hooks->tearDown)
        g_hooks->tearDown();
    return 0;
}
