/*
 * Decides from the acquisition mode, the reference, the channels and the module's modification
 * which ADC settings apply, and corrects a configuration that breaks these rules. The predicates
 * only read; normalize() consults them and writes, and normalizeOn() first finds the modification
 * through typeOf().
 */
#include "hl/devui/mbx390/mbx390adcrules.h"

#include "acq/devices/acqdeviceref.h"
#include "acq/mbx/mbx390/acqmbx390typeinfo.h"
#include "hl/config/devices/hlconfigdevice.h"

using Adc = Acq::MBX390AdcConfig;
using Type = Acq::MBX390TypeInfo;

const Type *MBX390AdcRules::typeOf(const HLConfigDevice &device)
{
    return device.ref() ? dynamic_cast<const Type *>(device.ref()->devInfo().typeInfo()) : nullptr;
}

bool MBX390AdcRules::filtersAvailable(const Adc &adc)
{
    return adc.adcAcqMode() == Adc::Med4Ch;
}

bool MBX390AdcRules::altRefAvailable(const Adc &adc)
{
    return adc.adcAcqMode() != Adc::Med4Ch;
}

bool MBX390AdcRules::fabricCbrAvailable(const Adc &adc, const Type *type)
{
    if (adc.adcAcqMode() == Adc::Med4Ch)
        return false;
    // With a null type, Ref2p5 gives false and another reference true; a type with
    // fabricCbrAnyRef() gives true for both.
    return (type && type->fabricCbrAnyRef()) || adc.adcRefValue() != Adc::Ref2p5;
}

bool MBX390AdcRules::quarterBridgeSupported(const Type *type)
{
    return type && type->qbResistorConfigurable();
}

bool MBX390AdcRules::qbResistorAvailable(const Adc &adc, const Type *type)
{
    return quarterBridgeSupported(type) && adc.adcHasQuarterBridgeCh();
}

bool MBX390AdcRules::normalize(Adc &adc, const Type *type)
{
    bool changed = false;
    for (int ch = 0; ch < Adc::channels; ++ch) {
        if (adc.adcChEnabled(ch) && !adc.adcChAvailable(ch)) {
            adc.adcSetChEnabled(ch, false);
            changed = true;
        }
    }
    // In Med4Ch both this check and the next one apply: an alternating reference is cleared and
    // CbrFabric becomes CbrNone, while other calibration modes stay.
    if (adc.adcAlternatingRef() && !altRefAvailable(adc)) {
        adc.adcSetAlternatingRef(false);
        changed = true;
    }
    if (adc.adcCbrMode() == Adc::CbrFabric && !fabricCbrAvailable(adc, type)) {
        adc.adcSetCbrMode(Adc::CbrNone);
        changed = true;
    }
    return changed;
}

bool MBX390AdcRules::normalizeOn(Adc &adc, const HLConfigDevice &device)
{
    return normalize(adc, typeOf(device));
}
