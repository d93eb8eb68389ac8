/*
 * Exports channel data as a text header plus one binary sample file per channel. openFile writes
 * the complete header first and opens the channel files in channel order; writeRow then passes the
 * i-th value of each row to the i-th file, whose value format encodes it into that file's buffer.
 * The scale of a channel is settled once in openFile, written to the header and kept with the
 * file, so header and samples agree. finishFile writes out the buffers and closes, while
 * abortFile, or a failure seen by openFile or finishFile, deletes the channel files and leaves the
 * header.
 */
#include "hl/storage/export/hldataexportmera.h"

#include "acq/core/acqerror.h"
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/values/hlconfigenumvalues.h"
#include "hl/core/hlerrors.h"
#include "hl/storage/export/hlconfigdataexport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QSet>
#include <QTextCodec>
#include <QTextStream>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace {
// The load and save methods share these keys. A changed key makes settings stored under the old
// one load as their defaults.
const QString keyExperimentName = QStringLiteral("ExperimentName");
const QString keyProductName = QStringLiteral("ProductName");
const QString keyValueFormat = QStringLiteral("ValueFormat");
const QString keyCreateDir = QStringLiteral("CreateDir");
const QString headerSuffix = QStringLiteral(".mera");
// The fill level at which a channel's buffer is written out, not a limit on the file: 65536 bytes
// are 8192 samples in R8 or 32768 in UI2.
constexpr int channelBufferSize = 64 * 1024;

// A floating-point sample: no value (before the channel's first sample, or not finite) is a quiet NaN.
double floatSample(const HLChannelDataValue &value)
{
    const double d = value.toDouble();
    return std::isfinite(d) ? d : std::numeric_limits<double>::quiet_NaN();
}

// These kinds skip the scaling in UI2, so a count or flag is stored as its own number.
bool isIntegerKind(const HLChannelDataValue &value)
{
    return value.kind() == HLChannelDataValue::Int || value.kind() == HLChannelDataValue::Bool
           || value.kind() == HLChannelDataValue::Cntr;
}

// Needs no scale, so it inherits the empty prepareParams and the header gets k0 = 0 and k1 = 1.
class HLDataExportFormatMeraValueFormatR8 final : public HLDataExportFormatMeraValueFormat
{
public:
    HLDataExportFormatMeraValueFormatR8()
        : HLDataExportFormatMeraValueFormat("R8", QT_TRANSLATE_NOOP("HLDataExportFormatMeraValueFormats",
                                                                    "Double precision floating point"),
                                            8)
    {}
    bool writeValue(const HLDataExportFormatMeraValueParams &, HLDataExportFormatMeraChannelFile &file,
                    const HLChannelDataValue &value) const override
    {
        const double d = floatSample(value);
        quint64 bits = 0;
        // The bits go through an integer of the same size so that the byte order can be fixed
        // regardless of the machine's own.
        std::memcpy(&bits, &d, sizeof bits);
        char out[8];
        qToLittleEndian(bits, out);
        return file.write(out, 8);
    }
};

// Like R8 but narrowed to float, which keeps about seven significant digits; a NaN standing for a
// missing value stays a NaN.
class HLDataExportFormatMeraValueFormatR4 final : public HLDataExportFormatMeraValueFormat
{
public:
    HLDataExportFormatMeraValueFormatR4()
        : HLDataExportFormatMeraValueFormat("R4", QT_TRANSLATE_NOOP("HLDataExportFormatMeraValueFormats",
                                                                    "Single precision floating point"),
                                            4)
    {}
    bool writeValue(const HLDataExportFormatMeraValueParams &, HLDataExportFormatMeraChannelFile &file,
                    const HLChannelDataValue &value) const override
    {
        const float f = float(floatSample(value));
        quint32 bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        char out[4];
        qToLittleEndian(bits, out);
        return file.write(out, 4);
    }
};

