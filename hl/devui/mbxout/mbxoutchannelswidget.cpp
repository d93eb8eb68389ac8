/*
 * Hosts one output table in a group box and leaves the model, its rows and the column rule to
 * derived classes through virtual calls. setDevice brings these together; later refreshes only ask
 * isSyncOutput() and apply the column rule again. The view state is stored under the object name,
 * which this constructor does not set.
 */
#include "hl/devui/mbxout/mbxoutchannelswidget.h"

#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QGroupBox>
#include <QVBoxLayout>

MBXOutChannelsWidget::MBXOutChannelsWidget(QWidget *parent, const QString &title)
    : HLBaseConfigWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_group = new QGroupBox(title, this);
    auto *groupLayout = new QVBoxLayout(m_group);
    m_view = new HLDevChannelsConfigView(m_group);
    m_view->setObjectName(QStringLiteral("channelsView"));
    groupLayout->addWidget(m_view);
    layout->addWidget(m_group);
}

void MBXOutChannelsWidget::setDevice(HLConfigDevice *device, bool editEnabled)
{
    m_device = device;
    channelsModel()->setEditEnabled(editEnabled);
    rebuild(device);
    // The height flags are read only here, so setHeightUpdateFlags has effect only when called
    // before setDevice.
    m_view->setChannelsModel(channelsModel(), editEnabled, m_heightFlags);
    setConfig(device, editEnabled, true);
}

bool MBXOutChannelsWidget::selectChannel(const QString &configKey)
{
    return m_view->selectChannel(configKey);
}

void MBXOutChannelsWidget::saveUiState()
{
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::channelsView());
}

void MBXOutChannelsWidget::restoreUiState()
{
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::channelsView());
    // A restored header may come from the other output mode, so the column rule must be applied
    // after it.
    updateViewColumns(isSyncOutput());
}

void MBXOutChannelsWidget::updateFromConfig()
{
    if (!m_device)
        return;
    updateViewColumns(isSyncOutput());
}
