/*
 * Binds an editor to one configuration object and sends its refreshes through runUpdate, which
 * raises m_updating while updateFromConfig fills the controls. While the flag is up, modifyAllowed
 * is false and a nested refresh request is ignored.
 */
#include "hl/edit/hlbaseconfigwidget.h"

#include "hl/core/hlstoreditem.h"

#include <QEvent>

HLBaseConfigWidget::HLBaseConfigWidget(QWidget *parent, bool editEnabled)
    : QWidget(parent)
    , m_editEnabled(editEnabled)
{}

bool HLBaseConfigWidget::modifyAllowed() const
{
    return m_config && !m_updating && m_editEnabled;
}

void HLBaseConfigWidget::setConfig(HLStoredObject *config, bool editEnabled, bool updateNow)
{
    // The hook runs before the new object is bound, so config() still returns the previous one
    // inside it.
    if (editEnabled != m_editEnabled) {
        m_editEnabled = editEnabled;
        editEnabledChanged(editEnabled);
    }
    bindConfig(config, updateNow);
}

void HLBaseConfigWidget::setConfig(HLStoredObject *config, bool updateNow)
{
    bindConfig(config, updateNow);
}

void HLBaseConfigWidget::bindConfig(HLStoredObject *config, bool updateNow)
{
    // Dropped first, so the widget follows one object at a time. The new connection is made after
    // the refresh, so changes the object reports during it do not come back here.
    disconnect(m_configConnection);
    m_config = config;
    if (updateNow && !m_updating)
        runUpdate();
    if (m_config)
        m_configConnection = connect(m_config, &HLStoredObject::modified, this, &HLBaseConfigWidget::uiUpdate);
}

void HLBaseConfigWidget::resetConfig()
{
    disconnect(m_configConnection);
    // Cleared before the refresh, so updateFromConfig has to cope with a null config().
    m_config = nullptr;
    if (!m_updating)
        runUpdate();
}

void HLBaseConfigWidget::setEditEnabled(bool enabled)
{
    if (enabled == m_editEnabled)
        return;
    m_editEnabled = enabled;
    editEnabledChanged(enabled);
}

void HLBaseConfigWidget::uiUpdate()
{
    if (m_updating)
        return;
    runUpdate();
}

void HLBaseConfigWidget::runUpdate()
{
    HLConfigWidgetUpdateGuard guard(m_updating);
    updateFromConfig();
}

void HLBaseConfigWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}