// Stores an analog channel as steps of its range, 0 at the minimum and 65535 at the maximum. Other
// channels are stored unscaled, so only values from 0 to 65535 survive.
class HLDataExportFormatMeraValueFormatUI2 final : public HLDataExportFormatMeraValueFormat
{
public:
    HLDataExportFormatMeraValueFormatUI2()
        : HLDataExportFormatMeraValueFormat("UI2", QT_TRANSLATE_NOOP("HLDataExportFormatMeraValueFormats",
                                                                     "16-bit unsigned integer"),
                                            2)
    {}
    bool writeValue(const HLDataExportFormatMeraValueParams &params, HLDataExportFormatMeraChannelFile &file,
                    const HLChannelDataValue &value) const override
    {
        double n = 0;
        if (isIntegerKind(value)) {
            n = value.toDouble();
        } else if (value.kind() == HLChannelDataValue::Real) {
            double x = value.toReal();
            // The inverse of value = (raw - k0) * k1. For a range of -10 to 10, k1 is 20 / 65535
            // and k0 is 32767.5, so 5 gives 49151.25 and is stored as 49151, which reads back as
            // about 4.9999.
            if (params.scaled)
                x = x / params.k1 + params.k0;
            // Adding one half before truncating rounds to the nearest step: 2.5 becomes 3 and 2.4
            // becomes 2.
            n = std::trunc(x + 0.5);
        } else {
            // The remaining kinds are cut, not rounded: 2.9 becomes 2.
            n = std::trunc(value.toDouble());
        }
        // Above the range (infinity too) the top, below it and not-a-number the bottom.
        const quint16 raw = n > 65535.0 ? 65535 : (n >= 0.0 ? quint16(n) : 0);
        char out[2];
        qToLittleEndian(raw, out);
        return file.write(out, 2);
    }
    void prepareParams(const HLConfigChannelDataDescr &descr, HLDataExportFormatMeraValueParams &params) const override
    {
        // Data types are compared by address. A channel that is not analog keeps the default
        // parameters and is written unscaled.
        if (&descr.dataType() != &HLChannelDataTypes::analog())
            return;
        // Without a range (minimum = maximum) the values go out unscaled and the header keeps k1 = 1.
        const double k1 = (descr.maxValue() - descr.minValue()) / 65535.0;
        if (k1 != 0.0) {
            // All three fields must change together: writeValue looks at scaled, while the header
            // prints k0 and k1 whatever scaled says.
            params.k1 = k1;
            params.k0 = -descr.minValue() / k1;
            params.scaled = true;
        }
    }
};
} // namespace

// ---- value formats

HLDataExportFormatMeraValueFormat::HLDataExportFormatMeraValueFormat(const char *id, const char *name, int bytes)
    : m_id(id)
    , m_name(name)
    , m_bytes(bytes)
{}

QString HLDataExportFormatMeraValueFormat::displayName() const
{
    // Translated at each call from the source text. The context must equal the one in the
    // QT_TRANSLATE_NOOP marks, or the lookup finds no translation.
    return QCoreApplication::translate("HLDataExportFormatMeraValueFormats", m_name);
}

// The default leaves params untouched; a format that scales overrides it.
void HLDataExportFormatMeraValueFormat::prepareParams(const HLConfigChannelDataDescr &,
                                                      HLDataExportFormatMeraValueParams &) const
{}

const HLDataExportFormatMeraValueFormat &HLDataExportFormatMeraValueFormats::r8()
{
    // One object per format, created at first use and kept until the program ends. Configurations
    // and channel files hold plain pointers to it, and setValueFormat compares formats by address.
    static const HLDataExportFormatMeraValueFormatR8 value;
    return value;
}

const HLDataExportFormatMeraValueFormat &HLDataExportFormatMeraValueFormats::r4()
{
    static const HLDataExportFormatMeraValueFormatR4 value;
    return value;
}

const HLDataExportFormatMeraValueFormat &HLDataExportFormatMeraValueFormats::ui2()
{
    static const HLDataExportFormatMeraValueFormatUI2 value;
    return value;
}

QList<const HLDataExportFormatMeraValueFormat *> HLDataExportFormatMeraValueFormats::all()
{
    return {&r8(), &r4(), &ui2()};
}

const HLDataExportFormatMeraValueFormat &
HLDataExportFormatMeraValueFormats::fromJson(const QJsonValue &value, const HLDataExportFormatMeraValueFormat &def)
{
    // The candidates come from all(), so a new format must be added there or its stored id will
    // not be recognised.
    return enumValueFromJson(value, def, all());
}

// ---- channel file

HLDataExportFormatMeraChannelFile::HLDataExportFormatMeraChannelFile(const QString &path,
                                                                     const HLDataExportFormatMeraValueFormat &format,
                                                                     const HLDataExportFormatMeraValueParams &params)
    : m_file(path)
    , m_format(&format)
    , m_params(params)
{}

