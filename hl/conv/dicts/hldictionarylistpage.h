#ifndef HLDICTIONARYLISTPAGE_H
#define HLDICTIONARYLISTPAGE_H

#include "hl/widgets/hlbasewidget.h"
#include "hl/widgets/widgetsstackadapter.h"

#include <QPointer>

#include <functional>
#include <memory>

class HLConfigInstanceIDNamedObject;
class HLDictionaryListWidget;
class HLSideToolBarCtl;
class QAction;
class QGroupBox;
class QSplitter;
class QStackedWidget;

// A tab of the dictionaries panel: a dictionary's items on the left with adding and removing, the selected item's
// parameters on the right, one parameters widget per item shown, made on first display. The add and remove
// shortcuts act only where the focus is in the list. The splitter is kept in the page's UI-state group. A
// dictionary's page derives it. GUI thread only.
class HLDictionaryListPage : public HLBaseWidget
{
    Q_OBJECT
public:
    ~HLDictionaryListPage() override;

    QAction *addAction() const { return m_actionAdd; }
    QAction *removeAction() const { return m_actionRemove; }
    QGroupBox *paramsBox() const { return m_paramsBox; }
    QStackedWidget *paramsStack() const { return m_cfgStack; }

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

    QObject *items() const { return m_items; }
    HLConfigInstanceIDNamedObject *shownItem() const { return m_shown; }
    QWidget *shownWidget() const;
    bool isEditEnabled() const { return m_editEnabled; }
    HLDictionaryListWidget *listWidget() const { return m_list; }
    // The list's box.
    QGroupBox *listBox() const { return m_modulesBox; }

private:
    void dropStack();

    const QString m_uiStateGroup;
    QPointer<QObject> m_items;
    bool m_editEnabled = false;
    std::unique_ptr<WidgetsStackIface> m_stack;
    QPointer<HLConfigInstanceIDNamedObject> m_shown;
    HLSideToolBarCtl *m_toolBar = nullptr;

    QAction *m_actionAdd;
    QAction *m_actionRemove;
    QSplitter *m_splitter;
    QGroupBox *m_modulesBox;
    HLDictionaryListWidget *m_list;
    QWidget *m_converterConfig;
    QGroupBox *m_paramsBox;
    QStackedWidget *m_cfgStack;
};

#endif // HLDICTIONARYLISTPAGE_H
