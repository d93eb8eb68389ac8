/*
 * Takes a data export from the settings to the written file. HLDataExportJob::run creates the
 * format's exporter and calls prepare, which connects the channels to the reader and fixes range,
 * step and start time; startTask then runs exportToFile in a task. The row exporter walks the
 * range in blocks: readRange feeds processData, which fills one accumulator per channel, and the
 * rows then go to the format's virtual methods. prepare must succeed before a task starts, since
 * the loop divides by the step.
 */
#include "hl/storage/export/hldataexporter.h"

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchannelsfreq.h"
#include "hl/core/hlbgtasklauncher.h"
#include "hl/core/hlerrors.h"
#include "hl/exec/views/hltimeresolver.h"
#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/storage/export/hldataexportformat.h"
#include "hl/storage/export/hldataexportstoreddata.h"
#include "hl/storage/hlstoragereadoptions.h"

#include <algorithm>
#include <cmath>
#include <limits>

// ---- exporter base

HLDataExportFormatExporter::~HLDataExportFormatExporter() = default;

bool HLDataExportFormatExporter::isCanceled() const
{
    return m_cancel && m_cancel->isCanceled();
}

void HLDataExportFormatExporter::prepareFormat(HLDataExportStoredData &, HLConfigDataExport *, AcqError &) {}

QStringList HLDataExportFormatExporter::companionFiles(const QString &) const
{
    return {};
}

// The period is truncated to whole ticks: at 1000 ticks a second, 3 Hz would give 333. A rate so
// high that its period is under one tick gives an invalid time, and so does one so low that the
// count overflows.
HLRelTime HLDataExportFormatExporter::stepOfFreq(double freq)
{
    if (!std::isfinite(freq) || freq <= 0)
        return HLRelTime::invalid();
    const double ticks = std::trunc(1.0 / freq * double(HLRelTime::fractInSec));
    // 2^63 is exactly representable; anything from there on does not fit a signed 64-bit count.
    if (!(ticks >= 1.0) || ticks >= 9223372036854775808.0)
        return HLRelTime::invalid();
    return HLRelTime(qint64(ticks));
}

// Each later stage runs only while err is still a success, so the first failed check is the one
// reported and the stages after it are skipped.
void HLDataExportFormatExporter::prepare(HLDataExportStoredData &data, const HLStorageSourceTable &table,
                                         HLConfigDataExport *settings, AcqError &err)
{
    m_settings = settings;
    m_reader.clear();
    m_reader.setStorage(data.taskLauncher());
    const QList<HLConfigChannel *> channels = settings->input()->channels();
    // The position in the list becomes the map index by which processData finds the accumulator.
    // The row exporter sized its accumulators at construction, so the list must not change in
    // between.
    for (int i = 0; i < channels.size(); ++i)
        m_reader.addChannel(table, channels.at(i)->configKey(), HLMapIndex(i, 0, 0), consumer());
    if (channels.isEmpty())
        err.keepFirst(HLErrors::exportNoChannels());
    if (err.isSuccess()) {
        settings->interval()->resolve(data, m_from, m_to);
        if (m_to <= m_from)
            err.keepFirst(HLErrors::exportIntervalInvalid());
    }
    if (err.isSuccess()) {
        m_step = stepOfFreq(settings->freq());
        if (!m_step.isValid())
            err.keepFirst(HLErrors::exportFreqUndefined());
    }
    if (err.isSuccess()) {
        // At a boundary between two recorded intervals the first row belongs to the later one.
        const HLTimeResolver *resolver = data.timeResolver();
        m_start = resolver ? resolver->dateTimeOf(m_from, true).toLocalTime() : QDateTime();
        // Comes last so that an override can already use from(), to(), step() and rowCount().
        prepareFormat(data, settings, err);
    }
}

// Counts the grid point at from as well: 0 to 20 with step 10 gives 3 rows, and 0 to 25 also gives
// 3.
qint64 HLDataExportFormatExporter::rowCount() const
{
    const qint64 step = m_step.fractCnt();
    return step > 0 && m_to >= m_from ? (m_to.fractCnt() - m_from.fractCnt()) / step + 1 : 0;
}

void HLDataExportFormatExporter::exportToFile(HLDataExportStoredData &data, const QString &fileName,
                                              const HLCancelIndicator *cancel, HLProgressTracker *progress,
                                              AcqError &err)
{
    m_cancel = cancel;
    m_progress = progress;
    m_finished = false;
    const HLDataExportParams params{fileName, m_from, m_to, m_step, m_start};
    exportFile(data, params, m_reader, err);
}

