#ifndef HLTIMEFORMATPLOTAXISTICKERS_H
#define HLTIMEFORMATPLOTAXISTICKERS_H

#include "hl/dataview/plot/hlplottimekeyproducer.h"
#include "hl/dataview/timeformats/hltimeformats.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <qcustomplot.h>

// The tickers of graph time axes, one per time format. Keys are seconds relative to the key producer's base time
// (a ticker without producer takes base 0). GUI thread only.

// Dates and times through the absolute format's time resolver, placed like the library's date-time ticker:
// steps of whole seconds, minutes, hours, days and months, at the same time of day (or day of month) as the tick
// origin once steps reach days. Labels are empty without a resolver.
class HLTimeFormatAbsDateTimePlotAxisTicker : public QObject, public QCPAxisTicker
{
    Q_OBJECT
public:
    enum DateStrategy { None, UniformTimeInDay, UniformDayInMonth };

    // format is not owned; the ticker follows its resolver.
    HLTimeFormatAbsDateTimePlotAxisTicker(HLPlotTimeKeyProducer *keys, const HLTimeFormatAbsDateTime *format);
    ~HLTimeFormatAbsDateTimePlotAxisTicker() override;

    // The strategy of the last step chosen.
    DateStrategy dateStrategy() const { return m_strategy; }
    // Invalid without a resolver.
    QDateTime keyToDateTime(double key) const;
    // 0 without a resolver.
    double dateTimeToKey(const QDateTime &dateTime) const;

protected:
    double getTickStep(const QCPRange &range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar, int precision) override;
    QVector<double> createTickVector(double tickStep, const QCPRange &range) override;

private:
    HLTimeResolver *resolver() const;

    QPointer<HLPlotTimeKeyProducer> m_keys;
    QPointer<const HLTimeFormatAbsDateTime> m_format;
    DateStrategy m_strategy = None;
};

// The library's own placement; a label is a count of time units, in the axis's number format. Where the default
// format ('g') has too few significant digits to tell ticks a step apart (far from time 0), the labels are written
// in fixed notation with the decimals the step needs.
class HLTimeCountPlotAxisTicker : public QCPAxisTicker
{
protected:
    // unitSecs: the length of one unit in seconds.
    explicit HLTimeCountPlotAxisTicker(double unitSecs);
    // The count of units at a key.
    virtual double countAt(double tick) const = 0;

    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar, int precision) override;
    QVector<double> createTickVector(double tickStep, const QCPRange &range) override;
    QVector<QString> createLabelVector(const QVector<double> &ticks, const QLocale &locale, QChar formatChar,
                                       int precision) override;

private:
    double m_unitSecs;
    double m_tickStep = 0;
};

// A label is the count of the format's units since time 0.
class HLTimeFormatIntervalsCountPlotAxisTicker : public HLTimeCountPlotAxisTicker
{
public:
    HLTimeFormatIntervalsCountPlotAxisTicker(HLPlotTimeKeyProducer *keys, const Acq::Unit &unit);

protected:
    double countAt(double tick) const override;

private:
    QPointer<HLPlotTimeKeyProducer> m_keys;
    const Acq::Unit &m_unit;
};

// Relative times in a pattern; 4 ticks, steps no finer than the pattern's smallest part.
class HLTimeFormatRelativeTimePlotAxisTicker : public QCPAxisTicker
{
public:
    HLTimeFormatRelativeTimePlotAxisTicker(HLPlotTimeKeyProducer *keys, const QString &pattern);

    const HLTimeFormatRelativeTimeParsedFmt &parsedFormat() const { return m_parsed; }

protected:
    double getTickStep(const QCPRange &range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar, int precision) override;

private:
    QPointer<HLPlotTimeKeyProducer> m_keys;
    HLTimeFormatRelativeTimeParsedFmt m_parsed;
};

#endif // HLTIMEFORMATPLOTAXISTICKERS_H
