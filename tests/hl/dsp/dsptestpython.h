#ifndef DSPTESTPYTHON_H
#define DSPTESTPYTHON_H

#include "tests/common/axwtestdsp.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstring>

// Reference values from numpy and scipy (Debian's python3-numpy and python3-scipy, scripts/install-deps).
namespace DspTest {

// Debian's interpreter first: a python3 earlier in PATH (a virtual environment) may lack numpy.
inline QString python3()
{
    QString exe = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (exe.isEmpty())
        exe = QStandardPaths::findExecutable(QStringLiteral("python3"));
    return exe;
}

// Runs script (numpy as np, scipy.signal and sys imported; the arguments in sys.argv[1:]) with input on stdin as
// little-endian float64 (`inp`, a numpy array), and returns what it writes with `out(array)` as float64. On any
// failure the result is empty and error says why.
inline QVector<double> python(const QString &script, const QStringList &args, const QVector<double> &input,
                              QString *error)
{
    const QString prologue = QStringLiteral("import sys\n"
                                            "import numpy as np\n"
                                            "import scipy.signal\n"
                                            "inp = np.frombuffer(sys.stdin.buffer.read(), dtype='<f8')\n"
                                            "def out(a):\n"
                                            "    sys.stdout.buffer.write(np.asarray(a, dtype='<f8').tobytes())\n");
    const QString exe = python3();
    if (exe.isEmpty()) {
        *error = QStringLiteral("python3 not found (scripts/install-deps installs it)");
        return {};
    }
    QProcess p;
    p.start(exe, QStringList{QStringLiteral("-c"), prologue + script} + args);
    if (!p.waitForStarted(30000)) {
        *error = QStringLiteral("cannot start %1: %2").arg(exe, p.errorString());
        return {};
    }
    p.write(reinterpret_cast<const char *>(input.constData()), qint64(input.size()) * qint64(sizeof(double)));
    p.closeWriteChannel();
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("%1 failed: %2").arg(exe, QString::fromUtf8(p.readAllStandardError()));
        return {};
    }
    const QByteArray bytes = p.readAllStandardOutput();
    QVector<double> result(bytes.size() / int(sizeof(double)));
    std::memcpy(result.data(), bytes.constData(), std::size_t(result.size()) * sizeof(double));
    return result;
}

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
