#ifndef HLDATAEXPORTLVM_H
#define HLDATAEXPORTLVM_H

#include "hl/storage/export/hldataexporter.h"
#include "hl/storage/export/hldataexportformat.h"

#include <QFile>
#include <QTextStream>

// {"TypeKey": "lvm", "Description": text}
class HLDataExportFormatLvmConfig : public HLConfigDataExportFormat
{
    Q_OBJECT
public:
    HLDataExportFormatLvmConfig(const HLDataExportFormatPlugin *plugin, QObject *parent = nullptr);
    ~HLDataExportFormatLvmConfig() override;

    const HLDataExportFormatPlugin *plugin() const override { return m_plugin; }
    bool alwaysWritesColumnsHeader() const override { return true; }

    const QString &description() const { return m_description; }
    void setDescription(const QString &text);

protected:
    void loadFormatConfig(const QJsonObject &json, AcqError &err) override;
    void saveFormatConfig(QJsonObject &json) override;

private:
    const HLDataExportFormatPlugin *m_plugin;
    QString m_description;
};

// Writes a LabVIEW Measurement text file: the file header, one segment header for all channels, the columns
// line and one TAB-separated line per row (the X column empty), every line ended by CR LF. Text goes out in
// the locale's codec; TAB, CR and LF inside a value are written as \0x09, \0x0D and \0x0A.
class HLDataExportFormatLvmExporter final : public HLDataExportFormatRowExporter
{
public:
    explicit HLDataExportFormatLvmExporter(HLConfigDataExport *settings);
    ~HLDataExportFormatLvmExporter() override;

    void exportFile(HLDataExportStoredData &data, const HLDataExportParams &params, HLStorageDataReader &reader,
                    AcqError &err) override;

protected:
    void openFile(HLDataExportStoredData &data, const HLDataExportParams &params, AcqError &err) override;
    void finishFile(AcqError &err) override;
    void abortFile(AcqError &err) override;
    void writeRow(HLRelTime time, const QVector<HLChannelDataValue> &values, AcqError &err) override;
    void writeHeader(const QStringList &names, AcqError &err) override;

private:
    void writeHeaderLine(const QString &key, const QString &value);
    void writeChannelsLine(const QString &key, const QStringList &values);
    void writeFieldsLine(const QStringList &fields);
    void checkWritten(AcqError &err);
    void removeFile();

    QFile m_file;
    QTextStream m_stream;
    QString m_separator;
    int m_channels = 0;
};

#endif // HLDATAEXPORTLVM_H
