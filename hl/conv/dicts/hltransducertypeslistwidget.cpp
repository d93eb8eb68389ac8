#include "hl/conv/dicts/hltransducertypeslistwidget.h"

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
    return QStringLiteral("HLTransducerTypesListWidget");
}
} // namespace

HLTransducerTypesListWidget::HLTransducerTypesListWidget(QWidget *parent)
    : HLBaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLTransducerTypesListWidget"));
    resize(400, 300);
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

    m_filter.setSourceProvider(&m_model);
    m_view->setParamsModel(&m_model, &m_filter);
    {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::tableView());
    }
    m_view->addCopyAction();
    m_view->enableRowChangeSelect();
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLTransducerTypesListWidget::currentTypeChanged);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &HLTransducerTypesListWidget::accepted);
}

HLTransducerTypesListWidget::~HLTransducerTypesListWidget()
{
    disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::tableView());
}

void HLTransducerTypesListWidget::setConfig(HLConfigTransducerTypes *types, bool editEnabled,
                                            const HLConfigDataConverterContext *context,
                                            const HLConfigChannelDataDescr *input)
{
    if (context && input)
        m_filter.setContext(context, input);
    m_model.setTypes(types);
    m_model.readOnly = !editEnabled;
    if (editEnabled)
        m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    else
        m_view->setReadOnly(true);
}

int HLTransducerTypesListWidget::currentRow() const
{
    return m_view->selectedRow();
}

HLConfigTransducerType *HLTransducerTypesListWidget::currentType() const
{
    return m_filter.rowType(currentRow());
}

void HLTransducerTypesListWidget::selectType(const HLConfigTransducerType *type)
{
    const int row = m_filter.typeRow(type);
    if (row >= 0)
        m_view->selectRow(row);
}
