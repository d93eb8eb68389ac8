/*
 * Declares the configuration and the exporter of the CSV format. The configuration is stored as
 * JSON next to its type key. The exporter inherits its resampling loop from the row exporter base,
 * which calls openFile, then writeHeader if a header is wanted, then writeRow for the grid rows,
 * and ends with finishFile or abortFile. One file and one stream are members, so an exporter can
 * run only one export at a time.
 */
#ifndef HLDATAEXPORTCSV_H
#define HLDATAEXPORTCSV_H

#include "hl/storage/export/hldataexporter.h"
#include "hl/storage/export/hldataexportformat.h"

#include <QFile>
#include <QTextStream>

#include <memory>
#include <vector>

class HLConfigChannelValueDisplayFormat;
class HLConfigTextEncodingParams;
class HLConfigTextFieldsDelimiterParams;
class HLDataDisplayFormat;

// {"TypeKey": "CSV", "DelimiterParams": {...}, "EncodingParams": {...}, "ValueDispFormat": {...}}
class HLDataExportFormatCSVConfig : public HLConfigDataExportFormat
{
    Q_OBJECT
public:
    HLDataExportFormatCSVConfig(const HLDataExportFormatPlugin *plugin, QObject *parent = nullptr);
    ~HLDataExportFormatCSVConfig() override;

    const HLDataExportFormatPlugin *plugin() const override { return m_plugin; }
    HLConfigTextFieldsDelimiterParams *delimiter() const { return m_delimiter; }
    HLConfigTextEncodingParams *encoding() const { return m_encoding; }
    HLConfigChannelValueDisplayFormat *valueFormat() const { return m_valueFormat; }

protected:
    void loadFormatConfig(const QJsonObject &json, AcqError &err) override;
    void saveFormatConfig(QJsonObject &json) override;

private:
    // Not owned: points at the plugin whose createConfig made this object.
    const HLDataExportFormatPlugin *m_plugin;
    HLConfigTextFieldsDelimiterParams *m_delimiter;
    HLConfigTextEncodingParams *m_encoding;
    HLConfigChannelValueDisplayFormat *m_valueFormat;
};

// Writes the rows as delimited text, one line per row ended by CR LF; a field holding the delimiter, a double
// quote, CR or LF is quoted with its quotes doubled.
class HLDataExportFormatCSVExporter final : public HLDataExportFormatRowExporter
{
public:
    explicit HLDataExportFormatCSVExporter(HLConfigDataExport *settings);
    // Defined out of line because HLDataDisplayFormat is only forward-declared here, and
    // unique_ptr needs the complete type to delete it.
    ~HLDataExportFormatCSVExporter() override;

protected:
    void openFile(HLDataExportStoredData &data, const HLDataExportParams &params, AcqError &err) override;
    void finishFile(AcqError &err) override;
    void abortFile(AcqError &err) override;
    void writeRow(HLRelTime time, const QVector<HLChannelDataValue> &values, AcqError &err) override;
    void writeHeader(const QStringList &names, AcqError &err) override;

private:
    void writeField(const QString &text, bool last);
    void checkWritten(AcqError &err);

    QFile m_file;
    // Declared after m_file so that it is destroyed first: a QTextStream flushes into its device
    // on destruction.
    QTextStream m_stream;
    QString m_delimiter;
    QString m_separator;
    std::unique_ptr<HLDataDisplayFormat> m_timeFormat;
    std::vector<std::unique_ptr<HLDataDisplayFormat>> m_valueFormats;
};

#endif // HLDATAEXPORTCSV_H
