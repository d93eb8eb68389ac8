#ifndef MBX395CONFIGADCOP_H
#define MBX395CONFIGADCOP_H

#include "acq/mbx/mbx395/acqmbx395config.h"
#include "hl/devui/mbx395/mbx395adcrules.h"
#include "hl/devui/mbxadc/mbxconfigadcop.h"
#include "hl/devui/mbxadc/mbxconfigadcruleop.h"

#include <QPair>

// The edits made on the MBX395's ADC page, each one history entry, never merged; descriptions are translated in
// the context "MBX395ConfigAdcPage". After undo and redo the ADC page comes to the front; the focus stays where it
// is. Undo loads the module as it was before, with the channels the edit switched off.
class MBX395ConfigAdcOp : public MBXConfigAdcOp<Acq::MBX395AdcConfig>
{
public:
    using Adc = Acq::MBX395AdcConfig;
    // A manual filter: its type (Adc::FilterType) and rate code (the divider for SINC3).
    using Filter = QPair<int, int>;

    static const HLEditProperty<Adc, bool> &singleChMode();
    static const HLEditProperty<Adc, bool> &ch16ForUref();
    static const HLEditProperty<Adc, bool> &tareEnabled();
    // The requested sensors supply current in mA; requests within a relative 1e-12 are the same.
    static const HLEditProperty<Adc, double> &iSrc();
    // Switching it on keeps the filter the module uses now as the manual one.
    static const HLEditProperty<Adc, bool> &manualFilterEnabled();
    static const HLEditProperty<Adc, Filter> &manualFilter();
    // "Zero autocorrection" (measurement 1) and "Uref autocorrection" (measurements 2 and 4 together): on when
    // all of the box's measurements are.
    static const HLEditProperty<Adc, bool> &bgZeroCorr();
    static const HLEditProperty<Adc, bool> &bgUrefCorr();
};

using MBX395ConfigOpSetSingleChMode = MBXConfigAdcRuleOp<&MBX395ConfigAdcOp::placeUnfocused,
                                                         &MBX395ConfigAdcOp::singleChMode, &MBX395AdcRules::normalize>;
using MBX395ConfigOpSetCh16ForUref =
    MBXConfigAdcRuleOp<&MBX395ConfigAdcOp::placeUnfocused, &MBX395ConfigAdcOp::ch16ForUref, &MBX395AdcRules::normalize>;
using MBX395ConfigOpSetTareEn =
    HLDevicePropertyOpOf<&MBX395ConfigAdcOp::placeUnfocused, &MBX395ConfigAdcOp::tareEnabled>;
using MBX395ConfigOpSetISrc = HLDevicePropertyOpOf<&MBX395ConfigAdcOp::placeUnfocused, &MBX395ConfigAdcOp::iSrc, true>;
using MBX395ConfigOpSetFilterManualParamsEnabled =
    HLDevicePropertyOpOf<&MBX395ConfigAdcOp::placeUnfocused, &MBX395ConfigAdcOp::manualFilterEnabled, true>;
using MBX395ConfigOpSetFilterManualParams =
    HLDevicePropertyOpOf<&MBX395ConfigAdcOp::placeUnfocused, &MBX395ConfigAdcOp::manualFilter, true>;
using MBX395ConfigOpSetBgZeroCorr =
    HLDevicePropertyOpOf<&MBX395ConfigAdcOp::placeUnfocused, &MBX395ConfigAdcOp::bgZeroCorr, true>;
using MBX395ConfigOpSetBgUrefCorr =
    HLDevicePropertyOpOf<&MBX395ConfigAdcOp::placeUnfocused, &MBX395ConfigAdcOp::bgUrefCorr, true>;

#endif // MBX395CONFIGADCOP_H
