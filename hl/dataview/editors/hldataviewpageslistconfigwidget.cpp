/*
 * Lists the pages of one window and keeps the group title, the selection and the actions in step
 * with it. The shown window is stored in the model alone, and the methods here read it from there,
 * so setWindow and onWindowRemoved update the model before they refresh anything else. The base
 * class drives the list and calls announce, canAdd and makeAddOp for the parts specific to pages.
 */
#include "hl/dataview/editors/hldataviewpageslistconfigwidget.h"

#include "hl/dataview/model/hlconfigdataview.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QAction>
#include <QGroupBox>

HLDataviewPagesListConfigWidget::HLDataviewPagesListConfigWidget(QWidget *parent)
    : HLDataviewItemsListOf(parent, {QStringLiteral("HLDataviewPagesListConfigWidget"), QStringLiteral("PagesView"),
                                     QStringLiteral("pagesView"), 269, "actionAddPage", "actionRemovePage",
                                     "actionMovePageUp", "actionMovePageDown"})
{
    // Virtual, but called from the constructor it runs this class's version; the actions already
    // exist, made by the base class.
    retranslateUi();
}

HLDataviewPagesListConfigWidget::~HLDataviewPagesListConfigWidget() = default;

void HLDataviewPagesListConfigWidget::retranslateUi()
{
    addItemAction()->setText(tr("Add page"));
    addItemAction()->setToolTip(tr("Add page"));
    removeItemAction()->setText(tr("Remove page"));
    removeItemAction()->setToolTip(tr("Remove page"));
    moveUpAction()->setText(tr("Move page up"));
    moveDownAction()->setText(tr("Move page down"));
    updateTitle();
}

void HLDataviewPagesListConfigWidget::init(HLConfigDataview *dataview, bool editEnabled)
{
    // The window shown may go also while the list is read-only.
    if (dataview)
        connect(dataview, &HLConfigDataview::windowRemoved, this, &HLDataviewPagesListConfigWidget::onWindowRemoved,
                Qt::UniqueConnection);
    // Runs for a null data view too; just the windowRemoved connection is left out.
    initList(editEnabled);
}

HLConfigDataviewWindow *HLDataviewPagesListConfigWidget::window() const
{
    return model()->window();
}

HLConfigDataviewPage *HLDataviewPagesListConfigWidget::currentPage() const
{
    // pageAt checks the row, so a row outside the list gives null.
    return model()->pageAt(selectedRow());
}

void HLDataviewPagesListConfigWidget::setWindow(HLConfigDataviewWindow *window)
{
    // The old window has to be read before the model takes the new one, or its title signal would
    // stay connected and keep refreshing this list.
    if (HLConfigDataviewWindow *old = model()->window())
        disconnect(old, &HLConfigDataviewWindow::titleChanged, this, &HLDataviewPagesListConfigWidget::updateTitle);
    model()->setWindow(window);
    updateTitle();
    if (window) {
        connect(window, &HLConfigDataviewWindow::titleChanged, this, &HLDataviewPagesListConfigWidget::updateTitle);
        // Does nothing for a window without pages, as row 0 is then outside the model.
        selectPage(0);
    }
    updateActionsState();
}

void HLDataviewPagesListConfigWidget::onWindowRemoved(HLConfigDataviewWindow *window)
{
    // The signal comes for every window of the data view; removing one that is not shown leaves
    // the list alone.
    if (!window || window != model()->window())
        return;
    disconnect(window, &HLConfigDataviewWindow::titleChanged, this, &HLDataviewPagesListConfigWidget::updateTitle);
    model()->setWindow(nullptr);
    updateTitle();
    updateActionsState();
}

void HLDataviewPagesListConfigWidget::selectPage(int row)
{
    if (row < 0 || row >= model()->rowCount())
        return;
    view()->selectRow(row);
    view()->setFocus(Qt::OtherFocusReason);
}

void HLDataviewPagesListConfigWidget::selectPage(HLConfigDataviewPage *page)
{
    if (!page || !model()->window())
        return;
    // A page of another window gives -1. The row is also checked against the model, whose rows may
    // not yet match the window's pages.
    const int row = int(model()->window()->pages().indexOf(page));
    if (row >= 0 && row < model()->rowCount())
        selectPage(row);
}

void HLDataviewPagesListConfigWidget::updateTitle()
{
    HLConfigDataviewWindow *window = model()->window();
    groupBox()->setTitle(window ? tr("Pages of window \"%1\"").arg(window->title()) : QString());
}

void HLDataviewPagesListConfigWidget::announce(QObject *item)
{
    // The cast is unchecked and relies on the list holding nothing but pages.
    emit currentPageChanged(static_cast<HLConfigDataviewPage *>(item));
}

bool HLDataviewPagesListConfigWidget::canAdd() const
{
    // A new page needs a window to go into, and makeAddOp passes that window on without a check of
    // its own.
    return model()->window();
}

HLConfigModificationOp *HLDataviewPagesListConfigWidget::makeAddOp(int position) const
{
    return new HLDataviewOpPageAdd(model()->window(), position);
}
