/*
 * Computes a greatest common divisor by repeated remainders, and a least common multiple that
 * divides before multiplying.
 */
#include "hl/dsp/dspinteger.h"

extern "C" {

int dsp_gcd(int a, int b)
{
    while (b != 0) {
        const int r = a % b;
        a = b;
        b = r;
    }
    return a;
}

int dsp_lcm(int a, int b)
{
    if (b == 0)
        return 0;
    return (a / dsp_gcd(b, a % b)) * b;
}

} // extern "C"
