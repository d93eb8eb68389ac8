/*
 * Implements descriptors that answer with fixed values or on behalf of another descriptor. The
 * forwarding forms keep no copy of range, unit or step; a getter asks the wrapped object at call
 * time, and the constructor connects that object's change signals so that listeners of the outer
 * form hear them. Subclasses replace single answers, such as the range or the step, and leave the
 * rest to the source. Only the switchable form guards its target with a QPointer; the others hold
 * plain pointers, so what they wrap must outlive their use.
 */
#include "hl/config/channels/hlconfigchanneldatadescrforms.h"

#include "acq/core/acqfuzzycompare.h"
#include "acq/core/acqunits.h"
#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/values/hlconfigdatamanualvaluerange.h"

// ---- AnalogDummy

HLConfigChannelDataDescrAnalogDummy::HLConfigChannelDataDescrAnalogDummy(HLConfig *root)
    : HLConfigChannelDataDescr(root, nullptr)
{}

const HLChannelDataType &HLConfigChannelDataDescrAnalogDummy::dataType() const
{
    return HLChannelDataTypes::analog();
}

const Acq::Unit &HLConfigChannelDataDescrAnalogDummy::valueUnit() const
{
    return Acq::Units::Special::unknown();
}

const Acq::Unit &HLConfigChannelDataDescrAnalogDummy::dxUnit() const
{
    return Acq::Units::Time::s();
}

// ---- AnalogManual

HLConfigChannelDataDescrAnalogManual::HLConfigChannelDataDescrAnalogManual(HLConfig *root, double min, double max,
                                                                           const Acq::Unit &unit, double dx,
                                                                           QObject *parent)
    : HLConfigChannelDataDescr(root, parent)
    , m_min(min)
    , m_max(max)
    , m_unit(&unit)
    , m_dx(dx)
{}

// The type and the step's unit are fixed by this form, the rest comes from the constructor. The
// value unit is kept by address, so the Acq::Unit passed in must outlive this object.
const HLChannelDataType &HLConfigChannelDataDescrAnalogManual::dataType() const
{
    return HLChannelDataTypes::analog();
}

const Acq::Unit &HLConfigChannelDataDescrAnalogManual::dxUnit() const
{
    return Acq::Units::Time::s();
}

// ---- Pointer

HLConfigChannelDataDescrPointer::HLConfigChannelDataDescrPointer(HLConfig *root, QObject *parent)
    : HLConfigChannelDataDescr(root, parent)
    , m_dummy(root)
    , m_target(&m_dummy)
{}

// The target is dereferenced for its root before anything else, so null is not accepted here,
// unlike in setTarget().
HLConfigChannelDataDescrPointer::HLConfigChannelDataDescrPointer(HLConfigChannelDataDescr *target, QObject *parent)
    : HLConfigChannelDataDescr(target->root(), parent)
    , m_dummy(target->root())
    , m_target(target)
{
    link(m_target, true);
}

HLConfigChannelDataDescrPointer::~HLConfigChannelDataDescrPointer()
{
    // The target may already be gone, in which case the guarded pointer is null and link() does
    // nothing.
    link(m_target, false);
}

HLConfigChannelDataDescr *HLConfigChannelDataDescrPointer::current() const
{
    // Never null, which lets the getters use the result unchecked. The cast is needed because a
    // const method sees its own member as const, while callers expect the same type as for a real
    // target.
    return m_target ? m_target.data() : const_cast<HLConfigChannelDataDescrAnalogDummy *>(&m_dummy);
}

void HLConfigChannelDataDescrPointer::link(HLConfigChannelDataDescr *t, bool on)
{
    // Null stands for a target already destroyed, whose connections Qt has dropped. The own empty
    // descriptor has constant answers, so there is nothing to forward from it.
    if (!t || t == &m_dummy)
        return;
    if (on) {
        // Signals are chained to signals, so the target's arguments pass through unchanged. A unit
        // or range change reaches valueParamsChanged by two routes, the target's own signal
        // forwarded below and the base class connection of this object, so listeners must accept
        // repeats.
        connect(t, &HLConfigChannelDataDescr::valueUnitChanged, this, &HLConfigChannelDataDescr::valueUnitChanged);
        connect(t, &HLConfigChannelDataDescr::valueRangeChanged, this, &HLConfigChannelDataDescr::valueRangeChanged);
        connect(t, &HLConfigChannelDataDescr::specModesParamsChanged, this,
                &HLConfigChannelDataDescr::specModesParamsChanged);
        connect(t, &HLConfigChannelDataDescr::dxChanged, this, &HLConfigChannelDataDescr::dxChanged);
        connect(t, &HLConfigChannelDataDescr::frameParamsChanged, this, &HLConfigChannelDataDescr::frameParamsChanged);
        connect(t, &HLConfigChannelDataDescr::valueParamsChanged, this, &HLConfigChannelDataDescr::valueParamsChanged);
    } else {
        // Null for signal and slot removes every connection from this target to this object,
        // including one made outside this method.
        disconnect(t, nullptr, this, nullptr);
    }
}

