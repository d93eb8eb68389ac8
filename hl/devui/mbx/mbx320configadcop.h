#ifndef MBX320CONFIGADCOP_H
#define MBX320CONFIGADCOP_H

#include "acq/mbx/mbx320/acqmbx320config.h"
#include "hl/devui/mbx/mbxconfigadcop.h"

// The edits made on the MBX320's ADC page; descriptions are translated in the context "MBX320ConfigAdcPage".
class MBX320ConfigAdcOp : public MBXConfigAdcOp<Acq::MBX320AdcConfig>
{
public:
    // Editors "startMode", "convMode" and "bgChCnt".
    static const HLEditProperty<Acq::MBX320AdcConfig, int> &startMode();
    static const HLEditProperty<Acq::MBX320AdcConfig, int> &convMode();
    static const HLEditProperty<Acq::MBX320AdcConfig, int> &bgChCnt();
};

class MBX320ConfigOpSetStartMode : public MBXConfigAdcIntOp<Acq::MBX320AdcConfig>
{
public:
    MBX320ConfigOpSetStartMode(const HLConfigDevice &device, int mode);
};

class MBX320ConfigOpSetConvMode : public MBXConfigAdcIntOp<Acq::MBX320AdcConfig>
{
public:
    MBX320ConfigOpSetConvMode(const HLConfigDevice &device, int mode);
};

// The number of background channels; the device's configuration is updated after the change and its undo.
class MBX320ConfigOpSetBgChCnt : public MBXConfigAdcIntOp<Acq::MBX320AdcConfig>
{
public:
    MBX320ConfigOpSetBgChCnt(const HLConfigDevice &device, int count);
};

// The zero measurement mode, with the background count it needs: switched to continual measurement without a
// "Zero" channel the count becomes at least 1; leaving continual measurement with a count of 1 clears it. Undo
// restores the mode and the count the operation found, in one step.
class MBX320ConfigOpSetZeroMeasMode : public HLDeviceSnapshotOp
{
public:
    MBX320ConfigOpSetZeroMeasMode(const HLConfigDevice &device, Acq::MBX320AdcConfig::ZeroMeasMode mode);

protected:
    void applyDev(HLConfigDevice *device, AcqError &err) override;

private:
    Acq::MBX320AdcConfig::ZeroMeasMode m_mode;
};

#endif // MBX320CONFIGADCOP_H
