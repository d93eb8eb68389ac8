#include "hl/dataview/editors/hldataviewitemslistconfigwidget.h"

#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/edit/tableparamsmodeliface.h"
#include "hl/widgets/hlactions.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

HLDataviewItemsListConfigWidget::HLDataviewItemsListConfigWidget(QWidget *parent, const Names &names,
                                                                 QAbstractItemModel *model,
                                                                 TableParamsModelIface *iface)
    : HLBaseWidget(parent)
    , m_uiStateGroup(names.uiStateGroup)
    , m_viewKey(names.viewKey)
    , m_model(model)
{
    m_model->setParent(this);
    if (objectName().isEmpty())
        setObjectName(names.uiStateGroup);
    resize(names.width, 300);
    setMinimumSize(0, 200);
    // The lists of the page are on screen together: only the one holding the focus reacts.
    m_actionAdd = HLActions::make(this, names.addAction, QStringLiteral(":/hlicons/add.png"), QKeySequence(),
                                  Qt::WidgetWithChildrenShortcut);
    m_actionAdd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    m_actionRemove = HLActions::make(this, names.removeAction, QStringLiteral(":/hlicons/remove.png"), QKeySequence(),
                                     Qt::WidgetWithChildrenShortcut);
    m_actionRemove->setShortcut(QKeySequence(Qt::Key_Delete));
    m_actionUp = HLActions::make(this, names.upAction, QStringLiteral(":/hlicons/up.png"), QKeySequence(),
                                 Qt::WidgetWithChildrenShortcut);
    m_actionDown = HLActions::make(this, names.downAction, QStringLiteral(":/hlicons/down.png"), QKeySequence(),
                                   Qt::WidgetWithChildrenShortcut);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_groupBox = new QGroupBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *boxLayout = new QHBoxLayout(m_groupBox);
    boxLayout->setObjectName(QStringLiteral("horizontalLayout"));
    boxLayout->setSpacing(2);
    boxLayout->setContentsMargins(3, 3, 3, 3);
    m_view = new TableParamsView(m_groupBox);
    m_view->setObjectName(names.viewName);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setVisible(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->setVisible(false);
    boxLayout->addWidget(m_view);
    layout->addWidget(m_groupBox);

    m_view->setParamsModel(iface, m_model);
    m_view->addCopyAction();
    m_view->enableRowChangeSelect();
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::restoreTableView(m_view, settings, m_viewKey);
}

HLDataviewItemsListConfigWidget::~HLDataviewItemsListConfigWidget()
{
    disconnect(m_model, nullptr, this, nullptr);
    disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::saveTableView(m_view, settings, m_viewKey);
}

void HLDataviewItemsListConfigWidget::initList(bool editEnabled)
{
    m_editEnabled = editEnabled;
    setModelReadOnly(!editEnabled);
    m_view->setReadOnly(!editEnabled);
    if (editEnabled && !m_toolBar) {
        m_toolBar = new HLSideToolBarCtl(m_groupBox, m_view, Qt::AlignBottom);
        for (QAction *action : {m_actionAdd, m_actionRemove, m_actionUp, m_actionDown})
            m_toolBar->addAction(action);
        connect(m_actionAdd, &QAction::triggered, this, &HLDataviewItemsListConfigWidget::addItem);
        connect(m_actionRemove, &QAction::triggered, this, &HLDataviewItemsListConfigWidget::removeItem);
        connect(m_actionUp, &QAction::triggered, this, &HLDataviewItemsListConfigWidget::moveItemUp);
        connect(m_actionDown, &QAction::triggered, this, &HLDataviewItemsListConfigWidget::moveItemDown);
    }
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &HLDataviewItemsListConfigWidget::onRowsGone,
            Qt::UniqueConnection);
    connect(m_model, &QAbstractItemModel::modelReset, this, &HLDataviewItemsListConfigWidget::onRowsGone,
            Qt::UniqueConnection);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &HLDataviewItemsListConfigWidget::updateActionsState,
            Qt::UniqueConnection);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLDataviewItemsListConfigWidget::selectionChanged, Qt::UniqueConnection);
    updateActionsState();
}

int HLDataviewItemsListConfigWidget::selectedRow() const
{
    return m_view->selectedRow();
}

void HLDataviewItemsListConfigWidget::selectionChanged()
{
    m_announced = currentItem();
    announce(m_announced);
    updateActionsState();
}

void HLDataviewItemsListConfigWidget::onRowsGone()
{
    if (currentItem() != m_announced)
        selectionChanged();
    else
        updateActionsState();
}

void HLDataviewItemsListConfigWidget::updateActionsState()
{
    const int row = selectedRow();
    const int count = m_model->rowCount();
    m_actionAdd->setEnabled(m_editEnabled && canAdd());
    m_actionRemove->setEnabled(m_editEnabled && row >= 0 && count > 1);
    m_actionUp->setEnabled(m_editEnabled && row > 0);
    m_actionDown->setEnabled(m_editEnabled && row >= 0 && row < count - 1);
}

void HLDataviewItemsListConfigWidget::addItem()
{
    if (m_editEnabled && canAdd())
        HLConfigModificationTracker::instance()->execute(makeAddOp(selectedRow() + 1));
}

void HLDataviewItemsListConfigWidget::removeItem()
{
    QObject *item = currentItem();
    if (m_editEnabled && item && m_model->rowCount() > 1)
        HLConfigModificationTracker::instance()->execute(makeRemoveOp(item));
}

void HLDataviewItemsListConfigWidget::moveItemUp()
{
    QObject *item = currentItem();
    const int row = itemRow(item);
    if (m_editEnabled && row > 0)
        HLConfigModificationTracker::instance()->execute(makeMoveOp(item, row - 1));
}

void HLDataviewItemsListConfigWidget::moveItemDown()
{
    QObject *item = currentItem();
    const int row = itemRow(item);
    if (m_editEnabled && row >= 0 && row + 1 < m_model->rowCount())
        HLConfigModificationTracker::instance()->execute(makeMoveOp(item, row + 1));
}
