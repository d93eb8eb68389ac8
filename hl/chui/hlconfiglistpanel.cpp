/*
 * Ties a list of configuration items to a stack of editors: the list's current item decides which
 * editor shows, while additions and removals go to the modification tracker as operations instead
 * of touching the list here. Each binding starts in setPanelConfig, which drops the old editors,
 * shows the new items and ends in currentItemUpdate to bring editor and actions into step. The
 * steps that differ by family are virtual, so a binding can only be made once the derived page is
 * constructed.
 */
#include "hl/chui/hlconfiglistpanel.h"

#include "hl/chui/hlconfiglistwidget.h"
#include "hl/edit/hlconfigmodificationop.h"
#include "hl/edit/hlconfigmodificationtracker.h"

#include <QAction>

HLConfigListPanel::HLConfigListPanel(QWidget *parent, const Names &names,
                                     const std::function<HLConfigListWidget *(QWidget *)> &makeList)
    : HLMasterDetailPage(parent,
                         {names.uiStateGroup,
                          QSize(names.width, 300),
                          names.narrowMargins,
                          names.addAction,
                          names.removeAction,
                          names.listBox,
                          names.list,
                          QStringLiteral("groupBox"),
                          QStringLiteral("verticalLayout_4"),
                          QMargins(3, 3, 3, 3),
                          false,
                          {300, 500},
                          true},
                         makeList)
{
    setWindowTitle(QString());
}

void HLConfigListPanel::setPanelConfig(HLConfig *config, bool editEnabled)
{
    // A new binding: nothing of the previous one stays.
    releaseEditors();
    m_config = config;
    bind(itemsOf(config), editEnabled);

    // Made here and not in the constructor, where the derived makeEditors cannot be called yet;
    // later bindings reuse the same stack.
    if (!editors())
        setEditors(makeEditors(paramWidgetsStack()));
    editors()->setEditEnabled(editEnabled);
    // Also without edit rights: a cached editor must never outlive its item.
    showItems(items(), editEnabled);

    if (items()) {
        connect(items(), &QObject::destroyed, this, [this] {
            releaseEditors();
            updateActionsState();
        });
    }
    // The panel is bound repeatedly, and without the unique connection the slot would run once per
    // binding made so far.
    connect(listWidget(), &HLConfigListWidget::currentItemChanged, this, &HLConfigListPanel::currentItemUpdate,
            Qt::UniqueConnection);
    currentItemUpdate();
}

HLConfigListWidget *HLConfigListPanel::listWidget() const
{
    return static_cast<HLConfigListWidget *>(HLMasterDetailPage::listWidget());
}

void HLConfigListPanel::addNewItem()
{
    if (!isEditEnabled() || !items())
        return;
    // Owned here so that the early return below frees the operation; release then hands it to the
    // tracker.
    std::unique_ptr<HLConfigModificationOp> op(chooseAddOp());
    // The configuration may have gone while the dialog was open.
    if (!op || !items())
        return;
    HLConfigModificationTracker::instance()->execute(op.release());
}

int HLConfigListPanel::addPosition() const
{
    const int row = listWidget()->currentRow();
    // With row 2 selected the new item goes to position 3.
    return row < 0 ? -1 : row + 1;
}

void HLConfigListPanel::removeCurrentItem()
{
    QObject *item = listWidget()->currentItem();
    if (isEditEnabled() && item)
        HLConfigModificationTracker::instance()->execute(makeRemoveOp(item));
}

void HLConfigListPanel::currentItemUpdate()
{
    if (editors())
        editors()->setCurrentObject(listWidget()->currentItem());
    updateActionsState();
}

void HLConfigListPanel::updateActionsState()
{
    addItemAction()->setEnabled(isEditEnabled() && items());
    removeItemAction()->setEnabled(isEditEnabled() && listWidget()->currentItem());
}

void HLConfigListPanel::itemRemoved(QObject *item)
{
    if (editors())
        editors()->releaseObject(item);
    updateActionsState();
}

void HLConfigListPanel::releaseEditors()
{
    if (!editors())
        return;
    // No object is current any more when the editors are released.
    editors()->setCurrentObject(nullptr);
    editors()->releaseAll();
}
