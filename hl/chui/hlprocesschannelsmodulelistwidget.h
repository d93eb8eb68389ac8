#ifndef HLPROCESSCHANNELSMODULELISTWIDGET_H
#define HLPROCESSCHANNELSMODULELISTWIDGET_H

#include <QPointer>
#include <QWidget>

class HLConfigProcChModule;
class HLConfigProcChModuleCtl;
class HLProcessChannelsModuleListModel;
class TableParamsView;

// The processing modules of a script as a table (kind, custom name) with one selected row: a sensible row stays
// selected as modules come and go, and every change of the selected module is announced. The table's header is
// kept in the group "HLProcessChannelsModuleListWidget". GUI thread only.
class HLProcessChannelsModuleListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLProcessChannelsModuleListWidget(QWidget *parent = nullptr);
    ~HLProcessChannelsModuleListWidget() override;

    // Shows the list's modules (not owned; null shows none); without edit rights the names are read-only.
    void setModuleList(HLConfigProcChModuleCtl *modules, bool editEnabled);

    // The module of the first selected row, null when none is selected.
    HLConfigProcChModule *currentModule() const;
    // The first selected row, -1 when none is selected.
    int currentRow() const;
    // Nothing for a module not listed.
    void selectModule(HLConfigProcChModule *module);
    void selectRow(int row);

    HLProcessChannelsModuleListModel *model() const { return m_model; }
    TableParamsView *view() const { return m_view; }

signals:
    void currentModuleChanged();

private:
    void onSelectionChanged();
    // Rows went or the model was reset: a selection cleared without a signal is announced too.
    void onRowsGone();

    HLProcessChannelsModuleListModel *m_model;
    TableParamsView *m_view;
    QPointer<HLConfigProcChModule> m_announced;
};

#endif // HLPROCESSCHANNELSMODULELISTWIDGET_H
