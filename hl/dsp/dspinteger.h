#ifndef DSPINTEGER_H
#define DSPINTEGER_H

/* Integer helpers of the DSP routines. */

#ifdef __cplusplus
extern "C" {
#endif

/* Euclid's algorithm with the truncating remainder; dsp_gcd(a, 0) = a. */
int dsp_gcd(int a, int b);
/* (a / gcd(b, a mod b))·b, and 0 when b = 0. */
int dsp_lcm(int a, int b);

#ifdef __cplusplus
}
#endif

#endif /* DSPINTEGER_H */