// Does not write out m_buffer: samples still held there are lost unless close() ran first.
HLDataExportFormatMeraChannelFile::~HLDataExportFormatMeraChannelFile() = default;

bool HLDataExportFormatMeraChannelFile::open()
{
    m_buffer.reserve(channelBufferSize);
    // Unbuffered because m_buffer already collects the samples; a failed write thus shows up at
    // once in flushBuffer.
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
}

bool HLDataExportFormatMeraChannelFile::flushBuffer()
{
    if (!m_buffer.isEmpty()) {
        // After one failure m_ok stays false and later buffers are dropped unwritten, so no
        // samples land behind a gap. The buffer is emptied either way and cannot keep growing.
        m_ok = m_ok && m_file.write(m_buffer) == m_buffer.size();
        m_buffer.clear();
    }
    return m_ok;
}

bool HLDataExportFormatMeraChannelFile::write(const char *bytes, int size)
{
    m_buffer.append(bytes, size);
    // Below the threshold this only repeats the earlier state, so a write error surfaces at the
    // sample that fills the buffer, not at the one that caused it.
    return m_buffer.size() < channelBufferSize ? m_ok : flushBuffer();
}

bool HLDataExportFormatMeraChannelFile::close()
{
    // The result can be ignored because m_ok keeps it. The file's error is checked as well, to
    // catch a failure of the close itself.
    flushBuffer();
    m_file.close();
    return m_ok && m_file.error() == QFileDevice::NoError;
}

void HLDataExportFormatMeraChannelFile::remove()
{
    // Emptied before closing, since the samples are not wanted any more. The file is closed before
    // deletion because some systems refuse to delete an open one.
    m_buffer.clear();
    m_file.close();
    m_file.remove();
}

// ---- configuration

HLDataExportFormatMeraConfig::HLDataExportFormatMeraConfig(const HLDataExportFormatPlugin *plugin, QObject *parent)
    : HLConfigDataExportFormat(parent)
    , m_plugin(plugin)
    , m_valueFormat(&HLDataExportFormatMeraValueFormats::r8())
{}

HLDataExportFormatMeraConfig::~HLDataExportFormatMeraConfig() = default;

void HLDataExportFormatMeraConfig::setExperimentName(const QString &name)
{
    // An equal value returns early, so setting the same name again does not mark the configuration
    // modified. The other setters do the same.
    if (name == m_experimentName)
        return;
    m_experimentName = name;
    setModified();
}

void HLDataExportFormatMeraConfig::setProductName(const QString &name)
{
    if (name == m_productName)
        return;
    m_productName = name;
    setModified();
}

void HLDataExportFormatMeraConfig::setValueFormat(const HLDataExportFormatMeraValueFormat &format)
{
    if (&format == m_valueFormat)
        return;
    m_valueFormat = &format;
    setModified();
}

void HLDataExportFormatMeraConfig::setCreateDir(bool create)
{
    if (create == m_createDir)
        return;
    m_createDir = create;
    setModified();
}

void HLDataExportFormatMeraConfig::loadFormatConfig(const QJsonObject &json, AcqError &)
{
    // Fields are assigned directly, not through the setters, so loading does not call setModified.
    // A missing key gives an empty name, R8, or a directory export.
    m_experimentName = json.value(keyExperimentName).toString();
    m_productName = json.value(keyProductName).toString();
    m_valueFormat = &HLDataExportFormatMeraValueFormats::fromJson(json.value(keyValueFormat),
                                                                  HLDataExportFormatMeraValueFormats::r8());
    m_createDir = json.value(keyCreateDir).toBool(true);
}

void HLDataExportFormatMeraConfig::saveFormatConfig(QJsonObject &json)
{
    json.insert(keyExperimentName, m_experimentName);
    json.insert(keyProductName, m_productName);
    // Stores the id, not the translated name, so the setting does not depend on the user's
    // language.
    json.insert(keyValueFormat, m_valueFormat->id());
    json.insert(keyCreateDir, m_createDir);
}

// ---- exporter

HLDataExportFormatMeraExporter::HLDataExportFormatMeraExporter(HLConfigDataExport *settings)
    : HLDataExportFormatRowExporter(settings)
{}

