/*
 * Implements the special measurement modes and the way a stored one is rebuilt. createConfig reads
 * the type key from the json, looks for the plugin with that id, lets it build a default mode and
 * then loads the mode's parameters. Saving runs the other way: saveConfig writes the type key and
 * saveParams adds the members. The ICP kind can be found only after registerKinds has added it to
 * the family.
 */
#include "hl/config/channels/hlconfigdatameasmode.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "hl/config/hlconfigkeys.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {
const QString keyMaxAmplitude = QStringLiteral("MaxAmplitude");
const QString keyTeds = QStringLiteral("TEDS");
const QString keySupported = QStringLiteral("Supported");
} // namespace

HLConfigDataSpecMeasMode::HLConfigDataSpecMeasMode(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
{}

HLConfigDataSpecMeasMode::~HLConfigDataSpecMeasMode() = default;

void HLConfigDataSpecMeasMode::loadConfig(const QJsonObject &json, AcqError &err)
{
    loadParams(json, err);
}

void HLConfigDataSpecMeasMode::saveConfig(QJsonObject &json)
{
    // Taken from the plugin's id, the same value createConfig later searches for; without it the
    // mode could not be rebuilt.
    json.insert(HLConfigKeys::typeKey(), typeKey());
    saveParams(json);
}

QString HLConfigDataSpecMeasMode::typeKey() const
{
    return plugin().typeId();
}

bool HLConfigDataSpecMeasMode::hasValueRange() const
{
    // The base limits are both 0, and 0 > 0 means no range; an ICP mode with amplitude 10 gives 10
    // > -10 and has one.
    return maxValue() > minValue();
}

double HLConfigDataSpecMeasMode::maxValue() const
{
    return 0;
}

double HLConfigDataSpecMeasMode::minValue() const
{
    return 0;
}

bool HLConfigDataSpecMeasMode::hasValueUnit() const
{
    // Compares addresses, not contents: a mode has a unit unless valueUnit() returns the shared
    // unknown unit itself.
    return &valueUnit() != &Acq::Units::Special::unknown();
}

const Acq::Unit &HLConfigDataSpecMeasMode::valueUnit() const
{
    return Acq::Units::Special::unknown();
}

QString HLConfigDataSpecMeasMode::typeKeyFromJson(const QJsonObject &json)
{
    return json.value(HLConfigKeys::typeKey()).toString();
}

using Family = HLPluginFamily<HLDataSpecMeasModePlugin>;

HLDataSpecMeasModePlugin::~HLDataSpecMeasModePlugin() = default;

const QList<const HLDataSpecMeasModePlugin *> &HLDataSpecMeasModePlugin::plugins()
{
    return Family::instance().plugins();
}

HLConfigDataSpecMeasMode *HLDataSpecMeasModePlugin::createConfig(const QList<const HLDataSpecMeasModePlugin *> &list,
                                                                 const QJsonObject &json, HLConfig *root, AcqError &err)
{
    const HLDataSpecMeasModePlugin *p = Family::find(HLConfigDataSpecMeasMode::typeKeyFromJson(json), list);
    // No match gives null and leaves err untouched, so callers must check the pointer as well as
    // err.
    if (!p)
        return nullptr;
    HLConfigDataSpecMeasMode *mode = p->createModeConfig(root);
    if (mode)
        mode->load(json, err);
    // Returned even if loading reported an error, so the caller has to release the mode in that
    // case too.
    return mode;
}

HLConfigDataSpecMeasMode *HLDataSpecMeasModePlugin::createConfig(const QJsonObject &json, HLConfig *root, AcqError &err)
{
    return createConfig(plugins(), json, root, err);
}

namespace {
class HLDataMeasModeICPPlugin final : public HLDataSpecMeasModePlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLDataSpecMeasModePlugin)
    HL_PLUGIN_SINGLETON(HLDataMeasModeICPPlugin)
public:
    QString typeId() const override { return icpId(); }
    QString displayName() const override { return tr("ICP"); }
    HLConfigDataSpecMeasMode *createModeConfig(HLConfig *root) const override
    {
        // Without QObject parent: the caller owns the mode (HLConfigObject would otherwise hang it on the
        // root).
        auto *mode = new HLDataMeasModeICPConfig(root);
        mode->setParent(nullptr);
        return mode;
    }
};
} // namespace

void HLDataSpecMeasModePlugin::registerKinds()
{
    Family::instance().add(HLDataMeasModeICPPlugin::instance());
}

HLDataMeasModeICPConfig::HLDataMeasModeICPConfig(HLConfig *root, QObject *parent)
    : HLConfigDataSpecMeasMode(root, parent)
{}

HLDataMeasModeICPConfig::~HLDataMeasModeICPConfig() = default;

const HLDataSpecMeasModePlugin &HLDataMeasModeICPConfig::plugin() const
{
    return HLDataMeasModeICPPlugin::instance();
}

const Acq::Unit &HLDataMeasModeICPConfig::valueUnit() const
{
    return Acq::Units::Voltage::V();
}

void HLDataMeasModeICPConfig::loadParams(const QJsonObject &json, AcqError &)
{
    const QJsonValue amp = json.value(keyMaxAmplitude);
    // A missing or non-numeric amplitude falls back to 10.0, the same as the member's initial
    // value.
    m_maxAmplitude = amp.isDouble() ? amp.toDouble() : 10.0;
    // Missing levels turn into an empty object and then false, so json without TEDS data loads as
    // not supported.
    m_tedsSupported = json.value(keyTeds).toObject().value(keySupported).toBool(false);
}

void HLDataMeasModeICPConfig::saveParams(QJsonObject &json)
{
    json.insert(keyMaxAmplitude, m_maxAmplitude);
    QJsonObject teds;
    teds.insert(keySupported, m_tedsSupported);
    json.insert(keyTeds, teds);
}

void HLDataMeasModeICPConfig::setTedsSupported(bool supported)
{
    if (supported == m_tedsSupported)
        return;
    m_tedsSupported = supported;
    setModified();
}

void HLDataMeasModeICPConfig::setMaxAmplitude(double value)
{
    // The tolerant comparison keeps tiny rounding differences from marking the configuration as
    // modified.
    if (Acq::fuzzyEqual(value, m_maxAmplitude))
        return;
    m_maxAmplitude = value;
    setModified();
}

QString HLDataSpecMeasModePlugin::icpId()
{
    return QStringLiteral("icp");
}
