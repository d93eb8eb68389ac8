#ifndef DSPFFT_H
#define DSPFFT_H

#include "hl/dsp/dspstatus.h"

#include <stdint.h>

/* The real forward FFT X[k] = Σ x[i]·e^(-j2πik/N) (unnormalised) into N/2 + 1 bins, from the transform's own input
 * buffer into its own bins, for any N >= 1; amplitudes as single-sided peak amplitudes, phases by dsp_phase. */

#ifdef __cplusplus
extern "C" {
#endif

struct DspKernFft;

typedef struct DspFft
{
    int32_t size;
    int32_t binCount;   /* N/2 + 1 */
    double *buffer;     /* N samples in */
    const double *bins; /* binCount (re, im) pairs out */
    struct DspKernFft *kernel;
} DspFft;

/* Null when n < 1 or the transform cannot be made. */
DspFft *dsp_fft_create(int n);
/* Null is allowed. */
void dsp_fft_free(DspFft *f);
/* The caller writes the N input samples here before each dsp_fft_compute. */
double *dsp_fft_buffer(DspFft *f);
int dsp_fft_bin_count(const DspFft *f);
/* Transforms the buffer and writes binCount amplitudes |X[k]|·c/N (c = 1 for bin 0 and for the Nyquist bin of an
 * even N, else 2) and/or phases dsp_phase(re, im, phaseMode); either output may be null. 0, DSP_ERR_BAD_ARG for a
 * null transform, or the kernel's non-zero status when the transform failed (the outputs are then untouched). */
int dsp_fft_compute(DspFft *f, int phaseMode, double *ampOut, double *phaseOut);
/* The phases dsp_fft_compute writes, of count interleaved (re, im) bins: within 3e-16 rad of dsp_phase. */
void dsp_fft_phases(const double *bins, int count, int phaseMode, double *phaseOut);
/* Mode 1: atan2(re, -im), the phase of a sine; any other mode: atan2(im, re), the phase of a cosine. */
double dsp_phase(double re, double im, int mode);

#ifdef __cplusplus
}
#endif

#endif /* DSPFFT_H */
