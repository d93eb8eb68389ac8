// A whole rig recorded on the rig's real-time clock: one crate with eight MBX310 at 400 kHz (32 channels at
// 12.5 kHz each) and a U780 (32 analog channels at 62.5 kHz, 16 digital lines at 2 MHz), every channel recorded,
// run through the experiment launcher with the data views' run-time UI refreshing on the GUI thread as AXW runs
// them; then the recording is read back. AXW_BENCH_SOAK_SECONDS sets the run's length (default 20).
//
// Counters: samples expected per channel from the acquired length and the rates against samples stored, lost blocks
// (a gap or a duplicate in a channel's stored samples), errors reported (receive-buffer overflows among them), the
// GUI thread's longest stall and p99 period of a 1 ms timer, resident size at minute 1 (or a third of a shorter
// run) and at the end, CPU seconds per data second of the busiest threads, and whether every channel reads back.
#include "app/axwexperimentconfig.h"
#include "app/axwregistration.h"
#include "app/experiment/axwexperimentlauncher.h"
#include "bench/benchmain.h"
#include "hl/config/hlconfig.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrorindication.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/runtime/hldataviewrefreshtimer.h"
#include "hl/edit/hlbgerrorrecordstracker.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/z780/hwsimz780rig.h"
#include "tests/app/apprecordingread.h"
#include "tests/app/apprig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {
constexpr int moduleCount = 8;
constexpr double mbxChannelHz = 12500.0;
constexpr double u780AdcHz = 62500.0;
constexpr double u780DigHz = 2000000.0;
const QString u780Serial = QStringLiteral("SOAK780");

int soakSeconds()
{
    const int s = qEnvironmentVariableIntValue("AXW_BENCH_SOAK_SECONDS");
    return s > 0 ? s : 20;
}

