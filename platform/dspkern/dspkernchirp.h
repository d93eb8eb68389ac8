#ifndef DSPKERNCHIRP_H
#define DSPKERNCHIRP_H

// The real transform of any size n as a convolution (Bluestein's form): with the chirp c[m] = e^(-jπm²/n),
// X[k] = c[k]·Σ (x[i]·c[i])·conj(c[k - i]). Only the bins k <= n/2 are wanted, so k - i takes n + n/2 values from
// -(n - 1) to n/2 and a cyclic convolution of a padded length M >= n + n/2 holds them apart; M is a power of two
// times 1, 3, 5 or 15, which FFTW transforms fastest. Two complex transforms of size M then make the sum. For
// sizes with a large prime factor, whose own FFTW plans are slow.
namespace DspKernChirp {

// Whether the form may suit size n: a prime factor above 13, FFTW's largest prime codelet.
bool suits(int n);

// The padded length M of size n: the smallest power of two times 1, 3, 5 or 15 from n + n/2 on.
int paddedSize(int n);

// The n chirp values c[m] as (re, im) pairs, on a cache line; freed with std::free, null without memory.
double *makeChirp(int n);

// The M values of conj(c[m]) at m (m <= n/2) and M - m (0 < m < n), zero between, scaled by 1/M (the inverse
// transform's factor), into response: the caller transforms them forward in place.
void fillResponse(double *response, const double *chirp, int n, int padded);

// work = x·c, padded with zeros to M complex values.
void load(const double *x, const double *chirp, double *work, int n, int padded);

// work *= response, M complex values.
void multiply(double *work, const double *response, int padded);

// The n/2 + 1 bins out[k] = c[k]·work[k].
void finish(const double *work, const double *chirp, double *out, int n);

} // namespace DspKernChirp

#endif // DSPKERNCHIRP_H
