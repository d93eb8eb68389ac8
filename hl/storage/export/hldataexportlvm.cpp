/*
 * Writes an export as a LabVIEW Measurement text file: tab-separated lines with a file header, a
 * block describing the channels, a line of column titles if wanted, and one line per grid row. The
 * row exporter base drives it, and openFile must come first because it sets the separator and the
 * channel count that the line writers use. checkWritten collects errors from both stream and file,
 * and a failed or canceled export has its file removed.
 */
#include "hl/storage/export/hldataexportlvm.h"

#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/core/hlerrors.h"
#include "hl/storage/export/hlconfigdataexport.h"

#include <QJsonObject>
#include <QTextCodec>

#include <algorithm>
#include <cmath>

namespace {
// Spelled out because the file is opened without QIODevice::Text, so nothing translates line ends.
const QString lineEnd = QStringLiteral("\r\n");
const QString endOfHeader = QStringLiteral("***End_of_Header***");

// A value never breaks its line or field.
QString escaped(const QString &text)
{
    // The replacements are visible text, not control characters: a tab becomes the five characters
    // \0x09.
    QString out = text;
    out.replace(QLatin1Char('\t'), QLatin1String("\\0x09"));
    out.replace(QLatin1Char('\r'), QLatin1String("\\0x0D"));
    out.replace(QLatin1Char('\n'), QLatin1String("\\0x0A"));
    return out;
}

QString valueText(const HLChannelDataValue &value)
{
    switch (value.kind()) {
    case HLChannelDataValue::Int:
    case HLChannelDataValue::Bool:
    case HLChannelDataValue::Cntr:
        return QString::number(qint64(value.toDouble()));
    default:
        break;
    }
    // Infinity, the mark of a missing value, and NaN become an empty field. Other values get up to
    // 9 significant digits, padded on the left to 12 characters, so 1.5 is written after nine
    // spaces. A plain %1 ignores the locale, which keeps the decimal sign the point that the
    // header announces.
    const double d = value.toDouble();
    return std::isfinite(d) ? QStringLiteral("%1").arg(d, 12, 'g', 9, QLatin1Char(' ')) : QString();
}
} // namespace

HLDataExportFormatLvmConfig::HLDataExportFormatLvmConfig(const HLDataExportFormatPlugin *plugin, QObject *parent)
    : HLConfigDataExportFormat(parent)
    , m_plugin(plugin)
{}

HLDataExportFormatLvmConfig::~HLDataExportFormatLvmConfig() = default;

void HLDataExportFormatLvmConfig::setDescription(const QString &text)
{
    if (text == m_description)
        return;
    m_description = text;
    setModified();
}

// Assigns the field directly, so loading does not go through setModified as setDescription does; a
// missing key gives an empty description.
void HLDataExportFormatLvmConfig::loadFormatConfig(const QJsonObject &json, AcqError &)
{
    m_description = json.value(HLConfigKeys::description()).toString();
}

void HLDataExportFormatLvmConfig::saveFormatConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::description(), m_description);
}

HLDataExportFormatLvmExporter::HLDataExportFormatLvmExporter(HLConfigDataExport *settings)
    : HLDataExportFormatRowExporter(settings)
{}

HLDataExportFormatLvmExporter::~HLDataExportFormatLvmExporter() = default;

// finishFile, abortFile and a failing openFile all close the file, so the open state alone is
// enough to recognize a header failure.
void HLDataExportFormatLvmExporter::exportFile(HLDataExportStoredData &data, const HLDataExportParams &params,
                                               HLStorageDataReader &reader, AcqError &err)
{
    HLDataExportFormatRowExporter::exportFile(data, params, reader, err);
    // Still open: the columns line failed, and no file is left half written.
    if (m_file.isOpen())
        removeFile();
}

void HLDataExportFormatLvmExporter::writeHeaderLine(const QString &key, const QString &value)
{
    m_stream << key;
    if (!value.isEmpty())
        m_stream << m_separator << escaped(value);
    m_stream << lineEnd;
}

// Writes the key and one field per channel, repeating the last value when the list is shorter:
// with 3 channels, a single date appears three times. An empty list gives empty fields.
void HLDataExportFormatLvmExporter::writeChannelsLine(const QString &key, const QStringList &values)
{
    m_stream << key;
    for (int i = 0; i < m_channels; ++i) {
        const QString value = values.isEmpty() ? QString() : values.at(std::min(i, int(values.size()) - 1));
        m_stream << m_separator << escaped(value);
    }
    m_stream << lineEnd;
}

void HLDataExportFormatLvmExporter::writeFieldsLine(const QStringList &fields)
{
    // Extra fields are kept: 2 channels give a time title, 2 names and Comment, so 4 fields are
    // written against a minimum of 3.
    const int count = std::max(m_channels + 1, int(fields.size()));
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            m_stream << m_separator;
        if (!fields.isEmpty())
            m_stream << escaped(fields.at(std::min(i, int(fields.size()) - 1)));
    }
    m_stream << lineEnd;
}

void HLDataExportFormatLvmExporter::checkWritten(AcqError &err)
{
    if (m_stream.status() != QTextStream::Ok || m_file.error() != QFileDevice::NoError)
        err.keepFirst(HLErrors::cannotWriteFile(m_file.fileName()));
}

// The stream is detached first because it flushes into its old device when that is replaced, and
// the file must still be open then.
void HLDataExportFormatLvmExporter::removeFile()
{
    m_stream.setDevice(nullptr);
    m_file.close();
    m_file.remove();
}

