/*
 * Lets the user change the scales of a time graph's value axes in a modifiable copy of its
 * run-time settings. The dialog copies the settings and passes a pointer to the copy down through
 * its widgets to the table model, whose rows are the copy's own entries. Selecting a row points
 * the scale editor at that entry's scale, so an edit lands in the copy at once and there is no
 * step that collects values on accept. Layout state is read in the constructors and written in the
 * destructors.
 */
#include "hl/dataview/timegraph/hltimegraphexecconfigdialog.h"

#include "hl/dataview/grapheditors/hlgraphaxisscaleconfigwidget.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// The constructor and destructor must use the same group and key names, or the saved layout is not
// found again; the same holds for the two functions below.
QString axesGroup()
{
    return QStringLiteral("HLTimeGraphValueAxisExecConfigWidget");
}

QString axesViewKey()
{
    return QStringLiteral("AxesView");
}

QString dialogGroup()
{
    return QStringLiteral("HLTimeGraphExecConfigDialog");
}
} // namespace

// HLTimeGraphValueAxesExecConfigModelParamName

QString HLTimeGraphValueAxesExecConfigModelParamName::name() const
{
    return QCoreApplication::translate("HLTimeGraphValueAxesExecConfigModel", "Name");
}

// Display and edit roles give the same text; other roles and a null item give an invalid QVariant,
// which Qt takes as no data.
QVariant HLTimeGraphValueAxesExecConfigModelParamName::value(HLTimeGraphValueAxisExecConfig *item, int role) const
{
    if (item && (role == Qt::DisplayRole || role == Qt::EditRole))
        return item->name;
    return QVariant();
}

// HLTimeGraphValueAxesExecConfigModel

HLTimeGraphValueAxesExecConfigModel::HLTimeGraphValueAxesExecConfigModel()
{
    addParam(new HLTimeGraphValueAxesExecConfigModelParamName);
}

HLTimeGraphValueAxesExecConfigModel::~HLTimeGraphValueAxesExecConfigModel() = default;

// The rows point at config's own entries. Assigning to that config deletes them, so this must then
// be called again before the table is used.
void HLTimeGraphValueAxesExecConfigModel::setConfig(HLTimeGraphExecConfig *config)
{
    resetItems(config ? config->axes() : QList<HLTimeGraphValueAxisExecConfig *>());
}