void HLConfigChannelDataDescrPointer::setTarget(HLConfigChannelDataDescr *target)
{
    // Null selects the own empty descriptor, so m_target is not left null by a switch.
    if (!target)
        target = &m_dummy;
    // Taken through current() rather than m_target, so a destroyed previous target is replaced by
    // the empty descriptor and the comparisons below have something to read.
    HLConfigChannelDataDescr *old = current();
    if (target == old)
        return;
    // The order matters: the old target is silenced first, and the new one is stored and connected
    // before any signal goes out, so a slot that calls the getters gets the new answers.
    link(old, false);
    m_target = target;
    link(target, true);
    // Slots must not destroy the old descriptor here, since its unit and range are still read
    // below. A switch that alters the step, frames or modes is announced by this signal alone.
    emit inDataChanged(target, old);
    // Units are compared by address, so two separate unit objects count as different even if they
    // look alike.
    if (&old->valueUnit() != &target->valueUnit())
        emit valueUnitChanged(&valueUnit());
    const double min = minValue();
    const double max = maxValue();
    // The fuzzy comparison keeps mere rounding differences quiet. Going from 0...10 to 0...5 emits
    // valueRangeChanged(0, 5); moving between two targets with equal limits emits nothing here.
    if (!Acq::fuzzyEqual(old->minValue(), min) || !Acq::fuzzyEqual(old->maxValue(), max))
        emit valueRangeChanged(min, max);
}

void HLConfigChannelDataDescrPointer::resetTarget()
{
    setTarget(&m_dummy);
}

// Like the getters below, resolves the target at each call, so no cached answer has to be
// refreshed after a switch.
const HLChannelDataType &HLConfigChannelDataDescrPointer::dataType() const
{
    return current()->dataType();
}

double HLConfigChannelDataDescrPointer::maxValue() const
{
    return current()->maxValue();
}

double HLConfigChannelDataDescrPointer::minValue() const
{
    return current()->minValue();
}

const Acq::Unit &HLConfigChannelDataDescrPointer::valueUnit() const
{
    return current()->valueUnit();
}

const Acq::Unit &HLConfigChannelDataDescrPointer::dxUnit() const
{
    return current()->dxUnit();
}

double HLConfigChannelDataDescrPointer::dx() const
{
    return current()->dx();
}

// The list is the target's own, returned by reference; fetch it again after a switch instead of
// keeping it.
const QList<HLConfigDataSpecMeasMode *> &HLConfigChannelDataDescrPointer::specModes() const
{
    return current()->specModes();
}

bool HLConfigChannelDataDescrPointer::isFramed() const
{
    return current()->isFramed();
}

const HLConfigChannelDataFrameDescr *HLConfigChannelDataDescrPointer::frameDescr() const
{
    return current()->frameDescr();
}

// ---- Copy

HLConfigChannelDataDescrCopy::HLConfigChannelDataDescrCopy(HLConfigChannelDataDescr *source, QObject *parent)
    : HLConfigChannelDataDescr(source->root(), parent)
    , m_source(source)
{
    // The source's argument is dropped: the slot reads valueUnit() of this object, so a subclass
    // that overrides the unit announces its own. The range connection below works the same way.
    connect(source, &HLConfigChannelDataDescr::valueUnitChanged, this,
            &HLConfigChannelDataDescr::notifyValueUnitChange);
    connect(source, &HLConfigChannelDataDescr::valueRangeChanged, this,
            &HLConfigChannelDataDescr::notifyValueRangeChange);
    // Re-emitted from this form's own dx (a per-frame form does not answer the source's step).
    connect(source, &HLConfigChannelDataDescr::dxChanged, this, &HLConfigChannelDataDescr::notifyDxChange);
    connect(source, &HLConfigChannelDataDescr::valueParamsChanged, this, &HLConfigChannelDataDescr::valueParamsChanged);
    connect(source, &HLConfigChannelDataDescr::frameParamsChanged, this, &HLConfigChannelDataDescr::frameParamsChanged);
    connect(source, &HLConfigChannelDataDescr::specModesParamsChanged, this,
            &HLConfigChannelDataDescr::specModesParamsChanged);
}

