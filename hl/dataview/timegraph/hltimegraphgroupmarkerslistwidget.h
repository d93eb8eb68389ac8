/*
 * Puts the markers of one control into a table with actions to add, remove and configure them. The
 * model holds the rows, the list widget contains that model and turns its current row into a
 * marker, and the outer widget runs its actions against the list. Each of the three takes the
 * control and the time format through its own setCtl(). The slots onAppend() and onRemoved() have
 * the signature of a control's marker signals.
 */
#ifndef HLTIMEGRAPHGROUPMARKERSLISTWIDGET_H
#define HLTIMEGRAPHGROUPMARKERSLISTWIDGET_H

#include "hl/dataview/timegraph/hltimegraphgroupitemslistwidget.h"
#include "hl/dataview/timegraph/hltimegraphgroupmarkersctl.h"
#include "hl/edit/tableparamsmodel.h"

#include <QPointer>

// The markers of one markers control, one row each: "Saved", "Name", "Vertical offs", "Time".
class HLTimeGraphGroupMarkersListModel : public TableParamsModel<HLTimeGraphGroupMarker>
{
    Q_OBJECT
public:
    HLTimeGraphGroupMarkersListModel();
    ~HLTimeGraphGroupMarkersListModel() override;

    void setCtl(HLTimeGraphGroupMarkersCtl *ctl, const HLTimeFormat *format);
    void setReadOnly(bool readOnly) { this->readOnly = readOnly; }
    HLTimeGraphGroupMarker *markerAt(int row) const { return items.value(row); }
    int markerRow(const HLTimeGraphGroupMarker *marker) const { return itemRow(marker); }
    const HLTimeFormat *timeFormat() const { return m_format; }

public slots:
    void onAppend(HLTimeGraphGroupMarker &marker, int pos);
    void onRemoved(HLTimeGraphGroupMarker &marker);

protected:
    void itemAdded(int row, HLTimeGraphGroupMarker *item) override;
    void itemRemoved(int row, HLTimeGraphGroupMarker *item) override;

private:
    void onMarkerChanged();

    // Guarded pointer: it reads as null once the control has been destroyed.
    QPointer<HLTimeGraphGroupMarkersCtl> m_ctl;
    // Plain pointer, which does not clear itself as m_ctl does, so the format must outlive its use
    // here.
    const HLTimeFormat *m_format = nullptr;
};

class HLTimeGraphGroupMarkersListWidget : public HLTimeGraphGroupItemsListWidget
{
    Q_OBJECT
public:
    explicit HLTimeGraphGroupMarkersListWidget(QWidget *parent = nullptr);
    ~HLTimeGraphGroupMarkersListWidget() override;

    void setCtl(HLTimeGraphGroupMarkersCtl *ctl, const HLTimeFormat *format, bool editable);
    HLTimeGraphGroupMarkersListModel *model() { return &m_model; }
    HLTimeGraphGroupMarker *currentMarker() const { return m_model.markerAt(currentRow()); }
    void setCurrentMarker(const HLTimeGraphGroupMarker *marker);

private:
    // Held by value, so the model is destroyed before the base part of the widget that shows it.
    HLTimeGraphGroupMarkersListModel m_model;
};

// "Markers": the markers list with Add, Remove and Configure.
class HLTimeGraphGroupMarkerViewWidget : public HLTimeGraphGroupItemsViewWidget
{
    Q_OBJECT
public:
    explicit HLTimeGraphGroupMarkerViewWidget(QWidget *parent = nullptr);
    ~HLTimeGraphGroupMarkerViewWidget() override;

    void setCtl(HLTimeGraphGroupMarkersCtl *ctl, const HLTimeFormat *format, bool editable);
    HLTimeGraphGroupMarkersListWidget *list() const { return m_list; }

public slots:
    void addNew() override;
    void removeCurrent() override;
    void configureCurrent() override;
    void updateCurrent();

protected:
    bool hasCurrent() const override;
    void retranslateUi() override;

private:
    QPointer<HLTimeGraphGroupMarkersCtl> m_ctl;
    HLTimeGraphGroupMarkersListWidget *m_list;
};

#endif // HLTIMEGRAPHGROUPMARKERSLISTWIDGET_H
