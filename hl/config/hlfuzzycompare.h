#ifndef HLFUZZYCOMPARE_H
#define HLFUZZYCOMPARE_H

#include "acq/core/acqfuzzycompare.h"

// The configuration's name for the one shared equality of doubles (acqfuzzycompare.h).
namespace HLFuzzyCompare {
inline bool isEqual(double a, double b)
{
    return Acq::fuzzyEqual(a, b);
}
} // namespace HLFuzzyCompare

#endif // HLFUZZYCOMPARE_H
