#ifndef HLDICTIONARYLISTPAGE_H
#define HLDICTIONARYLISTPAGE_H

#include "hl/widgets/hlmasterdetailpage.h"

#include <QPointer>

#include <functional>
#include <memory>

class HLConfigInstanceIDNamedObject;
class HLDictionaryListWidget;

// A tab of the dictionaries panel: a dictionary's items on the left with adding and removing, the selected item's
// parameters on the right under a title that follows the item, one parameters widget per item shown, made on first
// display. A dictionary's page derives it. GUI thread only.
class HLDictionaryListPage : public HLMasterDetailPage
{
    Q_OBJECT
public:
    ~HLDictionaryListPage() override;

    QStackedWidget *paramsStack() const { return paramWidgetsStack(); }

public slots:
    virtual void addNew() = 0;
    virtual void removeCurrent() = 0;
    void updateCurrent();
    void updateActionsState();
    void updateParamsTitle();

protected:
    // uiStateGroup is also the page's object name; the parameters box keeps the layout's bottom margin with
    // paramsBottomMargin. makeList makes the dictionary's list inside the box it is given. The dictionary's
    // constructor then calls retranslateUi().
    HLDictionaryListPage(QWidget *parent, const QString &uiStateGroup, const QSize &size, bool paramsBottomMargin,
                         const std::function<HLDictionaryListWidget *(QWidget *box)> &makeList);

    // Binds the page to items (the dictionary's list, not owned, outlives the page); binding again drops every
    // parameters widget.
    void setItems(QObject *items, bool editEnabled);
    // Shows items (may be null) in the list, connects their removal to itemRemoved() and the list's selection
    // changes to updateCurrent().
    virtual void bindItems(QObject *items, bool editEnabled) = 0;
    virtual std::unique_ptr<WidgetsStackIface> makeStack(QStackedWidget *stack) const = 0;
    // The title of the parameters box while shown is shown.
    virtual QString paramsTitle(HLConfigInstanceIDNamedObject *shown) const = 0;
    // From the dictionary's removal signal.
    void itemRemoved(QObject *item);

    void addNewItem() override { addNew(); }
    void removeCurrentItem() override { removeCurrent(); }

    HLConfigInstanceIDNamedObject *shownItem() const { return m_shown; }
    QWidget *shownWidget() const { return currentEditor(); }
    HLDictionaryListWidget *listWidget() const;

private:
    void dropStack();

    QPointer<HLConfigInstanceIDNamedObject> m_shown;
};

// The page of a dictionary from its parts: the dictionary (Items) of Item, its list widget (List, made on the page),
// the items' parameters widgets (ParamsWidget) and their stack (Stack).
template <class Items, class Item, class List, class ParamsWidget, class Stack>
class HLDictionaryListPageOf : public HLDictionaryListPage
{
public:
    using ItemsType = Items;
    using ItemType = Item;
    using ParamsWidgetType = ParamsWidget;

    List *list() const { return static_cast<List *>(listWidget()); }
    // The parameters widget shown, or null.
    ParamsWidget *shownParamsWidget() const { return static_cast<ParamsWidget *>(shownWidget()); }

protected:
    HLDictionaryListPageOf(QWidget *parent, const QString &uiStateGroup, const QSize &size, bool paramsBottomMargin)
        : HLDictionaryListPage(parent, uiStateGroup, size, paramsBottomMargin,
                               [](QWidget *box) { return new List(box); })
    {}

    Items *dictionary() const { return static_cast<Items *>(items()); }
    Item *shownOne() const { return static_cast<Item *>(shownItem()); }
    std::unique_ptr<WidgetsStackIface> makeStack(QStackedWidget *stack) const final
    {
        return std::make_unique<WidgetsStackAdapter<Stack, Item>>(stack);
    }
};

#endif // HLDICTIONARYLISTPAGE_H
