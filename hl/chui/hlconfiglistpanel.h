#ifndef HLCONFIGLISTPANEL_H
#define HLCONFIGLISTPANEL_H

#include "hl/config/hlconfig.h"
#include "hl/widgets/hlmasterdetailpage.h"

#include <QDialog>
#include <QPointer>

class HLConfigListWidget;
class HLConfigModificationOp;

// A configurator page of one family's list: the script's items on the left (add through the family's kind
// dialog, remove, rename in place), the selected item's parameter editor on the right, made on first selection and
// kept while the item exists. Every change is an operation; without edit rights there is no tool bar, the actions
// are disabled and the names are read-only. A family's page derives it. GUI thread only.
class HLConfigListPanel : public HLMasterDetailPage
{
    Q_OBJECT
public:
    // Binds the configuration (not owned); called by the configurator whenever it hands its pages a
    // configuration, again after an import: the editors of the previous binding go.
    void setPanelConfig(HLConfig *config, bool editEnabled);
    HLConfig *config() const { return m_config; }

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

    void addNewItem() override;
    void removeCurrentItem() override;
    void currentItemUpdate();
    // From the list's removal signal: the item's editor goes.
    void itemRemoved(QObject *item);

    // Below the selected row; -1 (the end) when none is selected.
    int addPosition() const;
    HLConfigListWidget *listWidget() const;
    QAction *addItemAction() const { return addAction(); }
    QAction *removeItemAction() const { return removeAction(); }

private:
    void releaseEditors();

    QPointer<HLConfig> m_config;
};

// The page of a family from its parts: the configuration's list (Ctl::fromRoot), its items, the items' editors
// (Stack), the kind dialog (Dialog, with selectedPlugin()) and the add (kind, position) and remove (item) operations.
template <class Ctl, class Item, class Stack, class Dialog, class AddOp, class RemoveOp>
class HLConfigListPanelOf : public HLConfigListPanel
{
protected:
    using HLConfigListPanel::HLConfigListPanel;

    QObject *itemsOf(HLConfig *config) const final { return Ctl::fromRoot(config); }
    std::unique_ptr<WidgetsStackIface> makeEditors(QStackedWidget *stack) const final
    {
        return std::make_unique<WidgetsStackAdapter<Stack, Item>>(stack);
    }
    HLConfigModificationOp *chooseAddOp() final
    {
        // The dialog keeps its state as it closes, before the operation runs.
        const auto *plugin = [this] {
            Dialog dialog(this);
            return dialog.exec() == QDialog::Accepted ? dialog.selectedPlugin() : nullptr;
        }();
        return plugin ? new AddOp(plugin, addPosition()) : nullptr;
    }
    HLConfigModificationOp *makeRemoveOp(QObject *item) const final { return new RemoveOp(static_cast<Item *>(item)); }
};

#endif // HLCONFIGLISTPANEL_H
