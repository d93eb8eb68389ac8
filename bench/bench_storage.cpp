// Reading recorded segments: one segment of 1e8 doubles and 1e4 segments of 1e4 doubles, read whole through
// the segment access, against a plain read() of the same bytes in chunks of the same size. The consumer sums
// the samples and keeps the largest block it saw: memory stays within one chunk.
// AXW_BENCH_STORAGE_SAMPLES sets the total sample count (default 1e8; the files take 2 x 800 MB in /tmp).
#include "bench/benchmain.h"
#include "hl/exec/blocks/hlchanneldataconnector.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storage/hlstoragedatasegmentinfo.h"
#include "hl/storage/hlstorageregistration.h"
#include "hl/storage/hlstoragesegment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {
// Writes segment directories to disk and times reading them back in two ways: through
// HLStorageSegment and a connector into a summing consumer, and with pread on the same data files.
// Two static trees, built on first use, serve both ways, so writing stays outside the timed loops.
// Writer, path list and plain reader share the nine-digit directory names, the data file name and
// 8-byte doubles, and have to be changed together. A chunk is 1048576 samples, or 8 MiB.
constexpr qint64 chunkSamples = 0x100000;

qint64 totalSamples()
{
    // A missing, non-numeric or negative value falls back to the default, and so does one above
    // the int range, 2147483647, which Qt reads as 0.
    const qint64 n = qEnvironmentVariableIntValue("AXW_BENCH_STORAGE_SAMPLES");
    return n > 0 ? n : 100000000LL;
}

class SumConsumer : public HLChannelDataConsumer
{
public:
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        // The unchecked cast holds because the trees are written with the analog double encoding.
        const auto *a = static_cast<const HLChannelAnalogData *>(block.data());
        const double *v = a->samples().constData();
        for (int i = 0, n = a->count(); i < n; ++i)
            sum += v[i];
        maxBlock = qMax<qint64>(maxBlock, a->count());
    }
    // Not reset between iterations; it exists so that the compiler cannot drop the reads.
    double sum = 0;
    qint64 maxBlock = 0;
};

// Writes segments of perSegment samples each straight into the files.
void writeTree(const QString &root, qint64 segments, qint64 perSegment)
{
    // The buffer never exceeds one chunk: 10000 samples for a segment of that size, 1048576 for
    // the one of 1e8.
    std::vector<double> buf(size_t(qMin(perSegment, chunkSamples)));
    for (size_t i = 0; i < buf.size(); ++i)
        buf[i] = double(i % 1000);
    for (qint64 s = 0; s < segments; ++s) {
        // Zero padding makes name order equal numeric order: segment 42 becomes 000000042.
        const QString dir = QDir(root).filePath(QStringLiteral("%1").arg(s, 9, 10, QLatin1Char('0')));
        QDir().mkpath(dir);
        HLStorageTimeDataSegmentInfo info;
        // Starts lie two segment lengths apart, which leaves gaps between segments. With 10000
        // samples, segment 0 ends at 9999000 and segment 1 starts at 20000000.
        info.setStartTime(HLRelTime(s * perSegment * 1000 * 2));
        info.setDt(HLRelTime(1000));
        info.setEncodingId(HLStorageDataAccessPlugin::analogDoubleId());
        // The end is the time of the last sample, not the one after it, hence perSegment - 1.
        info.setEndTime(HLRelTime(s * perSegment * 1000 * 2 + (perSegment - 1) * 1000));
        AcqError err;
        info.saveFile(QDir(dir).filePath(HLStorageDataSegmentInfo::fileName()), err);
        QFile data(QDir(dir).filePath(QStringLiteral("segdata.dat")));
        data.open(QIODevice::WriteOnly);
        // Writes the buffer repeatedly until the segment is full: 1e8 samples take 95 whole chunks
        // and a last one of 385280.
        for (qint64 left = perSegment; left > 0;) {
            const qint64 n = qMin<qint64>(left, qint64(buf.size()));
            data.write(reinterpret_cast<const char *>(buf.data()), n * 8);
            left -= n;
        }
    }
}