void HLDataExportFormatExporter::reportProgress(const HLBgTaskProgress &progress)
{
    if (m_progress)
        m_progress->setProgress(progress);
}

// ---- row exporter

HLDataExportFormatRowExporter::HLDataExportFormatRowExporter(HLConfigDataExport *settings)
    : m_accumulators(std::size_t(settings->input()->channels().size()))
{}

HLDataExportFormatRowExporter::~HLDataExportFormatRowExporter() = default;

HLChannelDataValue HLDataExportFormatRowExporter::missingValue()
{
    return HLChannelDataValue(std::numeric_limits<double>::infinity());
}

void HLDataExportFormatRowExporter::writeColumnsHeader(AcqError &err)
{
    const HLConfigDataExportFormat *format = settings()->format();
    if (!format || !format->supportsColumnsHeader())
        return;
    if (!settings()->isColumnsHeaderEnabled() && !format->alwaysWritesColumnsHeader())
        return;
    QStringList names{settings()->columnTimeHeaderText()};
    for (HLConfigChannel *ch : settings()->input()->channels())
        names.append(channelTitle(ch));
    writeHeader(names, err);
}

QString HLDataExportFormatRowExporter::channelTitle(HLConfigChannel *ch) const
{
    const HLConfigChannelMapped *mapped = settings()->channels()->findByChannel(ch);
    return mapped ? mapped->displayName() : ch->displayName();
}

void HLDataExportFormatRowExporter::exportFile(HLDataExportStoredData &data, const HLDataExportParams &params,
                                               HLStorageDataReader &reader, AcqError &err)
{
    openFile(data, params, err);
    if (!err.isSuccess())
        return;
    writeColumnsHeader(err);
    if (!err.isSuccess())
        return;

    const qint64 step = params.step.fractCnt();
    const qint64 span =
        step > std::numeric_limits<qint64>::max() / blockSteps ? std::numeric_limits<qint64>::max() : step * blockSteps;
    const qint64 from = params.from.fractCnt();
    const qint64 to = params.to.fractCnt();
    // The -1 keeps a range that is an exact multiple of the span from gaining an extra block: with
    // step 10 and span 100000, a range of 100000 gives 1 block and 100001 gives 2.
    const qint64 blocks = to > from ? (to - from - 1) / span + 1 : 0;
    m_gridStep = step;
    // Reset once per export and not per block, because last carries a channel's value across block
    // boundaries.
    for (HLDataExportChannelAccumulator &acc : m_accumulators)
        acc.last = missingValue();

    QVector<HLChannelDataValue> row(int(m_accumulators.size()));
    qint64 blockStart = from;
    for (qint64 block = 0; block < blocks; ++block) {
        if (isCanceled() || !err.isSuccess())
            break;
        // Compared as a difference so that blockStart + span is not computed when it would pass
        // to, where it could overflow.
        const qint64 blockEnd = to - blockStart <= span ? to : blockStart + span;
        qint32 n = qint32((blockEnd - blockStart) / step);
        const bool lastBlock = block == blocks - 1;
        // The other blocks leave their end point to the next block; the last has none after it. A
        // range of 100000 with step 10 thus gives 10000 + 1 rows, as rowCount does.
        if (lastBlock)
            ++n;
        if (n > 0) {
            for (HLDataExportChannelAccumulator &acc : m_accumulators) {
                // The vector is reused and may be longer than n, so capacity and not its size
                // limits processData.
                acc.capacity = n;
                acc.filled = 0;
                acc.nextTime = HLRelTime(blockStart);
                if (acc.values.size() < n)
                    acc.values.resize(n);
            }
            HLStorageReadOptions options;
            // Only the first block asks for an earlier sample, since later blocks already have
            // last. An end shared with the next block is excluded here and read there.
            options.prevSample = block == 0;
            options.nextSample = lastBlock;
            options.excludeEnd = !lastBlock;
            reader.readRange(HLRelTime(blockStart), HLRelTime(blockEnd), options, this, err);
            for (qint32 r = 0; r < n && err.isSuccess() && !isCanceled(); ++r) {
                for (std::size_t j = 0; j < m_accumulators.size(); ++j) {
                    const HLDataExportChannelAccumulator &acc = m_accumulators[j];
                    // Grid points the samples did not reach repeat the channel's last value, or
                    // the missing value if it has had no sample yet.
                    row[int(j)] = r < acc.filled ? acc.values.at(r) : acc.last;
                }
                writeRow(HLRelTime(blockStart + r * step), row, err);
            }
        }
        if (err.isSuccess()) {
            blockStart = blockEnd;
            // One unit is held back for finishFile, so an export of three blocks stands at 3 of 4
            // here.
            reportProgress(HLBgTaskProgress(block + 1, blocks + 1));
        }
    }
    if (err.isSuccess() && !isCanceled()) {
        finishFile(err);
        if (err.isSuccess())
            setFinished();
    } else {
        abortFile(err);
    }
}

