/*
 * Fills a spectrum block: the times go to the base class, while the spacing, window parameters and
 * bin vectors stay here for the header's accessors.
 */
#include "hl/exec/hlchannelspectrumdata.h"

#include "hl/config/channels/hlchanneldatatypes.h"

HLChannelSpectrumData::HLChannelSpectrumData(HLRelTime first, HLRelTime last, HLRelTime end, double df,
                                             const DspWindowParams &windowParams, const QVector<double> &amplitudes,
                                             const QVector<double> &phases)
    : HLChannelData(first, last, end, 0)
    , m_df(df)
    , m_windowParams(windowParams)
    , m_amplitudes(amplitudes)
    , m_phases(phases)
{}

const HLChannelDataType &HLChannelSpectrumData::dataType() const
{
    // Handed out by reference, since a receiver may tell a block's kind by comparing descriptor
    // addresses.
    return HLChannelDataTypes::spectrum();
}
