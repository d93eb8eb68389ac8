#ifndef HLSEQADCFREQCONFIGOPS_H
#define HLSEQADCFREQCONFIGOPS_H

#include "acq/devices/adc/acqdevadcseqbaseconfig.h"
#include "hl/devui/hldevicesnapshotop.h"

// The edits of a sequential ADC's frequency settings: snapshot edits of the device over the properties declared
// here, each refreshing the device configuration after the change, its undo and its redo; after undo and redo the
// device's ADC page comes to the front with the edited control of its frequency control focused. A device without
// such an ADC configuration fails with Acq::StdErrors::invalidConfigType. Never merges. Texts are translated in
// the context "HLSeqAdcFreqConfigCtl". GUI thread only.
class HLSeqAdcFreqConfigOp
{
public:
    // The device's sequential ADC configuration, or null.
    static Acq::DevAdcSeqBaseConfig *seqAdcConfig(const HLConfigDevice &device);
    static const HLDeviceEditPlace<Acq::DevAdcSeqBaseConfig> &place();

    // The requested ADC frequency, in Hz; equal to about twelve significant digits counts as unchanged.
    static const HLEditProperty<Acq::DevAdcSeqBaseConfig, double> &freq();
    // The requested channel frequency, in Hz (0: none requested).
    static const HLEditProperty<Acq::DevAdcSeqBaseConfig, double> &chFreq();
    // Whether the channel frequency is held at the largest the ADC frequency gives.
    static const HLEditProperty<Acq::DevAdcSeqBaseConfig, bool> &maxChFreq();

private:
    // The field's editor is the matching control of the widget's HLSeqAdcFreqConfigCtl.
    static void focusEditor(HLDeviceConfigWidget *widget, const QString &field);
};

using HLSeqAdcFreqConfigOpSetFreq = HLDevicePropertyOpOf<&HLSeqAdcFreqConfigOp::place, &HLSeqAdcFreqConfigOp::freq>;
using HLSeqAdcFreqConfigOpSetChFreq = HLDevicePropertyOpOf<&HLSeqAdcFreqConfigOp::place, &HLSeqAdcFreqConfigOp::chFreq>;
using HLSeqAdcFreqConfigOpSetEnMaxChFreq =
    HLDevicePropertyOpOf<&HLSeqAdcFreqConfigOp::place, &HLSeqAdcFreqConfigOp::maxChFreq>;

#endif // HLSEQADCFREQCONFIGOPS_H
