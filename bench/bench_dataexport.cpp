// Export of stored analog channels: rows per second of each format and the peak resident size while
// exporting, which must not grow with the number of rows. CSV for 8, 32 and 128 channels (compare with pandas'
// to_csv of the same matrix); XLSX, LVM and Mera for 32 channels. XLSX runs beside a bare libxlsxwriter loop in
// constant-memory mode writing the same cells (target: at least 0.9 times its rows per second); both report
// min, median and max of their runs, and BM_XlsxAgainstBare runs them in turns and reports the ratio. Rows: 1e4
// and 1e5 (AXW_BENCH_EXPORT_ROWS sets the larger).

#include "app/axwregistration.h"
#include "bench/benchmain.h"
#include "bench/benchstats.h"
#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/storage/export/hldataexporter.h"
#include "hl/storage/export/hldataexportformat.h"
#include "hl/storage/export/hldataexportstoreddata.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlstoragechannelreader.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storage/hlstoragesegment.h"
#include "tests/common/axwtestchannels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {
constexpr qint64 dt = HLRelTime::fractInMs;

class StoredData : public HLDataExportStoredData
{
public:
    HLRelTime totalTime() const override { return total; }
    HLBgTaskLauncher *taskLauncher() const override { return nullptr; }
    HLRelTime total;
};

double sampleValue(qint64 i)
{
    return double(i) * 0.5;
}

// A recording of channels × rows analog samples at 1 kHz in a temporary directory, and export settings that
// select all of it at 1 kHz.
struct Recording
{
    Recording(int channels, qint64 rows)
        : settings(nullptr)
    {
        QStringList ids;
        for (int i = 0; i < channels; ++i)
            ids << QStringLiteral("c%1").arg(i);
        TstChSource *dev = g.source(g.dev, QStringLiteral("d"), ids);
        g.flush();
        session.setStorageDir(tmp.path());
        HLConfigStorage *storage = HLConfigStorage::fromRoot(&g.cfg);
        HLStorageSegmentParams params;
        params.encoding = HLStorageDataAccessPlugin::Family::instance().find(QStringLiteral("AnalogDouble"));
        params.dataType = params.encoding->dataTypes().first();
        QVector<double> values(static_cast<int>(rows));
        for (int i = 0; i < values.size(); ++i)
            values[i] = sampleValue(i);
        for (int c = 0; c < channels; ++c) {
            HLConfigStorageChannel *stored = storage->channels()->storageChannel(dev->ch(c));
            HLStorageChannelReader reader(stored);
            AcqError err;
            reader.setSession(session, err);
            HLStorageSegment seg(params, QDir(reader.segmentsDir()).filePath(QStringLiteral("000000000")));
            const HLChannelAnalogData block{HLRelTime(0), HLRelTime(dt), values};
            seg.openWrite(block, HLRelTime::invalid(), nullptr, err);
            seg.write(block, err);
            seg.close(err);
            auto source = std::make_unique<HLStorageChannel>(stored);
            source->open(session);
            table.insert(dev->ch(c)->configKey(), HLStorageSourceEntry{source.get(), 0});
            sources.push_back(std::move(source));
        }
        settings = std::make_unique<HLConfigDataExport>(&g.cfg);
        settings->input()->setChannelsRef(new HLConfigDataExportChannelRef(&g.cfg));
        auto *manual = new HLChannelsFreqManualConfig(&g.cfg);
        settings->frequency()->setFreqConfig(manual);
        manual->setManualFreq(1000);
        g.flush();
        data.total = HLRelTime((rows - 1) * dt);
    }
    void setFormat(const QString &typeId)
    {
        settings->setFormatType(HLPluginFamily<HLDataExportFormatPlugin>::instance().find(typeId));
    }

    QTemporaryDir tmp;
    TstChGraph g;
    HLExecSessionInfo session;
    std::vector<std::unique_ptr<HLStorageChannel>> sources;
    HLStorageSourceTable table;
    std::unique_ptr<HLConfigDataExport> settings;
    StoredData data;
};

// Peak resident size from here on: the work that follows alone, not what came before.
void resetPeakRss()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

void reportPeakRss(benchmark::State &state)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            state.counters["peak_rss_MiB"] = line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
}

// Exports the recording in the format typeId on every iteration; the target is removed between runs.
void runExport(benchmark::State &state, const QString &typeId, const QString &target)
{
    const int channels = int(state.range(0));
    const qint64 rows = state.range(1);
    Recording rec(channels, rows);
    rec.setFormat(typeId);
    const QString file = rec.tmp.filePath(target);
    resetPeakRss();
    for (auto _ : state) {
        if (typeId == QLatin1String("mera")) {
            QDir(file).removeRecursively();
            QDir().mkpath(file);
        }
        HLDataExportJob job;
        AcqError err;
        job.run(&rec.data, rec.table, rec.settings.get(), err);
        if (err.isSuccess())
            job.exporter()->exportToFile(rec.data, file, nullptr, nullptr, err);
        if (!err.isSuccess())
            state.SkipWithError(qPrintable(QStringLiteral("export failed: ") + err.text()));
    }
    state.SetItemsProcessed(state.iterations() * rows);
    reportPeakRss(state);
}

void BM_CsvExport(benchmark::State &state)
{
    runExport(state, HLDataExportFormatPlugin::csvId(), QStringLiteral("out.csv"));
}

void BM_XlsxExport(benchmark::State &state)
{
    runExport(state, QStringLiteral("xlsx"), QStringLiteral("out.xlsx"));
}

void BM_LvmExport(benchmark::State &state)
{
    runExport(state, QStringLiteral("lvm"), QStringLiteral("out.lvm"));
}

