#ifndef MBX390ADCRULES_H
#define MBX390ADCRULES_H

#include "acq/mbx/mbx390/acqmbx390config.h"

namespace Acq {
class MBX390TypeInfo;
}
class HLConfigDevice;

// Which MBX390 ADC settings are in force under the others, one rule each, and the writes that bring a
// configuration in line with them. type is the configured module's modification (null: a module without
// modification). The pages enable their editors by these rules; the
// edits that change a setting others depend on apply them inside the same operation.
class MBX390AdcRules
{
public:
    // The configured modification of the device, or null when it is no MBX390.
    static const Acq::MBX390TypeInfo *typeOf(const HLConfigDevice &device);

    // The FIR and IIR filters: medium resolution only.
    static bool filtersAvailable(const Acq::MBX390AdcConfig &adc);
    // The alternating reference: high resolution only.
    static bool altRefAvailable(const Acq::MBX390AdcConfig &adc);
    // "Fabric calibration": high resolution, and on a module without modification the 5 V reference only.
    static bool fabricCbrAvailable(const Acq::MBX390AdcConfig &adc, const Acq::MBX390TypeInfo *type);
    // The module offers quarter bridges ("MBX390M-1").
    static bool quarterBridgeSupported(const Acq::MBX390TypeInfo *type);
    // The quarter-bridge resistor: quarter bridges supported and an enabled channel wired as one.
    static bool qbResistorAvailable(const Acq::MBX390AdcConfig &adc, const Acq::MBX390TypeInfo *type);

    // Switches off the channels the mode does not offer, an alternating reference and a fabric calibration that
    // are not available; true when anything changed.
    static bool normalize(Acq::MBX390AdcConfig &adc, const Acq::MBX390TypeInfo *type);
    // The same for the device's configured modification.
    static bool normalizeOn(Acq::MBX390AdcConfig &adc, const HLConfigDevice &device);
};

#endif // MBX390ADCRULES_H
