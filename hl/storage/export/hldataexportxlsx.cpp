/*
 * Keeps the worksheet name and row limit of an XLSX export as JSON settings, and turns exported
 * rows into cells of a workbook. openFile reads those settings, tests that the target can be
 * created and opens the document with its first sheet and cell formats. writeHeader and writeRow
 * then share one row counter, and writeRow moves on to a new sheet when the current one is full.
 * Sheets and formats are borrowed from the document, so closeDocument drops them together with it.
 * It is reached from finishFile, from abortFile and once more at the end of exportFile.
 */
#include "hl/storage/export/hldataexportxlsx.h"

#include "hl/core/hlerrors.h"
#include "hl/storage/export/hlconfigdataexport.h"

#include <QFile>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {
const QString keyWorksheet = QStringLiteral("Worksheet");
const QString keyName = QStringLiteral("Name");
const QString keyPage = QStringLiteral("Page");
const QString keyMaxDataLines = QStringLiteral("MaxDataLines");
const QString formatCellValue = QStringLiteral("CellValue");
const QString formatCellTime = QStringLiteral("CellTime");
const QString formatColHdr = QStringLiteral("ColHdr");

// Bytes of sheet XML a cell and a row can take at most (a number cell with a long reference and 17 digits, an
// integer cell as an inline string); past 4 GiB the workbook needs ZIP64.
constexpr double cellXmlBytes = 80.0;
constexpr double rowXmlBytes = 64.0;
// The largest size a ZIP entry can state in its 32-bit fields, 2^32 - 1.
constexpr double zip32Limit = 4294967295.0;
} // namespace

HLDataExportFormatXlsxConfig::HLDataExportFormatXlsxConfig(const HLDataExportFormatPlugin *plugin, QObject *parent)
    : HLConfigDataExportFormat(parent)
    , m_plugin(plugin)
    , m_worksheetName(defaultWorksheetName())
{}

HLDataExportFormatXlsxConfig::~HLDataExportFormatXlsxConfig() = default;

QString HLDataExportFormatXlsxConfig::defaultWorksheetName()
{
    return tr("AXW Export");
}

void HLDataExportFormatXlsxConfig::setWorksheetName(const QString &name)
{
    if (name == m_worksheetName)
        return;
    m_worksheetName = name;
    setModified();
}

void HLDataExportFormatXlsxConfig::setMaxDataLines(qint32 lines)
{
    m_maxDataLines = lines;
}

void HLDataExportFormatXlsxConfig::loadFormatConfig(const QJsonObject &json, AcqError &)
{
    const QJsonValue name = json.value(keyWorksheet).toObject().value(keyName);
    // A missing section or a value that is not text falls back to the default name. A stored empty
    // text is kept as it is, and addWorksheet refuses it when the export starts.
    m_worksheetName = name.isString() ? name.toString() : defaultWorksheetName();
    m_maxDataLines = json.value(keyPage).toObject().value(keyMaxDataLines).toInt(defaultMaxDataLines);
}

void HLDataExportFormatXlsxConfig::saveFormatConfig(QJsonObject &json)
{
    json.insert(keyWorksheet, QJsonObject{{keyName, m_worksheetName}});
    json.insert(keyPage, QJsonObject{{keyMaxDataLines, m_maxDataLines}});
}

HLDataExportFormatXlsxExporter::HLDataExportFormatXlsxExporter(HLConfigDataExport *settings)
    : HLDataExportFormatRowExporter(settings)
{}

HLDataExportFormatXlsxExporter::~HLDataExportFormatXlsxExporter() = default;

void HLDataExportFormatXlsxExporter::exportFile(HLDataExportStoredData &data, const HLDataExportParams &params,
                                                HLStorageDataReader &reader, AcqError &err)
{
    HLDataExportFormatRowExporter::exportFile(data, params, reader, err);
    // Still open when the first sheet or its header failed: written out here, on the thread that opened it.
    closeDocument(err);
}

// A second call finds no document and changes nothing, so exportFile can call it after finishFile
// or abortFile already did.
void HLDataExportFormatXlsxExporter::closeDocument(AcqError &err)
{
    // Closed by hand before the reset: the document's destructor closes too, but it drops the
    // error.
    if (m_document)
        m_document->close(err);
    m_document.reset();
    m_worksheet = nullptr;
    m_cellValue = nullptr;
    m_cellTime = nullptr;
    m_colHdr = nullptr;
}

