#include "hl/dataview/editors/hldataviewpageslistconfigwidget.h"

#include "hl/dataview/editors/hldataviewpageops.h"
#include "hl/dataview/editors/hldataviewpagesmodel.h"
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
    return QStringLiteral("HLDataviewPagesListConfigWidget");
}

QString keyView()
{
    return QStringLiteral("PagesView");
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

HLDataviewPagesListConfigWidget::HLDataviewPagesListConfigWidget(QWidget *parent)
    : HLBaseWidget(parent), m_model(new HLDataviewPagesModel(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLDataviewPagesListConfigWidget"));
    resize(269, 300);
    setMinimumSize(0, 200);
    m_actionAdd = makeAction(this, "actionAddPage", QStringLiteral(":/hlicons/add.png"));
    m_actionAdd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    m_actionRemove = makeAction(this, "actionRemovePage", QStringLiteral(":/hlicons/remove.png"));
    m_actionRemove->setShortcut(QKeySequence(Qt::Key_Delete));
    m_actionUp = makeAction(this, "actionMovePageUp", QStringLiteral(":/hlicons/up.png"));
    m_actionDown = makeAction(this, "actionMovePageDown", QStringLiteral(":/hlicons/down.png"));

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
    m_view->setObjectName(QStringLiteral("pagesView"));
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

HLDataviewPagesListConfigWidget::~HLDataviewPagesListConfigWidget()
{
    disconnect(m_model, nullptr, this, nullptr);
    disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveTableView(m_view, settings, keyView());
}

void HLDataviewPagesListConfigWidget::retranslateUi()
{
    m_actionAdd->setText(tr("Add page"));
    m_actionAdd->setToolTip(tr("Add page"));
    m_actionRemove->setText(tr("Remove page"));
    m_actionRemove->setToolTip(tr("Remove page"));
    m_actionUp->setText(tr("Move page up"));
    m_actionDown->setText(tr("Move page down"));
    updateTitle();
}

void HLDataviewPagesListConfigWidget::init(HLConfigDataview *dataview, bool editEnabled)
{
    m_editEnabled = editEnabled;
    m_model->setReadOnly(!editEnabled);
    m_view->setReadOnly(!editEnabled);
    if (editEnabled && !m_toolBar) {
        m_toolBar = new HLSideToolBarCtl(m_groupBox, m_view, Qt::AlignBottom);
        for (QAction *action : {m_actionAdd, m_actionRemove, m_actionUp, m_actionDown})
            m_toolBar->addAction(action);
        connect(m_actionAdd, &QAction::triggered, this, &HLDataviewPagesListConfigWidget::addPage);
        connect(m_actionRemove, &QAction::triggered, this, &HLDataviewPagesListConfigWidget::removePage);
        connect(m_actionUp, &QAction::triggered, this, &HLDataviewPagesListConfigWidget::movePageUp);
        connect(m_actionDown, &QAction::triggered, this, &HLDataviewPagesListConfigWidget::movePageDown);
    }
    // The window shown may go also while the list is read-only.
    if (dataview)
        connect(dataview, &HLConfigDataview::windowRemoved, this, &HLDataviewPagesListConfigWidget::onWindowRemoved,
                Qt::UniqueConnection);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &HLDataviewPagesListConfigWidget::onRowsGone,
            Qt::UniqueConnection);
    connect(m_model, &QAbstractItemModel::modelReset, this, &HLDataviewPagesListConfigWidget::onRowsGone,
            Qt::UniqueConnection);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &HLDataviewPagesListConfigWidget::updateActionsState,
            Qt::UniqueConnection);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLDataviewPagesListConfigWidget::selectionChanged, Qt::UniqueConnection);
    updateActionsState();
}

HLConfigDataviewWindow *HLDataviewPagesListConfigWidget::window() const
{
    return m_model->window();
}

