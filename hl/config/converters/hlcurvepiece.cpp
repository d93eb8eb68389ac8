#include "hl/config/converters/hlcurvepiece.h"

#include <cmath>

double evalPiecewiseTable(const HLCurvePiece *curve, double x, bool *inRange)
{
    double result = 0.0;
    bool found = false;
    const HLCurvePiece *last = nullptr;
    for (const HLCurvePiece *p = curve; p->function; ++p) {
        if (p->lo <= x && x <= p->hi) {
            result = p->function(*p, x);
            found = true;
            break;
        }
        last = p;
    }
    if (!found) {
        if (std::isnan(x))
            result = x;
        else if (curve->function && x < curve->lo)
            result = curve->function(*curve, curve->lo);
        else {
            // The walk stopped at the end: last is the final piece.
            if (last && x > last->hi)
                result = last->function(*last, last->hi);
        }
    }
    if (inRange)
        *inRange = found;
    return result;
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
    return powerSum(piece.coefs, piece.count, d) * d;
}

double rtdNickelPolynomial(const HLCurvePiece &piece, double w)
{
    const double d = w - 1.6172;
    return 100.0 + powerSum(piece.coefs, piece.count, d) * d;
}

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
    const double *e = piece.coefs + piece.count - 3;
    const double d = x - e[2];
    return powerSum(piece.coefs, piece.count - 3, x) + e[0] * std::exp(e[1] * d * d);
}