HLDataExportFormatMeraExporter::~HLDataExportFormatMeraExporter() = default;

// openFile and companionFiles both take their names from here, so the announced files match those
// written as long as the channels and titles do not change in between.
QStringList HLDataExportFormatMeraExporter::channelNames() const
{
    QTextCodec *const codec = AcqError::codec1251();
    QStringList names;
    // No channel section takes the experiment section's name.
    QSet<QString> taken{QStringLiteral("mera")};
    for (HLConfigChannel *ch : settings()->input()->channels()) {
        // The section name is the file name: a character the header cannot hold is '_' in both.
        QString base = HLConfigDataExport::safeFileName(channelTitle(ch));
        // Done before the names are compared, because it can make different titles equal: two that
        // differ in one such character may both become "T_", and the second is then named "T__2".
        for (QChar &c : base) {
            if (!codec->canEncode(c))
                c = QLatin1Char('_');
        }
        QString name = base;
        // Names are told apart as a case-blind file system would.
        for (int k = 2; taken.contains(name.toLower()); ++k)
            name = base + QStringLiteral("_%1").arg(k);
        // The final name is recorded, suffix included. Titles "A", "a" and "A_2" therefore become
        // "A", "a_2" and "A_2_2".
        taken.insert(name.toLower());
        names << name;
    }
    return names;
}

QStringList HLDataExportFormatMeraExporter::companionFiles(const QString &fileName) const
{
    if (settings()->format()->exportsToDirectory())
        return {};
    const QDir dir = QFileInfo(fileName).absoluteDir();
    QStringList files;
    for (const QString &name : channelNames())
        files << dir.filePath(name + QStringLiteral(".dat"));
    return files;
}

void HLDataExportFormatMeraExporter::removeChannelFiles()
{
    for (auto &file : m_files)
        file->remove();
    // With the list empty, a second call does nothing and writeRow has no file left to write to.
    m_files.clear();
}

