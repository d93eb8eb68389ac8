#ifndef HLPROCESSCHANNELSMODULELISTWIDGET_H
#define HLPROCESSCHANNELSMODULELISTWIDGET_H

#include "hl/chui/hlconfiglistwidget.h"

class HLConfigProcChModule;
class HLConfigProcChModuleCtl;
class HLProcessChannelsModuleListModel;

// The processing modules of a script as a table; its header is kept in the group "HLProcessChannelsModuleListWidget".
class HLProcessChannelsModuleListWidget : public HLConfigListWidget
{
    Q_OBJECT
public:
    explicit HLProcessChannelsModuleListWidget(QWidget *parent = nullptr);
    ~HLProcessChannelsModuleListWidget() override;

    // Shows the list's modules (not owned; null shows none); without edit rights the names are read-only.
    void setModuleList(HLConfigProcChModuleCtl *modules, bool editEnabled);

    // The module of the first selected row, null when none is selected.
    HLConfigProcChModule *currentModule() const;
    // Nothing for a module not listed.
    void selectModule(HLConfigProcChModule *module);

    HLProcessChannelsModuleListModel *model() const { return m_model; }

protected:
    QObject *currentItem() const override;

private:
    HLProcessChannelsModuleListModel *m_model;
};

#endif // HLPROCESSCHANNELSMODULELISTWIDGET_H