QByteArray rigJson()
{
    QByteArray modules;
    for (int slot = 1; slot <= moduleCount; ++slot) {
        if (slot > 1)
            modules += ',';
        modules += QStringLiteral(R"({ "slot": %1, "type": "MBX310", "serial": "310-%1" })").arg(slot).toUtf8();
    }
    return R"({ "z780": [ { "model": "U780", "serial": "SOAK780", "flags": 775 } ],
        "servers": [ { "address": "127.0.0.1", "port": 11111, "version": "2.1.0.4",
        "crates": [ { "serial": "SOAK", "type": 30, "interface": "usb", "modules": [ )" +
           modules + " ] } ] } ] }";
}

QSharedPointer<AXWExperimentConfig> document(const QString &storeDir)
{
    auto doc = QSharedPointer<AXWExperimentConfig>::create();
    AcqError err;
    AppTest::addServer(doc->config(), err);
    AppTest::addCrate(doc->config(), QStringLiteral("SOAK"), err);
    for (int slot = 1; slot <= moduleCount; ++slot)
        AppTest::addMbx310(doc->config(), QStringLiteral("SOAK"), slot, QStringLiteral("310-%1").arg(slot), 32,
                           mbxChannelHz, err);
    HLConfigDevice *u780 = AppTest::addU780(doc->config(), u780Serial, err);
    if (u780) {
        auto *cfg = static_cast<Acq::z780Config *>(u780->devConfig().data());
        for (int ch = 0; ch < 32; ++ch)
            cfg->z780Adc()->adcSetChEnabled(ch, true);
        cfg->z780Adc()->adcSetFreq(u780AdcHz * 32);
        for (int ch = 0; ch < 16; ++ch)
            cfg->z780InDig()->inDigSetChEnabled(ch, true);
        cfg->z780InDig()->inDigSetFreq(u780DigHz);
        cfg->update();
    }
    HLConfigStorage *storage = HLConfigStorage::fromRoot(doc->config());
    storage->setStoreDir(storeDir);
    storage->writeCtrl()->setWriteOnStart(true);
    return err.isSuccess() ? doc : nullptr;
}

// Periods of a 1 ms timer of the GUI thread, kept as a histogram of 0.1 ms bins (up to 1 s), so that the probe's
// own memory stays flat over a long run.
class StallProbe
{
public:
    StallProbe()
        : m_bins(10001, 0)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const qint64 gap = now - m_last;
            m_last = now;
            m_max = std::max(m_max, gap);
            ++m_bins[size_t(std::min<qint64>(gap / 100000, qint64(m_bins.size()) - 1))];
            ++m_count;
        });
    }
    void start()
    {
        std::fill(m_bins.begin(), m_bins.end(), 0);
        m_count = 0;
        m_max = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    double maxMs() const { return double(m_max) / 1e6; }
    // The upper edge of the bin that holds the 99th percentile.
    double p99Ms() const
    {
        const qint64 want = m_count - m_count / 100;
        qint64 seen = 0;
        for (size_t i = 0; i < m_bins.size(); ++i) {
            seen += m_bins[i];
            if (seen >= want)
                return double(i + 1) / 10.0;
        }
        return maxMs();
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_max = 0;
    qint64 m_count = 0;
    std::vector<qint64> m_bins;
};

// Runs the GUI thread's events until done or the time-out; the wait blocks (a 100 ms timer wakes it at the
// latest), so the GUI thread's CPU time is what the program spends there.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    QTimer wake;
    wake.start(100);
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

double residentMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// CPU seconds per thread, keyed "name-tid" (threads without a name of their own carry the program's).
std::map<QByteArray, double> threadCpuSeconds()
{
    std::map<QByteArray, double> out;
    const double tick = double(sysconf(_SC_CLK_TCK));
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(tid) + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray s = stat.readAll();
        const int open = s.indexOf('(');
        const int close = s.lastIndexOf(')');
        if (open < 0 || close < 0)
            continue;
        const QList<QByteArray> fields = s.mid(close + 2).split(' ');
        // After the name: state (0) ... utime (11), stime (12).
        out[s.mid(open + 1, close - open - 1) + '-' + tid.toLatin1()] += (fields.value(11).toDouble() + fields.value(12).toDouble()) / tick;
    }
    return out;
}

// Checks a channel's stored samples as they are read: on the channel's grid from its first sample, none missing
// and none twice (the last sample of a segment comes one tick after the segment's end).
class PrefixCheck : public HLChannelDataConsumer
{
public:
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        if (!block)
            return;
        const auto *t = static_cast<const HLChannelTimeData *>(block.data());
        const qint64 dt = t->dt().fractCnt();
        for (int i = 0; i < t->count(); ++i) {
            const qint64 time = t->firstTime().fractCnt() + i * dt;
            if (count > 0) {
                const qint64 step = time - last;
                if (step < dt - 1 || step > dt + 1)
                    ++lostBlocks;
            }
            last = time;
            ++count;
        }
    }
    void processSegmentBreak(const HLMapIndex &) override {}
    qint64 count = 0;
    qint64 last = 0;
    qint64 lostBlocks = 0;
};

PrefixCheck checkChannel(const QString &channelDir, bool *readOk)
{
    PrefixCheck out;
    HLChannelDataConnector connector(1);
    connector.addConsumer(0, HLMapIndex(0), &out);
    const QDir dir(channelDir + QStringLiteral("/segments"));
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        AcqError err;
        HLStorageTimeDataSegmentInfo info;
        info.loadFile(dir.filePath(name) + QLatin1Char('/') + HLStorageTimeDataSegmentInfo::fileName(), err);
        HLStorageSegmentParams params;
        params.encoding = HLStorageDataAccessPlugin::Family::instance().find(info.encodingId());
        params.dataType = params.encoding ? params.encoding->dataTypes().first() : nullptr;
        HLStorageSegment seg(params, dir.filePath(name));
        if (err.isSuccess())
            seg.openRead(err);
        if (err.isSuccess())
            seg.readRange(seg.startTime(), seg.endTime(), connector, HLStorageReadOptions(), nullptr, err);
        *readOk = *readOk && err.isSuccess();
    }
    return out;
}

