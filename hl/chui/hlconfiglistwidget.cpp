/*
 * Configures the table shared by the item lists; the form is filled in a lambda because the base
 * constructor needs it complete before this constructor's body could run.
 */
#include "hl/chui/hlconfiglistwidget.h"

HLConfigListWidget::HLConfigListWidget(QWidget *parent, const QString &uiStateGroup, const QString &viewName,
                                       const QString &viewKey)
    : HLListEditor(parent, [&] {
        Form form;
        form.uiStateGroup = uiStateGroup;
        form.viewKey = viewKey;
        form.viewName = viewName;
        form.size = QSize(400, 300);
        form.stretchColumn = 0;
        form.ownMenu = true;
        return form;
    }())
{}
