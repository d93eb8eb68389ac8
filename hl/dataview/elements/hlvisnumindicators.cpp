/*
 * Shows a panel of captioned text fields, one pair for each configuration of each input channel,
 * inside a titled group box. The widget's constructor builds everything: it places the box by the
 * panel's alignment, computes the grid cells of each pair and creates the value providers, sharing
 * one among configurations with equal view modes. HLVisNumIndicators then drives the widget during
 * a run, passing scheme, session and time interval to each provider in turn. After cleanup the
 * provider and cell lists are empty, so those loops do nothing.
 */
#include "hl/dataview/elements/hlvisnumindicators.h"

#include "hl/config/channels/hlconfiginput.h"
#include "hl/config/timeformats/hlconfigtimedataprovider.h"
#include "hl/dataview/elements/hlvisnumindicatorsconfig.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/dataview/runtime/hldataviewgroupbox.h"
#include "hl/dataview/runtime/hldataviewtextvalueindicator.h"
#include "hl/exec/views/hltimedataprovider.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

namespace {
// Grid cells of the caption and the indicator of a config at (row, col).
void cellsOf(const HLConfigAdjacentPosition &position, int row, int col, QPoint &caption, QPoint &indicator)
{
    // QPoint holds the column in x and the row in y. Captions at the side double the columns so
    // that neighbours never share a cell: row 1, column 2 puts the indicator at column 4 and the
    // caption at column 5, both in row 1.
    if (position == HLConfigAdjacentPositions::right()) {
        caption = {2 * col + 1, row};
        indicator = {2 * col, row};
    } else if (position == HLConfigAdjacentPositions::top()) {
        // Captions above or below double the rows instead: row 1, column 2 puts the caption at row
        // 2 and the indicator at row 3, both in column 2.
        caption = {col, 2 * row};
        indicator = {col, 2 * row + 1};
    } else if (position == HLConfigAdjacentPositions::bottom()) {
        caption = {col, 2 * row + 1};
        indicator = {col, 2 * row};
    } else {
        // Any other position puts the caption to the left of the indicator.
        caption = {2 * col, row};
        indicator = {2 * col + 1, row};
    }
}
} // namespace

// HLVisNumIndicatorsWidget

HLVisNumIndicatorsWidget::HLVisNumIndicatorsWidget(const HLVisNumIndicatorsConfig &config, const HLExecMode &mode,
                                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLVisNumIndicatorsWidget"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Equal stretch in both directions lets the panel share spare room with its neighbours in a
    // layout.
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    setSizePolicy(policy);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    auto *vlout = new QVBoxLayout();
    vlout->setObjectName(QStringLiteral("vlout"));
    outer->addLayout(vlout);
    auto *hlout = new QHBoxLayout();
    hlout->setObjectName(QStringLiteral("hlout"));
    vlout->addLayout(hlout);
    m_group = new HLDataviewGroupBox(this);
    m_group->setObjectName(QStringLiteral("group"));
    m_group->setFlat(false);
    m_group->setCheckable(false);
    hlout->addWidget(m_group);
    auto *groupLayout = new QVBoxLayout(m_group);
    groupLayout->setContentsMargins(3, 3, 3, 3);
    m_grid = new QGridLayout();
    m_grid->setObjectName(QStringLiteral("indicatorsGrid"));
    groupLayout->addLayout(m_grid);

    const HLVisNumIndicatorsAppearConfig *appear = config.appearance();
    const HLVisNumIndicatorsPanelAppearConfig *panel = appear->panel();
    m_group->applyTitleAppear(*config.title()->text(), *panel->groupAppear());

    // The panel's place in its cell, by stretches around the group box.
    const HLConfigAlignment &align = *panel->alignment();
    // A stretch goes on each side the box is not aligned to: top gets one below only, bottom one
    // above only, and any other value gets both, which centres the box. The horizontal pair works
    // the same way.
    if (align.vertical() != HLConfigVerticalAlignments::top())
        vlout->insertStretch(0);
    if (align.vertical() != HLConfigVerticalAlignments::bottom())
        vlout->addStretch();
    if (align.horizontal() != HLConfigHorizontalAlignments::left())
        hlout->insertStretch(0);
    if (align.horizontal() != HLConfigHorizontalAlignments::right())
        hlout->addStretch();

    const HLVisNumIndicatorsLabelAppearConfig *labels = appear->labels();
    const QString captionStyle = labels->textStyle()->styleSheet();
    // Only the horizontal part is configurable; captions are always centred vertically in their
    // cell.
    const Qt::Alignment captionAlign = labels->horizontalAlignment().qtFlag() | Qt::AlignVCenter;
    // The mode configuration each provider was made for, while building.
    QList<const HLConfigTimeDataProviderSingleValue *> modes;
    const HLVisNumIndicatorsChannelsConfig *channels = config.channels();
    for (const HLConfigChannel *ch : config.input()->channels()) {
        // A channel may have several configurations, and each one gets its own caption and
        // indicator.
        for (const HLVisNumIndicatorsChannelConfig *cfg : channels->channelConfigs(ch)) {
            QPoint captionCell, indicatorCell;
            cellsOf(labels->adjacentPosition(), cfg->cellPosition().row(), cfg->cellPosition().column(), captionCell,
                    indicatorCell);

            const HLConfigTimeDataProviderSingleValue *viewMode = cfg->pointView()->providerConfig();
            HLTimeValueIndicatorsDataProvider *provider = nullptr;
            // modes and m_providers grow together, so index i means the same provider in both. If
            // the first and third of three configurations have equal modes, the third reuses
            // provider 0 and only two are created. A null mode matches nothing and gets a provider
            // of its own.
            for (int i = 0; i < modes.size() && !provider; ++i) {
                if (modes.at(i) && viewMode && modes.at(i)->isEqual(*viewMode))
                    provider = m_providers.at(i);
            }
            if (!provider) {
                provider = new HLTimeValueIndicatorsDataProvider(viewMode, this);
                m_providers << provider;
                modes << viewMode;
            }

            auto *caption = new QLabel(cfg->displayName(), this);
            caption->setStyleSheet(captionStyle);
            auto *indicator = new HLDataviewTextValueIndicator(this);
            indicator->setDefaultAppear(mode, *cfg->pointView()->rtRefreshInterval(), *appear->indicators(), provider,
                                        ch);
            // The fixed height keeps fields from growing when the grid gets spare vertical room.
            indicator->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            // addWidget takes the row first, hence y before x.
            m_grid->addWidget(caption, captionCell.y(), captionCell.x(), captionAlign);
            m_grid->addWidget(indicator, indicatorCell.y(), indicatorCell.x());
            m_cells.push_back({caption, indicator});
        }
    }
}

