/*
 * Reduces a frame of analog samples to single values (DC, RMS, peaks and their ratios to DC in
 * percent) and sends the enabled ones as blocks. The module makes one window per distinct frame
 * size, then a scratch buffer for the largest, then the channel instances, which borrow both. The
 * windows must come first, since an instance reads its frame size from its window when it is
 * built. The instances share the buffer and hold its mutex for the DC and RMS step alone.
 */
#include "hl/proc/hlprocchmoduleacdc.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/dsp/hlconfigmathwindow.h"
#include "hl/dsp/dspwindow.h"
#include "hl/proc/hlprocchmoduleframeinst.h"
#include "hl/proc/hlproclog.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <limits>

HLProcChModuleACDCChannelInst::HLProcChModuleACDCChannelInst(const HLConfigProcChModule *config,
                                                             const DspWindow *window, HLProcChModuleACDCWork *work,
                                                             HLRelTime outStep, const Params &params, QObject *parent)
    : HLProcChModuleChInstance(config, parent)
    , m_window(window)
    , m_work(work)
    , m_frameSize(dsp_window_size(window))
    , m_outStep(outStep)
    , m_params(params)
{}

HLProcChModuleACDCChannelInst::~HLProcChModuleACDCChannelInst() = default;

void HLProcChModuleACDCChannelInst::processData(const HLMapIndex &, const HLChannelDataConstPtr &block)
{
    using C = HLProcChModuleACDCConfig;
    const auto *data = dynamic_cast<const HLChannelAnalogData *>(block.data());
    if (!data || m_frameSize < 1 || data->count() < m_frameSize)
        return;
    const QVector<double> &x = data->samples();

    const bool wantRms = m_params[C::AC] || m_params[C::PulseFactorRMS];
    double dc = 0.0;
    double rms = 0.0;
    {
        QMutexLocker lock(&m_work->mutex);
        dsp_dc_rms(x.constData(), m_window, m_work->buffer.data(), &dc, wantRms ? &rms : nullptr);
    }

    double peak = 0.0;
    // Starts from a sample, not from 0: for samples 3 and 5 the span must be 2, and a start at 0
    // would make it 5.
    double max = x.first();
    double min = x.first();
    if (m_params[C::ACPeak] || m_params[C::PeakToPeak] || m_params[C::PulseFactorPeak]) {
        // A sample that is not a number makes the peaks not a number too, as it makes DC and RMS.
        for (double v : x) {
            // std::max and std::min keep their first argument when the second is not a number, so
            // such a sample would vanish without this test.
            if (std::isnan(v)) {
                peak = max = min = std::numeric_limits<double>::quiet_NaN();
                break;
            }
            peak = std::max(peak, std::abs(v - dc));
            max = std::max(max, v);
            min = std::min(min, v);
        }
        // The same holds for v - dc: a DC that is not a number would leave peak at 0.
        if (std::isnan(dc))
            peak = std::numeric_limits<double>::quiet_NaN();
    }

    // DC is signed; a DC of 0 gives the IEEE quotients.
    const std::array<double, C::ParamCount> values{dc, rms, peak, max - min, rms / dc * 100.0, peak / dc * 100.0};
    const HLRelTime end = data->endTime();
    HLChannelDataConstList out;
    out.reserve(C::ParamCount);
    // p indexes m_params and values alike, so the values must stand in enum order. A disabled one
    // is left out without a placeholder. With DC 2 and RMS 1 the RMS ratio goes out as 50.
    for (int p = 0; p < C::ParamCount; ++p) {
        if (m_params[std::size_t(p)])
            out << QSharedPointer<HLChannelAnalogData>::create(end, m_outStep, values[std::size_t(p)]);
    }
    emit chDataReceived(out);
}

HLProcChModuleACDC::HLProcChModuleACDC(HLConfigProcChModule *config, QObject *parent)
    : HLProcChModuleInstPerCh(parent)
{
    const auto *acdc = qobject_cast<const HLProcChModuleACDCConfig *>(config);
    const QList<HLConfigChannel *> inputs = inputChannels(config);
    QVector<int> sizes;
    int largest = 0;
    for (HLConfigChannel *input : inputs) {
        const qint32 n = HLProcChModuleFrameInst::frameSizeOf(input);
        int window = -1;
        if (acdc && n > 0) {
            // sizes and m_windows grow in step, so an index into one serves the other: inputs of
            // 1024, 512 and 1024 points get windows 0, 1 and 0, and largest ends at 1024.
            window = sizes.indexOf(n);
            if (window < 0) {
                DspWindow *w = dsp_window_create(acdc->window()->type().windowCode(), n);
                if (w) {
                    window = sizes.size();
                    sizes << n;
                    m_windows.push_back(w);
                    largest = std::max(largest, n);
                } else {
                    qCWarning(lcHlProc, "AC/DC module %s: no window of %d points",
                              qUtf8Printable(config->displayName()), n);
                }
            }
        }
        // Appended even when it is -1, so that the position in the list stays the input's number.
        m_windowOfInput << window;
    }
    // dsp_dc_rms() is passed no buffer length, so the shared buffer must hold the largest frame of
    // the module.
    m_work.buffer.assign(std::size_t(largest), 0.0);
    createChInstances(config);
}

HLProcChModuleACDC::~HLProcChModuleACDC()
{
    // The instances (deleted by the base) do not use their windows on the way out.
    for (DspWindow *w : m_windows)
        dsp_window_free(w);
}

const DspWindow *HLProcChModuleACDC::windowOfInput(int input) const
{
    const int window = m_windowOfInput.value(input, -1);
    return window >= 0 ? m_windows.at(std::size_t(window)) : nullptr;
}

HLProcChModuleChInstance *HLProcChModuleACDC::createChannelInstance(HLConfigProcChModule *config, int input,
                                                                    HLConfigChannel *,
                                                                    const QList<HLConfigChannel *> &outputs)
{
    const DspWindow *window = windowOfInput(input);
    if (!window || outputs.isEmpty())
        return nullptr;
    HLProcChModuleACDCChannelInst::Params params{};
    const QStringList ids = HLProcChModuleACDCConfig::paramIds();
    // paramIds() must list the ids in enum order, as p is used for both.
    for (int p = 0; p < HLProcChModuleACDCConfig::ParamCount; ++p)
        params[std::size_t(p)] = config->isCalcParamEnabled(ids.at(p));
    return new HLProcChModuleACDCChannelInst(config, window, &m_work, HLProcChModuleFrameInst::outIntervalOf(outputs),
                                             params, this);
}
