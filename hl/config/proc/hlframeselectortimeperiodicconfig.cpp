/*
 * Turns two settings, each a number of points or a time, into the frame description of a periodic
 * selector. Both are converted at the input channel's own sample step, so the same settings can
 * give different frames on channels of different rates. Nothing is cached here: each call of
 * frameDescrFor reads the settings as they are.
 */
#include "hl/config/proc/hlframeselectortimeperiodicconfig.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/proc/hlconfigpointtimeparam.h"

HLFrameSelectorTimePeriodicConfig::HLFrameSelectorTimePeriodicConfig(HLConfig *root,
                                                                     const HLFrameSelectorPlugin &plugin)
    : HLConfigFrameSelector(root, plugin)
    , m_duration(new HLConfigPointTimeParam(root, this))
    , m_period(new HLConfigPointTimeParam(root, this))
{
    connect(m_duration, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
    connect(m_period, &HLStoredObject::modified, this, &HLStoredObject::setObjectModified);
}

HLFrameSelectorTimePeriodicConfig::~HLFrameSelectorTimePeriodicConfig() = default;

void HLFrameSelectorTimePeriodicConfig::frameDescrFor(HLConfigChannelDataFrameDescrManual &frame,
                                                      HLConfigChannel *input) const
{
    const HLConfigChannelDataDescr *descr = input ? input->dataDescr() : nullptr;
    // Without an input or a data description the step is a default HLRelTime, and the conversions
    // below still run with it.
    const HLRelTime step = descr ? HLRelTime::fromSecs(descr->dx()) : HLRelTime();
    // A frame beyond the points limit has no size: neither the selector's buffer nor a window or transform after
    // it could hold one.
    int size = m_duration->pointsFor(step);
    // A size of exactly maxPoints is still accepted. Only the size is replaced by -1; the duration
    // and period below keep their converted values.
    if (size > HLConfigPointTimeParam::maxPoints)
        size = -1;
    frame = HLConfigChannelDataFrameDescrManual(size, m_duration->timeFor(step), m_period->timeFor(step));
}

void HLFrameSelectorTimePeriodicConfig::loadParams(const QJsonObject &json, AcqError &err)
{
    HLStoredItem::loadChild(json, *m_duration, HLConfigKeys::duration(), err);
    HLStoredItem::loadChild(json, *m_period, HLConfigKeys::period(), err);
}

void HLFrameSelectorTimePeriodicConfig::saveParams(QJsonObject &json)
{
    HLStoredItem::saveChild(json, *m_duration, HLConfigKeys::duration());
    HLStoredItem::saveChild(json, *m_period, HLConfigKeys::period());
}
