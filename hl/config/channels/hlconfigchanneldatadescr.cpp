/*
 * Holds the part of a channel descriptor that does not depend on where the data comes from:
 * fallbacks for modes, frames and events, a mode lookup, and helpers that turn a getter's present
 * answer into a signal. Derived forms override the getters; the notify slots read those getters at
 * the moment they run. A change of unit or range also goes out as valueParamsChanged, so a
 * listener that needs both can connect to that one signal.
 */
#include "hl/config/channels/hlconfigchanneldatadescr.h"

#include "acq/core/acqunit.h"
#include "hl/config/channels/hlconfigdatameasmode.h"

#include <cmath>

HLConfigChannelDataFrameDescr::~HLConfigChannelDataFrameDescr() = default;

HLConfigChannelDataFrameDescrManual::HLConfigChannelDataFrameDescrManual(int size, HLRelTime length, HLRelTime period)
    : m_size(size)
    , m_length(length)
    , m_period(period)
{}

void HLConfigChannelDataFrameDescrManual::assign(const HLConfigChannelDataFrameDescr &other)
{
    // Read through the virtual getters, so the frames of any implementation can be frozen into
    // plain values.
    m_size = other.frameSize();
    m_length = other.frameLength();
    m_period = other.framePeriod();
}

bool HLConfigChannelDataFrameDescrManual::differs(const HLConfigChannelDataFrameDescr &other) const
{
    // The times are compared by their raw counts, with no tolerance: a difference of one count is
    // a change.
    return m_size != other.frameSize() || m_length.fractCnt() != other.frameLength().fractCnt() ||
           m_period.fractCnt() != other.framePeriod().fractCnt();
}

HLConfigChannelDataDescr::HLConfigChannelDataDescr(HLConfig *root, QObject *parent)
    : QObject(parent)
    , HLConfigRef(root)
{
    connect(this, &HLConfigChannelDataDescr::valueUnitChanged, this, &HLConfigChannelDataDescr::valueParamsChanged);
    connect(this, &HLConfigChannelDataDescr::valueRangeChanged, this, &HLConfigChannelDataDescr::valueParamsChanged);
}

HLConfigChannelDataDescr::~HLConfigChannelDataDescr()
{
    disconnect(this, &HLConfigChannelDataDescr::valueUnitChanged, this, &HLConfigChannelDataDescr::valueParamsChanged);
    disconnect(this, &HLConfigChannelDataDescr::valueRangeChanged, this, &HLConfigChannelDataDescr::valueParamsChanged);
}

const QList<HLConfigDataSpecMeasMode *> &HLConfigChannelDataDescr::emptySpecModes()
{
    // A function-local static, so the returned reference stays valid after the call.
    static const QList<HLConfigDataSpecMeasMode *> empty;
    return empty;
}

const QList<HLConfigDataSpecMeasMode *> &HLConfigChannelDataDescr::specModes() const
{
    return emptySpecModes();
}

bool HLConfigChannelDataDescr::isFramed() const
{
    return false;
}

const HLConfigChannelDataFrameDescr *HLConfigChannelDataDescr::frameDescr() const
{
    return nullptr;
}

HLConfigEventDescr *HLConfigChannelDataDescr::eventDescr() const
{
    return nullptr;
}

HLConfigDataSpecMeasMode *HLConfigChannelDataDescr::findSpecModeByName(const QString &typeKey) const
{
    // Asks the virtual specModes(), so the list of the derived form is searched. Null entries are
    // skipped, and the first match wins when two modes share a key.
    const QList<HLConfigDataSpecMeasMode *> &modes = specModes();
    for (HLConfigDataSpecMeasMode *m : modes) {
        if (m && m->typeKey() == typeKey)
            return m;
    }
    return nullptr;
}

double HLConfigChannelDataDescr::stepFromFreq(double freq)
{
    if (!std::isfinite(freq) || freq <= 0)
        return 0;
    const double step = 1.0 / freq;
    // A tiny frequency passes the check above and still overflows: 1e-310 would give inf, so the
    // answer is 0. An ordinary 50 gives 0.02.
    return std::isfinite(step) ? step : 0;
}

void HLConfigChannelDataDescr::notifyValueRangeChange()
{
    // Call it once the new limits are in place: listeners receive what the getters answer now.
    emit valueRangeChanged(minValue(), maxValue());
}

void HLConfigChannelDataDescr::notifyValueUnitChange()
{
    emit valueUnitChanged(&valueUnit());
}

void HLConfigChannelDataDescr::notifyDxChange()
{
    emit dxChanged(dx());
}
