#include "hl/chui/hlprocesschannelsmodulelistwidget.h"

#include "hl/chui/hlprocesschannelsmodulelistmodel.h"
#include "hl/config/proc/hlconfigprocchmodule.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLProcessChannelsModuleListWidget");
}

QString keyView()
{
    return QStringLiteral("ModulesView");
}
} // namespace

HLProcessChannelsModuleListWidget::HLProcessChannelsModuleListWidget(QWidget *parent)
    : QWidget(parent)
    , m_model(new HLProcessChannelsModuleListModel(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLProcessChannelsModuleListWidget"));
    resize(400, 300);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new TableParamsView(this);
    m_view->setObjectName(QStringLiteral("modulesView"));
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->setVisible(false);
    layout->addWidget(m_view);

    m_view->setParamsModel(m_model, m_model);
    // The custom name shows whole; the kind's name takes the rest.
    m_view->fitColumnsToContents(0);
    m_view->addCopyAction();
    m_view->enableRowChangeSelect();
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreTableView(m_view, settings, keyView());

    // After the row-change selection, which picks the row that takes a removed row's place.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &HLProcessChannelsModuleListWidget::onRowsGone);
    connect(m_model, &QAbstractItemModel::modelReset, this, &HLProcessChannelsModuleListWidget::onRowsGone);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLProcessChannelsModuleListWidget::onSelectionChanged);
}

HLProcessChannelsModuleListWidget::~HLProcessChannelsModuleListWidget()
{
    disconnect(m_model, nullptr, this, nullptr);
    disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, keyView());
}

void HLProcessChannelsModuleListWidget::setModuleList(HLConfigProcChModuleCtl *modules, bool editEnabled)
{
    m_model->setReadOnly(!editEnabled);
    m_view->setReadOnly(!editEnabled);
    m_model->setModuleList(modules);
}

HLConfigProcChModule *HLProcessChannelsModuleListWidget::currentModule() const
{
    return m_model->moduleAt(currentRow());
}

int HLProcessChannelsModuleListWidget::currentRow() const
{
    return m_view->selectedRow();
}

void HLProcessChannelsModuleListWidget::selectModule(HLConfigProcChModule *module)
{
    const int row = module ? m_model->itemRow(module) : -1;
    if (row >= 0)
        selectRow(row);
}

void HLProcessChannelsModuleListWidget::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_view->selectRow(row);
}

void HLProcessChannelsModuleListWidget::onSelectionChanged()
{
    m_announced = currentModule();
    emit currentModuleChanged();
}

void HLProcessChannelsModuleListWidget::onRowsGone()
{
    if (currentModule() != m_announced)
        onSelectionChanged();
}
