/*
 * Defines malloc, calloc and realloc for the program, each raising one shared counter before
 * passing the request on.
 */
#include "bench/benchallocs.h"

#include <cstddef>

namespace {
unsigned long long allocations = 0;
}

unsigned long long benchAllocations()
{
    return allocations;
}

#if BENCH_COUNT_ALLOCS
extern "C" {
// glibc's own entry points; calling malloc() from the replacement would recurse without end.
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t n, size_t size);
void *__libc_realloc(void *p, size_t size);

void *malloc(size_t size)
{
    ++allocations;
    return __libc_malloc(size);
}
void *calloc(size_t n, size_t size)
{
    ++allocations;
    return __libc_calloc(n, size);
}
void *realloc(void *p, size_t size)
{
    ++allocations;
    return __libc_realloc(p, size);
}
}
#endif
