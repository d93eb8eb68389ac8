#ifndef HLCONFIGLISTWIDGET_H
#define HLCONFIGLISTWIDGET_H

#include "hl/widgets/tables/hllisteditor.h"

// A script's items of one family as a table (kind, custom name; the name shows whole, the kind takes the rest). A
// family's list derives it with its model (setListModel). GUI thread only.
class HLConfigListWidget : public HLListEditor<QObject>
{
    Q_OBJECT
public:
    // The first selected row, -1 when none is selected.
    int currentRow() const { return selectedRow(); }

protected:
    // uiStateGroup is also the object name; the view is named viewName and its header kept under viewKey.
    HLConfigListWidget(QWidget *parent, const QString &uiStateGroup, const QString &viewName, const QString &viewKey);
};

#endif // HLCONFIGLISTWIDGET_H
