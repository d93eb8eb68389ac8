// CSV export of stored analog channels: rows per second for 8, 32 and 128 channels, and the peak resident size
// while exporting, which must not grow with the number of rows. Compare with pandas' to_csv of the same matrix.

#include "app/axwregistration.h"
#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/storage/export/hldataexporter.h"
#include "hl/storage/export/hldataexportstoreddata.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlstoragechannelreader.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storage/hlstoragesegment.h"
#include "tests/common/axwtestchannels.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
class StoredData : public HLDataExportStoredData
{
public:
    HLRelTime totalTime() const override { return total; }
    HLBgTaskLauncher *taskLauncher() const override { return nullptr; }
    HLRelTime total;
};

void BM_CsvExport(benchmark::State &state)
{
    const int channels = int(state.range(0));
    const qint64 rows = state.range(1);
    const qint64 dt = HLRelTime::fractInMs;
    QTemporaryDir tmp;
    TstChGraph g;
    QStringList ids;
    for (int i = 0; i < channels; ++i)
        ids << QStringLiteral("c%1").arg(i);
    TstChSource *dev = g.source(g.dev, QStringLiteral("d"), ids);
    g.flush();
    HLExecSessionInfo session;
    session.setStorageDir(tmp.path());
    HLConfigStorage *storage = HLConfigStorage::fromRoot(&g.cfg);
    HLStorageSegmentParams params;
    params.encoding = HLStorageDataAccessPlugin::Family::instance().find(QStringLiteral("AnalogDouble"));
    params.dataType = params.encoding->dataTypes().first();
    std::vector<std::unique_ptr<HLStorageChannel>> sources;
    HLStorageSourceTable table;
    QVector<double> values(static_cast<int>(rows));
    for (int i = 0; i < values.size(); ++i)
        values[i] = i * 0.5;
    for (int c = 0; c < channels; ++c) {
        HLConfigStorageChannel *settings = storage->channels()->storageChannel(dev->ch(c));
        HLStorageChannelReader reader(settings);
        AcqError err;
        reader.setSession(session, err);
        HLStorageSegment seg(params, QDir(reader.segmentsDir()).filePath(QStringLiteral("000000000")));
        const HLChannelAnalogData block{HLRelTime(0), HLRelTime(dt), values};
        seg.openWrite(block, HLRelTime::invalid(), nullptr, err);
        seg.write(block, err);
        seg.close(err);
        auto source = std::make_unique<HLStorageChannel>(settings);
        source->open(session);
        table.insert(dev->ch(c)->configKey(), HLStorageSourceEntry{source.get(), 0});
        sources.push_back(std::move(source));
    }
    HLConfigDataExport settings(&g.cfg);
    settings.input()->setChannelsRef(new HLConfigDataExportChannelRef(&g.cfg));
    auto *manual = new HLChannelsFreqManualConfig(&g.cfg);
    settings.frequency()->setFreqConfig(manual);
    manual->setManualFreq(1000);
    g.flush();
    StoredData data;
    data.total = HLRelTime((rows - 1) * dt);
    const QString file = tmp.filePath(QStringLiteral("out.csv"));
    values = QVector<double>();
    // Peak resident size from here on: the export alone, not the recording written above.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
    clearRefs.close();
    for (auto _ : state) {
        HLDataExportJob job;
        AcqError err;
        job.run(&data, table, &settings, err);
        job.exporter()->exportToFile(data, file, nullptr, nullptr, err);
        if (!err.isSuccess())
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * rows);
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                state.counters["peak_rss_MiB"] = line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
}
} // namespace

BENCHMARK(BM_CsvExport)
    ->ArgsProduct({{8, 32, 128}, {100000, 1000000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    axwRegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
