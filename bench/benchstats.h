#ifndef AXW_BENCH_BENCHSTATS_H
#define AXW_BENCH_BENCHSTATS_H

// Figures the benchmark programs share: the calling thread's CPU time, medians, and the report of a cost measured
// at growing sizes (each size's min/median/max, its median over the previous size's and the exponent of that
// growth, then the whole range at once).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

inline double benchThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The upper median; 0 for no value.
inline double benchMedian(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One line of a scaling report over sizes of type T (an int `channels` and vectors of seconds); worstDoubling
// becomes the largest cost of one doubling of the channels between neighbouring sizes.
template <typename T>
void benchPrintScalingRow(const char *what, const std::vector<T> &all, const std::vector<double> T::*field,
                          double &worstDoubling)
{
    std::printf("%-7s", what);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::vector<double> &v = all[i].*field;
        const double med = benchMedian(v);
        std::printf("  %5d ch: %7.4f/%7.4f/%7.4f s", all[i].channels, *std::min_element(v.begin(), v.end()), med,
                    *std::max_element(v.begin(), v.end()));
        if (i > 0) {
            const double ratio = med / benchMedian(all[i - 1].*field);
            const double exponent = std::log(ratio) / std::log(double(all[i].channels) / all[i - 1].channels);
            const double doubling = std::pow(2.0, exponent);
            worstDoubling = std::max(worstDoubling, doubling);
            std::printf(" x%.2f (2^%.2f = %.2f)", ratio, exponent, doubling);
        }
    }
    // The whole range at once: steady where the single steps are noisy.
    if (all.size() > 1) {
        const double ratio = benchMedian(all.back().*field) / benchMedian(all.front().*field);
        const double exponent = std::log(ratio) / std::log(double(all.back().channels) / all.front().channels);
        std::printf("  whole range x%.2f (2^%.2f = %.2f)", ratio, exponent, std::pow(2.0, exponent));
    }
    std::printf("\n");
}

#endif
