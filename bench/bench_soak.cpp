// A whole rig recorded on the rig's real-time clock: one crate with eight MBX310 at 400 kHz (32 channels at
// 12.5 kHz each) and a U780 (32 analog channels at 62.5 kHz, 16 digital lines at 2 MHz), a chain of three
// converters on every analog channel, a periodic frame selector over 16 channels with an Average and a Spectrum
// of its frames, four time graphs of 8 channels in the data view, every continuous channel recorded; run through
// the experiment launcher with the data views' run-time UI refreshing on the GUI thread as AXW runs them; then
// the recording is read back. AXW_BENCH_SOAK_SECONDS sets the run's length (default 20), AXW_BENCH_SOAK_ENCODING
// =uint16 the analog channels' encoding, AXW_BENCH_SOAK_STORE=devices records the devices' channels only.
//
// Counters: samples expected per channel from the acquired length and the rates against samples stored, lost blocks
// (a gap or a duplicate in a channel's stored samples), errors reported (receive-buffer overflows among them), the
// GUI thread's longest stall and p99 period of a 1 ms timer, resident size at minute 1 (or a third of a shorter
// run) and at the end, the storage writer's backlog, CPU seconds per data second of every busy thread, and whether
// every channel reads back.
#include "app/axwexperimentconfig.h"
#include "app/axwregistration.h"
#include "app/experiment/axwexperimentexecscheme.h"
#include "app/experiment/axwexperimentlauncher.h"
#include "bench/benchmain.h"
#include "hl/config/channels/hlchannelsrefmanualmultipleconfig.h"
#include "hl/config/channels/hlconfigchannelsrefplugins.h"
#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/converters/hlconfigchanneldataconverterschain.h"
#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/config/converters/hldataconverterplugin.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/config/hlconfig.h"
#include "hl/config/proc/hlconfigframeselectorsctl.h"
#include "hl/config/proc/hlconfigpointtimeparam.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/config/proc/hlconfigprocchmodulectl.h"
#include "hl/config/proc/hlframeselectorplugin.h"
#include "hl/config/proc/hlframeselectortimeperiodicconfig.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrorindication.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/hldataviewplugins.h"
#include "hl/dataview/model/hltimegraphconfig.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/runtime/hldataviewrefreshtimer.h"
#include "hl/edit/hlbgerrorrecordstracker.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlconfigstoragewritectrl.h"
#include "hl/storage/hlstorage.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storage/hlstoragewritectrl.h"
#include "hl/storage/hlstoragewritetask.h"
#include "platform/hwsim/hwsimrig.h"
#include "platform/hwsim/z780/hwsimz780rig.h"
#include "tests/app/apprecordingread.h"
#include "tests/app/apprig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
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
constexpr int frameSize = 1024;
constexpr double frameSeconds = 0.1;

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

// The analog channels' encoding on disk: AXW_BENCH_SOAK_ENCODING=uint16 stores 2 bytes a sample instead of 8
// (about 14 MB/s instead of 46 MB/s), for long runs on a small disk.
const HLStorageDataAccessPlugin *analogEncoding()
{
    const bool codes = qEnvironmentVariable("AXW_BENCH_SOAK_ENCODING") == QLatin1String("uint16");
    return HLStorageDataAccessPlugin::Family::instance().find(codes ? HLStorageDataAccessPlugin::analogUInt16Id()
                                                                    : HLStorageDataAccessPlugin::analogDoubleId());
}

double diskBytesPerSecond()
{
    const double analog = moduleCount * 32 * mbxChannelHz + 32 * u780AdcHz;
    const bool codes = analogEncoding()->typeId() == HLStorageDataAccessPlugin::analogUInt16Id();
    return analog * (codes ? 2 : 8) + 16 * u780DigHz / 8;
}

// A chain of three linear converters (a sensor's scale, an offset, a unit's factor).
void addConverterChain(HLConfigChannelAdc *ch, AcqError &err)
{
    const HLDataConverterPlugin *linear = HLDataConverterPlugin::findPlugin(HLDataConverterPlugin::linearId());
    const double coefs[][2] = {{2.0, 0.0}, {1.0, -0.25}, {0.5, 0.125}};
    for (const auto &kb : coefs) {
        auto *conv =
            qobject_cast<HLDataConverterLinearConfig *>(ch->converterChain()->insertConverter(linear, -1, err));
        if (!conv)
            return;
        conv->setCoefK(kb[0]);
        conv->setCoefB(kb[1]);
    }
}

void setChannels(HLConfigInput *input, const QList<HLConfigChannel *> &chs)
{
    auto *ref = new HLChannelsRefManualMultipleConfig(input->candidatesRef());
    ref->addChannels(0, chs);
    input->setChannelsRef(ref);
    input->setModified();
}

