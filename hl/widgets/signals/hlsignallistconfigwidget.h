#ifndef HLSIGNALLISTCONFIGWIDGET_H
#define HLSIGNALLISTCONFIGWIDGET_H

#include "hl/widgets/signals/hlsignalconfigwidget.h"

#include <QList>

namespace Acq {
class Unit;
}
class HLUnitSelectionWidget;
class QAction;
class QAbstractItemModel;
class QCheckBox;
class QGroupBox;
class QLabel;
class TableParamsModelIface;
class TableParamsView;

// The frame of the editors of signals made of a list (points, steps): the "Periodic" box, the time unit of the
// table, the table in a group box with an add and a remove action on a bottom tool bar. Removing takes the selected
// rows from the highest down; a row added is selected. The table's header state and time unit are kept in the
// settings group of the editor's class. GUI thread only.
class HLSignalListConfigWidget : public HLSignalConfigWidget
{
    Q_OBJECT
public:
    // The object names and texts of one editor's form.
    struct Names
    {
        QString form;       // the editor, also its settings group
        QString addAction;  // "actionAddPoint"
        QString removeAction;
        QString group;      // "pointsGroup"
        QString view;       // "pointsView"
        const char *addText;    // QT_TRANSLATE_NOOP(form, ...)
        const char *removeText;
        const char *groupTitle;
    };

    HLSignalListConfigWidget(QWidget *parent, HLConfigSignal *signal, const HLConfigChannel *channel,
                             bool editEnabled, const Names &names);
    ~HLSignalListConfigWidget() override;

    TableParamsView *view() const { return m_view; }
    QCheckBox *periodicBox() const { return m_periodic; }
    HLUnitSelectionWidget *timeUnitBox() const { return m_timeUnit; }
    QAction *addAction() const { return m_add; }
    QAction *removeAction() const { return m_remove; }
    // The rows of the selected cells, each once, ascending.
    QList<int> selectedRows() const;

    void retranslateUi() override;

public slots:
    void onRowAppend(const QModelIndex &parent, int first_row, int last_row);
    void updateActionsState();
    // Selects the rows first_idx to last_idx, all columns, in place of the selection; nothing out of range.
    void selectRows(int first_idx, int last_idx);
    void setPeriodicMode();
    void setTimeUnit();

protected:
    // Ends the construction: the model in the view, the UI state restored, the connections made. Called by the
    // subclass's constructor once its model holds the list.
    void setModel(TableParamsModelIface *model);
    // Removes the selected rows, the highest first, through removeRow.
    void removeSelectedRows();
    // Removes the list item of that row.
    virtual void removeRow(int row) = 0;
    // Around the removal of several rows (the model rebuilds its rows once, at the end).
    virtual void beginRemovals() {}
    virtual void endRemovals() {}
    // Gives the model the display unit of times.
    virtual void applyTimeUnit(const Acq::Unit &unit) = 0;

private:
    Names m_names;
    TableParamsModelIface *m_model = nullptr;
    QCheckBox *m_periodic;
    QLabel *m_periodicLabel;
    QLabel *m_timeUnitLabel;
    HLUnitSelectionWidget *m_timeUnit;
    QGroupBox *m_group;
    TableParamsView *m_view;
    QAction *m_add;
    QAction *m_remove;
};

#endif // HLSIGNALLISTCONFIGWIDGET_H
