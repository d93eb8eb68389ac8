/*
 * Shows one output item and turns changes of its controls into operations run by the modification
 * tracker. onDeviceSet() binds the table and controls to the device and connects the signals,
 * updateFromConfig() copies the configuration into the controls, and the set slots carry edits the
 * other way. The set slots return early while isUpdating() holds, so that refilling the controls
 * does not come back as edits. Two update slots keep dependent parts in step: the frequency is
 * read back after a recalculation, and the columns and the frequency field follow the generation
 * mode.
 */
#include "hl/devui/mbxout/mbx410configwidget.h"

#include "acq/core/acqunits.h"
#include "acq/devices/output/acqdevoutinfo.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/mbxout/mbx410configop.h"
#include "hl/devui/mbxout/mbxoutpageform.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

using Out = Acq::MBX410OutConfig;
using Op = MBX410ConfigOp;

// The lambda supplies the row objects, so the base model does not depend on the concrete channel
// class.
MBX410ChannelsModel::MBX410ChannelsModel(QObject *parent)
    : MBXDacChannelsModel([](HLConfigDevice *device, int index) { return new MBX410ChannelUI(device, index); },
                          parent)
{}

// --- page

MBX410OutConfigPage::MBX410OutConfigPage(QWidget *parent)
    : HLDeviceConfigPageWidget(parent)
{
    setObjectName(QStringLiteral("MBX410OutConfigPage"));
    resize(640, 420);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(new QLabel(tr("DAC Channels"), this));
    m_view = new HLDevChannelsConfigView(this);
    m_view->setObjectName(QStringLiteral("channelsView"));
    layout->addWidget(m_view);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *settingsRow = new QHBoxLayout;
    settingsRow->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout;
    m_genMode = new HLComboBox(this);
    // Here and below the object names are the property keys, so the widget belonging to an edit
    // can be found by that edit's key.
    m_genMode->setObjectName(Op::genMode().key());
    form->addRow(tr("Generation Mode"), m_genMode);
    m_genFreq = new HLFreqConfigWidget(this);
    m_genFreq->setObjectName(Op::genFreq().key());
    m_genFreq->setSizePolicy(QSizePolicy::Expanding, m_genFreq->sizePolicy().verticalPolicy());
    form->addRow(tr("Generation Frequency"), m_genFreq);
    settingsRow->addLayout(form);
    settingsRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *flags = new QVBoxLayout;
    m_extStart = new QCheckBox(tr("External start synchronization"), this);
    m_extStart->setObjectName(Op::externalStart().key());
    flags->addWidget(m_extStart);
    m_echo = new QCheckBox(tr("Echo signal"), this);
    m_echo->setObjectName(Op::echo().key());
    flags->addWidget(m_echo);
    settingsRow->addLayout(flags);
    layout->addLayout(settingsRow);
    m_stats = MBXOutPageForm::addStatsRow(this, layout);
}

MBX410OutConfigPage::~MBX410OutConfigPage() = default;

QStringList MBX410OutConfigPage::pageIds() const
{
    // The sync id is answered here too, because the generation mode, external start and echo sit
    // beside the channel table.
    static const QStringList ids{HLDeviceConfigPageIds::defaultId(), HLDeviceConfigPageIds::dac(),
                                 HLDeviceConfigPageIds::sync()};
    return ids;
}

QString MBX410OutConfigPage::title() const
{
    return tr("Output");
}

bool MBX410OutConfigPage::selectChannel(const QString &configKey)
{
    return m_view->selectChannel(configKey);
}

// Null without a device, so callers test the result before use.
Out *MBX410OutConfigPage::out() const
{
    return device() ? Op::outOf(*device()) : nullptr;
}