HLVisNumIndicatorsWidget::~HLVisNumIndicatorsWidget()
{
    // Runs before the QWidget base deletes the children, so the providers go while the indicators
    // they serve still exist.
    cleanup();
}

void HLVisNumIndicatorsWidget::cleanup()
{
    // Deleting a provider also removes it from this widget's children, so Qt does not delete it
    // twice. Clearing the lists makes a second call harmless, which matters because the destructor
    // calls this again.
    qDeleteAll(m_providers);
    m_providers.clear();
    // Only the list is emptied; the captions and indicators remain children of the widget and stay
    // visible until it goes.
    m_cells.clear();
}

// HLVisNumIndicators

HLVisNumIndicators::HLVisNumIndicators(const HLVisNumIndicatorsConfig &config, const HLExecMode &mode)
    : m_widget(new HLVisNumIndicatorsWidget(config, mode))
{}

HLVisNumIndicators::~HLVisNumIndicators()
{
    // Once placed, the widget belongs to its parent; the guarded pointer is null if that parent
    // has already deleted it.
    if (m_widget && !m_widget->parent())
        delete m_widget.data();
}

void HLVisNumIndicators::init(HLExecScheme *scheme, const QSharedPointer<HLExecSchemeCreateCtx> &ctx,
                              HLDataviewExecUI *ui)
{
    if (!m_widget)
        return;
    // Each provider joins the scheme once, however many indicators share it.
    for (HLTimeValueIndicatorsDataProvider *provider : m_widget->providers())
        provider->connectToScheme(scheme, ctx);
    if (ui)
        ui->timeCtl(this);
}

void HLVisNumIndicators::setSession(const HLExecSessionInfo *session)
{
    if (!m_widget)
        return;
    // The providers only read the session.
    for (HLTimeValueIndicatorsDataProvider *provider : m_widget->providers())
        provider->reset(const_cast<HLExecSessionInfo *>(session));
    // Refreshing is restarted per indicator, not per provider, because each field has its own
    // refresh interval.
    for (const HLVisNumIndicatorsWidget::Cell &cell : m_widget->cells())
        cell.indicator->restartRefresh();
}

void HLVisNumIndicators::cleanup()
{
    if (m_widget)
        m_widget->cleanup();
}

QWidget *HLVisNumIndicators::widget()
{
    return m_widget;
}

void HLVisNumIndicators::setTimeInterval(const HLRelTimeInterval &interval)
{
    if (!m_widget)
        return;
    // All providers get the same interval, and each applies its own view mode to it.
    for (HLTimeValueIndicatorsDataProvider *provider : m_widget->providers())
        provider->provider()->setTimeInterval(interval);
}
