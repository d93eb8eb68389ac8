#ifndef HLDATAVIEWPAGESMODEL_H
#define HLDATAVIEWPAGESMODEL_H

#include "hl/edit/tableparamsmodel.h"

class HLConfigDataviewPage;
class HLConfigDataviewWindow;

// One row per page of a window, in the window's order, following its signals; one column, the title. Committing
// a title submits a title change operation; a read-only model takes no edit. GUI thread only.
class HLDataviewPagesModel : public TableParamsModel<HLConfigDataviewPage>
{
    Q_OBJECT
public:
    explicit HLDataviewPagesModel(QObject *parent = nullptr);
    ~HLDataviewPagesModel() override;

    HLConfigDataviewWindow *window() const { return m_window; }
    // Null outside the rows.
    HLConfigDataviewPage *pageAt(int row) const;
    void setReadOnly(bool on) { Helper::readOnly = on; }

public slots:
    // Not owned; null empties the model.
    void setWindow(HLConfigDataviewWindow *window);
    void onAppend(HLConfigDataviewPage *page);
    void onRemoved(HLConfigDataviewPage *page);
    void onMoved(HLConfigDataviewPage *page);
    void onTitleChanged();

protected:
    void itemAdded(int row, HLConfigDataviewPage *item) override;
    void itemRemoved(int row, HLConfigDataviewPage *item) override;

private:
    HLConfigDataviewWindow *m_window = nullptr;
};

#endif // HLDATAVIEWPAGESMODEL_H
