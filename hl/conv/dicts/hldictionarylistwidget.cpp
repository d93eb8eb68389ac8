/*
 * Sets up the table that dictionary lists share and switches its in-place editing. The form is
 * filled by a lambda called at once, because the base constructor needs it complete.
 */
#include "hl/conv/dicts/hldictionarylistwidget.h"

#include "hl/edit/hluistatekeys.h"
#include "hl/widgets/tables/tableparamsview.h"

HLDictionaryListWidget::HLDictionaryListWidget(QWidget *parent, const QString &uiStateGroup, const QSize &size)
    : HLListEditor(parent, [&] {
        Form form;
        form.uiStateGroup = uiStateGroup;
        form.viewKey = HLUiStateKeys::tableView();
        form.viewName = QStringLiteral("view");
        form.size = size;
        form.focusOnView = true;
        return form;
    }())
{}

void HLDictionaryListWidget::setViewEditEnabled(bool editEnabled)
{
    // Triggers are set explicitly when editing is on; the other branch makes the whole view
    // read-only.
    if (editEnabled)
        view()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    else
        view()->setReadOnly(true);
}
