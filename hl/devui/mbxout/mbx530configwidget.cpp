/*
 * Edits a module whose ports can each be input or output. Both tables hide the rows whose line
 * cannot be enabled at present, so a direction change needs only updateChannelViews, not new rows.
 * Setup runs in onDeviceSet, which fills the selectors, models, views and frequency editor;
 * updateFromConfig later copies the configuration into them again. User edits go the other way: a
 * selector change becomes one operation run by the modification tracker, after which the selector
 * and both tables are read back from the configuration.
 */
#include "hl/devui/mbxout/mbx530configwidget.h"

#include "acq/core/acqunits.h"
#include "hl/devui/channels/hldevchannelconfigui.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/mbx/mbxmodulesyncmarksconfigpage.h"
#include "hl/devui/mbxadc/mbxconfigadcpage.h"
#include "hl/devui/mbxout/mbx510configwidget.h"
#include "hl/devui/mbxout/mbx530configop.h"
#include "hl/devui/mbxout/mbxdinfreqedit.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSplitter>
#include <QVBoxLayout>

using Config = Acq::MBX530Config;

namespace {

void showAvailable(HLDevChannelsConfigModel &model, HLDevChannelsConfigView &view)
{
    // Rows are hidden rather than removed, so a view row keeps the same number as its channel in
    // the model. The whole loop runs on each call because canEnable() can change with the port
    // direction.
    for (int row = 0; row < model.channelUICount(); ++row)
        view.setRowHidden(row, !model.channelUI(row)->canEnable());
    model.updateAllData();
    // The height is fitted last, once it is settled which rows are hidden.
    view.updateHeight();
}

// Returns the box and hands the new view back through the reference, which is how the page's
// m_inView and m_outView get set. The parent owns the box, and the box owns the label and the
// view.
QWidget *tableBox(QWidget *parent, const QString &label, HLDevChannelsConfigView *&view, const QString &name)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label, box));
    view = new HLDevChannelsConfigView(box);
    view->setObjectName(name);
    layout->addWidget(view, 1);
    return box;
}

void selectDir(HLComboBox *box, int dir)
{
    MBXConfigAdcPage::selectValue<Config::PortDir>(box, dir);
}

} // namespace

void MBX530ConfigInChannelsModel::updateViewChannels(HLDevChannelsConfigView &view)
{
    showAvailable(*this, view);
}

void MBX530ConfigOutChannelsModel::updateViewChannels(HLDevChannelsConfigView &view)
{
    showAvailable(*this, view);
}

