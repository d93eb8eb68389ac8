#ifndef ACQFUZZYCOMPARE_H
#define ACQFUZZYCOMPARE_H

#include <QtGlobal>

namespace Acq {

// The one equality of doubles for deciding whether a value changed: both within 1e-12 of zero, or a difference
// times 1e12 not above the smaller magnitude.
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
