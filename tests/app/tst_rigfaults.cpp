#include "app/axwdbcontrol.h"
#include "app/axwdbexperiment.h"
#include "app/axwdbexperimentscript.h"
#include "app/axwexperimentconfig.h"
#include "app/axwexperimentinfoconfig.h"
#include "app/dataviewer/axwstoragedataviewer.h"
#include "app/experiment/axwexperimentexecution.h"
#include "app/mainwindow.h"
#include "app/recording/experimentstorecontrol.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/dataview/runtime/hldataviewrefreshtimer.h"
#include "hl/edit/hlbgerrorrecordstracker.h"
#include "hl/edit/hlbgerrorsviewctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/z780/hwsimz780rig.h"
#include "tests/app/appdbfixture.h"
#include "tests/app/apprecording.h"
#include "tests/app/apprecordingread.h"
#include "tests/app/apprig.h"
#include "tests/common/axwtest.h"
#include "tests/common/axwtestfiles.h"
#include "tests/common/axwtestmessagebox.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString u780Serial = QStringLiteral("1U000780");

// A U780 beside the demo rig's crate: input 0 at a constant 1.5 V, its digital inputs counting words.
void addU780ToRig()
{
    QJsonObject dev{{"model", "U780"}, {"serial", u780Serial}};
    dev.insert("channels", QJsonArray{QJsonObject{{"channel", 0}, {"type", "const"}, {"value", 1.5}}});
    QString error;
    QVERIFY2(HwSim::z780AddDevice(dev, &error), qPrintable(error));
}

} // namespace

// Faults of the rig, the database and the disk during a recorded run in the real main window.
class TestRigFaults : public QObject
{
    Q_OBJECT

    AppTest::DbFixture m_db{QStringLiteral("axwtapp_rigfaults")};
    std::unique_ptr<HLBgTaskLauncher> m_launcher;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<QTemporaryDir> m_root;

    AXWExperimentExecution *mode() const { return AppTest::executionMode(m_window.get()); }
    AXWStorageDataViewer *viewer() const { return AppTest::dataViewer(m_window.get()); }

    // A stored script over the demo MBX310 (two channels at 1 kHz) and the U780, recording every channel.
    AXWDbExperimentScript *storedScript(const QString &name)
    {
        AXWDbControl *db = m_window->dbControl();
        AcqError err;
        AXWDbExperimentScript *script = AppTest::newScript(db, name, err);
        if (!script)
            return nullptr;
        AXWExperimentConfig doc;
        AppTest::addDemoDevices(doc.config(), err);
        if (!AppTest::addU780(doc.config(), u780Serial, err))
            return nullptr;
        HLConfigStorage *storage = HLConfigStorage::fromRoot(doc.config());
        storage->setStoreDir(m_root->path());
        storage->writeCtrl()->setWriteOnStart(true);
        doc.info()->setGuid(script->guid());
        doc.info()->setName(name);
        doc.saveToScript(script);
        db->saveScript(script, err);
        return err.isSuccess() ? script : nullptr;
    }

    HLRelTime acqTime() const { return mode()->dataviewUi()->refreshTimer()->lastAcqTime(); }

