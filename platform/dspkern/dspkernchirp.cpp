/*
 * Turns the real transform of n samples into a cyclic convolution of a padded length. makeChirp
 * and fillResponse prepare the tables of a size; each run then goes through load, a forward
 * complex transform, multiply, an inverse one and finish, with both transforms left to the caller.
 * Apart from the chirp, the caller supplies the buffers.
 */
#include "platform/dspkern/dspkernchirp.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace DspKernChirp {

bool suits(int n)
{
    // n must be at least 1, as 0 would loop for ever. 34 leaves 17 and suits; 26 leaves 1 and does
    // not.
    int rest = n;
    for (int p : {2, 3, 5, 7, 11, 13}) {
        while (rest % p == 0)
            rest /= p;
    }
    return rest > 1;
}

int paddedSize(int n)
{
    const std::int64_t least = std::int64_t(n) + n / 2;
    std::int64_t best = 0;
    // For n = 17 least is 25 and the candidates are 32, 48, 40 and 30, so 30 wins.
    for (std::int64_t factor : {1, 3, 5, 15}) {
        std::int64_t m = factor;
        while (m < least)
            m *= 2;
        if (best == 0 || m < best)
            best = m;
    }
    return int(best);
}

double *makeChirp(int n)
{
    // std::aligned_alloc needs a size that is a multiple of the alignment.
    const std::size_t bytes = (sizeof(double) * 2 * std::size_t(n) + 63) / 64 * 64;
    auto *chirp = static_cast<double *>(std::aligned_alloc(64, bytes));
    if (!chirp)
        return nullptr;
    // m² mod 2n keeps the angle below 2π, exact in integers.
    const std::int64_t period = 2 * std::int64_t(n);
    for (std::int64_t m = 0; m < n; ++m) {
        const double angle = M_PI * double(m * m % period) / double(n);
        chirp[2 * m] = std::cos(angle);
        chirp[2 * m + 1] = -std::sin(angle);
    }
    return chirp;
}

void fillResponse(double *response, const double *chirp, int n, int padded)
{
    std::memset(response, 0, sizeof(double) * 2 * std::size_t(padded));
    const double scale = 1.0 / padded;
    for (int m = 0; m < n; ++m) {
        const double re = chirp[2 * m] * scale;
        const double im = -chirp[2 * m + 1] * scale;
        if (m <= n / 2) {
            response[2 * m] = re;
            response[2 * m + 1] = im;
        }
        // Negative lags wrap round to the end; m = 0 would land one past it. With n = 17 and
        // padded = 30 the entries 0..8 and 14..29 are filled, without overlap.
        if (m > 0) {
            response[2 * (padded - m)] = re;
            response[2 * (padded - m) + 1] = im;
        }
    }
}

void load(const double *x, const double *chirp, double *work, int n, int padded)
{
    for (int i = 0; i < n; ++i) {
        work[2 * i] = x[i] * chirp[2 * i];
        work[2 * i + 1] = x[i] * chirp[2 * i + 1];
    }
    // Cleared on every run, because multiply overwrites the tail too.
    std::memset(work + 2 * n, 0, sizeof(double) * 2 * std::size_t(padded - n));
}

void multiply(double *work, const double *response, int padded)
{
    for (int m = 0; m < padded; ++m) {
        const double ar = work[2 * m], ai = work[2 * m + 1];
        const double br = response[2 * m], bi = response[2 * m + 1];
        work[2 * m] = ar * br - ai * bi;
        work[2 * m + 1] = ar * bi + ai * br;
    }
}

void finish(const double *work, const double *chirp, double *out, int n)
{
    // Values past n/2 are no valid bins, since the response lacks those lags.
    for (int k = 0; k <= n / 2; ++k) {
        const double ar = work[2 * k], ai = work[2 * k + 1];
        const double br = chirp[2 * k], bi = chirp[2 * k + 1];
        out[2 * k] = ar * br - ai * bi;
        out[2 * k + 1] = ar * bi + ai * br;
    }
}

} // namespace DspKernChirp
