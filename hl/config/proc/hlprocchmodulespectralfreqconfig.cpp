/*
 * Describes the configuration of a processing module that derives up to seven figures from each
 * spectrum input and exposes each figure as an output channel. A table of plugin objects, one per
 * Param value, names the figures and creates the matching parameter objects. Each parameter then
 * builds an output channel whose data descriptor reads its range from the parameter and the input
 * spectrum on demand. Descriptors cache nothing: they listen to change signals and pass on
 * notifications, so readers must ask again. Everything indexed by kind (texts, plugin instances,
 * stored ids) relies on the order of the Param enum.
 */
#include "hl/config/proc/hlprocchmodulespectralfreqconfig.h"

#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/config/values/hlconfigenumvalues.h"
#include "hl/config/values/hlconfigoptionalvalue.h"
#include "hl/config/values/hlconfigsinvaluetypes.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QPointer>

#include <array>
#include <cmath>
#include <limits>

namespace {
using Config = HLProcChModuleSpectralFreqConfig;
using Param = HLProcChModuleSpectralFreqConfig::Param;

QLatin1String harmCntKey()
{
    return QLatin1String("HarmCnt");
}

// The object under this key sits inside the "SpecParams" object and holds the two limits under
// "High" and "Low".
QLatin1String freqBandKey()
{
    return QLatin1String("FreqBand");
}

QLatin1String highKey()
{
    return QLatin1String("High");
}

QLatin1String lowKey()
{
    return QLatin1String("Low");
}

// Texts of each kind, translated in the context of its plugin class.
struct SpectralParamText
{
    // Must be the same string as the context given to QT_TRANSLATE_NOOP for the other two members.
    // The lookup in tr_() uses it at run time, and a mismatch leaves the text in its source
    // language.
    const char *context;
    const char *name;
    const char *description;
};

// Indexed by Param, so the entries have to follow the enum order. A kind added to the enum without
// an entry here still compiles: the missing element is filled with null pointers.
const std::array<SpectralParamText, Config::ParamCount> paramTexts{{
    {"HLProcChModuleSpectralFreqConfigParamPeakValuePlugin",
     QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqConfigParamPeakValuePlugin", "Peak Value"),
     QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqConfigParamPeakValuePlugin",
                       "RMS or amplitude value of main spectral signal component")},
    {"HLProcChModuleSpectralFreqConfigParamPeakFreqPlugin",
     QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqConfigParamPeakFreqPlugin", "Peak Frequency"),
     QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqConfigParamPeakFreqPlugin",
                       "Frequency value of main spectral signal component")},
    {"HLProcChModuleSpectralFreqConfigParamTHDPlugin",
     QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqConfigParamTHDPlugin", "THD"),
     QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqConfigParamTHDPlugin",
                       "Total Harmonic Distortion: ratio of total RMS of harmonic (starting from second) to RMS of "
                       "signal")},
    {"HLProcChModuleSpectralFreqConfigParamSNRPlugin",
     QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqConfigParamSNRPlugin", "SNR"),
     QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqConfigParamSNRPlugin",
                       "Signal to Noise Ratio: ratio of signal power to noise power excluding signal harmonics")},
    {"HLProcChModuleSpectralFreqConfigParamSINADPlugin",
     QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqConfigParamSINADPlugin", "SINAD"),
     QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqConfigParamSINADPlugin",
                       "Signal-to-noise and distortion ratio: ratio of signal power to noise and harmonics power")},
    {"HLProcChModuleSpectralFreqConfigParamSFDRPlugin",
     QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqConfigParamSFDRPlugin", "SFDR"),
     QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqConfigParamSFDRPlugin",
                       "Spurious-Free Dynamic Range: ratio of signal power to power of maximum spurious harmonic")},
    {"HLProcChModuleSpectralFreqConfigParamENOBPlugin",
     QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqConfigParamENOBPlugin", "ENOB"),
     QT_TRANSLATE_NOOP("HLProcChModuleSpectralFreqConfigParamENOBPlugin", "Effective number of bits")},
}};

