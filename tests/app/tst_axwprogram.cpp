#include "app/axwdbconparams.h"
#include "tests/app/appdbfixture.h"
#include "tests/common/axwtest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtEndian>

#include <signal.h>

#include <memory>

namespace {
const QString mainTitle = QStringLiteral("Korvel Axworks - 1.4.8");
const QString selectionTitle = QStringLiteral("Operation selection");
const QString programDb = QStringLiteral("axwtapp_program");
constexpr int startMs = 120000; // an ASan build on a loaded machine
} // namespace

// The real AXW under Xvfb, against the test server, in a temporary home with its own XDG directories.
class AxwProgram : public QObject
{
    Q_OBJECT

    QProcess m_xvfb;
    QString m_display;
    QString m_fbDir;
    std::unique_ptr<QTemporaryDir> m_home;
    QSqlDatabase m_admin;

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

    // The screen as Xvfb keeps it in its frame-buffer file (XWD, 32 bits per pixel).
    QImage screen() const
    {
        QFile f(m_fbDir + QStringLiteral("/Xvfb_screen0"));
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
        return QImage(reinterpret_cast<const uchar *>(d.constData() + offset), int(width), int(height),
                      int(bytesPerLine), QImage::Format_RGB32)
            .copy();
    }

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

private slots:
    void initTestCase()
    {
        DBTEST_REQUIRE_SERVER();
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(),
                 "Xvfb is missing (scripts/install-deps installs xvfb)");
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is missing (scripts/install-deps installs it)");
        m_fbDir = AxwTest::tempDir() + QStringLiteral("/fb");
        QVERIFY(QDir().mkpath(m_fbDir));
        // Xvfb picks a free display and prints its number.
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1280x1024x24"), QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                      QStringLiteral("-fbdir"), m_fbDir});
        QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine() || m_xvfb.state() == QProcess::NotRunning, 60000);
        QVERIFY(m_xvfb.state() == QProcess::Running);
        m_display = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine()).trimmed();
        m_admin = DbTest::adminDb(QStringLiteral("admin.program"));
        QVERIFY(m_admin.isOpen());
    }

    void cleanupTestCase()
    {
        if (m_admin.isOpen()) {
            m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(programDb));
            DbTest::dropAdminDb(m_admin);
        }
        m_xvfb.terminate();
        m_xvfb.waitForFinished(60000);
    }

    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        for (const char *d : {"home", "config", "data", "cache", "run"})
            QVERIFY(QDir().mkpath(m_home->filePath(QString::fromLatin1(d))));
        QFile::setPermissions(m_home->filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(programDb));
    }

    void startsOnceAndHandsOver()
    {
        writeDbCon(DbTest::mysqlParams(programDb));
        std::unique_ptr<QProcess> first = startAxw();
        QTRY_VERIFY_WITH_TIMEOUT(!window(selectionTitle).isEmpty(), startMs);
        QVERIFY(!window(mainTitle).isEmpty());
        const QImage shot = screen();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QDir::current().filePath(QStringLiteral("axw-operation-selection.png"))));

        // A second start hands over and ends, also while the first one hangs.
        std::unique_ptr<QProcess> second = startAxw();
        QCOMPARE(finished(*second), 255);
        QCOMPARE(first->state(), QProcess::Running);
        ::kill(pid_t(first->processId()), SIGSTOP);
        QElapsedTimer timer;
        timer.start();
        second = startAxw();
        const int hungExit = finished(*second);
        const qint64 hungMs = timer.elapsed();
        ::kill(pid_t(first->processId()), SIGCONT);
        QCOMPARE(hungExit, 255);
        QVERIFY2(hungMs < 5000 + 15000, qPrintable(QString::number(hungMs)));
        QVERIFY(!window(selectionTitle).isEmpty());

        // A killed instance leaves its lock behind; the next start takes it over.
        first->kill();
        QVERIFY(first->waitForFinished(startMs));
        QTRY_VERIFY_WITH_TIMEOUT(window(selectionTitle).isEmpty(), startMs);
        std::unique_ptr<QProcess> third = startAxw();
        QTRY_VERIFY_WITH_TIMEOUT(!window(selectionTitle).isEmpty(), startMs);
        QCOMPARE(third->state(), QProcess::Running);
        // Nothing chosen: the program ends without an event loop.
        key(QStringLiteral("Escape"));
        QCOMPARE(finished(*third), 255);
        QVERIFY(QFileInfo::exists(configDir() + QStringLiteral("/Korvel/Korvel Axworks.ini")));
    }

    void serverDownAsksForParameters()
    {
        DbConnectionParams params = DbTest::mysqlParams(programDb);
        const int goodPort = params.port();
        params.setPort(closedPort());
        writeDbCon(params);
        const QString file = appConfigDir() + QStringLiteral("/dbcon.info");

        std::unique_ptr<QProcess> run = startAxw();
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Error")).isEmpty(), startMs);
        key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Script database connection parameters")).isEmpty(), startMs);
        key(QStringLiteral("Escape"));
        QCOMPARE(finished(*run), 255);

        const QByteArray before = [&file] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        run = startAxw();
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Error")).isEmpty(), startMs);
        key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Script database connection parameters")).isEmpty(), startMs);
        // Server, then port.
        key(QStringLiteral("Tab"));
        key(QStringLiteral("ctrl+a"));
        type(QString::number(goodPort));
        key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!window(selectionTitle).isEmpty(), startMs);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() != before);
        QCOMPARE(QFileInfo(file).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        key(QStringLiteral("Escape"));
        QCOMPARE(finished(*run), 255);
    }

    void configuratorExitAndGeometryRestored()
    {
        {
            HLBgTaskLauncher launcher;
            AcqError err;
            std::unique_ptr<AXWDbControl> control = AppTest::openControl(&launcher, programDb, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            AppTest::newScript(control.get(), QStringLiteral("Demo"), err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            AppTest::closeControl(control);
            launcher.stopAll();
            launcher.waitAll();
        }
        writeDbCon(DbTest::mysqlParams(programDb));

        std::unique_ptr<QProcess> run = startAxw();
        QTRY_VERIFY_WITH_TIMEOUT(!window(selectionTitle).isEmpty(), startMs);
        QString main = window(mainTitle);
        QCOMPARE(geometry(main), QRect(100, 100, 800, 600));
        // Double-click on the one script: the configurator on it.
        const QRect dialog = geometry(window(selectionTitle));
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(dialog.x() + 120),
                 QString::number(dialog.y() + 84), QStringLiteral("click"), QStringLiteral("--repeat"),
                 QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("1")});
        QTRY_VERIFY_WITH_TIMEOUT(window(selectionTitle).isEmpty(), startMs);
        const QString configuratorTitle = mainTitle + QStringLiteral(". Configure script 'Demo'");
        QTRY_VERIFY_WITH_TIMEOUT(!window(configuratorTitle).isEmpty(), startMs);
        main = window(configuratorTitle);
        QCOMPARE(run->state(), QProcess::Running);

        // A second start while the first one runs its event loop.
        std::unique_ptr<QProcess> second = startAxw();
        QCOMPARE(finished(*second), 255);
        QCOMPARE(run->state(), QProcess::Running);

        xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), main, QStringLiteral("160"),
                 QStringLiteral("130")});
        xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), main, QStringLiteral("700"),
                 QStringLiteral("520")});
        const QRect moved(160, 130, 700, 520);
        QTRY_COMPARE_WITH_TIMEOUT(geometry(main), moved, startMs);
        // The configurator's tabs, for a look.
        const QImage shot = screen();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QDir::current().filePath(QStringLiteral("axw-configurator.png"))));
        // File, Exit (the last entry); the unchanged stored script leaves without a question.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
        key(QStringLiteral("alt+f"));
        key(QStringLiteral("Up"));
        key(QStringLiteral("Return"));
        QCOMPARE(finished(*run), 0);

        run = startAxw();
        QTRY_VERIFY_WITH_TIMEOUT(!window(selectionTitle).isEmpty(), startMs);
        main = window(mainTitle);
        QCOMPARE(geometry(main).size(), moved.size());
        QCOMPARE(geometry(main).topLeft(), moved.topLeft());
        key(QStringLiteral("Escape"));
        QCOMPARE(finished(*run), 255);
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(AxwProgram)
#include "tst_axwprogram.moc"
