#ifndef HLUNITVALUEEDIT_H
#define HLUNITVALUEEDIT_H

#include "hl/widgets/edits/hldoublespinbox.h"

namespace Acq {
class Unit;
}

// A spin box that shows its unit's symbol as suffix.
class HLUnitValueEdit : public HLDoubleSpinBox
{
    Q_OBJECT
public:
    explicit HLUnitValueEdit(QWidget *parent = nullptr);

    const Acq::Unit *unit() const { return m_unit; }
    void retranslateUi() override;

public slots:
    void setUnit(const Acq::Unit &unit);

private:
    void applySuffix();

    const Acq::Unit *m_unit = nullptr;
};

#endif // HLUNITVALUEEDIT_H
