/*
 * Evaluates piecewise curves outside their pieces and supplies the formulas the pieces point to.
 * Each formula reads its coefficients from the piece it's called with.
 */
#include "hl/config/converters/hlcurvepiece.h"

#include <cmath>

double evalPiecewiseTableOffCurve(const HLCurvePiece *curve, double x)
{
    if (std::isnan(x))
        return x;
    if (!curve->function)
        return 0.0;
    if (x < curve->lo)
        return curve->function(*curve, curve->lo);
    // The null-function end piece stops the search; x not above the last hi lies in a gap.
    const HLCurvePiece *last = curve;
    while (last[1].function)
        ++last;
    return x > last->hi ? last->function(*last, last->hi) : 0.0;
}

namespace {
// sum of c[i] * x^i for i = 0..n-1, by Horner's scheme.
double powerSum(const double *c, int n, double x)
{
    double sum = 0.0;
    for (int i = n - 1; i >= 0; --i)
        sum = sum * x + c[i];
    return sum;
}
} // namespace

double rtdPolynomial(const HLCurvePiece &piece, double w)
{
    const double d = w - 1.0;
    // The extra factor d raises each power by one, so coefs[0] belongs to d, not to a constant.
    return powerSum(piece.coefs, piece.count, d) * d;
}

double rtdNickelPolynomial(const HLCurvePiece &piece, double w)
{
    const double d = w - 1.6172;
    return 100.0 + powerSum(piece.coefs, piece.count, d) * d;
}

// Solves W = 1 + A*t + B*t^2 for t, with B nonzero: A = 3, B = 1, W = 5 gives (5 - 3) / 2 = 1.
double rtdQuadraticRoot(const HLCurvePiece &piece, double w)
{
    const double a = piece.coefs[0];
    const double b = piece.coefs[1];
    return (std::sqrt(a * a - 4.0 * b * (1.0 - w)) - a) / (2.0 * b);
}

double rtdLinearInverse(const HLCurvePiece &piece, double w)
{
    return (w - 1.0) / piece.coefs[0];
}

double tcPolynomial(const HLCurvePiece &piece, double x)
{
    return powerSum(piece.coefs, piece.count, x);
}

double tcPolynomialMicroVolts(const HLCurvePiece &piece, double x)
{
    return powerSum(piece.coefs, piece.count, 1000.0 * x);
}

double tcPolynomialExp(const HLCurvePiece &piece, double x)
{
    // count must be at least 3.
    const double *e = piece.coefs + piece.count - 3;
    const double d = x - e[2];
    return powerSum(piece.coefs, piece.count - 3, x) + e[0] * std::exp(e[1] * d * d);
}
