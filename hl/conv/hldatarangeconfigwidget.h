#ifndef HLDATARANGECONFIGWIDGET_H
#define HLDATARANGECONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

#include <QList>
#include <QPointer>

class HLConfig;
class HLConfigChannelDataDescr;
class HLDoubleSpinBox;
class HLUnitSelectionWidget;
class QFormLayout;
class QLabel;

namespace Acq {
class Unit;
}

// A value range as unit, maximum and minimum: shows a data descriptor and follows it, and reports the user's
// edits by signals (never while it fills its own controls).
class HLDataRangeConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLDataRangeConfigWidget(QWidget *parent = nullptr);

    // Shows descr's range and unit and follows it; a previously shown descriptor is no longer followed.
    void showDataDescr(HLConfigChannelDataDescr *descr);
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    void setValuesEnabled(bool enabled);
    void setUnitEditEnabled(bool enabled);
    void setValues(double min, double max);
    void setUnit(const Acq::Unit &unit);
    void setUnitList(HLConfig *config, const QList<const Acq::Unit *> &units);
    // Adds a row at the end of the form (the owner's extra settings).
    void addRow(QWidget *label, QWidget *field);

    HLDoubleSpinBox *maxBox() const { return m_max; }
    HLDoubleSpinBox *minBox() const { return m_min; }
    HLUnitSelectionWidget *unitBox() const { return m_unit; }

    void retranslateUi() override;

signals:
    void maxValueChanged(double value);
    void minValueChanged(double value);
    void unitChanged(const Acq::Unit *unit);

public slots:
    void onUiMaxValueChanged();
    void onUiMinValueChanged();
    void onUiUnitChanged();

private:
    QFormLayout *m_form;
    QLabel *m_unitLabel;
    QLabel *m_maxLabel;
    QLabel *m_minLabel;
    HLUnitSelectionWidget *m_unit;
    HLDoubleSpinBox *m_max;
    HLDoubleSpinBox *m_min;
    bool m_readOnly = false;
    bool m_guard = false;
    QPointer<HLConfigChannelDataDescr> m_descr;
    QList<QMetaObject::Connection> m_descrConnections;
};

#endif // HLDATARANGECONFIGWIDGET_H
