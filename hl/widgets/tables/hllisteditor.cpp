/*
 * Builds a table-based list editor from a Form and turns its actions into configuration
 * operations. The constructor makes the view and the actions, setListModel() attaches the model
 * and the selection signals, and setEditEnabled() puts the actions on a tool bar. A triggered
 * action passes through addItem(), removeItem() or a move, which asks a virtual for an operation
 * and hands it to the modification tracker through execute(). Changes of the model or the
 * selection come back as signals that refresh the action states and, when the selected item
 * differs, announce it.
 */
#include "hl/widgets/tables/hllisteditor.h"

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

namespace {
QString actionIcon(HLListEditorBase::Action action)
{
    // Without a default case the compiler can warn when a new action is missing here. Configure
    // breaks out to the last return.
    switch (action) {
    case HLListEditorBase::Add:
        return QStringLiteral(":/hlicons/add.png");
    case HLListEditorBase::Remove:
        return QStringLiteral(":/hlicons/remove.png");
    case HLListEditorBase::MoveUp:
        return QStringLiteral(":/hlicons/up.png");
    case HLListEditorBase::MoveDown:
        return QStringLiteral(":/hlicons/down.png");
    case HLListEditorBase::Configure:
        break;
    }
    return QStringLiteral(":/hlicons/configure.png");
}
} // namespace

HLListEditorBase::HLListEditorBase(QWidget *parent, const Form &form)
    : HLBaseWidget(parent)
    , m_form(form)
{
    setObjectName(form.uiStateGroup);
    if (form.size.isValid())
        resize(form.size);
    if (form.ownMenu)
        setContextMenuPolicy(Qt::ActionsContextMenu);
    // The actions are only made here; none of this class's handlers is connected to them before
    // editing is first enabled.
    for (const ActionForm &a : form.actions)
        m_actions.append(
            {a.action, HLActions::make(this, a.name, actionIcon(a.action), a.keys, Qt::WidgetWithChildrenShortcut)});

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *viewParent = this;
    QBoxLayout *viewLayout = layout;
    if (!form.box.isEmpty()) {
        m_box = new QGroupBox(this);
        m_box->setObjectName(form.box);
        // The cast gives both branches one type, as the two layout pointers do not convert to each
        // other.
        viewLayout = form.boxColumn ? static_cast<QBoxLayout *>(new QVBoxLayout(m_box)) : new QHBoxLayout(m_box);
        viewLayout->setObjectName(form.boxLayout);
        // Zero is a real spacing, so only a negative value keeps the style's default; the margins
        // below work the same way.
        if (form.boxSpacing >= 0)
            viewLayout->setSpacing(form.boxSpacing);
        if (form.boxMargins >= 0)
            viewLayout->setContentsMargins(form.boxMargins, form.boxMargins, form.boxMargins, form.boxMargins);
        layout->addWidget(m_box);
        viewParent = m_box;
    }
    m_view = new TableParamsView(viewParent);
    m_view->setObjectName(form.viewName);
    if (!form.cellEdit)
        m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (form.viewMenu)
        m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->setListLook();
    // Must follow setListLook(), which hides the header and would undo the form's choice.
    m_view->horizontalHeader()->setVisible(form.header);
    viewLayout->addWidget(m_view);
    if (form.focusOnView)
        setFocusProxy(m_view);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &HLListEditorBase::accepted);
}

HLListEditorBase::~HLListEditorBase()
{
    saveViewState();
}

void HLListEditorBase::setListModel(TableParamsModelIface *iface, QAbstractItemModel *model)
{
    m_model = model;
    m_view->setParamsModel(iface, model);
    // The view also remembers the column, so its restoreState() can apply the fit again over a
    // stored header.
    if (m_form.stretchColumn >= 0)
        m_view->fitColumnsToContents(m_form.stretchColumn);
    m_view->addCopyAction();
    if (m_form.rowChangeSelect)
        m_view->enableRowChangeSelect();
    HLUiStateWidgetSettings settings(m_form.uiStateGroup);
    HLUiStateHelpers::restoreTableView(m_view, settings, m_form.viewKey);

    // After the row-change selection, which picks the row that takes a removed row's place.
    connect(model, &QAbstractItemModel::rowsRemoved, this, &HLListEditorBase::onRowsGone);
    connect(model, &QAbstractItemModel::modelReset, this, &HLListEditorBase::onRowsGone);
    // A move leaves the same item selected, so nothing is announced; only its row changes, and
    // with it the move actions.
    connect(model, &QAbstractItemModel::rowsMoved, this, &HLListEditorBase::updateActionsState);
    // A view gets a new selection model along with its model, so this connection has to wait until
    // the model is set.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLListEditorBase::onSelectionChanged);
}

void HLListEditorBase::saveViewState()
{
    // Only the first call saves: a list that calls this from its own destructor gets no second
    // save from the base destructor.
    if (m_saved)
        return;
    m_saved = true;
    // The connected slots call currentObject(), which the derived class implements. A signal
    // arriving during destruction would otherwise call it after that part of the object is gone.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    if (m_view->selectionModel())
        disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    HLUiStateWidgetSettings settings(m_form.uiStateGroup);
    HLUiStateHelpers::saveTableView(m_view, settings, m_form.viewKey);
}

