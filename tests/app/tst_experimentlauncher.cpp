#include "app/axwexperimentconfig.h"
#include "app/experiment/axwexperimentexecscheme.h"
#include "app/experiment/axwexperimentlauncher.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrorindication.h"
#include "hl/core/hlerrortracker.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/exec/blocks/hlchanneldata.h"
#include "hl/exec/devices/hlexecdevicectx.h"
#include "platform/hwsim/hwsimrig.h"
#include "tests/app/apprig.h"
#include "tests/common/axwtest.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>

#include <atomic>
#include <memory>

namespace {

// Crate "CRM" generates the start mark (master), crate "CRS" takes it from DIGIN1 (slave); each holds an MBX310.
const char *const rigJson = R"({
  "servers": [
    { "address": "127.0.0.1", "port": 11111, "version": "2.1.0.4",
      "crates": [
        { "serial": "CRM", "type": 30, "interface": "usb",
          "modules": [ { "slot": 1, "type": "MBX310", "serial": "310-M" } ] },
        { "serial": "CRS", "type": 30, "interface": "usb",
          "modules": [ { "slot": 1, "type": "MBX310", "serial": "310-S" } ] } ] } ]
})";

using State = AXWExperimentLauncher::State;

// A launcher over a document, with its reports recorded in the order they arrive.
class Run
{
public:
    explicit Run(const QSharedPointer<AXWExperimentConfig> &doc)
        : launcher(new AXWExperimentLauncher)
    {
        clock.start();
        QObject::connect(launcher.get(), &AXWExperimentLauncher::stateChanged, &context,
                         [this](AXWExperimentLauncher::State s) { states << int(s); });
        // Stamped where the state is reported, so that a busy test thread does not shift the times.
        QObject::connect(
            launcher.get(), &AXWExperimentLauncher::stateChanged, launcher.get(),
            [this](AXWExperimentLauncher::State s) {
                QMutexLocker lock(&timesMutex);
                times[int(s)] = clock.elapsed();
            },
            Qt::DirectConnection);
        QObject::connect(
            launcher->errorTracker(), &HLErrorStdTracker::errorOccured, &context,
            [this](QSharedPointer<const HLErrorDescription> e) { errors << e->message(); }, Qt::QueuedConnection);
        QObject::connect(launcher.get(), &AXWExperimentLauncher::processStarted, &context,
                         [this] { states << -1; });
        QObject::connect(launcher.get(), &AXWExperimentLauncher::processStopped, &context,
                         [this] { states << -2; });
        launcher->setup(doc, nullptr);
    }
    ~Run() { end(); }

    // Cleanup and the end of the thread.
    bool end()
    {
        if (!launcher)
            return true;
        launcher->cleanupRequest();
        const bool ended = launcher->waitThread(120000);
        // The reports the thread sent before it ended.
        QCoreApplication::sendPostedEvents(&context, QEvent::MetaCall);
        launcher.reset();
        return ended;
    }
    void start()
    {
        auto session = QSharedPointer<HLExecSessionInfo>::create();
        launcher->startRequest(session);
    }

    QObject context;
    std::unique_ptr<AXWExperimentLauncher> launcher;
    QElapsedTimer clock;
    // States, -1 for processStarted, -2 for processStopped; the time each state was last reported.
    QList<int> states;
    QMutex timesMutex;
    QHash<int, qint64> times;
    qint64 time(int state)
    {
        QMutexLocker lock(&timesMutex);
        return times.value(state);
    }
    QStringList errors;
};

// Counts the points of the counter blocks it gets (on the launcher's thread).
class CounterConsumer final : public HLChannelDataConsumer
{
public:
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        if (const auto *data = dynamic_cast<const HLChannelTimeData *>(block.data())) {
            if (&data->dataType() == &HLChannelDataTypes::counters())
                points += data->count();
        }
    }
    std::atomic<qint64> points{0};
};

// A data-view run time without views that registers one consumer for a channel when the scheme is built.
class CounterUi final : public HLDataviewExecUI
{
public:
    explicit CounterUi(const HLConfigChannel *channel)
        : m_channel(channel)
    {}
    QList<HLDataviewVisualItem *> items() const override { return {}; }
    HLDataviewSharedObject *sharedObject(const HLDataviewSharedObjectRef &) const override { return nullptr; }
    void addSharedObject(HLDataviewSharedObject *) override {}
    HLDataviewExecUIState *uiState() const override { return nullptr; }
    HLDataviewTimeCtl *timeCtl(HLDataviewTimeElement *) override { return nullptr; }
    HLTimeFormatHolder *timeFormatSource(HLTimeFormatDepElement *) override { return nullptr; }
    void addToolAction(QAction *, const QString &, bool) override {}
    void prepareInit(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx, const HLConfig *) override
    {
        connected = scheme->connectChannelConsumer(ctx, m_channel, HLMapIndex(0, 0, 0), &consumer);
    }

    CounterConsumer consumer;
    std::atomic<bool> connected{false};

private:
    const HLConfigChannel *m_channel;
};

