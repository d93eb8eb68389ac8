#ifndef AXW_BENCH_BENCHALLOCS_H
#define AXW_BENCH_BENCHALLOCS_H

// Heap allocations of the process, counted where glibc's allocator is entered (Qt's containers use malloc,
// operator new ends there too). A program counts them by linking axw_benchallocs (DEPS of its axw_add_bench line).
// Not with the sanitizers, which bring their own allocator: there the count stays 0.
#if !defined(__SANITIZE_ADDRESS__)
#define BENCH_COUNT_ALLOCS 1
#else
#define BENCH_COUNT_ALLOCS 0
#endif

unsigned long long benchAllocations();

#endif