// Every kind: optional, at most one per module.
class HLProcChModuleSpectralFreqParamPlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    // Returns the one shared object of a kind. It has static storage, so its address stays the
    // same for the whole run and callers must not delete it. ParamCount is not a valid argument:
    // at() throws for it.
    static const HLProcChModuleSpectralFreqParamPlugin &instance(Param param)
    {
        // Built on the first call. Element i must carry Param(i), since the lookup below goes by
        // position. The class has no default constructor, so raising ParamCount without adding an
        // element here fails to compile.
        static const std::array<HLProcChModuleSpectralFreqParamPlugin, Config::ParamCount> kinds{
            {Param(0), Param(1), Param(2), Param(3), Param(4), Param(5), Param(6)}};
        return kinds.at(std::size_t(param));
    }
    // The id is picked by position, for example THD (2) gives "peak_thd".
    QString paramId() const override { return Config::paramIds().at(m_param); }
    QString displayName() const override { return tr_(paramTexts.at(std::size_t(m_param)).name); }
    QString description() const override { return tr_(paramTexts.at(std::size_t(m_param)).description); }
    bool isDefaultEnabled() const override { return m_param == Config::PeakValue || m_param == Config::PeakFreq; }
    // Each kind has its settings editor (the value type, the unit, the output range).
    bool hasParamConfigWidget() const override { return true; }
    // Peak Value and Peak Frequency have classes of their own because they store a value type or a
    // unit. The five remaining kinds share the ratio class and differ only in the kind handed
    // over, so the default branch covers THD to ENOB.
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override
    {
        switch (m_param) {
        case Config::PeakValue:
            return new HLProcChModuleSpectralFreqConfigParamPeakValue(module);
        case Config::PeakFreq:
            return new HLProcChModuleSpectralFreqConfigParamPeakFreq(module);
        default:
            return new HLProcChModuleSpectralFreqConfigParamRatio(module, m_param);
        }
    }

private:
    // Private, so the table in instance() holds the only objects created directly from a kind. It
    // is not explicit because that table converts plain Param values into elements.
    HLProcChModuleSpectralFreqParamPlugin(Param param)
        : m_param(param)
    {}
    // Translates on each call instead of keeping the result, so a translator installed later takes
    // effect the next time the text is asked for.
    QString tr_(const char *text) const
    {
        return QCoreApplication::translate(paramTexts.at(std::size_t(m_param)).context, text);
    }

    Param m_param;
};

// Peak Value of one input: from 0 to the input's maximum in the parameter's kind, in the input's unit.
class HLProcChModuleSpectralFreqConfigParamPeakValueData final : public HLConfigChannelDataDescrPointPerFrame
{
public:
    HLProcChModuleSpectralFreqConfigParamPeakValueData(HLConfigChannel *in,
                                                       HLProcChModuleSpectralFreqConfigParamPeakValue *param)
        : HLConfigChannelDataDescrPointPerFrame(in)
        , m_param(param)
    {
        // The maximum depends on the value type, so switching between amplitude and RMS has to be
        // announced as a range change. The unit comes from the input and is unaffected.
        connect(param, &HLProcChModuleSpectralFreqConfigParamPeakValue::valueTypeChanged, this,
                &HLConfigChannelDataDescr::notifyValueRangeChange);
    }
    double maxValue() const override
    {
        // The input's maximum is converted by the selected value type on each call, so the result
        // follows both the input and the parameter. Once the parameter is gone, the input's
        // maximum is returned unconverted.
        const double max = source()->maxValue();
        return m_param ? m_param->valueType().value(max) : max;
    }
    double minValue() const override { return 0.0; }

private:
    // Becomes null by itself when the parameter is destroyed before this descriptor, which is why
    // maxValue() tests it.
    QPointer<HLProcChModuleSpectralFreqConfigParamPeakValue> m_param;
};

