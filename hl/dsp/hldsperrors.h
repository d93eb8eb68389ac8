#ifndef HLDSPERRORS_H
#define HLDSPERRORS_H

#include "acq/core/acqerror.h"

#include <QCoreApplication>
#include <QString>

// Errors of spectral computations (domain "HL", translated in the context "HLDspErrors").
class HLDspErrors
{
    Q_DECLARE_TR_FUNCTIONS(HLDspErrors)

public:
    // The window or the FFT of a plan could not be made.
    static AcqError fftPlanRefused(int frameSize, const QString &windowName);
    // A frame shorter than the plan's size.
    static AcqError fftFrameTooShort(int sampleCount, int frameSize);
    // The FFT kernel failed with status.
    static AcqError fftFailed(int status);
};

#endif // HLDSPERRORS_H
