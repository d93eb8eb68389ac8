#ifndef HLDATARANGECONFIGWIDGET_H
#define HLDATARANGECONFIGWIDGET_H

#include "hl/config/values/hlconfigdatamanualvaluerange.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationsubop.h"
#include "hl/edit/hlpropertysubop.h"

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

class HLDataRangeConfigSubOp;
class HLDataRangeConfigWidget;

using HLDataRangeConfigWidgetFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLDataRangeConfigSubOp, HLDataRangeConfigWidget>;

// An undoable edit of a manual value range.
class HLDataRangeConfigSubOp
    : public HLConfigModificationSubOp<HLConfigDataManualValueRange, HLDataRangeConfigWidgetFinishUpdater,
                                       HLDataRangeConfigSubOp>
{};

using HLDataRangeConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLDataRangeConfigSubOp, HLConfigDataManualValueRange>;
using HLDataRangeConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLDataRangeConfigSubOp, HLConfigDataManualValueRange>;

// The maximum or the minimum of a range; numbers in the chosen language's locale, 6 significant digits, with the
// unit shown (none: no symbol).
class HLDataRangeConfigSubOpSetMaxValue final
    : public HLPropertySubOp<HLDataRangeConfigSubOp, HLConfigDataManualValueRange, double>
{
public:
    HLDataRangeConfigSubOpSetMaxValue(const HLConfigDataManualValueRange &range, double value, const Acq::Unit *unit);
};

class HLDataRangeConfigSubOpSetMinValue final
    : public HLPropertySubOp<HLDataRangeConfigSubOp, HLConfigDataManualValueRange, double>
{
public:
    HLDataRangeConfigSubOpSetMinValue(const HLConfigDataManualValueRange &range, double value, const Acq::Unit *unit);
};

class HLDataRangeConfigSubOpSetUnit final
    : public HLPropertySubOp<HLDataRangeConfigSubOp, HLConfigDataManualValueRange, const Acq::Unit *>
{
public:
    HLDataRangeConfigSubOpSetUnit(const HLConfigDataManualValueRange &range, const Acq::Unit *newUnit);
};

// A value range as unit, maximum and minimum. Either edits a bound HLConfigDataManualValueRange through
// sub-operations, or shows a data descriptor and follows it; in both cases it reports the user's edits by
// signals (never while it fills its own controls).
class HLDataRangeConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    explicit HLDataRangeConfigWidget(QWidget *parent = nullptr);

    // Binds range (its own unit list) and shows it.
    void setRange(HLConfigDataManualValueRange *range);
    HLConfigDataManualValueRange *range() const;
    void setExecutor(HLDataRangeConfigSubOpExecutor *executor) { m_executor.setExecutor(executor); }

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
    HLDataRangeConfigSubOpExecutorPtr m_executor;
};

#endif // HLDATARANGECONFIGWIDGET_H