QList<HLConfigChannel *> adcChannels(const HLConfigDevice *device, int first, int count)
{
    QList<HLConfigChannel *> out;
    for (HLConfigChannelAdc *ch : device->channelsOf<HLConfigChannelAdc>().mid(first, count))
        out << ch;
    return out;
}

// The script: the rig's devices with a converter chain on every analog channel, a periodic frame selector over 16
// channels with an Average and a Spectrum of its frames, four time graphs of 8 channels in the data view, every
// channel recorded.
QSharedPointer<AXWExperimentConfig> document(const QString &storeDir)
{
    auto doc = QSharedPointer<AXWExperimentConfig>::create();
    HLConfig *root = doc->config();
    AcqError err;
    AppTest::addServer(root, err);
    AppTest::addCrate(root, QStringLiteral("SOAK"), err);
    QList<HLConfigDevice *> mbx;
    for (int slot = 1; slot <= moduleCount; ++slot)
        mbx << AppTest::addMbx310(root, QStringLiteral("SOAK"), slot, QStringLiteral("310-%1").arg(slot), 32,
                                  mbxChannelHz, err);
    HLConfigDevice *u780 = AppTest::addU780(root, u780Serial, err);
    if (!u780 || mbx.contains(nullptr))
        return nullptr;
    auto *cfg = static_cast<Acq::z780Config *>(u780->devConfig().data());
    for (int ch = 0; ch < 32; ++ch)
        cfg->z780Adc()->adcSetChEnabled(ch, true);
    cfg->z780Adc()->adcSetFreq(u780AdcHz * 32);
    for (int ch = 0; ch < 16; ++ch)
        cfg->z780InDig()->inDigSetChEnabled(ch, true);
    cfg->z780InDig()->inDigSetFreq(u780DigHz);
    cfg->update();
    for (const HLConfigDevice *device : mbx + QList<HLConfigDevice *>{u780}) {
        for (HLConfigChannelAdc *ch : device->channelsOf<HLConfigChannelAdc>())
            addConverterChain(ch, err);
    }

    // Frames of 1,024 points every 100 ms from the first 16 channels of the second module.
    auto *frames = qobject_cast<HLFrameSelectorTimePeriodicConfig *>(
        HLFrameSelectorPlugin::findPlugin(HLFrameSelectorPlugin::timePeriodicId())->createConfig(root));
    HLConfigFrameSelectorsCtl::fromRoot(root)->insertObject(frames, err);
    frames->duration()->setCfgPointsMode(true);
    frames->duration()->setCfgPoints(frameSize);
    frames->period()->setCfgPointsMode(false);
    frames->period()->setCfgTime(HLRelTime::fromSecs(frameSeconds));
    setChannels(frames->input(), adcChannels(mbx.at(1), 0, 16));
    for (const QString &kind : {HLProcChModulePlugin::avgId(), HLProcChModulePlugin::fftId()}) {
        auto *m =
            qobject_cast<HLConfigProcChModuleInstPerCh *>(HLProcChModulePlugin::findPlugin(kind)->createConfig(root));
        if (!m)
            return nullptr;
        HLConfigProcChModuleCtl::fromRoot(root)->insertObject(m, err);
        m->input()->setChannelsRef(
            HLConfigChannelsRefPlugins::configFromJson(m->input()->candidatesRef(), {{"TypeKey", "All"}}, err));
    }

    // Four time graphs of 8 channels: the first module's, the fourth's, the last one's and the U780's.
    auto *views = dynamic_cast<HLConfigDataviewCtl *>(root->module(HLConfig::moduleDataview()));
    HLConfigDataview *view = views ? views->execDataview() : nullptr;
    if (!view)
        return nullptr;
    HLConfigDataviewLayout *layout = view->windows().first()->pages().first()->layout();
    QList<HLTimeGraphConfig *> graphs;
    for (HLConfigDataviewLayoutElement *element : layout->elements()) {
        if (auto *g = qobject_cast<HLTimeGraphConfig *>(element->elementConfig()))
            graphs << g;
    }
    const HLVisualElementPlugin *graphKind =
        HLPluginFamily<HLVisualElementPlugin>::instance().find(HLDataviewPlugins::timeGraphId());
    while (graphs.size() < 4) {
        HLConfigDataviewLayoutElement *element = layout->addNewElement(graphKind, err);
        if (!element)
            return nullptr;
        graphs << qobject_cast<HLTimeGraphConfig *>(element->elementConfig());
    }
    const HLConfigDevice *shown[] = {mbx.at(0), mbx.at(3), mbx.at(moduleCount - 1), u780};
    for (int i = 0; i < 4; ++i)
        setChannels(graphs.at(i)->input(), adcChannels(shown[i], 0, 8));

    HLConfigStorage *storage = HLConfigStorage::fromRoot(root);
    storage->setStoreDir(storeDir);
    storage->writeCtrl()->setWriteOnStart(true);
    // The channels stored as the storage settings enable them: every continuous channel (the frames are not).
    const bool devicesOnly = qEnvironmentVariable("AXW_BENCH_SOAK_STORE") == QLatin1String("devices");
    for (HLConfigStorageChannel *ch : storage->channels()->storageChannels()) {
        ch->setEncoding(analogEncoding()); // the analog channels
        if (devicesOnly && !ch->channelDirName().startsWith(QLatin1String("ch_dev_")))
            ch->setEnabled(false);
    }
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
        out[s.mid(open + 1, close - open - 1) + '-' + tid.toLatin1()] +=
            (fields.value(11).toDouble() + fields.value(12).toDouble()) / tick;
    }
    return out;
}

