#ifndef AXW_BENCH_BENCHSTATS_H
#define AXW_BENCH_BENCHSTATS_H

// Figures the benchmark programs share: the calling thread's CPU time, medians, and the report of a cost measured
// at growing sizes (each size's min/median/max, its median over the previous size's and the exponent of that
// growth with each run's growth per doubling, then the whole range at once).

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

// The growth of each run's cost from one size to another as the cost of one doubling of the channels at that
// exponent: run r of the larger size against run r of the smaller (taken in the same round over the sizes).
inline std::vector<double> benchDoublings(const std::vector<double> &small, const std::vector<double> &large,
                                          int smallChannels, int largeChannels)
{
    std::vector<double> d;
    const double octaves = std::log2(double(largeChannels) / smallChannels);
    for (std::size_t r = 0; r < std::min(small.size(), large.size()); ++r)
        d.push_back(std::pow(2.0, std::log2(large[r] / small[r]) / octaves));
    return d;
}

inline void benchPrintScalingHeader(int runs)
{
    std::printf("\nthread CPU time, min/median/max of %d runs; xR = median over the previous size's, (2^e = one "
                "doubling of the channels at that exponent; per run: min/median/max of each run over its run at the "
                "previous size, one doubling)\n",
                runs);
}

// One line of a scaling report over sizes of type T (an int `channels` and vectors of seconds, one per run, run r
// of every size from the same round); worstDoubling becomes the largest median cost of one doubling of the
// channels between neighbouring sizes, per run.
template <typename T>
void benchPrintScalingRow(const char *what, const std::vector<T> &all, const std::vector<double> T::*field,
                          double &worstDoubling)
{
    const auto spread = [](const std::vector<double> &v) {
        std::printf("%.2f/%.2f/%.2f", *std::min_element(v.begin(), v.end()), benchMedian(v),
                    *std::max_element(v.begin(), v.end()));
    };
    std::printf("%-7s", what);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::vector<double> &v = all[i].*field;
        const double med = benchMedian(v);
        std::printf("  %5d ch: %7.4f/%7.4f/%7.4f s", all[i].channels, *std::min_element(v.begin(), v.end()), med,
                    *std::max_element(v.begin(), v.end()));
        if (i > 0) {
            const double ratio = med / benchMedian(all[i - 1].*field);
            const double exponent = std::log(ratio) / std::log(double(all[i].channels) / all[i - 1].channels);
            const std::vector<double> perRun =
                benchDoublings(all[i - 1].*field, v, all[i - 1].channels, all[i].channels);
            worstDoubling = std::max(worstDoubling, benchMedian(perRun));
            std::printf(" x%.2f (2^%.2f = %.2f; per run ", ratio, exponent, std::pow(2.0, exponent));
            spread(perRun);
            std::printf(")");
        }
    }
    // The whole range at once: steady where the single steps are noisy.
    if (all.size() > 1) {
        const double ratio = benchMedian(all.back().*field) / benchMedian(all.front().*field);
        const double exponent = std::log(ratio) / std::log(double(all.back().channels) / all.front().channels);
        std::printf("  whole range x%.2f (2^%.2f = %.2f; per run ", ratio, exponent, std::pow(2.0, exponent));
        spread(benchDoublings(all.front().*field, all.back().*field, all.front().channels, all.back().channels));
        std::printf(")");
    }
    std::printf("\n");
}

#endif
