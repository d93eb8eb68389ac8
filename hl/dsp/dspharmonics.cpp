/*
 * Finds the strongest line of an amplitude spectrum, and splits a spectrum into fundamental,
 * harmonics and noise. The split takes two steps: dsp_harmonic_bins turns a frequency into sorted,
 * disjoint bin ranges, and dsp_harmonics_accumulate walks the amplitudes once against them. The
 * ranges do not depend on the amplitudes, so one set can serve many spectra of the same layout;
 * dsp_harmonics runs both steps for a single one. Powers are sums of squared amplitudes divided by
 * the window's enbw.
 */
#include "hl/dsp/dspharmonics.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
// Σ A[j]² for j = first..last, in four lanes.
double squares(const double *A, int first, int last)
{
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    int j = first;
    for (; j + 3 <= last; j += 4) {
        s0 += A[j] * A[j];
        s1 += A[j + 1] * A[j + 1];
        s2 += A[j + 2] * A[j + 2];
        s3 += A[j + 3] * A[j + 3];
    }
    for (; j <= last; ++j)
        s0 += A[j] * A[j];
    return (s0 + s1) + (s2 + s3);
}

// The lines and the harmonic ranges need the DC lobe, one main lobe and its half-width on top of it.
bool spectrumTooShort(int n, int32_t mainLobeWidth)
{
    // For width 3 the minimum is 5 bins: the only centre is then bin 3, which covers bins 2..4.
    return n < mainLobeWidth + mainLobeWidth / 2 + 1;
}

void resetResult(DspHarmonicsResult *r)
{
    // Minus infinity stays in place when a class receives no bins, and std::fmax then picks the
    // other operand.
    const double lowest = -std::numeric_limits<double>::infinity();
    r->fundPower = r->harmPower = r->noisePower = 0.0;
    r->fundMax = r->harmMax = r->noiseMax = lowest;
    r->snrDb = r->thdDb = r->sinadDb = r->sfdrDb = r->enob = 0.0;
}

double ratioDb(double factor, double ratio)
{
    // A zero, negative or NaN ratio never reaches log10.
    return ratio > 0.0 ? factor * std::log10(ratio) : -std::numeric_limits<double>::infinity();
}
} // namespace