const HLChannelDataType &HLConfigChannelDataDescrCopy::dataType() const
{
    return m_source->dataType();
}

double HLConfigChannelDataDescrCopy::maxValue() const
{
    return m_source->maxValue();
}

double HLConfigChannelDataDescrCopy::minValue() const
{
    return m_source->minValue();
}

const Acq::Unit &HLConfigChannelDataDescrCopy::valueUnit() const
{
    return m_source->valueUnit();
}

const Acq::Unit &HLConfigChannelDataDescrCopy::dxUnit() const
{
    return m_source->dxUnit();
}

double HLConfigChannelDataDescrCopy::dx() const
{
    return m_source->dx();
}

const QList<HLConfigDataSpecMeasMode *> &HLConfigChannelDataDescrCopy::specModes() const
{
    return m_source->specModes();
}

bool HLConfigChannelDataDescrCopy::isFramed() const
{
    return m_source->isFramed();
}

const HLConfigChannelDataFrameDescr *HLConfigChannelDataDescrCopy::frameDescr() const
{
    return m_source->frameDescr();
}

HLConfigEventDescr *HLConfigChannelDataDescrCopy::eventDescr() const
{
    return m_source->eventDescr();
}

// ---- InChannelCopy

HLConfigChannelDataDescrInChannelCopy::HLConfigChannelDataDescrInChannelCopy(HLConfigChannel *channel, QObject *parent)
    : HLConfigChannelDataDescrCopy(channel->dataDescr(), parent)
    , m_channel(channel)
{}

// ---- InChannelManualRange

HLConfigChannelDataDescrInChannelManualRange::HLConfigChannelDataDescrInChannelManualRange(
    HLConfigChannel *channel, HLConfigDataManualValueRange *range, QObject *parent)
    : HLConfigChannelDataDescrInChannelCopy(channel, parent)
    , m_range(range)
{
    // These come on top of the connections made by the base. With a manual range of -5...5, a
    // channel moving to 0...10 still triggers valueRangeChanged here, but with the unchanged -5
    // and 5.
    connect(range, &HLConfigDataManualValueRange::unitChanged, this, &HLConfigChannelDataDescr::notifyValueUnitChange);
    connect(range, &HLConfigDataManualValueRange::rangeChanged, this,
            &HLConfigChannelDataDescr::notifyValueRangeChange);
}

double HLConfigChannelDataDescrInChannelManualRange::maxValue() const
{
    return m_range->maxValue();
}

double HLConfigChannelDataDescrInChannelManualRange::minValue() const
{
    return m_range->minValue();
}

const Acq::Unit &HLConfigChannelDataDescrInChannelManualRange::valueUnit() const
{
    // The range may have no unit, while this method must return a reference, so the unknown unit
    // stands in.
    const Acq::Unit *u = m_range->unit();
    return u ? *u : Acq::Units::Special::unknown();
}

// ---- RangeOverride

