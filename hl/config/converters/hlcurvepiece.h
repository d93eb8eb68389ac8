#ifndef HLCURVEPIECE_H
#define HLCURVEPIECE_H

#include <QtGlobal>

// One piece of a piecewise characteristic: a function of x on [lo, hi] with its coefficients. A curve is a
// constant array of pieces in increasing order, neighbours sharing their boundary, ended by a piece whose
// function is null. All curves are static data of the program.
struct HLCurvePiece
{
    double lo;
    double hi;
    double (*function)(const HLCurvePiece &piece, double x);
    const double *coefs;
    qint32 count;
};

// The value of curve at x where no piece holds x: below the curve the first piece's value at its lo, above it the
// last piece's value at its hi, NaN for a NaN x, 0 in a gap between pieces.
double evalPiecewiseTableOffCurve(const HLCurvePiece *curve, double x);

// The value of curve at x: the first piece whose range holds x (on a shared boundary the earlier one), else
// evalPiecewiseTableOffCurve. inRange, when given, tells whether a piece held x. Inline: it runs per sample.
inline double evalPiecewiseTable(const HLCurvePiece *curve, double x, bool *inRange = nullptr)
{
    for (const HLCurvePiece *p = curve; p->function; ++p) {
        if (p->lo <= x && x <= p->hi) {
            if (inRange)
                *inRange = true;
            return p->function(*p, x);
        }
    }
    if (inRange)
        *inRange = false;
    return evalPiecewiseTableOffCurve(curve, x);
}

// Resistance thermometer pieces of the ratio W = R / R0 (c = coefs, n = count).
// sum of c[i-1] * (W - 1)^i for i = 1..n
double rtdPolynomial(const HLCurvePiece &piece, double w);
// 100 + sum of c[i-1] * (W - 1.6172)^i for i = 1..n
double rtdNickelPolynomial(const HLCurvePiece &piece, double w);
// (sqrt(A^2 - 4 B (1 - W)) - A) / (2 B), A = c[0], B = c[1]
double rtdQuadraticRoot(const HLCurvePiece &piece, double w);
// (W - 1) / A, A = c[0]
double rtdLinearInverse(const HLCurvePiece &piece, double w);

// Thermocouple pieces: sum of c[i] * x^i for i = 0..n-1.
double tcPolynomial(const HLCurvePiece &piece, double x);
// tcPolynomial of 1000 * x: a polynomial in microvolts on a piece kept in millivolts.
double tcPolynomialMicroVolts(const HLCurvePiece &piece, double x);
// tcPolynomial of the first n - 3 coefficients plus a * exp(b * (x - c)^2), (a, b, c) the last three.
double tcPolynomialExp(const HLCurvePiece &piece, double x);

#endif // HLCURVEPIECE_H
