/*
 * Offers the hardware tare dialog for a bound configuration device: setDevice() binds the device
 * and decides whether the action is usable, and triggering the action runs hwTare().
 */
#include "hl/devui/tare/hldevadchwtarepanel.h"

#include "hl/devui/tare/hldevadchwtaredialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QToolButton>

HLDevAdcHwTarePanel::HLDevAdcHwTarePanel(QWidget *parent)
    : QWidget(parent)
    , m_action(new QAction(tr("Hardware Tare"), this))
    , m_button(new QToolButton(this))
{
    setObjectName(QStringLiteral("actionPanel"));
    m_action->setObjectName(QStringLiteral("actionHwTare"));
    m_button->setObjectName(QStringLiteral("hwTareButton"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    connect(m_action, &QAction::triggered, this, &HLDevAdcHwTarePanel::hwTare);
}

void HLDevAdcHwTarePanel::setDevice(HLConfigDevice *device, bool editEnabled)
{
    m_device = device;
    if (editEnabled)
        m_button->setDefaultAction(m_action);
    m_action->setEnabled(editEnabled);
    setHidden(!editEnabled);
}

void HLDevAdcHwTarePanel::hwTare()
{
    // Checked here as well, since the slot can be called without the action.
    if (!m_device || !m_action->isEnabled())
        return;
    // The dialog lives on the stack, so its destructor closes the device as soon as exec()
    // returns.
    HLDevAdcHwTareDialog dialog(parentWidget() ? parentWidget() : this, m_device);
    dialog.exec();
}
