/*
 * Builds the table and actions that the remote-control list editors share, and leaves the edits
 * themselves to the derived class. The derived class first binds its model through initView(),
 * which also restores the view state, and turns editing on through setEditEnabled(). From then on
 * clicks and double clicks end in its virtual slots, and the destructor writes the view state
 * back.
 */
#include "hl/storage/remote/hlremoteudplistconfigwidget.h"

#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hlactions.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

HLRemoteUdpListConfigWidget::HLRemoteUdpListConfigWidget(QWidget *parent, const Names &names,
                                                         const QString &uiStateGroup, const QString &viewKey)
    : HLBaseWidget(parent)
    , m_uiStateGroup(uiStateGroup)
    , m_viewKey(viewKey)
{
    m_add = HLActions::make(this, names.add, QStringLiteral(":/hlicons/add.png"));
    m_remove = HLActions::make(this, names.remove, QStringLiteral(":/hlicons/remove.png"));
    m_cfg = HLActions::make(this, names.cfg, QStringLiteral(":/hlicons/configure.png"));

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_group = new QGroupBox(this);
    m_group->setObjectName(QLatin1String(names.group));
    auto *groupLayout = new QVBoxLayout(m_group);
    groupLayout->setObjectName(QLatin1String(names.layout));
    m_view = new TableParamsView(m_group);
    m_view->setObjectName(QLatin1String(names.view));
    // With cell editing off, a double click is free to open the change action instead of an
    // editor.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->setVisible(false);
    groupLayout->addWidget(m_view);
    layout->addWidget(m_group);
}

HLRemoteUdpListConfigWidget::~HLRemoteUdpListConfigWidget()
{
    // The table is a child widget and is deleted only by the QWidget base destructor, so it can
    // still be read here.
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::saveTableView(m_view, settings, m_viewKey);
}

void HLRemoteUdpListConfigWidget::initView(TableParamsModelIface *iface, QAbstractItemModel *model)
{
    // The model goes in first, so that the header has its columns when the stored state is
    // applied.
    m_view->setParamsModel(iface, model);
    m_view->addCopyAction();
    HLUiStateWidgetSettings settings(m_uiStateGroup);
    HLUiStateHelpers::restoreTableView(m_view, settings, m_viewKey);
}

void HLRemoteUdpListConfigWidget::setEditEnabled(bool editEnabled)
{
    m_editEnabled = editEnabled;
    // An existing tool bar also means that the actions are connected. Without this test a second
    // enabling call would connect the lambdas again, and one click on add would run addItem()
    // twice.
    if (!editEnabled || m_toolBar)
        return;
    m_toolBar = new HLSideToolBarCtl(m_group, m_view, Qt::AlignLeft);
    for (QAction *action : {m_add, m_remove, m_cfg})
        m_toolBar->addAction(action);
    connect(m_add, &QAction::triggered, this, [this] { addItem(); });
    connect(m_remove, &QAction::triggered, this, [this] { removeItem(); });
    connect(m_cfg, &QAction::triggered, this, [this] { cfgItem(); });
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] { cfgItem(); });
}

int HLRemoteUdpListConfigWidget::selectedRow() const
{
    return m_view->selectedRow();
}

void HLRemoteUdpListConfigWidget::selectRow(int row)
{
    QAbstractItemModel *model = m_view->model();
    QItemSelectionModel *selection = m_view->selectionModel();
    if (!model || !selection)
        return;
    const int count = model->rowCount();
    // After the last of three rows is removed, selectRow(2) finds count 2 and selects row 1. With
    // an empty table count - 1 is -1, which leads to the clearing branch below.
    if (row >= count)
        row = count - 1;
    if (row < 0) {
        selection->clear();
    } else {
        const QModelIndex index = model->index(row, 0);
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_view->setFocus();
}
