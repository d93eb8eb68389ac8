#ifndef AXW_BENCH_BENCHMAIN_H
#define AXW_BENCH_BENCHMAIN_H

// The shared main of the benchmark programs (bench/benchmain.cpp) makes the Qt application the program's
// axw_add_bench line asks for (GUI, WIDGETS, else a core one; a GUI one on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise), puts settings and standard paths in test mode, reads Google Benchmark's
// command line and runs the benchmarks. A program that needs more set-up declares its hooks once, at namespace
// scope:
//
//     const AxwBenchHooks hooks([] { axwRegisterAll(); return true; });
//
// setUp runs after the command line was read and before the first benchmark (registrations, a database,
// benchmarks registered at run time); false ends the program with exit code 1. tearDown runs after the last
// benchmark, while the application still exists.
class AxwBenchHooks
{
public:
    explicit AxwBenchHooks(bool (*setUp)(), void (*tearDown)() = nullptr);

    bool (*const setUp)();
    void (*const tearDown)();
};

#endif
