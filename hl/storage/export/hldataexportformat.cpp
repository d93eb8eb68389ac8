/*
 * Provides the list of export formats and the shared base of their configurations. Each plugin is
 * a singleton that pairs a type id and a file filter with factories for its configuration and its
 * exporter. registerKinds must run before the lookups, because it puts the four plugins into the
 * family. Loading goes from the stored type key to the plugin, then to createConfig and the
 * format's own loadFormatConfig; saving writes the type key and then the format's keys.
 */
#include "hl/storage/export/hldataexportformat.h"

#include "hl/config/hlconfigkeys.h"
#include "hl/storage/export/hldataexportcsv.h"
#include "hl/storage/export/hldataexportlvm.h"
#include "hl/storage/export/hldataexportmera.h"
#include "hl/storage/export/hldataexportxlsx.h"

#include <QCoreApplication>

namespace {
using Family = HLPluginFamily<HLDataExportFormatPlugin>;

class HLDataExportFormatCSVPlugin final : public HLDataExportFormatPlugin
{
    // Takes the base class as translation context, so the four plugins share one entry for a text
    // such as "All files".
    Q_DECLARE_TR_FUNCTIONS(HLDataExportFormatPlugin)
    HL_PLUGIN_SINGLETON(HLDataExportFormatCSVPlugin)
public:
    QString typeId() const override { return csvId(); }
    QString displayName() const override { return tr("CSV"); }
    QString fileFilter() const override
    {
        // The multi-argument arg fills all places in one pass, so a percent sign in a translated
        // text is not taken for a place marker.
        return QStringLiteral("%1 (*.txt);;%2 (*.csv);;%3 (*.*)")
            .arg(tr("Text document"), tr("CSV file"), tr("All files"));
    }
    HLConfigDataExportFormat *createConfig(QObject *qparent) const override
    {
        // Passing this ties the configuration to its plugin, from which typeKey and fileFilter are
        // answered.
        return new HLDataExportFormatCSVConfig(this, qparent);
    }
    HLDataExportFormatExporter *createExporter(HLConfigDataExport *settings) const override
    {
        // The caller owns the result; HLDataExportJob keeps it in a unique_ptr.
        return new HLDataExportFormatCSVExporter(settings);
    }
};

class HLDataExportFormatXlsxPlugin final : public HLDataExportFormatPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLDataExportFormatPlugin)
    HL_PLUGIN_SINGLETON(HLDataExportFormatXlsxPlugin)
public:
    QString typeId() const override { return xlsxId(); }
    QString displayName() const override { return tr("Excel"); }
    QString fileFilter() const override
    {
        return QStringLiteral("%1 (*.xlsx);;%2 (*.*)").arg(tr("Excel document"), tr("All files"));
    }
    HLConfigDataExportFormat *createConfig(QObject *qparent) const override
    {
        return new HLDataExportFormatXlsxConfig(this, qparent);
    }
    HLDataExportFormatExporter *createExporter(HLConfigDataExport *settings) const override
    {
        return new HLDataExportFormatXlsxExporter(settings);
    }
};

class HLDataExportFormatMeraPlugin final : public HLDataExportFormatPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLDataExportFormatPlugin)
    HL_PLUGIN_SINGLETON(HLDataExportFormatMeraPlugin)
public:
    QString typeId() const override { return meraId(); }
    QString displayName() const override { return tr("Mera (WinPOS)"); }
    QString fileFilter() const override { return QStringLiteral("%1 (*.mera)").arg(tr("Mera (WinPOS) file")); }
    HLConfigDataExportFormat *createConfig(QObject *qparent) const override
    {
        return new HLDataExportFormatMeraConfig(this, qparent);
    }
    HLDataExportFormatExporter *createExporter(HLConfigDataExport *settings) const override
    {
        return new HLDataExportFormatMeraExporter(settings);
    }
};

class HLDataExportFormatLvmPlugin final : public HLDataExportFormatPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLDataExportFormatPlugin)
    HL_PLUGIN_SINGLETON(HLDataExportFormatLvmPlugin)
