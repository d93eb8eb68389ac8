#ifndef HLPROCCHMODULEFFTCONFIG_H
#define HLPROCCHMODULEFFTCONFIG_H

#include "hl/config/proc/hlconfigprocchmodulewindowed.h"

// The "FFT" module: the amplitude and phase spectrum of every frame of each framed analog input, one spectrum
// output per input (the one parameter "spectrum", always on). An output's bins are spaced df = 1 / (dx * N)
// Hz for an input of sample interval dx and N points per frame (0 when either is not positive); its frames
// hold N/2 + 1 bins.
class HLProcChModuleFFTConfig : public HLConfigProcChModuleWindowed
{
    Q_OBJECT
public:
    HLProcChModuleFFTConfig(HLConfig *root, const HLProcChModulePlugin &plugin);
    ~HLProcChModuleFFTConfig() override;

    QList<const HLConfigProcChModuleCalcParamPlugin *> calcParamPlugins() const override;

    static QString spectrumParamId();
};

#endif // HLPROCCHMODULEFFTCONFIG_H
