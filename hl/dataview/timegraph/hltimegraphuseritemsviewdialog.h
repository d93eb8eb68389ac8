#ifndef HLTIMEGRAPHUSERITEMSVIEWDIALOG_H
#define HLTIMEGRAPHUSERITEMSVIEWDIALOG_H

#include <QDialog>

class HLTimeFormat;
class HLTimeGraphGroupMarkerViewWidget;
class HLTimeGraphGroupMeasViewWidget;
class HLTimeGraphPlot;
class HLTimeGraphTraceGroup;
class QTabWidget;

// "User items for plot group '%1'": the group's markers and measurements in two tabs; size and tab kept in the UI
// state ("DialogSize", "PageNum").
class HLTimeGraphUserItemsViewDialog : public QDialog
{
    Q_OBJECT
public:
    HLTimeGraphUserItemsViewDialog(HLTimeGraphPlot *plot, HLTimeGraphTraceGroup *group, const HLTimeFormat *format,
                                   bool editable);
    ~HLTimeGraphUserItemsViewDialog() override;

    QTabWidget *pages() const { return m_pages; }
    HLTimeGraphGroupMarkerViewWidget *markersPage() const { return m_markers; }
    HLTimeGraphGroupMeasViewWidget *measurementsPage() const { return m_meas; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    HLTimeGraphTraceGroup *m_group;
    QTabWidget *m_pages;
    HLTimeGraphGroupMarkerViewWidget *m_markers;
    HLTimeGraphGroupMeasViewWidget *m_meas;
};

#endif // HLTIMEGRAPHUSERITEMSVIEWDIALOG_H
