#ifndef DSPKERN_H
#define DSPKERN_H

/* The FFT kernel: the unnormalised real forward transform X[k] = sum x[i]·exp(-j·2π·i·k/N), out of place, for any
 * N >= 1. A transform object owns an input buffer of N doubles and an output buffer of N/2 + 1 complex bins as
 * (re, im) pairs; the transform leaves the input as it was. Creating and freeing are thread-safe; one transform
 * object is used by one thread at a time, while objects of the same size share one plan, which a better one
 * measured in the background may replace. Backed by FFTW 3: its real-to-complex plan, for even sizes its
 * complex plan of the N/2 sample pairs unpacked by the kernel, or for sizes with a large prime factor a
 * convolution with a chirp over complex plans of a padded size, whichever is fastest. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct DspKernFft DspKernFft;

/* A transform failed (returned by dspkern_fft_forward; the test hook may choose another code). */
#define DSPKERN_ERR_FAILED (-1)

/* A transform of size n (n >= 1) with its buffers; null when n < 1 or it cannot be made. */
DspKernFft *dspkern_fft_create(int n);
/* Frees the buffers and, with its last user, the plan of the size; null is allowed. */
void dspkern_fft_free(DspKernFft *fft);
int dspkern_fft_size(const DspKernFft *fft);
/* N doubles, the samples of the next transform; aligned for the kernel's vector code. */
double *dspkern_fft_input(DspKernFft *fft);
/* 2·(N/2 + 1) doubles, the bins of the last transform as (re, im) pairs. */
double *dspkern_fft_output(DspKernFft *fft);
/* Transforms the input into the output: 0, or a non-zero status when the transform failed. */
int dspkern_fft_forward(DspKernFft *fft);

/* Waits until the plans being refined in the background are done (benchmarks and tests). */
void dspkern_wait_refined(void);

/* The forms of a transform (dspkern_test_force_form). */
#define DSPKERN_FORM_REAL 1
#define DSPKERN_FORM_HALF 2
#define DSPKERN_FORM_CHIRP 3

/* Test hooks. From now on creating a transform of size n fails (0 or less: no size fails). */
void dspkern_test_fail_create(int n);
/* The next transform (of any object) returns status (non-zero) without touching the buffers; 0 disarms. */
void dspkern_test_fail_next_forward(int status);
/* From now on sizes planned (again, once their last object is freed) take one form: DSPKERN_FORM_REAL,
 * DSPKERN_FORM_HALF (even sizes from 32 on; other sizes keep the real form) or DSPKERN_FORM_CHIRP (any size); 0
 * lets the timing choose again. */
void dspkern_test_force_form(int form);
/* From now on (hold non-zero) the background refinement of a size stops before it measures, holding the planner,
 * until called again with 0. */
void dspkern_test_hold_refinement(int hold);
/* The size whose refinement is stopped by the hold, or 0. */
int dspkern_test_held_refinement(void);

#ifdef __cplusplus
}
#endif

#endif /* DSPKERN_H */
