/*
 * Shows a layout's elements in a table and turns the four actions into operations for the
 * modification tracker. The slots never change the table themselves: the layout's signals update
 * the model, and the model's signals come back here to refresh the selection and the actions.
 * init() must run for edits and selection changes to be followed, since it makes the connections;
 * setLayout() then fills the table. m_announced holds the element last reported through
 * currentElementChanged, which tells a real change of selection from a mere shift of rows.
 */
#include "hl/dataview/editors/hldataviewlayoutconfigwidget.h"

#include "hl/dataview/editors/hldataviewaddvisualelementdialog.h"
#include "hl/dataview/editors/hldataviewlayoutelementsmodel.h"
#include "hl/dataview/editors/hldataviewlayoutops.h"
#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/edit/hlconfigmodificationtracker.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/hlactions.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {
QString keyView()
{
    return QStringLiteral("ElementsView");
}

void submit(HLConfigModificationOp *op)
{
    HLConfigModificationTracker::instance()->execute(op);
}
} // namespace

HLDataviewLayoutConfigWidget::HLDataviewLayoutConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_model(new HLDataviewLayoutElementsModel(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLDataviewLayoutConfigWidget"));
    resize(697, 342);
    // The lists of the page are on screen together: only the one holding the focus reacts.
    m_actionAdd = HLActions::make(this, "actionAddElement", QStringLiteral(":/hlicons/add.png"), QKeySequence(),
                                  Qt::WidgetWithChildrenShortcut);
    m_actionRemove = HLActions::make(this, "actionRemoveElement", QStringLiteral(":/hlicons/remove.png"),
                                     QKeySequence(), Qt::WidgetWithChildrenShortcut);
    m_actionUp = HLActions::make(this, "actionMoveElementUp", QStringLiteral(":/hlicons/up.png"), QKeySequence(),
                                 Qt::WidgetWithChildrenShortcut);
    m_actionDown = HLActions::make(this, "actionMoveElementDown", QStringLiteral(":/hlicons/down.png"), QKeySequence(),
                                   Qt::WidgetWithChildrenShortcut);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new TableParamsView(this);
    m_view->setObjectName(QStringLiteral("elementsView"));
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->horizontalHeader()->setStretchLastSection(false);
    m_view->verticalHeader()->setVisible(false);
    layout->addWidget(m_view);
    retranslateUi();

    // The model is set here, before init(), because restoring the table's state and connecting to
    // the selection model both need a view that has its model.
    m_view->setParamsModel(m_model, m_model);
    m_view->addCopyAction();
    m_view->enableRowChangeSelect();
}

HLDataviewLayoutConfigWidget::~HLDataviewLayoutConfigWidget()
{
    // The model and the table are children, which the QWidget base deletes after this class's
    // members are gone. Signals they send on the way down must not reach slots of this class any
    // more.
    disconnect(m_model, nullptr, this, nullptr);
    disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    // Without init() the stored state was never restored and the group is undecided, so saving
    // would overwrite it with a default table.
    if (m_initialized) {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::saveTableView(m_view, settings, keyView());
    }
}

QString HLDataviewLayoutConfigWidget::uiStateGroup() const
{
    // Used for restoring and for saving alike, so m_pageLayout must be set before either; a
    // group's nested table then never overwrites the state of a page's table.
    return m_pageLayout ? QStringLiteral("HLDataviewLayoutConfigWidget")
                        : QStringLiteral("HLDataviewPanelLayoutConfigWidget");
}

// The shortcuts of add and remove are translated strings too, which is why the constructor makes
// those actions with an empty key sequence.
void HLDataviewLayoutConfigWidget::retranslateUi()
{
    m_actionAdd->setText(tr("Add element"));
    m_actionAdd->setToolTip(tr("Add element"));
    m_actionAdd->setShortcut(QKeySequence(tr("Ctrl+A")));
    m_actionRemove->setText(tr("Remove element"));
    m_actionRemove->setToolTip(tr("Remove element"));
    m_actionRemove->setShortcut(QKeySequence(tr("Del")));
    m_actionUp->setText(tr("Move element up"));
    m_actionUp->setToolTip(tr("Move element up"));
    m_actionDown->setText(tr("Move element down"));
    m_actionDown->setToolTip(tr("Move element down"));
}

void HLDataviewLayoutConfigWidget::init(bool editEnabled, bool pageLayout)
{
    // Comes first because uiStateGroup(), used for the restore below, depends on it.
    m_pageLayout = pageLayout;
    setEditEnabled(editEnabled);
    m_model->setReadOnly(!editEnabled);
    m_view->setReadOnly(!editEnabled);
    if (!m_initialized) {
        HLUiStateWidgetSettings settings(uiStateGroup());
        HLUiStateHelpers::restoreTableView(m_view, settings, keyView());
        m_initialized = true;
    }
    if (editEnabled) {
        connect(m_actionAdd, &QAction::triggered, this, &HLDataviewLayoutConfigWidget::addElement,
                Qt::UniqueConnection);
        connect(m_actionRemove, &QAction::triggered, this, &HLDataviewLayoutConfigWidget::removeElement,
                Qt::UniqueConnection);
        connect(m_actionUp, &QAction::triggered, this, &HLDataviewLayoutConfigWidget::moveElementUp,
                Qt::UniqueConnection);
        connect(m_actionDown, &QAction::triggered, this, &HLDataviewLayoutConfigWidget::moveElementDown,
                Qt::UniqueConnection);
        // The view's context menu shows the actions added to the view, so this also puts them in
        // the menu; with editing disabled they are not added.
        for (QAction *action : actions())
            m_view->addAction(action);
    }
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &HLDataviewLayoutConfigWidget::onRowsGone,
            Qt::UniqueConnection);
    connect(m_model, &QAbstractItemModel::modelReset, this, &HLDataviewLayoutConfigWidget::onRowsGone,
            Qt::UniqueConnection);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &HLDataviewLayoutConfigWidget::updateActionsState,
            Qt::UniqueConnection);
    // A Qt view gets a new selection model with each model set on it. This connection lasts
    // because the model is set once, in the constructor, and setLayout() only refills it.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HLDataviewLayoutConfigWidget::selectionChanged, Qt::UniqueConnection);
    updateActionsState();
}

