/*
 * Holds the options of the CSV format and writes the rows of an export as delimited text. The
 * exporter opens the file and copies the options it needs, then writes the header and the rows
 * field by field through one text stream. Finishing flushes and closes the file, while aborting
 * deletes it. Opening has to come first, because it sets up the separator and the formatters that
 * the rows use. Errors go into the caller's error object, where the first one is kept.
 */
#include "hl/storage/export/hldataexportcsv.h"

#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/core/hlerrors.h"
#include "hl/exec/views/hldatadisplayformat.h"
#include "hl/storage/export/hlconfigdataexport.h"

#include <QJsonObject>
#include <QTextCodec>

#include <algorithm>
#include <cmath>

namespace {
const QString keyDelimiterParams = QStringLiteral("DelimiterParams");
const QString keyEncodingParams = QStringLiteral("EncodingParams");
const QString keyValueFormat = HLConfigKeys::valueDispFormat();
} // namespace

HLDataExportFormatCSVConfig::HLDataExportFormatCSVConfig(const HLDataExportFormatPlugin *plugin, QObject *parent)
    : HLConfigDataExportFormat(parent)
    , m_plugin(plugin)
    , m_delimiter(new HLConfigTextFieldsDelimiterParams(this))
    , m_encoding(new HLConfigTextEncodingParams(this))
    , m_valueFormat(new HLConfigChannelValueDisplayFormat(nullptr, this))
{
    // A change in any of the three option groups counts as a change of the format itself. The
    // casts give the list one common element type, which it could not deduce from three different
    // pointer types.
    for (HLStoredObject *child : {static_cast<HLStoredObject *>(m_delimiter), static_cast<HLStoredObject *>(m_encoding),
                                  static_cast<HLStoredObject *>(m_valueFormat)})
        connect(child, &HLStoredObject::modified, this, [this]() { setModified(); });
}

HLDataExportFormatCSVConfig::~HLDataExportFormatCSVConfig() = default;

void HLDataExportFormatCSVConfig::loadFormatConfig(const QJsonObject &json, AcqError &err)
{
    HLStoredItem::loadChild(json, *m_delimiter, keyDelimiterParams, err);
    HLStoredItem::loadChild(json, *m_encoding, keyEncodingParams, err);
    HLStoredItem::loadChild(json, *m_valueFormat, keyValueFormat, err);
}

void HLDataExportFormatCSVConfig::saveFormatConfig(QJsonObject &json)
{
    HLStoredItem::saveChild(json, *m_delimiter, keyDelimiterParams);
    HLStoredItem::saveChild(json, *m_encoding, keyEncodingParams);
    HLStoredItem::saveChild(json, *m_valueFormat, keyValueFormat);
}

HLDataExportFormatCSVExporter::HLDataExportFormatCSVExporter(HLConfigDataExport *settings)
    : HLDataExportFormatRowExporter(settings)
{}

HLDataExportFormatCSVExporter::~HLDataExportFormatCSVExporter() = default;

void HLDataExportFormatCSVExporter::openFile(HLDataExportStoredData &, const HLDataExportParams &params, AcqError &err)
{
    // The cast is not checked, so this exporter may only be used while the format in the settings
    // is the CSV one.
    const auto *config = static_cast<const HLDataExportFormatCSVConfig *>(settings()->format());
    m_file.setFileName(params.fileName);
    // The file is opened without the Text flag, so the "\r\n" written by writeField reaches the
    // disk unchanged on every platform.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        err.keepFirst(HLErrors::cannotCreateFile(params.fileName));
        return;
    }
    m_stream.setDevice(&m_file);
    QTextCodec *codec = QTextCodec::codecForName(config->encoding()->encoding().codecName());
    // The codec lookup gives null for a name that Qt does not know, and UTF-8 is used then. The
    // codec and the byte order mark have to be set before the first field is written.
    m_stream.setCodec(codec ? codec : QTextCodec::codecForName("UTF-8"));
    m_stream.setGenerateByteOrderMark(config->encoding()->generateBOM());

    m_delimiter = config->delimiter()->delimiter().text();
    // The bare delimiter is kept beside the separator, because quoting depends on the delimiter
    // alone, with or without the space.
    m_separator = config->delimiter()->spaceAfterDelim() ? m_delimiter + QLatin1Char(' ') : m_delimiter;
    const HLConfigChannelValueDisplayFormat &valueFormat = *config->valueFormat();
    // The time column uses the analog number format of the options, in seconds.
    m_timeFormat = std::make_unique<HLDataDisplayFormatRealMeas>(*valueFormat.analogFormat(),
                                                                 &Acq::Units::Time::s());
    // One formatter for each input channel, in the order of the input. writeRow pairs values with
    // formatters by position, so the values must come in this order.
    m_valueFormats.clear();
    for (HLConfigChannel *ch : settings()->input()->channels())
        m_valueFormats.push_back(HLDataDisplayFormat::create(valueFormat, *ch));
}

