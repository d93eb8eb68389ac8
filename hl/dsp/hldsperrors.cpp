/*
 * Builds the errors of spectral computations by pairing a status code with a translated message
 * through HLErrors::error.
 */
#include "hl/dsp/hldsperrors.h"

#include "hl/core/hlerrors.h"
#include "hl/dsp/dspstatus.h"

AcqError HLDspErrors::fftPlanRefused(int frameSize, const QString &windowName)
{
    return HLErrors::error(
        DSP_ERR_BAD_ARG, tr("Cannot prepare an FFT of %1 points with the window '%2'").arg(frameSize).arg(windowName));
}

AcqError HLDspErrors::fftFrameTooShort(int sampleCount, int frameSize)
{
    return HLErrors::error(DSP_ERR_BAD_ARG,
                           tr("FFT frame holds %1 samples, %2 are needed").arg(sampleCount).arg(frameSize));
}

// The kernel's status serves as the error code and also appears in the text, unlike the fixed
// DSP_ERR_BAD_ARG above.
AcqError HLDspErrors::fftFailed(int status)
{
    return HLErrors::error(status, tr("FFT computation failed (status %1)").arg(status));
}
