/*
 * Defines the AC/DC module's six result kinds, all driven by one Param value. calcParamPlugins
 * lists one plugin per Param, the plugin's createParam makes a parameter carrying that value, and
 * createOutChannel passes it to the data description, which picks the output's range and unit from
 * it. The text table, the id list and the plugin array are all indexed by Param, so they must keep
 * the same order.
 */
#include "hl/config/proc/hlprocchmoduleacdcconfig.h"

#include "acq/core/acqunits.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/proc/hlconfigproccalcparam.h"

#include <QCoreApplication>

#include <array>

namespace {
using Param = HLProcChModuleACDCConfig::Param;

// Texts of each kind, translated in the context of its plugin class.
struct ACDCParamText
{
    // Must equal the context inside the QT_TRANSLATE_NOOP macros of the same row, because tr_
    // looks both texts up under it.
    const char *context;
    const char *name;
    const char *description;
};

// The row number is the Param value. QT_TRANSLATE_NOOP only marks a text for extraction and leaves
// the plain literal, so the table does not depend on a translator being installed when it is
// built. The literals are also the lookup keys: an edited text no longer matches its existing
// translation.
const std::array<ACDCParamText, HLProcChModuleACDCConfig::ParamCount> paramTexts{{
    {"HLProcChModuleACDCConfigParamDCPlugin", QT_TRANSLATE_NOOP("HLProcChModuleACDCConfigParamDCPlugin", "DC"),
     QT_TRANSLATE_NOOP("HLProcChModuleACDCConfigParamDCPlugin", "Value of constant signal component")},
    {"HLProcChModuleACDCConfigParamACPlugin", QT_TRANSLATE_NOOP("HLProcChModuleACDCConfigParamACPlugin", "AC (RMS)"),
     QT_TRANSLATE_NOOP("HLProcChModuleACDCConfigParamACPlugin", "RMS of alternating signal component")},
    {"HLProcChModuleACDCConfigParamACPeakPlugin",
     QT_TRANSLATE_NOOP("HLProcChModuleACDCConfigParamACPeakPlugin", "AC (Peak)"),
     QT_TRANSLATE_NOOP("HLProcChModuleACDCConfigParamACPeakPlugin",
                       "Maximum signal value deviation from constant component")},
    {"HLACDCConfigParamPeakToPeakPlugin", QT_TRANSLATE_NOOP("HLACDCConfigParamPeakToPeakPlugin", "Peak to Peak"),
     QT_TRANSLATE_NOOP("HLACDCConfigParamPeakToPeakPlugin",
                       "Peak to peak value: difference between maximum and minumum signal value")},
    {"HLProcChModuleACDCConfigParamPulseFactorPlugin",
     QT_TRANSLATE_NOOP("HLProcChModuleACDCConfigParamPulseFactorPlugin", "Pulsation Factor (RMS)"),
     QT_TRANSLATE_NOOP("HLProcChModuleACDCConfigParamPulseFactorPlugin",
                       "Ratio of rms of alternating signal component to constant component")},
    {"HLProcChModuleACDCConfigParamPulseFactorPeakPlugin",
     QT_TRANSLATE_NOOP("HLProcChModuleACDCConfigParamPulseFactorPeakPlugin", "Pulsation Factor (Peak)"),
     QT_TRANSLATE_NOOP("HLProcChModuleACDCConfigParamPulseFactorPeakPlugin",
                       "Ratio of maximum alternating signal component value to constant component")},
}};

// One value per input frame: the DC within the input's range, the AC values from 0 (AC (Peak) up to the input's
// span), the pulsation factors from 0 to 100 %.
class HLProcChModuleACDCParamData final : public HLConfigChannelDataDescrPointPerFrame
{
public:
    HLProcChModuleACDCParamData(HLConfigChannel *in, Param param)
        : HLConfigChannelDataDescrPointPerFrame(in)
        , m_param(param)
    {}

    double maxValue() const override
    {
        switch (m_param) {
        case HLProcChModuleACDCConfig::ACPeak:
            // The largest possible distance between two values of the input: for an input from -10
            // to 10 this gives 10 - (-10) = 20.
            return source()->maxValue() - source()->minValue();
        case HLProcChModuleACDCConfig::PulseFactorRMS:
        case HLProcChModuleACDCConfig::PulseFactorPeak:
            return 100.0;
        default:
            return source()->maxValue();
        }
    }
    // DC follows the input's lower limit, while the other kinds start at 0 whatever the input:
    // with -10 to 10, DC starts at -10 and AC at 0.
    double minValue() const override { return m_param == HLProcChModuleACDCConfig::DC ? source()->minValue() : 0.0; }
    const Acq::Unit &valueUnit() const override
    {
        // A pulsation factor divides two values of the same unit, so the input's unit cancels out
        // and the result is given in percent.
        return isPulseFactor() ? Acq::Units::Relative::percentage() : source()->valueUnit();
    }

private:
    bool isPulseFactor() const
    {
        return m_param == HLProcChModuleACDCConfig::PulseFactorRMS ||
               m_param == HLProcChModuleACDCConfig::PulseFactorPeak;
    }

