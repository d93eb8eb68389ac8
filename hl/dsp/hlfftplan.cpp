/*
 * Builds the window and the FFT for one frame size and runs frames through them. The constructor
 * leaves the two handles either both set or both null, with the reason kept in m_error, and
 * compute checks this before it touches them. The FFT's input buffer is shared by the callers of
 * the plan, so filling it and transforming it form one locked step.
 */
#include "hl/dsp/hlfftplan.h"

#include "hl/dsp/hldsperrors.h"
#include "hl/dsp/hldsplog.h"

#include <QMutexLocker>

HLFFTPlan::HLFFTPlan(const HLConfigMathWindow &window, int frameSize)
    : m_window(std::make_unique<HLConfigMathWindow>(nullptr))
    , m_frameSize(frameSize)
    , m_binCount(0)
    , m_dspWindow(nullptr)
    , m_fft(nullptr)
{
    *m_window = window;
    m_dspWindow = dsp_window_create(m_window->type().windowCode(), frameSize);
    if (m_dspWindow)
        m_fft = dsp_fft_create(frameSize);
    if (!m_dspWindow || !m_fft) {
        m_error = HLDspErrors::fftPlanRefused(frameSize, m_window->typeDisplayName());
        qCWarning(lcHlDsp) << "FFT plan refused:" << frameSize << "points," << m_window->type().id()
                           << (m_dspWindow ? "the FFT failed" : "the window failed");
        // Also reached when the window was made but the FFT was not. The pointer is nulled
        // afterwards because the destructor frees m_dspWindow again.
        dsp_window_free(m_dspWindow);
        m_dspWindow = nullptr;
        return;
    }
    m_binCount = dsp_fft_bin_count(m_fft);
}

HLFFTPlan::~HLFFTPlan()
{
    dsp_window_free(m_dspWindow);
    dsp_fft_free(m_fft);
}

const DspWindowParams *HLFFTPlan::windowParams() const
{
    return dsp_window_params(m_dspWindow);
}

int HLFFTPlan::compute(const QVector<double> &samples, QVector<double> &amplitudes, QVector<double> &phases,
                       AcqError &err)
{
    if (!isValid()) {
        err.keepFirst(m_error);
        return DSP_ERR_BAD_ARG;
    }
    if (samples.size() < m_frameSize) {
        err.keepFirst(HLDspErrors::fftFrameTooShort(samples.size(), m_frameSize));
        return DSP_ERR_BAD_ARG;
    }
    // Done before locking: the vectors are the caller's own, and m_binCount does not change after
    // construction.
    amplitudes.resize(m_binCount);
    phases.resize(m_binCount);
    QMutexLocker lock(&m_mutex);
    dsp_window_apply_norm(samples.constData(), m_dspWindow, dsp_fft_buffer(m_fft));
    const int status = dsp_fft_compute(m_fft, 0, amplitudes.data(), phases.data());
    if (status != 0)
        err.keepFirst(HLDspErrors::fftFailed(status));
    return status;
}