// Peak Frequency of one input: from 0 to the highest bin's frequency, in the parameter's unit.
class HLProcChModuleSpectralFreqConfigParamPeakFreqData final : public HLConfigChannelDataDescrPointPerFrame
{
public:
    HLProcChModuleSpectralFreqConfigParamPeakFreqData(HLConfigChannel *in,
                                                      HLProcChModuleSpectralFreqConfigParamPeakFreq *param)
        : HLConfigChannelDataDescrPointPerFrame(in)
        , m_param(param)
    {
        // The maximum is expressed in the selected unit, so a new unit changes the number as well.
        // Both notifications are needed, and the unit goes first so that a listener reading the
        // range afterwards already knows its unit.
        connect(param, &HLProcChModuleSpectralFreqConfigParamPeakFreq::valueUnitChanged, this, [this] {
            notifyValueUnitChange();
            notifyValueRangeChange();
        });
        // The top frequency is the product of the bin count and the bin spacing. Either can change
        // on its own, so the frame parameters and dx are watched separately.
        connect(source(), &HLConfigChannelDataDescr::frameParamsChanged, this,
                &HLConfigChannelDataDescr::notifyValueRangeChange);
        connect(source(), &HLConfigChannelDataDescr::dxChanged, this,
                &HLConfigChannelDataDescr::notifyValueRangeChange);
    }
    double maxValue() const override
    {
        // A missing frame description counts as zero bins. The early return also keeps the (bins -
        // 1) factor below from turning negative.
        const HLConfigChannelDataFrameDescr *frame = source()->frameDescr();
        const int bins = frame ? frame->frameSize() : 0;
        if (bins <= 0)
            return 0.0;
        // Bin 0 lies at zero frequency, so the last bin is (bins - 1) steps up. With 1025 bins
        // spaced 50 Hz apart this is 1024 * 50 = 51200, and dividing by a multiplier of 1000 gives
        // 51.2 kHz.
        return (bins - 1) * source()->dx() / valueUnit().multiplier();
    }
    double minValue() const override { return 0.0; }
    // The return type is a reference, so Hz stands in once the parameter no longer exists.
    // maxValue() divides by this same unit, which keeps number and unit consistent.
    const Acq::Unit &valueUnit() const override { return m_param ? m_param->valueUnit() : Acq::Units::Frequency::Hz(); }

private:
    QPointer<HLProcChModuleSpectralFreqConfigParamPeakFreq> m_param;
};

// A ratio of one input: the parameter's range and unit.
class HLProcChModuleSpectralFreqConfigParamRatioData final : public HLConfigChannelDataDescrPointPerFrame
{
public:
    // Works on the range object and not on the parameter that owns it, because minimum, maximum
    // and unit are all kept there.
    HLProcChModuleSpectralFreqConfigParamRatioData(HLConfigChannel *in, HLConfigDataManualValueRange *range)
        : HLConfigChannelDataDescrPointPerFrame(in)
        , m_range(range)
    {
        // Range and unit have separate signals, and each is passed on as its own kind of
        // notification.
        connect(range, &HLConfigDataManualValueRange::rangeChanged, this,
                &HLConfigChannelDataDescr::notifyValueRangeChange);
        connect(range, &HLConfigDataManualValueRange::unitChanged, this,
                &HLConfigChannelDataDescr::notifyValueUnitChange);
    }
    double maxValue() const override { return m_range ? m_range->maxValue() : 0.0; }
    double minValue() const override { return m_range ? m_range->minValue() : 0.0; }
    const Acq::Unit &valueUnit() const override
    {
        // There are two ways to have no unit: the range object is gone, or it has no unit set.
        // Both end in the "unknown" unit, since a reference must be returned.
        const Acq::Unit *unit = m_range ? m_range->unit() : nullptr;
        return unit ? *unit : Acq::Units::Special::unknown();
    }

private:
    QPointer<HLConfigDataManualValueRange> m_range;
};

// The spectrum channels among the enabled ones.
class HLProcChModuleSpectralFreqInChannelsParentRef final : public HLConfigProcChModuleInChannelParentRef
{
public:
    explicit HLProcChModuleSpectralFreqInChannelsParentRef(HLConfigProcChModule *module)
        : HLConfigProcChModuleInChannelParentRef(module, enabledChannels(module),
                                                 {new HLConfigChannelsFilterDataType(HLChannelDataTypes::spectrum())})
    {}

private:
    // Static because it runs while the base class is still being initialised, before this object
    // can be used. The result is null when the root has no channels controller.
    static HLConfigChannelsRef *enabledChannels(HLConfigProcChModule *module)
    {
        HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(module->root());
        return ctl ? ctl->enabledChannelsRef() : nullptr;
    }
};

