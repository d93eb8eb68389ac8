/*
 * Lets one unit be chosen from a list and keeps it in m_unit, shown both in a combo box and in a
 * read-only text. setUnits() settles the default and the selection, while setUnit(),
 * onUnitChanged() and restoreUiState() change the selection, redraw it and then emit
 * unitChanged(). Units are kept and compared by address, so they must outlive their use here. Box
 * rows are indexes into m_units, and m_updating keeps the code's own changes to the box from
 * counting as a choice.
 */
#include "hl/widgets/units/hlunitselectionwidget.h"

#include "acq/core/acqunit.h"
#include "acq/core/acqunits.h"
#include "acq/core/acqunitsstorage.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hllineedit.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

HLUnitSelectionWidget::HLUnitSelectionWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLUnitSelectionWidget"));
    resize(208, 32);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_box = new HLComboBox(this);
    m_box->setObjectName(QStringLiteral("unit"));
    m_text = new HLLineEdit(this);
    m_text->setObjectName(QStringLiteral("unitText"));
    m_text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_text->setMaxLength(32);
    m_text->setReadOnly(true);
    // Must match the initial m_readOnly of false, because setReadOnly() returns early when the
    // mode is unchanged.
    m_text->hide();
    layout->addWidget(m_box);
    layout->addWidget(m_text);
    connect(m_box, &HLComboBox::currentItemChanged, this, &HLUnitSelectionWidget::onUnitChanged);
}

void HLUnitSelectionWidget::setDefaultUnit(const Acq::Unit &unit)
{
    // Neither checks the list nor moves the selection, and the next setUnits() replaces it.
    m_defaultUnit = &unit;
}

void HLUnitSelectionWidget::setUnits(HLConfig &hlcfg, QList<const Acq::Unit *> units, const Acq::Unit *defaultUnit)
{
    setUnits(&hlcfg, units, defaultUnit);
}

void HLUnitSelectionWidget::setUnits(HLConfig *hlcfg, QList<const Acq::Unit *> units, const Acq::Unit *defaultUnit)
{
    m_config = hlcfg;
    m_defaultUnit = defaultUnit;
    if (units != m_units)
        m_units = units;
    if (m_units.isEmpty()) {
        m_defaultUnit = nullptr;
        m_unit = nullptr;
    } else {
        // The default is settled first because the selection falls back to it. With units {V, mV},
        // no default and A selected, both become V; had mV been selected, it would stay. No
        // unitChanged() follows, so a caller has to read unit() itself.
        if (!m_defaultUnit || !m_units.contains(m_defaultUnit))
            m_defaultUnit = m_units.first();
        if (m_unit && !m_units.contains(m_unit))
            m_unit = nullptr;
        if (!m_unit)
            m_unit = m_defaultUnit;
    }
    fillUnitBox();
    showUnit();
}

void HLUnitSelectionWidget::setUnits(HLConfig &hlcfg, QList<const Acq::Unit *> units)
{
    setUnits(hlcfg, units, nullptr);
}

void HLUnitSelectionWidget::setUnit(const Acq::Unit &unit)
{
    if (m_unit == &unit)
        return;
    m_unit = &unit;
    showUnit();
    emit unitChanged(unit);
}

void HLUnitSelectionWidget::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    m_box->setVisible(!readOnly);
    m_text->setVisible(readOnly);
}

void HLUnitSelectionWidget::onUnitChanged(int idx)
{
    if (m_updating || idx < 0 || idx >= m_units.size())
        return;
    const Acq::Unit *unit = m_units.at(idx);
    // A null entry still has a blank row, which keeps rows and indexes aligned, but it cannot be
    // chosen.
    if (!unit || unit == m_unit)
        return;
    m_unit = unit;
    showUnit();
    emit unitChanged(*unit);
}

void HLUnitSelectionWidget::setFocusToEditor()
{
    if (m_readOnly)
        m_text->setFocus(Qt::OtherFocusReason);
    else
        m_box->setFocus(Qt::OtherFocusReason);
}

void HLUnitSelectionWidget::saveUiState(QSettings *settings, const QString &prefix) const
{
    // An entry stored earlier under the key then stays as it was.
    if (!m_unit || !settings)
        return;
    QJsonObject json;
    Acq::UnitsStorage::saveUnit(json, *m_unit);
    settings->setValue(prefix + QStringLiteral("_Unit"),
                       QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)));
}

void HLUnitSelectionWidget::restoreUiState(QSettings *settings, const QString &prefix)
{
    if (!settings)
        return;
    // A missing entry reads as an empty string and so as an empty object. Prefix "ch1" gives the
    // key "ch1_Unit".
    const QString text = settings->value(prefix + QStringLiteral("_Unit")).toString();
    const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
    // Without a default unit there is nothing to fall back to.
    if (!m_defaultUnit && json.value(QLatin1String("UnitID")).toString().isEmpty())
        return;
    const Acq::Unit &fallback = m_defaultUnit ? *m_defaultUnit : Acq::Units::Special::unknown();
    const Acq::Unit &unit = Acq::UnitsStorage::loadUnit(json, fallback);
    if (&unit == m_unit)
        return;
    m_unit = &unit;
    showUnit();
    emit unitChanged(unit);
}

void HLUnitSelectionWidget::retranslateUi()
{
    fillUnitBox();
}

void HLUnitSelectionWidget::fillUnitBox()
{
    m_updating = true;
    m_box->clear();
    for (const Acq::Unit *unit : qAsConst(m_units))
        m_box->addItem(QIcon(), unit ? unit->symbol() : QString());
    m_box->setCurrentIndex(m_unit ? m_units.indexOf(m_unit) : -1);
    m_updating = false;
}

void HLUnitSelectionWidget::showUnit()
{
    m_updating = true;
    // A unit outside the list, possible after setUnit(), gives -1: no row is selected, while the
    // text still shows its symbol.
    m_box->setCurrentIndex(m_unit ? m_units.indexOf(m_unit) : -1);
    m_text->setText(m_unit ? m_unit->symbol() : QString());
    m_updating = false;
}
