#ifndef HLMASTERDETAILPAGE_H
#define HLMASTERDETAILPAGE_H

#include "hl/widgets/hlbasewidget.h"
#include "hl/widgets/widgetsstackadapter.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>

class HLListEditorBase;
class HLSideToolBarCtl;
class QAction;
class QGroupBox;
class QSplitter;
class QStackedWidget;

// A page of one list: the items in a list editor in a titled box on the left, with add and remove on a side tool
// bar (only while editing is enabled) and in the list's context menu, the selected item's editor on the right in a
// parameters box, one editor per item kept in a widgets stack. "Ctrl+A" and "Del" act only while the focus is in
// the list, as other lists share the page. The splitter is kept in the page's UI-state group. A page of a family
// derives it and decides when the editors are made and which one shows. GUI thread only.
class HLMasterDetailPage : public HLBaseWidget
{
    Q_OBJECT
public:
    ~HLMasterDetailPage() override;

    bool isEditEnabled() const { return m_editEnabled; }
    // Null until editing was enabled once.
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }
    QSplitter *splitter() const { return m_splitter; }
    QStackedWidget *paramWidgetsStack() const { return m_stack; }
    QAction *addAction() const { return m_actionAdd; }
    QAction *removeAction() const { return m_actionRemove; }
    QGroupBox *paramsBox() const { return m_paramsBox; }

protected:
    // The object names and sizes of the page's parts.
    struct Form
    {
        // Also the page's object name.
        QString uiStateGroup;
        QSize size;
        // Margins of 3 around the splitter; the layout's default otherwise.
        bool narrowMargins;
        const char *addAction;
        const char *removeAction;
        QString listBox;
        QString list;
        QString paramsBox;
        QString paramsLayout;
        QMargins paramsMargins;
        // The parameters layout keeps its default bottom margin.
        bool paramsBottomMargin;
        QList<int> splitterSizes;
        // The actions go to the list's table (its context menu) rather than to the list widget.
        bool actionsOnView;
    };
    // makeList makes the list inside the box it is given. The family's constructor then calls retranslateUi().
    HLMasterDetailPage(QWidget *parent, const Form &form,
                       const std::function<HLListEditorBase *(QWidget *box)> &makeList);

    // Starts a binding to items (not owned): the previous items are no longer followed; the tool bar comes up the
    // first time editing is enabled and shows only while it is.
    void bind(QObject *items, bool editEnabled);
    // Behind the actions, while editing is enabled.
    virtual void addNewItem() = 0;
    virtual void removeCurrentItem() = 0;

    QObject *items() const { return m_items; }
    HLListEditorBase *listWidget() const { return m_list; }
    QGroupBox *listBox() const { return m_listBox; }
    // The item editors; null until the family makes them.
    WidgetsStackIface *editors() const { return m_editors.get(); }
    void setEditors(std::unique_ptr<WidgetsStackIface> editors) { m_editors = std::move(editors); }
    // The editor shown; null without editors.
    QWidget *currentEditor() const;

private:
    const QString m_uiStateGroup;
    QPointer<QObject> m_items;
    bool m_editEnabled = false;
    std::unique_ptr<WidgetsStackIface> m_editors;
    HLSideToolBarCtl *m_toolBar = nullptr;
    bool m_actionsOnView;
    QAction *m_actionAdd;
    QAction *m_actionRemove;
    QSplitter *m_splitter;
    QGroupBox *m_listBox;
    HLListEditorBase *m_list;
    QGroupBox *m_paramsBox;
    QStackedWidget *m_stack;
};

#endif // HLMASTERDETAILPAGE_H
