/*
 * Declares two table models, the widgets that show them, and the view that joins both. The list
 * model follows a measurements control, and the values model follows a single measurement.
 * Controls and measurements are held through QPointer because they can be destroyed while still on
 * display. The view takes the control through setCtl() and keeps the values in step with the
 * list's current row.
 */
#ifndef HLTIMEGRAPHGROUPMEASLISTWIDGET_H
#define HLTIMEGRAPHGROUPMEASLISTWIDGET_H

#include "hl/dataview/timegraph/hltimegraphgroupitemslistwidget.h"
#include "hl/dataview/timegraph/hltimegraphgroupmeasctl.h"
#include "hl/edit/tableparamsmodel.h"

#include <QPointer>

class QSplitter;
class TableParamsView;

// The measurements of one measurements control, one row each: "Saved", "Name", "Horizontal offs", "Vertical
// offs", "Marker 1", "Marker 2", "Time".
class HLTimeGraphGroupMeasListModel : public TableParamsModel<HLTimeGraphGroupMeas>
{
    Q_OBJECT
public:
    HLTimeGraphGroupMeasListModel();
    ~HLTimeGraphGroupMeasListModel() override;

    void setCtl(HLTimeGraphGroupMeasCtl *ctl, const HLTimeFormat *format);
    HLTimeGraphGroupMeasCtl *ctl() const { return m_ctl.data(); }
    const HLTimeFormat *timeFormat() const { return m_format; }
    // QList::value() returns null for a row outside the list, so -1 for "no current row" gives no
    // measurement.
    HLTimeGraphGroupMeas *measAt(int row) const { return items.value(row); }

public slots:
    void onAppend(HLTimeGraphGroupMeas &meas, int pos);
    void onRemoved(HLTimeGraphGroupMeas &meas);
    // Finds its row through sender(), so it has to be reached by a signal.
    void onMeasChanged();

protected:
    // Connects the state's signals for a new row; itemRemoved() is its counterpart and has to undo
    // the same connections.
    void itemAdded(int row, HLTimeGraphGroupMeas *item) override;
    void itemRemoved(int row, HLTimeGraphGroupMeas *item) override;

private:
    QPointer<HLTimeGraphGroupMeasCtl> m_ctl;
    // Borrowed and never deleted here, so the format has to live as long as the model uses it.
    const HLTimeFormat *m_format = nullptr;
};

// One value line of a plot measurement's box.
struct HLTimeGraphPlotMeasCh
{
    HLTimeGraphPlotMeas *meas;
    // Picks both the line in the values box and the channel of the plot.
    int index;
};

// The per-channel differences of one measurement: "Graph", "Channel", "Delta"; read-only.
class HLTimeGraphGroupMeasValuesModel : public TableParamsModel<HLTimeGraphPlotMeasCh>
{
    Q_OBJECT
public:
    HLTimeGraphGroupMeasValuesModel();
    ~HLTimeGraphGroupMeasValuesModel() override;

    void setMeas(HLTimeGraphGroupMeas *meas);
    void clear();

public slots:
    void updateValues();

private:
    void disconnectAll();

    QPointer<HLTimeGraphGroupMeas> m_meas;
    // The plot measurements whose valuesUpdated signal is connected, kept so that disconnectAll()
    // can find them again.
    QList<QPointer<HLTimeGraphPlotMeas>> m_plotMeas;
    // The owning list of the row objects; clear() deletes them after the base model has dropped
    // its pointers.
    QList<HLTimeGraphPlotMeasCh *> m_rows;
};

// Owns the list model and maps the current row to its measurement.
class HLTimeGraphGroupMeasListWidget : public HLTimeGraphGroupItemsListWidget
{
    Q_OBJECT
public:
    explicit HLTimeGraphGroupMeasListWidget(QWidget *parent = nullptr);
    ~HLTimeGraphGroupMeasListWidget() override;

    void setCtl(HLTimeGraphGroupMeasCtl *ctl, const HLTimeFormat *format, bool editable);
    HLTimeGraphGroupMeasListModel *model() { return &m_model; }
    HLTimeGraphGroupMeas *currentMeas() const { return m_model.measAt(currentRow()); }

private:
    HLTimeGraphGroupMeasListModel m_model;
};

// The values of the shown measurement, titled "Measurement '%1' values".
class HLTimeGraphGroupMeasValuesWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLTimeGraphGroupMeasValuesWidget(QWidget *parent = nullptr);
    ~HLTimeGraphGroupMeasValuesWidget() override;

    void setMeas(HLTimeGraphGroupMeas *meas);
    void clear();
    QGroupBox *group() const { return m_group; }
    HLTimeGraphGroupMeasValuesModel *model() { return &m_model; }

public slots:
    void updateTitle();

private:
    QPointer<HLTimeGraphGroupMeas> m_meas;
    QGroupBox *m_group;
    TableParamsView *m_view;
    // Destroyed before the child view, so the destructor detaches the view first.
    HLTimeGraphGroupMeasValuesModel m_model;
};

// "Measurements": the measurements list beside the values of the selected one, with Add, Remove and Configure.
class HLTimeGraphGroupMeasViewWidget : public HLTimeGraphGroupItemsViewWidget
{
    Q_OBJECT
public:
    explicit HLTimeGraphGroupMeasViewWidget(QWidget *parent = nullptr);
    ~HLTimeGraphGroupMeasViewWidget() override;

    void setCtl(HLTimeGraphGroupMeasCtl *ctl, const HLTimeFormat *format, bool editable);
    HLTimeGraphGroupMeasListWidget *list() const { return m_list; }
    HLTimeGraphGroupMeasValuesWidget *measValues() const { return m_values; }

public slots:
    void addNew() override;
    void removeCurrent() override;
    void configureCurrent() override;
    // Brings the values and the actions in line with the list's current row.
    void updateCurrent();

protected:
    bool hasCurrent() const override;
    void retranslateUi() override;

private:
    QPointer<HLTimeGraphGroupMeasCtl> m_ctl;
    QSplitter *m_splitter;
    HLTimeGraphGroupMeasListWidget *m_list;
    HLTimeGraphGroupMeasValuesWidget *m_values;
};

#endif // HLTIMEGRAPHGROUPMEASLISTWIDGET_H
