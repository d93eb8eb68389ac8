/*
 * Shows the discrete input lines and the frequency they are read at. setDevice() binds the model,
 * the view and the frequency editor to one device, and updateFromConfig() refreshes them later. A
 * frequency entered by the user reaches setDinFreq(), which leaves the change to the editor's
 * submit().
 */
#include "hl/devui/mbxout/mbx420dinconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/mbxout/mbxdinfreqedit.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

MBX420DinConfigWidget::MBX420DinConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent)
{
    setObjectName(QStringLiteral("MBX420DinConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(tr("Discrete Inputs"), this);
    auto *groupLayout = new QVBoxLayout(group);
    m_view = new HLDevChannelsConfigView(group);
    m_view->setObjectName(QStringLiteral("channelsView"));
    groupLayout->addWidget(m_view, 1);
    auto *freqRow = new QHBoxLayout;
    auto *form = new QFormLayout;
    m_freq = new MBXDinFreqEdit(group);
    form->addRow(tr("Discrete Input Frequency"), m_freq);
    freqRow->addLayout(form);
    freqRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    groupLayout->addLayout(freqRow);
    layout->addWidget(group);
}

// A second call would add a second connection, and each entry would then be submitted twice. The
// model gets its edit flag and its channels before the view receives it.
void MBX420DinConfigWidget::setDevice(HLConfigDevice *device, bool editEnabled)
{
    m_device = device;
    m_model.setEditEnabled(editEnabled);
    m_model.setInDigConfig(device);
    m_view->setChannelsModel(&m_model, editEnabled, 0);
    setConfig(device, editEnabled, true);
    m_freq->setDevice(device, editEnabled);
    if (editEnabled)
        connect(m_freq, &HLFreqConfigWidget::valueChangedFromUi, this, &MBX420DinConfigWidget::setDinFreq);
    // Done for read-only pages too: they lack the connection but still show the frequency.
    m_freq->updateFreq();
}

bool MBX420DinConfigWidget::selectChannel(const QString &configKey)
{
    return m_view->selectChannel(configKey);
}

// The object name set in the constructor selects the settings group, so renaming the widget would
// lose the stored unit.
void MBX420DinConfigWidget::saveUiState()
{
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::saveFreqWidget(m_freq, settings, HLUiStateKeys::freqUnit());
}

void MBX420DinConfigWidget::restoreUiState()
{
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::restoreFreqWidget(m_freq, settings, HLUiStateKeys::freqUnit(), Acq::Units::Frequency::kHz());
}

void MBX420DinConfigWidget::updateFromConfig()
{
    // Before setDevice() there is nothing to show.
    if (!m_device)
        return;
    m_model.updateAllData();
    updateDinFreq();
}

void MBX420DinConfigWidget::updateDinFreq()
{
    m_freq->updateFreq();
}

// The argument is not used; submit() works from the editor itself.
void MBX420DinConfigWidget::setDinFreq(double)
{
    if (isUpdating())
        return;
    m_freq->submit();
}
