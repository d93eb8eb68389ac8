#include "hl/dataview/grapheditors/hltimegraphconfigwidget.h"

#include "hl/core/hlerrors.h"
#include "hl/dataview/appear/hlgraphappearconfigwidget.h"
#include "hl/dataview/elementeditors/hlvisedithelpers.h"
#include "hl/dataview/grapheditors/hlgraphcursortraceconfigwidget.h"
#include "hl/dataview/grapheditors/hlgraphtitleconfigwidget.h"
#include "hl/dataview/grapheditors/hltimegraphvalueaxesconfigwidget.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/widgets/delegates/comboboxeditordelegate.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
HLTimeGraphChannelConfig *timeChannel(HLConfigGraphChannel *channel)
{
    return qobject_cast<HLTimeGraphChannelConfig *>(channel);
}

// "Value Axis": the name of the channel's axis; the choices are the graph's axis names.
class ValueAxisParam final : public HLGraphChannelConfigModelParam
{
public:
    explicit ValueAxisParam(HLTimeGraphConfig *config)
        : m_config(config)
    {}
    QString name() const override
    {
        return QCoreApplication::translate("HLTimeGraphChannelConfigModel", "Value Axis");
    }
    int defaultWidth() const override { return 120; }
    QAbstractItemDelegate *createDelegate(QObject *parent) const override
    {
        return new ComboBoxEditorDelegate(parent);
    }

protected:
    QVariant channelValue(HLConfigGraphChannel *channel, int role) const override
    {
        HLTimeGraphChannelConfig *ch = timeChannel(channel);
        if (!ch)
            return QVariant();
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            HLConfigGraphValueAxis *axis = ch->axis()->axis();
            return axis ? axis->name() : QString();
        }
        if (role == Qt::UserRole) {
            QStringList names;
            HLConfigGraphValueAxes *axes = m_config->valueAxes();
            for (int i = 0; i < axes->count(); ++i)
                names << axes->axis(i)->name();
            return names;
        }
        return QVariant();
    }
    bool setChannelValue(HLConfigGraphChannel *channel, const QVariant &val, int role) override
    {
        HLTimeGraphChannelConfig *ch = timeChannel(channel);
        if (role != Qt::EditRole || !ch)
            return false;
        HLConfigGraphValueAxes *axes = m_config->valueAxes();
        HLConfigGraphValueAxis *chosen = nullptr;
        for (int i = 0; i < axes->count() && !chosen; ++i)
            if (axes->axis(i)->name() == val.toString())
                chosen = axes->axis(i);
        if (!chosen || chosen == ch->axis()->axis())
            return false;
        return HLConfigModificationTracker::instance()->execute(new HLTimeGraphConfigOpChangeChAxis(ch, chosen));
    }

private:
    HLTimeGraphConfig *m_config;
};
} // namespace

// HLTimeGraphConfigOpChangeInputRef

HLTimeGraphConfigOpChangeInputRef::HLTimeGraphConfigOpChangeInputRef(const HLTimeGraphConfig *config,
                                                                     HLChannelsRefChangeJson *change)
    : HLGraphConfigOpChangeInputRef(
          config, change, hlGraphInput<HLTimeGraphConfig>, "HLTimeGraphConfigWidget",
          QT_TRANSLATE_NOOP("HLTimeGraphConfigWidget", "Change visual element '%1' channels reference config"))
{}

// HLTimeGraphConfigOpChangeChAxis

HLTimeGraphConfigOpChangeChAxis::HLTimeGraphConfigOpChangeChAxis(const HLTimeGraphChannelConfig *channel,
                                                                 const HLConfigGraphValueAxis *axis)
    : HLGraphChannelConfigOp(channel)
    , m_oldAxisId(channel->axis()->axisId())
    , m_oldBound(channel->axis()->axis() != nullptr)
    , m_newAxisId(axis ? axis->id() : -1)
{}

QString HLTimeGraphConfigOpChangeChAxis::description() const
{
    return HLTimeGraphConfigWidget::tr("Change visual element '%1' channel '%2' value axis")
        .arg(finishTracker().elementName(), channelName());
}

void HLTimeGraphConfigOpChangeChAxis::execChannel(HLConfigDataviewVisualElement *config,
                                                  HLConfigGraphChannel *channel, AcqError &err)
{
    bind(config, channel, m_newAxisId, false, err);
}

