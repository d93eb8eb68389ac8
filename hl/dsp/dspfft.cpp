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

// atan2(y, x) of the bins' (re, im) pairs, y = im and x = re for a cosine, y = re and x = -im for a sine. The
// angle of the smaller of |x|, |y| over the larger, a in [0, 1], is taken to [-0.21, 0.66] as (a - 1)/(a + 1) and
// π/4 above 0.66 (one division either way), its arctangent comes from a rational approximation t + t·z·P(z)/Q(z),
// z = t² (relative error below 2e-16), and is then folded into its octant with π/4, π/2 and π in two parts.
// Within 3e-16 rad of std::atan2, zeros of either sign included. Infinite parts, whose quotient is undefined, are
// reported in the return value and left to std::atan2.
namespace atan2c {
const double piHi = 3.141592653589793116, piLo = 1.2246467991473532e-16;
const double p0 = -8.750608600031904122785e-1, p1 = -1.615753718733365076637e1, p2 = -7.500855792314704667340e1,
             p3 = -1.228866684490136173410e2, p4 = -6.485021904942025371773e1;
const double q0 = 2.485846490142306297962e1, q1 = 1.650270098316988542046e2, q2 = 4.328810604912902668951e2,
             q3 = 4.853903996359136964868e2, q4 = 1.945506571482613964425e2;
} // namespace atan2c

template <bool Sine> int phasesOf(const double *bins, double *out, int first, int end)
{
    using namespace atan2c;
    int infinite = 0;
    for (int k = first; k < end; ++k) {
        const double re = bins[2 * k], im = bins[2 * k + 1];
        const double y = Sine ? re : im;
        const double x = Sine ? -im : re;
        const double ax = std::fabs(x), ay = std::fabs(y);
        infinite |= int(std::isinf(ax)) | int(std::isinf(ay));
        const bool swapped = ay > ax;
        // Scaled by a power of two where 0.66·big would round (subnormal) or small + big overflow.
        const double larger = swapped ? ay : ax;
        const double scale = larger > 0x1p1000 ? 0x1p-8 : (larger < 0x1p-900 ? 0x1p600 : 1.0);
        const double big = larger * scale;
        const double small = (swapped ? ax : ay) * scale;
        const bool upper = small > 0.66 * big;
        const double t = upper ? (small - big) / (small + big) : (big == 0 ? 0.0 : small / big);
        const double z = t * t;
        const double p = (((p0 * z + p1) * z + p2) * z + p3) * z + p4;
        const double q = ((((z + q0) * z + q1) * z + q2) * z + q3) * z + q4;
        const double r = t + t * z * p / q;
        // The angle is k ± r, k one of 0, π/4, π/2, 3π/4 and π, its low part added before its high one: π/4,
        // then π/2 - the angle where y was the larger part, then π - the angle where x is negative (-0 included).
        const bool negative = std::signbit(x);
        double hi = upper ? 0.25 * piHi : 0.0, lo = upper ? 0.25 * piLo : 0.0;
        if (swapped) {
            hi = 0.5 * piHi - hi;
            lo = 0.5 * piLo - lo;
        }
        if (negative) {
            hi = piHi - hi;
            lo = piLo - lo;
        }
        const double angle = hi + (lo + (swapped != negative ? -r : r));
        out[k] = std::copysign(angle, y);
    }
    return infinite;
}

