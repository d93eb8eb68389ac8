#include "hl/dsp/dspfft.h"

#include "hl/dsp/dspsimd.h"
#include "platform/dspkern/dspkern.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {
// a[k] = |X[k]|·factor for k = first..end-1 of the interleaved (re, im) bins x.
DSP_VECTOR_CLONES void magnitudes(const double *x, double *a, int first, int end, double factor)
{
    for (int k = first; k < end; ++k)
        a[k] = std::sqrt(x[2 * k] * x[2 * k] + x[2 * k + 1] * x[2 * k + 1]) * factor;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define DSP_AVX512_MAGNITUDES 1
#define DSP_AVX512 __attribute__((target("avx512f,avx512dq")))
#define DSP_AVX512_INLINE __attribute__((target("avx512f,avx512dq"), always_inline)) inline
// The zero-masking forms with a full mask: the plain ones start from an undefined vector, which GCC warns about.

// re² + im² of the 8 bins at x.
DSP_AVX512_INLINE __m512d squaredMagnitudes(const double *x)
{
    const __m512i evens = _mm512_setr_epi64(0, 2, 4, 6, 8, 10, 12, 14);
    const __m512i odds = _mm512_setr_epi64(1, 3, 5, 7, 9, 11, 13, 15);
    const __m512d low = _mm512_loadu_pd(x);
    const __m512d high = _mm512_loadu_pd(x + 8);
    const __m512d re = _mm512_permutex2var_pd(low, evens, high);
    const __m512d im = _mm512_permutex2var_pd(low, odds, high);
    return _mm512_fmadd_pd(re, re, _mm512_mul_pd(im, im));
}

// sqrt(s) from the 14-bit reciprocal square root estimate y: g = s·y and h = y/2 refined by one Goldschmidt step,
// then g corrected by (s - g²)·h; within two units in the last place of the rounded root, on the multiply-add
// units rather than the divider. Values outside the positive normal range (zero, subnormal, infinite, NaN) take
// the divider.
DSP_AVX512_INLINE __m512d squareRoot(__m512d s)
{
    // Classes: NaN, ±0, ±infinity, subnormal, negative.
    if (_mm512_fpclass_pd_mask(s, 0xff) != 0)
        return _mm512_maskz_sqrt_pd(0xff, s);
    const __m512d half = _mm512_set1_pd(0.5);
    const __m512d y = _mm512_maskz_rsqrt14_pd(0xff, s);
    __m512d g = _mm512_mul_pd(s, y);
    __m512d h = _mm512_mul_pd(half, y);
    const __m512d e = _mm512_fnmadd_pd(g, h, half);
    g = _mm512_fmadd_pd(g, e, g);
    h = _mm512_fmadd_pd(h, e, h);
    return _mm512_fmadd_pd(_mm512_fnmadd_pd(g, g, s), h, g);
}

DSP_AVX512_INLINE __m512d dividerRoot(__m512d s)
{
    return _mm512_maskz_sqrt_pd(0xff, s);
}

// magnitudes() for processors with AVX-512: of every 24 bins, 16 take the divider's square root and 8 the
// estimate above, so both units work at once (the divider alone is the limit of the plain loop; with half the
// bins on the estimate, the multiply-add units were). The first bins up to a cache line of x are done one by
// one, so the loads of the rest never split a line.
DSP_AVX512 void magnitudesAvx512(const double *x, double *a, int first, int end, double factor)
{
    const __m512d scale = _mm512_set1_pd(factor);
    int k = first;
    // A bin is 16 bytes, a line holds 4.
    const auto offset = [x](int bin) { return reinterpret_cast<std::uintptr_t>(x + 2 * bin) % 64; };
    if (offset(0) % 16 == 0) {
        for (; k < end && offset(k) != 0; ++k)
            a[k] = std::sqrt(x[2 * k] * x[2 * k] + x[2 * k + 1] * x[2 * k + 1]) * factor;
    }
    for (; k + 24 <= end; k += 24) {
        const __m512d divided = squaredMagnitudes(x + 2 * k);
        const __m512d divided2 = squaredMagnitudes(x + 2 * k + 16);
        const __m512d estimated = squaredMagnitudes(x + 2 * k + 32);
        _mm512_storeu_pd(a + k, _mm512_mul_pd(dividerRoot(divided), scale));
        _mm512_storeu_pd(a + k + 8, _mm512_mul_pd(dividerRoot(divided2), scale));
        _mm512_storeu_pd(a + k + 16, _mm512_mul_pd(squareRoot(estimated), scale));
    }
    for (; k + 8 <= end; k += 8)
        _mm512_storeu_pd(a + k, _mm512_mul_pd(dividerRoot(squaredMagnitudes(x + 2 * k)), scale));
    for (; k < end; ++k)
        a[k] = std::sqrt(x[2 * k] * x[2 * k] + x[2 * k + 1] * x[2 * k + 1]) * factor;
}
#endif

// The inner bins, the bulk of the work: on the processor's fastest form.
void innerMagnitudes(const double *x, double *a, int first, int end, double factor)
{
#ifdef DSP_AVX512_MAGNITUDES
    static const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
    if (avx512) {
        magnitudesAvx512(x, a, first, end, factor);
        return;
    }
#endif
    magnitudes(x, a, first, end, factor);
}
} // namespace

extern "C" {

DspFft *dsp_fft_create(int n)
{
    if (n < 1)
        return nullptr;
    auto *f = static_cast<DspFft *>(std::malloc(sizeof(DspFft)));
    if (!f)
        return nullptr;
    f->kernel = dspkern_fft_create(n);
    if (!f->kernel) {
        std::free(f);
        return nullptr;
    }
    f->size = n;
    f->binCount = n / 2 + 1;
    f->buffer = dspkern_fft_input(f->kernel);
    f->bins = dspkern_fft_output(f->kernel);
    return f;
}

void dsp_fft_free(DspFft *f)
{
    if (!f)
        return;
    dspkern_fft_free(f->kernel);
    std::free(f);
}

double *dsp_fft_buffer(DspFft *f)
{
    return f ? f->buffer : nullptr;
}

int dsp_fft_bin_count(const DspFft *f)
{
    return f ? f->binCount : 0;
}

int dsp_fft_compute(DspFft *f, int phaseMode, double *ampOut, double *phaseOut)
{
    if (!f)
        return DSP_ERR_BAD_ARG;
    const int status = dspkern_fft_forward(f->kernel);
    if (status != 0)
        return status;
    const double *x = f->bins;
    const int bins = f->binCount;
    if (ampOut) {
        const double edge = 1.0 / f->size;
        const double inner = 2.0 / f->size;
        // Only the Nyquist bin of an even size is single; the last bin of an odd size has its mirror.
        const int innerEnd = (f->size % 2 == 0) ? bins - 1 : bins;
        magnitudes(x, ampOut, 0, 1, edge);
        innerMagnitudes(x, ampOut, 1, innerEnd, inner);
        if (innerEnd < bins)
            magnitudes(x, ampOut, bins - 1, bins, edge);
    }
    if (phaseOut) {
        for (int k = 0; k < bins; ++k)
            phaseOut[k] = dsp_phase(x[2 * k], x[2 * k + 1], phaseMode);
    }
    return 0;
}

double dsp_phase(double re, double im, int mode)
{
    return mode == 1 ? std::atan2(re, -im) : std::atan2(im, re);
}

} // extern "C"
