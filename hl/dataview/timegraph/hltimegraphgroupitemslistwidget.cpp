/*
 * Gives the shared frame for lists of a trace group's items: a table widget and a titled group
 * with Add, Remove and Configure actions. The derived classes supply the model, the strings and
 * what the actions do. The table reports selection changes and double clicks without a row, so a
 * receiver asks currentRow; the group enables its actions from the editable flag and from
 * hasCurrent.
 */
#include "hl/dataview/timegraph/hltimegraphgroupitemslistwidget.h"

#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/edit/tableparamsmodeliface.h"
#include "hl/widgets/hlactions.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

// HLTimeGraphGroupItemsListWidget

HLTimeGraphGroupItemsListWidget::HLTimeGraphGroupItemsListWidget(QWidget *parent, const QString &className)
    : QWidget(parent)
    , m_className(className)
    , m_view(new TableParamsView(this))
{
    setObjectName(className);
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view->setObjectName(QStringLiteral("listView"));
    // The context menu is made of the view's own actions, so an action added to the view shows up
    // in it.
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->hide();
    layout->addWidget(m_view);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &HLTimeGraphGroupItemsListWidget::doubleClicked);
}

HLTimeGraphGroupItemsListWidget::~HLTimeGraphGroupItemsListWidget()
{
    // Without a model there are no columns, and saving would store an empty state over the good
    // one.
    if (!m_view->model())
        return;
    HLUiStateWidgetSettings settings(m_className);
    m_view->saveState(settings.settings(), QStringLiteral("ListView"));
    // The view lets go of the model, which it was only lent, after the state has been saved.
    m_view->setModel(nullptr);
}

// The order matters: the model brings the columns that restoreState sets and the selection model
// that is connected last, so restoring the state does not depend on any listener.
void HLTimeGraphGroupItemsListWidget::bindModel(TableParamsModelIface *model)
{
    m_view->setParamsModel(model);
    m_view->addCopyAction();
    m_view->enableRowChangeSelect();
    HLUiStateWidgetSettings settings(m_className);
    m_view->restoreState(settings.settings(), QStringLiteral("ListView"));
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLTimeGraphGroupItemsListWidget::currentItemChanged);
}

int HLTimeGraphGroupItemsListWidget::currentRow() const
{
    // There is no selection model until a model is bound.
    if (!m_view->selectionModel())
        return -1;
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void HLTimeGraphGroupItemsListWidget::selectRow(int row)
{
    m_view->selectRow(row);
}

// HLTimeGraphGroupItemsViewWidget

HLTimeGraphGroupItemsViewWidget::HLTimeGraphGroupItemsViewWidget(QWidget *parent, const char *boxName)
    : QWidget(parent)
    , m_box(new QGroupBox(this))
    , m_actionRemove(HLActions::make(this, "actionRemove", QStringLiteral(":/hlicons/remove.png"),
                                     QKeySequence(QStringLiteral("Del")), Qt::WidgetWithChildrenShortcut))
    , m_actionAdd(HLActions::make(this, "actionAdd", QStringLiteral(":/hlicons/add.png"),
                                  QKeySequence(QStringLiteral("Ctrl+A")), Qt::WidgetWithChildrenShortcut))
    , m_actionConfigure(HLActions::make(this, "actionConfigure", QStringLiteral(":/hlicons/configure.png")))
{
    m_box->setObjectName(QString::fromLatin1(boxName));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
    // Installs itself as the box's layout, so a derived class can add its list through
    // box()->layout().
    new QVBoxLayout(m_box);
    // The three slots are pure virtual here, so the actions must not be triggered before the
    // derived constructor has run.
    connect(m_actionAdd, &QAction::triggered, this, &HLTimeGraphGroupItemsViewWidget::addNew);
    connect(m_actionRemove, &QAction::triggered, this, &HLTimeGraphGroupItemsViewWidget::removeCurrent);
    connect(m_actionConfigure, &QAction::triggered, this, &HLTimeGraphGroupItemsViewWidget::configureCurrent);
}

HLTimeGraphGroupItemsViewWidget::~HLTimeGraphGroupItemsViewWidget() = default;

// May be called again: the tool bar is made on the first editable call and kept. A later call with
// editable false leaves it there with Add and Remove disabled.
void HLTimeGraphGroupItemsViewWidget::setupActions(QWidget *list, bool editable)
{
    m_editable = editable;
    if (editable && !m_toolBarMade) {
        m_toolBarMade = true;
        auto *bar = new HLSideToolBarCtl(m_box, list, Qt::AlignLeft);
        bar->addAction(m_actionAdd);
        bar->addAction(m_actionRemove);
        bar->addAction(m_actionConfigure);
    }
    updateActionsState();
}

// Calls the pure virtual hasCurrent, so it must not run from this class's constructor. It has to
// run again after a change of selection, or Remove and Configure keep their old state. Configure
// ignores the editable flag.
void HLTimeGraphGroupItemsViewWidget::updateActionsState()
{
    const bool current = hasCurrent();
    m_actionAdd->setEnabled(m_editable);
    m_actionRemove->setEnabled(m_editable && current);
    m_actionConfigure->setEnabled(current);
}

void HLTimeGraphGroupItemsViewWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
