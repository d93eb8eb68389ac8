/*
 * Describes a linear transformation of analog channels: its coefficients and hand-chosen unit,
 * their JSON form and the range, unit and step of each output. The setters and loadInput() store
 * new values and then signal; an output's data description answers outRangeChanged by recomputing
 * its cached range through effectiveCoefs(), and passes a unit change on. Changes of the input's
 * range and step arrive by signal in the same way. The parameter kind "transf" makes the output
 * channel for an input channel.
 */
#include "hl/config/proc/hlprocchmodulelineartransfconfig.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/proc/hlconfigproccalcparam.h"
#include "hl/config/proc/hlprocchmoduleplugin.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <cmath>

namespace {
// Loading and saving both take their JSON names from these functions, so the two cannot drift
// apart. After a change to one of the strings, the value in an older configuration is no longer
// found and the default is used.
QString manualOutKey()
{
    return QStringLiteral("ManualOut");
}
QString linearTransformKey()
{
    return QStringLiteral("LinearTransform");
}
QString kKey()
{
    return QStringLiteral("K");
}
QString bKey()
{
    return QStringLiteral("B");
}
QString bToInKey()
{
    return QStringLiteral("BToIn");
}
QString kDivKey()
{
    return QStringLiteral("KDiv");
}

// An analog output: the input's range through the module's transformation, the module's unit, the input's step.
class HLProcChModuleLinearTransfConfigParamData final : public HLConfigChannelDataDescr
{
public:
    HLProcChModuleLinearTransfConfigParamData(HLProcChModuleLinearTransfConfig *module, HLConfigChannel *input)
        : HLConfigChannelDataDescr(module->root())
        , m_module(module)
        , m_input(input->dataDescr())
    {
        // Unit and step are not cached: valueUnit() and dx() ask the module and the input each
        // time, so passing their signals on is enough. The range is cached and has to be
        // recomputed first.
        connect(module, &HLProcChModuleLinearTransfConfig::outUnitChanged, this,
                &HLConfigChannelDataDescr::notifyValueUnitChange);
        connect(module, &HLProcChModuleLinearTransfConfig::outRangeChanged, this,
                &HLProcChModuleLinearTransfConfigParamData::recalcRange);
        connect(m_input, &HLConfigChannelDataDescr::valueRangeChanged, this,
                &HLProcChModuleLinearTransfConfigParamData::recalcRange);
        // The step is the input's: its changes are this output's too.
        connect(m_input, &HLConfigChannelDataDescr::dxChanged, this, &HLConfigChannelDataDescr::notifyDxChange);
        updateRange();
    }

    const HLChannelDataType &dataType() const override { return HLChannelDataTypes::analog(); }
    double maxValue() const override { return m_max; }
    double minValue() const override { return m_min; }
    const Acq::Unit &valueUnit() const override { return m_module->outUnit(); }
    const Acq::Unit &dxUnit() const override { return m_input->dxUnit(); }
    double dx() const override { return m_input->dx(); }
    const QList<HLConfigDataSpecMeasMode *> &specModes() const override { return emptySpecModes(); }

    void recalcRange()
    {
        // Recomputed before it is announced, so that a listener reading minValue() or maxValue()
        // gets the new range.
        updateRange();
        notifyValueRangeChange();
    }

private:
    void updateRange()
    {
        double kEff = 1.0;
        double bEff = 0.0;
        m_module->effectiveCoefs(kEff, bEff);
        const double a = kEff * m_input->minValue() + bEff;
        const double c = kEff * m_input->maxValue() + bEff;
        // A negative kEff swaps the ends: with kEff = -2 and bEff = 1 an input range of 0 to 10
        // gives a = 1 and c = -19, stored as -19 to 1. If one end is NaN, fmin and fmax both take
        // the other.
        m_min = std::fmin(a, c);
        m_max = std::fmax(a, c);
    }

