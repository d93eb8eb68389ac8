#ifndef DSPHARMONICS_H
#define DSPHARMONICS_H

#include "hl/dsp/dspwindow.h"

#include <stdint.h>

/* Line analysis of a single-sided amplitude spectrum A[0..n-1] with bin spacing df: the strongest line with its
 * power-weighted frequency and power, and the powers of the fundamental, its harmonics (aliases folded back with
 * the period of the frame size N, n = N/2 + 1) and the noise. Both need a spectrum of at least
 * mainLobeWidth + mainLobeWidth/2 + 1 bins. */

#ifdef __cplusplus
extern "C" {
#endif

/* Which ratios dsp_harmonics_accumulate forms. */
#define DSP_HARMONICS_SNR 1
#define DSP_HARMONICS_THD 2
#define DSP_HARMONICS_SINAD 4
#define DSP_HARMONICS_SFDR 8
#define DSP_HARMONICS_ENOB 16

typedef struct DspHarmonicRange
{
    int32_t harmonic; /* 0 the fundamental, k the (k+1)-th multiple */
    int32_t firstBin;
    int32_t lastBin; /* inclusive */
} DspHarmonicRange;

typedef struct DspHarmonicBins
{
    int32_t binCount;
    int32_t mainLobeWidth;
    double enbw;
    int32_t startBin; /* mainLobeWidth/2 + 1: the DC lobe is skipped */
    int32_t harmonicCount;
    int32_t rangeCount; /* ranges kept, sorted by firstBin, pairwise disjoint, none empty */
    int32_t flags;
    DspHarmonicRange *ranges; /* harmonicCount entries */
} DspHarmonicBins;

typedef struct DspHarmonicsResult
{
    double fundPower;
    double fundMax;
    double harmPower;
    double harmMax;
    double noisePower;
    double noiseMax;
    double snrDb;
    double thdDb;
    double sinadDb;
    double sfdrDb;
    double enob;
} DspHarmonicsResult;

/* The strongest line between lowBin and highBin (each ignored when 0 or out of range), or the line centred on
 * lowBin when lowBin > 0 equals highBin: its centroid frequency and its power (S/enbw, the squared amplitude of a
 * sine). 0; DSP_ERR_BAD_ARG for null pointers, no output, df <= 0, a main lobe below 1 or too short a spectrum;
 * DSP_ERR_NOT_FOUND when no line with positive power fits. */
int dsp_peak_find(const double *A, int n, double df, const DspWindowParams *params, int lowBin, int highBin,
                  double *freqOut, double *powerOut);

/* The bin ranges of the fundamental f0 and its multiples in the n bins of a frame of frameSize samples; a multiple
 * g with g mod N above N/2 shows at N - (g mod N). Null when frameSize/2 + 1 is not n, params is null, df <= 0, the
 * spectrum is too short, harmonicCount < 0, the fundamental lies within the DC lobe, or no memory. One
 * allocation: release it with free(). */
DspHarmonicBins *dsp_harmonic_bins(int n, int frameSize, double df, const DspWindowParams *params, double f0,
                                   int harmonicCount, int flags);
/* Sorts the bins of A into fundamental, harmonics and noise and forms the ratios asked by the flags. */
int dsp_harmonics_accumulate(const DspHarmonicBins *bins, const double *A, DspHarmonicsResult *result);
/* dsp_harmonic_bins, dsp_harmonics_accumulate, free: DSP_ERR_BAD_ARG when the bins cannot be built. */
int dsp_harmonics(const double *A, int n, int frameSize, double df, const DspWindowParams *params, double f0,
                  int harmonicCount, int flags, DspHarmonicsResult *result);

#ifdef __cplusplus
}
#endif

#endif /* DSPHARMONICS_H */
