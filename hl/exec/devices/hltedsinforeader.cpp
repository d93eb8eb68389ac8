/*
 * Switches a device into TEDS mode for the wanted channels, reads and checks each sheet, applies
 * it to the channel's sensor and switches the device back. The task wraps this for a single
 * channel: it gets the device from the devices monitor, runs the reader with itself as cancel
 * indicator, then closes the device. Outcomes travel through the error tracker, from which the
 * task finally takes its status.
 */
#include "hl/exec/devices/hltedsinforeader.h"

#include "acq/devices/acqdevice.h"
#include "acq/devices/acqdevtedsaccess.h"
#include "acq/devices/acqsensortypeinfo.h"
#include "acq/devices/acqtedstransducer.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/config/devices/hlconfigdevicechannels.h"
#include "hl/core/hlerrors.h"
#include "hl/core/hlerrortracker.h"
#include "hl/exec/devices/hldevicesmonitor.h"

HLTedsInfoReader::HLTedsInfoReader(HLConfigDevice *deviceConfig, const QList<HLTedsInfoReadItem *> &items)
    : m_deviceConfig(deviceConfig)
    , m_items(items)
{}

QString HLTedsInfoReader::channelName(int ch) const
{
    if (m_deviceConfig) {
        const QList<HLConfigChannelAdc *> adc = m_deviceConfig->channelsOf<HLConfigChannelAdc>();
        if (ch >= 0 && ch < adc.size())
            return adc.at(ch)->displayFullName();
    }
    // Numbers shown to users start at 1, so channel 0 without a configured name reads "Channel 1".
    return tr("Channel %1").arg(ch + 1);
}

// Both errors and cancel may be null: messages are then dropped and the run cannot be cancelled.
// Cancellation is looked at before the mode switch and before each channel, so a channel already
// begun is finished.
void HLTedsInfoReader::read(Acq::Device *device, HLErrorTracker *errors, const HLCancelIndicator *cancel) const
{
    if (!device)
        return;
    const auto report = [errors](const QString &msg, const AcqError &err) {
        if (errors)
            errors->addErrorMsg(msg, err);
    };
    const auto canceled = [cancel] { return cancel && cancel->isCanceled(); };
    const QString devName = m_deviceConfig ? m_deviceConfig->displayName() : device->nameWithLocation();
    Acq::DevTedsAccess *access = device->devTedsAccess();
    if (!access) {
        report(tr("Cannot access device %1 transducers TEDS data").arg(devName), HLErrors::deviceNoTedsAccess());
        return;
    }
    if (canceled())
        return;

    // One bit per channel: channels 0 and 3 give 1 | 8 = 9. The modulo keeps the shift count below
    // 32, as a larger one would be undefined.
    quint32 mask = 0;
    for (const HLTedsInfoReadItem *item : m_items)
        mask |= 1u << (unsigned(item->channel) % 32u);
    AcqError err;
    access->tedsAccessEnable(mask, err);
    if (!err.isSuccess()) {
        report(tr("Cannot switch device '%1' to TEDS data access mode").arg(devName), err);
        return;
    }

    for (const HLTedsInfoReadItem *item : m_items) {
        // Leaves the loop rather than the method, so the device is still taken out of TEDS mode
        // below.
        if (canceled())
            break;
        const QString chName = channelName(item->channel);
        Acq::TedsData teds;
        // Fresh for each item, so an earlier channel's error cannot make this one look failed.
        AcqError chErr;
        access->tedsRead(item->channel, teds, chErr);
        if (!chErr.isSuccess()) {
            report(tr("Cannot read transducer TEDS data from device '%1' channel '%2'").arg(devName, chName), chErr);
            continue;
        }
        const TDSX_BASIC_INFO &basic = teds.basicInfo(chErr);
        if (!chErr.isSuccess()) {
            report(tr("Cannot parse basic TEDS info from device '%1' channel '%2'").arg(devName, chName), chErr);
            continue;
        }
        // A missing target is handled like an unrecognised sensor, so past the next check the
        // target is known to be non-null.
        const Acq::SensorTypeInfo *found = item->target ? item->target->tedsSensorType(basic) : nullptr;
        if (!found) {
            report(tr("Check TEDS data from device '%1' channel '%2' error").arg(devName, chName),
                   HLErrors::invalidTedsId(teds.manufacturerName(), teds.modelStr()));
            continue;
        }
        // Checked before tedsApply, so a sheet of the wrong family is not applied to the sensor.
        if (item->currentType && !item->currentType->familyTypes().contains(found)) {
            report(tr("Check TEDS data from device '%1' channel '%2' error").arg(devName, chName),
                   HLErrors::invalidTedsModel(found->displayName()));
            continue;
        }
        item->target->tedsApply(teds, chErr);
        if (!chErr.isSuccess())
            report(tr("Cannot parse TEDS data from device '%1' channel '%2'").arg(devName, chName), chErr);
    }

    AcqError offErr;
    access->tedsAccessDisable(offErr);
    if (!offErr.isSuccess())
        report(tr("Cannot switch device '%1' from TEDS access to work mode").arg(devName), offErr);
}

HLTedsInfoReadTask::HLTedsInfoReadTask(HLConfigDevice *deviceConfig, int channel, Acq::TedsTransducer *target,
                                       HLErrorTracker *errors)
    : m_deviceConfig(deviceConfig)
    , m_errors(errors)
{
    // currentType stays null, which skips the family check: whatever type the target recognises is
    // accepted.
    m_item.channel = channel;
    m_item.target = target;
}

bool HLTedsInfoReadTask::protStart()
{
    // An error left from an earlier run would otherwise become this task's status at the end.
    if (m_errors)
        m_errors->clear();
    auto ctx = QSharedPointer<HLDevicesOpenContext>::create(m_deviceConfig->ref());
    HLDevicesMonitor::instance()->requestOpenDevs(ctx, true);
    // An empty result gives a null state here, hence the null checks that follow.
    const QSharedPointer<HLDeviceState> state = ctx->waitResult().value(0);
    const QSharedPointer<Acq::Device> dev = state ? state->device() : QSharedPointer<Acq::Device>();
    const AcqError openErr = state ? state->error() : AcqError();
    if (!openErr.isSuccess() || !dev) {
        if (m_errors && !openErr.isSuccess())
            m_errors->addErrorMsg(tr("Cannot open specified device"), openErr);
    } else {
        HLTedsInfoReader(m_deviceConfig, {&m_item}).read(dev.data(), m_errors, this);
        dev->close();
    }
    if (m_errors && !m_errors->error().isSuccess())
        setError(m_errors->error());
    return false;
}
