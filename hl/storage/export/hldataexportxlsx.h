#ifndef HLDATAEXPORTXLSX_H
#define HLDATAEXPORTXLSX_H

#include "hl/storage/export/hldataexporter.h"
#include "hl/storage/export/hldataexportformat.h"
#include "hl/storage/export/hlxlsxdocument.h"

#include <memory>

// {"TypeKey": "xlsx", "Worksheet": {"Name": text}, "Page": {"MaxDataLines": n}}
class HLDataExportFormatXlsxConfig : public HLConfigDataExportFormat
{
    Q_OBJECT
public:
    HLDataExportFormatXlsxConfig(const HLDataExportFormatPlugin *plugin, QObject *parent = nullptr);
    ~HLDataExportFormatXlsxConfig() override;

    const HLDataExportFormatPlugin *plugin() const override { return m_plugin; }

    const QString &worksheetName() const { return m_worksheetName; }
    // Data rows per worksheet; a full sheet continues on "<name>-2", "<name>-3", ...
    qint32 maxDataLines() const { return m_maxDataLines; }
    void setWorksheetName(const QString &name);
    // Not a change of the settings by itself (the editor's spin box sets it while typing).
    void setMaxDataLines(qint32 lines);

    static QString defaultWorksheetName();
    static constexpr qint32 defaultMaxDataLines = 1000000;

protected:
    void loadFormatConfig(const QJsonObject &json, AcqError &err) override;
    void saveFormatConfig(QJsonObject &json) override;

private:
    const HLDataExportFormatPlugin *m_plugin;
    QString m_worksheetName;
    qint32 m_maxDataLines = defaultMaxDataLines;
};

// Writes an Excel workbook: an optional bold header row per sheet, then one row per grid row: the time in
// seconds, then the channels (numbers "0.000", booleans, other kinds as text; a missing value stays empty).
// A failed or cancelled export keeps the workbook with the rows written so far.
class HLDataExportFormatXlsxExporter final : public HLDataExportFormatRowExporter
{
public:
    explicit HLDataExportFormatXlsxExporter(HLConfigDataExport *settings);
    ~HLDataExportFormatXlsxExporter() override;

    void exportFile(HLDataExportStoredData &data, const HLDataExportParams &params, HLStorageDataReader &reader,
                    AcqError &err) override;

protected:
    void openFile(HLDataExportStoredData &data, const HLDataExportParams &params, AcqError &err) override;
    void finishFile(AcqError &err) override;
    void abortFile(AcqError &err) override;
    void writeRow(HLRelTime time, const QVector<HLChannelDataValue> &values, AcqError &err) override;
    void writeHeader(const QStringList &names, AcqError &err) override;

private:
    void closeDocument(AcqError &err);

    std::unique_ptr<HLXlsxDocument> m_document;
    HLXlsxWorksheet *m_worksheet = nullptr;
    HLXlsxFormat *m_cellValue = nullptr;
    HLXlsxFormat *m_cellTime = nullptr;
    HLXlsxFormat *m_colHdr = nullptr;
    QString m_worksheetName;
    qint32 m_maxDataLines = 0;
    qint32 m_row = 0;
    quint16 m_column = 0;
    qint32 m_dataRows = 0;
    qint32 m_worksheetIndex = 0;
};

#endif // HLDATAEXPORTXLSX_H
