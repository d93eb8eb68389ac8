#ifndef HLTIMEFORMATS_H
#define HLTIMEFORMATS_H

#include "hl/exec/views/hltimeformat.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace Acq {
class Unit;
}
class HLConfigStdAbsDateTimeFormat;
class HLPlotTimeKeyProducer;
class QCPAxisTicker;
class QWidget;

// One placeholder of a relative-time pattern ("%h") with its time unit and field width.
class HLTimeFormatRelativeTimeFmtUnit
{
public:
    HLTimeFormatRelativeTimeFmtUnit(const Acq::Unit &unit, int fieldWidth, const char *placeholder);
    virtual ~HLTimeFormatRelativeTimeFmtUnit();
    virtual const Acq::Unit &timeUnit() const { return m_unit; }
    virtual int fieldWidth() const { return m_width; }
    virtual QString placeholder() const { return QLatin1String(m_placeholder); }

private:
    const Acq::Unit &m_unit;
    int m_width;
    const char *m_placeholder;
};

class HLTimeFormatRelativeTimeFmtUnits
{
public:
    static const HLTimeFormatRelativeTimeFmtUnit &days();
    static const HLTimeFormatRelativeTimeFmtUnit &hours();
    static const HLTimeFormatRelativeTimeFmtUnit &minutes();
    static const HLTimeFormatRelativeTimeFmtUnit &seconds();
    static const HLTimeFormatRelativeTimeFmtUnit &ms();
    // In search order, largest first.
    static QList<const HLTimeFormatRelativeTimeFmtUnit *> all();
};

// A parsed relative-time pattern: its placeholders as parts from the largest to the smallest unit. The first
// part is not limited (25:01:01 for 90061 s with "%h:%m:%s"); a count beyond the int range shows at its end.
class HLTimeFormatRelativeTimeParsedFmt
{
public:
    struct Part
    {
        int position;
        int length;
        const HLTimeFormatRelativeTimeFmtUnit *unit;
        int fieldWidth;
        int countPerLarger;
        double factor;
    };

    HLTimeFormatRelativeTimeParsedFmt() = default;
    explicit HLTimeFormatRelativeTimeParsedFmt(const QString &pattern) { parse(pattern); }

    void parse(const QString &pattern);
    QString format(HLRelTime time) const;
    QList<int> split(HLRelTime time) const;
    HLRelTime combine(const QList<int> &values) const;
    QList<Part> parts() const { return m_parts; }
    const HLTimeFormatRelativeTimeFmtUnit *smallestUnit() const;
    const QString &pattern() const { return m_pattern; }
    const QString &argTemplate() const { return m_argTemplate; }
    double baseMultiplier() const { return m_baseMultiplier; }

private:
    QString m_pattern;
    QString m_argTemplate;
    QList<Part> m_parts;
    double m_baseMultiplier = 1;
};

// The run-time formats of the three time-format kinds; attached to the kinds by hlRegisterRunTimeFormats(), with
// their time editors (hltimeformateditwidgets.h) and axis tickers (hltimeformatplotaxistickers.h).
class HLTimeFormatIntervalsCount : public HLTimeFormat
{
    Q_OBJECT
public:
    explicit HLTimeFormatIntervalsCount(const Acq::Unit &unit, QObject *parent = nullptr);
    QString timeText(HLRelTime time) const override;
    QString typeId() const override;
    const Acq::Unit &timeUnit() const { return m_unit; }

private:
    const Acq::Unit &m_unit;
};

class HLTimeFormatRelativeTime : public HLTimeFormat
{
    Q_OBJECT
public:
    // axisPattern: the pattern of axis labels; empty: pattern.
    explicit HLTimeFormatRelativeTime(const QString &pattern, QObject *parent = nullptr,
                                      const QString &axisPattern = QString());
    QString timeText(HLRelTime time) const override;
    QString typeId() const override;
    const HLTimeFormatRelativeTimeParsedFmt &parsedFormat() const { return m_parsed; }
    const QString &axisPattern() const { return m_axisPattern; }

private:
    HLTimeFormatRelativeTimeParsedFmt m_parsed;
    QString m_axisPattern;
};

class HLTimeFormatAbsDateTime : public HLTimeFormat
{
    Q_OBJECT
public:
    explicit HLTimeFormatAbsDateTime(const HLConfigStdAbsDateTimeFormat &format, QObject *parent = nullptr);
    // Empty without a time resolver.
    QString timeText(HLRelTime time) const override;
    QString typeId() const override;
    const HLConfigStdAbsDateTimeFormat &standardFormat() const { return m_std; }

private:
    const HLConfigStdAbsDateTimeFormat &m_std;
    QString m_format;
};

// What the UI attaches to a time-format kind (HLPluginFamily<HLTimeFormatPlugin>) for its run-time format: the time
// editor (an HLTimeFormatSpecEditWidget) and the ticker of a graph's time axis, whose keys turn the axis's keys
// into times (not owned; it must outlive the ticker). GUI thread; the caller owns the editor.
struct HLTimeFormatEditWidgetHook
{
    using Factory = std::function<QWidget *(const HLTimeFormat &format)>;
};
struct HLTimeFormatAxisTickerHook
{
    using Factory =
        std::function<QSharedPointer<QCPAxisTicker>(const HLTimeFormat &format, HLPlotTimeKeyProducer *keys)>;
};

// The editor and the ticker of format's kind; null without format or without a hook.
QWidget *hlTimeFormatEditWidget(const HLTimeFormat *format);
QSharedPointer<QCPAxisTicker> hlTimeFormatAxisTicker(const HLTimeFormat *format, HLPlotTimeKeyProducer *keys);

// Attaches the three run-time formats, their editors and tickers to their kinds; called from hlDataviewRegister().
void hlRegisterRunTimeFormats();

#endif // HLTIMEFORMATS_H
