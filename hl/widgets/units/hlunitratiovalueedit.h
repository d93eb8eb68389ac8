#ifndef HLUNITRATIOVALUEEDIT_H
#define HLUNITRATIOVALUEEDIT_H

#include "hl/widgets/edits/hldoublespinbox.h"

namespace Acq {
class Unit;
}

// A spin box that shows a unit ratio (such as mV/V) as suffix.
class HLUnitRatioValueEdit : public HLDoubleSpinBox
{
    Q_OBJECT
public:
    explicit HLUnitRatioValueEdit(QWidget *parent = nullptr);

    void retranslateUi() override;

public slots:
    void setNumeratorUnit(const Acq::Unit &unit);
    void setDenominatorUnit(const Acq::Unit &unit);

private:
    void applySuffix();

    const Acq::Unit *m_numeratorUnit;
    const Acq::Unit *m_denominatorUnit;
};

#endif // HLUNITRATIOVALUEEDIT_H
