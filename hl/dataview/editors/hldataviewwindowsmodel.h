#ifndef HLDATAVIEWWINDOWSMODEL_H
#define HLDATAVIEWWINDOWSMODEL_H

#include "hl/edit/tableparamsmodel.h"

class HLConfigDataview;
class HLConfigDataviewWindow;

// One row per window of a data view, in the data view's order, following its signals; one column, the title.
// Committing a title submits a title change operation; a read-only model takes no edit. GUI thread only.
class HLDataviewWindowsModel : public TableParamsModel<HLConfigDataviewWindow>
{
    Q_OBJECT
public:
    explicit HLDataviewWindowsModel(QObject *parent = nullptr);
    ~HLDataviewWindowsModel() override;

    // Not owned; null empties the model.
    void setDataview(HLConfigDataview *dataview);
    HLConfigDataview *dataview() const { return m_dataview; }
    // Null outside the rows.
    HLConfigDataviewWindow *windowAt(int row) const;
    void setReadOnly(bool on) { Helper::readOnly = on; }

public slots:
    void onAppend(HLConfigDataviewWindow *window);
    void onRemoved(HLConfigDataviewWindow *window);
    void onMoved(HLConfigDataviewWindow *window);
    void onWindowTitleChanged();

protected:
    void itemAdded(int row, HLConfigDataviewWindow *item) override;
    void itemRemoved(int row, HLConfigDataviewWindow *item) override;

private:
    HLConfigDataview *m_dataview = nullptr;
};

#endif // HLDATAVIEWWINDOWSMODEL_H
