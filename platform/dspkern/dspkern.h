#ifndef DSPKERN_H
#define DSPKERN_H

/* The FFT kernel: the unnormalised real forward transform X[k] = sum x[i]·exp(-j·2π·i·k/N), in place, for any
 * N >= 1. The buffer holds 2·(N/2 + 1) doubles: the N input samples before a transform, the N/2 + 1 complex bins
 * as (re, im) pairs after it. Creating and freeing are thread-safe; one transform object is used by one thread
 * at a time. Backed by FFTW 3. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct DspKernFft DspKernFft;

/* A transform failed (returned by dspkern_fft_forward; the test hook may choose another code). */
#define DSPKERN_ERR_FAILED (-1)

/* A transform of size n (n >= 1) with its buffer, planned once; null when n < 1 or it cannot be made. */
DspKernFft *dspkern_fft_create(int n);
/* Frees the plan and the buffer; null is allowed. */
void dspkern_fft_free(DspKernFft *fft);
int dspkern_fft_size(const DspKernFft *fft);
/* 2·(N/2 + 1) doubles, aligned for the kernel's vector code. */
double *dspkern_fft_buffer(DspKernFft *fft);
/* Transforms the buffer in place: 0, or a non-zero status when the transform failed. */
int dspkern_fft_forward(DspKernFft *fft);

/* Test hooks. From now on creating a transform of size n fails (0 or less: no size fails). */
void dspkern_test_fail_create(int n);
/* The next transform (of any object) returns status (non-zero) without touching the buffer; 0 disarms. */
void dspkern_test_fail_next_forward(int status);

#ifdef __cplusplus
}
#endif

#endif /* DSPKERN_H */
