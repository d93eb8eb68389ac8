#ifndef AXWTESTPYTHON_H
#define AXWTESTPYTHON_H

// Reference values from numpy and scipy (Debian's python3-numpy and python3-scipy, scripts/install-deps).

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstring>

namespace AxwTest {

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

// A JSON document as Python's json module reads it and writes it back compact with sorted keys (as Qt's compact
// form is); empty on any failure, and error says why.
inline QByteArray pythonJson(const QByteArray &json, QString *error)
{
    const QString exe = python3();
    if (exe.isEmpty()) {
        *error = QStringLiteral("python3 not found (scripts/install-deps installs it)");
        return {};
    }
    QProcess p;
    p.start(exe, {QStringLiteral("-c"),
                  QStringLiteral("import sys, json\n"
                                 "doc = json.loads(sys.stdin.buffer.read().decode('utf-8'))\n"
                                 "sys.stdout.buffer.write(json.dumps(doc, sort_keys=True, separators=(',', ':'), "
                                 "ensure_ascii=False).encode('utf-8'))\n")});
    if (!p.waitForStarted(30000)) {
        *error = QStringLiteral("cannot start %1: %2").arg(exe, p.errorString());
        return {};
    }
    p.write(json);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("%1 failed: %2").arg(exe, QString::fromUtf8(p.readAllStandardError()));
        return {};
    }
    return p.readAllStandardOutput();
}

} // namespace AxwTest

#endif // AXWTESTPYTHON_H
