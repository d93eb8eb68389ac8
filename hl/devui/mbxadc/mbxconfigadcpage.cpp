#include "hl/devui/mbxadc/mbxconfigadcpage.h"

#include "hl/config/devices/hlconfigdevice.h"
#include "hl/devui/channels/hladcchannelsconfigmodel.h"
#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/devui/hlseqadcfreqconfigctl.h"
#include "hl/devui/hlseqadcfreqconfigctlwidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/values/hlfreqconfigwidget.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

MBXConfigAdcPage::MBXConfigAdcPage(QWidget *parent, const QString &uiStateGroup, const Acq::Unit &defaultFreqUnit)
    : HLDeviceConfigPageWidget(parent)
    , m_uiStateGroup(uiStateGroup)
    , m_defaultFreqUnit(&defaultFreqUnit)
{
    setObjectName(uiStateGroup);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_label = new QLabel(tr("ADC Channels"), this);
    m_label->setObjectName(QStringLiteral("label"));
    layout->addWidget(m_label);
    m_view = new HLDevChannelsConfigView(this);
    m_view->setObjectName(QStringLiteral("channelsView"));
    layout->addWidget(m_view);

    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("paramsRow"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setObjectName(QStringLiteral("horizontalLayout"));
    rowLayout->setContentsMargins(0, 0, 0, 0);
    m_freqBlock = new HLSeqAdcFreqConfigCtlWidget(row);
    m_freqBlock->setObjectName(QStringLiteral("adcFreqCtl"));
    rowLayout->addWidget(m_freqBlock, 0, Qt::AlignTop);
    rowLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *modes = new QWidget(row);
    modes->setObjectName(QStringLiteral("modesWidget"));
    m_modesForm = new QFormLayout(modes);
    m_modesForm->setObjectName(QStringLiteral("formLayout"));
    m_modesForm->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(modes, 0, Qt::AlignTop);
    layout->addWidget(row);

    auto *statsRow = new QWidget(this);
    statsRow->setObjectName(QStringLiteral("statsGroup"));
    auto *statsLayout = new QHBoxLayout(statsRow);
    statsLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    statsLayout->setContentsMargins(0, 0, 0, 0);
    m_stats = new HLDeviceConfigTransfStatsWidget(statsRow);
    m_stats->setObjectName(QStringLiteral("stats"));
    statsLayout->addWidget(m_stats);
    statsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(statsRow);
}

QStringList MBXConfigAdcPage::pageIds() const
{
    static const QStringList ids{HLDeviceConfigPageIds::defaultId(), HLDeviceConfigPageIds::adc(),
                                 HLDeviceConfigPageIds::sync()};
    return ids;
}

bool MBXConfigAdcPage::selectChannel(const QString &configKey)
{
    return m_view->selectChannel(configKey);
}

HLSeqAdcFreqConfigCtl *MBXConfigAdcPage::adcFreqCtl() const
{
    return m_freqBlock->controller();
}

HLComboBox *MBXConfigAdcPage::addModeList(const QString &label, const QString &objectName)
{
    auto *box = new HLComboBox(m_modesForm->parentWidget());
    box->setObjectName(objectName);
    addModeRow(label, box);
    return box;
}

void MBXConfigAdcPage::addModeRow(const QString &label, QWidget *editor)
{
    editor->setParent(m_modesForm->parentWidget());
    m_modesForm->addRow(label, editor);
}

void MBXConfigAdcPage::bindBlocks(HLAdcChannelsConfigModel *model)
{
    m_view->setChannelsModel(model, editEnabled(), 0);
    m_freqBlock->setDevice(device(), model, editEnabled());
    HLSeqAdcFreqConfigCtl *ctl = m_freqBlock->controller();
    if (ctl && !ctl->hasChFreq())
        m_freqBlock->adcChFreqWidget()->setEnabled(false);
    m_stats->setDeviceConfig(device());
}

void MBXConfigAdcPage::saveUiState()
{
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::channelsView());
    if (HLSeqAdcFreqConfigCtl *ctl = adcFreqCtl())
        HLUiStateHelpers::saveAdcFreqCtl(ctl, settings, HLUiStateKeys::freqUnit());
    m_stats->saveUiState();
}

void MBXConfigAdcPage::restoreUiState()
{
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::channelsView());
    if (HLSeqAdcFreqConfigCtl *ctl = adcFreqCtl())
        HLUiStateHelpers::restoreAdcFreqCtl(ctl, settings, HLUiStateKeys::freqUnit(), *m_defaultFreqUnit);
    m_stats->restoreUiState();
}
