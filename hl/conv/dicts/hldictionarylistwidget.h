#ifndef HLDICTIONARYLISTWIDGET_H
#define HLDICTIONARYLISTWIDGET_H

#include "hl/config/hlconfiginstanceidnamedobject.h"
#include "hl/widgets/tables/hllisteditor.h"

// A dictionary's items as a table with one selected row; double clicks are reported (accepted). A dictionary's list
// derives it with its models and saves its header from its destructor. GUI thread only.
class HLDictionaryListWidget : public HLListEditor<HLConfigInstanceIDNamedObject>
{
    Q_OBJECT
public:
    // -1 when no row is selected.
    int currentRow() const { return selectedRow(); }

protected:
    // uiStateGroup is also the object name.
    HLDictionaryListWidget(QWidget *parent, const QString &uiStateGroup, const QSize &size);
    // Names can be edited in place only with editEnabled.
    void setViewEditEnabled(bool editEnabled);
};

#endif // HLDICTIONARYLISTWIDGET_H
