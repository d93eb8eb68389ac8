#include "hl/conv/hldataconverterschainlistwidget.h"

#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLDataConvertersChainListWidget");
}
} // namespace

HLDataConvertersChainListWidget::HLDataConvertersChainListWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLDataConvertersChainListWidget"));
    resize(343, 298);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new TableParamsView(this);
    m_view->setObjectName(QStringLiteral("convertersView"));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setVisible(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->setVisible(false);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    m_view->setParamsModel(&m_model, &m_model);
    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::tableView());
    }
    m_view->addCopyAction();
    m_view->enableRowChangeSelect();
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLDataConvertersChainListWidget::currentItemChanged);
}

HLDataConvertersChainListWidget::~HLDataConvertersChainListWidget()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::tableView());
}

void HLDataConvertersChainListWidget::setChain(HLConfigChannelDataConvertersChain *chain)
{
    m_chain = chain;
    m_model.setChain(chain);
    const int rows = m_model.rowCount();
    if (rows > 0)
        selectRow(rows - 1);
}

int HLDataConvertersChainListWidget::selectedRow() const
{
    return m_view->selectedRow();
}

HLConfigChannelDataConverter *HLDataConvertersChainListWidget::currentConverter() const
{
    return m_model.converterAt(selectedRow());
}

void HLDataConvertersChainListWidget::selectRow(int row)
{
    if (row >= 0 && row < m_model.rowCount())
        m_view->selectRow(row);
}