    Param m_param;
};

// Declared ahead because the two classes refer to each other: the parameter points to its plugin,
// and the plugin creates the parameter.
class HLProcChModuleACDCParamPlugin;

class HLProcChModuleACDCParam final : public HLConfigProcChModuleInstPerChCalcParam
{
public:
    HLProcChModuleACDCParam(HLConfigProcChModule *module, const HLProcChModuleACDCParamPlugin &kind, Param param)
        : HLConfigProcChModuleInstPerChCalcParam(module)
        , m_kind(&kind)
        , m_param(param)
    {}

    const HLConfigProcChModuleCalcParamPlugin *plugin() const override;
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override
    {
        // The description gets its own copy of m_param, so its range and unit do not depend on
        // this parameter object afterwards.
        return new HLConfigProcChannelSingleIn(this, inChannel, new HLProcChModuleACDCParamData(inChannel, m_param));
    }

private:
    // Points into the static array of HLProcChModuleACDCParamPlugin::instance, so the parameter
    // does not own it and must not delete it.
    const HLProcChModuleACDCParamPlugin *m_kind;
    Param m_param;
};

// Every kind: optional, at most one per module, no editor of its own.
class HLProcChModuleACDCParamPlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    static const HLProcChModuleACDCParamPlugin &instance(Param param)
    {
        // Built once, on the first call, and its elements stay in place, so the same Param gives
        // the same address each time. The list must grow with ParamCount: the plugin has no
        // default constructor, so a missing entry does not compile.
        static const std::array<HLProcChModuleACDCParamPlugin, HLProcChModuleACDCConfig::ParamCount> kinds{
            {Param(0), Param(1), Param(2), Param(3), Param(4), Param(5)}};
        // A value outside the enum's kinds makes at() throw instead of reading past the array.
        return kinds.at(std::size_t(param));
    }
    QString paramId() const override { return HLProcChModuleACDCConfig::paramIds().at(m_param); }
    QString displayName() const override { return tr_(paramTexts.at(std::size_t(m_param)).name); }
    QString description() const override { return tr_(paramTexts.at(std::size_t(m_param)).description); }
    bool isDefaultEnabled() const override
    {
        // These two are what createDefaultCalcParams gives a new module; the other kinds have to
        // be added to it explicitly.
        return m_param == HLProcChModuleACDCConfig::DC || m_param == HLProcChModuleACDCConfig::AC;
    }
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override
    {
        return new HLProcChModuleACDCParam(module, *this, m_param);
    }

private:
    // Left implicit because instance() fills its array from bare Param values, and private so that
    // code outside the class cannot create further plugins.
    HLProcChModuleACDCParamPlugin(Param param)
        : m_param(param)
    {}
    QString tr_(const char *text) const
    {
        // Translates on each call, so a translator installed later takes effect the next time a
        // text is asked for.
        return QCoreApplication::translate(paramTexts.at(std::size_t(m_param)).context, text);
    }

    Param m_param;
};

const HLConfigProcChModuleCalcParamPlugin *HLProcChModuleACDCParam::plugin() const
{
    // Defined after both classes because converting m_kind to its base pointer needs the complete
    // plugin class.
    return m_kind;
}
} // namespace

HLProcChModuleACDCConfig::HLProcChModuleACDCConfig(HLConfig *root, const HLProcChModulePlugin &plugin)
    : HLConfigProcChModuleWindowed(root, plugin)
{
    // Has to wait for this constructor: calcParamPlugins is pure virtual in the bases, and the
    // override that supplies the kinds is not in force while they are being constructed.
    createDefaultCalcParams();
}

HLProcChModuleACDCConfig::~HLProcChModuleACDCConfig() = default;

QList<const HLConfigProcChModuleCalcParamPlugin *> HLProcChModuleACDCConfig::calcParamPlugins() const
{
    QList<const HLConfigProcChModuleCalcParamPlugin *> kinds;
    // ParamCount is the number of kinds and not a kind itself, so the loop stops before it. The
    // enum's order becomes the order in which the module offers its kinds.
    for (int p = 0; p < ParamCount; ++p)
        kinds << &HLProcChModuleACDCParamPlugin::instance(Param(p));
    return kinds;
}

QStringList HLProcChModuleACDCConfig::paramIds()
{
    // Entry n is the id of Param(n), since paramId indexes this list with the enum value: 2 gives
    // "ac_peak". A kind inserted in the middle must take the same place in the enum and in
    // paramTexts, or ids and texts shift against each other.
    return {QStringLiteral("dc"),
            QStringLiteral("ac"),
            QStringLiteral("ac_peak"),
            QStringLiteral("peak_to_peak"),
            QStringLiteral("pulseFactorRMS"),
            QStringLiteral("pulseFactorPeak")};
}