int indexOf(const QStringList &log, const QString &call, const QString &target)
{
    for (int i = 0; i < log.size(); ++i) {
        if (log.at(i).startsWith(call + QLatin1Char(' ')) && log.at(i).contains(target))
            return i;
    }
    return -1;
}

} // namespace

// The launcher on the simulated rig: its states, the phases of the start and the stop, and its requests.
class TestExperimentLauncher : public QObject
{
    Q_OBJECT

    QSharedPointer<AXWExperimentConfig> m_doc;

    // The master crate, the slave crate with an externally started MBX310, and the master's MBX310.
    void buildSyncDoc()
    {
        m_doc = QSharedPointer<AXWExperimentConfig>::create();
        HLConfig *root = m_doc->config();
        AcqError err;
        AppTest::addServer(root, err);
        AppTest::addCrate(root, QStringLiteral("CRM"), err, Acq::MBXCrateSyncConfig::StartMarkOnStart);
        AppTest::addCrate(root, QStringLiteral("CRS"), err, Acq::MBXCrateSyncConfig::StartMarkDigin1Rise);
        HLConfigDevice *waiting = AppTest::addMbx310(root, QStringLiteral("CRM"), 1, QStringLiteral("310-M"), 2, 1000, err);
        // Its reception is ready only once the master's start mark came: the launcher waits its 1000 ms for it.
        if (waiting)
            static_cast<Acq::MBX310Config *>(waiting->devConfig().data())->mbxSyncMarksRecvConfig()->setStartMarkWaitEnabled(true);
        AppTest::addMbx310(root, QStringLiteral("CRS"), 1, QStringLiteral("310-S"), 2, 1000, err,
                           Acq::MBX310AdcConfig::SyncExtRise);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
    }

private slots:
    void init()
    {
        QString error;
        QVERIFY2(HwSim::loadRigJson(QByteArray(rigJson), &error), qPrintable(error));
        HwSim::setClock(HwSim::Clock::Fast);
        buildSyncDoc();
    }
    void cleanup()
    {
        HwSim::clearFaults();
        m_doc.reset();
    }
    void cleanupTestCase()
    {
        HLBgTaskLauncher::instance()->stopAll();
        HLBgTaskLauncher::instance()->waitAll();
    }

    void startAndStopInPhases()
    {
        // Receives block in real time here, so the call log keeps the whole start.
        HwSim::setClock(HwSim::Clock::RealTime);
        Run run(m_doc);
        QTRY_COMPARE_WITH_TIMEOUT(run.states, QList<int>({1, 2}), 60000);
        QCOMPARE(run.launcher->thread()->objectName(), QStringLiteral("axw-launcher"));
        HwSim::clearCallLog();
        run.start();
        QTRY_COMPARE_WITH_TIMEOUT(run.states, QList<int>({1, 2, 3, 4, -1, 5}), 60000);
        emit run.launcher->stopRequested();
        QTRY_COMPARE_WITH_TIMEOUT(run.states, QList<int>({1, 2, 3, 4, -1, 5, 6, 7, -2}), 60000);

        const QStringList log = HwSim::callLogLines();
        const int early = indexOf(log, QStringLiteral("MBX310_Start"), QStringLiteral("CRS"));
        const int other = indexOf(log, QStringLiteral("MBX310_Start"), QStringLiteral("CRM"));
        const int slave = indexOf(log, QStringLiteral("MBX_MakeStartMark"), QStringLiteral("CRS"));
        const int master = indexOf(log, QStringLiteral("MBX_MakeStartMark"), QStringLiteral("CRM"));
        QVERIFY2(early >= 0 && other >= 0 && slave >= 0 && master >= 0, qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY2(early < other && other < slave && slave < master, qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY2(run.time(5) - run.time(4) >= 900, qPrintable(QString::number(run.time(5) - run.time(4))));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(QLatin1Char('\n'))));
        QVERIFY(run.end());
    }

    // A failed initialisation starts nothing; the next start initialises anew and runs once the device opens.
    void startAfterFailedInitInitialisesAgain()
    {
        HwSim::Fault fault;
        fault.call = QStringLiteral("MBX310_Open");
        fault.target = QStringLiteral("CRM/1");
        fault.repeat = true;
        const int id = HwSim::injectFault(fault);
        Run run(m_doc);
        QTRY_COMPARE_WITH_TIMEOUT(run.states, QList<int>({1, 8}), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!run.errors.isEmpty(), 60000);
        run.start();
        QTRY_COMPARE_WITH_TIMEOUT(run.states, QList<int>({1, 8, 1, 8}), 60000);
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX310_Start")), 0);

        HwSim::removeFault(id);
        run.start();
        QTRY_COMPARE_WITH_TIMEOUT(run.states, QList<int>({1, 8, 1, 8, 1, 2, 3, 4, -1, 5}), 60000);
        QVERIFY(run.end());
        QCOMPARE(run.states.mid(10), QList<int>({6, 7, -2}));
    }