// Turns the stored number into a count without clamping it. 12 gives 12 and 500 stays 500, while
// 12.5, 1e12, a string or a missing value all give 40.
int storedHarmonicCount(const QJsonValue &v)
{
    // A value that is missing or not a number becomes NaN, so it takes the same rejection path as
    // an unusable number.
    const double count = v.toDouble(std::numeric_limits<double>::quiet_NaN());
    // The range test is written as a negation because comparisons with NaN are false, so NaN is
    // rejected here. It also has to come before the cast, as converting a double outside the int
    // range is undefined behaviour.
    if (!(count >= std::numeric_limits<int>::min() && count <= std::numeric_limits<int>::max()) ||
        count != std::trunc(count))
        return 40;
    return int(count);
}
} // namespace

// ---- Module

HLProcChModuleSpectralFreqConfig::HLProcChModuleSpectralFreqConfig(HLConfig *root, const HLProcChModulePlugin &plugin)
    : HLConfigProcChModuleInstPerCh(root, plugin)
    , m_harmonicCount(40)
    , m_highLimit(new HLConfigOptionalValue(root, false, 10000.0, this))
    , m_lowLimit(new HLConfigOptionalValue(root, false, 10.0, this))
{
    setInputRefs(new HLProcChModuleSpectralFreqInChannelsParentRef(this));
    // The limits are separate stored objects with their own modified signal. Without this link an
    // edit to a limit would not mark the module as modified.
    for (HLConfigOptionalValue *limit : {m_highLimit, m_lowLimit})
        connect(limit, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    // Runs in this constructor's body, where virtual calls already reach this class's
    // calcParamPlugins(). From a base constructor they would not.
    createDefaultCalcParams();
}

HLProcChModuleSpectralFreqConfig::~HLProcChModuleSpectralFreqConfig() = default;

// Lists the kinds in enum order. The pointers refer to the shared static objects, the same ones
// that plugin() of each parameter returns, so they can be compared by address.
QList<const HLConfigProcChModuleCalcParamPlugin *> HLProcChModuleSpectralFreqConfig::calcParamPlugins() const
{
    QList<const HLConfigProcChModuleCalcParamPlugin *> kinds;
    for (int p = 0; p < ParamCount; ++p)
        kinds << &HLProcChModuleSpectralFreqParamPlugin::instance(Param(p));
    return kinds;
}

// Loads the base part first, then the members of "SpecParams". If that object is missing, the code
// works on an empty one: the harmonic count becomes 40 and the limits keep their current values.
void HLProcChModuleSpectralFreqConfig::loadInput(const QJsonObject &json, AcqError &err)
{
    HLConfigProcChModuleInstPerCh::loadInput(json, err);
    const QJsonObject spec = json.value(HLConfigKeys::specParams()).toObject();
    // Assigned directly and not through setHarmonicCount(), which would clamp the stored number
    // and mark the module as modified.
    m_harmonicCount = storedHarmonicCount(spec.value(harmCntKey()));
    // Without a stored band, neither limit is touched.
    if (spec.contains(freqBandKey())) {
        const QJsonObject band = spec.value(freqBandKey()).toObject();
        HLStoredItem::loadChild(band, *m_highLimit, highKey(), err);
        HLStoredItem::loadChild(band, *m_lowLimit, lowKey(), err);
    }
}

void HLProcChModuleSpectralFreqConfig::saveInput(QJsonObject &json)
{
    HLConfigProcChModuleInstPerCh::saveInput(json);
    // Starts from whatever the object already holds under this key, so members written there by
    // the base class survive.
    QJsonObject spec = json.value(HLConfigKeys::specParams()).toObject();
    spec.insert(harmCntKey(), m_harmonicCount);
    QJsonObject band;
    HLStoredItem::saveChild(band, *m_highLimit, highKey());
    HLStoredItem::saveChild(band, *m_lowLimit, lowKey());
    // QJsonObject has value semantics, so the edited copies must be put back from the inside out:
    // the band into the spec, then the spec into the caller's object. Leaving out either insert
    // would lose the changes.
    spec.insert(freqBandKey(), band);
    json.insert(HLConfigKeys::specParams(), spec);
}

// The position of an id must match its Param value: PeakValue (0) is "peak_val" and ENOB (6) is
// "peak_enob". The ids are written to stored configurations, so changing one cuts the link to
// existing data. The compiler does not check the length against ParamCount.
QStringList HLProcChModuleSpectralFreqConfig::paramIds()
{
    return {QStringLiteral("peak_val"), QStringLiteral("peak_freq"),  QStringLiteral("peak_thd"),
            QStringLiteral("peak_snr"), QStringLiteral("peak_sinad"), QStringLiteral("peak_sfdr"),
            QStringLiteral("peak_enob")};
}

// Callers look units up here by address, so a copy of a unit would not be found.
QList<const Acq::Unit *> HLProcChModuleSpectralFreqConfig::freqUnits()
{
    return {&Acq::Units::Frequency::Hz(), &Acq::Units::Frequency::kHz(), &Acq::Units::Frequency::MHz()};
}

void HLProcChModuleSpectralFreqConfig::setHarmonicCount(int count)
{
    // Clamping comes before the comparison. With the count at 200, a call with 300 changes nothing
    // and leaves the module unmodified. If 500 was loaded from storage, a call with 500 does
    // change it, to 200.
    count = qBound(0, count, maxHarmonicCount());
    if (count == m_harmonicCount)
        return;
    m_harmonicCount = count;
    setModified();
}

// ---- Peak Value

HLProcChModuleSpectralFreqConfigParamPeakValue::HLProcChModuleSpectralFreqConfigParamPeakValue(
    HLConfigProcChModule *module)
    : HLConfigProcChModuleInstPerChCalcParam(module)
    , m_valueType(&HLConfigSinValueTypes::amplitude())
{}

HLProcChModuleSpectralFreqConfigParamPeakValue::~HLProcChModuleSpectralFreqConfigParamPeakValue() = default;

const HLConfigProcChModuleCalcParamPlugin *HLProcChModuleSpectralFreqConfigParamPeakValue::plugin() const
{
    return &HLProcChModuleSpectralFreqParamPlugin::instance(Config::PeakValue);
}

// The descriptor keeps a link to this parameter, so a later change of the value type reaches
// channels that already exist without creating them again.
HLConfigChannel *HLProcChModuleSpectralFreqConfigParamPeakValue::createOutChannel(HLConfigChannel *inChannel)
{
    return new HLConfigProcChannelSingleIn(this, inChannel,
                                           new HLProcChModuleSpectralFreqConfigParamPeakValueData(inChannel, this));
}

void HLProcChModuleSpectralFreqConfigParamPeakValue::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigProcChModuleInstPerChCalcParam::loadConfig(json, err);
    // Goes through the setter, so loading a type other than the current one emits the same signals
    // as an edit and existing output channels follow. Amplitude is passed as the default.
    setValueType(
        enumValueFromJson(json.value(HLConfigKeys::valueType()), HLConfigSinValueTypes::amplitude(), valueTypes()));
}