// Quotes a field only when it holds the delimiter, a quote or a line break, and doubles the quotes
// inside. With a comma as the delimiter, a,b is written as "a,b", but with a semicolon it stays
// bare.
void HLDataExportFormatCSVExporter::writeField(const QString &text, bool last)
{
    const bool quote = text.contains(m_delimiter) || text.contains(QLatin1Char('"'))
                       || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (quote) {
        QString quoted = text;
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        m_stream << QLatin1Char('"') << quoted << QLatin1Char('"');
    } else {
        m_stream << text;
    }
    // The last field ends the line in place of a separator, so a row has no trailing delimiter.
    m_stream << (last ? QStringLiteral("\r\n") : m_separator);
}

// The stream buffers its text, so a failed write may show up here some rows after the row that
// caused it.
void HLDataExportFormatCSVExporter::checkWritten(AcqError &err)
{
    if (m_stream.status() != QTextStream::Ok || m_file.error() != QFileDevice::NoError)
        err.keepFirst(HLErrors::cannotWriteFile(m_file.fileName()));
}

void HLDataExportFormatCSVExporter::writeHeader(const QStringList &names, AcqError &err)
{
    // An empty list writes nothing, not even a line end.
    for (int i = 0; i < names.size(); ++i)
        writeField(names.at(i), i == names.size() - 1);
    checkWritten(err);
}

void HLDataExportFormatCSVExporter::writeRow(HLRelTime time, const QVector<HLChannelDataValue> &values, AcqError &err)
{
    // Values without a formatter are dropped: three values and two formatters give the time and
    // two fields. With a count of 0 the time is the only field and ends the line.
    const int count = std::min(values.size(), int(m_valueFormats.size()));
    writeField(m_timeFormat->text(HLChannelDataValue(time.toSecs())), count == 0);
    for (int j = 0; j < count; ++j) {
        // No value (before the channel's first sample, or not a number) is an empty field, as in the other formats.
        const HLChannelDataValue &value = values.at(j);
        // Only real values are tested for being finite; the other kinds go straight to their
        // formatter.
        const bool none = value.kind() == HLChannelDataValue::Real && !std::isfinite(value.toReal());
        writeField(none ? QString() : m_valueFormats[std::size_t(j)]->text(value), j == count - 1);
    }
    checkWritten(err);
}

// An error that err already holds on entry also leads to the file being removed at the end.
void HLDataExportFormatCSVExporter::finishFile(AcqError &err)
{
    // The text still in the stream has to reach the file before the file itself is flushed and
    // closed.
    m_stream.flush();
    checkWritten(err);
    if (!m_file.flush())
        err.keepFirst(HLErrors::cannotWriteFile(m_file.fileName()));
    // A network share may refuse the data only at the close.
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        err.keepFirst(HLErrors::cannotWriteFile(m_file.fileName()));
    // A file that could not be written whole is not left behind looking complete.
    if (!err.isSuccess())
        m_file.remove();
}

void HLDataExportFormatCSVExporter::abortFile(AcqError &)
{
    // Detaching flushes the stream, so it is done while the file is still open, and the stream no
    // longer refers to the file once it is deleted.
    m_stream.setDevice(nullptr);
    m_file.close();
    m_file.remove();
}