void HLTimeGraphConfigOpChangeChAxis::undoChannel(HLConfigDataviewVisualElement *config,
                                                  HLConfigGraphChannel *channel, AcqError &err)
{
    bind(config, channel, m_oldAxisId, !m_oldBound, err);
}

void HLTimeGraphConfigOpChangeChAxis::bind(HLConfigDataviewVisualElement *config, HLConfigGraphChannel *channel,
                                           int axisId, bool waitForAxis, AcqError &err)
{
    auto *graph = qobject_cast<HLTimeGraphConfig *>(config);
    HLTimeGraphChannelConfig *ch = timeChannel(channel);
    if (!graph || !ch) {
        err.keepFirst(HLErrors::viewChannelNotFound());
        return;
    }
    if (axisId < 0) {
        ch->setValueAxis(nullptr);
        return;
    }
    HLConfigGraphValueAxis *axis = graph->valueAxes()->axisById(axisId);
    if (!axis && waitForAxis) {
        ch->axis()->setAxisId(axisId);
        ch->setModified();
        return;
    }
    if (!axis) {
        err.keepFirst(HLErrors::axisNotFound());
        return;
    }
    ch->setValueAxis(axis);
}

// HLTimeGraphChannelConfigModel

HLTimeGraphChannelConfigModel::HLTimeGraphChannelConfigModel(HLTimeGraphConfig *config)
{
    addParam(new ValueAxisParam(config));
    setConfig(config);
    HLConfigGraphValueAxes *axes = config->valueAxes();
    // A renamed, added or removed axis changes the names shown and offered.
    connect(axes, &HLConfigGraphValueAxes::axisAppend, this, &HLTimeGraphChannelConfigModel::refreshAxisColumn);
    connect(axes, &HLConfigGraphValueAxes::axisRemoved, this, &HLTimeGraphChannelConfigModel::refreshAxisColumn);
}

HLTimeGraphChannelConfigModel::~HLTimeGraphChannelConfigModel()
{
    releaseRows();
}

void HLTimeGraphChannelConfigModel::itemAdded(int row, HLConfigChannelMapped *item)
{
    HLGraphChannelConfigModel::itemAdded(row, item);
    if (HLTimeGraphChannelConfig *ch = timeChannel(qobject_cast<HLConfigGraphChannel *>(item))) {
        connect(ch, &HLTimeGraphChannelConfig::axisChanged, this, &HLTimeGraphChannelConfigModel::refreshAxisColumn,
                Qt::UniqueConnection);
        connect(ch->axis(), &HLConfigGraphValueAxisPtr::axisNameChanged, this,
                &HLTimeGraphChannelConfigModel::refreshAxisColumn, Qt::UniqueConnection);
    }
}

void HLTimeGraphChannelConfigModel::refreshAxisColumn()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, ColValueAxis), index(rowCount() - 1, ColValueAxis));
}

// HLTimeGraphChannelsConfigWidget

HLTimeGraphChannelsConfigWidget::HLTimeGraphChannelsConfigWidget(QWidget *parent, HLTimeGraphConfig *config,
                                                                 bool editEnabled)
    : HLGraphChannelsConfigWidget(parent, config, hlGraphInput<HLTimeGraphConfig>,
                                  new HLTimeGraphChannelConfigModel(config),
                                  QStringLiteral("HLTimeGraphChannelsConfigWidget"), editEnabled)
{}

HLConfigModificationOp *HLTimeGraphChannelsConfigWidget::inputRefOp(HLChannelsRefChangeJson *change) const
{
    return new HLTimeGraphConfigOpChangeInputRef(static_cast<HLTimeGraphConfig *>(config()), change);
}

// HLTimeGraphGenConfigPage