void HLProcChModuleSpectralFreqConfigParamPeakValue::saveConfig(QJsonObject &json)
{
    HLConfigProcChModuleInstPerChCalcParam::saveConfig(json);
    json.insert(HLConfigKeys::valueType(), enumValueToJson(*m_valueType));
}

QString HLProcChModuleSpectralFreqConfigParamPeakValue::paramText() const
{
    return m_valueType->displayName();
}

// The cast gives null for a null pointer or another parameter class, so o is tested before its
// member is read. Comparing the type pointers is enough because the setter admits just the shared
// objects from valueTypes().
bool HLProcChModuleSpectralFreqConfigParamPeakValue::isEqual(const HLConfigProcChModuleCalcParam *other) const
{
    const auto *o = qobject_cast<const HLProcChModuleSpectralFreqConfigParamPeakValue *>(other);
    return o && HLConfigProcChModuleInstPerChCalcParam::isEqual(other) && o->m_valueType == m_valueType;
}

QList<const HLConfigSinValueType *> HLProcChModuleSpectralFreqConfigParamPeakValue::valueTypes()
{
    return {&HLConfigSinValueTypes::amplitude(), &HLConfigSinValueTypes::rms()};
}

void HLProcChModuleSpectralFreqConfigParamPeakValue::setValueType(const HLConfigSinValueType &type)
{
    // Both tests go by address. Skipping the current type avoids a false modified mark and
    // needless notifications.
    if (&type == m_valueType || !valueTypes().contains(&type))
        return;
    // Stored before the signals go out, because slots connected to them read valueType() again,
    // for example when recalculating the maximum.
    m_valueType = &type;
    setModified();
    emit displayTextChanged();
    emit valueTypeChanged();
}

