#ifndef HLPROCCHMODULEOUTPUTCHSWIDGET_H
#define HLPROCCHMODULEOUTPUTCHSWIDGET_H

#include "hl/widgets/hlbasewidget.h"

class HLConfigChannel;
class HLConfigProcChModule;
class HLProcChModuleOutputChannelsModel;
class QGroupBox;
class TableParamsView;

// "Result Channels": the output channels of a module, following its outputs as parameters and inputs change;
// the user gives them custom names there. Without edit rights the names are read-only. The table's header is
// kept in the group "HLProcChModuleOutputChsWidget". GUI thread only.
class HLProcChModuleOutputChsWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLProcChModuleOutputChsWidget(QWidget *parent = nullptr);
    ~HLProcChModuleOutputChsWidget() override;

    // Shows the module's outputs (module not owned; null shows nothing).
    void setModuleConfig(HLConfigProcChModule *module, bool editEnabled);
    // Selects and focuses the row of the output with the channel's configuration key; nothing when none has it.
    void selectChannel(HLConfigChannel *channel);

    HLProcChModuleOutputChannelsModel *model() const { return m_model; }
    TableParamsView *view() const { return m_view; }

    void retranslateUi() override;

private:
    HLProcChModuleOutputChannelsModel *m_model;
    QGroupBox *m_groupBox;
    TableParamsView *m_view;
};

#endif // HLPROCCHMODULEOUTPUTCHSWIDGET_H
