#ifndef MBXCONFIGADCOP_H
#define MBXCONFIGADCOP_H

#include "acq/devices/acqdeviceconfig.h"
#include "hl/devui/hldeviceconfigpage.h"
#include "hl/devui/hldevicesnapshotop.h"

// The edits of a crate module's ADC settings made on its ADC page, over the module's ADC item Adc: snapshot edits
// of the module. Never merged: every edit is one history entry. After undo and redo the page that answers "adc"
// comes to the front and, where the place says so, the edited field's editor gets the focus. A device whose
// configuration has no such item fails with Acq::StdErrors::invalidConfigType. GUI thread only.
template <class Adc> class MBXConfigAdcOp
{
public:
    // The device's ADC item of the model, or null.
    static Adc *adcOf(const HLConfigDevice &device)
    {
        const Acq::DeviceConfig *config = device.devConfig().data();
        return config ? qobject_cast<Adc *>(config->adcConfig()) : nullptr;
    }
    static HLDeviceEditPlace<Adc> place() { return {&adcOf, HLDeviceConfigPageIds::adc(), true, false, nullptr}; }
    // The focus stays where it is.
    static HLDeviceEditPlace<Adc> placeUnfocused()
    {
        return {&adcOf, HLDeviceConfigPageIds::adc(), false, false, nullptr};
    }
    // An integer field (a mode, a count) declared with its undo text in the page's context.
    static HLEditProperty<Adc, int> intProperty(const char *key, int (*get)(const Adc &), void (*set)(Adc &, int),
                                                const char *context, const char *text)
    {
        return HLEditProperty<Adc, int>(QLatin1String(key), get, [set](Adc &adc, const int &value) { set(adc, value); })
            .withText([context, text](const QString &name, int, int) {
                return QCoreApplication::translate(context, text).arg(name);
            });
    }
};

// An edit of one integer field: undo restores the module as it was; with refresh the device's whole configuration
// is updated after the change, its undo and its redo.
template <class Adc> using MBXConfigAdcIntOp = HLDevicePropertyOp<Adc, int>;
// A named edit of a property of Family (an MBXConfigAdcOp), over the focused place.
template <class Family, auto Prop, bool Refresh = false>
using MBXConfigAdcOpOf = HLDevicePropertyOpOf<&Family::place, Prop, Refresh>;

#endif // MBXCONFIGADCOP_H
