#ifndef HLPROCCHMODULEACDCCONFIG_H
#define HLPROCCHMODULEACDCCONFIG_H

#include "hl/config/proc/hlconfigprocchmodulewindowed.h"

#include <QStringList>

// The "ACDC" module: per frame of each framed analog input, the windowed DC and RMS of the alternating part
// and the values derived from them. Six optional parameters, DC and AC (RMS) on in a new module; one output
// per input and enabled parameter, one value per frame.
class HLProcChModuleACDCConfig : public HLConfigProcChModuleWindowed
{
    Q_OBJECT
public:
    // The parameter kinds, in their fixed order.
    enum Param { DC, AC, ACPeak, PeakToPeak, PulseFactorRMS, PulseFactorPeak, ParamCount };

    HLProcChModuleACDCConfig(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLProcChModuleACDCConfig() override;

    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override;

    // The stored ids of the parameter kinds, indexed by Param.
    static QStringList paramIds();
};

#endif // HLPROCCHMODULEACDCCONFIG_H
