#include "platform/dspkern/dspkernhalf.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DSPKERN_AVX512 __attribute__((target("avx512f,avx512dq")))
#endif

namespace {
constexpr double twoPi = 6.283185307179586;

// Entries of each of the two tables: k = 0..n/4, rounded up to whole cache lines.
std::size_t tableLength(int n)
{
    return (std::size_t(n / 4) + 1 + 7) / 8 * 8;
}

// Bin k and its mirror j = M - k (0 < k < j < M) from Z[k] = a and Z[j] = b, with C = cos(2πk/n)/2 and
// S = sin(2πk/n)/2: E = (a + conj b)/2, W^k·O = (C·u - S·v, -(C·v + S·u)) with u = Im a + Im b, v = Re a - Re b.
inline void unpackPair(double *x, int k, int j, double c, double s)
{
    const double ar = x[2 * k];
    const double ai = x[2 * k + 1];
    const double br = x[2 * j];
    const double bi = x[2 * j + 1];
    const double sum = ar + br;
    const double difference = ai - bi;
    const double u = ai + bi;
    const double v = ar - br;
    const double tr = c * u - s * v;
    const double ti = -(c * v + s * u);
    x[2 * k] = 0.5 * sum + tr;
    x[2 * k + 1] = 0.5 * difference + ti;
    x[2 * j] = 0.5 * sum - tr;
    x[2 * j + 1] = ti - 0.5 * difference;
}

// Bins 0 and M (real: the sum and the difference of Z[0]'s parts) and, for an even M, bin M/2 = conj(Z[M/2]).
inline void unpackEnds(double *x, int m, double re0, double im0)
{
    x[0] = re0 + im0;
    x[1] = 0.0;
    x[2 * m] = re0 - im0;
    x[2 * m + 1] = 0.0;
    if (m % 2 == 0 && m >= 2)
        x[m + 1] = -x[m + 1];
}

#ifdef DSPKERN_AVX512
// Pairs k..k+7 with their mirrors m-k-7..m-k: the mirrors' lanes reversed on loading and on storing, re and im
// apart in between.
DSPKERN_AVX512 int unpackBlocks(double *x, const double *cosines, const double *sines, int m)
{
    const __m512i reParts = _mm512_setr_epi64(0, 2, 4, 6, 8, 10, 12, 14);
    const __m512i imParts = _mm512_setr_epi64(1, 3, 5, 7, 9, 11, 13, 15);
    const __m512i reMirrored = _mm512_setr_epi64(14, 12, 10, 8, 6, 4, 2, 0);
    const __m512i imMirrored = _mm512_setr_epi64(15, 13, 11, 9, 7, 5, 3, 1);
    const __m512i low = _mm512_setr_epi64(0, 8, 1, 9, 2, 10, 3, 11);
    const __m512i high = _mm512_setr_epi64(4, 12, 5, 13, 6, 14, 7, 15);
    const __m512i lowMirrored = _mm512_setr_epi64(7, 15, 6, 14, 5, 13, 4, 12);
    const __m512i highMirrored = _mm512_setr_epi64(3, 11, 2, 10, 1, 9, 0, 8);
    const __m512d half = _mm512_set1_pd(0.5);
    int k = 1;
    for (; 2 * k + 14 < m; k += 8) {
        const int j = m - k - 7;
        const __m512d a0 = _mm512_loadu_pd(x + 2 * k);
        const __m512d a1 = _mm512_loadu_pd(x + 2 * k + 8);
        const __m512d b0 = _mm512_loadu_pd(x + 2 * j);
        const __m512d b1 = _mm512_loadu_pd(x + 2 * j + 8);
        const __m512d ar = _mm512_permutex2var_pd(a0, reParts, a1);
        const __m512d ai = _mm512_permutex2var_pd(a0, imParts, a1);
        const __m512d br = _mm512_permutex2var_pd(b0, reMirrored, b1);
        const __m512d bi = _mm512_permutex2var_pd(b0, imMirrored, b1);
        const __m512d sum = _mm512_add_pd(ar, br);
        const __m512d difference = _mm512_sub_pd(ai, bi);
        const __m512d u = _mm512_add_pd(ai, bi);
        const __m512d v = _mm512_sub_pd(ar, br);
        const __m512d c = _mm512_loadu_pd(cosines + k);
        const __m512d s = _mm512_loadu_pd(sines + k);
        const __m512d tr = _mm512_fmsub_pd(c, u, _mm512_mul_pd(s, v));
        const __m512d ti = _mm512_fnmsub_pd(c, v, _mm512_mul_pd(s, u));
        const __m512d xr = _mm512_fmadd_pd(half, sum, tr);
        const __m512d xi = _mm512_fmadd_pd(half, difference, ti);
        const __m512d yr = _mm512_fmsub_pd(half, sum, tr);
        const __m512d yi = _mm512_fnmadd_pd(half, difference, ti);
        _mm512_storeu_pd(x + 2 * k, _mm512_permutex2var_pd(xr, low, xi));
        _mm512_storeu_pd(x + 2 * k + 8, _mm512_permutex2var_pd(xr, high, xi));
        _mm512_storeu_pd(x + 2 * j, _mm512_permutex2var_pd(yr, lowMirrored, yi));
        _mm512_storeu_pd(x + 2 * j + 8, _mm512_permutex2var_pd(yr, highMirrored, yi));
    }
    return k;
}
#endif
} // namespace

namespace DspKernHalf {

double *makeTwiddles(int n)
{
    const std::size_t length = tableLength(n);
    auto *t = static_cast<double *>(std::aligned_alloc(64, 2 * length * sizeof(double)));
    if (!t)
        return nullptr;
    for (std::size_t k = 0; k < length; ++k) {
        const double angle = twoPi * double(k) / n;
        t[k] = 0.5 * std::cos(angle);
        t[length + k] = 0.5 * std::sin(angle);
    }
    return t;
}

void unpackPlain(double *bins, const double *twiddles, int n)
{
    const int m = n / 2;
    const double *sines = twiddles + tableLength(n);
    const double re0 = bins[0];
    const double im0 = bins[1];
    for (int k = 1, j = m - 1; k < j; ++k, --j)
        unpackPair(bins, k, j, twiddles[k], sines[k]);
    unpackEnds(bins, m, re0, im0);
}

bool vectorForm()
{
#ifdef DSPKERN_AVX512
    static const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
    return avx512;
#else
    return false;
#endif
}

void unpackVector(double *bins, const double *twiddles, int n)
{
#ifdef DSPKERN_AVX512
    const int m = n / 2;
    const double *sines = twiddles + tableLength(n);
    const double re0 = bins[0];
    const double im0 = bins[1];
    int k = unpackBlocks(bins, twiddles, sines, m);
    for (int j = m - k; k < j; ++k, --j)
        unpackPair(bins, k, j, twiddles[k], sines[k]);
    unpackEnds(bins, m, re0, im0);
#else
    unpackPlain(bins, twiddles, n);
#endif
}

void unpack(double *bins, const double *twiddles, int n)
{
    if (vectorForm())
        unpackVector(bins, twiddles, n);
    else
        unpackPlain(bins, twiddles, n);
}

} // namespace DspKernHalf
