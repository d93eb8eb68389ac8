#ifndef HLCHANNELSPECTRUMDATA_H
#define HLCHANNELSPECTRUMDATA_H

#include "hl/dsp/dspwindow.h"
#include "hl/exec/hlchanneldata.h"

#include <QVector>

// The spectrum of one frame: bin k at frequency k·df, single-sided peak amplitudes in the input's unit with the
// window's coherent gain corrected (bin 0 the DC value), phases atan2(im, re), and the statistics of the window
// it was taken with. Its times are those of the input block that completed the frame; flags 0.
class HLChannelSpectrumData final : public HLChannelData
{
public:
    // Shares the vectors; amplitudes and phases hold one value per bin each.
    HLChannelSpectrumData(HLRelTime first, HLRelTime last, HLRelTime end, double df,
                          const DspWindowParams &windowParams, const QVector<double> &amplitudes,
                          const QVector<double> &phases);

    const HLChannelDataType &dataType() const override;
    // The bin spacing df in Hz.
    double sampleInterval() const override { return m_df; }

    double df() const { return m_df; }
    const DspWindowParams &windowParams() const { return m_windowParams; }
    int binCount() const { return m_amplitudes.size(); }
    const QVector<double> &amplitudes() const { return m_amplitudes; }
    const QVector<double> &phases() const { return m_phases; }

private:
    double m_df;
    DspWindowParams m_windowParams;
    QVector<double> m_amplitudes;
    QVector<double> m_phases;
};

#endif // HLCHANNELSPECTRUMDATA_H