void HLListEditorBase::setEditEnabled(bool editEnabled)
{
    m_editEnabled = editEnabled;
    // Done once. Later calls only switch m_editEnabled and refresh the states, so a trigger is not
    // connected twice, and the tool bar stays when rights are withdrawn.
    if (editEnabled && !m_toolBar && !m_actions.isEmpty()) {
        // The view gets the actions too: they form its context menu and their keys act while it has the focus.
        m_toolBar = new HLSideToolBarCtl(m_box ? static_cast<QWidget *>(m_box) : this, m_view, m_form.toolBarSide);
        for (const auto &[role, a] : qAsConst(m_actions)) {
            m_toolBar->addAction(a);
            // The connection outlives the rights, so they are checked at each trigger. The
            // init-capture copies role because a structured binding cannot be portably captured by
            // name.
            connect(a, &QAction::triggered, this, [this, role = role] {
                if (!m_editEnabled)
                    return;
                switch (role) {
                case Add:
                    addItem();
                    break;
                case Remove:
                    removeItem();
                    break;
                case MoveUp:
                    moveItemUp();
                    break;
                case MoveDown:
                    moveItemDown();
                    break;
                case Configure:
                    cfgItem();
                    break;
                }
            });
        }
        // A double-click then has two effects in connection order: accepted() is emitted first,
        // then cfgItem() runs if editing is enabled.
        if (action(Configure))
            connect(m_view, &QAbstractItemView::doubleClicked, this, [this] {
                if (m_editEnabled)
                    cfgItem();
            });
    }
    updateActionsState();
}

QAction *HLListEditorBase::action(Action action) const
{
    for (const auto &[role, a] : m_actions) {
        if (role == action)
            return a;
    }
    return nullptr;
}

int HLListEditorBase::selectedRow() const
{
    return m_view->selectedRow();
}

void HLListEditorBase::selectRow(int row)
{
    if (m_model && row >= 0 && row < m_model->rowCount())
        m_view->selectRow(row);
}

void HLListEditorBase::updateActionsState()
{
    const int row = selectedRow();
    const int count = m_model ? m_model->rowCount() : 0;
    const bool selected = m_editEnabled && row >= 0;
    // With 3 rows and row 2 selected, MoveUp is enabled (2 > 0) and MoveDown is not (2 < 2 fails).
    // With keepAtLeast 1, Remove needs at least two rows.
    for (const auto &[role, a] : qAsConst(m_actions)) {
        switch (role) {
        case Add:
            a->setEnabled(m_editEnabled && canAdd());
            break;
        case Remove:
            a->setEnabled(selected && count > m_form.keepAtLeast);
            break;
        case MoveUp:
            a->setEnabled(selected && row > 0);
            break;
        case MoveDown:
            a->setEnabled(selected && row < count - 1);
            break;
        case Configure:
            a->setEnabled(selected);
            break;
        }
    }
}

HLConfigModificationOp *HLListEditorBase::addOpAt(int) const
{
    return nullptr;
}

HLConfigModificationOp *HLListEditorBase::removeOpOf(QObject *) const
{
    return nullptr;
}

HLConfigModificationOp *HLListEditorBase::moveOpOf(QObject *, int) const
{
    return nullptr;
}

void HLListEditorBase::addItem()
{
    // With row 2 selected the operation is asked for position 3; with no selection selectedRow()
    // is -1, which gives position 0.
    if (m_editEnabled && canAdd())
        execute(addOpAt(selectedRow() + 1));
}

void HLListEditorBase::removeItem()
{
    QObject *item = currentObject();
    // The limit is tested here as well as in updateActionsState(), so a direct call from a derived
    // class keeps it too.
    if (m_editEnabled && item && m_model->rowCount() > m_form.keepAtLeast)
        execute(removeOpOf(item));
}

void HLListEditorBase::moveItemUp()
{
    QObject *item = currentObject();
    const int row = selectedRow();
    if (m_editEnabled && item && row > 0)
        execute(moveOpOf(item, row - 1));
}

void HLListEditorBase::moveItemDown()
{
    QObject *item = currentObject();
    const int row = selectedRow();
    // With 3 rows, row 1 passes (2 < 3) and asks for row 2; the last row fails (3 < 3).
    if (m_editEnabled && item && row >= 0 && row + 1 < m_model->rowCount())
        execute(moveOpOf(item, row + 1));
}

void HLListEditorBase::execute(HLConfigModificationOp *op)
{
    if (op)
        HLConfigModificationTracker::instance()->execute(op);
}

void HLListEditorBase::onSelectionChanged()
{
    // Stored before the signal, so if a listener removes rows, onRowsGone() already compares with
    // the new item.
    m_announced = currentObject();
    emit currentItemChanged();
    updateActionsState();
}

void HLListEditorBase::onRowsGone()
{
    // A model reset clears the selection without selectionChanged, so the current item is compared
    // with the last one announced. If it is the same, only the actions are refreshed, since the
    // row count may have changed.
    if (currentObject() != m_announced)
        onSelectionChanged();
    else
        updateActionsState();
}