void HLDataExportFormatXlsxExporter::openFile(HLDataExportStoredData &, const HLDataExportParams &params,
                                              AcqError &err)
{
    // The cast is unchecked, so the settings must hold an XLSX format when this exporter runs.
    const auto *config = static_cast<const HLDataExportFormatXlsxConfig *>(settings()->format());
    m_worksheetName = config->worksheetName();
    m_maxDataLines = std::max(config->maxDataLines(), 0);
    m_row = 0;
    m_column = 0;
    m_dataRows = 0;
    m_worksheetIndex = 0;

    // The workbook is only written at the end: a target that cannot be created is told now, not after the rows.
    {
        // Opening with Truncate empties an existing file at once. The inner block ends the life of
        // this QFile, so the path is closed again before the workbook uses it.
        QFile target(params.fileName);
        if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            err.keepFirst(HLErrors::cannotCreateFile(params.fileName));
            return;
        }
    }
    const double rows = double(rowCount());
    // Counts one header row per sheet, with one sheet to spare: 2500000 rows at 1000000 per sheet
    // give ceil(2.5) + 1 = 4.
    const double sheets = m_maxDataLines > 0 ? std::ceil(rows / m_maxDataLines) + 1 : 2;
    const double columns = double(settings()->input()->channels().size()) + 1;
    // A deliberately high guess over the whole workbook. With the 2500004 rows above, 10 channels
    // and the time column make 944 bytes a row, about 2.36e9, which stays below the limit; 20
    // channels make 1744 bytes a row, about 4.36e9, and switch ZIP64 on.
    const bool zip64 = (rows + sheets) * (columns * cellXmlBytes + rowXmlBytes) >= zip32Limit;

    m_document = std::make_unique<HLXlsxDocument>();
    m_document->open(params.fileName, zip64, err);
    if (!err.isSuccess())
        return;
    // The calls below run even if this one fails: err keeps the first error, and a null sheet or
    // format is checked for where it is used.
    m_worksheet = m_document->addWorksheet(m_worksheetName, err);
    m_cellValue = m_document->addFormat(formatCellValue, err);
    m_cellTime = m_document->addFormat(formatCellTime, err);
    // Affects the display of channel cells; the stored number keeps its digits. The time format
    // stays at the library's default.
    if (m_cellValue)
        m_cellValue->setNumFormat(QStringLiteral("0.000"));
}

void HLDataExportFormatXlsxExporter::writeHeader(const QStringList &names, AcqError &err)
{
    HLXlsxCellPos cell{m_row, m_column};
    // Made with the first header and reused on later sheets, since the document refuses a second
    // format with the same id.
    if (!m_colHdr && m_document) {
        m_colHdr = m_document->addFormat(formatColHdr, err);
        if (m_colHdr)
            m_colHdr->setBold();
    }
    if (err.isSuccess() && m_worksheet) {
        for (const QString &name : names) {
            m_worksheet->writeString(name, cell, m_colHdr, err);
            ++cell.column;
        }
    }
    // Counted even when nothing could be written, so data rows start below the header row in
    // either case.
    ++m_row;
}

void HLDataExportFormatXlsxExporter::writeRow(HLRelTime time, const QVector<HLChannelDataValue> &values,
                                              AcqError &err)
{
    // The time counts 1e11 units per second: 250000000000 becomes 2.5.
    const double t = double(time.fractCnt()) / 1e11;
    // With a limit of 1000000, the row after the millionth finds the counter at the limit and
    // opens the next sheet. The index is then 1, and the name ends in "-2".
    if (m_dataRows == m_maxDataLines) {
        ++m_worksheetIndex;
        m_dataRows = 0;
        m_row = 0;
        m_column = 0;
        m_worksheet =
            m_document ? m_document->addWorksheet(
                             QStringLiteral("%1-%2").arg(m_worksheetName, QString::number(m_worksheetIndex + 1)), err)
                       : nullptr;
        if (!m_worksheet)
            return;
        writeColumnsHeader(err);
    }
    if (!m_worksheet)
        return;
    HLXlsxCellPos cell{m_row, m_column};
    m_worksheet->writeNumber(t, cell, m_cellTime, err);
    for (const HLChannelDataValue &value : values) {
        // Advanced before the value is looked at, so a value that is skipped still uses up its
        // column and the channels after it stay under their headers.
        ++cell.column;
        switch (value.kind()) {
        case HLChannelDataValue::Real:
            // A worksheet number cannot hold NaN or infinity; such a cell is left out.
            if (std::isfinite(value.toReal()))
                m_worksheet->writeNumber(value.toReal(), cell, m_cellValue, err);
            break;
        case HLChannelDataValue::Bool:
            m_worksheet->writeBoolean(value.toBool(), cell, m_cellValue, err);
            break;
        default:
            // Text with at most six significant digits: 0.1234567 becomes "0.123457".
            m_worksheet->writeString(QString::number(value.toDouble(), 'g', 6), cell, m_cellValue, err);
            break;
        }
    }
    ++m_row;
    ++m_dataRows;
}

void HLDataExportFormatXlsxExporter::finishFile(AcqError &err)
{
    closeDocument(err);
}

void HLDataExportFormatXlsxExporter::abortFile(AcqError &err)
{
    closeDocument(err);
}
