/*
 * Feeds a channel's analog samples to a private sensor object that keeps running from block to
 * block. The first block of a segment starts it and segmentBreak() stops it, so processing does
 * not carry on across a break.
 */
#include "hl/exec/blocks/hldataconvertersp40.h"

#include "acq/sp40/acqsp40.h"
#include "hl/config/converters/hldataconvertersp40config.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/blocks/hlchanneldata.h"

HLDataConverterSP40::HLDataConverterSP40(const HLDataConverterSP40Config *config)
    : HLChannelDataConverter(config)
    , m_sensor(new Acq::SP40(*config->sensor()))
{}

HLDataConverterSP40::~HLDataConverterSP40() = default;

Acq::Sensor *HLDataConverterSP40::sensor() const
{
    return m_sensor.get();
}

void HLDataConverterSP40::process(HLChannelData &block, HLErrorTracker *errors)
{
    auto *analog = dynamic_cast<HLChannelAnalogData *>(&block);
    if (!analog)
        return;
    AcqError err;
    if (!m_sensor->isRunning()) {
        m_sensor->start(err);
        if (!err.isSuccess()) {
            if (errors)
                errors->addErrorMsg(tr("Cannot start SP40 data processing for channel '%1'").arg(ownerName()), err);
            return;
        }
    }
    m_sensor->process(analog->samples(), err);
    // A failure is only reported: the sensor is not stopped, and the block goes on with whatever
    // samples the processing left.
    if (!err.isSuccess() && errors)
        errors->addErrorMsg(tr("SP40 data processing error for channel '%1'").arg(ownerName()), err);
}

void HLDataConverterSP40::segmentBreak()
{
    // A break can come with no block since the last one, and then there is nothing to stop.
    if (!m_sensor->isRunning())
        return;
    AcqError err;
    m_sensor->stop(err);
}
