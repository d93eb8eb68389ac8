/*
 * Builds the ADC page from a channel table, a frequency block, transfer statistics and a
 * synchronisation block, and keeps them on the same device. onDeviceSet() binds them,
 * updateFromConfig() re-reads values changed elsewhere, and the save and restore methods carry the
 * view state. The channel model is the link between the table and the frequency block, which are
 * both given a pointer to it.
 */
#include "hl/devui/z780/z780adcconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/hlseqadcfreqconfigctl.h"
#include "hl/devui/hlseqadcfreqconfigctlwidget.h"
#include "hl/devui/z780/z780syncconfigwidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const QString &uiStateGroup()
{
    // A static local, so the returned reference stays valid; saving and restoring share this one
    // group.
    static const QString group = QStringLiteral("Z780AdcConfigWidget");
    return group;
}
} // namespace

Z780AdcConfigWidget::Z780AdcConfigWidget(QWidget *parent)
    : HLDeviceConfigPageWidget(parent)
{
    setObjectName(QStringLiteral("Z780AdcConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("ADC Channels"), this);
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label);
    m_view = new HLDevChannelsConfigView(this);
    m_view->setObjectName(QStringLiteral("channelsView"));
    layout->addWidget(m_view, 3);

    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("paramsRow"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    m_freqBlock = new HLSeqAdcFreqConfigCtlWidget(row);
    m_freqBlock->setObjectName(QStringLiteral("adcFreqCtl"));
    left->addWidget(m_freqBlock);
    left->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_stats = new HLDeviceConfigTransfStatsWidget(row);
    m_stats->setObjectName(QStringLiteral("stats"));
    left->addWidget(m_stats);
    rowLayout->addLayout(left);
    rowLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_sync = new Z780SyncConfigWidget(row);
    rowLayout->addWidget(m_sync, 0, Qt::AlignTop);
    layout->addWidget(row);
}

QStringList Z780AdcConfigWidget::pageIds() const
{
    static const QStringList ids{HLDeviceConfigPageIds::defaultId(), HLDeviceConfigPageIds::adc(),
                                 HLDeviceConfigPageIds::sync()};
    return ids;
}

QString Z780AdcConfigWidget::title() const
{
    return tr("ADC");
}

bool Z780AdcConfigWidget::selectChannel(const QString &configKey)
{
    return m_view->selectChannel(configKey);
}

HLSeqAdcFreqConfigCtl *Z780AdcConfigWidget::adcFreqCtl() const
{
    // The callers in this class test the result for null before use.
    return m_freqBlock->controller();
}

void Z780AdcConfigWidget::onDeviceSet()
{
    // The model gets its edit state and device before the table and the frequency block receive
    // it, so both start from the current rows.
    m_model.setEditEnabled(editEnabled());
    m_model.setAdcConfig(device());
    m_view->setChannelsModel(&m_model, editEnabled(), 0);
    m_freqBlock->setDevice(device(), &m_model, editEnabled());
    m_sync->setDevice(device(), editEnabled());
    // A new reference frequency in the sync block affects what the frequency block shows, so its
    // controller is told to update.
    if (HLSeqAdcFreqConfigCtl *ctl = adcFreqCtl())
        connect(m_sync, &Z780SyncConfigWidget::refFreqChanged, ctl, &HLSeqAdcFreqConfigCtl::uiUpdate);
    m_stats->setDeviceConfig(device());
}

void Z780AdcConfigWidget::updateFromConfig()
{
    m_model.updateAllData();
    // The counts may have changed in the configuration without setAvgCnt(), and so without its
    // signal; the maximum is therefore recomputed here, after the rows are refreshed.
    m_model.updateMaxAvgNum();
    m_sync->uiUpdate();
}

void Z780AdcConfigWidget::saveUiState()
{
    {
        // The inner block ends this settings object before the sync and statistics parts save
        // their own state.
        HLUiStateWidgetSettings settings(uiStateGroup());
        if (HLSeqAdcFreqConfigCtl *ctl = adcFreqCtl())
            HLUiStateHelpers::saveAdcFreqCtl(ctl, settings, HLUiStateKeys::freqUnit());
        HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::channelsView());
    }
    m_sync->saveUiState();
    m_stats->saveUiState();
}

void Z780AdcConfigWidget::restoreUiState()
{
    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        if (HLSeqAdcFreqConfigCtl *ctl = adcFreqCtl())
            HLUiStateHelpers::restoreAdcFreqCtl(ctl, settings, HLUiStateKeys::freqUnit(), Acq::Units::Frequency::kHz());
        HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::channelsView());
    }
    m_sync->restoreUiState();
    m_stats->restoreUiState();
    // Comes last because restored table state can carry column visibility; the averaging column is
    // hidden or shown again to suit the device type.
    m_model.updateView(m_view);
}
