/*
 * Builds cosine-sum windows with their statistics and applies them to frames of samples.
 * dsp_window_create picks a generator from windowTable by code, fills the coefficients, derives
 * the statistics from them and stores a second copy divided by the mean. The apply functions and
 * dsp_dc_rms only read the finished window and write to the caller's arrays, which must hold as
 * many values as the window's size.
 */
#include "hl/dsp/dspwindow.h"

#include "hl/dsp/dspsimd.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr double twoPi = 6.283185307179586;

// Σ a[k]·cos(kθ) with cos(kθ) from cos θ by the Chebyshev recurrence; the signs are part of the coefficients.
template <int Terms> double cosineSum(const double (&a)[Terms], int i, int n)
{
    // Only one cosine is evaluated per point; each further term follows from cos((k+1)θ) = 2·cos
    // θ·cos(kθ) - cos((k-1)θ). Dividing by n rather than n - 1 makes the window periodic: Hann
    // with n = 4 gives 0, 0.5, 1, 0.5.
    const double c1 = std::cos(twoPi * i / n);
    double sum = a[0];
    double prev = 1.0;
    double cur = c1;
    for (int k = 1; k < Terms; ++k) {
        sum += a[k] * cur;
        const double next = 2.0 * c1 * cur - prev;
        prev = cur;
        cur = next;
    }
    return sum;
}

double rectangle(int, int)
{
    return 1.0;
}

double hann(int i, int n)
{
    static const double a[] = {0.5, -0.5};
    return cosineSum(a, i, n);
}

double hamming(int i, int n)
{
    static const double a[] = {0.54, -0.46};
    return cosineSum(a, i, n);
}

double exactBlackman(int i, int n)
{
    static const double a[] = {7938.0 / 18608.0, -9240.0 / 18608.0, 1430.0 / 18608.0};
    return cosineSum(a, i, n);
}

double blackman(int i, int n)
{
    static const double a[] = {0.42, -0.5, 0.08};
    return cosineSum(a, i, n);
}

double blackmanHarris4(int i, int n)
{
    static const double a[] = {0.35875, -0.48829, 0.14128, -0.01168};
    return cosineSum(a, i, n);
}

double blackmanHarris7(int i, int n)
{
    static const double a[] = {0.27105140069342415,    -0.43329793923448606, 0.21812299954311062,
                               -0.0659254463880309,    0.010811742098372268, -0.0007765848252250934,
                               0.000013887217350903198};
    return cosineSum(a, i, n);
}

double blackmanNuttall(int i, int n)
{
    static const double a[] = {0.3635819, -0.4891775, 0.1365995, -0.0106411};
    return cosineSum(a, i, n);
}

// A null function marks a code without a window, which dsp_window_create refuses; the width is
// copied into the window's parameters.
struct Slot
{
    int32_t mainLobeWidth;
    double (*function)(int i, int n);
};

// Indexed by the window code.
const Slot windowTable[DSP_WINDOW_TABLE_SIZE] = {
    {9, rectangle},        // 0
    {3, hann},             // 1
    {3, hamming},          // 2
    {0, nullptr},          // 3
    {5, exactBlackman},    // 4
    {5, blackman},         // 5
    {0, nullptr},          // 6
    {7, blackmanHarris4},  // 7
    {13, blackmanHarris7}, // 8
    {0, nullptr},          // 9
    {0, nullptr},          // 10
    {7, blackmanNuttall},  // 11
};

// Whether the n doubles at a and at b share memory.
bool overlaps(const double *a, const double *b, int n)
{
    // The addresses are compared as integers because ordering pointers into unrelated arrays is
    // not defined by the language. The ranges are half-open, so arrays that merely touch do not
    // overlap.
    const auto pa = reinterpret_cast<std::uintptr_t>(a);
    const auto pb = reinterpret_cast<std::uintptr_t>(b);
    const std::uintptr_t bytes = std::uintptr_t(n) * sizeof(double);
    return pa < pb + bytes && pb < pa + bytes;
}

DSP_VECTOR_CLONES void scale(const double *c, const double *src, double *dst, int n)
{
    // Each output depends only on the input at the same index, so working in place is fine, but a
    // shifted overlap would read values already overwritten.
    for (int i = 0; i < n; ++i)
        dst[i] = c[i] * src[i];
}

// Sum and sum of squares in four lanes.
double sum(const double *x, int n)
{
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        s0 += x[i];
        s1 += x[i + 1];
        s2 += x[i + 2];
        s3 += x[i + 3];
    }
    for (; i < n; ++i)
        s0 += x[i];
    return (s0 + s1) + (s2 + s3);
}

double sumSquares(const double *x, int n)
{
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        s0 += x[i] * x[i];
        s1 += x[i + 1] * x[i + 1];
        s2 += x[i + 2] * x[i + 2];
        s3 += x[i + 3] * x[i + 3];
    }
    for (; i < n; ++i)
        s0 += x[i] * x[i];
    return (s0 + s1) + (s2 + s3);
}
} // namespace