// Empty blocks, unknown indexes and data types other than the three below are ignored and leave
// the accumulators untouched.
void HLDataExportFormatRowExporter::processData(const HLMapIndex &key, const HLChannelDataConstPtr &block)
{
    const int index = key.index();
    if (!block || index < 0 || std::size_t(index) >= m_accumulators.size())
        return;
    const HLChannelDataType &type = block->dataType();
    if (&type != &HLChannelDataTypes::analog() && &type != &HLChannelDataTypes::discrete()
        && &type != &HLChannelDataTypes::syncMarks())
        return;
    const auto *data = dynamic_cast<const HLChannelTimeData *>(block.data());
    if (!data || data->count() <= 0)
        return;
    HLDataExportChannelAccumulator &acc = m_accumulators[std::size_t(index)];
    const qint64 dt = data->dt().fractCnt();
    const qint64 t0 = data->firstTime().fractCnt();
    for (qint32 i = 0; i < data->count(); ++i) {
        const qint64 t = t0 + i * dt;
        // A sample a whole dt or more past the grid point means that the one before it was already
        // due there, so the previous value is used. With dt 10, grid step 3 and the next grid
        // point at 6, a sample at 20 first puts the sample from 10 at 6 and 9, then itself at 12.
        while (acc.filled < acc.capacity && t >= acc.nextTime.fractCnt() + dt) {
            acc.values[acc.filled++] = acc.last;
            acc.nextTime = HLRelTime(acc.nextTime.fractCnt() + m_gridStep);
        }
        // Updated even when no grid point is due: with dt 1 and grid step 10, samples 1 to 9 only
        // change last, and sample 10 is stored.
        acc.last = data->value(i);
        if (acc.filled < acc.capacity && t >= acc.nextTime.fractCnt()) {
            acc.values[acc.filled++] = acc.last;
            acc.nextTime = HLRelTime(acc.nextTime.fractCnt() + m_gridStep);
        }
    }
}

// ---- task and job

HLDataExportTask::HLDataExportTask(HLDataExportFormatExporter *exporter, HLDataExportStoredData *data,
                                   const QString &fileName)
    : m_exporter(exporter)
    , m_data(data)
    , m_fileName(fileName)
{
    setObjectName(QStringLiteral("Data export"));
}

HLDataExportTask::~HLDataExportTask() = default;

void HLDataExportTask::exec(AcqError &err)
{
    m_exporter->exportToFile(*m_data, m_fileName, this, this, err);
}

HLDataExportJob::HLDataExportJob(HLDataExportStoredData *data)
    : m_data(data)
{}

HLDataExportJob::~HLDataExportJob() = default;

void HLDataExportJob::run(HLDataExportStoredData *data, const HLStorageSourceTable &table,
                          HLConfigDataExport *settings, AcqError &err)
{
    m_data = data;
    const HLConfigDataExportFormat *format = settings->format();
    // Replacing the exporter destroys the old one, to which a running task holds a bare pointer,
    // so run must not be called again until that task has ended.
    m_exporter.reset(format ? format->plugin()->createExporter(settings) : nullptr);
    if (!m_exporter) {
        err.keepFirst(HLErrors::exportFormatUndefined());
        return;
    }
    m_exporter->prepare(*data, table, settings, err);
}

// Needs a successful run first. The task deletes itself, so the returned pointer must not be used
// once it has finished.
HLDataExportTask *HLDataExportJob::startTask(const QString &fileName, HLBgTaskTracker *tracker)
{
    auto *task = new HLDataExportTask(m_exporter.get(), m_data, fileName);
    if (tracker)
        task->addTracker(tracker);
    HLBgTaskLauncher *launcher = m_data->taskLauncher() ? m_data->taskLauncher() : HLBgTaskLauncher::instance();
    launcher->startTask(task, true, QStringLiteral("axw-export"));
    return task;
}

HLDataExportStoredData::~HLDataExportStoredData() = default;

const HLTimeResolver *HLDataExportStoredData::timeResolver() const
{
    return nullptr;
}
