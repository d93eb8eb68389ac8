#include "hl/chui/hlconfiglistwidget.h"

#include "hl/edit/hluistatesettings.h"
#include "hl/edit/tableparamsmodeliface.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

HLConfigListWidget::HLConfigListWidget(QWidget *parent, const QString &uiStateGroup, const QString &viewName,
                                       const QString &viewKey)
    : QWidget(parent)
    , m_uiStateGroup(uiStateGroup)
    , m_viewKey(viewKey)
{
    if (objectName().isEmpty())
        setObjectName(uiStateGroup);
    resize(400, 300);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new TableParamsView(this);
    m_view->setObjectName(viewName);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->setVisible(false);
    layout->addWidget(m_view);
}

void HLConfigListWidget::setListModel(QAbstractItemModel *model, TableParamsModelIface *iface)
{
    m_model = model;
    m_view->setParamsModel(iface, model);
    // The custom name shows whole; the kind's name takes the rest.
    m_view->fitColumnsToContents(0);
    m_view->addCopyAction();
    m_view->enableRowChangeSelect();
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::restoreTableView(m_view, settings, m_viewKey);

    // After the row-change selection, which picks the row that takes a removed row's place.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &HLConfigListWidget::onRowsGone);
    connect(m_model, &QAbstractItemModel::modelReset, this, &HLConfigListWidget::onRowsGone);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLConfigListWidget::onSelectionChanged);
}

HLConfigListWidget::~HLConfigListWidget()
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::saveTableView(m_view, settings, m_viewKey);
}

int HLConfigListWidget::currentRow() const
{
    return m_view->selectedRow();
}

void HLConfigListWidget::selectRow(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    m_view->selectRow(row);
}

void HLConfigListWidget::onSelectionChanged()
{
    m_announced = currentItem();
    emit currentItemChanged();
}

void HLConfigListWidget::onRowsGone()
{
    if (currentItem() != m_announced)
        onSelectionChanged();
}