extern "C" {

DspWindow *dsp_window_create(int code, int n)
{
    // The range test must come before the table lookup.
    if (code < 0 || code >= DSP_WINDOW_TABLE_SIZE || !windowTable[code].function || n < 1)
        return nullptr;
    auto *w = static_cast<DspWindow *>(std::malloc(sizeof(DspWindow)));
    if (!w)
        return nullptr;
    // On a cache line, as the transform's buffers are: the vector loads over both then never straddle one.
    const std::size_t bytes = (sizeof(double) * std::size_t(n) + 63) / 64 * 64;
    // aligned_alloc is given a multiple of its alignment, hence the rounding: 9 doubles are 72
    // bytes and take 128.
    w->coefficients = static_cast<double *>(std::aligned_alloc(64, bytes));
    w->normalized = static_cast<double *>(std::aligned_alloc(64, bytes));
    // One of the two may have succeeded; free accepts null, so both can be released without
    // telling them apart.
    if (!w->coefficients || !w->normalized) {
        std::free(w->coefficients);
        std::free(w->normalized);
        std::free(w);
        return nullptr;
    }
    w->size = n;
    const Slot &slot = windowTable[code];
    for (int i = 0; i < n; ++i)
        w->coefficients[i] = slot.function(i, n);
    const double mean = sum(w->coefficients, n) / n;
    // A window of one point that is 0 (Hann, Blackman) weighs nothing: its gain correction would be 0/0.
    if (!(mean > 0.0)) {
        dsp_window_free(w);
        return nullptr;
    }
    // For Hann with n = 4 the mean is 2 / 4 = 0.5 and the mean square 1.5 / 4 = 0.375, so enbw is
    // 0.375 / 0.25 = 1.5.
    w->params.mean = mean;
    w->params.meanSquare = sumSquares(w->coefficients, n) / n;
    w->params.squaredMean = mean * mean;
    w->params.enbw = w->params.meanSquare / w->params.squaredMean;
    w->params.mainLobeWidth = slot.mainLobeWidth;
    // Dividing by the mean once here lets dsp_window_apply_norm cost the same single
    // multiplication per sample as dsp_window_apply.
    for (int i = 0; i < n; ++i)
        w->normalized[i] = w->coefficients[i] / mean;
    return w;
}

void dsp_window_free(DspWindow *w)
{
    if (!w)
        return;
    std::free(w->coefficients);
    std::free(w->normalized);
    std::free(w);
}

int dsp_window_size(const DspWindow *w)
{
    // The getters accept a null window and answer with zero or null.
    return w ? w->size : 0;
}

double dsp_window_mean(const DspWindow *w)
{
    return w ? w->params.mean : 0.0;
}

double dsp_window_mean_square(const DspWindow *w)
{
    return w ? w->params.meanSquare : 0.0;
}

const DspWindowParams *dsp_window_params(const DspWindow *w)
{
    return w ? &w->params : nullptr;
}

int dsp_window_apply(const double *src, const DspWindow *w, double *dst)
{
    if (!src || !w || !dst)
        return DSP_ERR_BAD_ARG;
    scale(w->coefficients, src, dst, w->size);
    return 0;
}

int dsp_window_apply_norm(const double *src, const DspWindow *w, double *dst)
{
    if (!src || !w || !dst)
        return DSP_ERR_BAD_ARG;
    scale(w->normalized, src, dst, w->size);
    return 0;
}

int dsp_dc_rms(const double *samples, const DspWindow *w, double *work, double *dcOut, double *rmsOut)
{
    if (!samples || !w || !work)
        return DSP_ERR_BAD_ARG;
    const int n = w->size;
    // The second pass reads the samples again, and a shifted overlap breaks even the first.
    if (overlaps(samples, work, n) && (rmsOut || work != samples))
        return DSP_ERR_BAD_ARG;
    // The pointers were checked above, so the status needs no look.
    dsp_window_apply(samples, w, work);
    // The divisor n·mean equals Σw, making this a weighted average: samples 1, 2, 3, 4 under Hann
    // (0, 0.5, 1, 0.5) give 6 / 2 = 3.
    const double dc = sum(work, n) / (n * w->params.mean);
    if (dcOut)
        *dcOut = dc;
    // Leaving here is what allows work to be the samples array when only the DC is wanted.
    if (!rmsOut)
        return 0;
    // The DC is removed before the window is applied, so this pass starts from the original
    // samples and overwrites work. The divisor n·meanSquare equals Σw²: in the example above the
    // products are 0, -0.5, 0, 0.5, and the RMS is sqrt(0.5 / 1.5), about 0.577.
    const double *c = w->coefficients;
    for (int i = 0; i < n; ++i)
        work[i] = c[i] * (samples[i] - dc);
    *rmsOut = std::sqrt(sumSquares(work, n) / (n * w->params.meanSquare));
    return 0;
}

} // extern "C"
