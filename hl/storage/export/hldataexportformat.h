#ifndef HLDATAEXPORTFORMAT_H
#define HLDATAEXPORTFORMAT_H

#include "hl/config/hlconfigobject.h"
#include "hl/core/hlpluginfamily.h"

#include <QJsonObject>
#include <QList>

class HLConfigDataExport;
class HLConfigDataExportFormat;
class HLDataExportFormatExporter;

// A file format of the data export (one static instance per kind, listed in
// HLPluginFamily<HLDataExportFormatPlugin>): CSV, xlsx, mera, lvm. A folder above attaches the format's editor
// by type id.
class HLDataExportFormatPlugin : public HLPlugin
{
    Q_OBJECT
public:
    ~HLDataExportFormatPlugin() override;

    // Filters of the save-file dialog, separated by ";;".
    virtual QString fileFilter() const = 0;
    // A new format configuration with its defaults, owned by qparent. Main thread; must not load it.
    virtual HLConfigDataExportFormat *createConfig(QObject *qparent) const = 0;
    // A new exporter for settings (not owned). Main thread.
    virtual HLDataExportFormatExporter *createExporter(HLConfigDataExport *settings) const = 0;

    // The registered kinds in their fixed order: CSV, xlsx, mera, lvm.
    static const QList<const HLDataExportFormatPlugin *> &plugins();
    // The configuration of the kind whose type id equals json "TypeKey" exactly, loaded from json; null when no
    // kind has that id.
    static HLConfigDataExportFormat *loadFormatConfig(const QJsonObject &json, QObject *qparent, AcqError &err);
    // The first kind's configuration with its defaults; null only when no kind is registered.
    static HLConfigDataExportFormat *createDefaultConfig(QObject *qparent);

    static QString csvId();
    static QString xlsxId();
    static QString meraId();
    static QString lvmId();
    // Adds the built-in kinds to the family; called from hlStorageRegister().
    static void registerKinds();

protected:
    HLDataExportFormatPlugin() = default;
};

// Base of the format configurations: stored as {"TypeKey": the kind's id, then the format's own keys}.
class HLConfigDataExportFormat : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigDataExportFormat(QObject *parent = nullptr);
    ~HLConfigDataExportFormat() override;

    virtual const HLDataExportFormatPlugin *plugin() const = 0;
    QString typeKey() const;
    QString fileFilter() const;
    // The export target is a directory, not a file.
    virtual bool exportsToDirectory() const;
    virtual bool supportsColumnsHeader() const;
    // The header is written even when the export settings disable it.
    virtual bool alwaysWritesColumnsHeader() const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

protected:
    // The format's own keys, next to "TypeKey"; called by loadConfig / saveConfig in the main thread.
    virtual void loadFormatConfig(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveFormatConfig(QJsonObject &json) = 0;
};

#endif // HLDATAEXPORTFORMAT_H
