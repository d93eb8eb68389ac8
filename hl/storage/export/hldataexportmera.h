#ifndef HLDATAEXPORTMERA_H
#define HLDATAEXPORTMERA_H

#include "acq/core/acqunit.h"
#include "hl/storage/export/hldataexporter.h"
#include "hl/storage/export/hldataexportformat.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <memory>
#include <vector>

class HLConfigChannelDataDescr;

// How one channel's samples are scaled into its value format: value = (raw - k0) * k1.
struct HLDataExportFormatMeraValueParams
{
    double k1 = 1.0;
    double k0 = 0.0;
    bool scaled = false;
};

// One channel's sample file: raw little-endian samples, written through a buffer of its own.
class HLDataExportFormatMeraChannelFile;

// A sample format of the channel files, stored by id.
class HLDataExportFormatMeraValueFormat : public Acq::EnumNamedValue<QString>
{
public:
    QString id() const override { return QLatin1String(m_id); }
    QString displayName() const override;
    int bytesPerSample() const { return m_bytes; }

    // Appends the sample of value to file; false when the file took fewer bytes than the sample's size.
    virtual bool writeValue(const HLDataExportFormatMeraValueParams &params, HLDataExportFormatMeraChannelFile &file,
                            const HLChannelDataValue &value) const = 0;
    // The scale of a channel with this descriptor; params starts at its defaults.
    virtual void prepareParams(const HLConfigChannelDataDescr &descr, HLDataExportFormatMeraValueParams &params) const;

protected:
    HLDataExportFormatMeraValueFormat(const char *id, const char *name, int bytes);

private:
    const char *m_id;
    const char *m_name;
    int m_bytes;
};

class HLDataExportFormatMeraValueFormats
{
    Q_DECLARE_TR_FUNCTIONS(HLDataExportFormatMeraValueFormats)
public:
    static const HLDataExportFormatMeraValueFormat &r8();
    static const HLDataExportFormatMeraValueFormat &r4();
    static const HLDataExportFormatMeraValueFormat &ui2();
    // In the order the user sees: R8, R4, UI2.
    static QList<const HLDataExportFormatMeraValueFormat *> all();
    // The format with the id json holds, else def.
    static const HLDataExportFormatMeraValueFormat &fromJson(const QJsonValue &value,
                                                             const HLDataExportFormatMeraValueFormat &def);
};

class HLDataExportFormatMeraChannelFile
{
public:
    HLDataExportFormatMeraChannelFile(const QString &path, const HLDataExportFormatMeraValueFormat &format,
                                      const HLDataExportFormatMeraValueParams &params);
    ~HLDataExportFormatMeraChannelFile();

    bool open();
    // Appends bytes; false when the file did not take them all.
    bool write(const char *bytes, int size);
    // Writes out what the buffer holds and closes; false when anything could not be written.
    bool close();
    // Closes without writing out and deletes the file.
    void remove();

    QString fileName() const { return m_file.fileName(); }
    const HLDataExportFormatMeraValueFormat &format() const { return *m_format; }
    const HLDataExportFormatMeraValueParams &params() const { return m_params; }

private:
    bool flushBuffer();

    QFile m_file;
    QByteArray m_buffer;
    const HLDataExportFormatMeraValueFormat *m_format;
    HLDataExportFormatMeraValueParams m_params;
    bool m_ok = true;
};

// {"TypeKey": "mera", "ExperimentName": text, "ProductName": text, "ValueFormat": id, "CreateDir": bool}
class HLDataExportFormatMeraConfig : public HLConfigDataExportFormat
{
    Q_OBJECT
public:
    HLDataExportFormatMeraConfig(const HLDataExportFormatPlugin *plugin, QObject *parent = nullptr);
    ~HLDataExportFormatMeraConfig() override;

    const HLDataExportFormatPlugin *plugin() const override { return m_plugin; }
    bool exportsToDirectory() const override { return m_createDir; }
    bool supportsColumnsHeader() const override { return false; }

    const QString &experimentName() const { return m_experimentName; }
    const QString &productName() const { return m_productName; }
    const HLDataExportFormatMeraValueFormat &valueFormat() const { return *m_valueFormat; }
    bool createDir() const { return m_createDir; }
    void setExperimentName(const QString &name);
    void setProductName(const QString &name);
    void setValueFormat(const HLDataExportFormatMeraValueFormat &format);
    void setCreateDir(bool create);

protected:
    void loadFormatConfig(const QJsonObject &json, AcqError &err) override;
    void saveFormatConfig(QJsonObject &json) override;

private:
    const HLDataExportFormatPlugin *m_plugin;
    QString m_experimentName;
    QString m_productName;
    const HLDataExportFormatMeraValueFormat *m_valueFormat;
    bool m_createDir = true;
};

// Writes the header "<name>.mera" (Windows-1251, LF line ends) and one raw sample file per channel, one sample
// per grid row. Channel files and sections take the channel's safe title ('_' for a character outside
// Windows-1251), with "_2", "_3", ... when a name is taken (also "MERA", the experiment section).
class HLDataExportFormatMeraExporter final : public HLDataExportFormatRowExporter
{
public:
    explicit HLDataExportFormatMeraExporter(HLConfigDataExport *settings);
    ~HLDataExportFormatMeraExporter() override;

    // Without CreateDir the channel files beside the header; with it none (the directory is the target).
    QStringList companionFiles(const QString &fileName) const override;

protected:
    void openFile(HLDataExportStoredData &data, const HLDataExportParams &params, AcqError &err) override;
    void finishFile(AcqError &err) override;
    void abortFile(AcqError &err) override;
    void writeRow(HLRelTime time, const QVector<HLChannelDataValue> &values, AcqError &err) override;
    void writeHeader(const QStringList &names, AcqError &err) override;

private:
    // The channels' file and section names, in channel order.
    QStringList channelNames() const;
    void removeChannelFiles();

    std::vector<std::unique_ptr<HLDataExportFormatMeraChannelFile>> m_files;
};

#endif // HLDATAEXPORTMERA_H