MBX530InOutConfigPage::MBX530InOutConfigPage(QWidget *parent)
    : HLDeviceConfigPageWidget(parent)
{
    // A function-local static runs the registration once, however many pages are created.
    static const bool registered = [] {
        qRegisterMetaType<Config::PortDir>("Acq::MBX530Config::PortDir");
        return true;
    }();
    Q_UNUSED(registered)
    setObjectName(QStringLiteral("MBX530InOutConfigPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->addWidget(tableBox(m_splitter, tr("Discrete inputs"), m_inView, QStringLiteral("inView")));
    m_splitter->addWidget(tableBox(m_splitter, tr("Discrete outputs"), m_outView, QStringLiteral("outView")));
    m_splitter->setSizes({250, 370});
    layout->addWidget(m_splitter, 1);

    auto *grid = new QGridLayout;
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
    auto *freqRow = new QVBoxLayout;
    m_freq = MBX510InConfigPage::addFreqRow(this, freqRow);
    grid->addLayout(freqRow, 1, 0);
    m_stats = new HLDeviceConfigTransfStatsWidget(this);
    m_stats->setObjectName(QStringLiteral("stats"));
    grid->addWidget(m_stats, 2, 0);
    auto *ports = new QGroupBox(tr("Ports direction"), this);
    m_portsGrid = new QGridLayout(ports);
    // The group spans all three grid rows of column 1, beside the spacer, frequency and statistics
    // stacked in column 0.
    grid->addWidget(ports, 0, 1, 3, 1);
    layout->addLayout(grid);
}

QStringList MBX530InOutConfigPage::pageIds() const
{
    static const QStringList ids{HLDeviceConfigPageIds::defaultId(), HLDeviceConfigPageIds::dout(),
                                 HLDeviceConfigPageIds::din()};
    return ids;
}

QString MBX530InOutConfigPage::title() const
{
    return tr("Output and Input");
}

bool MBX530InOutConfigPage::selectChannel(const QString &configKey)
{
    // The output table is tried only when the input table does not select the key.
    return m_inView->selectChannel(configKey) || m_outView->selectChannel(configKey);
}

// Meant to run once per page, when the device is set: boxes are appended in port order, so a box's
// index in m_portDirs is its port number. onPortDirChanged and updateFromConfig both rely on that.
void MBX530InOutConfigPage::createPortDirs()
{
    const Config *config = device() ? MBX530ConfigOpSetPortDir::configOf(*device()) : nullptr;
    for (int port = 0; port < Config::portCount; ++port) {
        auto *box = new HLComboBox(this);
        box->setObjectName(QStringLiteral("port%1Dir").arg(port + 1));
        box->addItem(tr("Input"), QVariant::fromValue(Config::DirIn));
        box->addItem(tr("Output"), QVariant::fromValue(Config::DirOut));
        // The choice is made before the signal is connected, so filling the box starts no
        // operation. Without a configuration of the right type the box shows Input.
        selectDir(box, config ? config->portDirOfPort(port) : int(Config::DirIn));
        box->setEnabled(editEnabled());
        connect(box, &HLComboBox::currentItemChanged, this, &MBX530InOutConfigPage::onPortDirChanged);
        m_portsGrid->addWidget(new QLabel(tr("Port %1").arg(port + 1), this), 0, port);
        m_portsGrid->addWidget(box, 1, port);
        m_portDirs.append(box);
    }
}

void MBX530InOutConfigPage::onDeviceSet()
{
    createPortDirs();
    // Each model gets its edit flag and its lines before its view is attached to it.
    m_inModel.setEditEnabled(editEnabled());
    m_inModel.setInDigConfig(device());
    m_inView->setChannelsModel(&m_inModel, editEnabled(), 0);
    m_outModel.setEditEnabled(editEnabled());
    m_outModel.setOutDigConfig(device());
    m_outView->setChannelsModel(&m_outModel, editEnabled(), 0);
    m_freq->setDevice(device(), editEnabled());
    // On a read-only page the signal stays unconnected, so the editor cannot start a frequency
    // edit through it.
    if (editEnabled())
        connect(m_freq, &HLFreqConfigWidget::valueChangedFromUi, this, &MBX530InOutConfigPage::setDinFreq);
    // This has to follow setChannelsModel, because hiding a row needs the view to have its model
    // already.
    updateChannelViews();
    m_freq->updateFreq();
    m_stats->setDeviceConfig(device());
}

void MBX530InOutConfigPage::saveUiState()
{
    // The group name is spelled out here and in restoreUiState and differs from the page's object
    // name. Both places must use the same group and keys, or the saved layout is not found.
    HLUiStateWidgetSettings settings(QStringLiteral("MBX530ConfigWidget"));
    HLUiStateHelpers::saveSplitter(m_splitter, settings, QStringLiteral("ChViewSplitterState"));
    HLUiStateHelpers::saveTableView(m_inView, settings, QStringLiteral("DigInChannelsView"));
    HLUiStateHelpers::saveTableView(m_outView, settings, QStringLiteral("DigOutChannelsView"));
    HLUiStateHelpers::saveFreqWidget(m_freq, settings, HLUiStateKeys::freqUnit());
    m_stats->saveUiState();
}

void MBX530InOutConfigPage::restoreUiState()
{
    HLUiStateWidgetSettings settings(QStringLiteral("MBX530ConfigWidget"));
    // 250 and 370 are also the sizes set in the constructor; keep the two places equal.
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, QStringLiteral("ChViewSplitterState"), {250, 370});
    HLUiStateHelpers::restoreTableView(m_inView, settings, QStringLiteral("DigInChannelsView"));
    HLUiStateHelpers::restoreTableView(m_outView, settings, QStringLiteral("DigOutChannelsView"));
    HLUiStateHelpers::restoreFreqWidget(m_freq, settings, HLUiStateKeys::freqUnit(), Acq::Units::Frequency::kHz());
    m_stats->restoreUiState();
}

void MBX530InOutConfigPage::updateFromConfig()
{
    updateChannelViews();
    if (const Config *config = device() ? MBX530ConfigOpSetPortDir::configOf(*device()) : nullptr) {
        // The loop follows the list of boxes, not portCount, so it does nothing before the
        // selectors exist. Signals are not blocked here; onPortDirChanged ignores those that
        // arrive while isUpdating() holds.
        for (int port = 0; port < m_portDirs.size(); ++port)
            selectDir(m_portDirs.at(port), config->portDirOfPort(port));
    }
    m_freq->updateFreq();
    m_inModel.updateAllData();
    m_outModel.updateAllData();
}

void MBX530InOutConfigPage::onPortDirChanged()
{
    if (isUpdating() || !editEnabled() || !device())
        return;
    // The sender's place in the list is the port number. A sender that is no combo box, or is not
    // in the list, gives -1 and no edit.
    const int port = m_portDirs.indexOf(qobject_cast<HLComboBox *>(sender()));
    if (port < 0)
        return;
    const int dir = MBXConfigAdcPage::currentValue<Config::PortDir>(m_portDirs.at(port));
    HLConfigModificationTracker::instance()->execute(new MBX530ConfigOpSetPortDir(*device(), port, dir));
    // The selector follows the configuration, also when the edit failed.
    if (const Config *config = MBX530ConfigOpSetPortDir::configOf(*device())) {
        // Without the blocker, putting back the stored value could start another edit: if a change
        // from Input to Output fails, selecting Input again would call this slot and run a second
        // operation.
        const QSignalBlocker blocker(m_portDirs.at(port));
        selectDir(m_portDirs.at(port), config->portDirOfPort(port));
    }
    // Both tables are refreshed, since lines that leave one appear in the other.
    updateChannelViews();
}

void MBX530InOutConfigPage::updateChannelViews()
{
    m_inModel.updateViewChannels(*m_inView);
    m_outModel.updateViewChannels(*m_outView);
}

void MBX530InOutConfigPage::setDinFreq(double)
{
    if (isUpdating())
        return;
    // The signal's argument is not used: submit() reads the editor's own value and then shows the
    // configured frequency.
    m_freq->submit();
}

void MBX530InOutConfigPage::updateDinFreq()
{
    m_freq->updateFreq();
}

MBX530ConfigWidget::MBX530ConfigWidget(QWidget *parent, HLConfigDevice *device, bool editEnabled)
    : HLDeviceConfigTabsWidget(parent, device, editEnabled)
    , m_inOutPage(new MBX530InOutConfigPage)
{
    addPage(m_inOutPage);
    addPage(new MBXModuleSyncMarksConfigPage);
}

QWidget *MBX530ConfigWidget::dinSyncFreqWidget() const
{
    return m_inOutPage->freqEdit();
}
