#ifndef HLDICTIONARYLISTWIDGET_H
#define HLDICTIONARYLISTWIDGET_H

#include "hl/widgets/hlbasewidget.h"

#include <QString>

class HLConfigInstanceIDNamedObject;
class QAbstractItemModel;
class TableParamsModelIface;
class TableParamsView;

// A dictionary's items as a table with one selected row; double clicks are reported. The table's header is kept in
// the widget's UI-state group. A dictionary's list derives it with its models. GUI thread only.
class HLDictionaryListWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    ~HLDictionaryListWidget() override;

    // -1 when no row is selected.
    int currentRow() const;
    // The item of the selected row, null when none.
    virtual HLConfigInstanceIDNamedObject *currentItem() const = 0;

    TableParamsView *view() const { return m_view; }

signals:
    // A row was double-clicked.
    void accepted();

protected:
    // uiStateGroup is also the object name.
    HLDictionaryListWidget(QWidget *parent, const QString &uiStateGroup, const QSize &size);
    // Once, from the dictionary's constructor: the models the table shows (owned by the dictionary's list).
    void setListModel(TableParamsModelIface *iface, QAbstractItemModel *model);
    // From the dictionary's destructor, while its models still exist.
    void saveViewState();
    // Names can be edited in place only with editEnabled.
    void setViewEditEnabled(bool editEnabled);

private:
    const QString m_uiStateGroup;
    TableParamsView *m_view;
};

#endif // HLDICTIONARYLISTWIDGET_H
