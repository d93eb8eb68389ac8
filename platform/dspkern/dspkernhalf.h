#ifndef DSPKERNHALF_H
#define DSPKERNHALF_H

// The real transform of an even size n from the complex transform Z of its n/2 sample pairs x[2m] + j·x[2m+1]:
// with M = n/2 and W = e^(-j2π/n), X[k] = E[k] + W^k·O[k] for k = 0..M, where E[k] = (Z[k] + conj(Z[M-k]))/2 and
// O[k] = (Z[k] - conj(Z[M-k]))/(2j) are the transforms of the even and of the odd samples (Z[M] = Z[0]); the bin
// M - k follows as conj(E[k] - W^k·O[k]). The kernel transforms the pairs with FFTW and unpacks them here.
namespace DspKernHalf {

// The twiddles of size n (even, at least 2): cos(2πk/n)/2, then sin(2πk/n)/2, for k up to n/4, on a cache line.
// Freed with std::free; null without memory.
double *makeTwiddles(int n);

// Turns the M complex values Z at bins into the M + 1 bins X of the real transform, in place (bins holds M + 1
// complex values as (re, im) pairs, 2·(M + 1) doubles), in the processor's fastest form.
void unpack(double *bins, const double *twiddles, int n);

// The forms unpack() chooses from: the plain loop, and (when vectorForm() says the processor runs it) the AVX-512
// one, which takes 8 bins and their 8 mirrors at a time.
void unpackPlain(double *bins, const double *twiddles, int n);
bool vectorForm();
void unpackVector(double *bins, const double *twiddles, int n);

} // namespace DspKernHalf

#endif // DSPKERNHALF_H
