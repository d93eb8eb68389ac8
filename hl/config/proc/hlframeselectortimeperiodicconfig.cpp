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
    const HLRelTime step = descr ? HLRelTime::fromSecs(descr->dx()) : HLRelTime();
    frame = HLConfigChannelDataFrameDescrManual(m_duration->pointsFor(step), m_duration->timeFor(step),
                                                m_period->timeFor(step));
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