void BM_MeraExport(benchmark::State &state)
{
    runExport(state, QStringLiteral("mera"), QStringLiteral("run"));
}

// The same cells as the XLSX export writes, straight through libxlsxwriter: a bold header row, then per row the
// time in seconds and one "0.000" number per channel. False when the workbook cannot be written.
bool writeBareWorkbook(const QByteArray &file, QByteArray tmpDir, const std::vector<QByteArray> &titles, qint64 rows)
{
    const int channels = int(titles.size()) - 1;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpDir.data();
    lxw_workbook *book = workbook_new_opt(file.constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "AXW Export");
    lxw_format *value = workbook_add_format(book);
    format_set_num_format(value, "0.000");
    lxw_format *time = workbook_add_format(book);
    lxw_format *header = workbook_add_format(book);
    format_set_bold(header);
    for (std::size_t c = 0; c < titles.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), titles[c].constData(), header);
    for (qint64 r = 0; r < rows; ++r) {
        const lxw_row_t row = lxw_row_t(r + 1);
        worksheet_write_number(sheet, row, 0, double(r * dt) / 1e11, time);
        for (int c = 0; c < channels; ++c)
            worksheet_write_number(sheet, row, lxw_col_t(c + 1), sampleValue(r), value);
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

std::vector<QByteArray> bareTitles(int channels)
{
    std::vector<QByteArray> titles{"Time"};
    for (int c = 0; c < channels; ++c)
        titles.push_back(QStringLiteral("d. c%1").arg(c).toUtf8());
    return titles;
}

void BM_XlsxBareLibrary(benchmark::State &state)
{
    const int channels = int(state.range(0));
    const qint64 rows = state.range(1);
    QTemporaryDir tmp;
    const QByteArray file = QFile::encodeName(tmp.filePath(QStringLiteral("bare.xlsx")));
    const std::vector<QByteArray> titles = bareTitles(channels);
    resetPeakRss();
    for (auto _ : state) {
        if (!writeBareWorkbook(file, QFile::encodeName(tmp.path()), titles, rows))
            state.SkipWithError("workbook_close failed");
    }
    state.SetItemsProcessed(state.iterations() * rows);
    reportPeakRss(state);
}

// The export and the bare loop taking turns on the same recording and directory, so that both meet the same
// load: per round the bare loop's time over the export's (the export's rows per second against the bare loop's;
// target: at least 0.9), min / median / max over the rounds (7 at the smaller size, 3 at the larger).
void BM_XlsxAgainstBare(benchmark::State &state)
{
    const int channels = int(state.range(0));
    const qint64 rows = state.range(1);
    Recording rec(channels, rows);
    rec.setFormat(QStringLiteral("xlsx"));
    const QString file = rec.tmp.filePath(QStringLiteral("out.xlsx"));
    const QByteArray bareFile = QFile::encodeName(rec.tmp.filePath(QStringLiteral("bare.xlsx")));
    const std::vector<QByteArray> titles = bareTitles(channels);
    const int rounds = rows > 20000 ? 3 : 7;
    std::vector<double> ratios, exportMs, bareMs;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            auto start = std::chrono::steady_clock::now();
            HLDataExportJob job;
            AcqError err;
            job.run(&rec.data, rec.table, rec.settings.get(), err);
            if (err.isSuccess())
                job.exporter()->exportToFile(rec.data, file, nullptr, nullptr, err);
            const double exportSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!err.isSuccess()) {
                state.SkipWithError(qPrintable(QStringLiteral("export failed: ") + err.text()));
                return;
            }
            start = std::chrono::steady_clock::now();
            if (!writeBareWorkbook(bareFile, QFile::encodeName(rec.tmp.path()), titles, rows)) {
                state.SkipWithError("workbook_close failed");
                return;
            }
            const double bareSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ratios.push_back(bareSeconds / exportSeconds);
            exportMs.push_back(exportSeconds * 1e3);
            bareMs.push_back(bareSeconds * 1e3);
        }
    }
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_median"] = benchMedian(ratios);
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["export_ms"] = benchMedian(exportMs);
    state.counters["bare_ms"] = benchMedian(bareMs);
}

double minOf(const std::vector<double> &v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

double maxOf(const std::vector<double> &v)
{
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

// Rows of each case: AXW_BENCH_EXPORT_ROWS (default 1e5, for a run under 2 minutes) and a tenth of it.
void rowCases(benchmark::internal::Benchmark *b, const std::vector<int64_t> &channels)
{
    const qint64 large = qEnvironmentVariableIsSet("AXW_BENCH_EXPORT_ROWS")
                             ? qEnvironmentVariableIntValue("AXW_BENCH_EXPORT_ROWS")
                             : 100000;
    b->ArgsProduct({channels, {std::max<qint64>(1, large / 10), large}});
}

void csvCases(benchmark::internal::Benchmark *b)
{
    rowCases(b, {8, 32, 128});
}

void cases32(benchmark::internal::Benchmark *b)
{
    rowCases(b, {32});
}
} // namespace

BENCHMARK(BM_CsvExport)->Apply(csvCases)->Unit(benchmark::kMillisecond)->Iterations(1);

// Side by side: the export and the bare library loop, three runs each.
BENCHMARK(BM_XlsxBareLibrary)
    ->Apply(cases32)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", minOf)
    ->ComputeStatistics("max", maxOf);
BENCHMARK(BM_XlsxExport)
    ->Apply(cases32)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", minOf)
    ->ComputeStatistics("max", maxOf);

BENCHMARK(BM_XlsxAgainstBare)->Apply(cases32)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(BM_LvmExport)->Apply(cases32)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MeraExport)->Apply(cases32)->Unit(benchmark::kMillisecond)->Iterations(1);

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    return true;
});
} // namespace