void HLDataExportFormatLvmExporter::openFile(HLDataExportStoredData &, const HLDataExportParams &params,
                                             AcqError &err)
{
    // The cast holds because the job creates the exporter through the plugin of this same format
    // object.
    const auto *config = static_cast<const HLDataExportFormatLvmConfig *>(settings()->format());
    m_file.setFileName(params.fileName);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        err.keepFirst(HLErrors::cannotCreateFile(params.fileName));
        return;
    }
    m_stream.setDevice(&m_file);
    m_stream.setCodec(QTextCodec::codecForLocale());
    m_stream.setGenerateByteOrderMark(false);
    // Must agree with the Separator line below and with the tab that escaped replaces, and must be
    // set before the first line with a value.
    m_separator = QStringLiteral("\t");

    // An invalid start gives empty strings, and writeHeaderLine then writes Date and Time as bare
    // keys without a separator.
    const QString date = params.start.toString(QStringLiteral("yyyy/MM/dd"));
    const QString time = params.start.toString(QStringLiteral("HH:mm:ss.zzz"));
    writeHeaderLine(QStringLiteral("LabVIEW Measurement"), QString());
    writeHeaderLine(QStringLiteral("Separator"), QStringLiteral("Tab"));
    writeHeaderLine(QStringLiteral("Decimal_Separator"), QStringLiteral("."));
    writeHeaderLine(QStringLiteral("Writer_Version"), QStringLiteral("2.0"));
    writeHeaderLine(QStringLiteral("Reader_Version"), QStringLiteral("2.0"));
    writeHeaderLine(QStringLiteral("Multi_Headings"), QStringLiteral("No"));
    writeHeaderLine(QStringLiteral("X_Columns"), QStringLiteral("No"));
    writeHeaderLine(QStringLiteral("Date"), date);
    writeHeaderLine(QStringLiteral("Time"), time);
    writeHeaderLine(QStringLiteral("Time_Pref"), QStringLiteral("Relative"));
    writeHeaderLine(QStringLiteral("Description"), config->description());
    writeHeaderLine(endOfHeader, QString());
    m_stream << lineEnd;

    const QList<HLConfigChannel *> channels = settings()->input()->channels();
    // Set before the first writeChannelsLine call, which takes its number of fields from it.
    m_channels = int(channels.size());
    m_stream << QStringLiteral("Channels") << m_separator << m_channels << lineEnd;
    QStringList xUnits;
    QStringList yUnits;
    for (HLConfigChannel *ch : channels) {
        const HLConfigChannelDataDescr *descr = ch->dataDescr();
        // A channel without a description still adds an empty unit, or the units after it would
        // shift to the wrong channels.
        xUnits << (descr ? descr->dxUnit().asciiSymbol() : QString());
        yUnits << (descr ? descr->valueUnit().asciiSymbol() : QString());
    }
    const qint64 step = params.step.fractCnt();
    // The same count as rowCount, so it matches the rows that follow: ticks 0 to 25 with step 10
    // announce 3 samples. prepare has ensured a positive step for the division.
    const qint64 samples = (params.to.fractCnt() - params.from.fractCnt()) / step + 1;
    writeChannelsLine(QStringLiteral("Date"), {date});
    writeChannelsLine(QStringLiteral("Time"), {time});
    // Start and step with all their digits: every row's time is X0 + i * Delta_X.
    writeChannelsLine(QStringLiteral("Delta_X"), {QString::number(double(step) / 1e11, 'g', 15)});
    writeChannelsLine(QStringLiteral("Samples"), {QString::number(samples)});
    writeChannelsLine(QStringLiteral("X0"), {QString::number(double(params.from.fractCnt()) / 1e11, 'g', 15)});
    writeChannelsLine(QStringLiteral("X_Dimension"), {QStringLiteral("Time")});
    writeChannelsLine(QStringLiteral("X_Unit_Label"), xUnits);
    writeChannelsLine(QStringLiteral("Y_Unit_Label"), yUnits);
    m_stream << endOfHeader << lineEnd;
    checkWritten(err);
    if (!err.isSuccess())
        removeFile();
}

void HLDataExportFormatLvmExporter::writeHeader(const QStringList &names, AcqError &err)
{
    writeFieldsLine(names + QStringList{QStringLiteral("Comment")});
    checkWritten(err);
}

void HLDataExportFormatLvmExporter::writeRow(HLRelTime, const QVector<HLChannelDataValue> &values, AcqError &err)
{
    // The X column stays empty; a row shorter than the channels repeats its last value.
    const int count = std::max(m_channels, int(values.size()));
    for (int i = 0; i < count; ++i) {
        m_stream << m_separator;
        if (!values.isEmpty())
            m_stream << valueText(values.at(std::min(i, int(values.size()) - 1)));
    }
    m_stream << lineEnd;
    checkWritten(err);
}

void HLDataExportFormatLvmExporter::finishFile(AcqError &err)
{
    // Text passes through two buffers, the stream's and the file's, and a full disk may show only
    // when one of them is emptied. Errors are therefore checked after the stream flush, the file
    // flush and the close.
    m_stream.flush();
    checkWritten(err);
    if (!m_file.flush())
        err.keepFirst(HLErrors::cannotWriteFile(m_file.fileName()));
    m_stream.setDevice(nullptr);
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        err.keepFirst(HLErrors::cannotWriteFile(m_file.fileName()));
    // A file that could not be written whole is not left behind looking complete.
    if (!err.isSuccess())
        m_file.remove();
}

void HLDataExportFormatLvmExporter::abortFile(AcqError &)
{
    // The err argument stays untouched: it already holds the row error, or none after a cancel.
    removeFile();
}
