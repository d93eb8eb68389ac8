/*
 * Labels a time axis in absolute seconds by turning plot keys back into times. The axis owns the
 * key producer and hands it to whichever ticker is installed, the default one or one made by a
 * time format.
 */
#include "hl/dataview/timegraph/hltimegraphtimeaxis.h"

#include "hl/dataview/timeformats/hltimeformats.h"

HLTimeGraphTimeAxisTicker::HLTimeGraphTimeAxisTicker(const HLPlotTimeKeyProducer *keys)
    : HLTimeCountPlotAxisTicker(1.0)
    , m_keys(keys)
{}

double HLTimeGraphTimeAxisTicker::countAt(double tick) const
{
    // A time of 1.5 * fractInSec ticks gives 1.5 here.
    return double(m_keys->keyToTime(tick).fractCnt()) / double(HLRelTime::fractInSec);
}

HLTimeGraphTimeAxis::HLTimeGraphTimeAxis(QCPAxis *axis)
    : HLGraphAxis(axis)
{
    axis->setTicker(QSharedPointer<QCPAxisTicker>(new HLTimeGraphTimeAxisTicker(&m_keyProducer)));
}

HLTimeGraphTimeAxis::~HLTimeGraphTimeAxis() = default;

void HLTimeGraphTimeAxis::reset()
{
    m_keyProducer.setBaseTime(HLRelTime());
}

void HLTimeGraphTimeAxis::setTimeFormat(HLTimeFormat *format)
{
    m_format = format;
    QSharedPointer<QCPAxisTicker> ticker = hlTimeFormatAxisTicker(format, &m_keyProducer);
    if (!ticker)
        ticker.reset(new HLTimeGraphTimeAxisTicker(&m_keyProducer));
    axis()->setTicker(ticker);
}
