#ifndef HLDATAEXPORTER_H
#define HLDATAEXPORTER_H

#include "hl/core/hlbgtask.h"
#include "hl/exec/blocks/hlchanneldataconsumer.h"
#include "hl/storage/hlstoragedatareader.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <memory>

class HLConfigChannel;
class HLConfigDataExport;
class HLDataExportStoredData;

// What the exporter base hands to a format: the target and the grid, in ticks.
struct HLDataExportParams
{
    QString fileName;
    HLRelTime from;
    HLRelTime to;
    HLRelTime step;
    // The wall-clock time of from, in local time; invalid when the recording has no time resolver.
    QDateTime start;
};

// Base of every exporter: checks the settings, connects the channels to the reader and runs the format.
// Prepared in the main thread, run once on the export task's thread.
class HLDataExportFormatExporter : public HLCancelIndicator
{
public:
    HLDataExportFormatExporter() = default;
    bool isCanceled() const override;
    ~HLDataExportFormatExporter() override;

    // The receiver of the channel blocks; called by prepare in the main thread.
    virtual HLChannelDataConsumer *consumer() = 0;
    // Called at the end of a successful prepare, in the main thread; empty by default.
    virtual void prepareFormat(HLDataExportStoredData &data, HLConfigDataExport *settings, AcqError &err);
    // The files the export to fileName writes besides it (none by default), for the dialog to ask about those
    // that exist. Main thread, after prepare.
    virtual QStringList companionFiles(const QString &fileName) const;
    // Writes the file; called by exportToFile on the export thread. Must not touch configuration objects
    // other than reading the settings.
    virtual void exportFile(HLDataExportStoredData &data, const HLDataExportParams &params,
                            HLStorageDataReader &reader, AcqError &err) = 0;

    // Keeps the settings (not owned), connects every channel of the input and checks channels, range and rate.
    void prepare(HLDataExportStoredData &data, const HLStorageSourceTable &table, HLConfigDataExport *settings,
                 AcqError &err);
    void exportToFile(HLDataExportStoredData &data, const QString &fileName, const HLCancelIndicator *cancel,
                      HLProgressTracker *progress, AcqError &err);
    void reportProgress(const HLBgTaskProgress &progress);
    // Whether the last exportToFile wrote its target to the end; a cancel that came after that changed nothing.
    bool isFinished() const { return m_finished; }

    HLConfigDataExport *settings() const { return m_settings; }
    HLRelTime from() const { return m_from; }
    HLRelTime to() const { return m_to; }
    HLRelTime step() const { return m_step; }
    // The number of grid rows of [from, to]: (to - from) div step + 1.
    qint64 rowCount() const;

    // The grid step of a rate in Hz; invalid for a rate that is not finite and positive or whose step is
    // not a whole positive number of ticks within the 64-bit range.
    static HLRelTime stepOfFreq(double freq);

protected:
    // Called by exportFile once the target is complete.
    void setFinished() { m_finished = true; }

private:
    const HLCancelIndicator *m_cancel = nullptr;
    HLProgressTracker *m_progress = nullptr;
    HLStorageDataReader m_reader;
    HLRelTime m_from;
    HLRelTime m_to;
    HLRelTime m_step;
    QDateTime m_start;
    HLConfigDataExport *m_settings = nullptr;
    // Set on the export thread, read once the task's finish has come.
    std::atomic<bool> m_finished{false};
};

// One channel's grid values of the current block.
struct HLDataExportChannelAccumulator
{
    HLRelTime nextTime;
    HLChannelDataValue last;
    QVector<HLChannelDataValue> values;
    qint32 capacity = 0;
    qint32 filled = 0;
};

// Base of the formats that write rows of a common time grid: resamples every channel in blocks of 10000 grid
// steps (next-sample hold) and hands the rows to the format.
class HLDataExportFormatRowExporter : public HLDataExportFormatExporter, public HLChannelDataConsumer
{
public:
    static constexpr qint64 blockSteps = 10000;

    explicit HLDataExportFormatRowExporter(HLConfigDataExport *settings);
    ~HLDataExportFormatRowExporter() override;

    HLChannelDataConsumer *consumer() override { return this; }
    void exportFile(HLDataExportStoredData &data, const HLDataExportParams &params, HLStorageDataReader &reader,
                    AcqError &err) override;

    // Called by the reader on the export thread, synchronously within readRange.
    void processData(const HLMapIndex &key, const HLChannelDataConstPtr &block) override;

    void writeColumnsHeader(AcqError &err);
    // The title of an exported channel: its custom name in the export settings, or its display name.
    QString channelTitle(HLConfigChannel *ch) const;
    // The value a grid point gets before its channel's first sample (an infinite double). Every format writes it,
    // and any value that is not finite, as no value: an empty field or cell, a NaN in Mera's floating formats.
    static HLChannelDataValue missingValue();

protected:
    // The format's steps, all called on the export thread by exportFile. openFile and writeHeader ending in an
    // error end the export without abortFile; after a row error or a cancel only abortFile follows.
    virtual void openFile(HLDataExportStoredData &data, const HLDataExportParams &params, AcqError &err) = 0;
    virtual void finishFile(AcqError &err) = 0;
    virtual void abortFile(AcqError &err) = 0;
    virtual void writeRow(HLRelTime time, const QVector<HLChannelDataValue> &values, AcqError &err) = 0;
    virtual void writeHeader(const QStringList &names, AcqError &err) = 0;

private:
    std::vector<HLDataExportChannelAccumulator> m_accumulators;
    qint64 m_gridStep = 0; // the grid step of the running export, in HLRelTime ticks
};

// Runs an exporter on a thread of its own; deletes itself when done.
class HLDataExportTask : public HLBgSingleShotTask
{
    Q_OBJECT
public:
    HLDataExportTask(HLDataExportFormatExporter *exporter, HLDataExportStoredData *data, const QString &fileName);
    ~HLDataExportTask() override;

protected:
    void exec(AcqError &err) override;

private:
    HLDataExportFormatExporter *m_exporter;
    HLDataExportStoredData *m_data;
    QString m_fileName;
};

// What the export dialog keeps while an export lasts: the stored data and the exporter (owned).
class HLDataExportJob
{
public:
    explicit HLDataExportJob(HLDataExportStoredData *data = nullptr);
    ~HLDataExportJob();

    // Creates the chosen format's exporter and prepares it; -400 without a format or exporter.
    void run(HLDataExportStoredData *data, const HLStorageSourceTable &table, HLConfigDataExport *settings,
             AcqError &err);
    // Starts the export on a new thread of the stored data's launcher; the task deletes itself. The job must
    // outlive the task.
    HLDataExportTask *startTask(const QString &fileName, HLBgTaskTracker *tracker);

    HLDataExportFormatExporter *exporter() const { return m_exporter.get(); }

private:
    HLDataExportStoredData *m_data;
    std::unique_ptr<HLDataExportFormatExporter> m_exporter;
};

#endif // HLDATAEXPORTER_H
