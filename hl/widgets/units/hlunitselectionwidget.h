#ifndef HLUNITSELECTIONWIDGET_H
#define HLUNITSELECTIONWIDGET_H

#include "hl/widgets/hlbasewidget.h"

#include <QList>

class HLComboBox;
class HLConfig;
class HLLineEdit;
class QSettings;
namespace Acq {
class Unit;
}

// Chooses one unit of a list in a combo box, or shows it as read-only text.
class HLUnitSelectionWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLUnitSelectionWidget(QWidget *parent = nullptr);

    const Acq::Unit *unit() const { return m_unit; }
    const Acq::Unit *defaultUnit() const { return m_defaultUnit; }
    const QList<const Acq::Unit *> &units() const { return m_units; }
    bool isReadOnly() const { return m_readOnly; }
    HLComboBox *unitBox() const { return m_box; }
    HLLineEdit *unitText() const { return m_text; }

    void setFocusToEditor();
    // The unit under prefix + "_Unit" as JSON text {"UnitID": ...}; nothing is written without a unit.
    void saveUiState(QSettings *settings, const QString &prefix) const;
    void restoreUiState(QSettings *settings, const QString &prefix);

    void retranslateUi() override;

signals:
    void unitChanged(const Acq::Unit &unit);

public slots:
    void setDefaultUnit(const Acq::Unit &unit);
    void setUnits(HLConfig &hlcfg, QList<const Acq::Unit *> units, const Acq::Unit *defaultUnit);
    void setUnits(HLConfig &hlcfg, QList<const Acq::Unit *> units);
    // The same where the configuration may be absent (a table cell without one).
    void setUnits(HLConfig *hlcfg, QList<const Acq::Unit *> units, const Acq::Unit *defaultUnit);
    void setUnit(const Acq::Unit &unit);
    void setReadOnly(bool readOnly);
    void onUnitChanged(int idx);

private:
    void fillUnitBox();
    void showUnit();

    HLComboBox *m_box;
    HLLineEdit *m_text;
    const Acq::Unit *m_defaultUnit = nullptr;
    const Acq::Unit *m_unit = nullptr;
    QList<const Acq::Unit *> m_units;
    HLConfig *m_config = nullptr;
    bool m_readOnly = false;
    bool m_updating = false;
};

#endif // HLUNITSELECTIONWIDGET_H