void MBX410OutConfigPage::onDeviceSet()
{
    m_model.setEditEnabled(editEnabled());
    m_model.setDevice(device());
    m_view->setChannelsModel(&m_model, editEnabled(), 0);
    const Out *o = out();
    const Acq::DevOutInfo *info = o ? o->outInfo() : nullptr;
    // Without device information the field keeps the maximum it had.
    if (info)
        m_genFreq->setMaximum(info->outSyncGenFreqMax());
    // Read-only instead of disabled, because updateGenMode() uses this field's enabled state to
    // show whether the mode is synchronous.
    m_genFreq->setReadOnly(!editEnabled());
    MBXOutPageForm::fillGenModes(m_genMode);
    m_genMode->setEnabled(editEnabled());
    m_echo->setEnabled(editEnabled());
    m_extStart->setEnabled(editEnabled());
    updateGenMode();
    m_stats->setDeviceConfig(device());
    // Stands before the early return below, so the shown frequency follows the channel count on a
    // read-only page too.
    connect(&m_model, &HLDevChannelsConfigModel::enabledChannelCountChanged, this,
            &MBX410OutConfigPage::updateGenFreq);
    if (!editEnabled())
        return;
    // Connected after the mode list is filled, since filling can change the current item and would
    // otherwise reach setGenMode().
    connect(m_genFreq, &HLFreqConfigWidget::valueChangedFromUi, this, &MBX410OutConfigPage::setGenFreq);
    connect(m_genMode, &HLComboBox::currentItemChanged, this, &MBX410OutConfigPage::setGenMode);
    connect(m_extStart, &QCheckBox::stateChanged, this, &MBX410OutConfigPage::setExternalStart);
    connect(m_echo, &QCheckBox::stateChanged, this, &MBX410OutConfigPage::setEcho);
}

void MBX410OutConfigPage::saveUiState()
{
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::channelsView());
    HLUiStateHelpers::saveFreqWidget(m_genFreq, settings, HLUiStateKeys::freqUnit());
    m_stats->saveUiState();
}

void MBX410OutConfigPage::restoreUiState()
{
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::channelsView());
    HLUiStateHelpers::restoreFreqWidget(m_genFreq, settings, HLUiStateKeys::freqUnit(), Acq::Units::Frequency::kHz());
    // The restored header state may come from a session in the other mode, so the columns are set
    // again from the current one.
    updateGenMode();
    m_stats->restoreUiState();
}

void MBX410OutConfigPage::updateFromConfig()
{
    const Out *o = out();
    if (!o)
        return;
    MBXOutPageForm::selectGenMode(m_genMode, Op::genMode().get(*o));
    m_echo->setChecked(o->outSyncEchoEnabled());
    m_extStart->setChecked(o->extStartEnabled());
    // This also calls update() on the device configuration, so a plain refresh of the page
    // recalculates it as well.
    updateGenFreq();
    updateGenMode();
}

void MBX410OutConfigPage::showGenFreq()
{
    // The field shows outSyncGenFreq(), while an edit stores the requested value, so the number
    // can differ from the one typed.
    if (const Out *o = out())
        m_genFreq->setValue(o->outSyncGenFreq());
}

void MBX410OutConfigPage::updateGenFreq()
{
    // The recalculation has to come first, or the field would show the frequency from before the
    // change.
    if (device() && device()->devConfig())
        device()->devConfig()->update();
    showGenFreq();
}

void MBX410OutConfigPage::setGenFreq(double val)
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(new MBX410ConfigOpSetGenFreq(*device(), val));
    // Replaces the typed number with the achieved one, once the operation has stored the request.
    updateGenFreq();
}

void MBX410OutConfigPage::setGenMode()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(
        new MBX410ConfigOpSetGenMode(*device(), MBXOutPageForm::currentGenMode(m_genMode)));
    updateGenMode();
}

void MBX410OutConfigPage::updateGenMode()
{
    const Out *o = out();
    // Without an output item the mode counts as asynchronous: the frequency field is disabled and
    // the table gets the columns of that mode.
    const bool sync = o && o->syncModeEnabled();
    m_model.updateViewColumns(m_view, sync);
    m_genFreq->setEnabled(sync);
}

void MBX410OutConfigPage::setExternalStart()
{
    if (isUpdating() || !device())
        return;
    // The state is read from the box, as this slot drops the int that stateChanged() carries.
    HLConfigModificationTracker::instance()->execute(
        new MBX410ConfigOpExternalStartEnable(*device(), m_extStart->isChecked()));
}

void MBX410OutConfigPage::setEcho()
{
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(new MBX410ConfigOpEchoEnable(*device(), m_echo->isChecked()));
}

// --- widget

MBX410ConfigWidget::MBX410ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_outPage(new MBX410OutConfigPage)
{
    addPage(m_outPage);
}
