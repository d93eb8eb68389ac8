#ifndef HLFRAMESELECTORSLISTWIDGET_H
#define HLFRAMESELECTORSLISTWIDGET_H

#include <QPointer>
#include <QWidget>

class HLConfigFrameSelector;
class HLConfigFrameSelectorsCtl;
class HLFrameSelectorsListModel;
class TableParamsView;

// The frame selectors of a script as a table (kind, custom name) with one selected row: a sensible row stays
// selected as selectors come and go, and every change of the selected selector is announced. The table's header is
// kept in the group "HLFrameSelectorsListWidget". GUI thread only.
class HLFrameSelectorsListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLFrameSelectorsListWidget(QWidget *parent = nullptr);
    ~HLFrameSelectorsListWidget() override;

    // Shows the list's selectors (not owned; null shows none); without edit rights the names are read-only.
    void setSelectorList(HLConfigFrameSelectorsCtl *selectors, bool editEnabled);

    // The selector of the first selected row, null when none is selected.
    HLConfigFrameSelector *currentSelector() const;
    // The first selected row, -1 when none is selected.
    int currentRow() const;
    // Nothing for a selector not listed.
    void selectSelector(HLConfigFrameSelector *selector);
    void selectRow(int row);

    HLFrameSelectorsListModel *model() const { return m_model; }
    TableParamsView *view() const { return m_view; }

signals:
    void currentItemChanged();

private:
    void onSelectionChanged();
    // Rows went or the model was reset: a selection cleared without a signal is announced too.
    void onRowsGone();

    HLFrameSelectorsListModel *m_model;
    TableParamsView *m_view;
    QPointer<HLConfigFrameSelector> m_announced;
};

#endif // HLFRAMESELECTORSLISTWIDGET_H
