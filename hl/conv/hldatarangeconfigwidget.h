#ifndef HLDATARANGECONFIGWIDGET_H
#define HLDATARANGECONFIGWIDGET_H

#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddedpropertyedit.h"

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

// The range editor's edits, handed to its host.
using HLDataRangeConfigSubOp = HLEmbeddedEdit<HLConfigDataManualValueRange>;
using HLDataRangeConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigDataManualValueRange>;
using HLDataRangeConfigWidgetFinishUpdater = HLDataRangeConfigSubOp::Show;

// The maximum or the minimum of a range; numbers in the chosen language's locale, 6 significant digits, with the
// unit shown (none: no symbol).
struct HLDataRangeConfigSubOpSetMaxValue
    : HLPropertyEmbeddedEdit<HLConfigDataManualValueRange, HLConfigDataManualValueRange, double>
{
    HLDataRangeConfigSubOpSetMaxValue(const HLConfigDataManualValueRange &range, double value, const Acq::Unit *unit);
};

struct HLDataRangeConfigSubOpSetMinValue
    : HLPropertyEmbeddedEdit<HLConfigDataManualValueRange, HLConfigDataManualValueRange, double>
{
    HLDataRangeConfigSubOpSetMinValue(const HLConfigDataManualValueRange &range, double value, const Acq::Unit *unit);
};

struct HLDataRangeConfigSubOpSetUnit
    : HLPropertyEmbeddedEdit<HLConfigDataManualValueRange, HLConfigDataManualValueRange, const Acq::Unit *>
{
    HLDataRangeConfigSubOpSetUnit(const HLConfigDataManualValueRange &range, const Acq::Unit *newUnit);
};

// A value range as unit, maximum and minimum. Either edits a bound HLConfigDataManualValueRange through
// edits handed to its host, or shows a data descriptor and follows it; in both cases it reports the user's edits by
// signals (never while it fills its own controls).
class HLDataRangeConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigDataManualValueRange>
{
    Q_OBJECT
public:
    explicit HLDataRangeConfigWidget(QWidget *parent = nullptr);

    // Binds range (its own unit list) and shows it.
    void setRange(HLConfigDataManualValueRange *range);
    HLConfigDataManualValueRange *range() const;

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

    void updateFromConfig() override;
    void retranslateUi() override;

signals:
    void maxValueChanged(double value);
    void minValueChanged(double value);
    void unitChanged(const Acq::Unit *unit);

public slots:
    void onUiMaxValueChanged();
    void onUiMinValueChanged();
    void onUiUnitChanged();
    // Shows the bound range's values and unit.
    void updateManualRange();

protected:
    HLConfigDataManualValueRange *editedValue() const override { return range(); }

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
