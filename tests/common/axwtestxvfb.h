#ifndef AXWTESTXVFB_H
#define AXWTESTXVFB_H

// An X server of its own for tests that need a real window system, its screen read from Xvfb's frame buffer.

#include "tests/common/axwtest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

namespace AxwTest {

// The screen Xvfb keeps in the frame-buffer file of fbDir (XWD, 32 bits per pixel); null when unreadable.
inline QImage readXvfbScreen(const QString &fbDir)
{
    QFile f(fbDir + QStringLiteral("/Xvfb_screen0"));
    if (!f.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray d = f.readAll();
    if (d.size() < 100)
        return QImage();
    const auto field = [&d](int i) { return qFromBigEndian<quint32>(d.constData() + 4 * i); };
    const quint32 headerSize = field(0), width = field(4), height = field(5), bpp = field(11),
                  bytesPerLine = field(12), colours = field(19);
    const qint64 offset = qint64(headerSize) + qint64(colours) * 12;
    if (bpp != 32 || offset + qint64(bytesPerLine) * height > d.size())
        return QImage();
    return QImage(reinterpret_cast<const uchar *>(d.constData() + offset), int(width), int(height), int(bytesPerLine),
                  QImage::Format_RGB32)
        .copy();
}

// Xvfb on a free display, writing its screen to a frame-buffer file under the test's temporary directory.
class Xvfb
{
public:
    ~Xvfb() { stop(); }

    // Fails the current test when Xvfb is missing or does not start.
    void start()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(),
                 "Xvfb is missing (scripts/install-deps installs xvfb)");
        fbDir = AxwTest::tempDir() + QStringLiteral("/fb");
        QVERIFY(QDir().mkpath(fbDir));
        // Xvfb picks a free display and prints its number.
        process.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1280x1024x24"), QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-fbdir"), fbDir});
        QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine() || process.state() == QProcess::NotRunning, 60000);
        QVERIFY(process.state() == QProcess::Running);
        display = QLatin1Char(':') + QString::fromLatin1(process.readLine()).trimmed();
    }
    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        process.waitForFinished(60000);
    }
    QImage screen() const { return readXvfbScreen(fbDir); }

    QProcess process;
    QString display;
    QString fbDir;
};

} // namespace AxwTest

#endif // AXWTESTXVFB_H
