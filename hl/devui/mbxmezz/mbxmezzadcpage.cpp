/*
 * Lays out a mezzanine module's ADC page: label, channel table, a form for derived pages to fill,
 * and transfer statistics. It also saves and restores the view state under one group name, with
 * hooks for the editors a derived page adds.
 */
#include "hl/devui/mbxmezz/mbxmezzadcpage.h"

#include "hl/devui/channels/hldevchannelsconfigview.h"
#include "hl/devui/hldeviceconfigtransfstatswidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
QSpacerItem *hSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
} // namespace

MBXMezzAdcPage::MBXMezzAdcPage(QWidget *parent, const QString &uiStateGroup, const QString &label)
    : HLDeviceConfigPageWidget(parent)
    , m_uiStateGroup(uiStateGroup)
{
    setObjectName(uiStateGroup);
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(label, this);
    layout->addWidget(m_label);
    m_view = new HLDevChannelsConfigView(this);
    m_view->setObjectName(QStringLiteral("channelsView"));
    layout->addWidget(m_view);

    auto *formRow = new QHBoxLayout;
    m_form = new QFormLayout;
    // Keeps editors at their preferred width; the spacer beside the form takes the rest of the
    // row.
    m_form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    formRow->addLayout(m_form);
    formRow->addItem(hSpacer());
    layout->addLayout(formRow);
    // Takes up spare height, keeping the statistics at the bottom.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *statsRow = new QHBoxLayout;
    m_stats = new HLDeviceConfigTransfStatsWidget(this);
    m_stats->setObjectName(QStringLiteral("stats"));
    statsRow->addWidget(m_stats);
    statsRow->addItem(hSpacer());
    layout->addLayout(statsRow);
}

QStringList MBXMezzAdcPage::pageIds() const
{
    // Answers to the default id too, so a request without a particular page can land here.
    static const QStringList ids{HLDeviceConfigPageIds::defaultId(), HLDeviceConfigPageIds::adc()};
    return ids;
}

bool MBXMezzAdcPage::selectChannel(const QString &configKey)
{
    return m_view->selectChannel(configKey);
}

// Empty by default, so a page without extra editors need not override the hooks.
void MBXMezzAdcPage::saveEditors(HLUiStateWidgetSettings &) const {}

void MBXMezzAdcPage::restoreEditors(HLUiStateWidgetSettings &) {}

void MBXMezzAdcPage::saveUiState()
{
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::channelsView());
    saveEditors(settings);
    m_stats->saveUiState();
}

void MBXMezzAdcPage::restoreUiState()
{
    // Must be the group used in saveUiState, or nothing saved is found.
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::channelsView());
    // Runs after the table is restored, so an override can still correct the columns that the
    // saved state brought back.
    restoreEditors(settings);
    m_stats->restoreUiState();
}