// ---- Peak Frequency

HLProcChModuleSpectralFreqConfigParamPeakFreq::HLProcChModuleSpectralFreqConfigParamPeakFreq(
    HLConfigProcChModule *module)
    : HLConfigProcChModuleInstPerChCalcParam(module)
    , m_valueUnit(&Acq::Units::Frequency::Hz())
{}

HLProcChModuleSpectralFreqConfigParamPeakFreq::~HLProcChModuleSpectralFreqConfigParamPeakFreq() = default;

const HLConfigProcChModuleCalcParamPlugin *HLProcChModuleSpectralFreqConfigParamPeakFreq::plugin() const
{
    return &HLProcChModuleSpectralFreqParamPlugin::instance(Config::PeakFreq);
}

HLConfigChannel *HLProcChModuleSpectralFreqConfigParamPeakFreq::createOutChannel(HLConfigChannel *inChannel)
{
    return new HLConfigProcChannelSingleIn(this, inChannel,
                                           new HLProcChModuleSpectralFreqConfigParamPeakFreqData(inChannel, this));
}

void HLProcChModuleSpectralFreqConfigParamPeakFreq::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigProcChModuleInstPerChCalcParam::loadConfig(json, err);
    // A missing entry reads as an empty object, with Hz passed as the fallback. The setter then
    // filters the result, so a unit outside freqUnits() leaves the current one in place.
    setValueUnit(
        Acq::UnitsStorage::loadUnit(json.value(HLConfigKeys::valueUnit()).toObject(), Acq::Units::Frequency::Hz()));
}

void HLProcChModuleSpectralFreqConfigParamPeakFreq::saveConfig(QJsonObject &json)
{
    HLConfigProcChModuleInstPerChCalcParam::saveConfig(json);
    QJsonObject unit;
    Acq::UnitsStorage::saveUnit(unit, *m_valueUnit);
    json.insert(HLConfigKeys::valueUnit(), unit);
}

QString HLProcChModuleSpectralFreqConfigParamPeakFreq::paramText() const
{
    return m_valueUnit->symbol();
}

bool HLProcChModuleSpectralFreqConfigParamPeakFreq::isEqual(const HLConfigProcChModuleCalcParam *other) const
{
    const auto *o = qobject_cast<const HLProcChModuleSpectralFreqConfigParamPeakFreq *>(other);
    // Units are compared by address, which works because m_valueUnit always points to one of the
    // shared units.
    return o && HLConfigProcChModuleInstPerChCalcParam::isEqual(other) && o->m_valueUnit == m_valueUnit;
}

void HLProcChModuleSpectralFreqConfigParamPeakFreq::setValueUnit(const Acq::Unit &unit)
{
    if (&unit == m_valueUnit || !Config::freqUnits().contains(&unit))
        return;
    // The member is set first, as the output descriptors recompute their unit and maximum from it.
    // With direct connections they have been notified before setModified() runs.
    m_valueUnit = &unit;
    emit valueUnitChanged();
    setModified();
    emit displayTextChanged();
}

// ---- THD, SNR, SINAD, SFDR, ENOB

namespace {
// Gives each kind its starting range and choice of units. THD begins at 0 to 100 percent, and SNR,
// SINAD and SFDR at 0 to 150 dB, both switchable between percent and dB. ENOB has bits as its only
// unit and begins at 0 to 24. The caller takes ownership of the result.
HLConfigDataManualValueRange *newOutRange(HLConfig *root, Param kind)
{
    const Acq::Unit *percent = &Acq::Units::Relative::percentage();
    const Acq::Unit *db = &Acq::Units::Relative::db();
    switch (kind) {
    case Config::THD:
        return new HLConfigDataManualValueRange(root, {percent, db}, 0.0, 100.0, percent);
    case Config::ENOB:
        return new HLConfigDataManualValueRange(root, {&Acq::Units::Information::bit()}, 0.0, 24.0);
    default:
        return new HLConfigDataManualValueRange(root, {percent, db}, 0.0, 150.0, db);
    }
}
} // namespace

