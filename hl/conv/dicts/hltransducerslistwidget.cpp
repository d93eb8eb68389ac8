#include "hl/conv/dicts/hltransducerslistwidget.h"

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
    return QStringLiteral("HLTransducersListWidget");
}
} // namespace

HLTransducersListWidget::HLTransducersListWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTransducersListWidget"));
    resize(411, 277);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new TableParamsView(this);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->setVisible(false);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    m_contextFilter.setSourceProvider(&m_model);
    m_filter.setSourceProvider(&m_contextFilter);
    m_view->setParamsModel(&m_model, &m_filter);
    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::tableView());
    }
    m_view->addCopyAction();
    m_view->enableRowChangeSelect();
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLTransducersListWidget::currentTransducerChanged);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &HLTransducersListWidget::accepted);
}

HLTransducersListWidget::~HLTransducersListWidget()
{
    disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::tableView());
}

void HLTransducersListWidget::setConfig(HLConfigTransducers *transducers, bool editEnabled,
                                        const HLConfigDataConverterContext *context,
                                        const HLConfigChannelDataDescr *input, HLConfigTransducerFilter *filter)
{
    if (context && input)
        m_contextFilter.setContext(context, input);
    if (filter)
        m_filter.setFilter(filter);
    m_model.setTransducers(transducers);
    m_model.readOnly = !editEnabled;
    if (editEnabled)
        m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    else
        m_view->setReadOnly(true);
}

int HLTransducersListWidget::currentRow() const
{
    return m_view->selectedRow();
}

HLConfigTransducer *HLTransducersListWidget::currentTransducer() const
{
    return m_filter.transducerAt(currentRow());
}

void HLTransducersListWidget::selectTransducer(const HLConfigTransducer *transducer)
{
    const int row = m_filter.rowOf(transducer);
    if (row >= 0)
        m_view->selectRow(row);
}