    QStringList errorTexts() const
    {
        QStringList out;
        const HLBgErrorRecordsTracker *tracker = mode()->errorsView()->tracker();
        for (const HLBgErrorRecord *r : tracker->viewedRecords() + tracker->newRecords())
            out << r->description->fullText();
        return out;
    }

private slots:
    void initTestCase() { m_db.initCase(); }
    void cleanupTestCase() { m_db.cleanupCase(); }

    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        AppTest::openRecordingWindow(m_db, HwSim::Clock::Fast, m_launcher, m_window, addU780ToRig);
    }

    void cleanup()
    {
        HwSim::clearFaults();
        AppTest::closeRunningWindow(m_window, m_launcher);
        m_root.reset();
    }

    // The U780 is unplugged during the run: that is reported once, naming it; the crate's module records to the
    // end, and what the U780 recorded reads back as an exact prefix of what it acquired.
    void deviceLostMidRun()
    {
        HwSim::setClock(HwSim::Clock::RealTime);
        AXWDbExperimentScript *script = storedScript(QStringLiteral("Lost"));
        QVERIFY(script);
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        QTRY_VERIFY_WITH_TIMEOUT(AppTest::executionReady(m_window.get()), 60000);
        mode()->startAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 5, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(acqTime() >= HLRelTime::fromMs(1000), 60000);
        QVERIFY(HwSim::z780RemoveDevice(u780Serial));
        QTRY_VERIFY_WITH_TIMEOUT(mode()->errorsView()->errorsCount() > 0, 60000);
        const HLRelTime lostAt = acqTime();
        QTRY_VERIFY_WITH_TIMEOUT(acqTime() >= lostAt + HLRelTime::fromMs(3000), 60000);
        QCOMPARE(mode()->state(), 5);
        const QStringList errors = errorTexts();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(QStringLiteral("(%1)").arg(u780Serial)),
                 qPrintable(errors.first()));
        const QString dir = mode()->experiment()->dataDir();
        mode()->stopAction()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(viewer(), 60000);

        const QMap<QString, AppTest::RecordedChannel> channels = AppTest::readRecording(dir);
        QCOMPARE(channels.size(), 5);
        const qint64 ms = HLRelTime::fractInMs;
        const qint64 end = viewer()->session()->timeResolver().totalLength().fractCnt();
        int lost = 0;
        for (auto it = channels.cbegin(); it != channels.cend(); ++it) {
            const AppTest::RecordedChannel &c = it.value();
            QVERIFY2(c.segments == 1 && !c.samples.isEmpty(), qPrintable(it.key()));
            QCOMPARE(c.dt, ms);
            // The U780's samples on the 1 ms grid from 0; the crate module's by half a millisecond per channel.
            const qint64 first = c.samples.first().time;
            QVERIFY2(first >= 0 && first < ms, qPrintable(it.key()));
            const bool u780 = it.key().startsWith(QStringLiteral("ch_dev_Device4_"));
            for (int i = 0; i < c.samples.size(); ++i) {
                const QByteArray at = it.key().toUtf8() + " sample " + QByteArray::number(i);
                // The reader puts the last sample one tick after its segment's end.
                const qint64 t = c.samples.at(i).time - (i + 1 == c.samples.size() ? 1 : 0);
                QVERIFY2(c.samples.at(i).time == first + i * ms || t == first + i * ms,
                         qPrintable(at + " at " + QByteArray::number(c.samples.at(i).time)));
                // The U780's values: 1.5 V on input 0; its digital words count from 0, a line is a bit of it.
                if (it.key().endsWith(QStringLiteral("AdcCh1")) && u780)
                    QVERIFY2(qAbs(c.samples.at(i).value - 1.5) < 1e-3, at.constData());
                else if (it.key().endsWith(QStringLiteral("DigInCh1")))
                    QVERIFY2(c.samples.at(i).value == double(i & 1), at.constData());
                else if (it.key().endsWith(QStringLiteral("DigInCh4")))
                    QVERIFY2(c.samples.at(i).value == double((i >> 3) & 1), at.constData());
            }
            const qint64 last = c.samples.last().time;
            if (last < lostAt.fractCnt() + 1000 * ms) {
                ++lost;
                continue;
            }
            QVERIFY2(last >= end - 200 * ms, qPrintable(it.key() + QStringLiteral(" ends early")));
        }
        QCOMPARE(lost, 3);
    }

    // The disk fills during the run (once the recording has started, no file of the process grows past 16 KB more
    // than the session file, two seconds of a channel or more): each channel says "Store channel data error" once,
    // the views go on, and what was written reads back on the channel's time grid, in order.
    void diskFillsDuringRun()
    {
        HwSim::setClock(HwSim::Clock::RealTime);
        AXWDbExperimentScript *script = AppTest::storedDemoScript(m_window->dbControl(), QStringLiteral("Full"),
                                                                  m_root->path());
        QVERIFY(script);
        m_window->startExperimentMode(script);
        QVERIFY(mode());
        QTRY_VERIFY_WITH_TIMEOUT(AppTest::executionReady(m_window.get()), 60000);
        mode()->startAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(mode()->state(), 5, 60000);
        const QString dir = mode()->experiment()->dataDir();
        QStringList errors;
        const qint64 session = QFileInfo(dir + QStringLiteral("/storesession.hlinfo")).size();
        {
            AxwTest::FileSizeLimit full(rlim_t(session + 16000));
            QVERIFY(full.isSet());
            QTRY_VERIFY_WITH_TIMEOUT(mode()->errorsView()->errorsCount() >= 2, 60000);
            const HLRelTime fullAt = acqTime();
            QTRY_VERIFY_WITH_TIMEOUT(acqTime() >= fullAt + HLRelTime::fromMs(2000), 60000);
            QCOMPARE(mode()->state(), 5);
            errors = errorTexts();
            mode()->stopAction()->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(viewer(), 60000);
        }
        QCOMPARE(errors.size(), 2);
        for (const QString &e : errors)
            QVERIFY2(e.startsWith(QStringLiteral("Store channel data error")), qPrintable(e));

        const QMap<QString, AppTest::RecordedChannel> channels = AppTest::readRecording(dir);
        QCOMPARE(channels.size(), 2);
        const qint64 ms = HLRelTime::fractInMs;
        for (auto it = channels.cbegin(); it != channels.cend(); ++it) {
            const AppTest::RecordedChannel &c = it.value();
            // A file that could not grow is closed, the next block opens a new segment (a file of its own).
            QVERIFY2(c.segments >= 1 && c.samples.size() > 1000, qPrintable(it.key()));
            const qint64 first = c.samples.first().time;
            for (int i = 0; i < c.samples.size(); ++i) {
                const qint64 t = c.samples.at(i).time;
                const QString at = it.key() + QStringLiteral(" sample %1 at %2").arg(i).arg(t);
                QVERIFY2((t - first) % ms <= 1, qPrintable(at));
                QVERIFY2(i == 0 || t > c.samples.at(i - 1).time, qPrintable(at));
            }
            const QFileInfo data(dir + QStringLiteral("/chs/%1/segments/000000000/segdata.dat").arg(it.key()));
            QVERIFY2(data.size() <= session + 16000, qPrintable(it.key()));
        }
    }
};

// Opening the script database takes the server-wide lock "axwdbupdate".
AXW_TEST_RESOURCE_LOCK(axwdbupdate);
AXW_TEST_CLASS(TestRigFaults)
#include "tst_rigfaults.moc"