    HLProcChModuleLinearTransfConfig *m_module;
    HLConfigChannelDataDescr *m_input;
    double m_min = 0.0;
    double m_max = 0.0;
};

class HLProcChModuleLinearTransfConfigParam final : public HLConfigProcChModuleInstPerChCalcParam
{
public:
    using HLConfigProcChModuleInstPerChCalcParam::HLConfigProcChModuleInstPerChCalcParam;

    // Defined below the plugin class, because the two refer to each other: the plugin creates this
    // parameter, and the parameter returns the plugin.
    const HLConfigProcChModuleCalcParamPlugin *plugin() const override;
    HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) override
    {
        // The cast is unchecked. It holds because calcParamPlugins() of the linear transformation
        // module offers this kind; a module of another type must not offer it.
        auto *module = static_cast<HLProcChModuleLinearTransfConfig *>(this->module());
        return new HLConfigProcChannelSingleIn(this, inChannel,
                                               new HLProcChModuleLinearTransfConfigParamData(module, inChannel));
    }
};

class HLProcChModuleLinearTransfConfigParamPlugin final : public HLConfigProcChModuleCalcParamPlugin
{
public:
    static const HLProcChModuleLinearTransfConfigParamPlugin &instance()
    {
        // Built at the first call and shared afterwards, so calcParamPlugins() and a parameter's
        // plugin() give the same address.
        static const HLProcChModuleLinearTransfConfigParamPlugin plugin;
        return plugin;
    }
    QString paramId() const override { return QStringLiteral("transf"); }
    QString displayName() const override
    {
        return QCoreApplication::translate("HLProcChModuleLinearTransfConfigParamPlugin", "Result");
    }
    QString description() const override
    {
        return QCoreApplication::translate("HLProcChModuleLinearTransfConfigParamPlugin",
                                           "Linear transformation result");
    }
    bool isOptional() const override { return false; }
    HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const override
    {
        return new HLProcChModuleLinearTransfConfigParam(module);
    }

private:
    HLProcChModuleLinearTransfConfigParamPlugin() = default;
};

const HLConfigProcChModuleCalcParamPlugin *HLProcChModuleLinearTransfConfigParam::plugin() const
{
    return &HLProcChModuleLinearTransfConfigParamPlugin::instance();
}

// The analog input channels of the configuration, without the module's own outputs.
HLConfigChannelsRef *analogInputs(HLConfigProcChModule *module)
{
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(module->root());
    return ctl ? ctl->analogInChannelsRef() : nullptr;
}
} // namespace

// m_outUnit must never be null, since outUnit() dereferences it: it starts as unitless,
// setManualOutUnit() ignores null and loadInput() takes the address of a reference. The module
// does not own the unit, which has to outlive it.
HLProcChModuleLinearTransfConfig::HLProcChModuleLinearTransfConfig(HLConfig *root, const HLProcChModulePlugin &plugin)
    : HLConfigProcChModuleInstPerCh(root, plugin)
    , m_outUnit(&Acq::Units::Special::unitless())
{
    setInputRefs(new HLConfigProcChModuleInChannelParentRef(this, analogInputs(this)));
    // Called here and not in a base constructor, during which a virtual call would not yet reach
    // this class's calcParamPlugins().
    createDefaultCalcParams();
}

HLProcChModuleLinearTransfConfig::~HLProcChModuleLinearTransfConfig() = default;

QList<const HLConfigProcChModuleCalcParamPlugin *> HLProcChModuleLinearTransfConfig::calcParamPlugins() const
{
    return {&HLProcChModuleLinearTransfConfigParamPlugin::instance()};
}

// With k = 4 and b = 2 as divisor and input offset, kEff = 0.25 and bEff = 0.5, so x = 10 gives 3,
// the same as (10 + 2) / 4. With b added to the result, bEff stays 2 and x = 10 gives 4.5. With k
// = 0 the output is constant in either mode: b when added to the result, otherwise 0.
void HLProcChModuleLinearTransfConfig::effectiveCoefs(double k, double b, bool bToIn, bool kDivMode, double &kEff,
                                                      double &bEff)
{
    kEff = kDivMode && std::abs(k) > 1e-12 ? 1.0 / k : k;
    if (!bToIn)
        bEff = b;
    else
        bEff = std::abs(kEff) > 1e-12 ? b * kEff : 0.0;
}

