#include "hl/dataview/timegraph/hltimegraphtimeaxis.h"

#include "hl/dataview/timeformats/hltimeformats.h"

HLTimeGraphTimeAxisTicker::HLTimeGraphTimeAxisTicker(const HLPlotTimeKeyProducer *keys)
    : m_keys(keys)
{}

QString HLTimeGraphTimeAxisTicker::getTickLabel(double tick, const QLocale &locale, QChar formatChar, int precision)
{
    const double secs = double(m_keys->keyToTime(tick).fractCnt()) / double(HLRelTime::fractInSec);
    return locale.toString(secs, formatChar.toLatin1(), precision);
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