HLConfigChannelDataDescrRangeOverride::HLConfigChannelDataDescrRangeOverride(HLConfigChannelDataDescr *source,
                                                                             HLConfigChannelDataDescr *override,
                                                                             QObject *parent)
    : HLConfigChannelDataDescr(source->root(), parent)
    , m_source(source)
    , m_override(override)
{
    // Range, unit and special modes are followed on the override alone, since the getters take
    // them from there. Going through the slots makes the emitted values those of this object's
    // getters.
    connect(override, &HLConfigChannelDataDescr::valueUnitChanged, this,
            &HLConfigChannelDataDescr::notifyValueUnitChange);
    connect(override, &HLConfigChannelDataDescr::valueRangeChanged, this,
            &HLConfigChannelDataDescr::notifyValueRangeChange);
    connect(override, &HLConfigChannelDataDescr::valueParamsChanged, this,
            &HLConfigChannelDataDescr::valueParamsChanged);
    connect(override, &HLConfigChannelDataDescr::specModesParamsChanged, this,
            &HLConfigChannelDataDescr::specModesParamsChanged);
    // The step and the frames belong to the source, and dx() returns the source's value as it is,
    // so the signal can be passed straight on.
    connect(source, &HLConfigChannelDataDescr::dxChanged, this, &HLConfigChannelDataDescr::dxChanged);
    connect(source, &HLConfigChannelDataDescr::valueParamsChanged, this, &HLConfigChannelDataDescr::valueParamsChanged);
    connect(source, &HLConfigChannelDataDescr::frameParamsChanged, this, &HLConfigChannelDataDescr::frameParamsChanged);
}

const HLChannelDataType &HLConfigChannelDataDescrRangeOverride::dataType() const
{
    return m_source->dataType();
}

// The limits come from the override and the timing from the source: a source of 0...100 with step
// 0.01 and an override of -1...1 reads as -1...1 with step 0.01.
double HLConfigChannelDataDescrRangeOverride::maxValue() const
{
    return m_override->maxValue();
}

double HLConfigChannelDataDescrRangeOverride::minValue() const
{
    return m_override->minValue();
}

const Acq::Unit &HLConfigChannelDataDescrRangeOverride::valueUnit() const
{
    return m_override->valueUnit();
}

const Acq::Unit &HLConfigChannelDataDescrRangeOverride::dxUnit() const
{
    return m_source->dxUnit();
}

double HLConfigChannelDataDescrRangeOverride::dx() const
{
    return m_source->dx();
}

const QList<HLConfigDataSpecMeasMode *> &HLConfigChannelDataDescrRangeOverride::specModes() const
{
    return m_override->specModes();
}

bool HLConfigChannelDataDescrRangeOverride::isFramed() const
{
    return m_source->isFramed();
}

const HLConfigChannelDataFrameDescr *HLConfigChannelDataDescrRangeOverride::frameDescr() const
{
    return m_source->frameDescr();
}

// ---- PointPerFrame

HLConfigChannelDataDescrPointPerFrame::HLConfigChannelDataDescrPointPerFrame(HLConfigChannel *inChannel,
                                                                             QObject *parent)
    : HLConfigChannelDataDescrInChannelCopy(inChannel, parent)
{
    // The step of this form is the frame period, so a change of frames must also be announced as a
    // change of dx, beside the frameParamsChanged that the base forwards.
    connect(source(), &HLConfigChannelDataDescr::frameParamsChanged, this,
            &HLConfigChannelDataDescrPointPerFrame::updateDx);
}

// One value per frame is plain analog data, whatever type the input has. The range and unit are
// still the input's, through the base.
const HLChannelDataType &HLConfigChannelDataDescrPointPerFrame::dataType() const
{
    return HLChannelDataTypes::analog();
}

// Fixed to seconds to match dx(), which computes in seconds and ignores the unit of the input's
// own step.
const Acq::Unit &HLConfigChannelDataDescrPointPerFrame::dxUnit() const
{
    return Acq::Units::Time::s();
}

double HLConfigChannelDataDescrPointPerFrame::dx() const
{
    // The channel's current descriptor, asked again at every call.
    const HLConfigChannelDataDescr *in = channel()->dataDescr();
    const HLConfigChannelDataFrameDescr *fd = in ? in->frameDescr() : nullptr;
    // Without a frame layout there is no period to give.
    if (!fd)
        return -1;
    // The count is in steps of 1e-11 s: 2000000000 counts become 0.02 s.
    const double period = double(fd->framePeriod().fractCnt()) / 1e11;
    // A zero or negative period is no usable step, so it gives the same -1 as missing frames.
    return period > 0 ? period : -1;
}

// Each frame is reduced to one value, so the input's layout is not handed on. dx() therefore asks
// the channel's descriptor for it and not this method.
const HLConfigChannelDataFrameDescr *HLConfigChannelDataDescrPointPerFrame::frameDescr() const
{
    return nullptr;
}

void HLConfigChannelDataDescrPointPerFrame::updateDx()
{
    // Sends -1 when the input has no usable frame period, so listeners must handle that value.
    emit dxChanged(dx());
}