void HLProcChModuleLinearTransfConfig::effectiveCoefs(double &kEff, double &bEff) const
{
    effectiveCoefs(m_k, m_b, m_bToIn, m_kDivMode, kEff, bEff);
}

// The new value is stored before the signal, because the outputs read it back through
// effectiveCoefs(). A difference that fuzzyEqual ignores leaves the old value in place and signals
// nothing.
void HLProcChModuleLinearTransfConfig::setManualK(double k)
{
    if (Acq::fuzzyEqual(k, m_k))
        return;
    m_k = k;
    setModified();
    emit outRangeChanged();
}

void HLProcChModuleLinearTransfConfig::setManualB(double b)
{
    if (Acq::fuzzyEqual(b, m_b))
        return;
    m_b = b;
    setModified();
    emit outRangeChanged();
}

void HLProcChModuleLinearTransfConfig::setManualBToIn(bool en)
{
    if (en == m_bToIn)
        return;
    m_bToIn = en;
    setModified();
    emit outRangeChanged();
}

// Only the reading of k changes, not k itself: k = 4 goes from a slope of 4 to 0.25, and switching
// back restores 4.
void HLProcChModuleLinearTransfConfig::setManualKDivMode(bool en)
{
    if (en == m_kDivMode)
        return;
    m_kDivMode = en;
    setModified();
    emit outRangeChanged();
}

void HLProcChModuleLinearTransfConfig::setManualOutUnit(const Acq::Unit *unit)
{
    // Units are compared by address, so an equal unit held in another object counts as a change.
    // The coefficients are not converted, which is why no range change is announced.
    if (!unit || unit == m_outUnit)
        return;
    m_outUnit = unit;
    setModified();
    emit outUnitChanged(unit);
}

// Absent keys read as empty objects and end in the defaults, which match those of a new module (k
// = 1, b = 0 added to the input, multiplier, unitless), so loading never keeps an earlier value.
void HLProcChModuleLinearTransfConfig::loadInput(const QJsonObject &json, AcqError &err)
{
    HLConfigProcChModuleInstPerCh::loadInput(json, err);
    const QJsonObject manualOut = json.value(manualOutKey()).toObject();
    m_outUnit =
        &Acq::UnitsStorage::loadUnit(manualOut.value(HLConfigKeys::unit()).toObject(), Acq::Units::Special::unitless());
    // "Mode" is written but not read: every stored form holds the coefficients.
    const QJsonObject coefs = json.value(linearTransformKey()).toObject().value(HLConfigKeys::coefs()).toObject();
    m_k = coefs.value(kKey()).toDouble(1.0);
    m_b = coefs.value(bKey()).toDouble(0.0);
    m_bToIn = coefs.value(bToInKey()).toBool(true);
    m_kDivMode = coefs.value(kDivKey()).toBool(false);
    // Signalled without comparing, and only once all members are set. A data description built
    // while the base loaded its part would have used the earlier coefficients and is brought up to
    // date here.
    emit outRangeChanged();
    emit outUnitChanged(m_outUnit);
}

// The coefficients are stored as entered, not as kEff and bEff, so that both modes and the
// original k and b survive a reload.
void HLProcChModuleLinearTransfConfig::saveInput(QJsonObject &json)
{
    HLConfigProcChModuleInstPerCh::saveInput(json);
    QJsonObject unit;
    Acq::UnitsStorage::saveUnit(unit, *m_outUnit);
    json.insert(manualOutKey(), QJsonObject{{HLConfigKeys::unit(), unit}});
    const QJsonObject coefs{{kKey(), m_k}, {bKey(), m_b}, {bToInKey(), m_bToIn}, {kDivKey(), m_kDivMode}};
    json.insert(linearTransformKey(),
                QJsonObject{{HLConfigKeys::mode(), QStringLiteral("coefs")}, {HLConfigKeys::coefs(), coefs}});
}
