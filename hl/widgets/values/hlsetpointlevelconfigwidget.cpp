/*
 * Shows one setpoint level in a form and submits changes of its kind, severity and name as edits.
 * A signal runs a slot, the slot builds the edit from the stored level and the new value, and
 * submitEdit takes it over; updateFromConfig brings stored values back into the fields. Two
 * independent properties control the fields: the edit permission enables them, and the kind makes
 * severity and name read-only unless it is a custom one. While a name edit runs, setCustomName
 * sets a flag that stops updateFromConfig from rewriting the line being typed in.
 */
#include "hl/widgets/values/hlsetpointlevelconfigwidget.h"

#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/edits/hltextchangetracker.h"

#include <QFormLayout>
#include <QLabel>

HLSetpointLevelTypeConfigBox::HLSetpointLevelTypeConfigBox(QWidget *parent)
    : HLEnumValueBox(HLConfigSetpointLevelTypes::all(), nullptr, parent)
{}

namespace {
// Makes a show step from the getter of a field. The field is fetched when the step runs, from the
// widget passed in, so the edit does not depend on the widget it was made in. The cast is
// unchecked: that widget must be a level editor.
template <class Box> HLSetpointLevelConfigSubOp::Show focus(Box *(HLSetpointLevelConfigWidget::*box)() const)
{
    return [box](QWidget &widget, const HLConfigModificationOpAction &) {
        (static_cast<HLSetpointLevelConfigWidget &>(widget).*box)()->setFocus(Qt::OtherFocusReason);
    };
}
} // namespace

HLSetpointLevelConfigSubOpSetType::HLSetpointLevelConfigSubOpSetType(const HLConfigSetpointLevel &config,
                                                                     const HLConfigSetpointLevelType &type)
{
    // Kept by address in the lambdas, so both kinds must outlive the edit; changes compares the
    // same addresses.
    const HLConfigSetpointLevelType *oldType = &config.type();
    const HLConfigSetpointLevelType *newType = &type;
    key = QStringLiteral("sp_lvl_type");
    describe = [oldType, newType](const QString &name, const std::any &) {
        return HLSetpointLevelConfigWidget::tr("Change %1 level type from '%2' to '%3'")
            .arg(name, oldType->displayName(), newType->displayName());
    };
    apply = [newType](HLConfigSetpointLevel &level, AcqError &) { level.setType(*newType); };
    show = focus(&HLSetpointLevelConfigWidget::typeBox);
    changes = oldType != newType;
}

HLSetpointLevelConfigSubOpSetCustomSeverity::HLSetpointLevelConfigSubOpSetCustomSeverity(
    const HLConfigSetpointLevel &config, int severity)
{
    // The stored custom severity is the old value here, not severity(), which is what
    // updateFromConfig shows.
    const int oldSeverity = config.customSeverity();
    key = QStringLiteral("sp_custom_severity");
    describe = [oldSeverity, severity](const QString &name, const std::any &) {
        return HLSetpointLevelConfigWidget::tr("Change %1 custom severity level from '%2' to '%3'")
            .arg(name, QString::number(oldSeverity), QString::number(severity));
    };
    apply = [severity](HLConfigSetpointLevel &level, AcqError &) { level.setCustomSeverity(severity); };
    show = focus(&HLSetpointLevelConfigWidget::severityBox);
    changes = oldSeverity != severity;
}

HLSetpointLevelConfigSubOpSetCustomName::HLSetpointLevelConfigSubOpSetCustomName(const HLTextChangeInfo &change)
{
    key = QStringLiteral("sp_custom_name");
    describe = [change](const QString &name, const std::any &) {
        return HLConfigModificationOpsTextHelpers::changeText(HLSetpointLevelConfigWidget::tr("%1 level").arg(name),
                                                              HLSetpointLevelConfigWidget::tr("custom name"),
                                                              change.prevText, change.text);
    };
    // Applying needs the text alone, while describe and show keep the whole change for the
    // previous text and the cursor positions.
    apply = [text = change.text](HLConfigSetpointLevel &level, AcqError &) { level.setCustomName(text); };
    show = [change](QWidget &widget, const HLConfigModificationOpAction &action) {
        HLLineEdit *edit = static_cast<HLSetpointLevelConfigWidget &>(widget).nameEdit();
        edit->setFocus(Qt::OtherFocusReason);
        // Typing c after ab moves the cursor from 2 to 3: undo puts it back at 2, redo at 3. It is
        // set after the focus, so that it has the last word.
        edit->setCursorPosition(action.isUndo() ? change.posBefore : change.posAfter);
    };
    // The cursor counts as well as the text: equal texts with positions 2 and 3 still make a
    // change.
    changes = change.prevText != change.text || change.posBefore != change.posAfter;
}

