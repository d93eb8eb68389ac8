// Recording: the channel writer's write rate per encoding and block size (100 ... 10000 samples per block, 32 MiB
// of file data per case in 5 rounds) against dd writing blocks of the same byte size to the same directory after
// each round, the ratio's min / median / max (goal: at least 0.8 for every encoding), and against dd's loop run
// in this process, 32 MiB more per case in stretches of about 256 KiB taking turns with the writer's, the ratio
// per round (vs_ddloop_*: both sides see the same load of the machine, which the rounds of dd alone do not); and
// a writer task recording 60 s of two channels at 10 kHz (Double and packed bits, 100 ms blocks) sent at 10, 100
// and 1000 times real time, sampling its backlog (data time sent minus data time written) and the resident size
// every simulated second: both must stay flat.
// AXW_BENCH_STORAGE_DIR sets the directory (default: the temporary directory).
#include "app/axwregistration.h"
#include "bench/benchmain.h"
#include "bench/benchstats.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlstoragechannelwriter.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storage/hlstoragewritetask.h"
#include "hl/storage/hlstoragewritetimeresolver.h"
#include "tests/common/axwtestchannels.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

namespace {
constexpr qint64 writeBytesPerCase = 32LL * 1024 * 1024;

QString benchDir()
{
    const QString dir = qEnvironmentVariable("AXW_BENCH_STORAGE_DIR");
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

// Seconds dd takes for count blocks of bs bytes into dir (its own report), or -1.
double ddSeconds(const QString &dir, qint64 bs, qint64 count)
{
    QProcess dd;
    const QString out = QDir(dir).filePath(QStringLiteral("dd.out"));
    dd.start(QStringLiteral("dd"), {QStringLiteral("if=/dev/zero"), QStringLiteral("of=") + out,
                                    QStringLiteral("bs=%1").arg(bs), QStringLiteral("count=%1").arg(count)});
    dd.waitForFinished(-1);
    QFile::remove(out);
    // "... bytes (...) copied, 0.0387 s, 1.7 GB/s"
    const QString report = QString::fromUtf8(dd.readAllStandardError());
    const int copied = report.lastIndexOf(QStringLiteral("copied, "));
    if (dd.exitCode() != 0 || copied < 0)
        return -1;
    return report.mid(copied + 8).section(QLatin1Char(' '), 0, 0).toDouble();
}

// dd's loop (if=/dev/zero of=<file> bs=<bytes>) in this process: its flags, a page-aligned buffer, one read and
// one write per block.
class DdLoop
{
public:
    DdLoop(const QString &file, qint64 bs)
        : m_file(file)
        , m_bs(bs)
        , m_buffer(static_cast<char *>(std::aligned_alloc(4096, std::size_t((bs + 4095) / 4096 * 4096))))
    {
        m_zero = ::open("/dev/zero", O_RDONLY);
        m_fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    }
    ~DdLoop()
    {
        ::close(m_zero);
        ::close(m_fd);
        std::free(m_buffer);
        QFile::remove(m_file);
    }
    bool isOpen() const { return m_buffer && m_zero >= 0 && m_fd >= 0; }
    bool copy(qint64 blocks)
    {
        for (qint64 k = 0; k < blocks; ++k) {
            if (::read(m_zero, m_buffer, std::size_t(m_bs)) != m_bs || ::write(m_fd, m_buffer, std::size_t(m_bs)) != m_bs)
                return false;
        }
        return true;
    }

private:
    QString m_file;
    qint64 m_bs;
    char *m_buffer;
    int m_zero = -1;
    int m_fd = -1;
};

// A block of n samples from sample index first, dt ticks apart, discrete or analog.
QSharedPointer<const HLChannelTimeData> makeBlock(bool discrete, qint64 first, int n, qint64 dt,
                                                  const QVector<double> &values, const QByteArray &bits)
{
    if (discrete)
        return QSharedPointer<const HLChannelTimeData>(
            new HLChannelDiscreteData(HLRelTime(first * dt), HLRelTime(dt), bits, n, 0));
    return QSharedPointer<const HLChannelTimeData>(
        new HLChannelAnalogData(HLRelTime(first * dt), HLRelTime(dt), values));
}

// The writer's rate for one encoding and block size against dd's for the same bytes per block, in alternating
// rounds (each writing its share of the case's bytes): min / median / max of the ratio over the rounds. Each round
// first takes turns with dd's loop in this process, then times the writer alone against dd.
void BM_Write(benchmark::State &state, const QString &encodingId, int samples)
{
    HLStorageSegmentParams params;
    params.encoding = HLStorageDataAccessPlugin::Family::instance().find(encodingId);
    params.dataType = params.encoding->dataTypes().first();
    params.access.minValue = -10;
    params.access.maxValue = 10;
    QTemporaryDir tmp(QDir(benchDir()).filePath(QStringLiteral("axw-bench-XXXXXX")));
    const qint64 dt = HLRelTime::fractInUs * 10; // 100 kHz
    QVector<double> values(samples);
    for (int i = 0; i < samples; ++i)
        values[i] = (i % 2000) * 0.01 - 10;
    const QByteArray bits((samples + 7) / 8, char(0x5a));
    const int rounds = 5;
    const bool discrete = params.dataType == &HLChannelDataTypes::discrete();

    std::vector<double> ratios, loopRatios, writerRates, ddRates;
    qint64 bytes = 0;
    qint64 bytesPerBlock = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            QDir(tmp.filePath(QStringLiteral("seg"))).removeRecursively();
            HLStorageWriteTimeResolver resolver;
            HLStorageChannelWriter writer(params, tmp.filePath(QStringLiteral("seg")), &resolver);
            AcqError err;
            writer.start(1, err);
            writer.startWrite(HLRelTime(), err);
            // Warm the segment up: its files exist before the timing starts.
            writer.processBlock(makeBlock(discrete, 0, samples, dt, values, bits), err);
            const QString dataFile =
                QDir(tmp.filePath(QStringLiteral("seg"))).filePath(QStringLiteral("000000000/segdata.dat"));
            const qint64 before = QFileInfo(dataFile).size();
            bytesPerBlock = qMax<qint64>(1, before);
            const qint64 count = qMax<qint64>(1000, writeBytesPerCase / rounds / bytesPerBlock);
            QElapsedTimer timer;
            {
                // Turns of about 256 KiB each: writer, dd's loop, writer, ... into files of their own.
                HLStorageWriteTimeResolver turnResolver;
                HLStorageChannelWriter turnWriter(params, tmp.filePath(QStringLiteral("turns")), &turnResolver);
                turnWriter.start(1, err);
                turnWriter.startWrite(HLRelTime(), err);
                turnWriter.processBlock(makeBlock(discrete, 0, samples, dt, values, bits), err);
                DdLoop loop(tmp.filePath(QStringLiteral("ddloop.out")), bytesPerBlock);
                const qint64 turn = qMax<qint64>(1, 256 * 1024 / bytesPerBlock);
                qint64 writerNs = 0, loopNs = 0;
                for (qint64 k = 1; k <= count && err.isSuccess();) {
                    const qint64 n = qMin(turn, count + 1 - k);
                    timer.start();
                    for (qint64 end = k + n; k < end && err.isSuccess(); ++k)
                        turnWriter.processBlock(makeBlock(discrete, k * samples, samples, dt, values, bits), err);
                    writerNs += timer.nsecsElapsed();
                    timer.start();
                    if (!loop.isOpen() || !loop.copy(n)) {
                        state.SkipWithError("dd's loop cannot write");
                        return;
                    }
                    loopNs += timer.nsecsElapsed();
                }
                turnWriter.closeAll(err);
                QDir(tmp.filePath(QStringLiteral("turns"))).removeRecursively();
                loopRatios.push_back(writerNs > 0 ? double(loopNs) / double(writerNs) : 0);
            }
            timer.start();
            for (qint64 k = 1; k <= count && err.isSuccess(); ++k)
                writer.processBlock(makeBlock(discrete, k * samples, samples, dt, values, bits), err);
            const double seconds = timer.nsecsElapsed() / 1e9;
            if (!err.isSuccess()) {
                state.SkipWithError(err.text().toUtf8().constData());
                return;
            }
            const qint64 written = QFileInfo(dataFile).size() - before;
            writer.closeAll(err);
            const double dd = ddSeconds(tmp.path(), bytesPerBlock, count);
            bytes += written;
            writerRates.push_back(written / seconds / 1e6);
            ddRates.push_back(dd > 0 ? written / dd / 1e6 : 0);
            ratios.push_back(dd > 0 && seconds > 0 ? dd / seconds : 0);
        }
    }
    state.SetBytesProcessed(bytes);
    state.counters["block_bytes"] = double(bytesPerBlock);
    state.counters["writer_MBps"] = benchMedian(writerRates);
    state.counters["dd_MBps"] = benchMedian(ddRates);
    state.counters["vs_dd_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["vs_dd_median"] = benchMedian(ratios);
    state.counters["vs_dd_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["vs_ddloop_min"] = *std::min_element(loopRatios.begin(), loopRatios.end());
    state.counters["vs_ddloop_median"] = benchMedian(loopRatios);
    state.counters["vs_ddloop_max"] = *std::max_element(loopRatios.begin(), loopRatios.end());
}

// 60 s of two channels at 10 kHz through a writer task on its own thread, sent at speed times real time.
void BM_SessionSteady(benchmark::State &state)
{
    const int speed = int(state.range(0));
    const qint64 dt = HLRelTime::fractInUs * 100; // 10 kHz
    const int perBlock = 1000;                    // 100 ms
    const int blocks = 600;                       // 60 s
    for (auto _ : state) {
        QTemporaryDir tmp(QDir(benchDir()).filePath(QStringLiteral("axw-bench-XXXXXX")));
        TstChGraph g;
        TstChSource *dev = g.source(g.dev, QStringLiteral("d"), {QStringLiteral("A")});
        dev->add(QStringLiteral("D"), HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        g.flush();
        HLConfigStorage *storage = HLConfigStorage::fromRoot(&g.cfg);
        const auto &encodings = HLStorageDataAccessPlugin::Family::instance();
        HLConfigStorageChannel *a = storage->channels()->storageChannel(dev->ch(0));
        HLConfigStorageChannel *d = storage->channels()->storageChannel(dev->ch(1));
        a->setEncoding(encodings.find(HLStorageDataAccessPlugin::analogDoubleId()));
        d->setEncoding(encodings.find(HLStorageDataAccessPlugin::discretePackedBitsId()));
        HLExecSessionInfo session;
        session.setStorageDir(tmp.path());
        session.setStorageEnable(true);
        auto *task = new HLStorageWriteTask;
        QPointer<HLStorageWriteTask> alive(task);
        const int chA = task->addChannel(a);
        const int chD = task->addChannel(d);
        task->setSession(&session);
        std::atomic<qint64> written{0};
        std::atomic<bool> finished{false};
        QObject::connect(task->blockTimeTracker(), &HLTimeTracker::timeUpdate,
                         [&written](HLRelTime t, HLRelTime) { written.store(t.fractCnt()); });
        QObject::connect(task, &HLStorageWriteTask::finished, [&finished] { finished.store(true); });
        HLBgTaskLauncher::instance()->startTask(task, true, QStringLiteral("axw-storage"));
        QMetaObject::invokeMethod(task, "startWrite", Qt::QueuedConnection, Q_ARG(HLRelTime, HLRelTime()));

        QVector<double> values(perBlock);
        for (int i = 0; i < perBlock; ++i)
            values[i] = i * 0.001;
        const QByteArray bits(perBlock / 8, char(0x35));
        double backlogMax = 0, backlogEnd = 0, rssFirst = 0, rssMax = 0, rssLast = 0;
        QElapsedTimer clock;
        clock.start();
        for (int b = 0; b < blocks; ++b) {
            const qint64 first = qint64(b) * perBlock;
            task->processData(HLMapIndex(chA), HLChannelDataConstPtr(new HLChannelAnalogData(HLRelTime(first * dt),
                                                                                             HLRelTime(dt), values)));
            task->processData(HLMapIndex(chD), HLChannelDataConstPtr(new HLChannelDiscreteData(
                                                   HLRelTime(first * dt), HLRelTime(dt), bits, perBlock, 0)));
            const qint64 sentTicks = (first + perBlock - 1) * dt;
            const qint64 dueNs = sentTicks / (HLRelTime::fractInUs / 1000) / speed;
            while (clock.nsecsElapsed() < dueNs)
                QThread::usleep(50);
            if ((b + 1) % 10 == 0) { // every simulated second
                const double backlogMs = double(sentTicks - written.load()) / HLRelTime::fractInMs;
                backlogMax = qMax(backlogMax, backlogMs);
                backlogEnd = backlogMs;
                rssLast = residentMiB();
                if (b + 1 == 10)
                    rssFirst = rssLast;
                rssMax = qMax(rssMax, rssLast);
            }
        }
        emit task->finishRequested(HLRelTime((qint64(blocks) * perBlock - 1) * dt), 3000);
        while (!finished.load())
            QThread::msleep(1);
        task->stopRequest();
        while (alive)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        state.counters["backlog_max_ms"] = backlogMax;
        state.counters["backlog_end_ms"] = backlogEnd;
        state.counters["rss_1s_MiB"] = rssFirst;
        state.counters["rss_60s_MiB"] = rssLast;
        state.counters["rss_max_MiB"] = rssMax;
    }
}
} // namespace

BENCHMARK(BM_SessionSteady)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    for (const QString &enc :
         {HLStorageDataAccessPlugin::analogDoubleId(), HLStorageDataAccessPlugin::analogFloatId(),
          HLStorageDataAccessPlugin::analogUInt16Id(), HLStorageDataAccessPlugin::discretePackedBitsId(),
          HLStorageDataAccessPlugin::discreteByteId()}) {
        for (int samples : {100, 1000, 10000}) {
            benchmark::RegisterBenchmark(QStringLiteral("BM_Write/%1/%2").arg(enc).arg(samples).toUtf8().constData(),
                                         [enc, samples](benchmark::State &st) { BM_Write(st, enc, samples); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return true;
});
} // namespace
