#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "tests/app/apprig.h"
#include "tests/app/axwprogramfixture.h"

#include <QColor>
#include <QDirIterator>
#include <QFileInfo>

namespace {
const QString programDb = QStringLiteral("axwtapp_experimentprogram");
const QString mainTitle = QStringLiteral("Korvel Axworks - 1.4.8");
const QString selectionTitle = QStringLiteral("Operation selection");
} // namespace

// A recorded run of the real AXW under Xvfb on the demo rig, from the operation selection to the stored results.
class ExperimentProgram : public QObject, private AppTest::AxwProgramFixture
{
    Q_OBJECT

    QSqlDatabase m_admin;

    QVariant value(const QString &sql) { return DbTest::adminValue(m_admin, sql.arg(programDb)); }

    // Bytes recorded so far in the segment files of the first channel of directory dir.
    qint64 recordedBytes(const QString &dir)
    {
        const QStringList channels = QDir(dir + QStringLiteral("/chs")).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                                                 QDir::Name);
        if (channels.isEmpty())
            return 0;
        qint64 bytes = 0;
        QDirIterator it(dir + QStringLiteral("/chs/") + channels.first(), {QStringLiteral("segdata.dat")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            bytes += it.fileInfo().size();
        }
        return bytes;
    }

    // The tool bar shows a green start arrow (and mode icon) only while the mode is idle: devices ready, no run.
    bool idleOnScreen()
    {
        const QImage shot = screen();
        for (int y = 0; y < qMin(70, shot.height()); ++y) {
            for (int x = 0; x < qMin(600, shot.width()); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (qAbs(c.red() - 46) < 12 && qAbs(c.green() - 125) < 12 && qAbs(c.blue() - 50) < 12)
                    return true;
            }
        }
        return false;
    }

    // The Experiment menu, then the entry of its mnemonic.
    void experimentMenu(const QString &main, const QString &mnemonic)
    {
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
        key(QStringLiteral("alt+e"));
        key(mnemonic);
    }

private slots:
    void initTestCase()
    {
        DBTEST_REQUIRE_SERVER();
        startXvfb();
        m_admin = DbTest::adminDb(QStringLiteral("admin.experimentprogram"));
        QVERIFY(m_admin.isOpen());
    }
    void cleanupTestCase()
    {
        if (m_admin.isOpen()) {
            m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(programDb));
            DbTest::dropAdminDb(m_admin);
        }
        stopXvfb();
    }

    void recordedRunIsStored()
    {
        newHome();
        m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(programDb));
        {
            HLBgTaskLauncher launcher;
            AcqError err;
            std::unique_ptr<AXWDbControl> control = AppTest::openControl(&launcher, programDb, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            AXWDbExperimentScript *script = AppTest::newScript(control.get(), QStringLiteral("Demo"), err);
            QVERIFY2(script, qPrintable(err.text()));
            AXWExperimentConfig doc;
            AppTest::addDemoDevices(doc.config(), err);
            doc.info()->setGuid(script->guid());
            doc.info()->setName(QStringLiteral("Demo"));
            doc.saveToScript(script);
            control->saveScript(script, err);
            QVERIFY2(err.isSuccess(), qPrintable(err.text()));
            AppTest::closeControl(control);
            launcher.stopAll();
            launcher.waitAll();
        }
        writeDbCon(DbTest::mysqlParams(programDb));

        std::unique_ptr<QProcess> run = startAxw();
        QTRY_VERIFY_WITH_TIMEOUT(!window(selectionTitle).isEmpty(), startMs);
        // The one script, double-clicked: the configurator; its "&Execute new experiment" runs the script.
        const QRect dialog = geometry(window(selectionTitle));
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(dialog.x() + 120),
                 QString::number(dialog.y() + 84), QStringLiteral("click"), QStringLiteral("--repeat"),
                 QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("1")});
        const QString configuratorTitle = mainTitle + QStringLiteral(". Configure script 'Demo'");
        QTRY_VERIFY_WITH_TIMEOUT(!window(configuratorTitle).isEmpty(), startMs);
        experimentMenu(window(configuratorTitle), QStringLiteral("e"));
        const QString executionTitle = mainTitle + QStringLiteral(". Experiment execution for script 'Demo'");
        QTRY_VERIFY_WITH_TIMEOUT(!window(executionTitle).isEmpty(), startMs);
        const QString main = window(executionTitle);

        // "&Start Experiment" once the devices are ready.
        const QString dir = appDataDir() + QStringLiteral("/0000000001");
        QTRY_VERIFY_WITH_TIMEOUT(idleOnScreen(), startMs);
        experimentMenu(main, QStringLiteral("s"));
        const QString recordingTitle = mainTitle + QStringLiteral(". Experiment 'Experiment 1'* (script 'Demo') execution");
        QTRY_VERIFY_WITH_TIMEOUT(!window(recordingTitle).isEmpty(), startMs);
        QTRY_VERIFY_WITH_TIMEOUT(!idleOnScreen(), startMs);
        // Two seconds of acquisition: both channels at 1 kHz, 8 bytes a sample.
        QTRY_VERIFY_WITH_TIMEOUT(recordedBytes(dir) >= 2 * 1000 * 8, startMs);
        // The stop hands the recording over to the data viewer.
        experimentMenu(main, QStringLiteral("o"));
        const QString viewerTitle = mainTitle + QStringLiteral(". Experiment 'Experiment 1' (script 'Demo') data view");
        QTRY_VERIFY_WITH_TIMEOUT(!window(viewerTitle).isEmpty(), startMs);
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("/storesession.hlinfo")));
        QTRY_COMPARE_WITH_TIMEOUT(value(QStringLiteral("SELECT COUNT(*) FROM %1.AXW_Experiments")).toInt(), 1, startMs);
        QCOMPARE(value(QStringLiteral("SELECT Name FROM %1.AXW_Experiments")).toString(), QStringLiteral("Experiment 1"));
        QCOMPARE(QDir::cleanPath(value(QStringLiteral("SELECT DataDir FROM %1.AXW_Experiments")).toString()), dir);
        QVERIFY(value(QStringLiteral("SELECT StartTime FROM %1.AXW_Experiments")).toDateTime().isValid());
        const QImage shot = screen();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QDir::current().filePath(QStringLiteral("axw-experiment-stopped.png"))));

        // Leaving asks about the results: Yes, the finish dialog as it stands, the notice; the program ends.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
        key(QStringLiteral("alt+f"));
        key(QStringLiteral("Up"));
        key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Unsaved experiment result")).isEmpty(), startMs);
        key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Save experiment results")).isEmpty(), startMs);
        const QImage finish = screen();
        QVERIFY(finish.save(QDir::current().filePath(QStringLiteral("axw-experiment-finish.png"))));
        key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!window(QStringLiteral("Experiment results storage")).isEmpty(), startMs);
        key(QStringLiteral("Return"));
        QCOMPARE(finished(*run), 0);
        QCOMPARE(value(QStringLiteral("SELECT IsSaved FROM %1.AXW_Experiments")).toInt(), 1);
        QVERIFY(value(QStringLiteral("SELECT FinishTime FROM %1.AXW_Experiments")).toDateTime().isValid());
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(ExperimentProgram)
#include "tst_experimentprogram.moc"
