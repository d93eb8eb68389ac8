#ifndef HLDATAVIEWLAYOUTELEMENTSMODEL_H
#define HLDATAVIEWLAYOUTELEMENTSMODEL_H

#include "hl/edit/tableparamsmodel.h"

class HLConfigDataviewLayout;
class HLConfigDataviewLayoutElement;

// The elements of a layout, one row each in the layout's order, following its signals: "Name", "Type", "Row",
// "Column", "Width", "Height" (rows and columns shown from 1, a span of 0 as "Up to end"). A committed cell submits
// the matching operation; a read-only model takes no edit. GUI thread only.
class HLDataviewLayoutElementsModel : public TableParamsModel<HLConfigDataviewLayoutElement>
{
    Q_OBJECT
public:
    enum Column { ColName, ColType, ColRow, ColColumn, ColWidth, ColHeight };

    explicit HLDataviewLayoutElementsModel(QObject *parent = nullptr);
    ~HLDataviewLayoutElementsModel() override;

    HLConfigDataviewLayout *layout() const { return m_layout; }
    // Null outside the rows.
    HLConfigDataviewLayoutElement *elementAt(int row) const;
    void setReadOnly(bool on) { Helper::readOnly = on; }

public slots:
    // Not owned; null empties the model.
    void setLayout(HLConfigDataviewLayout *lout);
    void onAppend(HLConfigDataviewLayoutElement *elem);
    void onRemoved(HLConfigDataviewLayoutElement *elem);
    void onMoved(HLConfigDataviewLayoutElement *elem);
    void onElementChanged();

protected:
    void itemAdded(int row, HLConfigDataviewLayoutElement *item) override;
    void itemRemoved(int row, HLConfigDataviewLayoutElement *item) override;

private:
    HLConfigDataviewLayout *m_layout = nullptr;
};

#endif // HLDATAVIEWLAYOUTELEMENTSMODEL_H
