/*
 * Default behaviour for keys and consumers: clone copies only the base part, flush and break do
 * nothing.
 */
#include "hl/exec/blocks/hlchanneldataconsumer.h"

HLMapIndex::~HLMapIndex() = default;

HLMapIndex *HLMapIndex::clone() const
{
    return new HLMapIndex(*this);
}

void HLChannelDataConsumer::processDataFlush(const HLMapIndex &) {}

void HLChannelDataConsumer::processSegmentBreak(const HLMapIndex &) {}

HLChannelDataConsumer::~HLChannelDataConsumer() = default;
