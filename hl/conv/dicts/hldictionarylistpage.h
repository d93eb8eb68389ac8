#ifndef HLDICTIONARYLISTPAGE_H
#define HLDICTIONARYLISTPAGE_H

#include "hl/widgets/hlmasterdetailpage.h"
#include "hl/widgets/panels/hldictionariesconfigpanel.h"
#include "hl/widgets/storedstatewidgetsstacktemplate.h"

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

    void retranslateUi() override;

public slots:
    virtual void addNew() = 0;
    virtual void removeCurrent() = 0;
    void updateCurrent();
    void updateActionsState();
    void updateParamsTitle();

protected:
    // The page's texts, translated in context: the add and remove actions (text and tool tip), the list's box and
    // the parameters' box (%1 the item's name).
    struct Texts
    {
        const char *context;
        const char *add;
        const char *remove;
        const char *list;
        const char *params;
    };

    // uiStateGroup is also the page's object name; the parameters box keeps the layout's bottom margin with
    // paramsBottomMargin. makeList makes the dictionary's list inside the box it is given.
    HLDictionaryListPage(QWidget *parent, const QString &uiStateGroup, const QSize &size, bool paramsBottomMargin,
                         const Texts &texts, const std::function<HLDictionaryListWidget *(QWidget *box)> &makeList);

    // Binds the page to items (the dictionary's list, not owned, outlives the page); binding again drops every
    // parameters widget.
    void setItems(QObject *items, bool editEnabled);
    // Shows items (may be null) in the list, connects their removal to itemRemoved() and the list's selection
    // changes to updateCurrent().
    virtual void bindItems(QObject *items, bool editEnabled) = 0;
    virtual std::unique_ptr<WidgetsStackIface> makeStack(QStackedWidget *stack) const = 0;
    // From the dictionary's removal signal.
    void itemRemoved(QObject *item);

    void addNewItem() override { addNew(); }
    void removeCurrentItem() override { removeCurrent(); }

    HLConfigInstanceIDNamedObject *shownItem() const { return m_shown; }
    QWidget *shownWidget() const { return currentEditor(); }
    HLDictionaryListWidget *listWidget() const;

private:
    void dropStack();

    Texts m_texts;
    QPointer<HLConfigInstanceIDNamedObject> m_shown;
};

// The parameters widgets of a dictionary page, one per Item shown, made on first display: a Widget with no parent,
// then its setItem (the item, the edit flag).
template <class Item, class Widget>
class HLDictionaryParamWidgetsStack : public StoredStateWidgetsStackTemplate<Item, Widget>
{
public:
    using StoredStateWidgetsStackTemplate<Item, Widget>::StoredStateWidgetsStackTemplate;

protected:
    Widget *createWidget(Item *item, bool editEnabled) override
    {
        auto *widget = new Widget;
        widget->setItem(item, editEnabled);
        return widget;
    }
};

// The page of a dictionary from its parts: the dictionary (Items) of Item, its list widget (List, made on the page),
// the items' parameters widgets (ParamsWidget) and their stack (Stack); the dictionaries panel hosts it.
template <class Items, class Item, class List, class ParamsWidget, class Stack>
class HLDictionaryListPageOf : public HLDictionaryListPage, public HLDictionaryConfigPage<Items>
{
public:
    using ItemsType = Items;
    using ItemType = Item;
    using ParamsWidgetType = ParamsWidget;

    QWidget *pageWidget() override { return this; }
    // Binds the page to items (not owned, outlive the page); binding again drops every parameters widget.
    void setConfig(Items *items, bool editEnabled) override { setItems(items, editEnabled); }

    List *list() const { return static_cast<List *>(listWidget()); }
    // The parameters widget shown, or null.
    ParamsWidget *shownParamsWidget() const { return static_cast<ParamsWidget *>(shownWidget()); }

protected:
    HLDictionaryListPageOf(QWidget *parent, const QString &uiStateGroup, const QSize &size, bool paramsBottomMargin,
                           const Texts &texts)
        : HLDictionaryListPage(parent, uiStateGroup, size, paramsBottomMargin, texts,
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
