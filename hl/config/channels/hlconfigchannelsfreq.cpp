/*
 * Provides one frequency for a group of channels, either calculated from their sample steps or set
 * by hand. HLConfigChannelsFreqRef owns the current configuration, hands it the channel reference
 * and passes its result on as freqChanged. A calculating configuration listens to the reference
 * for channels coming and going and to each channel's data description for step changes; each of
 * these leads to recalcFreq(), then calcFreq(), then setResultFreq(). Plugins tie a stored type
 * key to the configuration class, so registerKinds() has to run before a configuration is created
 * through the plugin family.
 */
#include "hl/config/channels/hlconfigchannelsfreq.h"

#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/hlconfigkeys.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {
// These names are part of the stored format; changing one makes saved values unreadable under the
// new name.
const QString keyResultFreq = QStringLiteral("ResultFreq");
const QString keyFreqConfig = QStringLiteral("FreqConfig");

// Sample steps in seconds of the reference's channels; steps that are not above 0 come as they are.
QList<double> stepsInSecs(const HLConfigChannelsRef *ref)
{
    QList<double> steps;
    if (!ref)
        return steps;
    const QList<HLConfigChannel *> chs = ref->channels();
    for (const HLConfigChannel *ch : chs) {
        const HLConfigChannelDataDescr *d = ch->dataDescr();
        // Skipped channels leave no entry, so positions in the result do not correspond to
        // positions in the reference.
        if (!d)
            continue;
        double dx = d->dx();
        const Acq::Unit &s = Acq::Units::Time::s();
        // A step of 2 with a millisecond unit becomes 0.002. The address comparison spares the
        // conversion for steps already in seconds.
        if (dx > 0 && &d->dxUnit() != &s && Acq::Unit::isConvertible(d->dxUnit(), s))
            dx = Acq::Unit::convert(dx, d->dxUnit(), s);
        steps.append(dx);
    }
    return steps;
}
} // namespace

// ---- HLConfigChannelsFreq

