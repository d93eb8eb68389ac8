/*
 * Ties a frequency editor to one device, reading the value from its configuration and sending
 * edits through the modification tracker.
 */
#include "hl/devui/mbxout/mbxdinfreqedit.h"

#include "acq/devices/acqdeviceconfig.h"
#include "acq/devices/input/acqdevindiginfo.h"
#include "acq/devices/input/acqdevindigsyncbaseconfig.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/hldinsyncfreqconfigop.h"
#include "hl/edit/hlconfigmodificationtracker.h"

MBXDinFreqEdit::MBXDinFreqEdit(QWidget *parent)
    : HLFreqConfigWidget(parent)
{
    setObjectName(HLDinSyncFreqConfigOp::freq().key());
    setMinimum(0.01);
    setMaximum(1500000);
}

void MBXDinFreqEdit::setDevice(HLConfigDevice *device, bool editEnabled)
{
    m_device = device;
    const Acq::DevInDigSyncBaseConfig *din = device ? HLDinSyncFreqConfigOp::place().object(*device) : nullptr;
    // A device without digital input information keeps the constructor's maximum.
    if (const Acq::DevInDigInfo *info = din ? din->inDigInfo() : nullptr)
        setMaximum(info->inDigFreqMax());
    setReadOnly(!editEnabled);
}

void MBXDinFreqEdit::updateFreq()
{
    if (!m_device)
        return;
    // The update comes before the read, so the field shows the frequency as the configuration has
    // settled it.
    if (m_device->devConfig())
        m_device->devConfig()->update();
    if (const Acq::DevInDigSyncBaseConfig *din = HLDinSyncFreqConfigOp::place().object(*m_device))
        setValue(din->inDigFreq());
}

void MBXDinFreqEdit::submit()
{
    if (!m_device)
        return;
    HLConfigModificationTracker::instance()->execute(new HLDinSyncFreqConfigOpSetFreq(*m_device, value()));
    // Runs whether or not the edit succeeded, so a refused value gives way to the configured one.
    updateFreq();
}
