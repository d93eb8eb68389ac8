/*
 * Lets the user choose the kind of run from a combo box fed by an exclusive group of two actions.
 * A map ties each action to its shared mode object, and m_current follows the action last
 * triggered. The choice outlives the widget: the constructor reads the stored mode id and the
 * destructor writes the current one back.
 */
#include "app/experiment/experimentmodeselectionwidget.h"

#include "app/experiment/axwexperimentmode.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlactioncombobox.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>

namespace {
const QString settingsGroup = QStringLiteral("ExperimentModeSelection");
const QString modeKey = QStringLiteral("Mode");
} // namespace

ExperimentModeSelectionWidget::ExperimentModeSelectionWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    setObjectName(QStringLiteral("ExperimentModeSelectionWidget"));
    resize(124, 32);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_combo = new HLActionComboBox(this);
    m_combo->setObjectName(QStringLiteral("mode"));
    layout->addWidget(m_label);
    layout->addWidget(m_combo);

    m_group = new QActionGroup(this);
    m_group->setExclusive(true);
    // An action whose parent is an action group joins that group by itself. The texts stay empty
    // until updateModeTexts fills them.
    m_execAction = new QAction(QIcon(QStringLiteral(":/icons/experiment-exec.png")), QString(), m_group);
    m_previewAction = new QAction(QIcon(QStringLiteral(":/icons/preview.png")), QString(), m_group);
    m_modes.insert(m_execAction, &AXWExperimentMode::execMode());
    m_modes.insert(m_previewAction, &AXWExperimentMode::previewMode());

    QString stored;
    {
        HLUiStateWidgetSettings settings(settingsGroup);
        stored = settings.value(modeKey, QString()).toString();
    }
    // The fallback when the stored id is absent or matches neither mode; a stored "preview" makes
    // the loop pick m_previewAction instead.
    QAction *checked = m_execAction;
    for (QAction *action : {m_execAction, m_previewAction}) {
        action->setCheckable(true);
        if (m_modes.value(action)->id() == stored)
            checked = action;
    }
    // Comes after the loop because an action that is not yet checkable cannot be checked.
    checked->setChecked(true);
    m_current = m_modes.value(checked);

    m_combo->setActionGroup(m_group);
    updateModeTexts();
    connect(m_group, &QActionGroup::triggered, this, &ExperimentModeSelectionWidget::onModeChangeAction);
    retranslateUi();
}

ExperimentModeSelectionWidget::~ExperimentModeSelectionWidget()
{
    HLUiStateWidgetSettings settings(settingsGroup);
    // m_current is never null here: the constructor sets it and onModeChangeAction replaces it
    // only with a mode found in the map.
    settings.setValue(modeKey, m_current->id());
}

QList<QAction *> ExperimentModeSelectionWidget::actions() const
{
    return {m_execAction, m_previewAction};
}

void ExperimentModeSelectionWidget::retranslateUi()
{
    m_label->setText(tr("Mode"));
    updateModeTexts();
}

void ExperimentModeSelectionWidget::updateModeTexts()
{
    for (QAction *action : {m_execAction, m_previewAction})
        action->setText(m_modes.value(action)->displayName());
    m_combo->updateItems();
}

void ExperimentModeSelectionWidget::setActionsEnabled(bool en)
{
    // Only locks the choice; the current mode stays as it is.
    m_group->setEnabled(en);
    m_combo->setEnabled(en);
}

void ExperimentModeSelectionWidget::onModeChangeAction(QAction *action)
{
    const AXWExperimentMode *mode = m_modes.value(action);
    if (!mode)
        return;
    m_current = mode;
    // Also emitted when the mode already in use is picked again, since the old and new modes are
    // not compared.
    emit modeChanged();
}