public:
    QString typeId() const override { return lvmId(); }
    QString displayName() const override { return tr("LabVIEW Measurement (.lvm)"); }
    QString fileFilter() const override { return QStringLiteral("%1 (*.lvm)").arg(tr("LabVIEW Measurement file")); }
    HLConfigDataExportFormat *createConfig(QObject *qparent) const override
    {
        return new HLDataExportFormatLvmConfig(this, qparent);
    }
    HLDataExportFormatExporter *createExporter(HLConfigDataExport *settings) const override
    {
        return new HLDataExportFormatLvmExporter(settings);
    }
};
} // namespace

HLDataExportFormatPlugin::~HLDataExportFormatPlugin() = default;

const QList<const HLDataExportFormatPlugin *> &HLDataExportFormatPlugin::plugins()
{
    return Family::instance().plugins();
}

// An unknown type key returns null without touching err, so callers must test the pointer as well.
// Once a plugin is found, the configuration is returned whatever load put into err.
HLConfigDataExportFormat *HLDataExportFormatPlugin::loadFormatConfig(const QJsonObject &json, QObject *qparent,
                                                                     AcqError &err)
{
    const HLDataExportFormatPlugin *plugin = Family::instance().find(json.value(HLConfigKeys::typeKey()).toString());
    if (!plugin)
        return nullptr;
    HLConfigDataExportFormat *config = plugin->createConfig(qparent);
    config->load(json, err);
    return config;
}

HLConfigDataExportFormat *HLDataExportFormatPlugin::createDefaultConfig(QObject *qparent)
{
    const auto &list = plugins();
    // The first registered kind is the default, which registerKinds makes CSV.
    return list.isEmpty() ? nullptr : list.first()->createConfig(qparent);
}

// The ids are stored under the type key and matched exactly on loading, so changing one, even its
// case, would orphan saved configurations.
QString HLDataExportFormatPlugin::csvId()
{
    return QStringLiteral("CSV");
}

QString HLDataExportFormatPlugin::xlsxId()
{
    return QStringLiteral("xlsx");
}

QString HLDataExportFormatPlugin::meraId()
{
    return QStringLiteral("mera");
}

QString HLDataExportFormatPlugin::lvmId()
{
    return QStringLiteral("lvm");
}

// The order of the add calls is the order of plugins() and decides which kind is the default.
void HLDataExportFormatPlugin::registerKinds()
{
    Family &family = Family::instance();
    family.add(HLDataExportFormatCSVPlugin::instance());
    family.add(HLDataExportFormatXlsxPlugin::instance());
    family.add(HLDataExportFormatMeraPlugin::instance());
    family.add(HLDataExportFormatLvmPlugin::instance());
}

HLConfigDataExportFormat::HLConfigDataExportFormat(QObject *parent)
    : HLConfigObject(nullptr, parent)
{}

HLConfigDataExportFormat::~HLConfigDataExportFormat() = default;

// Relies on the virtual plugin(), so it cannot be used from this base's constructor, where that
// function is still pure.
QString HLConfigDataExportFormat::typeKey() const
{
    return plugin()->typeId();
}

QString HLConfigDataExportFormat::fileFilter() const
{
    return plugin()->fileFilter();
}

bool HLConfigDataExportFormat::exportsToDirectory() const
{
    return false;
}

bool HLConfigDataExportFormat::supportsColumnsHeader() const
{
    return true;
}

// Matters only for a format that supports a header at all, since writeColumnsHeader tests
// supportsColumnsHeader first.
bool HLConfigDataExportFormat::alwaysWritesColumnsHeader() const
{
    return false;
}

void HLConfigDataExportFormat::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadFormatConfig(json, err);
}

void HLConfigDataExportFormat::saveConfig(QJsonObject &json)
{
    json.insert(HLConfigKeys::typeKey(), typeKey());
    // Runs after the type key is inserted, and inserting an existing key replaces its value, so a
    // format must not use that key for itself.
    saveFormatConfig(json);
}
