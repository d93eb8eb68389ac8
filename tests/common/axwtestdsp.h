#ifndef AXWTESTDSP_H
#define AXWTESTDSP_H

#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/config/values/hlconfigedgetypes.h"
#include "hl/dsp/hlfftplan.h"

#include <QString>
#include <QVector>

#include <memory>

namespace AxwTest {

// A plan of n points over the window type typeId ("win_hanning", ...), from a detached window setting.
inline std::unique_ptr<HLFFTPlan> makeFFTPlan(const QString &typeId, int n)
{
    HLConfigMathWindow window(nullptr);
    window.setType(*findEnumValue(typeId, HLConfigMathWindowTypes::all()));
    return std::make_unique<HLFFTPlan>(window, n);
}

// Deterministic samples in [-1, 1) (a linear congruential generator), one sequence per seed.
inline QVector<double> noise(int n, quint32 seed)
{
    QVector<double> v(n);
    quint32 s = seed;
    for (double &x : v) {
        s = s * 1664525u + 1013904223u;
        x = double(s) / 2147483648.0 - 1.0;
    }
    return v;
}

} // namespace AxwTest

#endif // AXWTESTDSP_H
