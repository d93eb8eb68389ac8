/*
 * Lays out a label above one channel table and saves and restores that table's view state. A
 * derived page passes its object name and label to the constructor, then hands over its own model
 * through attachModel. Channel selection is left to the view, so it needs the model attached
 * first.
 */
#include "hl/devui/mbxout/mbxdigconfigpage.h"

#include "hl/devui/channels/hldevchannelsconfigmodel.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

MBXDigConfigPage::MBXDigConfigPage(QWidget *parent, const QString &name, const QString &label)
    : HLDeviceConfigPageWidget(parent)
{
    setObjectName(name);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->addWidget(new QLabel(label, this));
    m_view = new HLDevChannelsConfigView(this);
    m_view->setObjectName(QStringLiteral("channelsView"));
    m_layout->addWidget(m_view, 3);
    m_layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void MBXDigConfigPage::attachModel(HLDevChannelsConfigModel *model)
{
    // The model and the view each take the edit flag, so both must get the same value.
    model->setEditEnabled(editEnabled());
    m_view->setChannelsModel(model, editEnabled(), 0);
}

bool MBXDigConfigPage::selectChannel(const QString &configKey)
{
    return m_view->selectChannel(configKey);
}

void MBXDigConfigPage::saveUiState()
{
    // The object name given to the constructor is the settings group, so renaming a page loses its
    // saved state.
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::tableView());
}

void MBXDigConfigPage::restoreUiState()
{
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::tableView());
}
