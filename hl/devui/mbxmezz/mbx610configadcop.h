#ifndef MBX610CONFIGADCOP_H
#define MBX610CONFIGADCOP_H

#include "acq/mbx/mbx610/acqmbx610config.h"
#include "hl/devui/channels/hldevchannelconfigop.h"
#include "hl/devui/mbxadc/mbxconfigadcop.h"
#include "hl/devui/mbxmezz/mbx610channelsmodel.h"

#include <functional>

// The edits of the MBX610's ADC page, each one history entry, never merged; descriptions are translated in the
// context "MBX610ConfigAdcPage". The timing properties read the resulting value and write the requested one, so
// a typed value that differs from the one shown is an edit; the device's configuration is updated after each
// change, undo and redo. The key of a property is the object name of its editor, focused after undo and redo.
class MBX610ConfigAdcOp : public MBXConfigAdcOp<Acq::MBX610AdcConfig>
{
public:
    using Adc = Acq::MBX610AdcConfig;
    using Cntr = Acq::MBX610CntrConfig;

    static Cntr *cntrOf(const HLConfigDevice &device);
    static HLDeviceEditPlace<Cntr> cntrPlace();

    static const HLEditProperty<Cntr, bool> &counterChs();
    static const HLEditProperty<Adc, bool> &customFs();
    // Hz.
    static const HLEditProperty<Adc, double> &fs();
    // Milliseconds.
    static const HLEditProperty<Adc, double> &baseTime();
    static const HLEditProperty<Adc, double> &acqTime();
};

using MBX610ConfigAdcOpCounterChsEnable =
    HLDevicePropertyOpOf<&MBX610ConfigAdcOp::cntrPlace, &MBX610ConfigAdcOp::counterChs, true>;
using MBX610ConfigAdcOpCustomFsParamsEnable =
    HLDevicePropertyOpOf<&MBX610ConfigAdcOp::place, &MBX610ConfigAdcOp::customFs, true>;
using MBX610ConfigAdcOpSetFs = HLDevicePropertyOpOf<&MBX610ConfigAdcOp::place, &MBX610ConfigAdcOp::fs, true>;
using MBX610ConfigAdcOpSetTbase = HLDevicePropertyOpOf<&MBX610ConfigAdcOp::place, &MBX610ConfigAdcOp::baseTime, true>;
using MBX610ConfigAdcOpSetTacq = HLDevicePropertyOpOf<&MBX610ConfigAdcOp::place, &MBX610ConfigAdcOp::acqTime, true>;

// A change of one input made through its row. Translated in the context "MBX610ChannelUI".
class MBX610ConfigOpSetCh : public HLDevChannelTypedRowOp<MBX610ChannelUI>
{
protected:
    using HLDevChannelTypedRowOp::HLDevChannelTypedRowOp;

    // "… to %3 %4" with the value in the current locale and the volt symbol.
    static Text thresholdText(const char *source, double value);
    // "… to %3" with the entry's text.
    static Text entryText(const char *source, const QString &entry);
};

class MBX610ConfigOpSetChEdgeMode : public MBX610ConfigOpSetCh
{
public:
    MBX610ConfigOpSetChEdgeMode(MBX610ChannelUI *row, const MBX610EdgeMode &mode);
};

class MBX610ConfigOpSetChThresholdRange : public MBX610ConfigOpSetCh
{
public:
    MBX610ConfigOpSetChThresholdRange(MBX610ChannelUI *row, const MBX610ThresholdRange &range);
};

// Volts.
class MBX610ConfigOpSetChThresholdHigh : public MBX610ConfigOpSetCh
{
public:
    MBX610ConfigOpSetChThresholdHigh(MBX610ChannelUI *row, double value);
};

class MBX610ConfigOpSetChThresholdLow : public MBX610ConfigOpSetCh
{
public:
    MBX610ConfigOpSetChThresholdLow(MBX610ChannelUI *row, double value);
};

#endif // MBX610CONFIGADCOP_H