struct Tree
{
    Tree(qint64 segments, qint64 perSegment)
        : perSegment(perSegment)
    {
        writeTree(dir.path(), segments, perSegment);
        for (qint64 s = 0; s < segments; ++s)
            paths << QDir(dir.path()).filePath(QStringLiteral("%1").arg(s, 9, 10, QLatin1Char('0')));
    }
    // Removes the files when the tree is destroyed, which for the static trees is at program exit.
    QTemporaryDir dir;
    QStringList paths;
    qint64 perSegment;
};

Tree &oneSegment()
{
    // The library may call a benchmark function several times while it looks for an iteration
    // count; the static keeps the files from being written again.
    static Tree tree(1, totalSamples());
    return tree;
}

Tree &manySegments()
{
    // By default 10000 samples per segment. The lower bound of 1 matters for totals below 10000,
    // where the division gives 0 and the end time would fall before the start.
    static Tree tree(10000, qMax<qint64>(1, totalSamples() / 10000));
    return tree;
}

void readSegments(benchmark::State &state, Tree &tree)
{
    HLStorageSegmentParams params;
    // Finds the encoding only after hlStorageRegister has run, which the hook at the end takes
    // care of.
    params.encoding = HLStorageDataAccessPlugin::Family::instance().find(HLStorageDataAccessPlugin::analogDoubleId());
    HLStorageReadOptions options;
    options.wholeSegments = true;
    SumConsumer consumer;
    HLChannelDataConnector connector(1);
    connector.addConsumer(0, HLMapIndex(0), &consumer);
    // Opened once, as the channel reader keeps its segments open between reads.
    std::vector<std::unique_ptr<HLStorageSegment>> segments;
    for (const QString &path : qAsConst(tree.paths)) {
        segments.push_back(std::make_unique<HLStorageSegment>(params, path));
        AcqError err;
        segments.back()->openRead(err);
        // An error set before the timed loop makes that loop run zero times.
        if (!err.isSuccess())
            state.SkipWithError("open failed");
    }
    for (auto _ : state) {
        for (const auto &seg : segments) {
            AcqError err;
            // The two default times name no range; wholeSegments in the options asks for
            // everything.
            seg->readRange(HLRelTime(), HLRelTime(), connector, options, nullptr, err);
            if (!err.isSuccess())
                state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(consumer.sum);
    }
    // Same formula as in plainRead, so the two throughputs compare directly; the default trees
    // give 800000000 bytes per iteration.
    state.SetBytesProcessed(state.iterations() * tree.paths.size() * tree.perSegment * 8);
    state.counters["maxBlockSamples"] = double(consumer.maxBlock);
}

void plainRead(benchmark::State &state, Tree &tree)
{
    // One chunk, so a pread call asks for at most 8388608 bytes.
    std::vector<double> buf(static_cast<size_t>(chunkSamples));
    double sum = 0;
    std::vector<int> fds;
    for (const QString &path : qAsConst(tree.paths))
        fds.push_back(::open(QDir(path).filePath(QStringLiteral("segdata.dat")).toUtf8().constData(), O_RDONLY));
    for (auto _ : state) {
        for (int fd : fds) {
            // pread takes its position from here and leaves the descriptor's own offset alone, so
            // each iteration starts at the beginning without seeking.
            off_t pos = 0;
            ssize_t got;
            // Ends at 0, the end of the file, or at a negative result. A shorter read is fine,
            // since pos moves on by the bytes received.
            while ((got = ::pread(fd, buf.data(), buf.size() * 8, pos)) > 0) {
                for (ssize_t i = 0; i < got / 8; ++i)
                    sum += buf[size_t(i)];
                pos += got;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    for (int fd : fds)
        ::close(fd);
    state.SetBytesProcessed(state.iterations() * tree.paths.size() * tree.perSegment * 8);
}

void BM_ReadOneSegment(benchmark::State &state)
{
    readSegments(state, oneSegment());
}
void BM_PlainReadOneSegment(benchmark::State &state)
{
    plainRead(state, oneSegment());
}
void BM_ReadManySegments(benchmark::State &state)
{
    readSegments(state, manySegments());
}
void BM_PlainReadManySegments(benchmark::State &state)
{
    plainRead(state, manySegments());
}
} // namespace

BENCHMARK(BM_ReadOneSegment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadOneSegment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadManySegments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadManySegments)->Unit(benchmark::kMillisecond);

namespace {
const AxwBenchHooks hooks([] {
    hlStorageRegister();
    return true;
});
} // namespace