HLConfigDataviewPage *HLDataviewPagesListConfigWidget::currentPage() const
{
    return m_model->pageAt(selectedRow());
}

int HLDataviewPagesListConfigWidget::selectedRow() const
{
    return m_view->selectedRow();
}

void HLDataviewPagesListConfigWidget::setWindow(HLConfigDataviewWindow *window)
{
    if (HLConfigDataviewWindow *old = m_model->window())
        disconnect(old, &HLConfigDataviewWindow::titleChanged, this, &HLDataviewPagesListConfigWidget::updateTitle);
    m_model->setWindow(window);
    updateTitle();
    if (window) {
        connect(window, &HLConfigDataviewWindow::titleChanged, this, &HLDataviewPagesListConfigWidget::updateTitle);
        selectPage(0);
    }
    updateActionsState();
}

void HLDataviewPagesListConfigWidget::onWindowRemoved(HLConfigDataviewWindow *window)
{
    if (!window || window != m_model->window())
        return;
    disconnect(window, &HLConfigDataviewWindow::titleChanged, this, &HLDataviewPagesListConfigWidget::updateTitle);
    m_model->setWindow(nullptr);
    updateTitle();
    updateActionsState();
}

void HLDataviewPagesListConfigWidget::selectPage(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_view->selectRow(row);
    m_view->setFocus(Qt::OtherFocusReason);
}

void HLDataviewPagesListConfigWidget::selectPage(HLConfigDataviewPage *page)
{
    if (!page || !m_model->window())
        return;
    const int row = int(m_model->window()->pages().indexOf(page));
    if (row >= 0 && row < m_model->rowCount())
        selectPage(row);
}

void HLDataviewPagesListConfigWidget::selectionChanged()
{
    m_announced = currentPage();
    emit currentPageChanged(m_announced);
    updateActionsState();
}

void HLDataviewPagesListConfigWidget::onRowsGone()
{
    if (currentPage() != m_announced)
        selectionChanged();
    else
        updateActionsState();
}

void HLDataviewPagesListConfigWidget::updateActionsState()
{
    const int row = selectedRow();
    const int count = m_model->rowCount();
    m_actionAdd->setEnabled(m_editEnabled && m_model->window());
    m_actionRemove->setEnabled(m_editEnabled && row >= 0 && count > 1);
    m_actionUp->setEnabled(m_editEnabled && row > 0);
    m_actionDown->setEnabled(m_editEnabled && row >= 0 && row < count - 1);
}

void HLDataviewPagesListConfigWidget::addPage()
{
    if (m_editEnabled && m_model->window())
        HLConfigModificationTracker::instance()->execute(new HLDataviewOpPageAdd(m_model->window(), selectedRow() + 1));
}

void HLDataviewPagesListConfigWidget::removePage()
{
    HLConfigDataviewPage *page = currentPage();
    if (m_editEnabled && page && m_model->rowCount() > 1)
        HLConfigModificationTracker::instance()->execute(new HLDataviewOpPageRemove(page));
}

void HLDataviewPagesListConfigWidget::movePageUp()
{
    HLConfigDataviewPage *page = currentPage();
    const int row = m_model->itemRow(page);
    if (m_editEnabled && row > 0)
        HLConfigModificationTracker::instance()->execute(new HLDataviewOpPageMove(page, row - 1));
}

void HLDataviewPagesListConfigWidget::movePageDown()
{
    HLConfigDataviewPage *page = currentPage();
    const int row = m_model->itemRow(page);
    if (m_editEnabled && row >= 0 && row + 1 < m_model->rowCount())
        HLConfigModificationTracker::instance()->execute(new HLDataviewOpPageMove(page, row + 1));
}

void HLDataviewPagesListConfigWidget::updateTitle()
{
    HLConfigDataviewWindow *window = m_model->window();
    m_groupBox->setTitle(window ? tr("Pages of window \"%1\"").arg(window->title()) : QString());
}