HLConfigChannelsFreq::HLConfigChannelsFreq(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
{}

HLConfigChannelsFreq::~HLConfigChannelsFreq() = default;

void HLConfigChannelsFreq::loadConfig(const QJsonObject &json, AcqError &err)
{
    // Assigned directly, without resultFreqChanged; a missing or non-numeric value gives 0.
    // HLConfigChannelsFreqRef announces the loaded value itself when it installs the
    // configuration.
    m_resultFreq = json.value(keyResultFreq).toDouble(0);
    loadParams(json, err);
}

void HLConfigChannelsFreq::saveConfig(QJsonObject &json)
{
    // typeKeyFromJson() reads this back to choose the class to create, before the rest of the
    // object is loaded.
    json.insert(HLConfigKeys::typeKey(), typeKey());
    json.insert(keyResultFreq, m_resultFreq);
    saveParams(json);
}

QString HLConfigChannelsFreq::typeKey() const
{
    // Taken from the plugin, so the key written is the one the plugin declares as its id.
    return plugin().typeId();
}

void HLConfigChannelsFreq::setResultFreq(double value)
{
    // An exact comparison: a recalculation that ends in the same value stays silent, which keeps
    // repeated dxChanged signals from spreading further.
    if (value == m_resultFreq)
        return;
    m_resultFreq = value;
    emit resultFreqChanged(value);
}

QString HLConfigChannelsFreq::typeKeyFromJson(const QJsonObject &json)
{
    return json.value(HLConfigKeys::typeKey()).toString();
}

// ---- HLConfigChannelsFreqAutocalc

HLConfigChannelsFreqAutocalc::HLConfigChannelsFreqAutocalc(HLConfig *root, QObject *parent)
    : HLConfigChannelsFreq(root, parent)
{}

HLConfigChannelsFreqAutocalc::~HLConfigChannelsFreqAutocalc() = default;

bool HLConfigChannelsFreqAutocalc::isAutoCalc() const
{
    return true;
}

void HLConfigChannelsFreqAutocalc::loadParams(const QJsonObject &, AcqError &) {}

void HLConfigChannelsFreqAutocalc::saveParams(QJsonObject &) {}

// Connects or disconnects the step signal of the descriptions the channels have at this moment.
void HLConfigChannelsFreqAutocalc::watch(const QList<HLConfigChannel *> &chs, bool on)
{
    for (const HLConfigChannel *ch : chs) {
        const HLConfigChannelDataDescr *d = ch->dataDescr();
        if (!d)
            continue;
        // The unique connection keeps a channel that is passed in again from triggering several
        // recalculations per change. Qt supports this flag for member function slots, not for
        // lambdas.
        if (on)
            connect(d, &HLConfigChannelDataDescr::dxChanged, this, &HLConfigChannelsFreqAutocalc::recalcFreq,
                    Qt::UniqueConnection);
        else
            disconnect(d, &HLConfigChannelDataDescr::dxChanged, this, &HLConfigChannelsFreqAutocalc::recalcFreq);
    }
}

void HLConfigChannelsFreqAutocalc::setChannelsRef(const HLConfigChannelsRef *ref)
{
    // The old connections go even when the same reference is set again; the list signals below are
    // connected without the unique flag and would otherwise fire twice.
    if (m_ref) {
        watch(m_ref->channels(), false);
        disconnect(m_ref, &HLConfigChannelsRef::channelsAppend, this, &HLConfigChannelsFreqAutocalc::onChannelsAppend);
        disconnect(m_ref, &HLConfigChannelsRef::channelsRemoved, this,
                   &HLConfigChannelsFreqAutocalc::onChannelsRemoved);
    }
    m_ref = ref;
    if (m_ref) {
        watch(m_ref->channels(), true);
        connect(m_ref, &HLConfigChannelsRef::channelsAppend, this, &HLConfigChannelsFreqAutocalc::onChannelsAppend);
        connect(m_ref, &HLConfigChannelsRef::channelsRemoved, this, &HLConfigChannelsFreqAutocalc::onChannelsRemoved);
    }
    // Needed for a null reference too, where it resets the result to 0.
    recalcFreq();
}

void HLConfigChannelsFreqAutocalc::onChannelsAppend(const QList<HLConfigChannel *> &chs)
{
    watch(chs, true);
    recalcFreq();
}

void HLConfigChannelsFreqAutocalc::onChannelsRemoved(const QList<HLConfigChannel *> &chs)
{
    watch(chs, false);
    // The result is worked out anew from the reference's whole list, since removing the channel
    // with the deciding step may bring any other step forward.
    recalcFreq();
}

void HLConfigChannelsFreqAutocalc::recalcFreq()
{
    setResultFreq(m_ref ? calcFreq(m_ref) : 0);
}

// ---- HLConfigChannelsFreqRef

HLConfigChannelsFreqRef::HLConfigChannelsFreqRef(HLConfig *root, QObject *parent)
    : HLConfigObject(root, parent)
{
    // Establishes the rule that a configuration is present from here on: freq(), setChannelsRef()
    // and saveConfig() use m_freqConfig without a check, and install() refuses null.
    m_freqConfig = HLChannelsFreqPlugin::defaultConfig(root, this);
    connect(m_freqConfig, &HLConfigChannelsFreq::resultFreqChanged, this, &HLConfigChannelsFreqRef::freqChanged);
}

HLConfigChannelsFreqRef::~HLConfigChannelsFreqRef() = default;

double HLConfigChannelsFreqRef::freq() const
{
    return m_freqConfig->resultFreq();
}

// Takes ownership of cfg and destroys the previous configuration, so pointers to the old one must
// not be kept across this call.
void HLConfigChannelsFreqRef::install(HLConfigChannelsFreq *cfg)
{
    if (!cfg || cfg == m_freqConfig)
        return;
    // Deleting the old configuration also ends its connection to freqChanged.
    delete m_freqConfig;
    m_freqConfig = cfg;
    cfg->setParent(this);
    // Done before connecting, so that the recalculation this causes is not forwarded; listeners
    // get the single freqChanged below, with the final value.
    if (m_channelsRef)
        cfg->setChannelsRef(m_channelsRef);
    connect(cfg, &HLConfigChannelsFreq::resultFreqChanged, this, &HLConfigChannelsFreqRef::freqChanged);
    // Sent even when the new configuration has the same frequency as the old one.
    emit freqChanged(cfg->resultFreq());
}

void HLConfigChannelsFreqRef::setFreqConfig(HLConfigChannelsFreq *freqCfg)
{
    install(freqCfg);
}

void HLConfigChannelsFreqRef::setChannelsRef(const HLConfigChannelsRef *chRef)
{
    // Remembered so that a configuration installed later receives the same reference.
    m_channelsRef = chRef;
    m_freqConfig->setChannelsRef(chRef);
}

void HLConfigChannelsFreqRef::loadConfig(const QJsonObject &json, AcqError &err)
{
    // The configuration is loaded completely before install() gives it the channel reference. A
    // calculating kind then replaces the stored result by a fresh one, while a manual kind keeps
    // it.
    install(HLChannelsFreqPlugin::configFromJson(root(), json.value(keyFreqConfig).toObject(), err, this));
}

void HLConfigChannelsFreqRef::saveConfig(QJsonObject &json)
{
    HLStoredItem::saveChild(json, *m_freqConfig, keyFreqConfig);
}

// ---- kinds

using Family = HLPluginFamily<HLChannelsFreqPlugin>;

HLChannelsFreqPlugin::~HLChannelsFreqPlugin() = default;

const QList<const HLChannelsFreqPlugin *> &HLChannelsFreqPlugin::plugins()
{
    return Family::instance().plugins();
}

const HLChannelsFreqPlugin *HLChannelsFreqPlugin::find(const QString &typeId)
{
    return Family::instance().find(typeId);
}

HLConfigChannelsFreq *HLChannelsFreqPlugin::defaultConfig(HLConfig *root, QObject *parent)
{
    return Family::instance().first()->createConfig(root, parent);
}

HLConfigChannelsFreq *HLChannelsFreqPlugin::configFromJson(HLConfig *root, const QJsonObject &json, AcqError &err,
                                                           QObject *parent)
{
    const HLChannelsFreqPlugin *p = find(HLConfigChannelsFreq::typeKeyFromJson(json));
    // An unknown type key falls back to the default kind; the stored values are not loaded into
    // it, and err is left untouched here.
    if (!p)
        return defaultConfig(root, parent);
    HLConfigChannelsFreq *cfg = p->createConfig(root, parent);
    cfg->load(json, err);
    return cfg;
}

// Shared with the manual plugin's typeId(), so the kind can be looked up without repeating the
// text. The id is also what saved configurations carry.
QString HLChannelsFreqPlugin::manualId()
{
    return QStringLiteral("manualfreq");
}

namespace {
class HLChannelsFreqMaxPlugin final : public HLChannelsFreqPlugin
{
    // All three kinds translate their display names in the context of the base class.
    Q_DECLARE_TR_FUNCTIONS(HLChannelsFreqPlugin)
    HL_PLUGIN_SINGLETON(HLChannelsFreqMaxPlugin)
public:
    QString typeId() const override { return QStringLiteral("freqmax"); }
    QString displayName() const override { return tr("Maximum frequency"); }
    HLConfigChannelsFreq *createConfig(HLConfig *root, QObject *parent) const override
    {
        return new HLChannelsFreqMaxConfig(root, parent);
    }
};

class HLChannelsFreqMinPlugin final : public HLChannelsFreqPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLChannelsFreqPlugin)
    HL_PLUGIN_SINGLETON(HLChannelsFreqMinPlugin)
public:
    QString typeId() const override { return QStringLiteral("freqmin"); }
    QString displayName() const override { return tr("Minumum frequency"); }
    HLConfigChannelsFreq *createConfig(HLConfig *root, QObject *parent) const override
    {
        return new HLChannelsFreqMinConfig(root, parent);
    }
};

