#include "hl/dataview/editors/hldataviewwindowslistconfigwidget.h"

#include "hl/dataview/editors/hldataviewwindowops.h"
#include "hl/dataview/editors/hldataviewwindowsmodel.h"
#include "hl/dataview/hlconfigdataview.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hlsidetoolbarctl.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {
QString uiStateGroup()
{
    return QStringLiteral("HLDataviewWindowsListConfigWidget");
}

QString keyView()
{
    return QStringLiteral("WindowsView");
}

QAction *makeAction(QObject *parent, const char *name, const QString &icon)
{
    auto *action = new QAction(QIcon(icon), QString(), parent);
    action->setObjectName(QLatin1String(name));
    // The lists of the page are on screen together: only the one holding the focus reacts.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}
} // namespace

HLDataviewWindowsListConfigWidget::HLDataviewWindowsListConfigWidget(QWidget *parent)
    : HLBaseWidget(parent), m_model(new HLDataviewWindowsModel(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLDataviewWindowsListConfigWidget"));
    resize(229, 300);
    setMinimumSize(0, 200);
    m_actionRemove = makeAction(this, "actionRemoveWindow", QStringLiteral(":/hlicons/remove.png"));
    m_actionRemove->setShortcut(QKeySequence(Qt::Key_Delete));
    m_actionAdd = makeAction(this, "actionAddWidow", QStringLiteral(":/hlicons/add.png"));
    m_actionAdd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    m_actionUp = makeAction(this, "actionMoveWindowUp", QStringLiteral(":/hlicons/up.png"));
    m_actionDown = makeAction(this, "actionMoveWindowDown", QStringLiteral(":/hlicons/down.png"));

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
    m_view->setObjectName(QStringLiteral("windowsView"));
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setVisible(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->setVisible(false);
    boxLayout->addWidget(m_view);
    layout->addWidget(m_groupBox);
    retranslateUi();

    m_view->setParamsModel(m_model, m_model);
    m_view->addCopyAction();
    m_view->enableRowChangeSelect();
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreTableView(m_view, settings, keyView());
}

HLDataviewWindowsListConfigWidget::~HLDataviewWindowsListConfigWidget()
{
    disconnect(m_model, nullptr, this, nullptr);
    disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, keyView());
}

void HLDataviewWindowsListConfigWidget::retranslateUi()
{
    m_actionRemove->setText(tr("Remove window"));
    m_actionRemove->setToolTip(tr("Remove window"));
    m_actionAdd->setText(tr("Add window"));
    m_actionAdd->setToolTip(tr("Add window"));
    m_actionUp->setText(tr("Move window up"));
    m_actionUp->setToolTip(tr("Move window up"));
    m_actionDown->setText(tr("Move window down"));
    m_actionDown->setToolTip(tr("Move window down"));
    m_groupBox->setTitle(tr("Windows"));
}

void HLDataviewWindowsListConfigWidget::init(HLConfigDataview *dataview, bool editEnabled)
{
    m_editEnabled = editEnabled;
    m_model->setReadOnly(!editEnabled);
    m_view->setReadOnly(!editEnabled);
    m_model->setDataview(dataview);
    if (editEnabled && !m_toolBar) {
        m_toolBar = new HLSideToolBarCtl(m_groupBox, m_view, Qt::AlignBottom);
        for (QAction *action : {m_actionAdd, m_actionRemove, m_actionUp, m_actionDown})
            m_toolBar->addAction(action);
        connect(m_actionAdd, &QAction::triggered, this, &HLDataviewWindowsListConfigWidget::addWindow);
        connect(m_actionRemove, &QAction::triggered, this, &HLDataviewWindowsListConfigWidget::removeWindow);
        connect(m_actionUp, &QAction::triggered, this, &HLDataviewWindowsListConfigWidget::actionMoveWindowUp);
        connect(m_actionDown, &QAction::triggered, this, &HLDataviewWindowsListConfigWidget::actionMoveWindowDown);
    }
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &HLDataviewWindowsListConfigWidget::onRowsGone,
            Qt::UniqueConnection);
    connect(m_model, &QAbstractItemModel::modelReset, this, &HLDataviewWindowsListConfigWidget::onRowsGone,
            Qt::UniqueConnection);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &HLDataviewWindowsListConfigWidget::updateActionsState,
            Qt::UniqueConnection);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLDataviewWindowsListConfigWidget::selectionChanged, Qt::UniqueConnection);
    updateActionsState();
    selectRow(0);
    m_announced = currentWindow();
}

HLConfigDataviewWindow *HLDataviewWindowsListConfigWidget::currentWindow() const
{
    return m_model->windowAt(selectedRow());
}

int HLDataviewWindowsListConfigWidget::selectedRow() const
{
    return m_view->selectedRow();
}

void HLDataviewWindowsListConfigWidget::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QItemSelection selection(m_model->index(row, 0), m_model->index(row, m_model->columnCount() - 1));
    m_view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_view->selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
}

void HLDataviewWindowsListConfigWidget::selectWindow(HLConfigDataviewWindow *window)
{
    const int row = m_model->itemRow(window);
    if (row >= 0)
        selectRow(row);
}

void HLDataviewWindowsListConfigWidget::selectionChanged()
{
    m_announced = currentWindow();
    emit currentWindowChanged(m_announced);
    updateActionsState();
}

void HLDataviewWindowsListConfigWidget::onRowsGone()
{
    if (currentWindow() != m_announced)
        selectionChanged();
    else
        updateActionsState();
}

void HLDataviewWindowsListConfigWidget::updateActionsState()
{
    const int row = selectedRow();
    const int count = m_model->rowCount();
    m_actionAdd->setEnabled(m_editEnabled && m_model->dataview());
    m_actionRemove->setEnabled(m_editEnabled && row >= 0 && count > 1);
    m_actionUp->setEnabled(m_editEnabled && row > 0);
    m_actionDown->setEnabled(m_editEnabled && row >= 0 && row < count - 1);
}

void HLDataviewWindowsListConfigWidget::addWindow()
{
    if (m_editEnabled && m_model->dataview())
        HLConfigModificationTracker::instance()->execute(
            new HLDataviewOpWindowAdd(m_model->dataview(), selectedRow() + 1));
}

void HLDataviewWindowsListConfigWidget::removeWindow()
{
    HLConfigDataviewWindow *window = currentWindow();
    if (m_editEnabled && window && m_model->rowCount() > 1)
        HLConfigModificationTracker::instance()->execute(new HLDataviewOpWindowRemove(window));
}

void HLDataviewWindowsListConfigWidget::actionMoveWindowUp()
{
    HLConfigDataviewWindow *window = currentWindow();
    const int row = m_model->itemRow(window);
    if (m_editEnabled && row > 0)
        HLConfigModificationTracker::instance()->execute(new HLDataviewOpWindowMove(window, row - 1));
}

void HLDataviewWindowsListConfigWidget::actionMoveWindowDown()
{
    HLConfigDataviewWindow *window = currentWindow();
    const int row = m_model->itemRow(window);
    if (m_editEnabled && row >= 0 && row + 1 < m_model->rowCount())
        HLConfigModificationTracker::instance()->execute(new HLDataviewOpWindowMove(window, row + 1));
}
