#ifndef HLFFTPLAN_H
#define HLFFTPLAN_H

#include "acq/core/acqerror.h"
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/dsp/dspfft.h"
#include "hl/dsp/dspwindow.h"

#include <QMutex>
#include <QVector>

#include <memory>

// Everything needed to turn frames of one size into spectra with one window: a copy of the window setting,
// its coefficients and the FFT. Shared by the accumulators of all channels of one frame size; compute is
// serialised by the plan's own mutex, so they may run on different threads.
class HLFFTPlan
{
public:
    // A plan whose window or FFT cannot be made is not valid: error() says why and compute refuses it.
    HLFFTPlan(const HLConfigMathWindow &window, int frameSize);
    ~HLFFTPlan();
    HLFFTPlan(const HLFFTPlan &) = delete;
    HLFFTPlan &operator=(const HLFFTPlan &) = delete;

    bool isValid() const { return m_dspWindow && m_fft; }
    const AcqError &error() const { return m_error; }
    int frameSize() const { return m_frameSize; }
    int binCount() const { return m_binCount; }
    // A copy detached from any configuration (no root, no parent); plans compare windows by it.
    const HLConfigMathWindow &window() const { return *m_window; }
    // Null when the window could not be made.
    const DspWindowParams *windowParams() const;

    // Windows the first frameSize() samples with the coherent gain corrected, transforms them and writes
    // binCount() amplitudes and phases (phases atan2(im, re)). 0 on success; otherwise the status, err gets the
    // error (first error wins) and the outputs are unspecified. Any thread; holds the plan's mutex.
    int compute(const QVector<double> &samples, QVector<double> &amplitudes, QVector<double> &phases, AcqError &err);

private:
    std::unique_ptr<HLConfigMathWindow> m_window;
    int m_frameSize;
    int m_binCount;
    DspWindow *m_dspWindow;
    DspFft *m_fft;
    AcqError m_error;
    QMutex m_mutex;
};

#endif // HLFFTPLAN_H
