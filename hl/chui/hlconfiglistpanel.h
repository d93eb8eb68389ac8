#ifndef HLCONFIGLISTPANEL_H
#define HLCONFIGLISTPANEL_H

#include "hl/config/hlconfig.h"
#include "hl/widgets/hlbasewidget.h"
#include "hl/widgets/widgetsstackadapter.h"

#include <QPointer>

#include <functional>
#include <memory>

class HLConfigListWidget;
class HLConfigModificationOp;
class HLSideToolBarCtl;
class QAction;
class QGroupBox;
class QSplitter;
class QStackedWidget;

// A configurator page of one family's list: the script's items on the left (add through the family's kind
// dialog, remove, rename in place), the selected item's parameter editor on the right, made on first selection and
// kept while the item exists. Every change is an operation; without edit rights there is no tool bar, the actions
// are disabled and the names are read-only. "Ctrl+A" and "Del" act only while the focus is in the list. The
// splitter is kept in the page's UI-state group. A family's page derives it. GUI thread only.
class HLConfigListPanel : public HLBaseWidget
{
    Q_OBJECT
public:
    ~HLConfigListPanel() override;

    // Binds the configuration (not owned); called by the configurator whenever it hands its pages a
    // configuration, again after an import: the editors of the previous binding go.
    void setPanelConfig(HLConfig *config, bool editEnabled);
    HLConfig *config() const { return m_config; }

    // Null while editing is disabled.
    HLSideToolBarCtl *toolBar() const { return m_toolBar; }
    QSplitter *splitter() const { return m_splitter; }
    QStackedWidget *paramWidgetsStack() const { return m_cfgWgtsStack; }

public slots:
    void updateActionsState();

protected:
    // The object names of the page's parts; uiStateGroup is the page's object name too.
    struct Names
    {
        QString uiStateGroup;
        int width;
        // Margins of 3 around the splitter; the layout's default otherwise.
        bool narrowMargins;
        const char *addAction;
        const char *removeAction;
        QString listBox;
        QString list;
    };
    // makeList makes the family's list inside the box it is given. The family's constructor then calls
    // retranslateUi().
    HLConfigListPanel(QWidget *parent, const Names &names,
                      const std::function<HLConfigListWidget *(QWidget *box)> &makeList);

    // The configuration's list of the family; null when it has none.
    virtual QObject *itemsOf(HLConfig *config) const = 0;
    // Shows items (null: none) in the list and connects their removal to itemRemoved().
    virtual void showItems(QObject *items, bool editEnabled) = 0;
    // Made on the first binding.
    virtual std::unique_ptr<WidgetsStackIface> makeEditors(QStackedWidget *stack) const = 0;
    // Runs the family's kind dialog; the addition of the chosen kind at addPosition(), null when none was chosen.
    virtual HLConfigModificationOp *chooseAddOp() = 0;
    // The removal of item.
    virtual HLConfigModificationOp *makeRemoveOp(QObject *item) const = 0;

    void addNewItem();
    void removeCurrentItem();
    void currentItemUpdate();
    // From the list's removal signal: the item's editor goes.
    void itemRemoved(QObject *item);

    // Below the selected row; -1 (the end) when none is selected.
    int addPosition() const;
    QObject *items() const { return m_items; }
    QWidget *currentEditor() const;
    HLConfigListWidget *listWidget() const { return m_list; }
    QAction *addItemAction() const { return m_actionAdd; }
    QAction *removeItemAction() const { return m_actionRemove; }
    QGroupBox *listBox() const { return m_listBox; }
    QGroupBox *paramsBox() const { return m_paramsBox; }

private:
    void releaseEditors();

    const QString m_uiStateGroup;
    QPointer<HLConfig> m_config;
    QPointer<QObject> m_items;
    bool m_editEnabled = false;
    std::unique_ptr<WidgetsStackIface> m_editors;
    HLSideToolBarCtl *m_toolBar = nullptr;
    QAction *m_actionAdd;
    QAction *m_actionRemove;
    QSplitter *m_splitter;
    QGroupBox *m_listBox;
    HLConfigListWidget *m_list;
    QGroupBox *m_paramsBox;
    QStackedWidget *m_cfgWgtsStack;
};

#endif // HLCONFIGLISTPANEL_H
