#ifndef ACQFUZZYCOMPARE_H
#define ACQFUZZYCOMPARE_H

#include <QtGlobal>

namespace Acq {

// Equality of real settings and resulting frequencies: both near zero, or relatively equal to 1e-12.
inline bool fuzzyEqual(double a, double b)
{
    const double aa = qAbs(a);
    const double ab = qAbs(b);
    if (aa <= 1e-12 && ab <= 1e-12)
        return true;
    return qAbs(a - b) * 1e12 <= qMin(aa, ab);
}

} // namespace Acq

#endif // ACQFUZZYCOMPARE_H
