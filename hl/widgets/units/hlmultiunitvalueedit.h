/*
 * Declares a number editor whose interface speaks in the base unit throughout: value, limits and
 * value signals. The display unit affects only what the spin box shows and how its input is read.
 */
#ifndef HLMULTIUNITVALUEEDIT_H
#define HLMULTIUNITVALUEEDIT_H

#include "hl/widgets/hlbasewidget.h"

#include <QList>

class HLConfig;
class HLDoubleSpinBox;
class HLUnitSelectionWidget;
class QSettings;
namespace Acq {
class Unit;
}

// A value kept in a base unit and edited in a display unit chosen beside it.
class HLMultiUnitValueEdit : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLMultiUnitValueEdit(QWidget *parent = nullptr);

    // The stored number, not the rounded one in the box.
    double value() const { return m_value; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    const Acq::Unit *baseUnit() const { return m_baseUnit; }
    // The display unit.
    const Acq::Unit *unit() const;
    HLDoubleSpinBox *valueBox() const { return m_valueBox; }
    HLUnitSelectionWidget *unitBox() const { return m_unitBox; }

    // hlcfg may be null.
    void setUnits(HLConfig *hlcfg, const Acq::Unit *baseUnit, const QList<const Acq::Unit *> &units,
                  const Acq::Unit *defaultUnit);
    void saveUiState(QSettings *settings, const QString &prefix) const;
    void restoreUiState(QSettings *settings, const QString &prefix);
    void setFocusToValue();
    void setFocusToUnit();

signals:
    void valueChanged(double val);
    // The constructor links this to valueChanged before others can connect, so with direct
    // connections listeners of valueChanged run first.
    void valueChangedFromUi(double val);
    void unitChanged(const Acq::Unit &unit);

public slots:
    // Clamped to the limits; a value fuzzily equal to the stored one raises no signal.
    void setValue(double val);
    void setEditEnable(bool en);
    void setReadOnly(bool readOnly);
    void setDecimals(int cnt);
    void setMaximum(double max);
    void setMinimum(double min);
    // Covers the unit box alone, as setReadOnly covers the number alone.
    void setUnitReadOnly(bool readOnly);
    // Changes the display unit; value() stays the same.
    void setUnit(const Acq::Unit &unit);
    void onUnitChanged(const Acq::Unit &unit);
    void onValueChanged(double val);
    void updateUnitVis();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    double toDisplay(double v) const;
    double toBase(double v) const;
    // Range and value of the box in the display unit.
    void showInDisplayUnit();

    HLDoubleSpinBox *m_valueBox;
    HLUnitSelectionWidget *m_unitBox;
    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 10000000.0;
    // Kept by address, so the unit must outlive its use here. Null until setUnits, and numbers are
    // then shown unconverted.
    const Acq::Unit *m_baseUnit = nullptr;
    // True while code writes to the spin box; onValueChanged then returns at once.
    bool m_updating = false;
};

#endif // HLMULTIUNITVALUEEDIT_H
