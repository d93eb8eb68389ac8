#ifndef HLCONFIGLISTWIDGET_H
#define HLCONFIGLISTWIDGET_H

#include <QPointer>
#include <QWidget>

class QAbstractItemModel;
class TableParamsModelIface;
class TableParamsView;

// A script's items of one family as a table (kind, custom name) with one selected row: a sensible row stays
// selected as items come and go, and every change of the selected item is announced. The table's header is kept in
// the widget's UI-state group. A family's list derives it with its model. GUI thread only.
class HLConfigListWidget : public QWidget
{
    Q_OBJECT

public:
    ~HLConfigListWidget() override;

    // The first selected row, -1 when none is selected.
    int currentRow() const;
    // Nothing for a row out of range.
    void selectRow(int row);

    TableParamsView *view() const { return m_view; }
    // The item of the selected row, null when none.
    virtual QObject *currentItem() const = 0;

signals:
    void currentItemChanged();

protected:
    // uiStateGroup is also the object name; the view is named viewName and its header kept under viewKey.
    HLConfigListWidget(QWidget *parent, const QString &uiStateGroup, const QString &viewName, const QString &viewKey);
    // Once, from the family's constructor: the model (owned by the family's list) the table shows.
    void setListModel(QAbstractItemModel *model, TableParamsModelIface *iface);

private:
    void onSelectionChanged();
    // Rows went or the model was reset: a selection cleared without a signal is announced too.
    void onRowsGone();

    const QString m_uiStateGroup;
    const QString m_viewKey;
    QAbstractItemModel *m_model = nullptr;
    TableParamsView *m_view;
    QPointer<QObject> m_announced;
};

#endif // HLCONFIGLISTWIDGET_H
