#ifndef HLDINSYNCFREQCONFIGOP_H
#define HLDINSYNCFREQCONFIGOP_H

#include "acq/devices/input/acqdevindigsyncbaseconfig.h"
#include "hl/devui/hldevicesnapshotop.h"

// An edit of the requested frequency of a device's synchronous digital inputs, in Hz, made by the device pages: a
// snapshot edit of the device over the declared property, refreshing the device configuration after the change,
// its undo and its redo; after undo and redo the digital-input page comes to the front with its frequency editor
// focused. Equal to about twelve significant digits is no edit. A device without such a configuration fails with
// Acq::StdErrors::invalidConfigType. Never merges. GUI thread only.
class HLDinSyncFreqConfigOp
{
public:
    static const HLDeviceEditPlace<Acq::DevInDigSyncBaseConfig> &place();
    // The description gives whole numbers in the locale of the chosen language.
    static const HLEditProperty<Acq::DevInDigSyncBaseConfig, double> &freq();
};

using HLDinSyncFreqConfigOpSetFreq = HLDevicePropertyOpOf<&HLDinSyncFreqConfigOp::place, &HLDinSyncFreqConfigOp::freq>;

#endif // HLDINSYNCFREQCONFIGOP_H