extern "C" {

int dsp_peak_find(const double *A, int n, double df, const DspWindowParams *params, int lowBin, int highBin,
                  double *freqOut, double *powerOut)
{
    if (!A || !params || (!freqOut && !powerOut) || !(df > 0.0) || params->mainLobeWidth < 1)
        return DSP_ERR_BAD_ARG;
    const int width = params->mainLobeWidth;
    if (spectrumTooShort(n, width))
        return DSP_ERR_BAD_ARG;
    const int half = width / 2;

    int centre;
    double best;
    if (lowBin > 0 && highBin == lowBin) {
        centre = lowBin;
        // The upper clamp comes first, so the lower one wins; the length check above guarantees
        // that width + half is still a valid bin.
        if (centre >= n - half)
            centre = n - half - 1;
        if (centre < width)
            centre = width;
        best = squares(A, centre - half, centre + half);
        if (!(best > 0.0))
            return DSP_ERR_NOT_FOUND; // the centroid of a line without power is undefined
    } else {
        // The lowest centre whose lobe stays clear of bins 0..half: for width 3 that is bin 3,
        // covering 2..4.
        int first = 2 * half + 1;
        if (lowBin > 0 && lowBin + half > first)
            first = lowBin + half;
        // end is exclusive. Both limits apply to the whole lobe, not just its centre: with half 1,
        // lowBin 10 and highBin 20 the centres run from 11 to 19.
        int end = n - half;
        if (highBin > 0 && highBin - half > 0 && highBin - half < end)
            end = highBin - half + 1;
        if (first >= end)
            return DSP_ERR_NOT_FOUND;
        centre = -1;
        best = 0.0;
        for (int k = first; k < end; ++k) {
            const double s = squares(A, k - half, k + half);
            // The strict comparison keeps the lowest of equally strong centres, and passes over
            // sums that are zero or NaN, so best is positive whenever centre is set.
            if (s > best) {
                best = s;
                centre = k;
            }
        }
        if (centre < 0)
            return DSP_ERR_NOT_FOUND;
    }

    // The centroid weights each bin by its power: amplitudes 0, 2, 1 in bins 9, 10, 11 give (40 +
    // 11) / 5 = bin 10.2.
    if (freqOut) {
        double moment = 0.0;
        for (int j = centre - half; j <= centre + half; ++j)
            moment += j * (A[j] * A[j]);
        *freqOut = df * moment / best;
    }
    // The division undoes the window's spreading: a unit sine under Hann shows as 0.5, 1, 0.5,
    // whose squares sum to 1.5, and with enbw 1.5 the power is 1.
    if (powerOut)
        *powerOut = best / params->enbw;
    return 0;
}

DspHarmonicBins *dsp_harmonic_bins(int n, int frameSize, double df, const DspWindowParams *params, double f0,
                                   int harmonicCount, int flags)
{
    if (frameSize < 1 || frameSize / 2 + 1 != n || !params || !(df > 0.0) || harmonicCount < 0 ||
        params->mainLobeWidth < 1 || spectrumTooShort(n, params->mainLobeWidth))
        return nullptr;
    const int half = params->mainLobeWidth / 2;
    const double ratio = f0 / df;
    // Bins are ints; a fundamental beyond them (or not a number) has no bin.
    if (!(ratio + 0.5 < double(std::numeric_limits<int>::max())) || int(ratio + 0.5) <= half)
        return nullptr;

    // The header and its ranges share one block. Each multiple adds at most one range, so
    // harmonicCount entries are enough.
    auto *bins = static_cast<DspHarmonicBins *>(
        std::malloc(sizeof(DspHarmonicBins) + sizeof(DspHarmonicRange) * std::size_t(harmonicCount)));
    if (!bins)
        return nullptr;
    bins->binCount = n;
    bins->mainLobeWidth = params->mainLobeWidth;
    bins->enbw = params->enbw;
    bins->startBin = half + 1;
    bins->harmonicCount = harmonicCount;
    bins->rangeCount = 0;
    bins->flags = flags;
    bins->ranges = reinterpret_cast<DspHarmonicRange *>(bins + 1);

    DspHarmonicRange *ranges = bins->ranges;
    int count = 0;
    const int64_t m = n - 1;
    const int64_t period = frameSize;
    for (int k = 0; k < harmonicCount; ++k) {
        const double position = (k + 1) * ratio + 0.5;
        // The limit lies below the int64_t maximum, which keeps the conversion that follows
        // defined.
        if (!(position < 9.0e18))
            break; // every further multiple is beyond it as well
        int64_t g = int64_t(position);
        // With N = 16 and n = 9, multiple 9 lands on bin 7, 12 on bin 4 and 16 on bin 0.
        if (g > m) {
            // A multiple above the highest bin aliases with the frame's period, mirrored into 0..m.
            g %= period;
            if (g > m)
                g = period - g;
        }
        int lo = int(g) - half;
        if (lo < bins->startBin)
            lo = bins->startBin;
        int hi = int(g) + half;
        if (hi > n - 1)
            hi = n - 1;
        if (lo > hi)
            continue; // wholly inside the skipped DC lobe
        // Quick path for a range above the ones stored so far; without aliasing the multiples
        // arrive in rising order.
        if (count == 0 || lo > ranges[count - 1].lastBin) {
            ranges[count++] = {k, lo, hi};
            continue;
        }
        // An aliased or overlapping range is cut to the bins that earlier multiples left free, so
        // the lower multiple keeps its bins. With N = 16, half 1 and f0 on bin 3, the first two
        // ranges are 2..4 and 5..7; the third multiple, folded to 6..8, keeps only bin 8, and the
        // fourth, at 3..5, keeps nothing.
        int t = 0;
        while (t < count && ranges[t].firstBin < lo)
            ++t;
        if (t > 0 && ranges[t - 1].lastBin >= lo)
            lo = ranges[t - 1].lastBin + 1;
        if (t < count && ranges[t].firstBin <= hi)
            hi = ranges[t].firstBin - 1;
        if (lo > hi)
            continue;
        // Inserting at t keeps the ranges sorted by firstBin, which the single cursor in
        // dsp_harmonics_accumulate relies on.
        std::memmove(ranges + t + 1, ranges + t, sizeof(DspHarmonicRange) * std::size_t(count - t));
        ranges[t] = {k, lo, hi};
        ++count;
    }
    bins->rangeCount = count;
    return bins;
}

int dsp_harmonics_accumulate(const DspHarmonicBins *bins, const double *A, DspHarmonicsResult *result)
{
    if (!bins || !A || !bins->ranges || !result)
        return DSP_ERR_BAD_ARG;
    resetResult(result);
    DspHarmonicsResult &r = *result;
    // One cursor suffices because the ranges are sorted and disjoint. It moves on at a range's
    // last bin and rests on the final range, after which the remaining bins count as noise.
    int cursor = 0;
    for (int i = bins->startBin; i < bins->binCount; ++i) {
        const double a = A[i];
        const DspHarmonicRange *range = cursor < bins->rangeCount ? &bins->ranges[cursor] : nullptr;
        if (range && i >= range->firstBin && i <= range->lastBin) {
            if (range->harmonic == 0) {
                r.fundPower += a * a;
                r.fundMax = std::fmax(r.fundMax, a);
            } else {
                r.harmPower += a * a;
                r.harmMax = std::fmax(r.harmMax, a);
            }
            if (i == range->lastBin && cursor + 1 < bins->rangeCount)
                ++cursor;
        } else {
            r.noisePower += a * a;
            r.noiseMax = std::fmax(r.noiseMax, a);
        }
    }
    r.fundPower /= bins->enbw;
    r.harmPower /= bins->enbw;
    r.noisePower /= bins->enbw;
    // Without fundamental power the ratios stay at 0, while the powers and maxima already gathered
    // are still returned.
    if (!(r.fundPower > 0.0))
        return 0;

    const int flags = bins->flags;
    // Amplitudes take the factor 20 and powers 10: a fundamental of 1 against a highest other bin
    // of 0.01 gives 40 dB.
    if (flags & DSP_HARMONICS_SFDR)
        r.sfdrDb = ratioDb(20.0, r.fundMax / std::fmax(r.harmMax, r.noiseMax));
    if ((flags & DSP_HARMONICS_SNR) && r.noisePower > 0.0)
        r.snrDb = ratioDb(10.0, r.fundPower / r.noisePower);
    if (flags & DSP_HARMONICS_THD)
        r.thdDb = ratioDb(10.0, r.harmPower / r.fundPower);
    // ENOB is derived from SINAD, so asking for either flag fills both fields. A SINAD of 61.96 dB
    // gives (61.96 - 1.76) / 6.02 = 10 bits.
    if ((flags & (DSP_HARMONICS_SINAD | DSP_HARMONICS_ENOB)) && r.noisePower > 0.0) {
        r.sinadDb = ratioDb(10.0, r.fundPower / (r.noisePower + r.harmPower));
        if (std::isfinite(r.sinadDb))
            r.enob = (r.sinadDb - 1.76) / 6.02;
    }
    return 0;
}

int dsp_harmonics(const double *A, int n, int frameSize, double df, const DspWindowParams *params, double f0,
                  int harmonicCount, int flags, DspHarmonicsResult *result)
{
    DspHarmonicBins *bins = dsp_harmonic_bins(n, frameSize, df, params, f0, harmonicCount, flags);
    if (!bins)
        return DSP_ERR_BAD_ARG;
    // The status is held back so that the bins are freed on failure too.
    const int status = dsp_harmonics_accumulate(bins, A, result);
    std::free(bins);
    return status;
}

} // extern "C"
