#ifndef HLTIMEFORMATEDITWIDGETS_H
#define HLTIMEFORMATEDITWIDGETS_H

#include "hl/dataview/timeformats/hltimeformats.h"
#include "hl/dataview/timeformats/hltimeformatspeceditwidget.h"

#include <QMetaObject>

class HLUnitValueEdit;
class QAction;
class QDateTimeEdit;
class QLineEdit;

// The time editors of the three time formats, attached to their kinds by hlRegisterRunTimeFormats(). GUI thread
// only; each format must outlive its editors.

// A date and time through the format's time resolver; read-only without one.
class HLTimeFormatAbsDateTimeEditWidget : public HLTimeFormatSpecEditWidget
{
    Q_OBJECT
public:
    HLTimeFormatAbsDateTimeEditWidget(QWidget *parent, const HLTimeFormatAbsDateTime *format);
    ~HLTimeFormatAbsDateTimeEditWidget() override;

    QDateTimeEdit *dateTimeEdit() const { return m_edit; }
    void setReadOnly(bool readOnly) override;
    void setMaxTime(HLRelTime time) override;

protected:
    void updateUi() override;
    void onTimeResolverChanged(HLTimeResolver *resolver) override;

private:
    void applyReadOnly();
    void followResolver(HLTimeResolver *resolver);
    void onDateTimeEdited(const QDateTime &dateTime);

    QDateTimeEdit *m_edit;
    bool m_readOnly = false;
    QMetaObject::Connection m_startConnection;
};

// A count of the format's time units, 3 decimals.
class HLTimeFormatIntervalsCountEditWidget : public HLTimeFormatSpecEditWidget
{
    Q_OBJECT
public:
    HLTimeFormatIntervalsCountEditWidget(QWidget *parent, const HLTimeFormatIntervalsCount *format);
    ~HLTimeFormatIntervalsCountEditWidget() override;

    HLUnitValueEdit *timeEdit() const { return m_edit; }
    void setReadOnly(bool readOnly) override;
    // A negative maximum (the invalid time) keeps the present one.
    void setMaxTime(HLRelTime time) override;
    HLRelTime initialMaxTime() const override;

protected:
    void updateUi() override;

private:
    void onValueEdited(double value);
    double unitTicks() const;

    const Acq::Unit &m_unit;
    HLUnitValueEdit *m_edit;
};

// A relative time as its pattern shows it; the user changes it part by part in a dialog ("Change value", or a
// double click on the view).
class HLTimeFormatRelativeTimeEditWidget : public HLTimeFormatSpecEditWidget
{
    Q_OBJECT
public:
    HLTimeFormatRelativeTimeEditWidget(QWidget *parent, const HLTimeFormatRelativeTime *format);
    ~HLTimeFormatRelativeTimeEditWidget() override;

    QLineEdit *view() const { return m_view; }
    QAction *changeValueAction() const { return m_action; }
    const HLTimeFormatRelativeTimeParsedFmt &parsedFormat() const { return m_parsed; }
    void setReadOnly(bool readOnly) override;
    // Kept for the change dialog, whose largest part goes as far as it needs.
    void setMaxTime(HLRelTime time) override;
    void retranslateUi() override;

signals:
    void startChangeRequest();

public slots:
    // Runs the change dialog on the present time; an accepted dialog sets its time.
    void changeValue();

protected:
    void updateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HLTimeFormatRelativeTimeParsedFmt m_parsed;
    QLineEdit *m_view;
    QAction *m_action;
    bool m_readOnly = false;
    HLRelTime m_maxTime = HLRelTime::invalid();
};

#endif // HLTIMEFORMATEDITWIDGETS_H
