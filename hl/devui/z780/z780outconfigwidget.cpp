/*
 * Places the DAC and digital output blocks above the shared generation settings and keeps them in
 * step with the device. Setting a device prepares limits, the mode list and the connections, then
 * hands the device to both blocks; an update from the config loads the values and refreshes the
 * blocks. Changes by the user go through setGenFreq and setGenMode, each of which gives one
 * operation to the modification tracker. Output settings are read through outOf, whose null result
 * means there is nothing to load.
 */
#include "hl/devui/z780/z780outconfigwidget.h"

#include "acq/core/acqunits.h"
#include "acq/devices/output/acqdevoutinfo.h"
#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/mbxadc/mbxconfigadcpage.h"
#include "hl/devui/z780/z780dacconfigwidget.h"
#include "hl/devui/z780/z780doutconfigwidget.h"
#include "hl/devui/z780/z780outconfigop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/hlvscrolltransparentarea.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

using Out = Acq::z780OutConfig;
using RamMode = Acq::DevOutSyncConfig::RamMode;

namespace {
Out *outOf(const HLConfigDevice *device)
{
    const Acq::z780Config *config = device ? Z780ConfigOp::configOf(*device) : nullptr;
    return config ? config->z780Out() : nullptr;
}
} // namespace

Z780OutConfigWidget::Z780OutConfigWidget(QWidget *parent)
    : HLDeviceConfigPageWidget(parent)
{
    // The initialiser of a local static runs once per process, so the type is registered by the
    // first page created and not again. Registration by name lets Qt find the type from its
    // string, as queued connections require.
    static const bool registered = [] {
        qRegisterMetaType<RamMode>("Acq::DevOutSyncConfig::RamMode");
        return true;
    }();
    Q_UNUSED(registered)
    setObjectName(QStringLiteral("Z780OutConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    auto *scroll = new HLVScrollTransparentArea(this);
    scroll->setWidgetResizable(true);
    auto *blocks = new QWidget(scroll);
    auto *blocksLayout = new QVBoxLayout(blocks);
    blocksLayout->setContentsMargins(0, 0, 0, 0);
    m_dac = new Z780DacConfigWidget(blocks);
    m_dout = new Z780DOutConfigWidget(blocks);
    blocksLayout->addWidget(m_dac);
    blocksLayout->addWidget(m_dout);
    blocksLayout->addStretch(1);
    scroll->setWidget(blocks);
    // Of the items in this layout only the scroll area has a stretch factor, so spare height goes
    // to the channel blocks first.
    layout->addWidget(scroll, 5);
    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *row = new QHBoxLayout;
    m_syncGroup = new QGroupBox(this);
    auto *form = new QFormLayout(m_syncGroup);
    m_genFreq = new HLFreqConfigWidget(m_syncGroup);
    // Taking the object name from the property keeps the editor's name and the edit's key the same
    // string.
    m_genFreq->setObjectName(Z780OutConfigOp::genFreq().key());
    m_genFreq->setMinimum(0.01);
    // Provisional upper limit: onDeviceSet replaces it with the device's own maximum when output
    // info is available. The lower limit stays as set here.
    m_genFreq->setMaximum(1500000);
    m_genFreqLabel = new QLabel(m_syncGroup);
    form->addRow(m_genFreqLabel, m_genFreq);
    m_genMode = new HLComboBox(m_syncGroup);
    m_genMode->setObjectName(Z780OutConfigOp::genMode().key());
    m_genModeLabel = new QLabel(m_syncGroup);
    form->addRow(m_genModeLabel, m_genMode);
    row->addWidget(m_syncGroup);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    // Must come after the group box and both labels are created, because it writes to all three.
    retranslateUi();
}

Z780OutConfigWidget::~Z780OutConfigWidget() = default;

QStringList Z780OutConfigWidget::pageIds() const
{
    static const QStringList ids{HLDeviceConfigPageIds::out(), HLDeviceConfigPageIds::dac(),
                                 HLDeviceConfigPageIds::dout()};
    return ids;
}

QString Z780OutConfigWidget::title() const
{
    return tr("Output");
}

bool Z780OutConfigWidget::selectChannel(const QString &configKey)
{
    // The digital block is asked only when the DAC block does not know the key.
    return m_dac->selectChannel(configKey) || m_dout->selectChannel(configKey);
}

void Z780OutConfigWidget::retranslateUi()
{
    m_syncGroup->setTitle(tr("Syncronous Output"));
    m_genFreqLabel->setText(tr("Generation Frequency"));
    m_genModeLabel->setText(tr("Generation Mode"));
}

void Z780OutConfigWidget::onDeviceSet()
{
    const Out *out = outOf(device());
    const Acq::DevOutInfo *info = out ? out->outInfo() : nullptr;
    if (info)
        m_genFreq->setMaximum(info->outSyncGenFreqMax());
    m_genFreq->setReadOnly(!editEnabled());
    const Acq::z780Config *config = device() ? Z780ConfigOp::configOf(*device()) : nullptr;
    const bool cycle = config && config->typeInfo() && config->typeInfo()->outCycleSupport();
    {
        // Filling the list would otherwise announce a current item that nobody chose. With cycle
        // support the list holds Cycle and then Stream, without it Stream alone.
        const QSignalBlocker blocker(m_genMode);
        if (cycle)
            m_genMode->addItem(tr("Cycle"), QVariant::fromValue(Acq::DevOutSyncConfig::RamModeCycle));
        m_genMode->addItem(tr("Stream"), QVariant::fromValue(Acq::DevOutSyncConfig::RamModeStream));
    }
    // With Stream alone there is nothing to choose, so the list is disabled even on an editable
    // page, and the mode signal is not connected below.
    m_genMode->setEnabled(editEnabled() && cycle);
    if (editEnabled()) {
        if (cycle)
            connect(m_genMode, &HLComboBox::currentItemChanged, this, &Z780OutConfigWidget::setGenMode);
        // The signal for changes from the UI is used because updateGenFreq writes to this same
        // editor, and such a write is not an edit.
        connect(m_genFreq, &HLFreqConfigWidget::valueChangedFromUi, this, &Z780OutConfigWidget::setGenFreq);
    }
    // The DAC block is hidden when there is no output info or no DAC channel, yet it still
    // receives the device, so the other methods can call it without checking.
    m_dac->setVisible(info && info->outDacChannelsCnt() > 0);
    m_dac->setDevice(device(), editEnabled());
    m_dout->setDevice(device(), editEnabled());
}

void Z780OutConfigWidget::saveUiState()
{
    // The settings are grouped under the object name, which restoreUiState uses as well; renaming
    // the widget would separate it from its stored state.
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::saveFreqWidget(m_genFreq, settings, HLUiStateKeys::freqUnit());
    m_dac->saveUiState();
    m_dout->saveUiState();
}

void Z780OutConfigWidget::restoreUiState()
{
    HLUiStateWidgetSettings settings(objectName());
    HLUiStateHelpers::restoreFreqWidget(m_genFreq, settings, HLUiStateKeys::freqUnit(), Acq::Units::Frequency::kHz());
    m_dac->restoreUiState();
    m_dout->restoreUiState();
}

void Z780OutConfigWidget::updateFromConfig()
{
    const Out *out = outOf(device());
    // Without an output item the editors and both blocks keep what they show.
    if (!out)
        return;
    MBXConfigAdcPage::selectValue<RamMode>(m_genMode, out->outSyncRamMode());
    updateGenFreq();
    m_dac->uiUpdate();
    m_dout->uiUpdate();
}

void Z780OutConfigWidget::updateGenFreq()
{
    // The device config is brought up to date first, so that the frequency read below is derived
    // from the current settings and not from earlier ones.
    if (device() && device()->devConfig())
        device()->devConfig()->update();
    if (const Out *out = outOf(device()))
        m_genFreq->setValue(out->outSyncGenFreq());
}

void Z780OutConfigWidget::setGenFreq()
{
    // While the page is loading values, a change of the editor is not a user's choice and must not
    // become an operation.
    if (isUpdating() || !device())
        return;
    HLConfigModificationTracker::instance()->execute(new Z780OutConfigOpSetGenFreq(*device(), m_genFreq->value()));
    // The device may not generate exactly what was typed, so the editor is reloaded with the
    // resulting frequency.
    updateGenFreq();
}

void Z780OutConfigWidget::setGenMode()
{
    if (isUpdating() || !device())
        return;
    const int mode = MBXConfigAdcPage::currentValue<RamMode>(m_genMode);
    HLConfigModificationTracker::instance()->execute(new Z780OutConfigOpSetGenMode(*device(), mode));
}