    // Every start after a stop builds a new scheme and opens the devices again.
    void startAfterStopInitialisesAgain()
    {
        Run run(m_doc);
        QTRY_COMPARE_WITH_TIMEOUT(run.states, QList<int>({1, 2}), 60000);
        run.start();
        QTRY_COMPARE_WITH_TIMEOUT(run.states.size(), 6, 60000);
        run.launcher->stopRequest();
        QTRY_COMPARE_WITH_TIMEOUT(run.states.size(), 9, 60000);
        const int opens = HwSim::callCount(QStringLiteral("MBX310_Open"));
        run.start();
        QTRY_COMPARE_WITH_TIMEOUT(run.states.mid(9), QList<int>({1, 2, 3, 4, -1, 5}), 60000);
        QCOMPARE(HwSim::callCount(QStringLiteral("MBX310_Open")), opens + 2);
    }

    // A stop sent while the start sequence runs is handled once the run is up.
    void stopDuringStartStopsAfterRunning()
    {
        Run run(m_doc);
        QTRY_COMPARE_WITH_TIMEOUT(run.states, QList<int>({1, 2}), 60000);
        run.start();
        run.launcher->stopRequest();
        QTRY_COMPARE_WITH_TIMEOUT(run.states, QList<int>({1, 2, 3, 4, -1, 5, 6, 7, -2}), 60000);
        // Stops and starts in other states are dropped.
        run.launcher->stopRequest();
        QTest::qWait(200);
        QCOMPARE(run.states.size(), 9);
    }

    // A cleanup while running stops the run completely and ends the thread.
    void cleanupWhileRunningStops()
    {
        Run run(m_doc);
        QTRY_COMPARE_WITH_TIMEOUT(run.states, QList<int>({1, 2}), 60000);
        run.start();
        QTRY_COMPARE_WITH_TIMEOUT(run.states.size(), 6, 60000);
        QVERIFY(run.end());
        QCOMPARE(run.states.mid(6), QList<int>({6, 7, -2}));
        QVERIFY(HwSim::callCount(QStringLiteral("MBX310_Stop")) >= 2);
    }

    // A cleanup of a ready launcher starts and stops nothing.
    void cleanupWhenReadyTouchesNoDevice()
    {
        Run run(m_doc);
        QTRY_COMPARE_WITH_TIMEOUT(run.states, QList<int>({1, 2}), 60000);
        HwSim::clearCallLog();
        QVERIFY(run.end());
        for (const QString &line : HwSim::callLogLines())
            QVERIFY2(!line.contains(QLatin1String("Start")) && !line.contains(QLatin1String("Stop")), qPrintable(line));
        QCOMPARE(run.states, QList<int>({1, 2}));
    }

    // A device that does not start leaves the others running; its error is listed.
    void failedDeviceStartStillRuns()
    {
        HwSim::Fault fault;
        fault.call = QStringLiteral("MBX310_Start");
        fault.target = QStringLiteral("CRM/1");
        HwSim::injectFault(fault);
        Run run(m_doc);
        QTRY_COMPARE_WITH_TIMEOUT(run.states, QList<int>({1, 2}), 60000);
        run.start();
        QTRY_COMPARE_WITH_TIMEOUT(run.states, QList<int>({1, 2, 3, 4, -1, 5}), 60000);
        QTRY_VERIFY2_WITH_TIMEOUT(!run.errors.filter(QLatin1String("Cannot start ADC data acquisition")).isEmpty(),
                                  qPrintable(run.errors.join(QLatin1Char('\n'))), 60000);
        QVERIFY(HwSim::moduleRunning(QStringLiteral("CRS"), 1));
        QVERIFY(run.end());
    }

    // An MBX610's counter channel delivers its blocks through the experiment's scheme.
    void counterChannelDeliversData()
    {
        QString error;
        QVERIFY2(AppTest::loadMbx610CounterRig(&error), qPrintable(error));
        auto doc = QSharedPointer<AXWExperimentConfig>::create();
        AcqError err;
        AppTest::addServer(doc->config(), err);
        AppTest::addCrate(doc->config(), QStringLiteral("CRC"), err);
        HLConfigDevice *device = AppTest::addMbx610Counters(doc->config(), QStringLiteral("CRC"), 3,
                                                            QStringLiteral("610-C"), 1, err);
        QVERIFY2(device, qPrintable(err.text()));
        const QList<HLConfigChannelCntrIn *> counters = device->channelsOf<HLConfigChannelCntrIn>();
        QVERIFY(!counters.isEmpty() && counters.first()->isEnabled());

        CounterUi ui(counters.first());
        auto launcher = std::make_unique<AXWExperimentLauncher>();
        launcher->setup(doc, &ui);
        QTRY_COMPARE_WITH_TIMEOUT(launcher->state(), 2, 60000);
        QVERIFY(ui.connected.load());
        launcher->startRequest(QSharedPointer<HLExecSessionInfo>::create());
        QTRY_VERIFY_WITH_TIMEOUT(ui.consumer.points.load() >= 10, 60000);
        launcher->cleanupRequest();
        QVERIFY(launcher->waitThread(120000));
        QCOMPARE(launcher->state(), 7);
        QCoreApplication::sendPostedEvents(&ui, QEvent::MetaCall);
    }
};

AXW_TEST_CLASS(TestExperimentLauncher)

#include "tst_experimentlauncher.moc"
