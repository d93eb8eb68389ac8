/*
 * Supplies a run-time converter's defaults, no sensor and no reaction to stream breaks, and the
 * sample access that convertSamples builds on.
 */
#include "hl/exec/blocks/hlchanneldataconverter.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/exec/blocks/hlchanneldata.h"

HLChannelDataConverter::HLChannelDataConverter(const HLConfigChannelDataConverter *config)
    : m_owner(config ? config->ownerChannel() : nullptr)
{}

HLChannelDataConverter::HLChannelDataConverter(HLConfigChannel *owner)
    : m_owner(owner)
{}

HLChannelDataConverter::~HLChannelDataConverter() = default;

Acq::Sensor *HLChannelDataConverter::sensor() const
{
    return nullptr;
}

void HLChannelDataConverter::segmentBreak() {}

QString HLChannelDataConverter::ownerName() const
{
    // Looked up at each call, since HLChannelDataConverterList may set the owner after
    // construction.
    return m_owner ? m_owner->displayFullName() : tr("<no channel>");
}

HLDataConverter::~HLDataConverter() = default;

double *HLChannelDataConverter::analogSamples(HLChannelData &block, int &count)
{
    auto *analog = dynamic_cast<HLChannelAnalogData *>(&block);
    // For other block kinds the zero count keeps convertSamples from touching the null pointer.
    count = analog ? analog->samples().size() : 0;
    return analog ? analog->samples().data() : nullptr;
}