void HLDataExportFormatMeraExporter::openFile(HLDataExportStoredData &, const HLDataExportParams &params,
                                              AcqError &err)
{
    m_files.clear();
    // Unchecked cast: the settings must hold a MERA configuration.
    const auto *config = static_cast<const HLDataExportFormatMeraConfig *>(settings()->format());
    QDir dir;
    QString headerPath;
    if (config->exportsToDirectory()) {
        // Cleaning drops a trailing slash, which would leave fileName() empty. "out/run1/" gives
        // the header "out/run1/run1.mera"; the directory must exist by now, as it is not created
        // here.
        const QString path = QDir::cleanPath(params.fileName);
        dir = QDir(path);
        headerPath = dir.filePath(QFileInfo(path).fileName() + headerSuffix);
    } else {
        dir = QFileInfo(params.fileName).absoluteDir();
        headerPath = params.fileName.endsWith(headerSuffix) ? params.fileName : params.fileName + headerSuffix;
    }
    QFile header(headerPath);
    // Opened without the Text flag, so "\n" stays a single LF on Windows too.
    if (!header.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        err.keepFirst(HLErrors::cannotOpenFile(headerPath));
        return;
    }
    QTextStream stream(&header);
    // Set before any output, and the same codec that channelNames tests against, so section names
    // come out exactly as the file names.
    stream.setCodec(AcqError::codec1251());
    stream.setGenerateByteOrderMark(false);
    auto writeKeyValue = [&stream](const QString &key, const QString &value) {
        stream << key << QLatin1Char('=') << value << QLatin1Char('\n');
    };
    stream << QStringLiteral("[MERA]\n");
    writeKeyValue(QStringLiteral("Test"), config->experimentName());
    writeKeyValue(QStringLiteral("Prod"), config->productName());
    writeKeyValue(QStringLiteral("Date"), params.start.toString(QStringLiteral("dd.MM.yy")));
    writeKeyValue(QStringLiteral("Time"), params.start.toString(QStringLiteral("HH:mm:ss.zzz")));
    stream << QLatin1Char('\n');

    // Every channel file holds one sample per grid row: its step and rate are the export's.
    const double step = double(params.step.fractCnt()) / 1e11;
    const HLDataExportFormatMeraValueFormat &format = config->valueFormat();
    const QList<HLConfigChannel *> channels = settings()->input()->channels();
    const QStringList names = channelNames();
    // Channels, names and m_files run in parallel; writeRow relies on this order to match values
    // to files.
    for (int i = 0; i < channels.size(); ++i) {
        HLConfigChannel *const ch = channels.at(i);
        const QString &name = names.at(i);
        // May be null: the channel then gets an empty unit, zero limits, no scaling and no Step or
        // Freq.
        const HLConfigChannelDataDescr *descr = ch->dataDescr();
        HLDataExportFormatMeraValueParams valueParams;
        if (descr)
            format.prepareParams(*descr, valueParams);
        auto file = std::make_unique<HLDataExportFormatMeraChannelFile>(dir.filePath(name + QStringLiteral(".dat")),
                                                                        format, valueParams);
        if (!file->open()) {
            err.keepFirst(HLErrors::cannotOpenFile(file->fileName()));
            break;
        }
        // Added only once open, so the clean-up deletes only files that this export has opened.
        m_files.push_back(std::move(file));

        stream << QLatin1Char('[') << name << QStringLiteral("]\n");
        writeKeyValue(QStringLiteral("YUnits"), descr ? descr->valueUnit().asciiSymbol() : QString());
        writeKeyValue(QStringLiteral("maxY"), QString::number(descr ? descr->maxValue() : 0.0, 'g', 6));
        writeKeyValue(QStringLiteral("minY"), QString::number(descr ? descr->minValue() : 0.0, 'g', 6));
        writeKeyValue(QStringLiteral("YFormat"), format.id());
        writeKeyValue(QStringLiteral("k0"), QString::number(valueParams.k0, 'g', 6));
        writeKeyValue(QStringLiteral("k1"), QString::number(valueParams.k1, 'g', 15));
        const double dx =
            descr ? Acq::Unit::convert(descr->dx(), descr->dxUnit(), Acq::Units::Time::s()) : 0.0;
        // The channel's own dx only decides whether the lines appear; their values come from the
        // export grid. With a dx of 0.001 s and a grid step of 0.01 s the header says Step=0.01
        // and Freq=100.
        if (dx > 0.0) {
            writeKeyValue(QStringLiteral("Step"), QString::number(step, 'g', 15));
            writeKeyValue(QStringLiteral("Freq"), QString::number(1.0 / step, 'g', 15));
        }
        stream << QLatin1Char('\n');
    }
    stream.flush();
    // Taken before close(), which can reset the file's error; the stream must be flushed first so
    // that its text has reached the file.
    const bool written = stream.status() == QTextStream::Ok && header.flush();
    header.close();
    if (!written || header.error() != QFileDevice::NoError)
        err.keepFirst(HLErrors::cannotWriteFile(headerPath));
    // The export ends without rows: no empty channel file is left; the header stays as written.
    if (!err.isSuccess())
        removeChannelFiles();
}

// Nothing to write: the channel names already stand in the header as section names.
void HLDataExportFormatMeraExporter::writeHeader(const QStringList &, AcqError &) {}

void HLDataExportFormatMeraExporter::writeRow(HLRelTime, const QVector<HLChannelDataValue> &values, AcqError &err)
{
    // Guards against a row and a file list of different length; the surplus on either side is
    // ignored.
    const std::size_t count = std::min(m_files.size(), std::size_t(values.size()));
    // Stops at the first failure, so the channel files may then differ in length by one sample.
    for (std::size_t i = 0; i < count && err.isSuccess(); ++i) {
        HLDataExportFormatMeraChannelFile &file = *m_files[i];
        if (!file.format().writeValue(file.params(), file, values.at(int(i))))
            err.keepFirst(HLErrors::cannotWriteFile(file.fileName()));
    }
}

void HLDataExportFormatMeraExporter::finishFile(AcqError &err)
{
    // Every file is closed even after one fails. Buffered samples reach the disk only here, so a
    // full disk may first show at this point.
    for (auto &file : m_files) {
        if (!file->close())
            err.keepFirst(HLErrors::cannotWriteFile(file->fileName()));
    }
    // Also true when err came in already failed; incomplete channel files are not kept.
    if (!err.isSuccess())
        removeChannelFiles();
    m_files.clear();
}

void HLDataExportFormatMeraExporter::abortFile(AcqError &)
{
    // Deletes the files without writing out their buffers first.
    removeChannelFiles();
}