class HLChannelsFreqManualPlugin final : public HLChannelsFreqPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLChannelsFreqPlugin)
    HL_PLUGIN_SINGLETON(HLChannelsFreqManualPlugin)
public:
    QString typeId() const override { return HLChannelsFreqPlugin::manualId(); }
    QString displayName() const override { return tr("Specified frequency"); }
    HLConfigChannelsFreq *createConfig(HLConfig *root, QObject *parent) const override
    {
        auto *cfg = new HLChannelsFreqManualConfig(root, parent);
        // The starting value of a new manual configuration; loadConfig() overwrites it with the
        // stored ResultFreq.
        cfg->setManualFreq(10000);
        return cfg;
    }
};
} // namespace

void HLChannelsFreqPlugin::registerKinds()
{
    Family &family = Family::instance();
    family.add(HLChannelsFreqMaxPlugin::instance());
    family.add(HLChannelsFreqMinPlugin::instance());
    family.add(HLChannelsFreqManualPlugin::instance());
}

// ---- configurations

const HLChannelsFreqPlugin &HLChannelsFreqMaxConfig::plugin() const
{
    return HLChannelsFreqMaxPlugin::instance();
}

HLConfigChannelsFreq *HLChannelsFreqMaxConfig::clone() const
{
    // Only the kind is copied. The clone has no channel reference yet and calculates its result
    // once setChannelsRef() is called.
    return new HLChannelsFreqMaxConfig(root(), parent());
}