#ifdef DSP_AVX512_MAGNITUDES
// phasesOf() 8 bins at a time, the choices as masked blends. Returns 1 when a part was infinite.
template <bool Sine> DSP_AVX512 int phasesAvx512(const double *bins, double *out, int first, int end)
{
    using namespace atan2c;
    const __m512i evens = _mm512_setr_epi64(0, 2, 4, 6, 8, 10, 12, 14);
    const __m512i odds = _mm512_setr_epi64(1, 3, 5, 7, 9, 11, 13, 15);
    const __m512d signBit = _mm512_set1_pd(-0.0);
    const __m512d infinity = _mm512_set1_pd(HUGE_VAL);
    const __m512d zero = _mm512_setzero_pd();
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d limit = _mm512_set1_pd(0.66);
    __mmask8 infinite = 0;
    int k = first;
    for (; k + 8 <= end; k += 8) {
        const __m512d low = _mm512_loadu_pd(bins + 2 * k);
        const __m512d high = _mm512_loadu_pd(bins + 2 * k + 8);
        const __m512d re = _mm512_permutex2var_pd(low, evens, high);
        const __m512d im = _mm512_permutex2var_pd(low, odds, high);
        const __m512d y = Sine ? re : im;
        const __m512d x = Sine ? _mm512_xor_pd(im, signBit) : re;
        const __m512d ax = _mm512_andnot_pd(signBit, x);
        const __m512d ay = _mm512_andnot_pd(signBit, y);
        infinite |= _mm512_cmp_pd_mask(ax, infinity, _CMP_EQ_OQ) | _mm512_cmp_pd_mask(ay, infinity, _CMP_EQ_OQ);
        const __mmask8 swapped = _mm512_cmp_pd_mask(ay, ax, _CMP_GT_OQ);
        const __m512d larger = _mm512_mask_blend_pd(swapped, ax, ay);
        const __mmask8 huge = _mm512_cmp_pd_mask(larger, _mm512_set1_pd(0x1p1000), _CMP_GT_OQ);
        const __mmask8 tiny = _mm512_cmp_pd_mask(larger, _mm512_set1_pd(0x1p-900), _CMP_LT_OQ);
        const __m512d scale =
            _mm512_mask_mov_pd(_mm512_mask_mov_pd(one, tiny, _mm512_set1_pd(0x1p600)), huge, _mm512_set1_pd(0x1p-8));
        const __m512d big = _mm512_mul_pd(larger, scale);
        const __m512d small = _mm512_mul_pd(_mm512_mask_blend_pd(swapped, ay, ax), scale);
        const __mmask8 upper = _mm512_cmp_pd_mask(small, _mm512_mul_pd(limit, big), _CMP_GT_OQ);
        const __mmask8 empty = _mm512_cmp_pd_mask(big, zero, _CMP_EQ_OQ);
        const __m512d num = _mm512_mask_blend_pd(upper, small, _mm512_sub_pd(small, big));
        const __m512d den =
            _mm512_mask_blend_pd(upper, _mm512_mask_blend_pd(empty, big, one), _mm512_add_pd(small, big));
        const __m512d t = _mm512_div_pd(num, den);
        const __m512d z = _mm512_mul_pd(t, t);
        __m512d p = _mm512_fmadd_pd(_mm512_set1_pd(p0), z, _mm512_set1_pd(p1));
        p = _mm512_fmadd_pd(p, z, _mm512_set1_pd(p2));
        p = _mm512_fmadd_pd(p, z, _mm512_set1_pd(p3));
        p = _mm512_fmadd_pd(p, z, _mm512_set1_pd(p4));
        __m512d q = _mm512_add_pd(z, _mm512_set1_pd(q0));
        q = _mm512_fmadd_pd(q, z, _mm512_set1_pd(q1));
        q = _mm512_fmadd_pd(q, z, _mm512_set1_pd(q2));
        q = _mm512_fmadd_pd(q, z, _mm512_set1_pd(q3));
        q = _mm512_fmadd_pd(q, z, _mm512_set1_pd(q4));
        const __m512d r = _mm512_fmadd_pd(_mm512_mul_pd(t, z), _mm512_div_pd(p, q), t);
        const __mmask8 negative = _mm512_test_epi64_mask(_mm512_castpd_si512(x), _mm512_castpd_si512(signBit));
        __m512d hi = _mm512_maskz_mov_pd(upper, _mm512_set1_pd(0.25 * piHi));
        __m512d lo = _mm512_maskz_mov_pd(upper, _mm512_set1_pd(0.25 * piLo));
        hi = _mm512_mask_sub_pd(hi, swapped, _mm512_set1_pd(0.5 * piHi), hi);
        lo = _mm512_mask_sub_pd(lo, swapped, _mm512_set1_pd(0.5 * piLo), lo);
        hi = _mm512_mask_sub_pd(hi, negative, _mm512_set1_pd(piHi), hi);
        lo = _mm512_mask_sub_pd(lo, negative, _mm512_set1_pd(piLo), lo);
        const __m512d signedR = _mm512_mask_xor_pd(r, swapped ^ negative, r, signBit);
        const __m512d angle = _mm512_add_pd(hi, _mm512_add_pd(lo, signedR));
        _mm512_storeu_pd(out + k, _mm512_or_pd(_mm512_andnot_pd(signBit, angle), _mm512_and_pd(signBit, y)));
    }
    return int(infinite != 0) | phasesOf<Sine>(bins, out, k, end);
}
#endif

void phases(const double *bins, double *out, int count, int mode)
{
    int infinite = 0;
#ifdef DSP_AVX512_MAGNITUDES
    static const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
    if (avx512)
        infinite = mode == 1 ? phasesAvx512<true>(bins, out, 0, count) : phasesAvx512<false>(bins, out, 0, count);
    else
#endif
        infinite = mode == 1 ? phasesOf<true>(bins, out, 0, count) : phasesOf<false>(bins, out, 0, count);
    if (infinite) {
        for (int k = 0; k < count; ++k) {
            if (std::isinf(bins[2 * k]) || std::isinf(bins[2 * k + 1]))
                out[k] = dsp_phase(bins[2 * k], bins[2 * k + 1], mode);
        }
    }
}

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
    if (phaseOut)
        phases(x, phaseOut, bins, phaseMode);
    return 0;
}

void dsp_fft_phases(const double *bins, int count, int phaseMode, double *phaseOut)
{
    phases(bins, phaseOut, count, phaseMode);
}

double dsp_phase(double re, double im, int mode)
{
    return mode == 1 ? std::atan2(re, -im) : std::atan2(im, re);
}

} // extern "C"
