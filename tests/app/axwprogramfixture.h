#ifndef AXWPROGRAMFIXTURE_H
#define AXWPROGRAMFIXTURE_H

// The real AXW under Xvfb, against the test server, in a temporary home with its own XDG directories; driven by
// xdotool, its screen read from Xvfb's frame buffer.

#include "app/axwdbconparams.h"
#include "tests/app/appdbfixture.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestxvfb.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

namespace AppTest {

class AxwProgramFixture
{
public:
    static constexpr int startMs = 120000; // an ASan build on a loaded machine

    AxwTest::Xvfb m_xvfb;
    QString m_display;
    QString m_fbDir;
    std::unique_ptr<QTemporaryDir> m_home;

    QString configDir() const { return m_home->filePath(QStringLiteral("config")); }
    QString appConfigDir() const { return configDir() + QStringLiteral("/Korvel/Korvel Axworks"); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home->filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir());
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home->filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home->filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home->filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Leak checking stays on: the X platform is kept from D-Bus (accessibility, input method, theme) and GLX,
        // whose libraries keep memory to the end.
        env.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("0"));
        env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("generic"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("disabled:"));
        env.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("compose"));
        env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        return env;
    }

    std::unique_ptr<QProcess> startAxw()
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(environment());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(AXW_PROGRAM), QStringList());
        return p;
    }

    // Exit code of a run that must end by itself.
    static int finished(QProcess &p)
    {
        if (!p.waitForFinished(startMs))
            return -1000;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2000;
    }

    QString xdotool(const QStringList &args, bool *ok = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), args);
        const bool done = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (ok)
            *ok = done;
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    // The first visible window with exactly this title, or empty.
    QString window(const QString &title)
    {
        // xdotool takes a POSIX extended expression, where an escaped quote is an anchor: escape only the
        // special characters.
        QString pattern = QStringLiteral("^");
        for (const QChar c : title) {
            if (QStringLiteral(".[]()*+?{}|^$\\").contains(c))
                pattern += QLatin1Char('\\');
            pattern += c;
        }
        pattern += QLatin1Char('$');
        bool ok = false;
        const QString out =
            xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern}, &ok);
        return ok ? out.split(QLatin1Char('\n')).value(0) : QString();
    }

    QRect geometry(const QString &id)
    {
        QRect r;
        const QString out = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
        for (const QString &line : out.split(QLatin1Char('\n'))) {
            const int v = line.section(QLatin1Char('='), 1).toInt();
            if (line.startsWith(QLatin1String("X=")))
                r.moveLeft(v);
            else if (line.startsWith(QLatin1String("Y=")))
                r.moveTop(v);
            else if (line.startsWith(QLatin1String("WIDTH=")))
                r.setWidth(v);
            else if (line.startsWith(QLatin1String("HEIGHT=")))
                r.setHeight(v);
        }
        return r;
    }

    void key(const QString &keys)
    {
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), keys});
    }
    void type(const QString &text)
    {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
    }

    // The screen as Xvfb keeps it in its frame-buffer file.
    QImage screen() const { return AxwTest::readXvfbScreen(m_fbDir); }

    // "dbcon.info" of the temporary user, written as the program writes it.
    void writeDbCon(const DbConnectionParams &params)
    {
        AcqError err;
        writeDbConParams(params, err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        QVERIFY(QDir().mkpath(appConfigDir()));
        QFile::remove(appConfigDir() + QStringLiteral("/dbcon.info"));
        QVERIFY(QFile::rename(dbConParamsFilePath(), appConfigDir() + QStringLiteral("/dbcon.info")));
    }

    static int closedPort()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        return server.serverPort();
    }

    // Xvfb on a free display, writing its screen to a frame-buffer file.
    void startXvfb()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is missing (scripts/install-deps installs it)");
        m_xvfb.start();
        m_display = m_xvfb.display;
        m_fbDir = m_xvfb.fbDir;
    }
    void stopXvfb() { m_xvfb.stop(); }
    // A fresh temporary home for the next program run.
    void newHome()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        for (const char *d : {"home", "config", "data", "cache", "run"})
            QVERIFY(QDir().mkpath(m_home->filePath(QString::fromLatin1(d))));
        QFile::setPermissions(m_home->filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The program's application-data directory (the default storage root).
    QString appDataDir() const { return m_home->filePath(QStringLiteral("data")) + QStringLiteral("/Korvel/Korvel Axworks"); }
};

} // namespace AppTest

#endif // AXWPROGRAMFIXTURE_H