double HLChannelsFreqMaxConfig::calcFreq(const HLConfigChannelsRef *ref) const
{
    // The smallest positive step; channels without a positive step (events) do not count.
    double r = -1;
    const QList<double> steps = stepsInSecs(ref);
    for (double dx : steps) {
        // r starts at -1, so the first positive step is taken whatever its size. Steps 0.01, 0 and
        // 0.001 leave r at 0.001, giving 1000.
        if (dx > 0 && (r <= 0 || dx < r))
            r = dx;
    }
    // Without a positive step the result is 0, which also avoids a division by zero.
    return r > 0 ? 1.0 / r : 0;
}

const HLChannelsFreqPlugin &HLChannelsFreqMinConfig::plugin() const
{
    return HLChannelsFreqMinPlugin::instance();
}

HLConfigChannelsFreq *HLChannelsFreqMinConfig::clone() const
{
    return new HLChannelsFreqMinConfig(root(), parent());
}

double HLChannelsFreqMinConfig::calcFreq(const HLConfigChannelsRef *ref) const
{
    // The lowest frequency belongs to the largest step: 0.01, 0 and 0.001 leave r at 0.01, giving
    // 100. If the steps are all 0, r ends at 0 and the test below returns 0.
    double r = -1;
    const QList<double> steps = stepsInSecs(ref);
    for (double dx : steps) {
        if (dx > r)
            r = dx;
    }
    return r > 0 ? 1.0 / r : 0;
}

const HLChannelsFreqPlugin &HLChannelsFreqManualConfig::plugin() const
{
    return HLChannelsFreqManualPlugin::instance();
}

HLConfigChannelsFreq *HLChannelsFreqManualConfig::clone() const
{
    auto *cfg = new HLChannelsFreqManualConfig(root(), parent());
    // The frequency is the whole state of this kind, so copying it makes the clone complete.
    cfg->setManualFreq(resultFreq());
    return cfg;
}

bool HLChannelsFreqManualConfig::isAutoCalc() const
{
    return false;
}

// The channels have no influence on a frequency set by hand, so nothing is followed or
// recalculated.
void HLChannelsFreqManualConfig::setChannelsRef(const HLConfigChannelsRef *) {}

// Nothing to add here: the base class already loads and saves the result, which for this kind is
// the setting itself.
void HLChannelsFreqManualConfig::loadParams(const QJsonObject &, AcqError &) {}

void HLChannelsFreqManualConfig::saveParams(QJsonObject &) {}

void HLChannelsFreqManualConfig::setManualFreq(double freq)
{
    // Goes through the common setter, so an unchanged value emits nothing.
    setResultFreq(freq);
}