void BM_Soak(benchmark::State &state)
{
    QString error;
    if (!HwSim::loadRigJson(rigJson(), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    HwSim::setClock(HwSim::Clock::RealTime);
    HwSim::setCallLogLimit(0);
    const int seconds = soakSeconds();
    for (auto _ : state) {
        QTemporaryDir root(QDir::tempPath() + QStringLiteral("/axw-soak-XXXXXX"));
        const QSharedPointer<AXWExperimentConfig> doc = document(root.path());
        if (!doc) {
            state.SkipWithError("the script could not be built");
            return;
        }
        auto *views = dynamic_cast<HLConfigDataviewCtl *>(doc->config()->module(HLConfig::moduleDataview()));
        const HLConfigDataview *view = views ? views->execDataview() : nullptr;
        if (!view) {
            state.SkipWithError("no data view");
            return;
        }
        HLBgErrorRecordsTracker errors({HLErrorIndication::bgIndication()});
        HLDataviewExecStdUI ui(nullptr, nullptr);
        ui.buildUi(view, HLExecModes::devAcq());
        ui.notifyUiBuilt();
        AXWExperimentLauncher launcher;
        int reported = 0;
        QObject context;
        QObject::connect(&launcher, &AXWExperimentLauncher::stateChanged, &context,
                         [&reported](AXWExperimentLauncher::State s) { reported = s; });
        launcher.setup(doc, &ui);
        if (!waitFor([&] { return reported == AXWExperimentLauncher::Ready; }, 120000)) {
            state.SkipWithError("the devices did not become ready");
            return;
        }
        auto session = QSharedPointer<HLExecSessionInfo>::create();
        session->setStorageEnable(true);
        session->setStorageDir(root.path());
        QJsonObject snapshot;
        doc->save(snapshot);
        session->setConfig(snapshot);

        StallProbe probe;
        const std::map<QByteArray, double> cpu0 = threadCpuSeconds();
        probe.start();
        launcher.startRequest(session);
        waitFor([&] { return reported == AXWExperimentLauncher::Running; }, 120000);
        const auto acq = [&ui] { return ui.refreshTimer()->lastAcqTime(); };
        const int firstMark = std::min(60, std::max(1, seconds / 3));
        waitFor([&] { return acq() >= HLRelTime::fromMs(qint64(firstMark) * 1000); }, (firstMark + 120) * 1000);
        const double rssFirst = residentMiB();
        waitFor([&] { return acq() >= HLRelTime::fromMs(qint64(seconds) * 1000); }, (seconds + 120) * 1000);
        const double rssEnd = residentMiB();
        const double dataSeconds = acq().toSecs();
        // The receivers' and the writer's threads end with the run: their times are read before the stop.
        const std::map<QByteArray, double> cpu1 = threadCpuSeconds();
        launcher.stopRequest();
        waitFor([&] { return reported == AXWExperimentLauncher::Stopped; }, 120000);
        probe.stop();
        launcher.cleanupRequest();
        launcher.waitThread();
        QCoreApplication::sendPostedEvents(&ui, QEvent::MetaCall);
        ui.clearUi();

        // The recording read back, channel by channel.
        const double length = session->timeResolver().totalLength().toSecs();
        qint64 lost = 0;
        qint64 storedMin = -1;
        double shortfall = 0; // the largest share of a channel's expected samples not stored
        bool readOk = true;
        int channels = 0;
        const QDir chs(root.path() + QStringLiteral("/chs"));
        for (const QString &name : chs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const PrefixCheck c = checkChannel(chs.filePath(name), &readOk);
            ++channels;
            lost += c.lostBlocks;
            storedMin = storedMin < 0 ? c.count : std::min(storedMin, c.count);
            const bool u780 = name.contains(QStringLiteral("Device") + QString::number(moduleCount + 3));
            const double hz = !u780 ? mbxChannelHz : name.contains(QStringLiteral("DigIn")) ? u780DigHz : u780AdcHz;
            shortfall = std::max(shortfall, 1.0 - double(c.count) / (hz * length));
        }
        int overflows = 0;
        QStringList texts;
        for (const HLBgErrorRecord *r : errors.viewedRecords() + errors.newRecords()) {
            const QString t = r->description->fullText();
            if (t.contains(QStringLiteral("overflow"), Qt::CaseInsensitive) || t.contains(QStringLiteral("переполн")))
                ++overflows;
            if (texts.size() < 5)
                texts << t;
        }
        for (const QString &t : texts)
            std::fprintf(stderr, "error: %s\n", qPrintable(t));

        state.counters["data_s"] = dataSeconds;
        state.counters["channels"] = channels;
        state.counters["lost_blocks"] = double(lost);
        state.counters["errors"] = errors.errorsCount();
        state.counters["overflows"] = overflows;
        state.counters["samples_min"] = double(storedMin);
        state.counters["max_missing_share"] = shortfall;
        state.counters["readback_ok"] = readOk ? 1 : 0;
        state.counters["gui_max_stall_ms"] = probe.maxMs();
        state.counters["gui_p99_ms"] = probe.p99Ms();
        state.counters["rss_first_mib"] = rssFirst;
        state.counters["rss_end_mib"] = rssEnd;
        std::vector<std::pair<double, QByteArray>> busy;
        for (const auto &t : cpu1)
            busy.emplace_back((t.second - (cpu0.count(t.first) ? cpu0.at(t.first) : 0.0)) / std::max(dataSeconds, 1e-3),
                              t.first);
        std::sort(busy.rbegin(), busy.rend());
        for (size_t i = 0; i < busy.size() && i < 8; ++i)
            state.counters["cpu_per_s_" + busy[i].second.toStdString()] = busy[i].first;
    }
}

} // namespace

BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

namespace {
const AxwBenchHooks hooks(
    [] {
        axwRegisterAll();
        return true;
    },
    [] {
        HLBgTaskLauncher::instance()->stopAll();
        HLBgTaskLauncher::instance()->waitAll();
    });
} // namespace