// Checks a channel's stored samples as they are read: on the channel's grid from its first sample, none missing
// and none twice (the last sample of a segment comes one tick after the segment's end). A channel of frames steps
// from a frame's last sample to the next frame's first by the period less the frame's length.
class PrefixCheck : public HLChannelDataConsumer
{
public:
    PrefixCheck(int frameSize = 0, qint64 framePeriod = 0)
        : m_frameSize(frameSize)
        , m_framePeriod(framePeriod)
    {}
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        if (!block)
            return;
        const auto *t = static_cast<const HLChannelTimeData *>(block.data());
        const qint64 dt = t->dt().fractCnt();
        const qint64 jump = m_frameSize > 0 ? m_framePeriod - (m_frameSize - 1) * dt : dt;
        for (int i = 0; i < t->count(); ++i) {
            const qint64 time = t->firstTime().fractCnt() + i * dt;
            if (count > 0) {
                const qint64 step = time - last;
                const bool next = step >= dt - 1 && step <= dt + 1;
                const bool nextFrame = step >= jump - 1 && step <= jump + 1;
                if (!next && !nextFrame)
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

private:
    int m_frameSize;
    qint64 m_framePeriod;
};

PrefixCheck checkChannel(const QString &channelDir, bool *readOk, int frameSize = 0, qint64 framePeriod = 0)
{
    PrefixCheck out(frameSize, framePeriod);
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

// Every 10 s of the run: resident size and glibc's heap (bytes in use, free in the arenas, mapped chunks), printed
// as a line on stderr; AXW_BENCH_SOAK_TRIM=1 also returns the heap's free pages (malloc_trim) after each sample and
// prints the resident size after it; AXW_BENCH_SOAK_MALLOC_INFO=<file> writes glibc's malloc_info there every minute.
// Every second: the storage writer's backlog, the data time received minus the
// data time it has written.
class MemoryTrace
{
public:
    MemoryTrace(const std::function<HLRelTime()> &acq, const std::atomic<qint64> *written)
        : m_acq(acq)
        , m_written(written)
        , m_trim(qEnvironmentVariableIntValue("AXW_BENCH_SOAK_TRIM") > 0)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        const QByteArray infoPath = qgetenv("AXW_BENCH_SOAK_MALLOC_INFO");
        if (!infoPath.isEmpty())
            m_mallocInfo = std::fopen(infoPath.constData(), "w");
    }
    ~MemoryTrace()
    {
        if (m_mallocInfo)
            std::fclose(m_mallocInfo);
    }
    void start()
    {
        m_clock.start();
        m_timer.start(1000);
    }
    void stop() { m_timer.stop(); }
    double backlogMaxMs() const { return m_backlogMax; }
    // The resident size passed 4 GiB: the run ends early, the machine's memory is shared.
    bool overLimit() const { return m_overLimit; }
    double backlogEndMs() const { return m_backlogEnd; }

private:
    void tick()
    {
        const qint64 written = m_written->load();
        const HLRelTime received = m_acq();
        if (written > 0) {
            // The refresh timer's time may trail the writer's by a refresh: no backlog then.
            m_backlogEnd = std::max(0.0, double(received.fractCnt() - written) / HLRelTime::fractInMs);
            m_backlogMax = std::max(m_backlogMax, m_backlogEnd);
        }
        if (residentMiB() > 4096)
            m_overLimit = true;
        if (++m_ticks % 10 != 0)
            return;
        const struct mallinfo2 heap = mallinfo2();
        std::fprintf(stderr,
                     "soak t=%.0f s rss=%.1f MiB heap_used=%.1f MiB heap_free=%.1f MiB mmapped=%.1f MiB "
                     "backlog=%.0f ms",
                     received.toSecs(), residentMiB(), double(heap.uordblks) / 1048576.0,
                     double(heap.fordblks) / 1048576.0, double(heap.hblkhd) / 1048576.0, m_backlogEnd);
        if (m_mallocInfo && m_ticks % 60 == 0) {
            std::fprintf(m_mallocInfo, "<!-- t=%.0f s -->\n", received.toSecs());
            malloc_info(0, m_mallocInfo);
            std::fflush(m_mallocInfo);
        }
        if (m_trim) {
            malloc_trim(0);
            std::fprintf(stderr, " rss_trimmed=%.1f MiB", residentMiB());
        }
        std::fprintf(stderr, "\n");
    }

    std::function<HLRelTime()> m_acq;
    const std::atomic<qint64> *m_written;
    bool m_trim;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_ticks = 0;
    double m_backlogMax = 0;
    double m_backlogEnd = 0;
    bool m_overLimit = false;
    std::FILE *m_mallocInfo = nullptr;
};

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
        // The recording and 2 GB for the machine's other users.
        const double needed = diskBytesPerSecond() * (seconds + 10) + 2e9;
        if (double(QStorageInfo(root.path()).bytesAvailable()) < needed) {
            state.SkipWithError(
                qPrintable(QStringLiteral("%1 GB of free disk needed in %2 (AXW_BENCH_SOAK_ENCODING=uint16 "
                                          "needs less)")
                               .arg(needed / 1e9, 0, 'f', 1)
                               .arg(QDir::tempPath())));
            return;
        }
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
        std::atomic<qint64> written{0};
        auto *storageMember = launcher.scheme() ? dynamic_cast<HLStorage *>(launcher.scheme()->storage()) : nullptr;
        if (!storageMember || !storageMember->writeCtrl()->task()) {
            state.SkipWithError("the storage writer did not start");
            return;
        }
        HLManualTimeTracker *writtenTime = storageMember->writeCtrl()->task()->blockTimeTracker();
        QObject::connect(
            writtenTime, &HLTimeTracker::timeUpdate, writtenTime,
            [&written](HLRelTime t, HLRelTime) { written.store(t.fractCnt()); }, Qt::DirectConnection);
        MemoryTrace trace(acq, &written);
        trace.start();
        const int firstMark = std::min(60, std::max(1, seconds / 3));
        waitFor([&] { return trace.overLimit() || acq() >= HLRelTime::fromMs(qint64(firstMark) * 1000); },
                (firstMark + 120) * 1000);
        const double rssFirst = residentMiB();
        waitFor([&] { return trace.overLimit() || acq() >= HLRelTime::fromMs(qint64(seconds) * 1000); },
                (seconds + 120) * 1000);
        if (trace.overLimit())
            std::fprintf(stderr, "error: resident size over 4 GiB, the run ends early\n");
        const double rssEnd = residentMiB();
        trace.stop();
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
        // Whole frames in the run: one Average value each.
        const double frameCount = std::floor((length - frameSize / mbxChannelHz) / frameSeconds) + 1;
        for (const QString &name : chs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const bool framed = name.startsWith(QStringLiteral("ch_framesel_"));
            const bool perFrame = name.startsWith(QStringLiteral("ch_proc_"));
            const PrefixCheck c = checkChannel(chs.filePath(name), &readOk, framed ? frameSize : 0,
                                               HLRelTime::fromSecs(frameSeconds).fractCnt());
            ++channels;
            lost += c.lostBlocks;
            storedMin = storedMin < 0 ? c.count : std::min(storedMin, c.count);
            const bool u780 = name.contains(QStringLiteral("Device") + QString::number(moduleCount + 3));
            const double hz = !u780 ? mbxChannelHz : name.contains(QStringLiteral("DigIn")) ? u780DigHz : u780AdcHz;
            const double expected = framed ? frameCount * frameSize : perFrame ? frameCount : hz * length;
            shortfall = std::max(shortfall, 1.0 - double(c.count) / expected);
            if (c.lostBlocks > 0 || double(c.count) < std::floor(expected))
                std::fprintf(stderr, "stored %s: %lld samples of %.0f, %lld gaps\n", qPrintable(name), c.count,
                             expected, c.lostBlocks);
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
        state.counters["rss_over_limit"] = trace.overLimit() ? 1 : 0;
        state.counters["writer_backlog_max_ms"] = trace.backlogMaxMs();
        state.counters["writer_backlog_end_ms"] = trace.backlogEndMs();
        std::vector<std::pair<double, QByteArray>> busy;
        for (const auto &t : cpu1)
            busy.emplace_back((t.second - (cpu0.count(t.first) ? cpu0.at(t.first) : 0.0)) / std::max(dataSeconds, 1e-3),
                              t.first);
        std::sort(busy.rbegin(), busy.rend());
        // Every thread that took at least 5 ms a second of data.
        for (size_t i = 0; i < busy.size() && busy[i].first >= 0.005; ++i)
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