HLTimeGraphGenConfigPage::HLTimeGraphGenConfigPage(QWidget *parent, HLTimeGraphConfig *config, bool editEnabled)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLTimeGraphGenConfigPage"));
    auto *row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    auto *left = new QVBoxLayout();
    left->setObjectName(QStringLiteral("verticalLayout"));
    left->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout();
    form->setObjectName(QStringLiteral("formLayout"));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("label"));
    m_title = new HLGraphTitleConfigWidget(this);
    m_title->setObjectName(QStringLiteral("title"));
    form->addRow(m_titleLabel, m_title);
    left->addLayout(form);
    m_traceBox = new QGroupBox(this);
    m_traceBox->setObjectName(QStringLiteral("groupBox"));
    auto *traceLayout = new QVBoxLayout(m_traceBox);
    m_trace = new HLGraphCursorTraceConfigWidget(m_traceBox);
    m_trace->setObjectName(QStringLiteral("trace"));
    traceLayout->addWidget(m_trace);
    left->addWidget(m_traceBox);
    left->addItem(new QSpacerItem(20, 197, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(left);
    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("widget_2"));
    row->addWidget(right);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setConfig(config, editEnabled, false);
    m_trace->setConfig(config, editEnabled);
    retranslateUi();
}

void HLTimeGraphGenConfigPage::retranslateUi()
{
    m_titleLabel->setText(tr("Title"));
    m_traceBox->setTitle(tr("Cursor values trace mode"));
}

// HLTimeGraphConfigWidget

HLTimeGraphConfigWidget::HLTimeGraphConfigWidget(QWidget *parent, HLTimeGraphConfig *config, bool editEnabled)
    : HLGraphConfigWidget(parent, config, editEnabled)
    , m_tabs(new QTabWidget(this))
    , m_titleExecutor(
          this, QStringLiteral("viselem_timegraph_graph_title_"), [](HLTimeGraphConfig &c, AcqError &) { return c.title(); },
          [](HLTimeGraphConfigWidget &editor) -> QWidget * { return editor.titleEditor(); })
    , m_appearExecutor(
          this, QStringLiteral("viselem_graph_appear_"), [](HLTimeGraphConfig &c, AcqError &) { return c.appear(); },
          [](HLTimeGraphConfigWidget &editor) -> QWidget * { return editor.appearEditor(); })
{
    setObjectName(QStringLiteral("HLTimeGraphConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(m_tabs);
    m_channels = new HLTimeGraphChannelsConfigWidget(m_tabs, config, editEnabled);
    m_tabs->addTab(m_channels, QString());
    m_general = new HLTimeGraphGenConfigPage(m_tabs, config, editEnabled);
    m_tabs->addTab(m_general, QString());
    m_axes = new HLTimeGraphValueAxesConfigWidget(m_tabs, this, editEnabled);
    m_tabs->addTab(m_axes, QString());
    m_appear = new HLGraphAppearConfigWidget(m_tabs);
    m_tabs->addTab(m_appear, QString());
    m_appearExecutor.init(m_appear, editEnabled);
    m_titleExecutor.init(m_general->titleEditor(), editEnabled);
    retranslateUi();
}

HLTimeGraphConfigWidget::~HLTimeGraphConfigWidget()
{
    // The appearance editor goes with the tabs, after the host it points to.
    m_appear->setEditHost(nullptr);
}

void HLTimeGraphConfigWidget::showChannel(const QString &channelKey)
{
    m_tabs->setCurrentIndex(ChannelsPage);
    m_channels->selectChannel(channelKey);
}

void HLTimeGraphConfigWidget::selectValueAxis(int axisId)
{
    m_tabs->setCurrentIndex(ValueAxesPage);
    m_axes->selectAxis(axisId);
}

HLGraphTitleConfigWidget *HLTimeGraphConfigWidget::titleEditor()
{
    m_tabs->setCurrentIndex(GeneralPage);
    return m_general->titleEditor();
}

HLGraphAppearConfigWidget *HLTimeGraphConfigWidget::appearEditor()
{
    m_tabs->setCurrentIndex(AppearancePage);
    return m_appear;
}

void HLTimeGraphConfigWidget::saveUiState()
{
    HLVisEditHelpers::saveTab(m_tabs, QStringLiteral("HLTimeGraphConfigWidget"));
    m_appear->saveUiState();
}

void HLTimeGraphConfigWidget::restoreUiState()
{
    HLVisEditHelpers::restoreTab(m_tabs, QStringLiteral("HLTimeGraphConfigWidget"));
    m_appear->restoreUiState();
}

void HLTimeGraphConfigWidget::retranslateUi()
{
    m_tabs->setTabText(ChannelsPage, tr("Channels"));
    m_tabs->setTabText(GeneralPage, tr("General"));
    m_tabs->setTabText(ValueAxesPage, tr("Value Axes"));
    m_tabs->setTabText(AppearancePage, tr("Appearance"));
}
