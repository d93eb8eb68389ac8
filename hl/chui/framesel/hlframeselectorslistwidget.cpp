#include "hl/chui/framesel/hlframeselectorslistwidget.h"

#include "hl/chui/framesel/hlframeselectorslistmodel.h"
#include "hl/config/proc/hlconfigframeselector.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLFrameSelectorsListWidget");
}

QString keyView()
{
    return QStringLiteral("ListView");
}
} // namespace

HLFrameSelectorsListWidget::HLFrameSelectorsListWidget(QWidget *parent)
    : QWidget(parent)
    , m_model(new HLFrameSelectorsListModel(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLFrameSelectorsListWidget"));
    resize(400, 300);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new TableParamsView(this);
    m_view->setObjectName(QStringLiteral("listView"));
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
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &HLFrameSelectorsListWidget::onRowsGone);
    connect(m_model, &QAbstractItemModel::modelReset, this, &HLFrameSelectorsListWidget::onRowsGone);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLFrameSelectorsListWidget::onSelectionChanged);
}

HLFrameSelectorsListWidget::~HLFrameSelectorsListWidget()
{
    disconnect(m_model, nullptr, this, nullptr);
    disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, keyView());
}

void HLFrameSelectorsListWidget::setSelectorList(HLConfigFrameSelectorsCtl *selectors, bool editEnabled)
{
    m_model->setReadOnly(!editEnabled);
    m_view->setReadOnly(!editEnabled);
    m_model->setSelectorList(selectors);
}

HLConfigFrameSelector *HLFrameSelectorsListWidget::currentSelector() const
{
    return m_model->selectorAt(currentRow());
}

int HLFrameSelectorsListWidget::currentRow() const
{
    return m_view->selectedRow();
}

void HLFrameSelectorsListWidget::selectSelector(HLConfigFrameSelector *selector)
{
    const int row = selector ? m_model->itemRow(selector) : -1;
    if (row >= 0)
        selectRow(row);
}

void HLFrameSelectorsListWidget::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_view->selectRow(row);
}

void HLFrameSelectorsListWidget::onSelectionChanged()
{
    m_announced = currentSelector();
    emit currentItemChanged();
}

void HLFrameSelectorsListWidget::onRowsGone()
{
    if (currentSelector() != m_announced)
        onSelectionChanged();
}