HLConfigDataviewLayout *HLDataviewLayoutConfigWidget::layout() const
{
    return m_model->layout();
}

HLConfigDataviewLayoutElement *HLDataviewLayoutConfigWidget::currentElement() const
{
    return m_model->elementAt(m_view->selectedRow());
}

QList<QAction *> HLDataviewLayoutConfigWidget::actions() const
{
    return {m_actionAdd, m_actionRemove, m_actionUp, m_actionDown};
}

void HLDataviewLayoutConfigWidget::setLayout(HLConfigDataviewLayout *layout)
{
    // Refilling the model and selecting row 0 may already announce an element through onRowsGone()
    // and selectionChanged(). The emit at the end comes regardless, so listeners are told even if
    // the selection did not change, as from one empty layout to another.
    m_model->setLayout(layout);
    if (layout) {
        setConfig(layout, true);
        if (m_model->rowCount() > 0) {
            m_view->selectRow(0);
            m_view->setFocus(Qt::OtherFocusReason);
        }
    } else {
        resetConfig();
    }
    updateActionsState();
    m_announced = currentElement();
    emit currentElementChanged(m_announced);
    updateActionsState();
}

void HLDataviewLayoutConfigWidget::selectElement(HLConfigDataviewLayoutElement *element)
{
    const int row = m_model->itemRow(element);
    if (!element || row < 0)
        return;
    m_view->selectRow(row);
    m_view->setFocus(Qt::OtherFocusReason);
}

void HLDataviewLayoutConfigWidget::selectionChanged()
{
    // Recorded before the emit, so that rows changing inside a connected slot are compared with
    // the element being announced, not with the one before it.
    m_announced = currentElement();
    emit currentElementChanged(m_announced);
    updateActionsState();
}

void HLDataviewLayoutConfigWidget::onRowsGone()
{
    // Compares elements, not rows: if A goes from [A, B, C] while C stays selected, C moves from
    // row 2 to row 1 and only the actions need a refresh.
    if (currentElement() != m_announced)
        selectionChanged();
    else
        updateActionsState();
}

void HLDataviewLayoutConfigWidget::updateActionsState()
{
    const int row = m_view->selectedRow();
    const int count = m_model->rowCount();
    HLConfigDataviewLayoutElement *element = m_model->elementAt(row);
    const HLConfigDataviewVisualElement *config = element ? element->elementConfig() : nullptr;
    m_actionAdd->setEnabled(m_model->layout() != nullptr);
    // An element without configuration can be removed; otherwise its configuration decides.
    m_actionRemove->setEnabled(element && (!config || config->isRemovable()));
    // Of three rows, row 0 can only go down, row 1 both ways and row 2 only up. A negative row,
    // with nothing selected, disables both.
    m_actionUp->setEnabled(row > 0);
    m_actionDown->setEnabled(row >= 0 && row < count - 1);
}

void HLDataviewLayoutConfigWidget::addElement()
{
    HLConfigDataviewLayout *lout = m_model->layout();
    if (!isEditEnabled() || !lout)
        return;
    HLDataviewAddVisualElementDialog dialog(this, m_pageLayout);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The layout may have gone while the dialog was open.
    lout = m_model->layout();
    // The element count as position puts the new element last: with three elements it goes to
    // index 3.
    if (const HLVisualElementPlugin *plugin = dialog.currentPlugin(); plugin && lout)
        submit(new HLDataviewOpLayoutAddElement(lout, plugin, lout->elements().size()));
}

void HLDataviewLayoutConfigWidget::removeElement()
{
    HLConfigDataviewLayoutElement *element = currentElement();
    // The action's state carries the isRemovable() decision of updateActionsState(), so a direct
    // call of this slot obeys it too.
    if (!isEditEnabled() || !m_actionRemove->isEnabled() || !element)
        return;
    submit(new HLDataviewOpLayoutRemoveElement(element));
}

void HLDataviewLayoutConfigWidget::moveElementUp()
{
    HLConfigDataviewLayoutElement *element = currentElement();
    // The index is taken from the layout's own order, which the operation works on. Without an
    // element it is -1, which fails the test below; index 2 moves to 1, and index 0 stays.
    const int index = element ? int(element->layout()->elements().indexOf(element)) : -1;
    if (isEditEnabled() && index > 0)
        submit(new HLDataviewOpLayoutMoveElement(element, index - 1));
}

void HLDataviewLayoutConfigWidget::moveElementDown()
{
    HLConfigDataviewLayoutElement *element = currentElement();
    const int index = element ? int(element->layout()->elements().indexOf(element)) : -1;
    // The last element stays: with three elements, index 2 gives 3 < 3, which is false, so no
    // operation is made.
    if (isEditEnabled() && index >= 0 && index + 1 < element->layout()->elements().size())
        submit(new HLDataviewOpLayoutMoveElement(element, index + 1));
}