HLProcChModuleSpectralFreqConfigParamRatio::HLProcChModuleSpectralFreqConfigParamRatio(HLConfigProcChModule *module,
                                                                                       Param kind)
    : HLConfigProcChModuleInstPerChCalcParam(module)
    , m_kind(kind)
    , m_outRange(newOutRange(module->root(), kind))
{
    // Ties the range's lifetime to this parameter: Qt deletes it as a child, so the destructor has
    // nothing to do.
    m_outRange->setParent(this);
    // The display text is built from the range's minimum, maximum and unit, so a change to the
    // range must refresh the text as well as mark the parameter as modified.
    connect(m_outRange, &HLStoredObject::modified, this, [this] {
        setModified();
        emit displayTextChanged();
    });
}

HLProcChModuleSpectralFreqConfigParamRatio::~HLProcChModuleSpectralFreqConfigParamRatio() = default;

const HLConfigProcChModuleCalcParamPlugin *HLProcChModuleSpectralFreqConfigParamRatio::plugin() const
{
    // One class serves five kinds, so the plugin has to be looked up by the stored kind.
    return &HLProcChModuleSpectralFreqParamPlugin::instance(m_kind);
}

HLConfigChannel *HLProcChModuleSpectralFreqConfigParamRatio::createOutChannel(HLConfigChannel *inChannel)
{
    // The range is handed over instead of the parameter, so the descriptor hears its changes
    // directly.
    return new HLConfigProcChannelSingleIn(this, inChannel,
                                           new HLProcChModuleSpectralFreqConfigParamRatioData(inChannel, m_outRange));
}

void HLProcChModuleSpectralFreqConfigParamRatio::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigProcChModuleInstPerChCalcParam::loadConfig(json, err);
    // Loads into the existing range object and does not replace it, so descriptors already
    // connected to it stay connected.
    HLStoredItem::loadChild(json, *m_outRange, HLConfigKeys::outValueRange(), err);
}

void HLProcChModuleSpectralFreqConfigParamRatio::saveConfig(QJsonObject &json)
{
    HLConfigProcChModuleInstPerChCalcParam::saveConfig(json);
    HLStoredItem::saveChild(json, *m_outRange, HLConfigKeys::outValueRange());
}

QString HLProcChModuleSpectralFreqConfigParamRatio::paramText() const
{
    const Acq::Unit *unit = m_outRange->unit();
    // All three values go into a single arg() call, which substitutes them in one pass. With
    // chained calls, a percent sign in an inserted text could be taken for a place marker. Numbers
    // have at most six significant digits, so 1234567 appears as 1.23457e+06. A missing unit adds
    // an empty string.
    return QStringLiteral("%1 \u2014 %2 %3")
        .arg(QString::number(m_outRange->minValue(), 'g', 6), QString::number(m_outRange->maxValue(), 'g', 6),
             unit ? unit->symbol() : QString());
}

bool HLProcChModuleSpectralFreqConfigParamRatio::isEqual(const HLConfigProcChModuleCalcParam *other) const
{
    const auto *o = qobject_cast<const HLProcChModuleSpectralFreqConfigParamRatio *>(other);
    // The kind must be compared too, because the cast succeeds for all five: an SNR and a SINAD
    // parameter with identical ranges are still different.
    return o && HLConfigProcChModuleInstPerChCalcParam::isEqual(other) && o->m_kind == m_kind &&
           o->m_outRange->isEqual(*m_outRange);
}

bool HLProcChModuleSpectralFreqConfigParamRatio::isDb() const
{
    // Compares addresses of shared unit objects. A range without a unit gives false, and so does
    // ENOB, whose range offers bits only.
    return m_outRange->unit() == &Acq::Units::Relative::db();
}
