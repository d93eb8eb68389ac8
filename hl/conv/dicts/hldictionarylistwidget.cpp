#include "hl/conv/dicts/hldictionarylistwidget.h"

#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

HLDictionaryListWidget::HLDictionaryListWidget(QWidget *parent, const QString &uiStateGroup, const QSize &size)
    : HLBaseWidget(parent)
    , m_uiStateGroup(uiStateGroup)
{
    if (objectName().isEmpty())
        setObjectName(uiStateGroup);
    resize(size);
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
}

HLDictionaryListWidget::~HLDictionaryListWidget() = default;

void HLDictionaryListWidget::setListModel(TableParamsModelIface *iface, QAbstractItemModel *model)
{
    m_view->setParamsModel(iface, model);
    {
        HLUiStateWidgetSettings settings(m_uiStateGroup);
        HLUiStateHelpers::restoreTableView(m_view, settings, HLUiStateKeys::tableView());
    }
    m_view->addCopyAction();
    m_view->enableRowChangeSelect();
    connect(m_view, &QAbstractItemView::doubleClicked, this, &HLDictionaryListWidget::accepted);
}

void HLDictionaryListWidget::saveViewState()
{
    disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::saveTableView(m_view, settings, HLUiStateKeys::tableView());
}

void HLDictionaryListWidget::setViewEditEnabled(bool editEnabled)
{
    if (editEnabled)
        m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    else
        m_view->setReadOnly(true);
}

int HLDictionaryListWidget::currentRow() const
{
    return m_view->selectedRow();
}
