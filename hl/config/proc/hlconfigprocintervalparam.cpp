/*
 * Describes outputs of one analog sample per dt seconds and selects the channels that can be
 * counted into them. The parameter owns the value range and the step. Each output it creates gets
 * a data description that reads the step from the parameter on every call, and dtChanged makes
 * that description announce a new step.
 */
#include "hl/config/proc/hlconfigprocintervalparam.h"

#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchanneldirections.h"
#include "hl/config/channels/hlconfigchannelsctl.h"
#include "hl/config/channels/hlconfigchannelsfilter.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"

#include <QJsonObject>

#include <algorithm>
#include <cmath>

HLConfigProcIntervalParam::HLConfigProcIntervalParam(HLConfigProcChModule *module, double minValue, double maxValue)
    : HLConfigProcChModuleInstPerChCalcParam(module)
    , m_range(new HLConfigDataManualValueRange(module->root(), Acq::UnitsStorage::allUnits(), minValue, maxValue))
{
    // Makes the range a Qt child, so it is deleted together with the parameter.
    m_range->setParent(this);
    connect(m_range, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLConfigProcIntervalParam::~HLConfigProcIntervalParam() = default;

bool HLConfigProcIntervalParam::fuzzyEqual(double a, double b)
{
    if (std::abs(a) <= 1e-12 && std::abs(b) <= 1e-12)
        return true;
    // Multiplying instead of dividing avoids a zero divisor. For 0.1 and 0.1 + 1e-14 the left side
    // is about 0.01, below 0.1, so they are equal; for 0.1 and 0.2 it is 1e11, so they differ.
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

void HLConfigProcIntervalParam::setDt(double dt)
{
    // Every ordered comparison with NaN is false, so the negated form turns NaN away where dt <= 0
    // would let it through.
    if (!(dt > 0) || fuzzyEqual(dt, m_dt))
        return;
    // Stored before the signals, so a listener that calls dt() reads the new step.
    m_dt = dt;
    setModified();
    emit dtChanged();
}

HLConfigChannel *HLConfigProcIntervalParam::createOutChannel(HLConfigChannel *inChannel)
{
    return new HLConfigProcChannelSingleIn(this, inChannel, new HLConfigProcIntervalParamDataDescr(inChannel, this));
}

void HLConfigProcIntervalParam::loadConfig(const QJsonObject &json, AcqError &err)
{
    HLConfigProcChModuleInstPerChCalcParam::loadConfig(json, err);
    HLStoredItem::loadChild(json, *m_range, HLConfigKeys::manualRange(), err);
    const double dt = json.value(HLConfigKeys::dt()).toDouble(0.1);
    // Compared exactly, unlike in setDt, so a stored step is restored to the last bit even when it
    // lies within the tolerance of the current one.
    if (dt == m_dt)
        return;
    // An undo loads the whole parameter: the outputs' followers hear of the step as after setDt.
    m_dt = dt;
    emit dtChanged();
}

void HLConfigProcIntervalParam::saveConfig(QJsonObject &json)
{
    HLConfigProcChModuleInstPerChCalcParam::saveConfig(json);
    HLStoredItem::saveChild(json, *m_range, HLConfigKeys::manualRange());
    json.insert(HLConfigKeys::dt(), m_dt);
}

HLConfigProcIntervalParamDataDescr::HLConfigProcIntervalParamDataDescr(HLConfigChannel *channel,
                                                                       HLConfigProcIntervalParam *param)
    : HLConfigChannelDataDescrInChannelManualRange(channel, param->manualRange())
    , m_param(param)
{
    connect(param, &HLConfigProcIntervalParam::dtChanged, this, &HLConfigChannelDataDescr::notifyDxChange);
}

HLConfigProcIntervalParamDataDescr::~HLConfigProcIntervalParamDataDescr() = default;

const HLChannelDataType &HLConfigProcIntervalParamDataDescr::dataType() const
{
    return HLChannelDataTypes::analog();
}

const Acq::Unit &HLConfigProcIntervalParamDataDescr::dxUnit() const
{
    return Acq::Units::Time::s();
}

double HLConfigProcIntervalParamDataDescr::dx() const
{
    // Read through a plain pointer, so the parameter must still exist whenever the step is asked
    // for.
    return m_param->dt();
}

namespace {
HLConfigChannelsRef *enabledChannels(HLConfigProcChModule *module)
{
    HLConfigChannelsCtl *ctl = HLConfigChannelsCtl::fromRoot(module->root());
    return ctl ? ctl->enabledChannelsRef() : nullptr;
}
} // namespace

// A channel must be an input and also match one of three alternatives. Each Or filter here joins
// two operands, so the two data types are joined first and the events filter is joined to that
// result.
HLConfigProcCountedInChannelsRef::HLConfigProcCountedInChannelsRef(HLConfigProcChModule *module)
    : HLConfigProcChModuleInChannelParentRef(
          module, enabledChannels(module),
          {new HLConfigChannelsFilterDir(HLConfigChannelDirections::input()),
           new HLConfigChannelsFilterOr(
               new HLConfigChannelsFilterOr(new HLConfigChannelsFilterDataType(HLChannelDataTypes::discrete()),
                                            new HLConfigChannelsFilterDataType(HLChannelDataTypes::counters())),
               new HLConfigChannelsFilterEvents(3, {}, 0, 1000))})
{}

HLConfigProcCountedInChannelsRef::~HLConfigProcCountedInChannelsRef() = default;