// Gives null for a row outside the table; updateSelection relies on this when it passes -1 for an
// empty selection.
HLTimeGraphValueAxisExecConfig *HLTimeGraphValueAxesExecConfigModel::entry(int row) const
{
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

// HLTimeGraphValueAxisExecConfigWidget

HLTimeGraphValueAxisExecConfigWidget::HLTimeGraphValueAxisExecConfigWidget(QWidget *parent)
    : HLBaseWidget(parent)
    , m_scaleHost([this] { return m_scale->scaleConfig(); })
{
    setObjectName(QStringLiteral("HLTimeGraphValueAxisExecConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    layout->addWidget(m_splitter);
    m_listGroup = new QGroupBox(m_splitter);
    m_listGroup->setObjectName(QStringLiteral("groupBox"));
    auto *listLayout = new QVBoxLayout(m_listGroup);
    m_view = new TableParamsView(m_listGroup);
    m_view->setObjectName(QStringLiteral("axesView"));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setListLook();
    listLayout->addWidget(m_view);
    m_splitter->addWidget(m_listGroup);
    auto *cfg = new QWidget(m_splitter);
    cfg->setObjectName(QStringLiteral("cfg"));
    auto *cfgLayout = new QVBoxLayout(cfg);
    cfgLayout->setContentsMargins(0, 0, 0, 0);
    m_scaleGroup = new QGroupBox(cfg);
    m_scaleGroup->setObjectName(QStringLiteral("groupBox_2"));
    auto *scaleLayout = new QVBoxLayout(m_scaleGroup);
    // The callback handed to m_scaleHost in the initialiser list dereferences m_scale, so it must
    // not run before this assignment.
    m_scale = new HLGraphAxisScaleConfigWidget(m_scaleGroup);
    m_scale->setObjectName(QStringLiteral("scale"));
    scaleLayout->addWidget(m_scale);
    cfgLayout->addWidget(m_scaleGroup);
    cfgLayout->addStretch();
    m_splitter->addWidget(cfg);

    m_scale->setSubOpExecutor(&m_scaleHost);
    m_view->setParamsModel(&m_model);
    m_view->addCopyAction();
    // Connected only after setParamsModel, since a Qt view gets a new selection model along with a
    // new model and a connection to an earlier one would be lost.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLTimeGraphValueAxisExecConfigWidget::updateSelection);
    HLUiStateWidgetSettings settings(axesGroup());
    // The column state needs the model's columns, so it is restored once the model is set.
    m_view->restoreState(settings.settings(), axesViewKey());
    HLUiStateHelpers::restoreSplitter(m_splitter, settings, HLUiStateKeys::splitterState(), {300, 600});
    retranslateUi();
    // There are no entries yet, so this leaves the scale editor reset and disabled until
    // setConfig.
    updateSelection();
}

HLTimeGraphValueAxisExecConfigWidget::~HLTimeGraphValueAxisExecConfigWidget()
{
    // Saved in the destructor body because m_model, a member, is destroyed before the child
    // widgets, and a table without its model has no columns to save.
    HLUiStateWidgetSettings settings(axesGroup());
    m_view->saveState(settings.settings(), axesViewKey());
    HLUiStateHelpers::saveSplitter(m_splitter, settings, HLUiStateKeys::splitterState());
}

void HLTimeGraphValueAxisExecConfigWidget::setConfig(HLTimeGraphExecConfig *config)
{
    m_model.setConfig(config);
    if (m_model.rowCount() > 0)
        selectRow(0);
    // Needed even though selectRow triggers it through the signal: a model reset drops the
    // selection without emitting selectionChanged, so with an empty table nothing else would take
    // the editor off the previous entry.
    updateSelection();
}

void HLTimeGraphValueAxisExecConfigWidget::selectRow(int row)
{
    QItemSelectionModel *selection = m_view->selectionModel();
    if (row < 0 || row >= m_model.rowCount()) {
        selection->clearSelection();
        return;
    }
    const QModelIndex first = m_model.index(row, 0);
    // Selects the whole row, then moves the current index to it with NoUpdate, so keyboard
    // navigation starts there and the selection stays as it is.
    selection->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
}

void HLTimeGraphValueAxisExecConfigWidget::updateSelection()
{
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    HLTimeGraphValueAxisExecConfig *entry = m_model.entry(selected.isEmpty() ? -1 : selected.first().row());
    if (entry) {
        // The editor gets the address of the entry's scale, not a copy, so the entry must stay
        // alive until the editor is given another scale or is reset.
        m_scale->init(&entry->scale, true);
        m_scale->setEnabled(true);
    } else {
        m_scale->resetConfig();
        m_scale->setEnabled(false);
    }
}

void HLTimeGraphValueAxisExecConfigWidget::retranslateUi()
{
    m_listGroup->setTitle(tr("Value Axes List"));
    m_scaleGroup->setTitle(tr("Scale"));
}

// HLTimeGraphExecConfigWidget

HLTimeGraphExecConfigWidget::HLTimeGraphExecConfigWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    setObjectName(QStringLiteral("HLTimeGraphExecConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_axes = new HLTimeGraphValueAxisExecConfigWidget(this);
    m_axes->setObjectName(QStringLiteral("axes"));
    layout->addWidget(m_axes);
}

void HLTimeGraphExecConfigWidget::setConfig(HLTimeGraphExecConfig *config)
{
    m_config = config;
    m_axes->setConfig(config);
}

// HLTimeGraphExecConfigDialog

HLTimeGraphExecConfigDialog::HLTimeGraphExecConfigDialog(QWidget *parent, const HLTimeGraphExecConfig &config)
    : HLDialog(parent)
    , m_config(config)
{
    // m_config is already a deep copy here, so nothing done in the dialog reaches the caller's
    // settings.
    setObjectName(QStringLiteral("HLTimeGraphExecConfigDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_widget = new HLTimeGraphExecConfigWidget(this);
    m_widget->setObjectName(QStringLiteral("configWidget"));
    layout->addWidget(m_widget);
    m_buttons = new QDialogButtonBox(this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    m_buttons->setOrientation(Qt::Horizontal);
    m_buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(m_buttons);
    // Accepting and rejecting move no data: edits are in m_config either way, and a caller drops
    // them after a cancel by not reading config().
    connect(m_buttons, &QDialogButtonBox::accepted, this, &HLTimeGraphExecConfigDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &HLTimeGraphExecConfigDialog::reject);
    retranslateUi();
    // The widgets keep pointers into m_config, which is destroyed before them, so code run in
    // their destructors must not read its entries.
    m_widget->setConfig(&m_config);
    HLUiStateWidgetSettings state(dialogGroup());
    HLUiStateHelpers::restoreSize(this, state, HLUiStateKeys::dialogSize(), QSize(600, 500));
}

HLTimeGraphExecConfigDialog::~HLTimeGraphExecConfigDialog()
{
    // Being in the destructor, this saves the size after a cancel as well as after OK.
    HLUiStateWidgetSettings state(dialogGroup());
    HLUiStateHelpers::saveSize(this, state, HLUiStateKeys::dialogSize());
}

void HLTimeGraphExecConfigDialog::retranslateUi()
{
    setWindowTitle(tr("Time Graph Configuration"));
}
