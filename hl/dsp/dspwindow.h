#ifndef DSPWINDOW_H
#define DSPWINDOW_H

#include "hl/config/dsp/dspwindowcode.h"
#include "hl/dsp/dspstatus.h"

#include <stdint.h>

/* Window functions (periodic form, θ = 2π·i/N) with their statistics, and the windowed DC and RMS of a frame.
 * Plain C: records on the C heap, int status codes, null from constructors; nothing logs or throws. */

#ifdef __cplusplus
extern "C" {
#endif

/* Statistics of one window of size N. */
typedef struct DspWindowParams
{
    double meanSquare;     /* Σw²/N, the power gain */
    double squaredMean;    /* (Σw/N)² */
    double mean;           /* Σw/N, the coherent gain */
    double enbw;           /* meanSquare / squaredMean: equivalent noise bandwidth in bins */
    int32_t mainLobeWidth; /* bins around a line that belong to it (the rectangle counts 9) */
} DspWindowParams;

typedef struct DspWindow
{
    double *coefficients; /* N values */
    int32_t size;
    DspWindowParams params;
    double *normalized; /* N values w[i]/mean: the coefficients with the coherent gain corrected */
} DspWindow;

/* The window of the given code (DspWindowCode) and size n >= 1; null for an empty or unknown slot, n < 1 or no
 * memory. */
DspWindow *dsp_window_create(int code, int n);
/* Null is allowed. */
void dsp_window_free(DspWindow *w);
int dsp_window_size(const DspWindow *w);
double dsp_window_mean(const DspWindow *w);
double dsp_window_mean_square(const DspWindow *w);
/* Owned by the window. */
const DspWindowParams *dsp_window_params(const DspWindow *w);

/* dst[i] = w[i]·src[i] for i < N; src and dst may be the same array. 0, or DSP_ERR_BAD_ARG for a null pointer. */
int dsp_window_apply(const double *src, const DspWindow *w, double *dst);
/* dst[i] = w[i]·src[i]/mean: windowing with the coherent gain corrected. */
int dsp_window_apply_norm(const double *src, const DspWindow *w, double *dst);

/* DC (coherent-gain corrected windowed mean) and RMS (power-gain corrected windowed RMS after removing the DC) of
 * the N samples; work is scratch of N doubles that must not overlap the samples (it may be the samples array
 * itself when only the DC is asked). Either output may be null. 0 or DSP_ERR_BAD_ARG. */
int dsp_dc_rms(const double *samples, const DspWindow *w, double *work, double *dcOut, double *rmsOut);

#ifdef __cplusplus
}
#endif

#endif /* DSPWINDOW_H */
