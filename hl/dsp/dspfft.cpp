#include "hl/dsp/dspfft.h"

#include "hl/dsp/dspsimd.h"
#include "platform/dspkern/dspkern.h"

#include <cmath>
#include <cstdlib>

namespace {
// a[k] = |X[k]|·factor for k = first..end-1 of the interleaved (re, im) bins x.
DSP_VECTOR_CLONES void magnitudes(const double *x, double *a, int first, int end, double factor)
{
    for (int k = first; k < end; ++k)
        a[k] = std::sqrt(x[2 * k] * x[2 * k] + x[2 * k + 1] * x[2 * k + 1]) * factor;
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
        magnitudes(x, ampOut, 1, innerEnd, inner);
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
