#ifndef EXPORTFIXTURE_H
#define EXPORTFIXTURE_H

#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/exec/views/hltimeresolver.h"
#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/storage/export/hldataexporter.h"
#include "hl/storage/export/hldataexportformat.h"
#include "hl/storage/export/hldataexportstoreddata.h"
#include "hl/storage/hlstoragechannelreader.h"
#include "tests/common/axwtestfiles.h"
#include "tests/hl/storage/storagetestconfig.h"
#include "tests/hl/storage/storagetesthelpers.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace StorageTest {

constexpr qint64 ms = HLRelTime::fractInMs;

// The recording's length and its wall-clock start, 2024-03-05 14:07:09.250 local time.
class TestStoredData : public HLDataExportStoredData
{
public:
    TestStoredData() { resolver.startInterval(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250))); }
    HLRelTime totalTime() const override { return total; }
    HLBgTaskLauncher *taskLauncher() const override { return nullptr; }
    const HLTimeResolver *timeResolver() const override { return &resolver; }
    HLRelTime total = HLRelTime::fromSecs(1.0);
    HLIntervalTimeResolver resolver;
};

// Stored channels of one device (A and B unless named); the export selects all of them, at a manual rate.
struct ExportFixture
{
    explicit ExportFixture(const QStringList &ids = {"A", "B"})
        : f(ids)
        , settings(&f.g.cfg)
    {
        session.setStorageDir(tmp.path());
        settings.input()->setChannelsRef(new HLConfigDataExportChannelRef(&f.g.cfg));
        manual = new HLChannelsFreqManualConfig(&f.g.cfg);
        settings.frequency()->setFreqConfig(manual);
        f.g.flush();
    }
    // Writes one segment of channel i in that encoding; the channel is read from then on.
    void writeBlock(int i, const QString &encodingId, const HLChannelTimeData &block)
    {
        HLStorageChannelReader reader(f.of(i));
        AcqError err;
        reader.setSession(session, err);
        HLStorageSegment seg(params(encodingId), QDir(reader.segmentsDir()).filePath("000000000"));
        seg.openWrite(block, HLRelTime::invalid(), nullptr, err);
        seg.write(block, err);
        seg.close(err);
        QVERIFY2(err.isSuccess(), qPrintable(err.text()));
        openChannel(i);
    }
    // Channel i is read from the session's recording from then on.
    void openChannel(int i)
    {
        auto ch = std::make_unique<HLStorageChannel>(f.of(i));
        ch->open(session);
        table.insert(f.dev->ch(i)->configKey(), HLStorageSourceEntry{ch.get(), 0});
        channels.push_back(std::move(ch));
    }
    // Analog samples of channel i from start, dt ticks apart.
    void write(int i, const QVector<double> &values, qint64 start, qint64 dt)
    {
        writeBlock(i, "AnalogDouble", HLChannelAnalogData(HLRelTime(start), HLRelTime(dt), values));
    }
    void setFormat(const QString &typeId)
    {
        settings.setFormatType(HLPluginFamily<HLDataExportFormatPlugin>::instance().find(typeId));
    }
    template <typename Config> Config *format() const { return static_cast<Config *>(settings.format()); }
    void setTitle(int i, const QString &title)
    {
        settings.channels()->findByChannel(f.dev->ch(i))->setCustomName(title);
    }
    // Prepares and runs the export in this thread.
    AcqError run(HLProgressTracker *progress = nullptr, const HLCancelIndicator *cancel = nullptr)
    {
        AcqError err;
        job.run(&data, table, &settings, err);
        if (err.isSuccess())
            job.exporter()->exportToFile(data, file, cancel, progress, err);
        return err;
    }
    QStringList lines() const
    {
        const QString text = QString::fromUtf8(AxwTest::readFile(file));
        QStringList out = text.split("\r\n");
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    QTemporaryDir tmp;
    StorageFixture f;
    HLExecSessionInfo session;
    HLConfigDataExport settings;
    HLChannelsFreqManualConfig *manual;
    std::vector<std::unique_ptr<HLStorageChannel>> channels;
    HLStorageSourceTable table;
    TestStoredData data;
    HLDataExportJob job;
    QString file = tmp.filePath("out.csv");
};

// Runs python3 with a reader script of tests/hl/storage/exportfiles and its arguments; the script prints JSON.
// A failing script fails the calling test with its error output.
inline QJsonDocument runReader(const QString &script, const QStringList &args)
{
    QProcess p;
    p.start("/usr/bin/python3", QStringList{QStringLiteral(AXW_STORAGE_TEST_FILES "/") + script} + args);
    const bool finished = p.waitForFinished(120000);
    const QByteArray err = p.readAllStandardError();
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(script), err.constData());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput());
}

} // namespace StorageTest

#endif // EXPORTFIXTURE_H
