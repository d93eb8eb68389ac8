#ifndef DSPTESTPYTHON_H
#define DSPTESTPYTHON_H

#include "tests/common/axwtestdsp.h"
#include "tests/common/axwtestpython.h"

#include <QString>
#include <QVector>

#include <algorithm>
#include <cmath>

// Reference spectra from numpy and scipy.
namespace DspTest {

using AxwTest::python;

// numpy's single-sided amplitudes (c = 1 only for bin 0 and the Nyquist bin of an even size) followed by the phases
// atan2(im, re) of the frame windowed by scipy's periodic window (a scipy.signal.get_window name; "boxcar": none)
// divided by the window's mean.
inline QVector<double> numpySpectrum(const QVector<double> &frame, const QString &window, QString *error)
{
    const char *script = R"(
w = scipy.signal.get_window(sys.argv[1], len(inp), fftbins=True)
X = np.fft.rfft(inp * w / np.mean(w))
c = np.full(len(X), 2.0)
c[0] = 1.0
if len(inp) % 2 == 0:
    c[-1] = 1.0
out(np.concatenate([np.abs(X) * c / len(inp), np.arctan2(X.imag, X.real)]))
)";
    return python(QString::fromUtf8(script), {window}, frame, error);
}

// Why amplitudes and phases differ from a numpySpectrum result: amplitudes by 1e-9 of the peak or more, phases
// by 1e-6 rad or more on bins above 1e-6 of the peak. Empty when they agree.
inline QString compareSpectrum(const QVector<double> &amp, const QVector<double> &phase, const QVector<double> &ref)
{
    const int bins = amp.size();
    if (phase.size() != bins || ref.size() != 2 * bins)
        return QStringLiteral("%1 amplitudes, %2 phases, %3 reference values")
            .arg(bins)
            .arg(phase.size())
            .arg(ref.size());
    const double peak = *std::max_element(ref.constBegin(), ref.constBegin() + bins);
    for (int k = 0; k < bins; ++k) {
        if (!(std::abs(amp[k] - ref[k]) < 1e-9 * peak))
            return QStringLiteral("bin %1: amplitude %2, numpy %3")
                .arg(k)
                .arg(amp[k], 0, 'g', 17)
                .arg(ref[k], 0, 'g', 17);
        if (ref[k] > 1e-6 * peak) {
            double d = std::abs(phase[k] - ref[bins + k]);
            d = std::min(d, 2 * M_PI - d);
            if (!(d < 1e-6))
                return QStringLiteral("bin %1: phase %2, numpy %3").arg(k).arg(phase[k]).arg(ref[bins + k]);
        }
    }
    return QString();
}

using AxwTest::noise;

} // namespace DspTest

#endif // DSPTESTPYTHON_H
