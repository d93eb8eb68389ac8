/*
 * Keeps a dictionary tab's parameters pane in step with its list. setItems() drops the old stack,
 * binds the items and makes a new stack; from then on a selection change reaches updateCurrent(),
 * which switches the stack and m_shown together and refreshes the title and the actions.
 * itemRemoved() releases the item's widget and then goes the same way. Methods that use the stack
 * return early while there is none, as between dropStack() and the new setEditors().
 */
#include "hl/conv/dicts/hldictionarylistpage.h"

#include "hl/config/hlconfiginstanceidnamedobject.h"
#include "hl/conv/dicts/hldictionarylistwidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QStackedWidget>

HLDictionaryListPage::HLDictionaryListPage(QWidget *parent, const QString &uiStateGroup, const QSize &size,
                                           bool paramsBottomMargin, const Texts &texts,
                                           const std::function<HLDictionaryListWidget *(QWidget *)> &makeList)
    : HLMasterDetailPage(parent,
                         {uiStateGroup,
                          size,
                          false,
                          "actionAdd",
                          "actionRemove",
                          QStringLiteral("modulesBox"),
                          QStringLiteral("list"),
                          QStringLiteral("paramsBox"),
                          QStringLiteral("verticalLayout_3"),
                          QMargins(0, 0, 0, 0),
                          paramsBottomMargin,
                          {300, 700},
                          false},
                         makeList)
    , m_texts(texts)
{
    // m_texts is initialised after the base class, so the texts can be set only from here on.
    // Inside a constructor the call runs this class's version, not a derived one.
    retranslateUi();
}

HLDictionaryListPage::~HLDictionaryListPage()
{
    if (m_shown)
        disconnect(m_shown, nullptr, this, nullptr);
}

HLDictionaryListWidget *HLDictionaryListPage::listWidget() const
{
    return static_cast<HLDictionaryListWidget *>(HLMasterDetailPage::listWidget());
}

void HLDictionaryListPage::dropStack()
{
    WidgetsStackIface *stack = editors();
    if (!stack)
        return;
    stack->setCurrentObject(nullptr);
    // Fetched while the stack is still there; stack must not be used after setEditors(nullptr).
    QWidget *blank = stack->blankPage();
    stack->releaseAll();
    setEditors(nullptr);
    // removeWidget() takes the page out of the QStackedWidget without deleting it, so without the
    // delete each new binding would leave a blank page behind.
    paramWidgetsStack()->removeWidget(blank);
    delete blank;
}

void HLDictionaryListPage::setItems(QObject *items, bool editEnabled)
{
    // A second binding (a reloaded script) starts from scratch.
    disconnect(listWidget(), nullptr, this, nullptr);
    if (m_shown)
        disconnect(m_shown, nullptr, this, nullptr);
    m_shown = nullptr;
    dropStack();

    bind(items, editEnabled);
    addAction()->setEnabled(editEnabled && items);
    removeAction()->setEnabled(false);

    // The stack has to exist before bindItems(), since the selection changes connected there lead
    // to updateCurrent(), which does nothing without one.
    setEditors(makeStack(paramWidgetsStack()));
    editors()->setEditEnabled(editEnabled);
    bindItems(items, editEnabled);
    updateCurrent();
}

void HLDictionaryListPage::itemRemoved(QObject *item)
{
    WidgetsStackIface *stack = editors();
    if (!stack)
        return;
    // Decided before the release, after which the stack may no longer report item as its current
    // object.
    const bool shown = stack->currentObject() == item || m_shown.data() == item;
    stack->releaseObject(item);
    if (shown) {
        disconnect(item, nullptr, this, nullptr);
        m_shown = nullptr;
        updateCurrent();
        // With nothing selected and the stack already on null, updateCurrent() skips the title, so
        // the removed item's name is cleared here.
        updateParamsTitle();
        updateActionsState();
    }
}

void HLDictionaryListPage::updateCurrent()
{
    WidgetsStackIface *stack = editors();
    if (!stack)
        return;
    HLConfigInstanceIDNamedObject *item = listWidget()->currentItem();
    // With item A in the list, in m_shown and in the stack, only the actions are refreshed; a
    // difference in either of the last two switches the pane.
    if (item != m_shown || stack->currentObject() != item) {
        // The previous item lets go of the title first, so renaming an item that is no longer
        // shown does not touch it.
        if (m_shown)
            disconnect(m_shown, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
                       &HLDictionaryListPage::updateParamsTitle);
        stack->setCurrentObject(item);
        m_shown = item;
        if (item)
            connect(item, &HLConfigInstanceIDNamedObject::displayTextChanged, this,
                    &HLDictionaryListPage::updateParamsTitle);
        updateParamsTitle();
    }
    updateActionsState();
}

void HLDictionaryListPage::updateActionsState()
{
    removeAction()->setEnabled(isEditEnabled() && listWidget()->currentItem());
}

void HLDictionaryListPage::retranslateUi()
{
    const QString add = QCoreApplication::translate(m_texts.context, m_texts.add);
    const QString remove = QCoreApplication::translate(m_texts.context, m_texts.remove);
    addAction()->setText(add);
    addAction()->setToolTip(add);
    removeAction()->setText(remove);
    removeAction()->setToolTip(remove);
    listBox()->setTitle(QCoreApplication::translate(m_texts.context, m_texts.list));
    updateParamsTitle();
}

void HLDictionaryListPage::updateParamsTitle()
{
    paramsBox()->setTitle(m_shown ? QCoreApplication::translate(m_texts.context, m_texts.params).arg(m_shown->displayName())
                                  : QString());
}