HLSetpointLevelConfigWidget::HLSetpointLevelConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLSetpointLevelConfigWidget"));
    resize(300, 88);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_typeLabel = new QLabel(this);
    m_typeLabel->setObjectName(QStringLiteral("label"));
    m_type = new HLSetpointLevelTypeConfigBox(this);
    m_type->setObjectName(QStringLiteral("type"));
    m_severityLabel = new QLabel(this);
    m_severityLabel->setObjectName(QStringLiteral("label_2"));
    m_severity = new HLSpinBox(this);
    m_severity->setObjectName(QStringLiteral("severity"));
    m_severity->setRange(0, 1000);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("label_3"));
    m_name = new HLLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    form->addRow(m_typeLabel, m_type);
    form->addRow(m_severityLabel, m_severity);
    form->addRow(m_nameLabel, m_name);
    retranslateUi();

    connect(m_type, &HLComboBox::currentItemChanged, this, &HLSetpointLevelConfigWidget::setLevelType);
    connect(m_severity, &HLSpinBox::currentNumberChanged, this, &HLSetpointLevelConfigWidget::setCustomSeverity);
    // The tracker is connected rather than the line edit itself, because the slot needs the cursor
    // positions that come with the change.
    connect(m_name->tracker(), &HLTextChangeTracker::textChanged, this, &HLSetpointLevelConfigWidget::setCustomName);
    updateTypeUiState();
}

void HLSetpointLevelConfigWidget::setConfig(HLConfigSetpointLevel *config, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(config, editEnabled, false);
    // Called directly, so that the fields match editEnabled before their values are loaded.
    editEnabledChanged(editEnabled);
    uiUpdate();
}

void HLSetpointLevelConfigWidget::updateFromConfig()
{
    HLConfigSetpointLevel *cfg = levelConfig();
    if (!cfg)
        return;
    m_type->setValue(&cfg->type());
    m_severity->setValue(cfg->severity());
    // During an own name edit the line already shows the new text, and setting it again would move
    // the cursor while the user types. Otherwise the tracker is reset once the loaded text is in
    // place.
    if (!m_ownNameEdit) {
        m_name->setText(cfg->customName());
        m_name->tracker()->reset();
    }
    // Reads the kind from the type box, so it must come after setValue on that box.
    updateTypeUiState();
}

// No kind counts as not custom. Read-only is used here and enabled in editEnabledChanged, so the
// two can run in either order without undoing each other.
void HLSetpointLevelConfigWidget::updateTypeUiState()
{
    const HLConfigSetpointLevelType *type = m_type->value();
    const bool custom = type && type->isCustom();
    m_severity->setReadOnly(!custom);
    m_name->setReadOnly(!custom);
}

void HLSetpointLevelConfigWidget::editEnabledChanged(bool enabled)
{
    m_type->setEnabled(enabled);
    m_severity->setEnabled(enabled);
    m_name->setEnabled(enabled);
}

void HLSetpointLevelConfigWidget::retranslateUi()
{
    m_typeLabel->setText(tr("Level Type"));
    m_severityLabel->setText(tr("Severity"));
    m_nameLabel->setText(tr("Name"));
}

void HLSetpointLevelConfigWidget::setLevelType()
{
    if (!modifyAllowed())
        return;
    // Without a selected kind there is nothing to submit.
    if (const HLConfigSetpointLevelType *type = m_type->value())
        submitEdit(HLSetpointLevelConfigSubOpSetType(*levelConfig(), *type));
}

void HLSetpointLevelConfigWidget::setCustomSeverity()
{
    if (!modifyAllowed())
        return;
    submitEdit(HLSetpointLevelConfigSubOpSetCustomSeverity(*levelConfig(), m_severity->value()));
}

void HLSetpointLevelConfigWidget::setCustomName(const HLTextChangeInfo &change)
{
    if (!modifyAllowed())
        return;
    // The former flag is put back instead of false, so that a nested call does not end the outer
    // one's protection: the inner call restores true, the outer one false.
    const bool wasOwnEdit = m_ownNameEdit;
    m_ownNameEdit = true;
    // The stored name is passed in as the previous text, so it must be read before the edit is
    // applied.
    submitEdit(HLSetpointLevelConfigSubOpSetCustomName(HLTextChangeInfo(levelConfig()->customName(), change)));
    m_ownNameEdit = wasOwnEdit;
}
